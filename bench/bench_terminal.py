"""What the Python benchmarks share: their Release build in build-bench/, and
a program started on an 80x25 pseudo-terminal of type tmux-256color."""
import fcntl
import os
import pty
import struct
import subprocess
import termios

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-bench")
TERM = "tmux-256color"   # the keys and sequences the benchmarks look for are its


def build(*targets):
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "--target", *targets, "-j8"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start(command, cwd=None):
    """Starts command (a list) on a pseudo-terminal of 25 rows and 80 columns,
    in cwd if given; returns its process id and the terminal's descriptor."""
    pid, fd = pty.fork()
    if pid == 0:
        if cwd:
            os.chdir(cwd)
        os.environ.update(TERM=TERM, LANG="C.UTF-8")
        os.execvp(command[0], command)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd
