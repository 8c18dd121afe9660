// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The thin static edge of a sunken control, and the group-box frame, as one style of our own draws them.

class QGroupBox;
class QWidget;

// Gives a control the thin static edge, drawn at once. The control keeps its place, size and stacking.
void giveStaticEdge(QWidget *control);

// Gives a group box the same look, drawn without the image-format plugins that Fusion's frame would load.
void drawGroupFrameWithoutPlugins(QGroupBox *frame);
