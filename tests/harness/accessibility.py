# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The program's controls as a screen reader reaches them, through AT-SPI on a session's bus."""

import os

from .waiting import wait_for


class Accessibility:
    """AT-SPI in this process, on the session bus at address (and the X display, where there is one). The library
    stays on the first bus it is given, so a script makes one of these."""

    def __init__(self, address, display=None):
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        if display:
            os.environ["DISPLAY"] = display
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.atspi = Atspi
        self.context = GLib.MainContext.default()

    def pump(self):
        # The library learns of programs that came and went, and of changed states, from signals that its main loop
        # handles.
        while self.context.iteration(False):
            pass

    def application(self, pid):
        self.pump()
        desktop = self.atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_process_id() == pid:
                return application
        return None

    def has(self, control, state):
        return control.get_state_set().contains(state)

    def find(self, node, names, role=None):
        name = node.get_name() or ""
        if any(name.startswith(prefix) for prefix in names) and (role is None or node.get_role_name() == role) \
                and self.has(node, self.atspi.StateType.SHOWING):
            return node
        for index in range(node.get_child_count()):
            found = self.find(node.get_child_at_index(index), names, role)
            if found is not None:
                return found
        return None

    def control(self, application, names, role=None):
        self.pump()
        return wait_for(lambda: self.find(application, names, role), f"a control {names[0]!r}")

    def press(self, application, names, role="push button"):
        self.control(application, names, role).get_action_iface().do_action(0)

    def checked(self, control):
        self.pump()
        return self.has(control, self.atspi.StateType.CHECKED)

    def focus(self, control):
        """Gives the control the keyboard focus, as a screen reader's focus command does."""
        control.get_component_iface().grab_focus()

        def focused():
            self.pump()
            return self.has(control, self.atspi.StateType.FOCUSED)
        wait_for(focused, "the control to take the focus")

    def password(self, application):
        box = wait_for(lambda: self.find(application, ("Heslo:", "Password:"), "text"), "the password box")
        return box.get_text_iface().get_text(0, -1)
