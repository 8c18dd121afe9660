// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Esc presses a window's cancel button, in any control of the window. A QDialog alone would reject itself
// instead, which is what closing by the title bar does.

class QAbstractButton;
class QWidget;

void setCancelButton(QWidget *window, QAbstractButton *button);
