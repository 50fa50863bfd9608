#!/usr/bin/env bash
# The Windows installer under Wine, used as a user would, each case in a new
# Wine prefix: installer_e2e.sh CASE. Needs NOCTARIS_SETUP (the installer)
# and NOCTARIS_E2E_DIR (a work folder; the case's own prefix goes below it).
: "${NOCTARIS_SETUP:?path of Noctaris-VERSION-setup.exe}"
: "${NOCTARIS_E2E_DIR:?work directory}"
NOCTARIS_E2E_DIR="$NOCTARIS_E2E_DIR/$1"
rm -rf "$NOCTARIS_E2E_DIR"
# The saver the cases run is the installed one, found in the registry.
export NOCTARIS_SCR=unused
source "$(dirname "$0")/../e2e/lib.sh"
# Shortcuts the installer makes must not reach this machine's own menus.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

DESKTOP='HKCU\Control Panel\Desktop'
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Noctaris'

# reg_value KEY NAME: prints the value's data; fails when there is no value.
reg_value() {
  local out
  out=$(wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r') || return 1
  sed -n "s/^ *$(sed 's/\./\\./g' <<<"$2") *REG_[A-Z_]* *//p" <<<"$out" | head -n 1
  grep -q "^ *$(sed 's/\./\\./g' <<<"$2") " <<<"$out"
}
expect_value() {
  local got
  got=$(reg_value "$1" "$2") || fail "no value $2 in $1"
  [ "$got" = "$3" ] || fail "$1 $2 is '$got', not '$3'"
}
expect_no_value() {
  local got
  if got=$(reg_value "$1" "$2"); then fail "$1 $2 is still there: '$got'"; fi
}
expect_no_key() {
  wine reg query "$1" >/dev/null 2>&1 && fail "the key $1 is still there"
  return 0
}
set_value() { wine reg add "$1" /v "$2" /d "$3" /f >/dev/null 2>&1 || fail "could not set $1 $2"; }

unix_path() { winepath -u "$1" 2>/dev/null; }

# What a fresh prefix calls the user's folders.
user_dirs() {
  local profile
  profile=$(unix_path 'C:\users')/$(whoami)
  [ -d "$profile" ] || profile=$(ls -d "$(unix_path 'C:\users')"/*/AppData/.. | grep -v '/Public/' | head -n 1)
  programs_dir="$profile/AppData/Local/Programs/Noctaris"
  appdata_dir="$profile/AppData/Roaming/Noctaris"
  start_menu_dir="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Noctaris"
}

# install ARG...: the installer, silently, to its end. The command line goes
# through cmd as one string: NSIS takes /D= only unquoted, blanks and all,
# which wine's own quoting of an argument with blanks would spoil; so the
# installer runs from a path without blanks, as a download would.
install() {
  cp "$NOCTARIS_SETUP" "$(unix_path 'C:\')/noctaris-setup.exe"
  wine cmd /c "C:\\noctaris-setup.exe /S $*" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 ||
    fail "the installer failed ($*)"
  wineserver -w
}

# uninstall ARG...: the uninstaller the installer recorded, silently. It runs
# a copy of itself and returns at once; the Wine server ends with that copy.
uninstall() {
  local command
  command=$(reg_value "$UNINSTALL" QuietUninstallString) || fail "no QuietUninstallString"
  [[ "$command" == *' /S' ]] || fail "the quiet uninstall command lacks /S: $command"
  local exe=${command% /S}
  exe=${exe#\"}
  exe=${exe%\"}
  wine "$exe" /S "$@" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 || fail "the uninstaller failed"
  wineserver -w
}

# The screen saver in SCRNSAVE.EXE, started as the host does ("PATH /s"):
# stars in yellow and white (the settings' defaults) all over the screen.
saver_shows_stars() {
  local command shot colours
  command=$(reg_value "$DESKTOP" SCRNSAVE.EXE) || fail "no SCRNSAVE.EXE"
  [[ "$command" != *' '* ]] || fail "SCRNSAVE.EXE holds a blank: $command"
  [ -f "$(unix_path "$command")" ] || fail "SCRNSAVE.EXE names no file: $command"
  # shellcheck disable=SC2086 # the host's command line: path, blank, /s
  wine $command /s >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 &
  scr_pid=$!
  wait_window "Screen saver" >/dev/null || fail "no saver window from $command /s"
  sleep 5
  shot="$SHOTS/installed-saver.png"
  screenshot "$shot"
  alive "$scr_pid" || fail "the saver ended by itself"
  colours=$(convert "$shot" -unique-colors -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
    tr 'a-f' 'A-F' | grep -vx 000000 || true)
  [ "$(sort <<<"$colours" | tr '\n' ' ')" = "FFFF00 FFFFFF " ] || fail "not yellow and white stars: $colours"
  local lit
  lit=$(convert "$shot" -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$lit" -gt 400 ] || fail "only $lit lit pixels"
  xdotool key --clearmodifiers space
  wait_exit "$scr_pid" || fail "a key did not end the installed saver"
}

# The Start-menu entry, opened as Explorer opens it: the settings dialog,
# closed with Enter, writes VornMode.dat beside the installed program.
settings_from_start_menu() {
  local link
  link=$(reg_value "$UNINSTALL" Shortcut) || fail "no shortcut recorded"
  link=$(unix_path "$link")
  [ -f "$link" ] || fail "no Start-menu entry at $link"
  [ "$(dirname "$link")" = "$start_menu_dir" ] || fail "the entry is not in the Start menu's Noctaris folder: $link"
  rm -f "$programs_dir/VornMode.dat"
  wine start /unix "$link" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 &
  local w
  w=$(wait_window "設定") || fail "the Start-menu entry opened no settings dialog"
  settle 1
  xdotool windowfocus "$w" key Return
  for _ in $(seq $((E2E_TIMEOUT * 10))); do
    [ -f "$programs_dir/VornMode.dat" ] && break
    sleep 0.1
  done
  [ "$(od -An -c "$programs_dir/VornMode.dat" | tr -s ' ')" = " 3 \r \n 0 \r \n" ] ||
    fail "the dialog wrote no VornMode.dat with 3 and 0 beside the program"
  wineserver -w
}

# A user who had a screen saver: everything is installed and registered,
# runs from where the registry says, and the uninstall puts it all back,
# leaving only the user's settings file.
case_install_run_uninstall() {
  start_display 1024x768
  ensure_prefix
  user_dirs
  set_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\ssmypics.scr'
  set_value "$DESKTOP" ScreenSaveActive 0
  install

  local f
  for f in Noctaris.scr Uninstall.exe; do
    [ -f "$programs_dir/$f" ] || fail "no $f in $programs_dir"
  done
  local dir
  dir=$(reg_value "$UNINSTALL" InstallLocation) || fail "no InstallLocation"
  [ "$(unix_path "$dir")" = "$programs_dir" ] || fail "InstallLocation is $dir"
  expect_value "$UNINSTALL" DisplayName Noctaris
  expect_value "$UNINSTALL" DisplayVersion "$NOCTARIS_VERSION"
  expect_value "$UNINSTALL" UninstallString "\"$dir\\Uninstall.exe\""
  expect_value "$DESKTOP" ScreenSaveActive 1
  [ "$(unix_path "$(reg_value "$DESKTOP" SCRNSAVE.EXE)")" = "$programs_dir/Noctaris.scr" ] ||
    fail "SCRNSAVE.EXE is not the installed program: $(reg_value "$DESKTOP" SCRNSAVE.EXE)"

  saver_shows_stars
  settings_from_start_menu

  uninstall
  for f in Noctaris.scr Uninstall.exe; do
    [ ! -e "$programs_dir/$f" ] || fail "$f is still there"
  done
  [ -f "$programs_dir/VornMode.dat" ] || fail "the uninstall took the user's VornMode.dat"
  [ "$(ls -A "$programs_dir")" = VornMode.dat ] || fail "left behind: $(ls -A "$programs_dir")"
  [ ! -e "$start_menu_dir" ] || fail "the Start-menu folder is still there"
  expect_no_key "$UNINSTALL"
  expect_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\ssmypics.scr'
  expect_value "$DESKTOP" ScreenSaveActive 0
}

# No screen saver before, a folder with blanks: SCRNSAVE.EXE is a short path
# that still starts the saver; the uninstall asked to remove the settings
# leaves nothing at all, the two Desktop values included.
case_blanks_and_remove_settings() {
  start_display 1024x768
  ensure_prefix
  user_dirs
  expect_no_value "$DESKTOP" SCRNSAVE.EXE
  expect_no_value "$DESKTOP" ScreenSaveActive
  install '/D=C:\My Screen Savers\Noctaris'
  programs_dir=$(unix_path 'C:\My Screen Savers\Noctaris')
  [ -f "$programs_dir/Noctaris.scr" ] || fail "/D= was not followed"
  saver_shows_stars

  printf '5\r\n1\r\n' >"$programs_dir/VornMode.dat"
  mkdir -p "$appdata_dir"
  printf '2\r\n2\r\n' >"$appdata_dir/VornMode.dat"
  uninstall /REMOVESETTINGS
  [ ! -e "$programs_dir" ] || fail "left behind: $(ls -A "$programs_dir")"
  [ ! -e "$appdata_dir" ] || fail "the per-user settings are still there"
  expect_no_value "$DESKTOP" SCRNSAVE.EXE
  expect_no_value "$DESKTOP" ScreenSaveActive
  expect_no_key "$UNINSTALL"
}

# /NOACTIVATE keeps the user's screen saver; a later install that makes
# Noctaris active, installed twice, still remembers the user's one.
case_keep_and_reinstall() {
  start_display 1024x768
  ensure_prefix
  user_dirs
  set_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\scrnsave.scr'
  install /NOACTIVATE
  expect_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\scrnsave.scr'
  expect_no_value "$DESKTOP" ScreenSaveActive
  install
  install
  [ "$(unix_path "$(reg_value "$DESKTOP" SCRNSAVE.EXE)")" = "$programs_dir/Noctaris.scr" ] ||
    fail "the second install did not make Noctaris active"
  uninstall
  expect_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\scrnsave.scr'
  expect_no_value "$DESKTOP" ScreenSaveActive
  [ ! -e "$programs_dir" ] || fail "left behind: $(ls -A "$programs_dir")"

  # A screen saver the user picked after the install is theirs to keep.
  install
  set_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\picked.scr'
  uninstall
  expect_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\picked.scr'
  expect_value "$DESKTOP" ScreenSaveActive 1
}

# The installer as a user sees it, in a Wine desktop, driven by the keyboard
# (Enter is Next on each page): the components page offers to make Noctaris
# the active screen saver and does so when left checked, and leaves the
# user's screen saver alone when unchecked.
gui_install() {
  local toggle=$1 shot=$2
  cp "$NOCTARIS_SETUP" "$(unix_path 'C:\')/noctaris-setup.exe"
  wine explorer /desktop=noctaris,800x600 'C:\noctaris-setup.exe' >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 &
  local pid=$!
  wait_window "noctaris - Wine desktop" >/dev/null || fail "no Wine desktop"
  wait_window "Noctaris $NOCTARIS_VERSION Setup" >/dev/null || fail "no installer window"
  settle 2
  xdotool key Return # Welcome
  settle 2
  xdotool key Return # the folder
  settle 2
  if [ "$toggle" = uncheck ]; then
    # The components list has the focus; the third entry is the screen saver.
    xdotool key Down Down space
    sleep 1
  fi
  local desktop
  desktop=$(windows_named "noctaris - Wine desktop" | head -n 1)
  import -window "$desktop" "$NOCTARIS_E2E_DIR/page.png"
  # The page alone, without the desktop's plain background around it.
  convert "$NOCTARIS_E2E_DIR/page.png" -trim +repage "$shot"
  xdotool key Return # Install
  for _ in $(seq $((E2E_TIMEOUT * 10))); do
    [ -f "$programs_dir/Uninstall.exe" ] && break
    sleep 0.1
  done
  sleep 1
  xdotool key Return # Finish
  wait_exit "$pid" || fail "the installer did not end after Finish"
  wineserver -w
}

case_gui_components_page() {
  start_display 1024x768
  ensure_prefix
  user_dirs
  set_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\scrnsave.scr'

  gui_install keep "$SHOTS/installer-components.png"
  [ -f "$programs_dir/Noctaris.scr" ] || fail "the installer's pages installed nothing"
  [ "$(identify -format '%wx%h' "$SHOTS/installer-components.png")" != "800x600" ] ||
    fail "no installer window on the desktop"
  [ "$(unix_path "$(reg_value "$DESKTOP" SCRNSAVE.EXE)")" = "$programs_dir/Noctaris.scr" ] ||
    fail "left checked, the choice did not make Noctaris active"
  [ -d "$start_menu_dir" ] || fail "no Start-menu entry"
  uninstall
  expect_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\scrnsave.scr'

  gui_install uncheck "$SHOTS/installer-components-unchecked.png"
  [ -f "$programs_dir/Noctaris.scr" ] || fail "the second install installed nothing"
  expect_value "$DESKTOP" SCRNSAVE.EXE 'C:\windows\system32\scrnsave.scr'
  cmp -s "$SHOTS/installer-components.png" "$SHOTS/installer-components-unchecked.png" &&
    fail "unchecking the choice changed nothing on the page"
  uninstall
}

"case_$1"
echo "PASS: $1"
