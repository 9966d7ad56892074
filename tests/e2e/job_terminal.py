"""A pseudo-terminal with job control, as a shell gives it: the program runs
in a process group of its own in the terminal's foreground, so that SIGTSTP
really stops it (a group without a parent in the session, such as the one
tmux or pty.fork makes, would have the stop dropped by the kernel). Whoever
uses it plays the shell: on a stop it takes the terminal back, before a
continue it hands it over again.

    with_session(main)          runs main() as the leader of a session of its own
    job = Job([PROGRAM, ...], cwd=DIR, env={NAME: VALUE})
    job.wait_for(b"eXit")
    job.send(b"\\x1b"); job.stop()
    job.state()                 "running", "stopped" or "ended"
    job.given_back()            what is not as before the start: [] when all is

TERM is tmux-256color, LANG C.UTF-8, the size 80x25. Everything the program
writes is kept in job.output.
"""
import ctypes
import fcntl
import os
import select
import signal
import struct
import sys
import termios
import time
import traceback

TERM = "tmux-256color"
ALTERNATE_ON, ALTERNATE_OFF = b"\x1b[?1049h", b"\x1b[?1049l"   # smcup, rmcup of TERM
CURSOR_OFF, CURSOR_ON = b"\x1b[?25l", b"\x1b[?25h"             # civis, the end of cnorm
PR_SET_PDEATHSIG = 1
CRASH_SIGNS = (b"AddressSanitizer", b"runtime error:", b"LeakSanitizer")


def with_session(main):
    """Runs main() in a child that leads a new session (a process that leads
    a process group cannot make one); returns its exit status."""
    sys.stdout.flush()
    parent = os.getpid()
    child = os.fork()
    if child == 0:
        status = 1
        try:
            os.setsid()
            # Ends with whoever waits for it (a test's time-out): its programs
            # then get the hang-up of a terminal whose leader has gone.
            ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
            if os.getppid() != parent:
                os._exit(1)
            # Closing a terminal's master hangs it up: the leader would get SIGHUP.
            signal.signal(signal.SIGHUP, signal.SIG_IGN)
            status = main()
        except BaseException:
            traceback.print_exc()
        finally:
            sys.stdout.flush()
            os._exit(status)
    _, status = os.waitpid(child, 0)
    return os.waitstatus_to_exitcode(status)


class Job:
    def __init__(self, command, cwd=None, env=None):
        # The shell's side: a new terminal made ours; SIGTTOU ignored, as a
        # shell does, so that taking the terminal back from a stopped job works.
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.modes_before = termios.tcgetattr(self.slave)
        self.output = b""
        self.status = None
        self.stopped = False
        self.stops_seen = 0
        self.faults_at_stop = set()   # what any stop left not given back
        self.mark = 0                 # where the output since the last continue begins
        self.pid = os.fork()
        if self.pid == 0:
            try:
                os.setpgid(0, 0)
                os.tcsetpgrp(self.slave, os.getpid())
                signal.signal(signal.SIGTTOU, signal.SIG_DFL)
                for fd in range(3):
                    os.dup2(self.slave, fd)
                os.close(self.master)
                os.close(self.slave)
                if cwd:
                    os.chdir(cwd)
                os.environ.update(TERM=TERM, LANG="C.UTF-8", **(env or {}))
                for name in ("LC_ALL", "LC_CTYPE", "LC_MESSAGES"):
                    os.environ.pop(name, None)
                os.execvp(command[0], command)
            finally:
                os._exit(127)
        try:
            os.setpgid(self.pid, self.pid)   # both sides, as shells do: no race
        except PermissionError:
            pass   # it has run its program already, in its group
        os.tcsetpgrp(self.slave, self.pid)

    def close(self):
        if self.status is None:
            os.killpg(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.status = -signal.SIGKILL
        os.close(self.master)
        os.close(self.slave)

    def _read(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 1 << 16)
        except OSError:   # nobody has the terminal open any more
            return False
        self.output += chunk
        return bool(chunk)

    def drain(self):
        while self._read(0):
            pass

    def send(self, data):
        os.write(self.master, data)

    def stop(self):
        os.kill(self.pid, signal.SIGTSTP)

    def stops(self, count):
        """`count` stops 1 ms apart."""
        for i in range(count):
            if i:
                time.sleep(0.001)
            self.stop()

    def state(self):
        """Reads what is waiting, then the program's state; a stop is seen once."""
        self.drain()
        if self.status is not None:
            return "ended"
        if self.stopped:
            return "stopped"
        pid, status = os.waitpid(self.pid, os.WNOHANG | os.WUNTRACED)
        if pid == 0:
            return "running"
        if os.WIFSTOPPED(status):
            os.tcsetpgrp(self.slave, os.getpgrp())   # the shell has the terminal now
            self.stopped = True
            self.stops_seen += 1
            self.drain()
            return "stopped"
        self.status = os.waitstatus_to_exitcode(status)
        self.drain()
        return "ended"

    def resume(self):
        """Gives the terminal back to the program and continues it (fg)."""
        self.stopped = False
        self.mark = len(self.output)
        os.tcsetpgrp(self.slave, self.pid)
        os.kill(self.pid, signal.SIGCONT)

    def wait_state(self, wanted, timeout=5.0):
        end = time.monotonic() + timeout
        while True:
            state = self.state()
            if state in wanted or time.monotonic() > end:
                return state
            self._read(0.001)

    def wait_for(self, text, timeout=5.0, since=0):
        """Waits until the output from since on holds text, continuing the
        program at every stop meanwhile; False when it ends or time runs out."""
        end = time.monotonic() + timeout
        while text not in self.output[since:]:
            state = self.state()
            if state == "ended" or time.monotonic() > end:
                return False
            if state == "stopped":
                self.faults_at_stop.update(self.given_back())
                self.resume()
            self._read(0.002)
        return True

    def run_to_end(self, timeout=10.0):
        """Continues the program at every stop until it ends; False when it
        has not ended within timeout."""
        end = time.monotonic() + timeout
        while True:
            state = self.wait_state(("stopped", "ended"), max(0.0, end - time.monotonic()))
            if state == "ended":
                return True
            if state != "stopped":
                return False
            self.faults_at_stop.update(self.given_back())
            self.resume()

    def given_back(self):
        """What of the terminal is not as before the program started."""
        faults = []
        if termios.tcgetattr(self.slave) != self.modes_before:
            faults.append("modes")
        if self.output.rfind(ALTERNATE_ON) > self.output.rfind(ALTERNATE_OFF):
            faults.append("alternate screen")
        if self.output.rfind(CURSOR_OFF) > self.output.rfind(CURSOR_ON):
            faults.append("cursor hidden")
        return faults

    def crashed(self):
        return (self.status is not None and self.status < 0) or any(
            sign in self.output for sign in CRASH_SIGNS)
