# Helpers for driving the real Linux noctaris on a virtual X display. Sourced
# by the end-to-end scripts; each test gets its own Xvfb and its own copy of
# the program in a directory of its own, so the settings file beside it
# belongs to that test.
set -euo pipefail

: "${NOCTARIS_BIN:?path of the noctaris executable}"
: "${NOCTARIS_LINUX_DIR:?work directory}"
: "${NOCTARIS_X11_PROBE:?path of x11_probe}"
: "${NOCTARIS_CURSOR_PROBE:?path of cursor_probe}"
E2E_TIMEOUT=${E2E_TIMEOUT:-60}
source "$(dirname "${BASH_SOURCE[0]}")/../x_display.sh"
SHOTS="$NOCTARIS_LINUX_DIR/screenshots"
mkdir -p "$SHOTS"
# Under the sanitizers an error ends the program with a report; it must not
# pass for an ordinary end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-exitcode=86}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-exitcode=86}"

xvfb_pid=""
cleanup() {
  local pids
  pids=$(jobs -p)
  [ -n "$pids" ] && kill $pids 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_display WIDTHxHEIGHT [XVFB-ARGUMENT...]: a fresh Xvfb on a display
# number it picks itself; sets DISPLAY and xvfb_pid.
start_display() {
  local size=${1:-1024x768} number_file
  shift || true
  number_file=$(mktemp "$NOCTARIS_LINUX_DIR/display.XXXXXX")
  # -noreset: what a test sets on the server outlives the client that set it.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do
    [ -s "$number_file" ] && break
    alive "$xvfb_pid" || fail "Xvfb did not start"
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
}

# private_copy: the program in a directory of its own ($run_dir), with a home
# of its own, so no per-user settings file of another test is read.
private_copy() {
  run_dir=$(mktemp -d "$NOCTARIS_LINUX_DIR/run.XXXXXX")
  chmod 755 "$run_dir"
  cp "$NOCTARIS_BIN" "$run_dir/noctaris"
  program="$run_dir/noctaris"
  export HOME="$run_dir/home"
  mkdir -p "$HOME"
  unset XDG_CONFIG_HOME XSCREENSAVER_WINDOW
}

# run_noctaris ARG...: starts the program in the background; its pid is in $pid.
run_noctaris() {
  "$program" "$@" >>"$run_dir/noctaris.log" 2>&1 &
  pid=$!
}

alive() { kill -0 "$1" 2>/dev/null; }

# wait_exit PID: waits for it to end, up to the generous time-out; its exit
# status is then in $status.
wait_exit() {
  local i
  for i in $(seq $((E2E_TIMEOUT * 10))); do
    if ! alive "$1"; then
      status=0
      wait "$1" 2>/dev/null || status=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# start_two_monitors: a fresh Xvfb of 1824x768 that XRandR reports as two
# monitors side by side, an 800x600 one on the left and the primary, 1024x768,
# on the right.
start_two_monitors() {
  start_display 1824x768
  "$NOCTARIS_X11_PROBE" monitor LEFT 800x600+0+0
  "$NOCTARIS_X11_PROBE" monitor RIGHT 1024x768+800+0 primary
}

# The share of pixels that are not black.
lit_share() { convert "$1" -fill white +opaque black -format '%[fx:mean]' info:; }

visible_pointer_pixels() { "$NOCTARIS_CURSOR_PROBE"; }

# The program's processes still running from this test's copy.
stray_processes() { pgrep -f "^$program( |\$)" || true; }

settle() { sleep "${1:-1}"; }

# The unprivileged account some cases run as: root writes anywhere, and
# XScreenSaver launches no hack as root. Made once, under a lock, since
# cases run side by side; without root the case is skipped (status 77).
TEST_USER=noctaris-e2e
ensure_test_user() {
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to make and become $TEST_USER"; exit 77; }
  (
    flock 8
    id -u "$TEST_USER" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$TEST_USER"
  ) 8>"$NOCTARIS_LINUX_DIR/useradd.lock"
}

# as_test_user COMMAND...: runs it as the test user, on this display, with
# $HOME as its home.
as_test_user() {
  runuser -u "$TEST_USER" -- env HOME="$HOME" DISPLAY="$DISPLAY" ASAN_OPTIONS="$ASAN_OPTIONS" \
    UBSAN_OPTIONS="$UBSAN_OPTIONS" ${XDG_CONFIG_HOME:+XDG_CONFIG_HOME="$XDG_CONFIG_HOME"} "$@"
}
