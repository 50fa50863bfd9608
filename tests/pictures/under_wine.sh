#!/usr/bin/env bash
# Runs a Windows test program under Wine, in the prefix the end-to-end tests
# share, on a display of its own. The tests make no window, but without a
# display Wine's desktop sometimes never takes the pointer position that
# SetCursorPos gives; with one, the pointer is the X server's and stays put.
#   under_wine.sh PROGRAM.exe [ARG...]
set -euo pipefail
program=$1
shift
export NOCTARIS_SCR="$program"  # lib.sh asks for it; here it is the test program
: "${NOCTARIS_E2E_DIR:?work directory of the Wine tests}"
source "$(dirname "$0")/../e2e/lib.sh"
ensure_prefix
start_display 640x480
wine "$program" "$@"
