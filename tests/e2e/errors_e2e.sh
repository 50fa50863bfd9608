#!/usr/bin/env bash
# The overflow error in the runtime Noctaris.scr is linked with, under Wine:
# errors_e2e.sh CASE, one case a ctest test.
source "$(dirname "$0")/lib.sh"
: "${NOCTARIS_ERROR_PROBE:?path of error_probe.exe}"

case_overflow_is_an_exception() {
  start_display
  wine "$NOCTARIS_ERROR_PROBE" caught >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 ||
    fail "the overflow error did not arrive as an OverflowError saying \"Overflow\""
}

# An error nothing catches ends the program through std::abort, the
# runtime's own report: exit code 3 (on Windows with msvcrt's "abnormal
# program termination" box; Wine's msvcrt shows none).
case_uncaught_error_ends_through_abort() {
  start_display
  local rc=0
  wine "$NOCTARIS_ERROR_PROBE" uncaught >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 || rc=$?
  [ "$rc" -eq 3 ] || fail "an uncaught error ended the program with $rc, not abort's 3"
}

ensure_prefix
"case_$1"
echo "PASS: $1"
