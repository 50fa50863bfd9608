#!/usr/bin/env bash
# The picture library's example under Wine: its window shows a picture that
# is neither blank nor still.
set -euo pipefail
: "${NOCTARIS_SCR:?path of night_flight.exe}"
source "$(dirname "$0")/../e2e/lib.sh"
ensure_prefix
start_display 640x480
run_scr
wait_window "Night flight" >/dev/null || fail "no window"
settle 2
screenshot "$SHOTS/night_flight_1.png"
sleep 1
screenshot "$SHOTS/night_flight_2.png"
alive "$scr_pid" || fail "the example ended by itself"

colours=$(convert "$SHOTS/night_flight_1.png" -format '%k' info:)
[ "$(brightest "$SHOTS/night_flight_1.png")" -gt 200 ] || fail "nothing bright on the screen"
[ "$colours" -gt 100 ] || fail "only $colours colours on the screen"
changed=$(compare -metric AE "$SHOTS/night_flight_1.png" "$SHOTS/night_flight_2.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] || fail "the picture did not move ($changed pixels changed)"

# Given a number of ticks it ends by itself.
kill "$scr_pid"
wait "$scr_pid" 2>/dev/null || true
run_scr /frames:10
wait_exit "$scr_pid" || fail "/frames:10 did not end the example"
echo "ok: $colours colours, $changed pixels changed in a second"
