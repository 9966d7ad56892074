#!/usr/bin/env python3
"""SIGTSTP at every moment of a run's end and just after a key, counted over
many tries. Each program runs on an 80x25 pseudo-terminal in a process group
of its own in the foreground, as a job-control shell starts it
(tests/e2e/job_terminal.py); at every stop this script takes the terminal
back, checks it, and continues the program, as `fg` does.

    bench/stop_anywhere.py [--bin DIR] [--cases end,edge,burst,key] [ROUNDS]

Cases, for kelvoran (at its main menu) and catalog (at its menu):
  end     Esc, then one SIGTSTP after 0, 1, ... 50 ms (one try per delay and
          round); the program must end with status 0
  edge    the same 50 times at random delays of 24-34 ms: Esc is told from a
          key sequence after 25 ms, and the last picture and the terminal's
          restore follow within a millisecond or so
  burst   Esc, then five SIGTSTP 1 ms apart, beginning after 0, 2, ... 50 ms,
          and 25 times at random delays of 20-34 ms
  key     a key (kelvoran x, catalog Enter), then five SIGTSTP 1 ms apart:
          the key must act (the farewell, the item's page), with no end
Each try counts as faulty when the program crashed (a signal, or a
sanitizer's report), ended with another status or said the keyboard input
ended, lost the key (the Esc: still at the menu 2 s on), did not end, or left the terminal not as it
was before the start (modes, normal screen, cursor) at a stop or at the end.

DIR holds kelvoran and catalog (default: build-bench/bin, built here in
Release; give build-sanitize/bin for the sanitizer build). ROUNDS: 2.
In the sanitizer build a stop or continue that lands in the leak check at
the exit (after the terminal is given back) can leave the checker's ptrace
stop of the threads waiting for ever: a try of "hung". Run it with
LSAN_OPTIONS=detect_leaks=0 to see the program's own faults only.
"""
import argparse
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from bench_terminal import BUILD, build  # noqa: E402
from job_terminal import Job, with_session  # noqa: E402

PROGRAMS = {
    # name: (marker of the menu, the key of the key case, what it shows, the
    # key from there back to the menu where Esc ends the program)
    "kelvoran": (b"eXit", b"x", b"we're history", None),
    "catalog": (b"<Esc> to Exit", b"\r", b"LEDGWISE.EXE", b"\x1b"),
}
CASES = ("end", "edge", "burst", "key")
FAULTS = ("crash", "status", "false end", "key lost", "hung", "raw at stop", "raw at end")


def at_menu(name, bin_dir, work):
    marker = PROGRAMS[name][0]
    job = Job([os.path.join(bin_dir, name)], cwd=work)
    if name == "catalog":   # its first key only leaves the start screen
        if not job.wait_for(b"Catalog of ShareWare"):
            return job, False
        job.send(b"\r")
    return job, job.wait_for(marker)


def one_try(name, bin_dir, work, case, delay):
    """The set of faults of one try."""
    job, ready = at_menu(name, bin_dir, work)
    faults = set()
    try:
        if not ready:
            return {"hung"}
        time.sleep(0.05)   # the menu's picture is out; the program waits for a key
        if case == "key":
            menu, key, shows, back = PROGRAMS[name]
            since = len(job.output)
            job.send(key)
            job.stops(5)
            if not job.wait_for(shows, 2.0, since):
                faults.add("key lost" if job.state() != "ended" else "false end")
            if back:
                since = len(job.output)
                job.send(back)
                job.wait_for(menu, 2.0, since)
                time.sleep(0.05)
            job.send(b"\x1b")   # ends kelvoran's farewell and catalog's menu
        else:
            job.send(b"\x1b")
            time.sleep(delay)
            job.stops(5 if case == "burst" else 1)
        ended = job.run_to_end(2.0)
        if not ended and job.state() == "running":   # waits for a key: the Esc was lost
            faults.add("key lost")
            job.send(b"\x1b")
            ended = job.run_to_end(5.0)
        if not ended:
            faults.add("hung")
        if b"keyboard input ended" in job.output:
            faults.add("false end")
        if job.crashed():
            faults.add("crash")
        elif job.status == 1:
            faults.add("false end")   # catalog's end of input says nothing
        elif job.status not in (None, 0):
            faults.add("status")
        if job.faults_at_stop:
            faults.add("raw at stop")
        if job.status is not None and job.given_back():
            faults.add("raw at end")
        return faults
    finally:
        job.close()


def run(bin_dir, rounds, cases):
    plan = []
    for round_number in range(rounds):
        chance = random.Random(round_number)
        plan += [("end", ms / 1000) for ms in range(51)]
        plan += [("edge", chance.uniform(0.024, 0.034)) for _ in range(50)]
        plan += [("burst", ms / 1000) for ms in range(0, 51, 2)]
        plan += [("burst", chance.uniform(0.020, 0.034)) for _ in range(25)]
        plan += [("key", 0.0)] * 20
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(bin_dir, "..", "share", "kelvoran", "kelvoran.fdb"), work)
        print(f"{'':8s} {'case':6s} {'tries':>5s} {'faulty':>6s}  " + "  ".join(FAULTS))
        for name in PROGRAMS:
            for case in cases:
                tries = [delay for kind, delay in plan if kind == case]
                counts = dict.fromkeys(FAULTS, 0)
                faulty = 0
                for delay in tries:
                    faults = one_try(name, bin_dir, work, case, delay)
                    faulty += bool(faults)
                    for fault in faults:
                        counts[fault] += 1
                print(f"{name:8s} {case:6s} {len(tries):5d} {faulty:6d}  " +
                      "  ".join(f"{counts[f]:{len(f)}d}" for f in FAULTS), flush=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", help="the directory of kelvoran and catalog")
    parser.add_argument("--cases", default=",".join(CASES),
                        help="which cases, by name, with commas (all)")
    parser.add_argument("rounds", nargs="?", type=int, default=2)
    args = parser.parse_args()
    bin_dir = args.bin
    if bin_dir is None:
        build("kelvoran", "catalog")
        bin_dir = os.path.join(BUILD, "bin")
    cases = args.cases.split(",")
    if not set(cases) <= set(CASES):
        parser.error(f"the cases are {', '.join(CASES)}")
    return with_session(lambda: run(os.path.abspath(bin_dir), args.rounds, cases))


if __name__ == "__main__":
    sys.exit(main())
