#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The clipboard as other Windows programs see it, with Mirtavo running under Wine.

Runs the Windows build in the test session's Wine (scripts/windows/wine-session.sh; its X server shows the windows),
drives it with xdotool on that X server and reads the clipboard from the Windows side with winclip.exe, a plain Win32
program: the formats by their registered names and their bytes, and CF_UNICODETEXT.

    tst_clipboard_windows.py WINE-RUN MIRTAVO.EXE WINCLIP.EXE [unittest options]
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.controls import point  # noqa: E402
from harness.driver import DesktopTest, Mirtavo  # noqa: E402
from harness.session import Session  # noqa: E402
from harness.waiting import wait_for  # noqa: E402

WINE_RUN = MIRTAVO = WINCLIP = None
# The formats that keep a text out of clipboard monitors, the clipboard history and the cloud clipboard.
EXCLUSIONS = ("ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory",
              "CanUploadToCloudClipboard", "Clipboard Viewer Ignore")
CF_UNICODETEXT = 13


def session_environment():
    """The session's variables (DISPLAY among them), read from the file wine-session.sh writes."""
    env = dict(os.environ)
    with open(os.path.join(os.environ["MIRTAVO_WINE_SESSION"], "env")) as lines:
        for line in lines:
            name, _, value = line.removeprefix("export ").strip().partition("=")
            env[name] = value.strip("'")
    return env


class Clipboard:
    """What winclip.exe reads: {name or number: bytes} of the formats, and the text, None when there is none."""

    def __init__(self, output):
        self.formats, self.sizes, self.text = {}, {}, None
        for line in output.splitlines():
            kind, *fields = line.split(" ")
            if kind == "format":
                # A registered name may hold blanks ("Ole Private Data").
                number, name, size, data = fields[0], " ".join(fields[1:-2]), fields[-2], fields[-1]
                key = name if name != "-" else int(number)
                self.formats[key] = bytes.fromhex(data) if data != "-" else None
                self.sizes[key] = int(size) if size != "-" else None
            elif kind == "text":
                self.text = bytes.fromhex(fields[0]).decode() if fields[0] != "-" else ""

    @property
    def empty(self):
        return not self.formats


class MirtavoUnderWine(Mirtavo):
    """The program in the Wine session: keys and clicks from xdotool on the session's X server, each once the window
    has the keyboard, and the window found by its title (the program's process is Wine's loader)."""

    def __init__(self, session):
        self.session = session
        super().__init__([WINE_RUN, MIRTAVO], session.env)

    def xdotool(self, *arguments):
        return self.session.run("xdotool", *map(str, arguments))

    def find_window(self):
        def found():
            windows = self.xdotool("search", "--onlyvisible", "--name", "^Mirtavo$").stdout.split()
            return windows[0].decode() if windows else None
        self.window = wait_for(found, "the main window")

    def key(self, *keys):
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("key", "--delay", "50", *keys)

    def click(self, where, count=1):
        repeat = ["--repeat", count] if count > 1 else []
        self.xdotool("mousemove", "--sync", "--window", self.window, *point(where), "click", *repeat, 1)


class ClipboardSeenByWindowsPrograms(DesktopTest):
    def setUp(self):
        super().setUp()
        self.winclip("set", "before the start")
        self.start()

    def program(self):
        return MirtavoUnderWine(self.session)

    def winclip(self, *arguments):
        result = self.session.run(WINE_RUN, WINCLIP, *arguments)
        if result.returncode != 0:
            raise AssertionError(f"winclip {' '.join(arguments)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode()

    def read_clipboard(self):
        return Clipboard(self.winclip("dump"))

    def switch(self):
        self.app.click("imgCopy(0)")

    def generate(self, previous):
        """Enter in the password box generates; with auto-copy on, the clipboard then holds the new password."""
        self.app.key("Return")
        return wait_for(lambda: (lambda text: text if text and text != previous else None)(self.read_clipboard().text),
                        "a new password on the clipboard")

    def assert_ours(self, clipboard, text):
        self.assertEqual(clipboard.text, text)
        for name in EXCLUSIONS:
            self.assertIn(name, clipboard.formats, "every exclusion is registered by its own name")
        for name in EXCLUSIONS[1:]:
            self.assertEqual(clipboard.formats[name], b"\0\0\0\0")
            self.assertEqual(clipboard.sizes[name], 4)
        self.assertFalse([name for name in clipboard.formats if isinstance(name, str) and "qt" in name],
                         "no format carries Qt's own spelling of a Windows format")

    def wait_until_empty(self):
        wait_for(lambda: self.read_clipboard().empty, "an empty clipboard")

    def test_auto_copy_places_exactly_the_password_marked(self):
        self.switch()
        # Switching on copies the box as it is: empty at start.
        wait_for(lambda: self.read_clipboard().text == "", "the empty box on the clipboard")
        self.assert_ours(self.read_clipboard(), "")
        password = self.generate("")
        self.assert_ours(self.read_clipboard(), password)
        self.assertTrue(8 <= len(password) <= 12, password)
        # The box holds what the clipboard holds: copied from it by hand, it is the same text.
        self.switch()
        self.wait_until_empty()
        self.app.click("txtPasswd")
        self.app.key("ctrl+a", "ctrl+c")
        wait_for(lambda: self.read_clipboard().text == password, "the hand copy of the password")
        self.assert_ours(self.read_clipboard(), password)
        self.end_by_escape()
        self.assertTrue(self.read_clipboard().empty)

    def test_switching_off_and_escape_empty_the_clipboard(self):
        self.switch()
        password = self.generate("")
        self.switch()
        self.wait_until_empty()
        self.switch()
        wait_for(lambda: self.read_clipboard().text == password, "the password again")
        self.end_by_escape()
        self.assertTrue(self.read_clipboard().empty)

    def test_foreign_text_survives_switching_off_and_escape(self):
        self.switch()
        self.generate("")
        self.winclip("set", "copied elsewhere \u00a7\u010d")
        self.switch()
        self.end_by_escape()
        clipboard = self.read_clipboard()
        self.assertEqual(clipboard.text, "copied elsewhere \u00a7\u010d")
        for name in EXCLUSIONS:
            self.assertNotIn(name, clipboard.formats)

    def test_title_bar_close_leaves_the_clipboard(self):
        self.switch()
        password = self.generate("")
        self.winclip("close", "Mirtavo")
        self.assertEqual(self.app.wait_for_exit(), 0)
        self.assert_ours(self.read_clipboard(), password)


def setUpModule():
    ClipboardSeenByWindowsPrograms.session = Session(session_environment())


if __name__ == "__main__":
    if len(sys.argv) < 4 or not os.access(sys.argv[1], os.X_OK):
        sys.exit(__doc__)
    WINE_RUN, MIRTAVO, WINCLIP = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
