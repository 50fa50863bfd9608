#!/usr/bin/env bash
# The resources a user and Windows see in the built program: the icon at both
# sizes, the invisible pointer, the version 1.01 in a Japanese block, the
# manifest. check_resources.sh Noctaris.scr
set -euo pipefail
scr=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

list=$(wrestool -l "$scr")
echo "$list"

wrestool -x --type=14 -o "$work/" "$scr"
icons=$(icotool -l "$work"/*.ico)
grep -q -- '--width=32 --height=32 --bit-depth=4' <<<"$icons" || fail "no 32 x 32 icon in 16 colours: $icons"
grep -q -- '--width=16 --height=16 --bit-depth=4' <<<"$icons" || fail "no 16 x 16 icon in 16 colours: $icons"

grep -q -- '--type=12 ' <<<"$list" || fail "no cursor"
wrestool -x --raw --type=1 "$scr" >"$work/cursor.bin"
# The cursor: its hot spot (4 bytes), a 40-byte header, 16 colours, then 512 bytes of colour
# bits (all 0) and 128 of mask (all 1).
[ "$(tail -c +109 "$work/cursor.bin" | head -c 512 | tr -d '\000' | wc -c)" -eq 0 ] || fail "the pointer has colour"
[ "$(tail -c 128 "$work/cursor.bin" | tr -d '\377' | wc -c)" -eq 0 ] || fail "the pointer is not wholly transparent"

grep -q -- '--type=16 --name=1 --language=1041' <<<"$list" || fail "no Japanese version record"
version=$(wrestool -x --raw --type=16 "$scr" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' ' ' | tr -s ' ')
for want in "041104B0" "FileVersion 1.01" "ProductVersion 1.01" "ProductName Noctaris"; do
  grep -q "$want" <<<"$version" || fail "the version record lacks '$want': $version"
done

manifest=$(wrestool -x --raw --type=24 "$scr")
grep -q 'PerMonitorV2' <<<"$manifest" || fail "the manifest does not ask for per-monitor DPI"
grep -q 'Microsoft.Windows.Common-Controls' <<<"$manifest" || fail "the manifest does not ask for common controls 6"
echo "PASS: resources"
