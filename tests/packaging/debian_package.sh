#!/usr/bin/env bash
# The Debian package, looked at and installed with Debian's own tools in a
# throwaway root: debian_package.sh CASE.
set -euo pipefail
: "${NOCTARIS_DEB:?path of the .deb}"
: "${NOCTARIS_VERSION:?version}"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$NOCTARIS_DEB
[ -f "$deb" ] || fail "no $deb"
hack=usr/libexec/xscreensaver/noctaris
# XScreenSaver's system-wide defaults, from Debian's xscreensaver-data.
app_defaults=/etc/X11/app-defaults/XScreenSaver-nogl
entry=$'\t\t\t\tnoctaris --root\t\t\t\t    \\n\\'

# The files, where XScreenSaver and Debian look for them, and nothing else;
# the dependencies are those dpkg-shlibdeps finds for the program itself.
case_contents_and_dependencies() {
  [ "$(dpkg-deb -f "$deb" Package)" = noctaris ] || fail "the package is not called noctaris"
  [ "$(dpkg-deb -f "$deb" Version)" = "$NOCTARIS_VERSION-1" ] || fail "version $(dpkg-deb -f "$deb" Version)"
  [ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture $(dpkg-deb -f "$deb" Architecture)"
  [ "$(dpkg-deb -f "$deb" Recommends)" = xscreensaver ] || fail "it does not recommend xscreensaver"

  local files
  files=$(dpkg-deb -c "$deb" | grep -v '^d' | awk '{ print $1, $2, $6 }' | sort)
  local want
  want=$(sort <<EOT
-rwxr-xr-x root/root ./$hack
-rw-r--r-- root/root ./usr/share/xscreensaver/config/noctaris.xml
-rw-r--r-- root/root ./usr/share/applications/screensavers/noctaris.desktop
-rw-r--r-- root/root ./usr/share/doc/noctaris/copyright
-rw-r--r-- root/root ./usr/share/doc/noctaris/changelog.Debian.gz
EOT
)
  [ "$files" = "$want" ] || fail "the package holds:
$files
and should hold:
$want"

  dpkg-deb -x "$deb" "$work/root"
  file "$work/root/$hack" | grep -q 'ELF 64-bit LSB .*x86-64' || fail "the hack is not an x86-64 program"
  python3 - "$work/root/usr/share/xscreensaver/config/noctaris.xml" <<'PY' || fail "the config file is not XScreenSaver's form"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "screensaver", root.tag
assert root.get("name") == "noctaris", root.get("name")
assert root.get("_label"), "no _label"
PY

  # dpkg-shlibdeps wants a source package around the binary.
  mkdir -p "$work/src/debian"
  printf 'Source: noctaris\n\nPackage: noctaris\nArchitecture: any\n' >"$work/src/debian/control"
  local computed
  computed=$(cd "$work/src" && dpkg-shlibdeps -O "$work/root/$hack" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
  [ -n "$computed" ] || fail "dpkg-shlibdeps found no dependencies"
  [ "$(dpkg-deb -f "$deb" Depends)" = "$computed" ] ||
    fail "Depends is '$(dpkg-deb -f "$deb" Depends)', dpkg-shlibdeps says '$computed'"
  grep -q 'libc6' <<<"$computed" || fail "no libc6 among the dependencies: $computed"
}

# A root of its own with dpkg's database and XScreenSaver's defaults:
# installing puts the hack into XScreenSaver's list once, even when installed
# again or when XScreenSaver's packages bring a list later; removing leaves
# the defaults byte for byte as they were.
case_install_in_a_throwaway_root() {
  [ -f "$app_defaults" ] || fail "no $app_defaults (script/setup installs xscreensaver-data)"
  local root="$work/root"
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/etc/X11/app-defaults"
  # The packages it depends on, as dpkg's database would list them, so that
  # dpkg checks the dependencies (and runs triggers) as on a real system.
  dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -v '^$' |
    while read -r dependency; do
      printf 'Package: %s\nStatus: install ok installed\nMaintainer: stub\nVersion: 99:9999\nArchitecture: amd64\nDescription: stub\n\n' \
        "$dependency"
      : >"$root/var/lib/dpkg/info/$dependency.list"
    done >"$root/var/lib/dpkg/status"
  cp "$app_defaults" "$root$app_defaults"
  cp "$app_defaults" "$work/original"
  local dpkg=(dpkg --root="$root" --log=/dev/null --force-script-chrootless)

  "${dpkg[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
  [ -x "$root/$hack" ] || fail "no hack at /$hack"
  [ -f "$root/usr/share/xscreensaver/config/noctaris.xml" ] || fail "no config file"
  [ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' noctaris)" = "install ok installed" ] ||
    fail "dpkg does not call it installed"
  [ "$(grep -cxF "$entry" "$root$app_defaults")" -eq 1 ] || fail "the entry is not in the list once"
  # One line more, in the programs resource, and nothing else changed.
  [ "$(diff "$work/original" "$root$app_defaults" | grep -c '^[<>]')" -eq 1 ] || fail "more than the entry changed"
  programs_list "$root$app_defaults" | grep -qx 'noctaris --root' || fail "noctaris is not in the programs resource"
  [ "$(programs_list "$root$app_defaults" | wc -l)" -eq $(($(programs_list "$work/original" | wc -l) + 1)) ] ||
    fail "the programs resource lost entries"

  "${dpkg[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i again failed"; }
  [ "$(grep -cxF "$entry" "$root$app_defaults")" -eq 1 ] || fail "installing again doubled the entry"

  # A package that brings XScreenSaver's other defaults file afterwards (as
  # xscreensaver-gl does) fires the trigger, and the list there gets the entry.
  local gl=/etc/X11/app-defaults/XScreenSaver-gl
  mkdir -p "$work/gl/DEBIAN" "$work/gl/etc/X11/app-defaults"
  printf 'Package: noctaris-test-gl-defaults\nVersion: 1\nArchitecture: all\nMaintainer: Noctaris <noctaris@noctaris.invalid>\nDescription: test\n' \
    >"$work/gl/DEBIAN/control"
  cp "$app_defaults" "$work/gl$gl"
  dpkg-deb --root-owner-group -b "$work/gl" "$work/gl.deb" >/dev/null
  "${dpkg[@]}" -i "$work/gl.deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i of the GL defaults failed"; }
  # What apt runs at the end of its work: the pending triggers.
  "${dpkg[@]}" --triggers-only --pending >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "the triggers failed"; }
  [ "$(grep -cxF "$entry" "$root$gl")" -eq 1 ] || fail "the trigger did not put the entry into $gl"

  "${dpkg[@]}" -r noctaris >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
  [ ! -e "$root/$hack" ] || fail "the hack is still there"
  [ ! -e "$root/usr/share/xscreensaver/config/noctaris.xml" ] || fail "the config file is still there"
  cmp -s "$work/original" "$root$app_defaults" || fail "the defaults differ from what they were"
  cmp -s "$work/gl$gl" "$root$gl" || fail "the GL defaults differ from what they were"
}

# The enabled entries of the programs resource, one command a line, read the
# way XScreenSaver reads it: from "*programs:" to the line without "\".
programs_list() {
  awk '/^\*programs:/ { on = 1; next } on { line = $0; more = sub(/\\$/, "", line); print line; if (!more) exit }' "$1" |
    sed 's/\\n$//; s/^[ \t]*//; s/[ \t]*$//' | grep -v '^-' | sed 's/^[A-Za-z]*: *//; s/[ \t][ \t]*/ /g' | grep -v '^$'
}

# lintian passes but for the tags listed here, each for its reason.
case_lintian() {
  local allowed=(
    # The changelog has no "Closes:" since no Debian bug asks for the package.
    initial-upload-closes-no-bugs
  )
  local out tags unexpected
  out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  echo "$out"
  tags=$(grep -E '^[EW]: ' <<<"$out" | awk '{ print $3 }' | sort -u || true)
  unexpected=$(grep -vxF -f <(printf '%s\n' "${allowed[@]}") <<<"$tags" || true)
  [ -z "$unexpected" ] || fail "lintian reports: $(tr '\n' ' ' <<<"$unexpected")"
}

"case_$1"
echo "PASS: $1"
