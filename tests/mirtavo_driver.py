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


def read_places():
    """The main window's controls by name: left, top, width and height in twips in the window, as the window places
    them (the description is written from the table the window is built from)."""
    places = {}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "mainwindow", "controlplaces.txt")
    with open(path, encoding="utf-8") as description:
        for line in description:
            if line.strip() and not line.startswith("#"):
                name, left, top, width, height, _tab = line.split()
                places[name] = int(left), int(top), int(width), int(height)
    return places


PLACES = read_places()


def centre(name):
    """The middle of a control, in pixels of its window (15 twips to the pixel at 96 dpi)."""
    left, top, width, height = PLACES[name]
    return str((left + width // 2) // 15), str((top + height // 2) // 15)


IMG_COPY = centre("imgCopy(0)")
# On the first characters of the password box, where a password of any length has its text.
TXT_PASSWD_START = str((PLACES["txtPasswd"][0] + 150) // 15), centre("txtPasswd")[1]
CMD_ABOUT = centre("cmdAbout")
CMD_STORNO = centre("cmdStorno")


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

    def context_menu(self, position, *keys):
        """Opens the context menu of the control at position and presses keys there: the underlined letter of an
        entry picks it."""
        def visible():
            result = self.session.run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "--name",
                                      "")
            return set(result.stdout.split())
        before = visible()
        self.session.run("xdotool", "mousemove", "--window", str(self.window), *position, "click", "3")
        menu = wait_for(lambda: visible() - before, "the context menu")
        self.key(*keys)
        wait_for(lambda: not visible() & menu, "the context menu to close")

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
