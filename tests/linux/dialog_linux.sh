#!/usr/bin/env bash
# The real settings dialog on Linux, a GTK window, judged by the file it
# writes: dialog_linux.sh CASE, one case a ctest test.
source "$(dirname "$0")/lib.sh"

settings() { od -An -c "$1" | tr -s ' ' | sed 's/^ //'; }

# open_dialog [FILE-CONTENT]: the dialog of a private copy, with that settings file.
open_dialog() {
  private_copy
  [ -n "${1:-}" ] && printf "$1" >"$run_dir/VornMode.dat"
  run_noctaris /c
  dialog=$(wait_window "設定") || fail "no dialog appeared"
  settle
}

expect_saved() {
  wait_exit "$pid" || fail "the dialog did not end"
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ "$(settings "$run_dir/VornMode.dat")" = "$1" ] || fail "saved $(settings "$run_dir/VornMode.dat"), not $1"
}

case_keyboard() {
  start_display
  open_dialog '5\r\n1\r\n'
  # The focus starts on the stored amount; Tab goes on to the colour group.
  xdotool key Left sleep 0.2 key Tab sleep 0.2 key Right sleep 0.2 key Return
  expect_saved '4 \r \n 2 \r \n'
}

case_escape_writes_the_defaults() {
  start_display
  open_dialog
  screenshot "$SHOTS/dialog.png"
  xdotool key Escape
  expect_saved '3 \r \n 0 \r \n'
}

case_window_manager_close_saves() {
  start_display
  open_dialog '2\r\n2\r\n'
  "$NOCTARIS_X11_PROBE" close "$dialog"
  expect_saved '2 \r \n 2 \r \n'
}

case_end_of_session_saves() {
  # A session that ends sends SIGTERM (or SIGHUP) to what it leaves open.
  start_display
  open_dialog '2\r\n1\r\n'
  xdotool key Right
  sleep 0.3
  kill -TERM "$pid"
  expect_saved '3 \r \n 1 \r \n'
}

case_laid_out_at_the_screens_dpi() {
  # 5625 x 3390 twips: 375 x 226 pixels at 96 DPI, 469 x 283 at 120.
  local dpi size
  for dpi in 96:375x226 120:469x283; do
    size=${dpi#*:}
    start_display 1280x1024
    "$NOCTARIS_X11_PROBE" resources "Xft.dpi:	${dpi%:*}
"
    open_dialog
    local geometry
    geometry=$(xwininfo -id "$dialog")
    grep -q "Width: ${size%x*}$" <<<"$geometry" || fail "not ${size%x*} wide at ${dpi%:*} DPI: $geometry"
    grep -q "Height: ${size#*x}$" <<<"$geometry" || fail "not ${size#*x} high at ${dpi%:*} DPI: $geometry"
    # Centred on the screen, to the nearest pixel.
    local left
    left=$(awk -v w="${size%x*}" 'BEGIN { printf "%d", (1280 - w) / 2 + 0.5 }')
    grep -q "Absolute upper-left X:  $left$" <<<"$geometry" || fail "not centred at $left: $geometry"
    screenshot "$SHOTS/dialog-${dpi%:*}dpi.png"
    xdotool key Escape
    wait_exit "$pid" || fail "the dialog did not end"
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
  done
}

case_centred_on_the_primary_monitor() {
  start_two_monitors
  open_dialog
  local geometry
  geometry=$(xwininfo -id "$dialog")
  # 800 + (1024 - 375) / 2 and (768 - 226) / 2, to the nearest pixel.
  grep -q "Absolute upper-left X:  1125$" <<<"$geometry" || fail "not centred on the primary monitor: $geometry"
  grep -q "Absolute upper-left Y:  271$" <<<"$geometry" || fail "not centred on the primary monitor: $geometry"
  "$NOCTARIS_X11_PROBE" close "$dialog"
  expect_saved '3 \r \n 0 \r \n'
}

# The program directory of an installed hack is root's: the user's choice
# goes to ~/.config/noctaris, which is made, folders above it too.
case_per_user_file_when_the_program_directory_refuses() {
  ensure_test_user
  start_display 1024x768 -ac
  private_copy
  chown "$TEST_USER" "$HOME"
  as_test_user "$program" /c >>"$run_dir/noctaris.log" 2>&1 &
  pid=$!
  wait_window "設定" >/dev/null || fail "no dialog appeared"
  settle
  xdotool key Escape
  wait_exit "$pid" || fail "the dialog did not end"
  local user_file="$HOME/.config/noctaris/VornMode.dat"
  [ -f "$user_file" ] || fail "no per-user file at $user_file"
  [ "$(settings "$user_file")" = '3 \r \n 0 \r \n' ] || fail "the per-user file holds $(settings "$user_file")"
  [ ! -e "$run_dir/VornMode.dat" ] || fail "a file appeared in the program directory"
  # Once there, the per-user file is the one read and written.
  printf '5\r\n2\r\n' >"$run_dir/VornMode.dat"
  printf '1\r\n1\r\n' >"$user_file"
  XDG_CONFIG_HOME= as_test_user "$program" /c >>"$run_dir/noctaris.log" 2>&1 &
  pid=$!
  wait_window "設定" >/dev/null || fail "no dialog appeared the second time"
  settle
  xdotool key Right sleep 0.2 key Escape
  wait_exit "$pid" || fail "the dialog did not end the second time"
  [ "$(settings "$user_file")" = '2 \r \n 1 \r \n' ] || fail "the per-user file holds $(settings "$user_file")"
  [ "$(settings "$run_dir/VornMode.dat")" = '5 \r \n 2 \r \n' ] || fail "the program directory's file changed"
}

case_error_report_when_neither_can_be_written() {
  ensure_test_user
  start_display 1024x768 -ac
  private_copy  # the home stays root's: nothing can be made in it
  as_test_user "$program" /c >>"$run_dir/noctaris.log" 2>&1 &
  pid=$!
  wait_window "設定" >/dev/null || fail "no dialog appeared"
  settle
  xdotool key Escape
  wait_window "Noctaris" >/dev/null || fail "no error report appeared"
  settle
  screenshot "$SHOTS/dialog-error.png"
  alive "$pid" || fail "the program ended before the report was read"
  xdotool key Return
  wait_exit "$pid" || fail "the program did not end after the report"
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ ! -e "$run_dir/VornMode.dat" ] && [ ! -e "$HOME/.config" ] || fail "a file was written after all"
}

"case_$1"
echo "PASS: $1"
