#!/usr/bin/env bash
# The real noctaris as an XScreenSaver hack, in a window the test makes and on
# the root window: hack_linux.sh CASE, one case a ctest test.
source "$(dirname "$0")/lib.sh"

# make_window WxH+X+Y: a black window of the probe's; its id in $window, and
# $window_in / $window_out to drive the probe.
make_window() {
  coproc PROBE { "$NOCTARIS_X11_PROBE" window "$1"; }
  read -r window <&"${PROBE[0]}" || fail "the probe made no window"
  window_in=${PROBE[1]}
  window_out=${PROBE[0]}
}

probe_says() {
  echo "$1" >&"$window_in"
  local answer
  read -r answer <&"$window_out" || fail "the probe did not answer $1"
}

# dark_outside PICTURE X0 Y0 X1 Y1: true when nothing outside that box is lit.
dark_outside() {
  [ "$(convert "$1" -fill black -draw "rectangle $2,$3 $4,$5" -format '%[fx:int(255*maxima)]' info:)" -eq 0 ]
}

case_window_id_inside_only() {
  start_display 1024x768
  private_copy
  make_window 400x300+100+100
  run_noctaris --window-id "$window" --mode 5  # decimal, as the probe prints it
  settle 2
  screenshot "$SHOTS/hack-window.png"
  [ "$(brightest "$SHOTS/hack-window.png" 400x300+100+100)" -gt 0 ] || fail "no stars in the window"
  dark_outside "$SHOTS/hack-window.png" 100 100 499 399 || fail "the hack drew outside its window"
  # The daemon owns input and the pointer.
  [ "$("$NOCTARIS_X11_PROBE" grabs)" = "none" ] || fail "the hack grabbed input"
  [ "$(visible_pointer_pixels)" -gt 0 ] || fail "the hack hid the pointer"
  xdotool mousemove 10 10 sleep 0.3 mousemove 200 200 sleep 0.3 mousemove 300 300 key space click 1
  sleep 0.5
  alive "$pid" || fail "input ended the hack"

  # Grown, it fills the new size; the stars reach the new parts.
  probe_says "resize 600 400"
  settle 3
  screenshot "$SHOTS/hack-resized.png"
  [ "$(brightest "$SHOTS/hack-resized.png" 200x400+500+100)" -gt 0 ] || fail "no stars in the grown part"
  dark_outside "$SHOTS/hack-resized.png" 100 100 699 499 || fail "the hack drew outside its grown window"

  probe_says destroy
  wait_exit "$pid" || fail "the hack outlived its window"
  [ "$status" -eq 0 ] || fail "the hack ended with status $status when its window went"
}

case_environment_window_and_copies_side_by_side() {
  start_display 1024x768
  private_copy
  make_window 300x200+50+50
  local first_window=$window
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$first_window") run_noctaris
  local first=$pid
  make_window 300x200+600+400
  run_noctaris --window-id "$(printf '0x%x' "$window")"
  settle 2
  alive "$first" || fail "a second copy ended the first"
  alive "$pid" || fail "the second copy ended at once"
  screenshot "$SHOTS/hack-two.png"
  [ "$(brightest "$SHOTS/hack-two.png" 300x200+50+50)" -gt 0 ] || fail "no stars in the daemon's window"
  [ "$(brightest "$SHOTS/hack-two.png" 300x200+600+400)" -gt 0 ] || fail "no stars in the second window"
  kill -INT "$first"
  wait_exit "$first" || fail "SIGINT did not end the hack"
  [ "$status" -eq 0 ] || fail "the hack ended with status $status on SIGINT"
  kill -TERM "$pid"
  wait_exit "$pid" || fail "SIGTERM did not end the hack"
  [ -z "$(stray_processes)" ] || fail "processes left: $(stray_processes)"
}

case_root_with_options_over_the_file() {
  start_display 800x600
  private_copy
  printf '1\r\n1\r\n' >"$run_dir/VornMode.dat"  # few stars, in the bright palette
  run_noctaris --root --mode 5 --color 2
  settle 3
  screenshot "$SHOTS/hack-root.png"
  [ "$(lit_share "$SHOTS/hack-root.png" | awk '{ print ($1 > 0.001) }')" -eq 1 ] || fail "hardly any stars on the root"
  # Shades of yellow only: no blue in any star, red and green alike.
  [ "$(convert "$SHOTS/hack-root.png" -channel B -separate -format '%[fx:int(255*maxima)]' info:)" -eq 0 ] ||
    fail "blue in the stars: --color 2 did not win over the file"
  [ "$(convert "$SHOTS/hack-root.png" -fx 'abs(r-g)' -format '%[fx:int(255*maxima)]' info:)" -eq 0 ] ||
    fail "stars that are not yellow shades"
  kill -TERM "$pid"
  wait_exit "$pid" || fail "SIGTERM did not end the hack"
  [ "$status" -eq 0 ] || fail "the hack ended with status $status on SIGTERM"
  [ -z "$(stray_processes)" ] || fail "processes left: $(stray_processes)"
}

case_refuses_what_it_cannot_use() {
  start_display
  private_copy
  local args
  for args in "--window-id 0x7ffff0" "--window-id zz" "--mode 1" "--root --color 9" "--root --fps"; do
    # shellcheck disable=SC2086
    run_noctaris $args
    wait_exit "$pid" || fail "$args kept running"
    [ "$status" -eq 1 ] || fail "$args ended with status $status"
  done
  grep -q "usage: noctaris" "$run_dir/noctaris.log" || fail "no usage was shown"
}

"case_$1"
echo "PASS: $1"
