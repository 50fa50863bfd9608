#!/usr/bin/env bash
# The Linux saver's CPU next to three light XScreenSaver hacks, measured the
# same way in the same run: each runs alone on a fresh Xvfb at 1920x1080 and
# at 3840x2160, and its cost is its own CPU time plus the X server's, from
# /proc, over ten seconds. On a shared machine one such figure can be off by
# half, so each is taken in several rounds, each round at both sizes and
# with the four in another order, and compared by their medians. Called by script/bench; not a test,
# it prints.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build/bench
cmake -S bench -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target noctaris >/dev/null
work=$PWD/$out/linux
rm -rf "$work"
mkdir -p "$work"
cp "$out/noctaris/startup/x11/noctaris" "$work/"
printf '5\r\n0\r\n' >"$work/VornMode.dat"  # all 256 slots
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
unset XSCREENSAVER_WINDOW
hacks=(rocks galaxy pyro)
hack_dir=/usr/libexec/xscreensaver
SECONDS_MEASURED=${NOCTARIS_BENCH_SECONDS:-10}
ROUNDS=${NOCTARIS_BENCH_ROUNDS:-3}

xvfb=""
program=""
trap '{ [ -n "$program" ] && kill "$program"; [ -n "$xvfb" ] && kill "$xvfb"; } 2>/dev/null || true' EXIT

start_xvfb() {
  local number_file=$work/display
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$number_file")"
}

# utime + stime in clock ticks.
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# measure NAME COMMAND...: runs it, lets it settle, prints "NAME program% server%".
measure() {
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  program=$!
  sleep 8  # the window is up and the star field has filled (256 ticks at 64 a second)
  local p0 x0 t0 p1 x1 t1
  p0=$(ticks_of "$program"); x0=$(ticks_of "$xvfb"); t0=$(date +%s.%N)
  sleep "$SECONDS_MEASURED"
  p1=$(ticks_of "$program"); x1=$(ticks_of "$xvfb"); t1=$(date +%s.%N)
  kill -0 "$program" 2>/dev/null || { echo "script/bench: $name ended early" >&2; exit 1; }
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
  awk -v n="$name" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { w = t1 - t0; printf "%s %.2f %.2f\n", n, 100 * p / hz / w, 100 * x / hz / w }'
}

results=$work/results.txt
: >"$results"
# Each round takes both sizes, so that the 4K figure and the 1080p one it is
# divided by come from the same minutes of the machine's load.
names=(noctaris "${hacks[@]}")
for ((round = 0; round < ROUNDS; ++round)); do
  for size in 1920x1080 3840x2160; do
    start_xvfb "$size"
    for ((i = 0; i < ${#names[@]}; ++i)); do
      name=${names[(i + round) % ${#names[@]}]}
      if [ "$name" = noctaris ]; then
        echo "$size $(measure noctaris "$work/noctaris" /s)" >>"$results"
      else
        echo "$size $(measure "$name" "$hack_dir/$name" --root)" >>"$results"
      fi
    done
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
  done
done

python3 - "$results" "$SECONDS_MEASURED" "$ROUNDS" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(list)
for size, name, p, x in (line.split() for line in open(sys.argv[1])):
    runs[(size, name)].append((float(p), float(x)))
sizes = ["1920x1080", "3840x2160"]
hacks = [name for size, name in runs if size == sizes[0] and name != "noctaris"]
def median_sum(key):
    return statistics.median(p + x for p, x in runs[key])
print()
print(f"Linux, MODE 5, CPU over {sys.argv[2]} s of wall time, medians of {sys.argv[3]} rounds")
print("(% of one core; the program and Xvfb; the sum's lowest and highest round beside it):")
print(f"  {'':10} {'size':>10} {'program':>8} {'Xvfb':>8} {'sum':>8}   rounds")
for size in sizes:
    for name in ["noctaris"] + hacks:
        each = runs[(size, name)]
        p = statistics.median(p for p, _ in each)
        x = statistics.median(x for _, x in each)
        sums = [p + x for p, x in each]
        print(f"  {name:10} {size:>10} {p:8.1f} {x:8.1f} {median_sum((size, name)):8.1f}   {min(sums):.1f} to {max(sums):.1f}")
ok = True
for size in sizes:
    ours = median_sum((size, "noctaris"))
    median = statistics.median(median_sum((size, h)) for h in hacks)
    below = ours < median
    ok &= below
    print(f"  {size}: noctaris {ours:.1f} against the hacks' median {median:.1f}: {'below' if below else 'NOT below'}")
hd, uhd = (median_sum((s, "noctaris")) for s in sizes)
ratio = uhd / hd if hd > 0 else float("inf")
ok &= ratio <= 1.3
print(f"  3840x2160 / 1920x1080 for noctaris: {ratio:.2f} (bar: 1.3 at most): {'met' if ratio <= 1.3 else 'NOT met'}")
print(f"  the Linux bar: {'met' if ok else 'NOT met'}")
PY
