#!/usr/bin/env bash
# The batch of two builds on one core, side by side: tapopt and xfopt each
# design the same random designs, the old and the new program in turn, every
# run a whole process pinned to one processor; prints the median seconds of
# each and how many times faster the new one is. With valgrind, also the
# instructions each executes on a tenth of the designs (immune to load), also
# pinned, so that the new one designs on one thread as the old one does.
#   bench/batch_one_core.sh OLD_BIN_DIR NEW_BIN_DIR [COUNT [RUNS [CPU]]]
# COUNT designs (default 200000), RUNS runs of each (default 7), on processor
# CPU (default 0). The designs are made by NEW_BIN_DIR/random-designs. Each
# run's seconds are the kernel's count for the process, to the microsecond;
# besides the ratio of the medians, the median of the ratios of the runs in
# turn (an old one and the new one after it), which holds better when the
# machine's speed drifts.
set -euo pipefail
old=$1 new=$2 count=${3:-200000} runs=${4:-7} cpu=${5:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# User and system seconds of one pinned run.
cpu_seconds() {
  python3 -c '
import os, subprocess, sys
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL)
_, _, usage = os.wait4(child.pid, 0)
print(f"{usage.ru_utime + usage.ru_stime:.6f}")' taskset -c "$cpu" "$@"
}

for program in tapopt xfopt; do
  family=tap
  [[ $program == xf* ]] && family=xf
  "$new/random-designs" "$family" "$count" 27 >"$work/$family.csv"
  : >"$work/old" && : >"$work/new"
  for ((i = 0; i < runs; ++i)); do
    cpu_seconds "$old/$program" --batch "$work/$family.csv" >>"$work/old"
    cpu_seconds "$new/$program" --batch "$work/$family.csv" >>"$work/new"
  done
  o=$(median <"$work/old") n=$(median <"$work/new")
  paired=$(paste "$work/old" "$work/new" | awk '{print $1 / $2}' | median)
  echo "$program: $count designs on cpu $cpu, median of $runs: old ${o} s, new ${n} s, new is $(awk -v o="$o" -v n="$n" 'BEGIN {printf "%.2f", o / n}')x;" \
    "runs in turn: new is $(awk -v r="$paired" 'BEGIN {printf "%.2f", r}')x (median)"
  if command -v valgrind >/dev/null; then
    head -n $((count / 10 + 1)) "$work/$family.csv" >"$work/tenth.csv"
    instructions() {
      taskset -c "$cpu" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" --batch "$work/tenth.csv" 2>&1 >/dev/null |
        sed -n 's/.*Collected : *//p'
    }
    io=$(instructions "$old/$program") in=$(instructions "$new/$program")
    echo "$program: $((count / 10)) designs, instructions: old $io, new $in, $(awk -v o="$io" -v n="$in" 'BEGIN {printf "%.2f", o / n}')x fewer"
  fi
done
