#pragma once

// The windows are drawn for Windows fonts. Where the font is not installed, a sans-serif of nearly the same width
// stands in.

#include <QFont>

QFont interfaceFont(const QString &family, qreal pointSize, QFont::Weight weight = QFont::Normal);
