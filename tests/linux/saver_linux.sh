#!/usr/bin/env bash
# The real Linux saver, "noctaris /s": saver_linux.sh CASE, one case a ctest test.
source "$(dirname "$0")/lib.sh"

start_saver() {
  private_copy
  run_noctaris /s
  saver_window=$(wait_window "Screen saver") || fail "no saver window appeared"
  settle
}

case_covers_screen() {
  start_display 1024x768
  # A window that was there first, and one that appears later: the saver
  # stays above both.
  sleep 100 | "$NOCTARIS_X11_PROBE" window 300x200+50+50 >/dev/null &
  sleep 0.5
  start_saver
  local geometry
  geometry=$(xwininfo -id "$saver_window")
  grep -q "Absolute upper-left X:  0$" <<<"$geometry" || fail "not at the left edge: $geometry"
  grep -q "Absolute upper-left Y:  0$" <<<"$geometry" || fail "not at the top edge: $geometry"
  grep -q "Width: 1024$" <<<"$geometry" || fail "not the screen's width: $geometry"
  grep -q "Height: 768$" <<<"$geometry" || fail "not the screen's height: $geometry"
  sleep 100 | "$NOCTARIS_X11_PROBE" window 200x100+400+300 >/dev/null &
  sleep 1
  local top
  # xwininfo lists the root's children from the top down.
  top=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 1)
  [ "$((top))" -eq "$((saver_window))" ] || fail "window $top is above the saver $saver_window"
  # Black but for the stars, which light only a small part of it; the
  # windows under it are hidden.
  screenshot "$SHOTS/saver.png"
  local lit
  lit=$(lit_share "$SHOTS/saver.png")
  awk -v lit="$lit" 'BEGIN { exit !(lit < 0.05) }' || fail "the screen is not black: $lit of it is lit"
  [ "$(brightest "$SHOTS/saver.png")" -gt 0 ] || fail "no stars after a second"
  [ "$(visible_pointer_pixels)" -eq 0 ] || fail "the pointer can be seen over the saver"
  [ "$("$NOCTARIS_X11_PROBE" grabs)" = "keyboard pointer" ] || fail "keyboard and pointer are not both grabbed"
  alive "$pid" || fail "the saver ended without input"
  xdotool key space
  wait_exit "$pid" || fail "a key release did not end the saver"
  [ "$status" -eq 0 ] || fail "the saver ended with status $status"
}

case_covers_every_monitor() {
  # Two monitors side by side, the primary on the right, as XRandR reports
  # them: the saver covers the whole X screen, not only the primary.
  start_two_monitors
  start_saver
  local geometry
  geometry=$(xwininfo -id "$saver_window")
  grep -q "Absolute upper-left X:  0$" <<<"$geometry" || fail "not at the left monitor's edge: $geometry"
  grep -q "Width: 1824$" <<<"$geometry" || fail "not both monitors' width: $geometry"
  grep -q "Height: 768$" <<<"$geometry" || fail "not the screen's height: $geometry"
  xdotool key space
  wait_exit "$pid" || fail "a key release did not end the saver"
}

case_key_release_ends() {
  start_display
  start_saver
  xdotool keydown shift
  sleep 0.5
  alive "$pid" || fail "pressing a key ended the saver; only the release should"
  xdotool keyup shift
  wait_exit "$pid" || fail "a key release did not end the saver"
}

case_held_key_release_ends() {
  start_display
  # The server lets go of a client's fake keys when it leaves, so one
  # xdotool holds the key and lets it up later.
  xdotool keydown a sleep 4 keyup a &
  sleep 0.5
  start_saver
  alive "$pid" || fail "the held key ended the saver before its release"
  wait_exit "$pid" || fail "releasing a key held since before the start did not end the saver"
}

case_button_release_ends() {
  start_display
  start_saver
  xdotool mousedown 1
  sleep 0.5
  alive "$pid" || fail "pressing a button ended the saver; only the release should"
  # The wheel is no button on Windows; its notches end nothing.
  xdotool click 4 click 5
  sleep 0.5
  alive "$pid" || fail "the wheel ended the saver"
  xdotool mouseup 1
  wait_exit "$pid" || fail "a button release did not end the saver"
}

case_three_moves_end() {
  start_display 1024x768
  # The pointer rests in the middle of a new display. As on Windows, the
  # window that appears under it is told where it is: a changed position
  # (the first compares with 0, 0), so the user's second move is the third.
  start_saver
  alive "$pid" || fail "the position given as the window appeared ended the saver"
  xdotool mousemove 600 400
  sleep 1
  alive "$pid" || fail "the second changed position ended the saver"
  xdotool mousemove 650 420
  wait_exit "$pid" || fail "the third changed position did not end the saver"
}

case_second_copy_ends() {
  start_display
  start_saver
  local first=$pid
  run_noctaris /s
  wait_exit "$pid" || fail "the second copy kept running"
  alive "$first" || fail "the first copy ended"
  [ "$(windows_named "Screen saver" | wc -l)" -eq 1 ] || fail "the second copy showed a window"
  # On another display the same user's saver is another copy's business.
  local display=$DISPLAY first_xvfb=$xvfb_pid
  start_display
  run_noctaris /s
  wait_window "Screen saver" >/dev/null || fail "a saver on a second display did not start"
  xdotool key Escape
  wait_exit "$pid" || fail "the saver on the second display did not end on a key"
  kill "$xvfb_pid"
  export DISPLAY=$display
  xvfb_pid=$first_xvfb
  xdotool key Escape
  wait_exit "$first" || fail "the first copy did not end on a key"
}

case_other_arguments_end() {
  start_display
  private_copy
  local arg
  for arg in "/p 42" "/a 42" "/x" "/S 5" "-s"; do
    # shellcheck disable=SC2086 # the host passes these as separate words
    run_noctaris $arg
    wait_exit "$pid" || fail "$arg kept running"
    [ "$status" -eq 0 ] || fail "$arg ended with status $status"
    [ -z "$(windows_named "Screen saver")$(windows_named "設定")" ] || fail "$arg showed a window"
  done
}

case_sigterm_ends() {
  start_display
  start_saver
  kill -TERM "$pid"
  wait_exit "$pid" || fail "SIGTERM did not end the saver"
  [ "$status" -eq 0 ] || fail "the saver ended with status $status on SIGTERM"
  [ -z "$(stray_processes)" ] || fail "processes left: $(stray_processes)"
  [ "$("$NOCTARIS_X11_PROBE" grabs)" = "none" ] || fail "the grabs outlived the saver"
}

case_plain_images_without_shm() {
  # A server without MIT-SHM gets the image with plain XPutImage.
  start_display 800x600 -extension MIT-SHM
  xdpyinfo | grep -q MIT-SHM && fail "the display still offers MIT-SHM"
  start_saver
  settle 2
  screenshot "$SHOTS/saver-plain.png"
  [ "$(brightest "$SHOTS/saver-plain.png")" -gt 0 ] || fail "no stars without MIT-SHM"
  xdotool key space
  wait_exit "$pid" || fail "a key release did not end the saver"
}

"case_$1"
echo "PASS: $1"
