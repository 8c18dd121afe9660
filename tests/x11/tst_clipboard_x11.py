#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The clipboard as other programs on a real X server see it, and what of it outlives Mirtavo.

Starts its own Xvfb on a free display, runs the built program there with the xcb platform, drives it with xdotool
and reads the selections from other processes with xclip. A stand-in clipboard manager
(tests/harness/clipboard_manager.py) and CopyQ show what a clipboard manager gets.

    tst_clipboard_x11.py PATH/TO/mirtavo [unittest options]
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
from harness import x11  # noqa: E402
from harness.clipboard_manager import ClipboardManagerFixture  # noqa: E402
from harness.session import require  # noqa: E402
from harness.waiting import DEADLINE, wait_for  # noqa: E402
from harness.x11 import TXT_PASSWD_START, X11Session, X11Test  # noqa: E402


def setUpModule():
    require("Xvfb", "xdotool", "xclip", "copyq")
    X11Test.session = X11Session()


def tearDownModule():
    X11Test.session.close()


class ClipboardTest(X11Test):
    """What the clipboard tests do over and over: switch auto-copy on, select, copy by hand, check the marks."""

    def switch_on(self, expected):
        self.app.click("imgCopy(0)")
        wait_for(lambda: self.session.read() == expected, f"{expected!r} on the clipboard")

    def assert_marked(self, selection):
        targets = self.session.read(selection, "TARGETS").split()
        self.assertIn("x-kde-passwordManagerHint", targets)
        self.assertIn("application/x-copyq-hidden", targets)
        self.assertEqual(self.session.read(selection, "x-kde-passwordManagerHint"), "secret")
        self.assertEqual(self.session.read(selection, "application/x-copyq-hidden"), "1")

    def select_with_the_mouse(self):
        """A new password, selected with a double click; auto-copy stays off."""
        password = self.app.generate()
        self.session.offer("selected elsewhere", "primary")
        self.app.click(TXT_PASSWD_START, count=2)
        wait_for(lambda: self.session.read("primary") == password, "the password box in the primary selection")
        return password

    def copy_by_hand(self):
        """A new password, selected with a double click and copied with Ctrl+C."""
        password = self.select_with_the_mouse()
        self.app.key("ctrl+c")
        wait_for(lambda: self.session.read() == password, "the hand copy on the clipboard")
        return password

    # The ways a user copies from the password box by hand, each going through the line edit itself: keys, or the
    # underlined letter of the box's context menu. The last value says whether the text leaves the box.
    HAND_COPIES = {"Ctrl+C": ("key", "ctrl+c", False), "Ctrl+Insert": ("key", "ctrl+Insert", False),
                   "Ctrl+X": ("key", "ctrl+x", True), "Shift+Delete": ("key", "shift+Delete", True),
                   "menu Copy": ("menu", "c", False), "menu Cut": ("menu", "t", True)}

    def copy_end_by_hand(self, password, how="Ctrl+C"):
        """Selects the last three characters of the password box with the keyboard and copies them by hand, so that
        the copy differs from what auto-copy placed. Returns them."""
        kind, key, _ = self.HAND_COPIES[how]
        self.app.key("End", "shift+Left", "shift+Left", "shift+Left")
        if kind == "menu":
            self.app.context_menu(TXT_PASSWD_START, key)
        else:
            self.app.key(key)
        wait_for(lambda: self.session.read() == password[-3:], f"the hand copy ({how}) on the clipboard")
        return password[-3:]

    def leave_by(self, how):
        """Switches auto-copy off, or ends the program by the exit button or Esc."""
        if how == "switching off":
            self.app.click("imgCopy(0)")
            self.app.box()
        elif how == "exit button":
            self.app.click("cmdStorno")
            self.assertEqual(self.app.wait_for_exit(), 0, self.app.errors())
        else:
            self.end_by_escape()


