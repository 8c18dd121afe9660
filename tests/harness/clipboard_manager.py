# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""A stand-in clipboard manager on the display that DISPLAY names, and the fixture that runs it in a process of its
own (python3 -m harness.clipboard_manager, from tests/) and reads its report."""

import ctypes
import json
import os
import subprocess
import sys
import threading

from .session import end
from .waiting import DEADLINE, wait_for
from .xlib import Xlib

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)


class ClipboardManager:
    """The stand-in manager on a session's display, started and ready to be handed the clipboard."""

    def __init__(self, session):
        self.process = subprocess.Popen([sys.executable, "-m", "harness.clipboard_manager"], cwd=TESTS,
                                        env=session.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        self.lines = []
        self.reader = threading.Thread(target=lambda: self.lines.extend(self.process.stdout), daemon=True)
        self.reader.start()
        try:
            wait_for(lambda: "ready\n" in self.lines or self.process.poll() is not None, "the clipboard manager")
            if "ready\n" not in self.lines:
                raise AssertionError(f"the clipboard manager did not start: {self.process.stderr.read()}")
        except BaseException:
            self.stop()
            raise

    def stop(self):
        end(self.process)
        self.reader.join(DEADLINE)
        self.process.stdout.close()
        self.process.stderr.close()

    def handovers(self):
        """What the manager found on the clipboard each time it was asked to take it over; None where it found
        nothing (a program that owns only the primary selection as it exits asks the manager too)."""
        return [json.loads(line.split(" ", 1)[1]) for line in self.lines if line.startswith("saved ")]

    def saved(self):
        """The texts the manager was handed."""
        return [text for text in self.handovers() if text is not None]

    def handovers_asked(self):
        """How often the manager was asked to take the clipboard over, whatever it found; it is stopped and its
        report read to the end first."""
        self.stop()
        return len(self.handovers())


class ClipboardManagerFixture:
    """For a test class on a session: a fresh manager for each test, as self.manager, stopped after it."""

    def setUp(self):
        super().setUp()
        self.manager = ClipboardManager(self.session)
        self.addCleanup(self.manager.stop)


def run(xlib):
    """Saves the clipboard of a program that hands it over as it exits, and offers it from then on.

    Prints "ready" once it is the manager, then "saved <text as JSON>" for each handover."""
    x, d = xlib.x, xlib.display
    manager, save_targets = xlib.atom("CLIPBOARD_MANAGER"), xlib.atom("SAVE_TARGETS")
    clipboard, targets, utf8 = xlib.atom("CLIPBOARD"), xlib.atom("TARGETS"), xlib.atom("UTF8_STRING")
    texts = {utf8, xlib.atom("STRING"), xlib.atom("TEXT"), xlib.atom("text/plain"),
             xlib.atom("text/plain;charset=utf-8")}
    atom_type, saved_property = xlib.atom("ATOM"), xlib.atom("MIRTAVO_TEST_SAVED")
    window = xlib.own("CLIPBOARD_MANAGER")
    if window is None:
        raise RuntimeError("another clipboard manager is running")
    print("ready", flush=True)

    pending, saved = None, None
    event = xlib.Event()
    while True:
        x.XNextEvent(d, ctypes.byref(event))
        if event.type == xlib.SelectionRequest:
            request = xlib.SelectionRequestEvent.from_buffer_copy(event.request)
            if request.selection == manager and request.target == save_targets:
                # The exiting owner waits while the manager fetches the text from it.
                pending = request
                x.XConvertSelection(d, clipboard, utf8, saved_property, window, request.time)
                x.XFlush(d)
            elif request.selection == clipboard and saved is not None and request.target == targets:
                offered = (ctypes.c_ulong * (len(texts) + 1))(targets, *texts)
                x.XChangeProperty(d, request.requestor, request.property, atom_type, 32, 0, offered,
                                  len(offered))
                xlib.notify(request, request.property)
            elif request.selection == clipboard and saved is not None and request.target in texts:
                data = saved.encode()
                x.XChangeProperty(d, request.requestor, request.property, request.target, 8, 0, data,
                                  len(data))
                xlib.notify(request, request.property)
            else:
                xlib.notify(request, 0)
        elif event.type == xlib.SelectionNotify and pending is not None:
            text = None
            if event.selection.property:
                kind, bits, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
                data = ctypes.c_void_p()
                x.XGetWindowProperty(d, window, saved_property, 0, 1 << 20, 1, 0, ctypes.byref(kind),
                                     ctypes.byref(bits), ctypes.byref(count), ctypes.byref(after),
                                     ctypes.byref(data))
                text = ctypes.string_at(data, count.value).decode() if data else ""
                if data:
                    x.XFree(data)
            print("saved", json.dumps(text), flush=True)
            if text is not None:
                saved = text
                x.XSetSelectionOwner(d, clipboard, window, 0)
            xlib.notify(pending, pending.property)
            pending = None


if __name__ == "__main__":
    run(Xlib())
