// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The windows are drawn for Windows fonts. Where the font is not installed, a sans-serif of nearly the same width
// stands in.

#include <QFont>

QFont interfaceFont(const QString &family, qreal pointSize, QFont::Weight weight = QFont::Normal);

// The fonts the windows are drawn in, which the benchmarks' windows take too.
// The main window's controls, its language badges among them.
QFont controlFont();
// The password box.
QFont passwordFont();
// The About window, and in bold its title line.
QFont aboutFont(QFont::Weight weight = QFont::Normal);
