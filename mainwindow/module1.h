// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Gives a control a thin static edge, drawn at once.
void Okraj(QWidget *hWnd);
