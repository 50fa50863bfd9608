#!/usr/bin/env bash
# The zip and the checksums in dist/: release_files.sh CASE.
set -euo pipefail
: "${NOCTARIS_DIST:?dist folder}"
: "${NOCTARIS_VERSION:?version}"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Exactly the program and the guide, at the top of the archive; the program
# is the Windows one of this version; the guide opens in Notepad (UTF-8 with a
# byte-order mark, CR LF) and says how to install in both languages.
case_zip_contents() {
  local zip="$NOCTARIS_DIST/Noctaris-$NOCTARIS_VERSION-win64.zip"
  [ -f "$zip" ] || fail "no $zip"
  [ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" = "Noctaris.scr README.txt " ] ||
    fail "the zip holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
  unzip -q "$zip" -d "$work"
  file "$work/Noctaris.scr" | grep -q 'PE32+ executable (GUI) x86-64' || fail "not a 64-bit Windows program: $(file "$work/Noctaris.scr")"
  wrestool -x --raw --type=16 "$work/Noctaris.scr" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' ' ' |
    tr -s ' ' | grep -q "FileVersion $NOCTARIS_VERSION" || fail "the program's version record is not $NOCTARIS_VERSION"
  local guide="$work/README.txt"
  [ "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the guide has no UTF-8 byte-order mark"
  iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null || fail "the guide is not UTF-8"
  [ "$(grep -c $'\r$' "$guide")" -eq "$(wc -l <"$guide")" ] || fail "the guide has lines without CR LF"
  local want
  for want in "Noctaris $NOCTARIS_VERSION" "インストール" "右クリック" "How to install" "Right-click Noctaris.scr" \
    "VornMode.dat" "Noctaris-$NOCTARIS_VERSION-setup.exe"; do
    grep -qF "$want" "$guide" || fail "the guide lacks '$want'"
  done
}

# SHA256SUMS names the three files, and they match.
case_checksums() {
  local sums="$NOCTARIS_DIST/SHA256SUMS"
  [ -f "$sums" ] || fail "no SHA256SUMS"
  local names
  names=$(awk '{ print $2 }' "$sums" | sort | tr '\n' ' ')
  [ "$names" = "Noctaris-$NOCTARIS_VERSION-setup.exe Noctaris-$NOCTARIS_VERSION-win64.zip noctaris_$NOCTARIS_VERSION-1_amd64.deb " ] ||
    fail "SHA256SUMS names: $names"
  (cd "$NOCTARIS_DIST" && sha256sum --check --strict SHA256SUMS) || fail "a checksum does not match"
  # A changed file is caught.
  cp "$NOCTARIS_DIST"/* "$work/"
  printf 'x' >>"$work/Noctaris-$NOCTARIS_VERSION-win64.zip"
  if (cd "$work" && sha256sum --check --status SHA256SUMS); then fail "a changed zip still verifies"; fi
}

"case_$1"
echo "PASS: $1"
