# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The program under test as every desktop test drives it, and the base of the tests that start it.

A display system's driver says how keys and clicks reach the window and how the window is found; the rest (the
process, its errors, its exit, where a control is) is the same everywhere."""

import subprocess
import tempfile
import unittest

from .waiting import DEADLINE


class Mirtavo:
    """The program under test in a process of its own, driven as a user would.

    Where a driver takes a place to click, a control's name from the control table stands for its centre; a pair
    (x, y) is a point in pixels of the window's client area."""

    def __init__(self, command, env):
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)
        try:
            self.find_window()
        except BaseException:
            self.stop()
            raise

    # What each display system does its own way.
    def find_window(self):
        """Waits for the main window to show and keeps what input needs to reach it."""
        raise NotImplementedError

    def key(self, *keys):
        """Presses keys in xdotool's names ("ctrl+a", "Return") in the window."""
        raise NotImplementedError

    def click(self, where, count=1):
        raise NotImplementedError

    def escape(self):
        self.key("Escape")

    def running(self, before):
        """True while the program runs; a program that ended before what a test waits for fails the test at once."""
        if self.process.poll() is not None:
            raise AssertionError(f"mirtavo ended with status {self.process.returncode} before {before}:\n"
                                 f"{self.errors()}")
        return True

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def wait_for_exit(self):
        try:
            return self.process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError("mirtavo did not end") from None

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")


class DesktopTest(unittest.TestCase):
    """One session for the whole script, set by its setUpModule; a fresh program for each test that starts one, and
    the helpers a test started in the session stopped after it."""

    session = None

    def setUp(self):
        self.app = None
        self.addCleanup(self.session.stop_helpers)

    def program(self, *arguments):
        """The display system's driver, started."""
        raise NotImplementedError

    def start(self, *arguments):
        self.app = self.program(*arguments)
        self.addCleanup(self.app.stop)
        return self.app

    def end_by_escape(self):
        self.app.escape()
        self.assertEqual(self.app.wait_for_exit(), 0, self.app.errors())
