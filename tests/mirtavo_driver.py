"""The built program on a private X server, driven as a user would, and the base of the tests that drive it."""

import os
import subprocess
import sys
import tempfile
import unittest

from x11_session import DEADLINE, wait_for
from xlib_binding import Xlib

# The program under test; main() sets it from the command line.
MIRTAVO = None


def centre(left, top, width, height):
    """The middle of a control placed in twips, in pixels of its window (15 twips to the pixel at 96 dpi)."""
    return str((left + width // 2) // 15), str((top + height // 2) // 15)


IMG_COPY = centre(4700, 300, 240, 240)
# On the first characters of the password box, where a password of any length has its text.
TXT_PASSWD_START = str((1320 + 150) // 15), centre(1320, 195, 3255, 405)[1]
CMD_ABOUT = centre(5400, 1920, 1095, 465)


class Mirtavo:
    """The program under test, driven as a user would: pointer on the controls, keys to the focused window."""

    def __init__(self, session, binary=None):
        self.session = session
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([binary or MIRTAVO], env=session.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.window = self.wait_for_window("^Mirtavo$")
        self.focus(self.window)
        self.barriers = 0

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def wait_for_window(self, name):
        def found():
            if self.process.poll() is not None:
                raise AssertionError(f"mirtavo ended with status {self.process.returncode} before showing {name}")
            return self.session.windows(self.process.pid, name)
        return wait_for(found, f"a window {name}")[0]

    def focus(self, window):
        # There is no window manager: the window gets the keyboard only when told.
        self.session.run("xdotool", "windowfocus", str(window))
        wait_for(lambda: self.session.run("xdotool", "getwindowfocus").stdout.strip() == str(window).encode(),
                 "the keyboard focus")

    def key(self, *keys):
        self.session.run("xdotool", "key", *keys)

    def type(self, text):
        self.session.run("xdotool", "type", text)

    def click(self, position, window=None):
        self.session.run("xdotool", "mousemove", "--window", str(window or self.window), *position, "click", "1")

    def box(self):
        """The text of the password box, read by another program: select-all offers it as the primary selection.

        As the program handles input in order, this also proves that every earlier click and key was handled.
        The box must hold some text and have the focus."""
        self.barriers += 1
        marker = f"before select-all {self.barriers}"
        self.session.offer(marker, "primary")
        self.key("ctrl+a")
        return wait_for(lambda: (lambda text: text if text not in (None, marker) else None)(
            self.session.read("primary")), "the password box in the primary selection")

    def generate(self):
        """Enter presses Generate; returns the new password as the box shows it."""
        self.key("Return")
        return self.box()

    def double_click(self, position):
        self.session.run("xdotool", "mousemove", "--window", str(self.window), *position, "click", "--repeat", "2",
                         "1")

    def close_by_title_bar(self):
        x = Xlib(self.session.env["DISPLAY"])
        try:
            x.close_window(self.window)
        finally:
            x.close()

    def wait_for_exit(self):
        try:
            return self.process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError("mirtavo did not end")

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")


class ProgramTest(unittest.TestCase):
    """One session for the whole script (set by its setUpModule); a fresh program for each test that starts one."""

    session = None

    def setUp(self):
        self.app = None
        self.addCleanup(self.session.stop_helpers)

    def start(self):
        self.app = Mirtavo(self.session)
        self.addCleanup(self.app.stop)
        return self.app

    def end_by_escape(self):
        self.app.focus(self.app.window)
        self.app.key("Escape")
        self.assertEqual(self.app.wait_for_exit(), 0, self.app.errors())


def main(usage):
    """Runs the calling script's tests on the program named as the first argument."""
    global MIRTAVO
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        sys.exit(usage)
    MIRTAVO = os.path.abspath(sys.argv[1])
    unittest.main(module="__main__", argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)
