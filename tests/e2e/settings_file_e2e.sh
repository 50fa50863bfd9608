#!/usr/bin/env bash
# The settings file through the real Win32 file services under Wine:
# settings_file_e2e.sh CASE, one case a ctest test. The probe program reads
# and writes it as the saver and the dialog do.
source "$(dirname "$0")/lib.sh"
: "${NOCTARIS_SETTINGS_PROBE:?path of settings_probe.exe}"

# A private copy of the probe ($probe) in a directory of its own ($dir), and
# the per-user file's Unix path ($user_file), which must not exist yet.
setup() {
  dir=$(mktemp -d "$NOCTARIS_E2E_DIR/settings.XXXXXX")
  cp "$NOCTARIS_SETTINGS_PROBE" "$dir/"
  probe="$dir/$(basename "$NOCTARIS_SETTINGS_PROBE")"
  local where
  where=$(wine "$probe" where | tr -d '\r')
  [ "$(head -n 1 <<<"$where")" = "$(winepath -w "$dir")\\VornMode.dat" ] || fail "settingsPath is $where"
  user_file=$(winepath -u "$(tail -n 1 <<<"$where")")
  user_dir=$(dirname "$user_file")
  rm -rf "$user_dir"
  trap 'rm -rf "$user_dir"; cleanup' EXIT
}

probe() { wine "$probe" "$@" 2>>"$NOCTARIS_E2E_DIR/wine.log" | tr -d '\r'; }

case_program_directory_round_trip() {
  setup
  [ "$(probe load)" = none ] || fail "read values without a file"
  [ "$(probe save 4 2)" = saved ] || fail "save did not return"
  [ "$(od -An -c "$dir/VornMode.dat" | tr -s ' ')" = " 4 \r \n 2 \r \n" ] || fail "file holds: $(od -c "$dir/VornMode.dat")"
  [ "$(probe load)" = "4 2" ] || fail "did not read back 4 and 2"
  [ ! -e "$user_file" ] || fail "a per-user file was made although the program directory could be written"
}

case_per_user_file_when_the_program_directory_refuses() {
  setup
  mkdir "$dir/VornMode.dat"  # root ignores permissions; a directory of that name cannot be written over
  [ "$(probe save 5 1)" = saved ] || fail "save did not return"
  [ "$(cat "$user_file")" = $'5\r\n1\r' ] || fail "per-user file holds: $(od -c "$user_file" 2>&1)"
  [ "$(probe load)" = "5 1" ] || fail "did not read the per-user file"
  rmdir "$dir/VornMode.dat"
  printf '1\r\n0\r\n' >"$dir/VornMode.dat"
  probe save 2 2 >/dev/null
  [ "$(probe load)" = "2 2" ] || fail "the per-user file in use was not the one saved"
  [ "$(cat "$dir/VornMode.dat")" = $'1\r\n0\r' ] || fail "the program directory's file was written"
}

case_numbers_after_ten_megabytes_of_blanks() {
  setup
  { head -c $((10 << 20)) /dev/zero | tr '\0' ' '; printf '4\r\n'; head -c $((1 << 20)) /dev/zero | tr '\0' '\n'; printf '2\r\n'; } \
    >"$dir/VornMode.dat"
  [ "$(probe load)" = "4 2" ] || fail "did not find 4 and 2 after the blanks"
}

case_error_report_when_neither_can_be_written() {
  start_display
  setup
  mkdir "$dir/VornMode.dat"
  mkdir -p "$(dirname "$user_dir")"
  touch "$user_dir"  # a file where the per-user folder would go
  wine "$probe" save 5 1 >"$dir/out.txt" 2>>"$NOCTARIS_E2E_DIR/wine.log" &
  local pid=$!
  wait_window Noctaris >/dev/null || fail "no error report appeared"
  screenshot "$SHOTS/settings-error-report.png"
  # First why the program directory's file could not be written (a directory
  # stands in its place), then why the per-user folder could not be made.
  local out="$dir/report.txt" text
  wine "$NOCTARIS_PROBE" '#32770' "$(winepath -w "$out")" >/dev/null 2>&1 || fail "no message box to read"
  # The text is the last control line and the lines of its other paragraphs.
  text=$(tr -d '\r' <"$out" | sed -En '/^control Static [01]( -?[0-9]+){4} ./,$p' | sed -E '1s/^([^ ]+ ){7}//')
  echo "the report says: $text"
  grep -q '^Access denied' <<<"$text" || fail "the report does not begin with the program directory's error: $text"
  grep -q 'already exists' <<<"$text" || fail "the report leaves out the per-user folder's error: $text"
  alive "$pid" || fail "the probe ended before the report was dismissed"
  xdotool key --clearmodifiers Return
  wait_exit "$pid" || fail "dismissing the report did not let the save return"
  [ "$(tr -d '\r' <"$dir/out.txt")" = saved ] || fail "save did not return after the report"
  rm -f "$user_dir"
}

ensure_prefix
"case_$1"
echo "PASS: $1"
