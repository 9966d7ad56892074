#!/usr/bin/env python3
"""A stop (SIGTSTP) and the continue, on a pseudo-terminal with job control
(job_terminal.py), in both programs: at the menu the terminal is given back
while stopped (modes as before, normal screen, cursor shown) and the picture
comes back whole on the continue; stops just after a key lose no key and
make no end of input; stops during the end leave the program to end with
its own status and the terminal as before. bench/stop_anywhere.py tries the
same at every millisecond, many times.

    stop_test.py KELVORAN CATALOG DATA_DIR
"""
import os
import shutil
import sys
import tempfile
import time

from job_terminal import Job, with_session

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


class Program:
    def __init__(self, name, path, cwd, start, menu, key, shows, back):
        self.name, self.path, self.cwd = name, path, cwd
        self.start = start           # a start screen's text and the key that leaves it
        self.menu = menu             # a text of the menu's picture
        self.key, self.shows = key, shows   # a key at the menu and what it shows
        self.back = back             # the key from there back to the menu, if any

    def at_menu(self, env=None):
        job = Job([self.path], cwd=self.cwd, env=env)
        if self.start:
            job.wait_for(self.start[0])
            job.send(self.start[1])
        ready = job.wait_for(self.menu)
        check(ready, f"{self.name}: the menu never showed")
        time.sleep(0.05)   # the picture is out; the program waits for a key
        return job


def expect_own_end(program, job, label):
    if not job.run_to_end(5.0):
        check(False, f"{program.name} {label}: no end (state {job.state()})")
        return
    check(not job.crashed(), f"{program.name} {label}: crashed (status {job.status})")
    check(job.status == 0, f"{program.name} {label}: status {job.status}, not 0")
    check(b"input ended" not in job.output, f"{program.name} {label}: a false end of input")
    check(not job.faults_at_stop, f"{program.name} {label}: at a stop, not given back: "
          f"{sorted(job.faults_at_stop)}")
    check(not job.given_back(), f"{program.name} {label}: after the end, not given back: "
          f"{job.given_back()}")


def stop_at_menu(program):
    job = program.at_menu()
    try:
        job.stop()
        check(job.wait_state(("stopped", "ended")) == "stopped",
              f"{program.name}: a stop at the menu did not stop it")
        check(job.given_back() == [],
              f"{program.name}: stopped, the terminal is not given back: {job.given_back()}")
        job.resume()
        check(job.wait_for(program.menu, since=job.mark),
              f"{program.name}: the menu was not shown again on the continue")
        check(job.output.find(b"\x1b[?1049h", job.mark) >= 0,
              f"{program.name}: not on the alternate screen again on the continue")
        # A key, then stops 1 ms apart: the key acts once continued.
        since = len(job.output)
        job.send(program.key)
        job.stops(5)
        check(job.wait_for(program.shows, since=since),
              f"{program.name}: the key before the stops did not act")
        check(job.stops_seen >= 2, f"{program.name}: the stops after the key did not stop it")
        if program.back:
            since = len(job.output)
            job.send(program.back)
            check(job.wait_for(program.menu, since=since), f"{program.name}: no way back to the menu")
        time.sleep(0.05)
        job.send(b"\x1b")   # ends either program at its menu, and kelvoran's farewell
        expect_own_end(program, job, "stops after a key")
    finally:
        job.close()


# In the sanitizer build the leak check at the exit stops every thread by
# ptrace; a stop or continue that comes meanwhile can leave it waiting for
# ever, after the terminal has been given back. It is the checker's limit, not
# the program's: the leak check is left to the other tests here.
NO_LEAK_CHECK = {"LSAN_OPTIONS": "detect_leaks=0"}


def stop_during_end(program, delay_ms, count):
    job = program.at_menu(NO_LEAK_CHECK)
    try:
        job.send(b"\x1b")
        time.sleep(delay_ms / 1000)
        job.stops(count)
        expect_own_end(program, job, f"Esc, {count} stop(s) after {delay_ms} ms")
    finally:
        job.close()


def run(programs):
    for program in programs:
        stop_at_menu(program)
        # Esc is told from a key sequence 25 ms on; the end follows at once.
        for delay_ms in (0, 5, 10, 20, 24, 26, 28, 30, 35, 40, 50):
            stop_during_end(program, delay_ms, 1)
        for delay_ms in (0, 20, 26, 30):
            stop_during_end(program, delay_ms, 5)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    kelvoran, catalog, data = (os.path.abspath(a) for a in sys.argv[1:])
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(data, "kelvoran.fdb"), work)
        programs = [
            Program("kelvoran", kelvoran, work, None, b"eXit", b"x", b"we're history", None),
            Program("catalog", catalog, work, (b"Catalog of ShareWare", b"\r"), b"<Esc> to Exit",
                    b"\r", b"LEDGWISE.EXE", b"\x1b"),
        ]
        return with_session(lambda: run(programs))


if __name__ == "__main__":
    sys.exit(main())
