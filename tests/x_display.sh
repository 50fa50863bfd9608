# Looking at a virtual X display the way a user would: its windows by title,
# screenshots, and how bright a picture is. Sourced by the Wine and the Linux
# end-to-end libraries, which set E2E_TIMEOUT first.

# windows_named NAME: the X windows of that title that are mapped.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# wait_window NAME: waits until a window of that title is mapped and prints it.
wait_window() {
  local i w
  for i in $(seq $((E2E_TIMEOUT * 10))); do
    w=$(windows_named "$1" | head -n 1)
    if [ -n "$w" ]; then
      echo "$w"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

screenshot() { import -window root "$1"; }

# The largest channel value in a picture, or in a part of it (WxH+X+Y): 0 is all black.
brightest() {
  if [ -n "${2:-}" ]; then
    convert "$1" -crop "$2" +repage -format '%[fx:int(255*maxima)]' info:
  else
    convert "$1" -format '%[fx:int(255*maxima)]' info:
  fi
}
