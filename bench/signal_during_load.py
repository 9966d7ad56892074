#!/usr/bin/env python3
"""A terminating signal during the load of a large data file: how long from
the signal to the program's end, beside the load's own time to the main
menu. kelvoran runs on an 80x25 pseudo-terminal in a directory whose
kelvoran.fdb is load_bench's 1,000,000 person lines repeated COPIES times
(22: about 3 GB), cached as one read from the disk leaves it. Once the
loading box is on the terminal and the load is half-way through, SIGINT,
SIGTERM, SIGHUP and SIGQUIT are sent in turn, one to each start. Prints for
each the time from the signal to the terminal's being given back (the
normal screen restored) and to the end, the exit status (goal: 128 + n),
and whether the main menu was reached (it should not be: the signal comes
half-way through the load).

    bench/signal_during_load.py [COPIES]

Goal: the end within 100 ms of the signal.
"""
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

from bench_terminal import BUILD, build, start

LOADING = b"loading database file"
MENU = b"eXit"
NORMAL_SCREEN = b"\x1b[?1049l"   # rmcup of the bench terminal's type


def start_kelvoran(work):
    return start([os.path.join(BUILD, "bin", "kelvoran")], cwd=work)


def read_until(fd, output, marker, timeout=120):
    end = time.monotonic() + timeout
    while marker not in output:
        ready, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
        if not ready:
            raise SystemExit(f"no {marker!r} within {timeout} s")
        output += os.read(fd, 1 << 16)
    return output


def drain(fd, output):
    try:
        while True:
            chunk = os.read(fd, 1 << 16)
            if not chunk:
                break
            output += chunk
    except OSError:
        pass
    return output


def main():
    copies = int(sys.argv[1]) if len(sys.argv) > 1 else 22
    build("load_bench", "kelvoran")
    bench = os.path.join(BUILD, "bench", "load_bench")
    with tempfile.TemporaryDirectory() as work:
        one = os.path.join(work, "one.fdb")
        data = os.path.join(work, "kelvoran.fdb")
        subprocess.run([bench, "--generate", one], check=True)
        with open(data, "wb") as out, open(one, "rb") as part:
            block = part.read()
            for _ in range(copies):
                out.write(block)
        os.remove(one)
        subprocess.run([bench, "--uncache", data], check=True)
        with open(data, "rb") as whole:
            while whole.read(1 << 24):
                pass
        print(f"file: {os.path.getsize(data)} bytes, {copies * 1_000_000} lines")

        pid, fd = start_kelvoran(work)
        read_until(fd, b"", LOADING)
        began = time.monotonic()
        read_until(fd, b"", MENU)
        load = time.monotonic() - began
        print(f"from the loading box to the main menu, no signal: {load * 1000:.0f} ms")
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
        os.close(fd)

        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            time.sleep(1)
            pid, fd = start_kelvoran(work)
            output = read_until(fd, b"", LOADING)
            time.sleep(load / 2)   # half-way through the load
            sent = time.monotonic()
            os.kill(pid, number)
            output = read_until(fd, output, NORMAL_SCREEN, 10)
            restored_after = (time.monotonic() - sent) * 1000
            _, status = os.waitpid(pid, 0)
            ended = (time.monotonic() - sent) * 1000
            output = drain(fd, output)
            os.close(fd)
            code = os.waitstatus_to_exitcode(status)
            restored = output.rfind(NORMAL_SCREEN) > output.rfind(LOADING)
            print(f"{signal.Signals(number).name:8s} terminal restored {restored_after:6.1f} ms after it, "
                  f"end {ended:6.1f} ms   status {code} "
                  f"(goal {128 + number})   normal screen last: {'yes' if restored else 'no'}   "
                  f"menu reached: {'yes' if MENU in output else 'no'}")


if __name__ == "__main__":
    main()
