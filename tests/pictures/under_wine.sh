#!/usr/bin/env bash
# Runs a Windows test program under Wine, in the prefix the end-to-end tests
# share. No display: the tests make no window, and Wine keeps the pointer
# position that SetCursorPos gives without one.
#   under_wine.sh PROGRAM.exe [ARG...]
set -euo pipefail
program=$1
shift
export NOCTARIS_SCR="$program"  # lib.sh asks for it; here it is the test program
: "${NOCTARIS_E2E_DIR:?work directory of the Wine tests}"
source "$(dirname "$0")/../e2e/lib.sh"
ensure_prefix
unset DISPLAY
wine "$program" "$@"
