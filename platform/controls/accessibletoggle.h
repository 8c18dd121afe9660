// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader says of a button whose tooltip only restates, for the eye, what its spoken name already says.
// Qt gives a widget without a description of its own its tooltip as the description, and a screen reader speaks that
// after the name: the toggle would be named twice.

class QAbstractButton;

// From now on a screen reader speaks button by its name, role and state, without its tooltip; the tooltip still shows
// under the pointer. Call it before the window is shown.
void speakWithoutTooltip(QAbstractButton *button);
