# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The main window's controls where the window places them, in twips and in the pixels a test clicks and crops.

The places come from mainwindow/controlplaces.txt, which tests/exportcontrolplaces writes from the table the window is
built from, the client area itself under the window's name, frmGenerate."""

import os
from typing import NamedTuple

MAINWINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "mainwindow")


class Place(NamedTuple):
    """A control's rectangle in twips in the window's client area, its place in the tab order, and its rectangle in
    pixels of the client area at 96 dpi, as the window lays it out."""

    left: int
    top: int
    width: int
    height: int
    tab_index: int
    pixels: tuple

    @property
    def in_pixels(self):
        """Left, top, width and height in pixels of the client area."""
        return self.pixels

    @property
    def right(self):
        """The first column of pixels right of the control."""
        return self.pixels[0] + self.pixels[2]

    @property
    def bottom(self):
        """The first row of pixels below the control."""
        return self.pixels[1] + self.pixels[3]

    @property
    def centre(self):
        return self.pixels[0] + self.pixels[2] // 2, self.pixels[1] + self.pixels[3] // 2


def read_places():
    places = {}
    with open(os.path.join(MAINWINDOW, "controlplaces.txt"), encoding="utf-8") as description:
        for line in description:
            if line.strip() and not line.startswith("#"):
                name, *numbers = line.split()
                numbers = [int(number) for number in numbers]
                places[name] = Place(*numbers[:5], tuple(numbers[5:]))
    return places


PLACES = read_places()
# Width and height in pixels.
CLIENT_AREA = PLACES["frmGenerate"].in_pixels[2:]


def point(where):
    """A point of the client area in pixels: a control's name stands for its centre."""
    return PLACES[where].centre if isinstance(where, str) else where
