#!/usr/bin/python3
"""The clipboard as other Windows programs see it, with Mirtavo running under Wine.

Runs the Windows build in the test session's Wine (scripts/windows/wine-session.sh; its X server shows the windows),
drives it with xdotool on that X server and reads the clipboard from the Windows side with winclip.exe, a plain Win32
program: the formats by their registered names and their bytes, and CF_UNICODETEXT.

    tst_clipboard_windows.py WINE-RUN MIRTAVO.EXE WINCLIP.EXE [unittest options]
"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from waiting import DEADLINE, wait_for  # noqa: E402

WINE_RUN = MIRTAVO = WINCLIP = None
# The formats that keep a text out of clipboard monitors, the clipboard history and the cloud clipboard.
EXCLUSIONS = ("ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory",
              "CanUploadToCloudClipboard")
CF_UNICODETEXT = 13


def centre(left, top, width, height):
    """The middle of a control placed in twips, in pixels of its window (15 twips to the pixel at 96 dpi)."""
    return str((left + width // 2) // 15), str((top + height // 2) // 15)


IMG_COPY = centre(4700, 300, 240, 240)
TXT_PASSWD = centre(1320, 195, 3255, 405)


def session_environment():
    """The session's variables (DISPLAY among them), read from the file wine-session.sh writes."""
    env = dict(os.environ)
    with open(os.path.join(os.environ["MIRTAVO_WINE_SESSION"], "env")) as lines:
        for line in lines:
            name, _, value = line.removeprefix("export ").strip().partition("=")
            env[name] = value.strip("'")
    return env


ENV = None


def x(*command):
    return subprocess.run(["xdotool", *command], env=ENV, capture_output=True, timeout=DEADLINE)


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


def read_clipboard():
    result = subprocess.run([WINE_RUN, WINCLIP, "dump"], env=ENV, capture_output=True, timeout=DEADLINE)
    if result.returncode != 0:
        raise AssertionError(f"winclip dump failed: {result.stderr.decode(errors='replace')}")
    return Clipboard(result.stdout.decode())


def winclip(*arguments):
    result = subprocess.run([WINE_RUN, WINCLIP, *arguments], env=ENV, capture_output=True, timeout=DEADLINE)
    if result.returncode != 0:
        raise AssertionError(f"winclip {' '.join(arguments)} failed: {result.stderr.decode(errors='replace')}")


class Mirtavo:
    def __init__(self):
        self.process = subprocess.Popen([WINE_RUN, MIRTAVO], env=ENV, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = wait_for(self.find_window, "the main window")

    def find_window(self):
        found = x("search", "--onlyvisible", "--name", "^Mirtavo$").stdout.split()
        return found[0].decode() if found else None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    def focus(self):
        x("windowfocus", "--sync", self.window)

    def key(self, *keys):
        self.focus()
        x("key", "--delay", "50", *keys)

    def click(self, position):
        x("mousemove", "--sync", "--window", self.window, *position, "click", "1")

    def wait_for_exit(self):
        try:
            return self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError("Mirtavo did not end") from None


def setUpModule():
    global ENV
    ENV = session_environment()


class ClipboardSeenByWindowsPrograms(unittest.TestCase):
    def setUp(self):
        winclip("set", "before the start")
        self.mirtavo = Mirtavo()
        self.addCleanup(self.mirtavo.stop)

    def switch(self):
        self.mirtavo.click(IMG_COPY)

    def generate(self, previous):
        """Enter in the password box generates; with auto-copy on, the clipboard then holds the new password."""
        self.mirtavo.key("Return")
        return wait_for(lambda: (lambda text: text if text and text != previous else None)(read_clipboard().text),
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
        wait_for(lambda: read_clipboard().empty, "an empty clipboard")

    def test_auto_copy_places_exactly_the_password_marked(self):
        self.switch()
        # Switching on copies the box as it is: empty at start.
        wait_for(lambda: read_clipboard().text == "", "the empty box on the clipboard")
        self.assert_ours(read_clipboard(), "")
        password = self.generate("")
        self.assert_ours(read_clipboard(), password)
        self.assertTrue(8 <= len(password) <= 12, password)
        # The box holds what the clipboard holds: copied from it by hand, it is the same text.
        self.switch()
        self.wait_until_empty()
        self.mirtavo.click(TXT_PASSWD)
        self.mirtavo.key("ctrl+a", "ctrl+c")
        wait_for(lambda: read_clipboard().text == password, "the hand copy of the password")
        self.assert_ours(read_clipboard(), password)
        self.mirtavo.key("Escape")
        self.assertEqual(self.mirtavo.wait_for_exit(), 0)
        self.assertTrue(read_clipboard().empty)

    def test_switching_off_and_escape_empty_the_clipboard(self):
        self.switch()
        password = self.generate("")
        self.switch()
        self.wait_until_empty()
        self.switch()
        wait_for(lambda: read_clipboard().text == password, "the password again")
        self.mirtavo.key("Escape")
        self.assertEqual(self.mirtavo.wait_for_exit(), 0)
        self.assertTrue(read_clipboard().empty)

    def test_foreign_text_survives_switching_off_and_escape(self):
        self.switch()
        self.generate("")
        winclip("set", "copied elsewhere \u00a7\u010d")
        self.switch()
        self.mirtavo.key("Escape")
        self.assertEqual(self.mirtavo.wait_for_exit(), 0)
        clipboard = read_clipboard()
        self.assertEqual(clipboard.text, "copied elsewhere \u00a7\u010d")
        self.assertNotIn(EXCLUSIONS[0], clipboard.formats)

    def test_title_bar_close_leaves_the_clipboard(self):
        self.switch()
        password = self.generate("")
        winclip("close", "Mirtavo")
        self.assertEqual(self.mirtavo.wait_for_exit(), 0)
        self.assert_ours(read_clipboard(), password)


if __name__ == "__main__":
    WINE_RUN, MIRTAVO, WINCLIP = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
