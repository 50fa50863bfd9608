#!/usr/bin/env bash
# The saver while Windows reports the console display off and back on, under
# Wine: display_e2e.sh CASE, one case a ctest test. The saver counts its
# ticks into a file (NOCTARIS_TICK_COUNTER); power_probe plays the system.
source "$(dirname "$0")/lib.sh"
: "${NOCTARIS_POWER_PROBE:?path of power_probe.exe}"

ticks() { od -An -tu8 "$run_dir/ticks.bin" | tr -d ' '; }
display() { wine "$NOCTARIS_POWER_PROBE" "$1" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 || fail "could not tell the saver the display is $1"; }

start_counted_saver() {
  start_display 800x600
  private_copy
  NOCTARIS_TICK_COUNTER=$(winepath -w "$run_dir/ticks.bin")
  export NOCTARIS_TICK_COUNTER
  run_scr /s
  wait_window "Screen saver" >/dev/null || fail "no saver window appeared"
  settle
  [ "$(ticks)" -gt 30 ] || fail "the saver does not tick: $(ticks)"
}

case_off_stops_the_ticks_and_on_goes_on() {
  start_counted_saver
  display off
  sleep 0.5
  local off=$(ticks)
  screenshot "$SHOTS/display-off-1.png"
  sleep 2
  screenshot "$SHOTS/display-off-2.png"
  [ "$(ticks)" -eq "$off" ] || fail "the saver ticked while the display was off: $off, then $(ticks)"
  [ "$(compare -metric AE "$SHOTS/display-off-1.png" "$SHOTS/display-off-2.png" null: 2>&1)" = 0 ] ||
    fail "the screen changed while the display was off"
  alive "$scr_pid" || fail "the saver ended while the display was off"

  display on
  sleep 2
  local on=$(( $(ticks) - off ))
  # About 2 s at 64 a second; none made up for the time it was off.
  [ "$on" -ge 64 ] && [ "$on" -le 200 ] || fail "$on ticks in the 2 s after the display came back"
  screenshot "$SHOTS/display-on.png"
  [ "$(compare -metric AE "$SHOTS/display-off-2.png" "$SHOTS/display-on.png" null: 2>&1)" != 0 ] ||
    fail "the stars did not move once the display was back"
  xdotool key --clearmodifiers space
  wait_exit "$scr_pid" || fail "a key release did not end the saver"
}

case_input_ends_the_saver_while_off() {
  start_counted_saver
  display off
  sleep 0.5
  xdotool key --clearmodifiers space
  wait_exit "$scr_pid" || fail "a key release did not end the saver while the display was off"
}

ensure_prefix
"case_$1"
echo "PASS: $1"
