#!/usr/bin/env bash
# The real settings dialog under Wine, in a Wine desktop so that Wine draws
# Windows' own caption and close box: dialog_e2e.sh CASE.
source "$(dirname "$0")/lib.sh"
: "${NOCTARIS_PROBE:?path of window_probe.exe}"
export WINE_DESKTOP=1024x768

# Opens "/c" beside a settings file holding $1 ("" for none) and reads where
# the dialog's controls are.
open_dialog() {
  private_copy
  [ -z "$1" ] || printf '%b' "$1" >"$run_dir/VornMode.dat"
  run_scr /c
  local out="$run_dir/probe.txt"
  for _ in $(seq $((E2E_TIMEOUT * 5))); do
    rm -f "$out"
    # The probe must run in the dialog's Wine desktop to find it.
    wine explorer "/desktop=noctaris,$WINE_DESKTOP" "$NOCTARIS_PROBE" NoctarisForm "$(winepath -w "$out")" \
      >/dev/null 2>&1 || true
    for _ in $(seq 20); do [ -f "$out" ] && break; sleep 0.1; done
    if [ -f "$out" ] && grep -q '^control' "$out"; then break; fi
    alive "$scr_pid" || fail "the dialog ended by itself"
    sleep 0.2
  done
  probe=$(cat "$out" 2>/dev/null || true)
  grep -q '^window .* 設定$' <<<"$probe" || fail "no dialog captioned 設定: $probe"
  settle 1
}

# centre_of N PATTERN: the middle of the N-th control (from 1) whose line matches.
centre_of() {
  grep '^control' <<<"$probe" | grep -E -- "$2" | sed -n "$1p" |
    awk '{ printf "%d %d\n", ($4 + $6) / 2, ($5 + $7) / 2 }'
}

click_at() {
  # shellcheck disable=SC2046 # x and y
  xdotool mousemove $1 click 1
  sleep 0.3
}

# The MODE buttons are the option buttons without a caption.
click_mode() { click_at "$(centre_of "$1" '^control Button [01] .* $')"; }
click_color() { click_at "$(centre_of 1 "$1\$")"; }

expect_file() {
  local got
  got=$(od -An -c "$run_dir/VornMode.dat" | tr -s ' ')
  [ "$(printf '%b' "$1" | od -An -c | tr -s ' ')" = "$got" ] || fail "VornMode.dat holds$got, not $1"
}

close_by() {
  case $1 in
    ok) click_at "$(centre_of 1 ' OK$')" ;;
    close_box) click_at "$(grep '^close' <<<"$probe" | cut -d' ' -f2-)" ;;
    alt_f4) xdotool key alt+F4 ;;
    esc) xdotool key Escape ;;
    enter) xdotool key Return ;;
  esac
  wait_exit "$scr_pid" || fail "closing by $1 did not end the program"
}

case_untouched_rewrites() {
  start_display 1024x768
  open_dialog ""
  screenshot "$SHOTS/dialog.png"
  close_by esc
  expect_file '3\r\n0\r\n'
  open_dialog '5\r\n2\r\n'
  close_by enter
  expect_file '5\r\n2\r\n'
  open_dialog '0\r\n1\r\n'
  close_by esc
  expect_file '3\r\n0\r\n'
}

case_clicks_saved_each_way() {
  start_display 1024x768
  local way mode=1 colors=("シンプル" "カラフル" "グラデーション") color=0
  for way in ok close_box alt_f4 esc enter; do
    open_dialog '3\r\n1\r\n'
    mode=$((mode % 5 + 1))
    color=$(((color + 2) % 3))
    click_mode "$mode"
    click_color "${colors[$color]}"
    close_by "$way"
    expect_file "$mode\\r\\n$color\\r\\n"
    echo "closed by $way: saved $mode and $color"
  done
}

case_keyboard() {
  start_display 1024x768
  # The focus starts on the chosen amount; the arrow keys move within a
  # group, Tab to the next group, and Enter is OK.
  open_dialog '3\r\n0\r\n'
  xdotool key Right
  sleep 0.3
  xdotool key Tab
  sleep 0.3
  xdotool key Right
  sleep 0.3
  xdotool key Return
  wait_exit "$scr_pid" || fail "Enter did not close the dialog"
  expect_file '4\r\n1\r\n'
}

# end_session ENDS: Windows' log-off messages to the dialog; the answer to
# the query goes to $answer.
end_session() {
  local out="$run_dir/end-session.txt"
  rm -f "$out"
  wine explorer "/desktop=noctaris,$WINE_DESKTOP" "$NOCTARIS_END_SESSION_PROBE" NoctarisForm "$1" \
    "$(winepath -w "$out")" >/dev/null 2>&1 || true
  for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
  answer=$(tr -d '\r' <"$out" 2>/dev/null || true)
}

case_log_off_saves() {
  start_display 1024x768
  open_dialog '5\r\n2\r\n'
  click_mode 1
  # A log-off that is cancelled after the query changes nothing.
  end_session 0
  [ "$answer" = "query TRUE" ] || fail "the dialog did not let the log-off go on: ${answer:-no answer}"
  settle 1
  alive "$scr_pid" || fail "a cancelled log-off ended the dialog"
  expect_file '5\r\n2\r\n'
  end_session 1
  [ "$answer" = "query TRUE" ] || fail "the dialog did not let the log-off go on: ${answer:-no answer}"
  wait_exit "$scr_pid" || fail "the program outlived the end of the session"
  expect_file '1\r\n2\r\n'
}

ensure_prefix
"case_$1"
echo "PASS: $1"
