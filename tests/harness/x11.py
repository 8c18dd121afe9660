# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The X11 tests' session and driver: a private Xvfb, the selections as other programs read and offer them there,
and the built program on it, driven with xdotool."""

import os
import subprocess
import sys
import unittest

from .controls import PLACES, point
from .driver import DesktopTest, Mirtavo
from .session import PrivateSession
from .waiting import wait_for
from .xlib import Xlib

# The program under test; main() sets it from the command line.
PROGRAM = None
# On the first characters of the password box, where a password of any length has its text.
TXT_PASSWD_START = PLACES["txtPasswd"].in_pixels[0] + 10, PLACES["txtPasswd"].centre[1]


class X11Session(PrivateSession):
    """A private X server with a clean environment for every program started on it."""

    # The X server starts nothing of its own.
    server_groups = False

    def __init__(self):
        super().__init__("x11", QT_QPA_PLATFORM="xcb")

    def start(self):
        self.env.update(TMPDIR=self.root, DISPLAY=self.start_xvfb())

    def read(self, selection="clipboard", target=None):
        """What another program reads from a selection; None when nobody offers it."""
        result = self.run("xclip", "-o", "-selection", selection, *(["-t", target] if target else []))
        return result.stdout.decode() if result.returncode == 0 else None

    def offer(self, text, selection="clipboard"):
        """Another program copies text; it offers it until something else takes the selection."""
        helper = self.helper(["xclip", "-i", "-quiet", "-selection", selection], stdin=subprocess.PIPE)
        helper.stdin.write(text.encode())
        helper.stdin.close()
        wait_for(lambda: self.read(selection) == text, f"xclip to offer {text!r}")

    def windows(self, pid, name):
        result = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", name)
        return [int(window) for window in result.stdout.split()]


class MirtavoOnX11(Mirtavo):
    """The program on the private X server: pointer and keys from xdotool, its windows found by its process."""

    def __init__(self, session, binary=None):
        self.session = session
        self.barriers = 0
        super().__init__([binary or PROGRAM], session.env)

    def find_window(self):
        self.window = self.wait_for_window("^Mirtavo$")
        self.focus(self.window)

    def wait_for_window(self, name):
        return wait_for(lambda: self.running(f"showing {name}") and self.session.windows(self.process.pid, name),
                        f"a window {name}")[0]

    def xdotool(self, *arguments):
        return self.session.run("xdotool", *map(str, arguments))

    def focus(self, window):
        # There is no window manager: the window gets the keyboard only when told.
        self.xdotool("windowfocus", window)
        wait_for(lambda: self.xdotool("getwindowfocus").stdout.strip() == str(window).encode(), "the keyboard focus")

    def key(self, *keys):
        self.xdotool("key", *keys)

    def type(self, text):
        self.xdotool("type", text)

    def click(self, where, count=1, button=1):
        repeat = ["--repeat", count] if count > 1 else []
        self.xdotool("mousemove", "--window", self.window, *point(where), "click", *repeat, button)

    def escape(self):
        # About, say, may have had the keyboard last.
        self.focus(self.window)
        self.key("Escape")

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

    def context_menu(self, where, *keys):
        """Opens the context menu of the control at where and presses keys there: the underlined letter of an entry
        picks it."""
        def visible():
            return set(self.xdotool("search", "--onlyvisible", "--pid", self.process.pid, "--name", "").stdout.split())
        before = visible()
        self.click(where, button=3)
        menu = wait_for(lambda: visible() - before, "the context menu")
        self.key(*keys)
        wait_for(lambda: not visible() & menu, "the context menu to close")

    def close_by_title_bar(self):
        x = Xlib(self.session.env["DISPLAY"])
        try:
            x.close_window(self.window)
        finally:
            x.close()


class X11Test(DesktopTest):
    """A test of the program on the script's X11 session."""

    def program(self, binary=None):
        return MirtavoOnX11(self.session, binary)


def main(usage):
    """Runs the calling script's tests on the program named as the first argument."""
    global PROGRAM
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        sys.exit(usage)
    PROGRAM = os.path.abspath(sys.argv[1])
    unittest.main(module="__main__", argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)
