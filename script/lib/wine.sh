# Running the Windows program under Wine on a virtual X display: sourced by
# script/run, script/bench and the end-to-end tests, each of which sets
# WINEPREFIX first.
: "${WINEPREFIX:?set WINEPREFIX before sourcing wine.sh}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

# start_xvfb WIDTHxHEIGHT: a fresh Xvfb on a free display number; sets DISPLAY
# and xvfb_pid, or returns 1. The server picks the number itself and names it
# once it listens, so two tests starting at once never end up on one display.
xvfb_pid=""
start_xvfb() {
  local size=${1:-1024x768} number
  number=$(mktemp)
  # Without WINEPREFIX: the X server is not one of the prefix's processes.
  env -u WINEPREFIX Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$number" ]; then
      export DISPLAY=":$(head -n 1 "$number")"
      rm -f "$number"
      xdpyinfo >/dev/null 2>&1
      return
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number"
  return 1
}

# Ends the prefix's Wine server, and with it its desktop, and waits for that.
# A server left from an earlier run keeps a desktop that may belong to a
# display that is gone, where the pointer no longer moves.
stop_wineserver() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# Makes the prefix when it is not there yet.
make_prefix() {
  mkdir -p "$WINEPREFIX"
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
}
