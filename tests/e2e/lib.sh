# Helpers for driving the real Noctaris.scr under Wine on a virtual X display.
# Sourced by the end-to-end scripts; each test gets its own display, and all
# of them share one Wine prefix under the build tree.
set -euo pipefail

: "${NOCTARIS_SCR:?path of Noctaris.scr}"
: "${NOCTARIS_E2E_DIR:?work directory}"
WINEPREFIX="$NOCTARIS_E2E_DIR/prefix"
source "$(dirname "${BASH_SOURCE[0]}")/../../script/lib/wine.sh"
E2E_TIMEOUT=${E2E_TIMEOUT:-60}
source "$(dirname "${BASH_SOURCE[0]}")/../x_display.sh"
SHOTS="$NOCTARIS_E2E_DIR/screenshots"
mkdir -p "$SHOTS"

cleanup() {
  local pids
  pids=$(jobs -p)
  [ -n "$pids" ] && kill $pids 2>/dev/null || true
  stop_wineserver
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_display WIDTHxHEIGHT: a fresh Xvfb on a free display number.
start_display() { start_xvfb "${1:-1024x768}" || fail "could not start Xvfb"; }

# A prefix is made once; later tests reuse it. The dialog's font, which a
# Japanese Windows has and Wine has not, is mapped to Debian's IPA Gothic.
ensure_prefix() {
  mkdir -p "$NOCTARIS_E2E_DIR"
  exec 9>"$NOCTARIS_E2E_DIR/prefix.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.noctaris-fonts" ]; then
    make_prefix
    local reg="$NOCTARIS_E2E_DIR/fonts.reg"
    {
      printf '\xff\xfe'
      # Japanese in captions too, as on a Japanese system: Wine's caption
      # font falls back to IPA Gothic for what it lacks.
      printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"ＭＳ ゴシック"="IPAGothic"\r\n"MS Gothic"="IPAGothic"\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n"Tahoma"=hex(7):69,00,70,00,61,00,67,00,2e,00,74,00,74,00,66,00,2c,00,49,00,50,00,41,00,47,00,6f,00,74,00,68,00,69,00,63,00,00,00,00,00\r\n' |
        iconv -f UTF-8 -t UTF-16LE
    } >"$reg"
    wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.noctaris-fonts"
  fi
  flock -u 9
  stop_wineserver  # every test starts with a server and desktop of its own
}

# run_scr ARG...: starts the program in the background; its pid is in $scr_pid.
# With $WINE_DESKTOP set (WIDTHxHEIGHT) it runs in a Wine desktop of that
# size, where Wine draws Windows' own captions and close boxes.
run_scr() {
  if [ -n "${WINE_DESKTOP:-}" ]; then
    wine explorer "/desktop=noctaris,$WINE_DESKTOP" "$NOCTARIS_SCR" "$@" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 &
  else
    wine "$NOCTARIS_SCR" "$@" >>"$NOCTARIS_E2E_DIR/wine.log" 2>&1 &
  fi
  scr_pid=$!
}

# A copy of the program in a directory of its own ($run_dir), so that the
# settings file beside it belongs to one test. A per-user settings file left
# by another test would be the one read, so none is left.
private_copy() {
  run_dir=$(mktemp -d "$NOCTARIS_E2E_DIR/run.XXXXXX")
  cp "$NOCTARIS_SCR" "$run_dir/"
  NOCTARIS_SCR="$run_dir/$(basename "$NOCTARIS_SCR")"
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Noctaris
}

alive() { kill -0 "$1" 2>/dev/null; }

# wait_exit PID: waits for it to end, up to the generous time-out.
wait_exit() {
  local pid=$1 i
  for i in $(seq $((E2E_TIMEOUT * 10))); do
    alive "$pid" || return 0
    sleep 0.1
  done
  return 1
}

# How many pixels of the current X pointer can be seen.
visible_pointer_pixels() {
  local probe="$NOCTARIS_E2E_DIR/cursor_probe"
  if [ ! -x "$probe" ]; then
    cc -O2 -o "$probe" "$(dirname "${BASH_SOURCE[0]}")/cursor_probe.c" -lX11 -lXfixes
  fi
  "$probe"
}

# Lets the program settle: whatever Wine sends when a window appears arrives.
settle() { sleep "${1:-2}"; }
