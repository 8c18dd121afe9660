#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""What keys, screen readers and other programs do to Mirtavo's window on a real X server.

Real key events from xdotool (an access key that no control owns, Tab to the copy toggle and the badge), the window
destroyed by another client, and the window's controls as a screen reader reaches them through AT-SPI.

    tst_keyboard_x11.py PATH/TO/mirtavo [unittest options]
"""

import ctypes
import os
import sys
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
from harness import x11  # noqa: E402
from harness.accessibility import Accessibility  # noqa: E402
from harness.clipboard_manager import ClipboardManagerFixture  # noqa: E402
from harness.controls import PLACES  # noqa: E402
from harness.session import require  # noqa: E402
from harness.waiting import wait_for  # noqa: E402
from harness.x11 import X11Session, X11Test  # noqa: E402
from harness.xlib import Xlib  # noqa: E402

COPY_TOGGLE = PLACES["imgCopy(0)"]
LBL_JAZYK = PLACES["lblJazyk(0)"]


def setUpModule():
    require("Xvfb", "xdotool", "xclip", "import", "dbus-daemon", "dbus-send")
    X11Test.session = X11Session()


def tearDownModule():
    X11Test.session.close()


class KeyboardTest(X11Test):
    def picture(self, place):
        """The pixels of a control, as raw RGB: what the user sees of it."""
        left, top, width, height = place.in_pixels
        result = self.session.run("import", "-window", str(self.app.window), "-crop",
                                  f"{width}x{height}+{left}+{top}", "rgb:-")
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_access_key_that_no_control_owns_leaves_the_password(self):
        app = self.start()
        password = app.generate()
        # Czech has no K; English has no Z, which Czech gives to the first-letter box.
        app.key("alt+k", "alt+shift+k")
        self.assertEqual(app.box(), password)
        app.click("lblJazyk(0)")
        app.key("alt+z", "alt+k")
        self.assertEqual(app.box(), password)
        # An access key that a control owns still acts: Alt+G generates.
        app.key("alt+g")
        wait_for(lambda: app.box() != password, "Alt+G to generate")

    def test_tab_reaches_copy_toggle_and_badge(self):
        app = self.start()
        password = app.generate()
        copy_unframed, badge_unframed = self.picture(COPY_TOGGLE), self.picture(LBL_JAZYK)
        # Backwards from the password box: the badge is the last stop, the copy toggle the one before.
        app.key("shift+Tab", "shift+Tab")
        wait_for(lambda: self.picture(COPY_TOGGLE) != copy_unframed, "a focus frame on the copy toggle")
        app.key("space")
        wait_for(lambda: self.session.read() == password, "Space to switch auto-copy on")
        app.key("Return")
        wait_for(lambda: self.session.read() is None, "Enter to switch it off again")

        app.key("Tab")
        badge_framed = wait_for(lambda: (lambda shown: shown if shown != badge_unframed else None)(
            self.picture(LBL_JAZYK)), "a focus frame on the badge")
        app.key("Tab")
        wait_for(lambda: self.picture(LBL_JAZYK) == badge_unframed, "the focus frame to leave the badge")
        # The password box has the focus again, and Enter acted on the toggle, not on Generate.
        self.assertEqual(app.box(), password)

        app.key("shift+Tab", "space")
        wait_for(lambda: (lambda shown: shown if shown not in (badge_framed, badge_unframed) else None)(
            self.picture(LBL_JAZYK)), "Space to switch to English")
        app.key("Return")
        wait_for(lambda: self.picture(LBL_JAZYK) == badge_framed, "Enter to switch back to Czech, the frame kept")


class DestroyedFromOutside(ClipboardManagerFixture, X11Test):
    """Another client takes the window away; the program ends as after a close by the title bar."""

    def test_destroyed_window_ends_the_program_and_leaves_the_clipboard(self):
        app = self.start()
        password = app.generate()
        app.click("imgCopy(0)")
        wait_for(lambda: self.session.read() == password, "auto-copy")
        x = Xlib(self.session.env["DISPLAY"])
        try:
            destroy = x.x.XDestroyWindow
            destroy.argtypes, destroy.restype = [ctypes.c_void_p, ctypes.c_ulong], ctypes.c_int
            destroy(x.display, app.window)
            x.x.XFlush(x.display)
        finally:
            x.close()
        self.assertEqual(app.wait_for_exit(), 0, app.errors())
        # As with the title bar's close, the password stays on the clipboard and goes to the manager.
        self.assertEqual(wait_for(self.manager.handovers, "the manager to report"), [password])
        self.assertNotIn("BadWindow", app.errors())

    def test_killed_connection_ends_the_program(self):
        app = self.start()
        app.generate()
        self.session.run("xdotool", "windowkill", str(app.window))
        self.assertNotEqual(app.wait_for_exit(), None)


class ScreenReader(X11Test):
    """The window as AT-SPI shows it to a screen reader, on a session bus and an accessibility bus of its own."""

    @classmethod
    def setUpClass(cls):
        env = cls.session.env
        cls.saved_env = dict(env)
        cls.bus = cls.session.start_bus()
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        cls.accessibility = Accessibility(env["DBUS_SESSION_BUS_ADDRESS"], env["DISPLAY"])
        cls.atspi = cls.accessibility.atspi

    @classmethod
    def tearDownClass(cls):
        cls.session.env.clear()
        cls.session.env.update(cls.saved_env)
        cls.session.end(cls.bus)

    def window(self):
        application = self.accessibility.application(self.app.process.pid)
        return application.get_child_at_index(0) if application and application.get_child_count() else None

    def controls(self, parent):
        """Every control below parent by its spoken name, and how often each name occurs."""
        found, counts = {}, {}
        for index in range(parent.get_child_count()):
            child = parent.get_child_at_index(index)
            name = child.get_name()
            found[name] = child
            counts[name] = counts.get(name, 0) + 1
            inner, inner_counts = self.controls(child)
            found.update(inner)
            for key, count in inner_counts.items():
                counts[key] = counts.get(key, 0) + count
        return found, counts

    def toggle(self, control):
        with warnings.catch_warnings():
            # Its replacement is not in every release of the library yet.
            warnings.simplefilter("ignore", DeprecationWarning)
            names = [control.get_action_name(index) for index in range(control.get_n_actions())]
        self.assertIn("Toggle", names)
        control.do_action(names.index("Toggle"))

    def enabled(self, controls, names):
        enabled = self.atspi.StateType.ENABLED
        return "".join("1" if self.accessibility.has(controls[name], enabled) else "0" for name in names)

    def focused(self, window, name, checked=None):
        """The control of that spoken name once it has the keyboard focus (and, if given, that checked state)."""
        def found(parent):
            # A box is named after the label that leads to it: the name alone does not tell them apart.
            for index in range(parent.get_child_count()):
                child = parent.get_child_at_index(index)
                if child.get_name() == name and self.accessibility.has(child, self.atspi.StateType.FOCUSED) and (
                        checked in (None, self.accessibility.has(child, self.atspi.StateType.CHECKED))):
                    return child
                inner = found(child)
                if inner:
                    return inner
            return None
        return wait_for(lambda: found(window), f"the focus on {name!r}")

    def read_by_runs(self, box):
        """A text box's text as a screen reader reads it aloud: run after run of its text attributes, each of which must
        hold the character it was asked for. Orca joins the runs by their ends."""
        text = self.atspi.Text
        pieces, offset = [], 0
        while offset < text.get_character_count(box):
            _, start, end = text.get_attribute_run(box, offset, False)
            self.assertTrue(start <= offset < end, f"the run of attributes at {offset} is {start} to {end}")
            pieces.append(text.get_text(box, offset, end))
            offset = end
        return "".join(pieces)

    def test_toggle_action_keeps_the_interlocks(self):
        self.start()
        window = wait_for(self.window, "the window on the accessibility bus")
        controls, _ = self.controls(window)
        letters, pronounceable = controls["Použít písmena"], controls["Vyslovitelné heslo"]
        governed = ["Použít písmena", "jen malé", "jen velká", "malá i velká", "Použít čísla", "Použít speciální znaky",
                    "Musí začínat písmenem"]
        for toggled, expected in [(pronounceable, "0000000"), (pronounceable, "1111111"), (letters, "1000110"),
                                  (pronounceable, "0000000"), (pronounceable, "1111111"), (letters, "1111111")]:
            self.toggle(toggled)
            wait_for(lambda: self.enabled(controls, governed) == expected, f"the enabled states {expected}")
        self.assertTrue(self.accessibility.has(pronounceable, self.atspi.StateType.ENABLED))

    def test_one_copy_toggle_with_its_state_and_one_badge(self):
        app = self.start()
        password = app.generate()
        window = wait_for(self.window, "the window on the accessibility bus")
        for on in (False, True, False):
            controls, counts = self.controls(window)
            toggle = controls["Kopírovat každé nové heslo do Schránky"]
            self.assertEqual(counts["Kopírovat každé nové heslo do Schránky"], 1)
            self.assertEqual(counts["Jazyk: čeština. Přepnout do angličtiny"], 1)
            self.assertNotIn("Language: English. Switch to Czech", counts)
            self.assertEqual(self.accessibility.has(toggle, self.atspi.StateType.CHECKED), on)
            self.toggle(toggle)
            wait_for(lambda: self.session.read() == (None if on else password), "the clipboard to follow the toggle")

    def test_text_box_reached_by_tab_is_read_whole(self):
        app = self.start()
        password = app.generate()
        window = wait_for(self.window, "the window on the accessibility bus")
        # Qt selects a box's text as Tab or Shift+Tab brings the focus to it, and a screen reader speaks it selected.
        for keys, name, text in [(["Tab", "shift+Tab"], "Heslo:", password),
                                 (["Tab"], "Počet znaků hesla:", "8"),
                                 (["Tab"], "Největší počet znaků", "12"),
                                 (["shift+Tab", "shift+Tab"], "Heslo:", password)]:
            app.key(*keys)
            box = self.focused(window, name)
            self.assertEqual(self.atspi.Text.get_n_selections(box), 1)
            selection = self.atspi.Text.get_selection(box, 0)
            self.assertEqual((selection.start_offset, selection.end_offset), (0, len(text)))
            self.assertEqual(self.read_by_runs(box), text)

    def test_copy_toggle_switched_by_space_is_spoken_by_its_name_alone(self):
        app = self.start()
        app.generate()
        window = wait_for(self.window, "the window on the accessibility bus")
        # The picture shown takes the focus as the toggle switches, and a screen reader presents it anew: its name, role
        # and state, then its description. The tooltip of the switched-on picture only restates the name.
        app.key("shift+Tab", "shift+Tab")
        for name in ("Kopírovat každé nové heslo do Schránky", "Copy each new password to the Clipboard"):
            self.focused(window, name, checked=False)
            for on in (True, False):
                app.key("space")
                self.assertEqual(self.focused(window, name, checked=on).get_description(), "")
            # A click on the badge switches the language and leaves the focus on the toggle.
            app.click("lblJazyk(0)")


if __name__ == "__main__":
    x11.main(__doc__)
