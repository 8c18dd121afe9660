// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Window and control geometry is laid out in twips (1/1440 inch); at 96 dpi a logical pixel is 15 twips, and Qt's
// high-dpi scaling takes it from there.

#include <QRect>
#include <QSize>

constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

struct Twips
{
    int left;
    int top;
    int width;
    int height;
};

constexpr QRect toPixels(const Twips &twips)
{
    return QRect(twipsToPixels(twips.left), twipsToPixels(twips.top), twipsToPixels(twips.width),
                 twipsToPixels(twips.height));
}

constexpr QSize toPixels(int widthTwips, int heightTwips)
{
    return QSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}
