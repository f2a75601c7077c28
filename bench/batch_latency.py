#!/usr/bin/env python3
"""How long a line fed to a batch through a pipe waits for its design.

    bench/batch_latency.py build/bin/tapopt [LINES] [JOBS]     (tapopt or taplam)

Writes the header, then one design line at a time into the program's standard
input, each only after the design of the one before came out, and prints the
median and the longest time from writing a line to reading its design line.
"""
import statistics
import subprocess
import sys
import time

HEADER = b"W,B,Ph,Di,Fr,Ee1,Ee2,$Cu,$Fe\n"


def main():
    program = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    jobs = sys.argv[3:4]
    command = [program, "--batch", "-"] + (["--jobs", jobs[0]] if jobs else [])
    batch = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
    batch.stdin.write(HEADER)
    batch.stdout.readline()  # the output's header
    waits = []
    for i in range(lines):
        line = b"%d,10,1.2,3,50,220,240,10,2\n" % (100 + 10 * i)
        start = time.perf_counter()
        batch.stdin.write(line)
        design = batch.stdout.readline()
        waits.append(time.perf_counter() - start)
        if not design.startswith(line.split(b",")[0] + b","):
            sys.exit("unexpected output: %r" % design[:60])
    batch.stdin.close()
    batch.wait()
    print("a line through a pipe, %d lines%s: median %.2f ms, longest %.2f ms" % (
        lines, " on %s jobs" % jobs[0] if jobs else "", 1000 * statistics.median(waits),
        1000 * max(waits)))


if __name__ == "__main__":
    main()