class ClipboardSeenByOtherPrograms(ClipboardTest):
    def test_auto_copy_gives_other_programs_the_password_in_the_window(self):
        app = self.start()
        first = app.generate()
        self.switch_on(first)
        targets = self.session.read(target="TARGETS").split()
        self.assertIn("text/plain", targets)
        self.assertEqual(self.session.read(target="x-kde-passwordManagerHint"), "secret")
        self.assertEqual(self.session.read(target="application/x-copyq-hidden"), "1")

        second = app.generate()
        self.assertNotEqual(second, first)
        self.assertEqual(self.session.read(), second)

        app.click("imgCopy(0)")
        wait_for(lambda: self.session.read() is None, "the clipboard to be emptied")
        third = app.generate()
        self.assertNotEqual(third, second)
        self.assertIsNone(self.session.read())
        self.end_by_escape()

    def test_switching_on_copies_an_empty_box_and_a_hand_edit(self):
        app = self.start()
        self.switch_on("")
        app.click("imgCopy(0)")
        wait_for(lambda: self.session.read() is None, "the clipboard to be emptied")
        app.type("typed by hand")
        self.assertEqual(app.box(), "typed by hand")
        self.switch_on("typed by hand")
        self.end_by_escape()
        self.assertIsNone(self.session.read())

    def test_foreign_text_survives_switching_off_and_exit(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        self.session.offer("copied from another program")
        app.click("imgCopy(0)")
        app.box()
        self.assertEqual(self.session.read(), "copied from another program")
        # Switched off, Generate leaves the clipboard alone.
        app.generate()
        self.assertEqual(self.session.read(), "copied from another program")
        self.end_by_escape()
        self.assertEqual(self.session.read(), "copied from another program")

    def test_escape_empties_the_clipboard_and_ends_after_about_was_hidden(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        app.click("cmdAbout")
        about = app.wait_for_window("^O aplikaci")
        app.focus(about)
        app.key("Return")
        wait_for(lambda: not self.session.windows(app.process.pid, "^O aplikaci"), "About to hide")
        self.assertEqual(self.session.read(), password)
        self.end_by_escape()
        self.assertIsNone(self.session.read())

    def test_hand_copy_and_selection_are_marked_and_gone_after_escape(self):
        app = self.start()
        password = self.select_with_the_mouse()
        self.assert_marked("primary")
        app.key("ctrl+c")
        wait_for(lambda: self.session.read() == password, "the hand copy on the clipboard")
        self.assert_marked("clipboard")
        self.end_by_escape()
        self.assertIsNone(self.session.read("primary"))
        self.assertIsNone(self.session.read())

    def test_foreign_text_survives_a_hand_copy_and_escape(self):
        self.start()
        self.copy_by_hand()
        self.session.offer("copied from another program")
        self.session.offer("selected in another program", "primary")
        self.end_by_escape()
        self.assertEqual(self.session.read(), "copied from another program")
        self.assertEqual(self.session.read("primary"), "selected in another program")

    def test_every_hand_copy_is_marked_plain_and_gone_after_escape(self):
        rows = [(how, False) for how in self.HAND_COPIES] + [("Ctrl+C", True), ("menu Copy", True)]
        for how, auto_copy in rows:
            with self.subTest(how=how, auto_copy=auto_copy):
                app = self.start()
                password = app.generate()
                if auto_copy:
                    self.switch_on(password)
                copied = self.copy_end_by_hand(password, how)
                self.assert_marked("clipboard")
                # Plain text only, as the box gave it: no rich form that a paste could take instead.
                self.assertNotIn("text/html", self.session.read(target="TARGETS").split())
                if self.HAND_COPIES[how][2]:
                    app.key("ctrl+a")
                    wait_for(lambda: self.session.read("primary") == password[:-3], "the rest in the box")
                self.end_by_escape()
                self.assertIsNone(self.session.read(), copied)

    def test_hand_copy_is_cleared_only_while_it_is_there(self):
        rows = [
            ("exit button", False, None, False),
            ("exit button", True, None, False),
            # The hand copy is Mirtavo's secret as much as the password that auto-copy placed.
            ("switching off", True, None, False),
            ("exit button", False, "copied from another program", True),
            ("switching off", True, "copied from another program", True),
        ]
        for leave, auto_copy, afterwards, survives in rows:
            with self.subTest(leave=leave, auto_copy=auto_copy, afterwards=afterwards):
                app = self.start()
                password = app.generate()
                if auto_copy:
                    self.switch_on(password)
                copied = self.copy_end_by_hand(password)
                if afterwards:
                    self.session.offer(afterwards)
                self.leave_by(leave)
                self.assertEqual(self.session.read(), afterwards if survives else None, copied)
                if leave == "switching off":
                    self.end_by_escape()
                self.session.stop_helpers()

    def test_hand_copy_offered_again_elsewhere_is_still_cleared(self):
        # A clipboard manager offering the copy again still offers the password.
        app = self.start()
        copied = self.copy_end_by_hand(app.generate())
        self.session.offer(copied)
        self.end_by_escape()
        self.assertIsNone(self.session.read())

    def test_title_bar_close_leaves_foreign_text(self):
        app = self.start()
        self.switch_on("")
        self.session.offer("copied from another program")
        app.close_by_title_bar()
        self.assertEqual(app.wait_for_exit(), 0, app.errors())
        self.assertEqual(self.session.read(), "copied from another program")


class WithClipboardManager(ClipboardManagerFixture, ClipboardTest):
    """A manager that owns CLIPBOARD_MANAGER is handed the clipboard of a program that exits owning it."""

    def test_escape_hands_nothing_over(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        self.end_by_escape()
        # Had the program handed the password over, the manager would offer it by now.
        self.assertIsNone(self.session.read())
        self.assertEqual(self.manager.saved(), [])

    def test_escape_hands_no_hand_copy_over(self):
        self.start()
        self.copy_by_hand()
        self.end_by_escape()
        self.assertIsNone(self.session.read())
        self.assertIsNone(self.session.read("primary"))
        # Owning the selection alone, the program would have asked the manager at exit.
        self.assertEqual(self.manager.handovers_asked(), 0)

    def test_title_bar_close_hands_a_hand_copy_to_the_manager(self):
        app = self.start()
        copied = self.copy_end_by_hand(app.generate())
        app.close_by_title_bar()
        self.assertEqual(app.wait_for_exit(), 0, app.errors())
        self.assertEqual(self.session.read(), copied)
        self.assertEqual(wait_for(self.manager.saved, "the manager to report"), [copied])

    def test_title_bar_close_leaves_the_clipboard_to_the_manager(self):
        app = self.start()
        password = app.generate()
        self.switch_on(password)
        app.close_by_title_bar()
        self.assertEqual(app.wait_for_exit(), 0, app.errors())
        self.assertEqual(self.session.read(), password)
        self.assertEqual(wait_for(self.manager.saved, "the manager to report"), [password])


class WithCopyQ(ClipboardTest):
    """CopyQ from the distribution, with a configuration of its own; a probe counts the texts it keeps hidden."""

    session_name = "mirtavo-test"
    probe = ("var hiddenBefore = onHiddenClipboardChanged;"
             " onHiddenClipboardChanged = function() {"
             " settings('hiddenSeen', Number(settings('hiddenSeen') || 0) + 1); hiddenBefore(); }")

    def setUp(self):
        super().setUp()
        self.env = dict(self.session.env,
                        COPYQ_SETTINGS_PATH=tempfile.mkdtemp(prefix="copyq-", dir=self.session.directory.name))
        # CopyQ's clipboard monitor is a process of its own; the group ends with the server.
        self.server = subprocess.Popen(["copyq", "-s", self.session_name], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(self.stop_copyq)
        wait_for(lambda: self.copyq("count") is not None, "CopyQ to start")
        self.assertIsNotNone(self.copyq("eval", "--", "setCommands([{name: 'probe', isScript: true, cmd: %s}])"
                                        % json.dumps(self.probe)))

    def stop_copyq(self):
        self.copyq("exit")
        try:
            self.server.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.server.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.server.wait()

    def copyq(self, *arguments):
        result = self.session.run("copyq", "-s", self.session_name, *arguments, env=self.env)
        return result.stdout.decode() if result.returncode == 0 else None

    def history(self):
        return json.loads(self.copyq("eval", "--", "var items = [];"
                                     " for (var row = 0; row < size(); ++row) items.push(str(read(row)));"
                                     " print(JSON.stringify(items))"))

    def hidden_seen(self):
        return int(self.copyq("eval", "--", "print(Number(settings('hiddenSeen') || 0))"))

    def wait_until_seen(self, password, hidden_before):
        """CopyQ has looked at the clipboard: it kept the password hidden, or took it into its history."""
        wait_for(lambda: self.hidden_seen() > hidden_before or any(password in item for item in self.history()),
                 "CopyQ to see the password")

    def wait_until_monitoring(self):
        """CopyQ answers before its clipboard monitor runs, and what is copied until then passes it by: another
        program copies a new text every second until CopyQ keeps one. Returns the texts copied."""
        copied = []
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            copied.append(f"copied elsewhere {len(copied) + 1}")
            self.session.offer(copied[-1])
            retry = time.monotonic() + 1
            while time.monotonic() < retry:
                if set(copied) & set(self.history()):
                    return copied
                time.sleep(0.05)
        raise AssertionError("CopyQ kept nothing that was copied")

    def copied_elsewhere(self, text):
        """Another program copies text, and CopyQ has taken everything up to it into its history."""
        self.session.offer(text)
        wait_for(lambda: self.history()[:1] == [text], f"CopyQ to keep {text!r}")

    def test_password_never_enters_the_history_nor_outlives_the_program(self):
        before = self.wait_until_monitoring()
        app = self.start()
        passwords = [app.generate()]
        hidden = self.hidden_seen()
        self.switch_on(passwords[0])
        self.wait_until_seen(passwords[0], hidden)
        for _ in range(2):
            hidden = self.hidden_seen()
            passwords.append(app.generate())
            wait_for(lambda: self.session.read() == passwords[-1], "the new password on the clipboard")
            self.wait_until_seen(passwords[-1], hidden)
        # Copied by hand with auto-copy off, through the line edit itself.
        app.click("imgCopy(0)")
        wait_for(lambda: self.session.read() is None, "the clipboard to be emptied")
        hidden = self.hidden_seen()
        passwords.append(app.generate())
        app.key("ctrl+c")
        wait_for(lambda: self.session.read() == passwords[-1], "the hand copy on the clipboard")
        self.wait_until_seen(passwords[-1], hidden)
        self.end_by_escape()
        self.assertIsNone(self.session.read())
        self.copied_elsewhere("after")
        history = self.history()
        self.assertEqual(history[0], "after")
        self.assertLessEqual(set(history), {"after", *before})
        self.assertFalse([item for item in history for password in passwords if password in item])


class MissingSpecialCharacterFile(X11Test):
    def test_message_paths_and_status(self):
        directory = tempfile.mkdtemp(prefix="alone-", dir=self.session.directory.name)
        os.mkdir(os.path.join(directory, "bin"))
        binary = shutil.copy(x11.PROGRAM, os.path.join(directory, "bin", "mirtavo"))
        app = self.start(binary)
        app.key("Return")
        self.assertEqual(app.wait_for_exit(), 1)
        errors = app.errors()
        self.assertIn(os.path.join(directory, "bin", "SpecChar.txt"), errors)
        self.assertIn(os.path.join(directory, "share", "mirtavo", "SpecChar.txt"), errors)


if __name__ == "__main__":
    x11.main(__doc__)
