// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "boundparse.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<int> parseBound(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }

    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Any magnitude past the 16-bit range is refused anyway, so the whole part saturates instead of overflowing.
    constexpr qint64 saturated = qint64(MaximumBound) + 2;
    qint64 whole = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        whole = std::min(saturated, whole * 10 + (text[i].unicode() - u'0'));
    }

    bool hasFraction = false;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isAsciiDigit(text[i]); ++i) {
            hasFraction = hasFraction || text[i] != u'0';
        }
    }

    // Rounding down moves a negative number with a fraction one further from zero.
    const qint64 value = negative ? -whole - (hasFraction ? 1 : 0) : whole;
    if (value < MinimumBound || value > MaximumBound) {
        return std::nullopt;
    }
    return int(value);
}
