// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QStringList>

QFont interfaceFont(const QString &family, qreal pointSize, QFont::Weight weight)
{
    QFont font;
    // Liberation Sans and Arimo have Arial's metrics, not Segoe UI's; a caption they make too wide is condensed
    // to fit (captionfit.h).
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QFont controlFont()
{
    // Drawn for Segoe UI 9.75 pt; 9 pt is the size at which the stand-in fonts keep the captions within their
    // controls in both languages.
    return interfaceFont(QStringLiteral("Segoe UI"), 9);
}

QFont passwordFont()
{
    return interfaceFont(QStringLiteral("Segoe UI Semibold"), 14.25, QFont::DemiBold);
}

QFont aboutFont(QFont::Weight weight)
{
    return interfaceFont(QStringLiteral("MS Sans Serif"), 8.25, weight);
}
