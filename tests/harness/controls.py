"""The main window's controls where the window places them, and the one conversion of their twips to the pixels a
bench clicks and crops.

The places come from mainwindow/controlplaces.txt, which tests/exportcontrolplaces writes from the table the window is
built from, the client area itself under the window's name, frmGenerate."""

import os
from typing import NamedTuple

# At the 96 dpi every bench's display runs at.
TWIPS_PER_PIXEL = 15

MAINWINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "mainwindow")


def pixels(twips):
    return twips // TWIPS_PER_PIXEL


class Place(NamedTuple):
    """A control's rectangle in twips in the window's client area, and its place in the tab order."""

    left: int
    top: int
    width: int
    height: int
    tab_index: int

    @property
    def in_pixels(self):
        """Left, top, width and height in pixels of the client area."""
        return tuple(pixels(value) for value in self[:4])

    @property
    def right(self):
        """The first column of pixels right of the control."""
        return pixels(self.left + self.width)

    @property
    def bottom(self):
        """The first row of pixels below the control."""
        return pixels(self.top + self.height)

    @property
    def centre(self):
        return pixels(self.left + self.width // 2), pixels(self.top + self.height // 2)


def read_places():
    places = {}
    with open(os.path.join(MAINWINDOW, "controlplaces.txt"), encoding="utf-8") as description:
        for line in description:
            if line.strip() and not line.startswith("#"):
                name, *numbers = line.split()
                places[name] = Place(*map(int, numbers))
    return places


PLACES = read_places()
# Width and height in pixels.
CLIENT_AREA = PLACES["frmGenerate"].in_pixels[2:]


def point(where):
    """A point of the client area in pixels: a control's name stands for its centre."""
    return PLACES[where].centre if isinstance(where, str) else where
