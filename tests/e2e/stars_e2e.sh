#!/usr/bin/env bash
# The stars of the real saver under Wine: stars_e2e.sh CASE, one case a ctest
# test. Each case runs its own copy of the program, with the settings file it
# writes beside it.
source "$(dirname "$0")/lib.sh"

# A private copy of Noctaris.scr and its VornMode.dat holding MODE and COLOR.
with_settings() {
  private_copy
  printf '%s\r\n%s\r\n' "$1" "$2" >"$run_dir/VornMode.dat"
}

# Starts "/s", lets the field fill for a few seconds and takes a screenshot.
run_stars() {
  run_scr /s
  wait_window "Screen saver" >/dev/null || fail "no saver window appeared"
  sleep 5
  shot="$SHOTS/stars-$1.png"
  screenshot "$shot"
  alive "$scr_pid" || fail "the saver ended by itself"
}

# The colours of the screenshot other than black, one "RRGGBB" a line.
star_colours() {
  convert "$shot" -unique-colors -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
    tr 'a-f' 'A-F' | grep -vx 000000 || true
}

# Lit pixels in each quarter of the screen: stars all over it, not a few in a corner.
check_spread() {
  local w h q n
  w=$(identify -format '%w' "$shot")
  h=$(identify -format '%h' "$shot")
  for q in "0,0" "$((w / 2)),0" "0,$((h / 2))" "$((w / 2)),$((h / 2))"; do
    n=$(convert "$shot" -crop "$((w / 2))x$((h / 2))+${q%,*}+${q#*,}" +repage -fill white +opaque black \
      -format '%[fx:int(mean*w*h+0.5)]' info:)
    [ "$n" -gt 100 ] || fail "only $n lit pixels in the quarter at $q"
  done
}

key_ends() {
  xdotool key --clearmodifiers space
  wait_exit "$scr_pid" || fail "a key release did not end the saver"
}

case_scheme0_yellow_and_white() {
  start_display 1024x768
  with_settings 5 0
  run_stars scheme0
  local colours
  colours=$(star_colours)
  [ -n "$colours" ] || fail "no stars on the screen"
  grep -qvx -e FFFF00 -e FFFFFF <<<"$colours" && fail "colours other than yellow and white: $(tr '\n' ' ' <<<"$colours")"
  [ "$(wc -l <<<"$colours")" -eq 2 ] || fail "expected both yellow and white: $colours"
  check_spread
  key_ends
}

case_scheme1_bright_palette() {
  start_display 1024x768
  with_settings 5 1
  run_stars scheme1
  local colours
  colours=$(star_colours)
  grep -qvx -e 808080 -e 0000FF -e 00FF00 -e 00FFFF -e FF0000 -e FF00FF -e FFFF00 -e FFFFFF <<<"$colours" &&
    fail "colours outside palette entries 8 to 15: $(tr '\n' ' ' <<<"$colours")"
  [ "$(wc -l <<<"$colours")" -eq 8 ] || fail "expected all eight bright colours: $(tr '\n' ' ' <<<"$colours")"
  check_spread
  key_ends
}

case_scheme2_shades_of_yellow() {
  start_display 1024x768
  with_settings 5 2
  run_stars scheme2
  local colours c level
  colours=$(star_colours)
  [ "$(wc -l <<<"$colours")" -gt 20 ] || fail "expected many shades: $(tr '\n' ' ' <<<"$colours")"
  while read -r c; do
    level=$((16#${c:0:2}))
    [ "${c:0:2}" = "${c:2:2}" ] && [ "${c:4:2}" = 00 ] && [ "$level" -ge 155 ] ||
      fail "$c is not a yellow from 155 to 255"
  done <<<"$colours"
  check_spread
  key_ends
}

case_scheme3_stays_black() {
  start_display 1024x768
  with_settings 5 3
  run_stars scheme3
  [ "$(brightest "$shot")" -eq 0 ] || fail "the screen is not black with COLOR 3"
  key_ends
}

ensure_prefix
"case_$1"
echo "PASS: $1"
