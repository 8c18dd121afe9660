// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader sees of a window. Of controls that lie on one place and show one at a time, it should see the
// one shown and nothing of the others.

class QWidget;

// From now on the hidden controls directly inside window are left out of its accessibility tree. Call it before the
// window is shown.
void leaveHiddenControlsOut(QWidget *window);
