#!/usr/bin/env python3
"""Time from starting a program on an 80x25 pseudo-terminal until its output
holds a marker text, over a few runs, with the bytes written until then.

    bench/startup_time.py MARKER PROGRAM [ARG...]

For kelvoran, run it in a directory with a kelvoran.fdb, e.g. from
build/share/kelvoran:  ../../../bench/startup_time.py eXit ../../bin/kelvoran
"""
import os
import select
import signal
import sys
import time

from bench_terminal import start


def run(marker, command):
    began = time.monotonic()
    pid, fd = start(command)
    output = b""
    while marker not in output:
        ready, _, _ = select.select([fd], [], [], 5)
        if not ready:
            break
        output += os.read(fd, 65536)
    elapsed = (time.monotonic() - began) * 1000
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    return elapsed, len(output)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    marker = sys.argv[1].encode()
    for _ in range(5):
        elapsed, size = run(marker, sys.argv[2:])
        print(f"{elapsed:.1f} ms, {size} bytes")


if __name__ == "__main__":
    main()
