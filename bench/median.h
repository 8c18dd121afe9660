// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The middle of a set of timings, which one slow run on a busy machine does not move.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "min / median / max", with one decimal.
inline std::string minMedianMax(const std::vector<double> &values)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f", *std::min_element(values.begin(), values.end()),
                  median(values), *std::max_element(values.begin(), values.end()));
    return text;
}
