#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Mirtavo under a real Wayland compositor: the clipboard as other programs see it, and the window.

    tst_wayland.py COMPOSITOR PATH/TO/mirtavo [unittest options]
    tst_wayland.py --screenshots DIRECTORY PATH/TO/mirtavo    (DIRECTORY is created if it is not there)

COMPOSITOR is one of compositors.COMPOSITORS. Each test starts the program on a compositor started for this run
alone, drives it as a user would (keys, clicks, and the screen reader's interface for the copy toggle) and reads
the selections with wl-paste, as any other program would. What a compositor cannot do makes the test that needs it
skip with the reason; a compositor that does not start here makes the whole run exit with 77, which CTest reports
as skipped.
"""

import os
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
from compositors import COMPOSITORS, wait_for  # noqa: E402
from harness.accessibility import Accessibility  # noqa: E402
from harness.controls import CLIENT_AREA, PLACES, point  # noqa: E402
from harness.driver import DesktopTest, Mirtavo  # noqa: E402
from harness.session import Unavailable  # noqa: E402

SKIPPED = 77
MIRTAVO = None
COMPOSITOR = None
FOREIGN = "copied in another program"
COPY = ("Kopírovat každé nové heslo", "Copy each new password")
EXIT = ("Konec", "Exit")
# Compositors that refuse a selection set before the window had any input.
SELECTION_NEEDS_INPUT = ("sway", "sway-clipman", "weston")
TEXT_TYPES = ("text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT", "STRING")
# A spot of the window where no control lies: right of the buttons, between About and the language badge.
EMPTY_SPOT = ((PLACES["cmdAbout"].right + CLIENT_AREA[0]) // 2,
              (PLACES["cmdAbout"].bottom + PLACES["lblJazyk(0)"].in_pixels[1]) // 2)
# A drag across the password box, from past the end of any password to the label before the box: the whole password.
PASSWORD_DRAG = ((PLACES["txtPasswd"].right - 5, PLACES["txtPasswd"].centre[1]),
                 ((PLACES["lblInfo(0)"].in_pixels[0] + PLACES["txtPasswd"].in_pixels[0]) // 2,
                  PLACES["txtPasswd"].centre[1]))


class MirtavoOnWayland(Mirtavo):
    """The program on the compositor: keys and clicks as the compositor takes them, the window found on the
    accessibility bus and on the output; what has no key or click here is done as a screen reader does it."""

    def __init__(self, compositor, accessibility):
        self.compositor = compositor
        self.accessibility = accessibility
        super().__init__(compositor.program(MIRTAVO), compositor.env)

    def find_window(self):
        self.application = wait_for(lambda: self.running("showing its window")
                                    and self.accessibility.application(self.process.pid),
                                    "the program on the accessibility bus")
        self.frame = self.compositor.frame()

    def content(self, x, y):
        """A point of the client area on the output: Qt's decoration has equal borders left, right and below."""
        left, top, width, height = self.frame
        border = (width - CLIENT_AREA[0]) // 2
        return left + border + x, top + height - border - CLIENT_AREA[1] + y

    def activate(self):
        """Another program reading or copying on a compositor without a clipboard protocol for that takes the
        keyboard for a moment; a click on an empty spot of the window gives it back."""
        try:
            self.compositor.click(*self.content(*EMPTY_SPOT))
        except Unavailable:
            pass

    def key(self, *keys):
        self.activate()
        self.compositor.key(*keys)

    def click(self, where, count=1):
        self.compositor.click(*self.content(*point(where)), count=count)

    def password(self):
        return self.accessibility.password(self.application)

    def generate(self):
        """Enter presses Generate; returns the new password."""
        before = self.password()
        self.key("Return")
        return wait_for(lambda: (lambda text: text if text != before else None)(self.password()), "a new password")

    def toggle_copy(self, on, by_key=False):
        """Clicks the copy toggle; where the compositor gives no pointer, presses it as a screen reader does. By
        key, Space is pressed on it once it has the focus."""
        if by_key:
            self.activate()
            self.accessibility.focus(self.accessibility.control(self.application, COPY, None))
            self.compositor.key("space")
        elif self.compositor.click_toggles:
            self.click("imgCopy(0)")
        else:
            self.accessibility.press(self.application, COPY, None)
        wait_for(lambda: self.accessibility.checked(self.accessibility.control(self.application, COPY)) == on,
                 "the copy toggle to switch")


def setUpModule():
    # One compositor for the whole run: the accessibility library stays on the first session bus it is given.
    compositor = COMPOSITOR()
    try:
        WaylandTest.accessibility = Accessibility(compositor.env["DBUS_SESSION_BUS_ADDRESS"])
    except BaseException:
        # Without the session nothing ends the compositor that was started for it.
        compositor.close()
        raise
    WaylandTest.session = compositor


def tearDownModule():
    WaylandTest.session.close()


class WaylandTest(DesktopTest):
    accessibility = None

    def setUp(self):
        super().setUp()
        self.compositor = self.session

    def program(self):
        return MirtavoOnWayland(self.compositor, self.accessibility)

    def skip_unless(self, condition, reason):
        if not condition:
            self.skipTest(f"{self.compositor.name}: {reason}")

    def attempt(self, action, *arguments):
        try:
            return action(*arguments)
        except Unavailable as reason:
            self.skipTest(f"{self.compositor.name}: {reason}")

    # What another program reads.
    def offers(self, primary=False):
        try:
            result = self.compositor.run("wl-paste", *(["--primary"] if primary else []), "--list-types",
                                         timeout=self.compositor.silent_after)
        except subprocess.TimeoutExpired:
            # KWin leaves a reader waiting, rather than telling it that nothing is offered, once the owner of an
            # empty text has gone.
            return []
        return result.stdout.decode().split() if result.returncode == 0 else []

    def read(self, kind, primary=False):
        result = self.compositor.run("wl-paste", *(["--primary"] if primary else []), "--no-newline", "--type",
                                     kind)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def texts(self, primary=False):
        """Every text offered, by type; empty when nothing is offered."""
        return {kind: self.read(kind, primary) for kind in self.offers(primary) if kind in TEXT_TYPES}

    def clipboard(self):
        texts = self.texts()
        return texts.get("text/plain;charset=utf-8", texts.get("text/plain"))

    def copy_elsewhere(self, text, primary=False):
        """Another program copies text and offers it until something else is copied."""
        if self.compositor.name == "mutter":
            self.copy_by_click(text, primary)
            return
        # wl-copy takes the keyboard for a moment where the compositor has no clipboard protocol for programs without
        # a window.
        self.compositor.helper(["wl-copy", *(["--primary"] if primary else []), "--foreground", text])
        wait_for(lambda: text in self.texts(primary).values(), f"another program's {text!r} to be offered")

    def copy_by_click(self, text, primary):
        """Mutter gives no keyboard to wl-copy, as it keeps new windows from taking the focus: another program's
        window is clicked instead, which copies with that click."""
        try:
            import foreign_copier
        except (ImportError, ValueError) as missing:
            self.skipTest(f"{self.compositor.name}: no other program can copy here without GTK 3 ({missing})")
        self.compositor.helper([sys.executable, foreign_copier.__file__, text, *(["--primary"] if primary else [])],
                               env=dict(self.compositor.env, GDK_BACKEND="wayland"))
        colour = bytes(foreign_copier.COLOURS["primary" if primary else "clipboard"])

        def window():
            # A point well inside the first run of the window's colour.
            picture = self.compositor.picture()
            at = picture.find(colour * 40)
            while at >= 0 and at % 3:
                at = picture.find(colour * 40, at + 1)
            width = self.compositor.screen[0]
            return None if at < 0 else ((at // 3) % width + 20, (at // 3) // width + 20)
        self.compositor.click(*wait_for(window, "the other program's window"))
        wait_for(lambda: text in self.texts(primary).values(), f"another program's {text!r} to be offered")
        self.app.activate()

    def assert_nothing_holds(self, password, when):
        for primary in (False, True) if self.compositor.primary_selection else (False,):
            for kind, text in self.texts(primary).items():
                self.assertNotIn(password, text or "",
                                 f"{when}: the {'primary selection' if primary else 'clipboard'} offers the "
                                 f"password as {kind}")

    def assert_marked(self, primary=False):
        """The clipboard's (or the primary selection's) text carries the secret marks, as far as the compositor hands
        them on."""
        if self.compositor.name == "sway-clipman" and not primary:
            # A manager that takes the text over offers it as its own, without the marks.
            return
        self.assertEqual(self.read("application/x-copyq-hidden", primary), "1")
        if self.compositor.name != "sway-xwayland":
            # sway hands on from X11 only the types whose names look like MIME types; the KDE mark's does not
            # (docs/platforms.md).
            self.assertEqual(self.read("x-kde-passwordManagerHint", primary), "secret")

    def select_password(self):
        """Selects the whole password box: the primary selection, where the compositor has one."""
        self.app.key("ctrl+a")
        if self.compositor.primary_selection:
            # Where the marked copy is refused at the key press (mutter), it is placed again at the release.
            wait_for(lambda: self.app.password() in self.texts(primary=True).values(), "the selection")
            self.assert_marked(primary=True)


class Clipboard(WaylandTest):
    def test_auto_copy_offers_marked_text(self):
        app = self.start()
        first = app.generate()
        app.toggle_copy(on=True)
        wait_for(lambda: self.clipboard() == first, "the password on the clipboard")
        offers = self.offers()
        self.assertIn("text/plain", offers)
        self.assertIn("text/plain;charset=utf-8", offers)
        self.assert_marked()
        second = app.generate()
        wait_for(lambda: self.clipboard() == second, "the next password on the clipboard")
        self.end_by_escape()

    def nothing_left_after(self, action):
        app = self.start()
        password = app.generate()
        app.toggle_copy(on=True)
        wait_for(lambda: self.clipboard() == password, "the password on the clipboard")
        if action.startswith("switching off"):
            app.toggle_copy(on=False, by_key=action.endswith("by key"))
            wait_for(lambda: self.clipboard() != password, "the clipboard to let the password go")
            self.assert_nothing_holds(password, "while the program runs")
            # The title bar's close clears nothing itself: whatever still held the password would show after it.
            self.attempt(self.compositor.close_window, app.frame)
            self.assertEqual(app.wait_for_exit(), 0, app.errors())
        else:
            # The text selected in the box goes too, as it is the primary selection.
            self.select_password()
        if action == "Esc":
            self.end_by_escape()
        elif action == "the exit button":
            self.accessibility.press(app.application, EXIT)
            self.assertEqual(app.wait_for_exit(), 0, app.errors())
        self.assert_nothing_holds(password, "after exit")
        # Compositors and managers that keep a copy take their time over it.
        time.sleep(0.5)
        self.assert_nothing_holds(password, "a moment after exit")

    def test_nothing_left_after_escape(self):
        self.nothing_left_after("Esc")

    def test_nothing_left_after_the_exit_button(self):
        self.nothing_left_after("the exit button")

    def test_nothing_left_after_switching_off(self):
        # clipman offers the password from a copy of its own as soon as it is placed. A toggle pressed through the
        # accessibility interface comes with no input event, and the empty text that replaces the password carries
        # the number of the last key, from before clipman's copy: sway refuses it as superseded, and clipman's copy
        # stays.
        self.skip_unless(self.compositor.name != "sway-clipman",
                         "the empty text, switched off with no input since clipman's copy, is refused as older "
                         "than that copy, which keeps the password (docs/platforms.md: limits)")
        self.nothing_left_after("switching off")

    def test_nothing_left_after_switching_off_by_key(self):
        # Space on the toggle is an input event: its number is newer than any copy clipman made before.
        self.nothing_left_after("switching off by key")

    def test_foreign_text_survives_switching_off_and_escape(self):
        app = self.start()
        password = app.generate()
        app.toggle_copy(on=True)
        wait_for(lambda: self.clipboard() == password, "the password on the clipboard")
        self.select_password()
        self.copy_elsewhere(FOREIGN)
        if self.compositor.primary_selection:
            self.copy_elsewhere("selected in another program", primary=True)
        app.toggle_copy(on=False)
        app.generate()
        self.assertEqual(self.clipboard(), FOREIGN)
        self.end_by_escape()
        self.assertEqual(self.clipboard(), FOREIGN)
        if self.compositor.primary_selection:
            self.assertIn("selected in another program", self.texts(primary=True).values())

    def test_hand_copy_is_marked_and_gone_after_escape(self):
        app = self.start()
        password = app.generate()
        app.key("ctrl+a")
        app.key("ctrl+c")
        wait_for(lambda: self.clipboard() == password, "the hand copy on the clipboard")
        self.assert_marked()
        self.end_by_escape()
        self.assert_nothing_holds(password, "after exit")

    def test_selection_by_mouse_is_marked_and_gone_after_escape(self):
        self.skip_unless(self.compositor.primary_selection, "the compositor has no primary selection")
        app = self.start()
        password = app.generate()
        # Across the password box from past its end, on to the label before it: the whole password.
        self.attempt(self.compositor.drag, *(app.content(*end) for end in PASSWORD_DRAG))
        # Mutter takes the marked copy only with the next key or click; the others at once.
        self.compositor.key("shift")
        wait_for(lambda: password in self.texts(primary=True).values(), "the selected password in the selection")
        self.assert_marked(primary=True)
        self.end_by_escape()
        self.assert_nothing_holds(password, "after exit")

    def test_title_bar_close_leaves_foreign_text(self):
        app = self.start()
        app.generate()
        app.toggle_copy(on=True)
        self.copy_elsewhere(FOREIGN)
        self.attempt(self.compositor.close_window, app.frame)
        self.assertEqual(app.wait_for_exit(), 0, app.errors())
        self.assertEqual(self.clipboard(), FOREIGN)

    def test_copy_toggle_pressed_through_accessibility_before_any_input(self):
        app = self.start()
        self.accessibility.press(app.application, ("Generuj", "Generate"))
        password = wait_for(app.password, "a password")
        self.accessibility.press(app.application, COPY, None)
        if self.compositor.name in SELECTION_NEEDS_INPUT:
            # Wayland takes a new selection only with the number of an input event the compositor sent the window;
            # before any, Qt 6.4 sends 0, which these compositors refuse. docs/platforms.md names the limit.
            time.sleep(1)
            self.assertNotEqual(self.clipboard(), password)
            self.skipTest(f"{self.compositor.name}: refuses a selection made before any input (documented limit)")
        wait_for(lambda: self.clipboard() == password, "the password on the clipboard")
        self.end_by_escape()
        self.assert_nothing_holds(password, "after exit")


class Platform(WaylandTest):
    def test_falls_back_to_xwayland_without_the_wayland_plugin(self):
        self.skip_unless(self.compositor.name == "sway-xwayland", "the program runs on Qt's Wayland plugin here")
        app = self.start()
        # Qt looked for the platform the session names first, and took the X11 one when it found none.
        self.assertIn('Could not find the Qt platform plugin "wayland"', app.errors())
        self.assertEqual(self.compositor.window()["shell"], "xwayland")
        self.assertNotEqual(app.generate(), "")
        self.end_by_escape()


class Window(WaylandTest):
    def assert_unharmed(self, app, frame):
        time.sleep(1)
        self.assertTrue(app.alive(), f"mirtavo ended with status {app.process.returncode}:\n{app.errors()}")
        if isinstance(self.compositor, COMPOSITORS["sway"]):
            self.assertEqual(self.compositor.content_size(), CLIENT_AREA)
        else:
            self.assertEqual(self.compositor.frame()[2:], frame[2:])
        self.end_by_escape()

    def test_maximise_button(self):
        self.skip_unless(self.compositor.client_side_decoration, "the compositor draws the title bar")
        app = self.start()
        left, top, width, _ = app.frame
        # Qt's decoration: maximise is the second button from the right.
        self.compositor.click(left + width - 8 - 18 - 5 - 9, top + 15)
        self.assert_unharmed(app, app.frame)

    def test_title_bar_double_click(self):
        self.skip_unless(self.compositor.client_side_decoration, "the compositor draws the title bar")
        app = self.start()
        left, top, width, _ = app.frame
        self.compositor.click(left + width // 3, top + 15, count=2)
        self.assert_unharmed(app, app.frame)

    def test_maximise_key(self):
        app = self.start()
        app.activate()
        self.attempt(self.compositor.maximise_by_key)
        self.assert_unharmed(app, app.frame)

    def test_minimise_button(self):
        self.skip_unless(self.compositor.client_side_decoration, "the compositor draws the title bar")
        app = self.start()
        left, top, width, _ = app.frame
        self.compositor.click(left + width - 8 - 18 * 2 - 5 * 2 - 9, top + 15)
        time.sleep(1)
        self.assertTrue(app.alive(), app.errors())
        self.accessibility.press(app.application, EXIT)
        self.assertEqual(app.wait_for_exit(), 0, app.errors())


def screenshots(directory):
    """The window in both languages, with the decoration the compositor gives it."""
    compositor = COMPOSITOR()
    try:
        accessibility = Accessibility(compositor.env["DBUS_SESSION_BUS_ADDRESS"])
        app = MirtavoOnWayland(compositor, accessibility)
        try:
            for language, badge in (("cs", None), ("en", ("Jazyk:",))):
                if badge:
                    accessibility.press(app.application, badge)
                    wait_for(lambda: accessibility.find(app.application, ("Language:",), "push button"), "English")
                app.generate()
                time.sleep(0.5)
                compositor.screenshot(os.path.join(directory, f"mirtavo-wayland-{language}.png"), app.frame)
        finally:
            app.stop()
    finally:
        compositor.close()


if __name__ == "__main__":
    arguments = sys.argv[1:]
    shots = arguments[:1] == ["--screenshots"]
    if shots:
        directory, arguments = arguments[1], arguments[2:]
        # Weston's pictures are the documentation's; mutter draws its title bar the same way.
        if len(arguments) < 2:
            arguments.insert(0, "weston")
    if len(arguments) < 2 or arguments[0] not in COMPOSITORS or not os.access(arguments[1], os.X_OK):
        sys.exit(__doc__)
    COMPOSITOR = COMPOSITORS[arguments[0]]
    MIRTAVO = os.path.abspath(arguments[1])
    try:
        COMPOSITOR().close()
    except Unavailable as reason:
        print(f"SKIP: {arguments[0]}: {reason}", flush=True)
        sys.exit(SKIPPED)
    if shots:
        try:
            os.makedirs(directory, exist_ok=True)
            screenshots(directory)
        except (OSError, RuntimeError) as error:
            sys.exit(f"{sys.argv[0]}: {error}")
        sys.exit(0)
    unittest.main(argv=[sys.argv[0], *arguments[2:]], verbosity=2)
