#!/usr/bin/env bash
# The hack under the real XScreenSaver daemon, run by an ordinary user since
# the daemon launches no hack as root: daemon_linux.sh CASE.
source "$(dirname "$0")/lib.sh"

as_user_command() { as_test_user xscreensaver-command "$@" >>"$run_dir/command.log" 2>&1; }

# hack_pids: this test's noctaris, as the daemon started it.
hack_pids() { pgrep -u "$TEST_USER" -f "^$program( |\$)" || true; }

case_activate_shows_stars_deactivate_ends() {
  ensure_test_user
  start_display 1024x768 -ac
  private_copy
  chown "$TEST_USER" "$HOME"
  cat >"$HOME/.xscreensaver" <<PREFERENCES
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
mode:		one
selected:	0
programs:	"Noctaris" $program --root --mode 5 \\n
PREFERENCES
  chown "$TEST_USER" "$HOME/.xscreensaver"
  as_test_user xscreensaver -no-splash -verbose >"$run_dir/daemon.log" 2>&1 &
  local daemon=$!
  local i
  for i in $(seq $((E2E_TIMEOUT * 10))); do
    as_user_command -time && break
    alive "$daemon" || fail "the daemon ended: $(tail -n 5 "$run_dir/daemon.log")"
    sleep 0.1
  done

  as_user_command -activate || fail "xscreensaver-command -activate failed"
  for i in $(seq $((E2E_TIMEOUT * 10))); do
    [ -n "$(hack_pids)" ] && break
    sleep 0.1
  done
  [ -n "$(hack_pids)" ] || fail "the daemon started no hack: $(tail -n 5 "$run_dir/daemon.log")"
  settle 3
  screenshot "$SHOTS/daemon-active.png"
  [ "$(lit_share "$SHOTS/daemon-active.png" | awk '{ print ($1 > 0.001) }')" -eq 1 ] ||
    fail "no stars while the daemon is active"
  grep -q "running as root" "$run_dir/daemon.log" && fail "the daemon ran as root"

  as_user_command -deactivate || fail "xscreensaver-command -deactivate failed"
  for i in $(seq $((E2E_TIMEOUT * 10))); do
    [ -z "$(hack_pids)" ] && break
    sleep 0.1
  done
  [ -z "$(hack_pids)" ] || fail "the hack outlived -deactivate"
  alive "$daemon" || fail "the daemon ended with the hack"
  kill "$daemon"
}

"case_$1"
echo "PASS: $1"
