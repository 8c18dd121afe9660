// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Fuzzes the lenient bound parse: whatever the user types into a bound box, the parse must not crash, must keep the
// 16-bit range, and must agree with a plain reading of the same number done another way (the whole part read by
// strtold, one less for a negative number with a fraction), so a saturation or rounding slip shows at once.

#include "boundparse.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The number at the start of the text as the parse's grammar defines it: blanks, a sign, digits, a fraction.
std::string leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        number += char(text[i++].unicode());
    }
    const auto digits = [&] {
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            number += char(text[i].unicode());
        }
    };
    digits();
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        ++i;
        digits();
    }
    return number;
}

std::optional<int> expectedBound(const QString &text)
{
    const std::string number = leadingNumber(text);
    const bool negative = !number.empty() && number[0] == '-';
    const bool hasSign = !number.empty() && (number[0] == '-' || number[0] == '+');
    const size_t point = number.find('.');
    const std::string whole = number.substr(hasSign ? 1 : 0, point == std::string::npos ? point : point - hasSign);
    const bool fraction = point != std::string::npos && number.find_first_not_of('0', point + 1) != std::string::npos;
    // strtold is exact for the whole numbers that matter; a longer one is far outside the range either way.
    const long double magnitude = whole.empty() ? 0.0L : std::strtold(whole.c_str(), nullptr);
    const long double rounded = negative ? -magnitude - (fraction ? 1 : 0) : magnitude;
    if (rounded < MinimumBound || rounded > MaximumBound) {
        return std::nullopt;
    }
    return int(rounded);
}

// Names the broken property before libFuzzer records the input.
void check(bool condition, const char *property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks how the rest becomes text: UTF-8 as typed, or raw UTF-16 with any code unit at all.
    if (size == 0) {
        return 0;
    }
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const QString text = data[0] & 1
        ? QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes), qsizetype((size - 1) / 2))
        : QString::fromUtf8(bytes, qsizetype(size - 1));

    const std::optional<int> bound = parseBound(text);
    check(!bound || (*bound >= MinimumBound && *bound <= MaximumBound), "the bound lies in the 16-bit range");
    check(bound == expectedBound(text), "the bound is the number rounded down");
    // Whatever follows the number ends it, and leading blanks change nothing.
    check(parseBound(text + u'x') == bound, "a letter after the text changes nothing");
    check(parseBound(u' ' + text) == bound, "a blank before the text changes nothing");
    return 0;
}
