# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The one harness the desktop tests share (X11, Wayland and Wine).

session: the private session (folders, a clean environment, Xvfb, D-Bus) and the helpers a test starts in it;
waiting: the one wait_for and its DEADLINE; controls: the main window's controls, in twips and in pixels, as
mainwindow/controlplaces.txt gives them; driver: the program under test and the tests' base, which each display
system's driver extends by how input reaches the window and how the window is found; x11: that driver and session
on a private Xvfb; accessibility: the window as a screen reader reaches it; xlib: the Xlib calls no tool makes;
clipboard_manager: a stand-in clipboard manager and the fixture that runs it.
"""
