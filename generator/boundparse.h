// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <optional>

// Lengths and bounds are 16-bit quantities.
constexpr int MinimumBound = -32768;
constexpr int MaximumBound = 32767;

// Reads a bound leniently: leading blanks, an optional sign, digits and an optional "." with a fraction; whatever
// follows ends the number, and a text without a number counts as 0. The value is rounded down (-2.5 gives -3).
// Returns nothing when the result lies outside MinimumBound..MaximumBound.
std::optional<int> parseBound(QStringView text);
