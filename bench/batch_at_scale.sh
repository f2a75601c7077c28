#!/usr/bin/env bash
# The batch at scale, whole processes side by side in one run:
#   1. `--jobs` by default (every core this shell may run on) against
#      `--jobs 1` on the same random tapopt designs: the ratio of the medians,
#      and whether the outputs are the same byte for byte;
#   2. peak resident memory of a batch of 100 000 designs and of 10 000 000
#      (the same designs a hundred times over, fed through a pipe): the ratio;
#   3. the time from a line written into the batch's pipe to its design line
#      coming out (bench/batch_latency.py).
#
#   bench/batch_at_scale.sh [BUILD_DIR]          (default: build)
#   DESIGNS=1000000 RUNS=3 bench/batch_at_scale.sh build
#
# Figures are only as quiet as the machine: the load average is printed
# before and after. Needs python3 and /usr/bin/time (Debian: python3 time).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
designs="${DESIGNS:-1000000}"
runs="${RUNS:-3}"
bin="$build/bin"
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/random-designs" tap "$designs" >"$work/designs.csv"
head -n 100001 "$work/designs.csv" >"$work/100k.csv"
cores=$(nproc)
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $cores cores for this shell"

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Timed into /dev/null, so that the disk takes no part; the outputs are
# compared in runs of their own.
seconds() { /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -1; }

"$bin/tapopt" --batch "$work/designs.csv" --jobs 1 >"$work/one.csv"
"$bin/tapopt" --batch "$work/designs.csv" >"$work/all.csv"
cmp -s "$work/one.csv" "$work/all.csv" || { echo "--jobs $cores and --jobs 1 differ" >&2; exit 1; }
rm "$work/one.csv" "$work/all.csv"
# The same designs cut in one part a core, each designed by a process of its
# own at once: what the machine gives in parallel just then, to read the
# ratio by on a busy machine.
tail -n +2 "$work/designs.csv" >"$work/body"
split -n "l/$cores" -d -a 3 "$work/body" "$work/part"
rm "$work/body"
for part in "$work"/part???; do
  { head -n 1 "$work/designs.csv"; cat "$part"; } >"$part.csv" && rm "$part"
done
apart() { for part in "$work"/part*.csv; do "$bin/tapopt" --batch "$part" --jobs 1 >/dev/null & done; wait; }
for ((i = 0; i < runs; ++i)); do
  seconds "$bin/tapopt" --batch "$work/designs.csv" --jobs 1 >>"$work/one"
  seconds "$bin/tapopt" --batch "$work/designs.csv" >>"$work/all"
  /usr/bin/time -f %e bash -c "$(declare -f apart); work=$work bin=$bin apart" 2>>"$work/apart"
done
one=$(median <"$work/one")
all=$(median <"$work/all")
apart=$(median <"$work/apart")
echo "$designs tapopt designs: --jobs 1 $one s, --jobs $cores $all s (medians of $runs):" \
  "$(awk -v a="$one" -v b="$all" 'BEGIN {printf "%.1f", a / b}') times as fast, the same output;" \
  "$cores processes on a part each: $apart s"

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
small=$(peak "$bin/tapopt" --batch "$work/100k.csv")
large=$( (cat "$work/100k.csv"; for ((k = 1; k < 100; ++k)); do tail -n +2 "$work/100k.csv"; done) |
  peak "$bin/tapopt" --batch -)
echo "peak resident memory: 100 000 designs $small KiB, 10 000 000 designs $large KiB:" \
  "$(awk -v a="$large" -v b="$small" 'BEGIN {printf "%.3f", a / b}') times"

python3 "$here/batch_latency.py" "$bin/tapopt"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
