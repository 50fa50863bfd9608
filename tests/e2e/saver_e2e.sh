#!/usr/bin/env bash
# The real saver under Wine: saver_e2e.sh CASE, one case a ctest test.
source "$(dirname "$0")/lib.sh"

# Starts "/s" and waits for the saver window. The pointer rests where a new
# display puts it, in the middle of the screen.
start_saver() {
  run_scr /s
  saver_window=$(wait_window "Screen saver") || fail "no saver window appeared"
  settle
}

case_covers_screen() {
  start_display 1024x768
  start_saver
  [ "$(windows_named "Screen saver" | wc -l)" -eq 1 ] || fail "expected exactly one saver window"
  local geometry
  geometry=$(xdotool getwindowgeometry "$saver_window")
  grep -q "Position: 0,0" <<<"$geometry" || fail "window not at the origin: $geometry"
  grep -q "Geometry: 1024x768" <<<"$geometry" || fail "window does not cover the screen: $geometry"
  # Black but for the stars, which light only a small part of it.
  screenshot "$SHOTS/saver.png"
  local lit
  lit=$(convert "$SHOTS/saver.png" -fill white +opaque black -format '%[fx:mean]' info:)
  awk -v lit="$lit" 'BEGIN { exit !(lit < 0.05) }' || fail "the screen is not black: $lit of it is lit"
  [ "$(visible_pointer_pixels)" -eq 0 ] || fail "the pointer can be seen over the saver"
  # Wine sent its mouse move when the window appeared; it alone closes nothing.
  alive "$scr_pid" || fail "the saver ended without input"
  xdotool key --clearmodifiers space
  wait_exit "$scr_pid" || fail "a key release did not end the saver"
}

case_key_release_ends() {
  start_display
  start_saver
  xdotool keydown shift
  sleep 0.5
  alive "$scr_pid" || fail "pressing a key ended the saver; only the release should"
  xdotool keyup shift
  wait_exit "$scr_pid" || fail "a key release did not end the saver"
}

case_button_release_ends() {
  start_display
  start_saver
  xdotool mousedown 1
  sleep 0.5
  alive "$scr_pid" || fail "pressing a button ended the saver; only the release should"
  xdotool mouseup 1
  wait_exit "$scr_pid" || fail "a button release did not end the saver"
}

case_three_moves_end() {
  start_display 1024x768
  # As the window appears Wine sends one mouse move at the middle of the
  # screen, which is where the pointer rests: a changed position (the first
  # event compares with 0, 0), so it is the first of the three, and the user's
  # second move is the third.
  start_saver
  alive "$scr_pid" || fail "the move Wine sends as the window appears ended the saver"
  xdotool mousemove 600 400
  sleep 1
  alive "$scr_pid" || fail "the second changed position ended the saver"
  xdotool mousemove 650 420
  wait_exit "$scr_pid" || fail "the third changed position did not end the saver"
}

case_second_copy_ends() {
  start_display
  start_saver
  local first=$scr_pid
  run_scr /s
  wait_exit "$scr_pid" || fail "the second copy kept running"
  alive "$first" || fail "the first copy ended"
  [ "$(windows_named "Screen saver" | wc -l)" -eq 1 ] || fail "the second copy showed a window"
  xdotool key --clearmodifiers Escape
  wait_exit "$first" || fail "the first copy did not end on a key"
}

# ends_without_the_saver WHAT: $scr_pid ends, and never shows the saver's
# window while it runs.
ends_without_the_saver() {
  while alive "$scr_pid"; do
    [ -z "$(windows_named "Screen saver")" ] || fail "$1 showed the saver"
    sleep 0.1
  done &
  local watcher=$!
  wait_exit "$scr_pid" || fail "$1 kept running"
  wait "$watcher" || fail "$1 showed a window"
}

case_other_arguments_end() {
  start_display
  local arg
  for arg in "/p 42" "/a 42" "/x" "/S 5"; do
    # shellcheck disable=SC2086 # the host passes these as separate words
    run_scr $arg
    ends_without_the_saver "$arg"
  done
}

case_unquoted_path_with_a_blank() {
  start_display
  private_copy
  mkdir "$run_dir/My Savers"
  mv "$NOCTARIS_SCR" "$run_dir/My Savers/"
  NOCTARIS_SCR="$run_dir/My Savers/$(basename "$NOCTARIS_SCR")"
  local path line
  path=$(winepath -w "$NOCTARIS_SCR")
  # Unquoted, and in other letter cases than the module's own name: Windows
  # compares paths without regard to case.
  local directory=${path%\\*} name=${path##*\\}
  line="$(tr '[:lower:]' '[:upper:]' <<<"$directory")\\$name /s"
  wine "$NOCTARIS_START_PROBE" "$path" "$line" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 &
  scr_pid=$!
  wait_window "Screen saver" >/dev/null || fail "\"$line\" opened no saver"
  settle
  xdotool key --clearmodifiers space
  wait_exit "$scr_pid" || fail "a key release did not end the saver"
  # Two blanks after the path leave " /s", which opens nothing.
  wine "$NOCTARIS_START_PROBE" "$path" "$path  /s" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 &
  scr_pid=$!
  ends_without_the_saver "two blanks after the path"
}

ensure_prefix
"case_$1"
echo "PASS: $1"
