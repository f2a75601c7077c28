#!/usr/bin/env bash
# Compares long loss-balancing searches of tapopt shown in a window (under
# Xvfb, keys typed with xdotool) with the same keys in a scripted run, and
# prints how much the window costs: the ratio of the times of the two runs.
#
#   bench/window_vs_scripted.sh [BUILD_DIR]     (default: build)
#   SEARCHES=200 RUNS=5 bench/window_vs_scripted.sh build
#
# The run designs the 70 kW autotransformer of keys/tapopt_70kw.keys (a core
# of columns), then SEARCHES times (150 by default: over 2 s scripted) moves its core section far off with F3 so
# the search walks it back, nearly 100000 passes each (keys/far_section_search.keys),
# copying each result with PrintScreen, and leaves with F1. All the keys are
# typed at once: typed text waits in the keyboard buffer during a search, so
# the window run does exactly the scripted run's work, and its copies of the
# screen must equal the scripted run's. The program is run from a directory
# of its own, without the launcher, so F1 ends it.
#
# Needs Xvfb, xdotool, python3 and /usr/bin/time (Debian: xvfb xdotool
# python3 time), and a build with the window front end (SDL2).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
searches="${SEARCHES:-150}"
runs="${RUNS:-3}"
program="$build/bin/tapopt"

for tool in Xvfb xdotool python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool python3 time)" >&2; exit 2; }
done
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 2; }
[ -f "$build/bin/suite_window.so" ] || { echo "no window module in $build/bin: a build with SDL2 is needed" >&2; exit 2; }

tmp="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The key script of the run.
{
  cat "$here/keys/tapopt_70kw.keys"
  for _ in $(seq "$searches"); do cat "$here/keys/far_section_search.keys"; done
  echo "<F1>"
} > "$tmp/run.keys"
mapfile -t xkeys < <(python3 "$here/keys_for_xdotool.py" "$tmp/run.keys")

# The program alone in a directory, with the window's module it loads from
# beside it: no launcher there.
mkdir -p "$tmp/alone"
cp "$program" "$tmp/alone/tapopt"
cp "$build/bin/suite_window.so" "$tmp/alone/"

# A virtual display of its own; it says its number when ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do
  grep -q '^[0-9]' "$tmp/display" 2>/dev/null && break
  sleep 0.05
done
display=":$(head -n1 "$tmp/display")"
[ "$display" != ":" ] || { echo "Xvfb did not start" >&2; exit 1; }

ticks="$(getconf CLK_TCK)"
xserverTicks() { awk '{ print $14 + $15 }' "/proc/$xvfb/stat"; }

best() { sort -g | head -n1; }

# One scripted run: prints "wall cpu".
scriptedRun() {
  local dir="$tmp/scripted.$1"
  mkdir -p "$dir"
  (cd "$dir" && PATH=/usr/bin:/bin /usr/bin/time -f '%e %U %S' -o time.txt \
      "$tmp/alone/tapopt" --keys "$tmp/run.keys" >out.txt)
  grep -qx 'end: run MENU.exe' "$dir/out.txt" || { echo "scripted run did not end as expected" >&2; exit 1; }
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$dir/time.txt"
}

# One window run: prints "wall cpu xserver-cpu".
windowRun() {
  local dir="$tmp/window.$1"
  mkdir -p "$dir"
  local before
  before="$(xserverTicks)"
  (cd "$dir" && PATH=/usr/bin:/bin DISPLAY="$display" /usr/bin/time -f '%e %U %S' -o time.txt \
      "$tmp/alone/tapopt" --display window >out.txt 2>err.txt) &
  local run=$!
  # Looked for every 10 ms: xdotool's own --sync waits far longer between looks.
  local window=""
  for _ in $(seq 3000); do
    window="$(DISPLAY="$display" xdotool search --onlyvisible --name '^tapopt$' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.01
  done
  [ -n "$window" ] || { echo "the window did not appear" >&2; kill "$run"; exit 1; }
  DISPLAY="$display" xdotool windowfocus "$window" key --delay 0 "${xkeys[@]}"
  wait "$run"
  local after
  after="$(xserverTicks)"
  awk -v x="$(( after - before ))" -v t="$ticks" '{ printf "%s %.3f %.3f\n", $1, $2 + $3, x / t }' "$dir/time.txt"
}

echo "tapopt, 70 kW on a core of columns, $searches searches of nearly 100000 passes each, best of $runs"
scripted=() window=()
for r in $(seq "$runs"); do
  scripted+=("$(scriptedRun "$r")")
  window+=("$(windowRun "$r")")
done

# The window must have done the scripted run's work: the same screen copies.
copies=0
for png in "$tmp/scripted.1"/PANT*.PNG; do
  cmp -s "$png" "$tmp/window.1/$(basename "$png")" || { echo "window copy $(basename "$png") differs from the scripted run's" >&2; exit 1; }
  copies=$((copies + 1))
done
[ "$copies" -eq "$searches" ] || { echo "expected $searches screen copies, found $copies" >&2; exit 1; }

sWall="$(printf '%s\n' "${scripted[@]}" | awk '{ print $1 }' | best)"
sCpu="$(printf '%s\n' "${scripted[@]}" | awk '{ print $2 }' | best)"
wWall="$(printf '%s\n' "${window[@]}" | awk '{ print $1 }' | best)"
wCpu="$(printf '%s\n' "${window[@]}" | awk '{ print $2 }' | best)"
xCpu="$(printf '%s\n' "${window[@]}" | awk '{ print $3 }' | best)"

printf 'scripted: %6.2f s wall, %6.2f s CPU\n' "$sWall" "$sCpu"
printf 'window:   %6.2f s wall, %6.2f s CPU (and %.2f s of the X server), from start to end,\n' "$wWall" "$wCpu" "$xCpu"
printf '          opening the window and waiting for xdotool included\n'
printf 'screen copies: %d, identical in both runs\n' "$copies"
awk -v w="$wWall" -v s="$sWall" -v wc="$wCpu" -v sc="$sCpu" 'BEGIN {
  printf "ratio window / scripted: %.2f (wall), %.2f (CPU); goal: at most 2\n", w / s, wc / sc
}'
