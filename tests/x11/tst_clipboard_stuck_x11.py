#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Another program owns the clipboard and does not answer: the window goes on, and what that program holds stays.

Runs on a private Xvfb, as tst_clipboard_x11.py does, with two kinds of owner that never answer in full: an xclip
that is stopped (SIGSTOP), and an owner that starts an INCR transfer and then hands out one byte a second, never
reaching the end (this script, run with --owner), as a transfer over a slow remote display crawls. The same owner
with no pause shows that an owner which does answer, in pieces, is still read.

    tst_clipboard_stuck_x11.py PATH/TO/mirtavo [unittest options]
"""

import ctypes
import os
import select
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
from harness import x11  # noqa: E402
from harness.controls import PLACES  # noqa: E402
from harness.session import require  # noqa: E402
from harness.waiting import wait_for  # noqa: E402
from harness.x11 import TXT_PASSWD_START, X11Session, X11Test  # noqa: E402
from harness.xlib import Xlib  # noqa: E402
from tst_clipboard_x11 import ClipboardTest  # noqa: E402


class Owner(Xlib):
    """A selection owner that offers its text as UTF8_STRING alone, and hands it over in an INCR transfer."""

    PropertyNotify, PropertyChangeMask, PropertyDelete = 28, 1 << 22, 1

    class PropertyEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                    ("time", ctypes.c_ulong), ("state", ctypes.c_int)]

    ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def run(self, selection, text, pause):
        """Owns selection with text and hands out its pieces, each pause seconds after the last was taken. With
        a pause, a piece is one byte and the last never comes. Prints "ready" once it owns the selection."""
        x, d = self.x, self.display
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.argtypes = [self.ErrorHandler]
        # A requestor that gave up and closed its window is no reason to end.
        self.ignore_errors = self.ErrorHandler(lambda display, error: 0)
        x.XSetErrorHandler(self.ignore_errors)
        incr, utf8 = self.atom("INCR"), self.atom("UTF8_STRING")
        targets, atom_type = self.atom("TARGETS"), self.atom("ATOM")
        if self.own(selection) is None:
            raise RuntimeError("cannot own the selection")
        print("ready", flush=True)

        data = text.encode()
        size = 1 if pause else 7
        transfers = {}  # (requestor, property): [bytes sent, when the next piece is due or None]
        event = self.Event()
        while True:
            due = [when for _, when in transfers.values() if when is not None]
            timeout = max(0, min(due) - time.monotonic()) if due else None
            if not x.XPending(d):
                select.select([x.XConnectionNumber(d)], [], [], timeout)
            while x.XPending(d):
                x.XNextEvent(d, ctypes.byref(event))
                if event.type == self.SelectionRequest:
                    request = self.SelectionRequestEvent.from_buffer_copy(event.request)
                    if request.target == targets:
                        offered = (ctypes.c_ulong * 2)(targets, utf8)
                        x.XChangeProperty(d, request.requestor, request.property, atom_type, 32, 0, offered, 2)
                        self.notify(request, request.property)
                        continue
                    if request.target != utf8:
                        self.notify(request, 0)
                        continue
                    x.XSelectInput(d, request.requestor, self.PropertyChangeMask)
                    length = (ctypes.c_long * 1)(len(data))
                    x.XChangeProperty(d, request.requestor, request.property, incr, 32, 0, length, 1)
                    self.notify(request, request.property)
                    transfers[(request.requestor, request.property)] = [0, None]
                elif event.type == self.PropertyNotify:
                    change = self.PropertyEvent.from_buffer_copy(event.pad)
                    transfer = transfers.get((change.window, change.atom))
                    if transfer is not None and change.state == self.PropertyDelete:
                        transfer[1] = time.monotonic() + pause
            now = time.monotonic()
            for (requestor, property_), transfer in list(transfers.items()):
                if transfer[1] is None or transfer[1] > now:
                    continue
                sent = transfer[0]
                piece = data[sent:sent + size] if not pause else data[sent % len(data):][:1]
                x.XChangeProperty(d, requestor, property_, utf8, 8, 0, piece, len(piece))
                x.XFlush(d)
                transfer[:] = [sent + len(piece), None]
                if not piece:
                    del transfers[(requestor, property_)]


class StuckOwnerTest(ClipboardTest):
    def setUp(self):
        super().setUp()
        self.x = Xlib(self.session.env["DISPLAY"])
        self.addCleanup(self.x.close)

    def owner(self, selection):
        return self.x.x.XGetSelectionOwner(self.x.display, self.x.atom(selection.upper()))

    def stopped_xclip(self, text, selection="clipboard"):
        """Another program copies text and is stopped; returns a function that lets it go on."""
        self.session.offer(text, selection)
        helper = self.session.helpers[-1]
        os.kill(helper.pid, signal.SIGSTOP)
        # Stopped, it would not end when the session stops its helpers.
        self.addCleanup(lambda: helper.poll() is None and os.kill(helper.pid, signal.SIGCONT))
        return lambda: os.kill(helper.pid, signal.SIGCONT)

    def incr_owner(self, text, pause, selection="clipboard"):
        owner = self.session.helper([sys.executable, __file__, "--owner", selection.upper(), text, str(pause)],
                                    stdout=subprocess.PIPE, stderr=None, text=True)
        self.addCleanup(owner.stdout.close)
        self.assertEqual(owner.stdout.readline(), "ready\n")
        return owner

    def password_on_both(self):
        """A new password on the clipboard by auto-copy, and in the selection by a double click."""
        password = self.select_with_the_mouse()
        self.switch_on(password)
        return password

    def leave(self, how):
        if how == "Escape":
            self.app.escape()
        else:
            self.app.click("cmdStorno")

    def window_gone(self):
        wait_for(lambda: not self.session.windows(self.app.process.pid, "^Mirtavo$"), "the window to go")

    def assert_before_toolkit_wait(self, act, answered):
        """Qt's own reading of another program's clipboard gives up only after five seconds, and asks more than once;
        whether the window waited that out or not, it does the same in the end, and only the time tells them apart.
        The bound is that wait, some twenty times what the window takes (bench/stuckclipboard_benchmark.cpp
        measures it): no speed goal."""
        start = time.monotonic()
        act()
        answered()
        self.assertLess(time.monotonic() - start, 5, "the window waited for the owner that does not answer")


class StoppedOwner(StuckOwnerTest):
    def test_leaving_keeps_what_stopped_owners_hold(self):
        for how in ("Escape", "the exit button"):
            with self.subTest(how):
                self.start()
                self.password_on_both()
                go_on = [self.stopped_xclip("copied elsewhere"), self.stopped_xclip("selected elsewhere", "primary")]
                owners = self.owner("clipboard"), self.owner("primary")
                self.assert_before_toolkit_wait(lambda: self.leave(how), self.window_gone)
                self.assertEqual(self.app.wait_for_exit(), 0, self.app.errors())
                # Neither taken over nor emptied.
                self.assertEqual((self.owner("clipboard"), self.owner("primary")), owners)
                # Let go on now, xclip answers the question of a program that has ended, and takes the window that
                # is gone for a fatal error: so it does whenever a program gave up on it and ended.
                for resume in go_on:
                    resume()
                self.session.stop_helpers()

    def test_window_goes_on_after_switching_off_and_generate_still_copies(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        resume = self.stopped_xclip("copied elsewhere")
        owner = self.owner("clipboard")
        self.assert_before_toolkit_wait(lambda: app.click("imgCopy(0)"), app.box)
        self.assertEqual(self.owner("clipboard"), owner)
        # Going on, the program answers the question it was asked, and still holds its text.
        resume()
        self.assertEqual(self.session.read(), "copied elsewhere")

        # With auto-copy on, a new password replaces whatever a stopped program holds, without asking it.
        self.switch_on(app.box())
        self.stopped_xclip("copied again elsewhere")
        self.assert_before_toolkit_wait(app.generate, lambda: None)
        self.assertEqual(self.session.read(), app.box())
        self.end_by_escape()
        self.assertIsNone(self.session.read())


class OwnerThatNeverFinishes(StuckOwnerTest):
    """An INCR transfer that keeps coming, a byte a second, and never ends."""

    def test_leaving_and_switching_off_go_on(self):
        for how in ("switching off", "Escape", "the exit button"):
            with self.subTest(how):
                app = self.start()
                self.switch_on(app.generate())
                owner = self.incr_owner("copied elsewhere", pause=1)
                if how == "switching off":
                    app.click("imgCopy(0)")
                    self.assertNotEqual(app.box(), "")
                    self.end_by_escape()
                else:
                    self.leave(how)
                    self.assertEqual(app.wait_for_exit(), 0, app.errors())
                self.assertIsNone(owner.poll())
                self.assertIsNotNone(self.owner("clipboard"))
                self.session.stop_helpers()


class OwnerThatAnswersInPieces(StuckOwnerTest):
    """A clipboard manager that offers the password again, in an INCR transfer: it is still emptied."""

    def test_password_offered_again_is_cleared(self):
        for how in ("switching off", "Escape"):
            with self.subTest(how):
                app = self.start()
                password = app.generate()
                self.switch_on(password)
                self.incr_owner(password, pause=0)
                self.assertEqual(self.session.read(), password)
                if how == "switching off":
                    app.click("imgCopy(0)")
                    wait_for(lambda: self.session.read() is None, "the clipboard to be emptied")
                    self.end_by_escape()
                else:
                    self.leave(how)
                    self.assertEqual(app.wait_for_exit(), 0, app.errors())
                    self.assertIsNone(self.session.read())
                self.session.stop_helpers()

    def test_other_text_in_pieces_stays(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        self.incr_owner(password + " and more", pause=0)
        self.end_by_escape()
        self.assertEqual(self.session.read(), password + " and more")


class Pasting(StuckOwnerTest):
    """The text boxes' context menu asks whether there is text to paste, and pasting takes it: from an owner that
    does not answer nothing comes, and the window goes on; an owner that answers has its text pasted."""

    BOXES = {"txtPasswd": TXT_PASSWD_START, "txtZnaky(0)": PLACES["txtZnaky(0)"].centre,
             "txtZnaky(1)": PLACES["txtZnaky(1)"].centre}

    def into(self, name):
        """The keyboard focus in the box name, nothing selected; returns the box's text."""
        self.app.click(self.BOXES[name])
        text = self.app.box()
        self.app.key("End")
        return text

    def middle_click(self, name):
        self.app.click(self.BOXES[name], button=2)

    def test_stopped_owner_has_nothing_pasted_and_the_window_goes_on(self):
        app = self.start()
        app.generate()
        for name in self.BOXES:
            with self.subTest(name):
                text = self.into(name)
                go_on = [self.stopped_xclip("copied elsewhere")]
                try:
                    owner = self.owner("clipboard")
                    # The menu opens, Paste is not enabled, so that picking it does nothing, and Esc closes it.
                    self.assert_before_toolkit_wait(lambda: app.context_menu(self.BOXES[name], "p", "Escape"),
                                                    lambda: None)
                    for keys in ("ctrl+v", "shift+Insert"):
                        self.assert_before_toolkit_wait(lambda: app.key(keys), app.box)
                        app.key("End")
                    # Reading the box took the selection: it is given to a stopped owner again, and the box is read
                    # no more while that owner holds it. The menu opens once the click before it was handled.
                    go_on.append(self.stopped_xclip("selected elsewhere", "primary"))
                    self.assert_before_toolkit_wait(lambda: self.middle_click(name),
                                                    lambda: app.context_menu(self.BOXES[name], "Escape"))
                    self.assertEqual(self.owner("clipboard"), owner)
                finally:
                    for resume in go_on:
                        resume()
                self.assertEqual(app.box(), text)
                app.key("End")
                self.session.stop_helpers()

    def test_answering_owner_has_its_text_pasted(self):
        app = self.start()
        app.generate()
        for name in self.BOXES:
            with self.subTest(name):
                text = self.into(name)
                self.session.offer("copied elsewhere")
                app.key("ctrl+v", "shift+Insert")
                text += "copied elsewhere" * 2
                self.assertEqual(app.box(), text)
                app.key("End")
                app.context_menu(self.BOXES[name], "p")
                text += "copied elsewhere"
                self.assertEqual(app.box(), text)
                # The middle button pastes the selection where it went down.
                app.key("End")
                self.session.offer("selected elsewhere", "primary")
                self.middle_click(name)
                pasted = app.box()
                self.assertIn("selected elsewhere", pasted)
                self.assertEqual(pasted.replace("selected elsewhere", "", 1), text)
                app.key("End")
                self.session.stop_helpers()


def setUpModule():
    require("Xvfb", "xdotool", "xclip")
    X11Test.session = X11Session()


def tearDownModule():
    X11Test.session.close()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--owner"]:
        Owner().run(sys.argv[2], sys.argv[3], float(sys.argv[4]))
        sys.exit(0)
    x11.main(__doc__)
