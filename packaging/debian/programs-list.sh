# Adds the hack to, or takes it from, the programs resource of XScreenSaver's
# system-wide defaults, the list its settings dialog and its daemon choose
# from (entries of that list that a user's ~/.xscreensaver lacks are added to
# it). Shared by postinst and postrm, which CPack copies this into.
noctaris_entry='				noctaris --root				    \n\'
noctaris_files() {
  for f in "${DPKG_ROOT:-}/etc/X11/app-defaults/XScreenSaver-nogl" "${DPKG_ROOT:-}/etc/X11/app-defaults/XScreenSaver-gl"; do
    [ -f "$f" ] && [ ! -L "$f" ] && echo "$f"
  done
}
# The entry goes first in the list, right after the resource name, so the
# lines around it (the last one has no continuation) stay as they were.
noctaris_register() {
  noctaris_files | while read -r f; do
    grep -qxF "$noctaris_entry" "$f" && continue
    grep -q '^\*programs:' "$f" || continue
    entry="$noctaris_entry" awk '{ print } /^\*programs:/ && !done { print ENVIRON["entry"]; done = 1 }' "$f" >"$f.noctaris-new"
    chmod 644 "$f.noctaris-new"
    mv "$f.noctaris-new" "$f"
  done
}
noctaris_unregister() {
  noctaris_files | while read -r f; do
    grep -qxF "$noctaris_entry" "$f" || continue
    grep -vxF "$noctaris_entry" "$f" >"$f.noctaris-new" || true
    chmod 644 "$f.noctaris-new"
    mv "$f.noctaris-new" "$f"
  done
}
