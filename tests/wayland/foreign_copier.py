#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Another program that copies a text when its window is clicked: for compositors where wl-copy cannot copy.

    foreign_copier.py TEXT [--primary]

Mutter gives the keyboard to no window that a program opens without being asked, and a Wayland client may set the
selection only with the number of an input event it was sent. This window is filled with a colour of COLOURS, one for
each selection, so that the test finds it on the screen; a click on it copies TEXT (to the primary selection with
--primary) with that click's number, and the window keeps offering it until it is ended.
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

COLOURS = {"clipboard": (255, 0, 255), "primary": (0, 255, 255)}


def main():
    text = sys.argv[1]
    primary = "--primary" in sys.argv[2:]
    selection = Gdk.SELECTION_PRIMARY if primary else Gdk.SELECTION_CLIPBOARD
    window = Gtk.Window(title="another program")
    window.set_default_size(80, 40)
    area = Gtk.EventBox()
    style = Gtk.CssProvider()
    style.load_from_data(("* { background-color: #%02x%02x%02x; }" % COLOURS["primary" if primary else "clipboard"]).encode())
    area.get_style_context().add_provider(style, Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)

    def copy(_widget, _event):
        Gtk.Clipboard.get(selection).set_text(text, -1)

    area.connect("button-press-event", copy)
    window.add(area)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
