#!/usr/bin/env python3
"""Going to the end of the 1,000,000-line data file in the data-file viewer,
beside less +G on the same file, as a user does it: the file cached as one
read from the disk leaves it (written, synced, dropped from the page cache,
then read once), each timed start after an idle pause of about 3 s, each
program on its own 80x25 pseudo-terminal. A run's time goes from the
program's start (Ctrl-End typed ahead for the viewer) to the moment its
output holds the file's last line, so it includes reading the file.
Prints each run's two times side by side with their ratio, then the median.

    bench/viewer_vs_less.py [RUNS]          (5 runs; PAUSE=seconds to change the pause)

Goal: at most 2 times less +G.
"""
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from bench_terminal import BUILD, build, start

CTRL_END = b"\x1b[1;5F"   # as the bench terminal's type sends it
# A last line that no cell of an earlier page shares, and that no terminal
# repeats a character of: the viewer redraws only the cells that change.
LAST = "@%" * 30


def time_to_marker(command, marker, keys=b""):
    began = time.monotonic()
    pid, fd = start(command)
    if keys:
        os.write(fd, keys)
    output = b""
    while marker not in output:
        ready, _, _ = select.select([fd], [], [], 20)
        if not ready:
            raise SystemExit(f"{command[0]}: no {marker!r} within 20 s")
        output += os.read(fd, 1 << 16)
    elapsed = (time.monotonic() - began) * 1000
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    pause = float(os.environ.get("PAUSE", "3"))
    build("load_bench", "view_file")
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "kelvoran.fdb")
        subprocess.run([os.path.join(BUILD, "bench", "load_bench"), "--generate", data], check=True)
        with open(data, "ab") as out:
            out.write(LAST.encode() + b"\r\n")
        subprocess.run([os.path.join(BUILD, "bench", "load_bench"), "--uncache", data], check=True)
        with open(data, "rb") as whole:
            while whole.read(1 << 20):
                pass
        marker = LAST.encode()
        print(f"file: {os.path.getsize(data)} bytes, 1,000,000 person lines and a last one; "
              f"each start after {pause:g} s idle")
        ratios = []
        for run in range(1, runs + 1):
            time.sleep(pause)
            viewer = time_to_marker([os.path.join(BUILD, "bench", "view_file"), data], marker, CTRL_END)
            time.sleep(pause)
            less = time_to_marker(["less", "+G", data], marker)
            ratios.append(viewer / less)
            print(f"run {run}: viewer (Ctrl-End) {viewer:6.1f} ms   less +G {less:6.1f} ms   ratio {viewer / less:.2f}")
        print(f"ratio to less +G: median {statistics.median(ratios):.2f} of {runs} runs (goal <= 2)")


if __name__ == "__main__":
    main()
