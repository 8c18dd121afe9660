#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Writes generator/unicodeproperties.h: the few Unicode properties that Qt does not give and the special characters
need, from the Unicode Character Database of this machine (Debian's and Ubuntu's unicode-data package).

    scripts/generate-unicode-properties.py [UCD_FOLDER]   (UCD_FOLDER=/usr/share/unicode)

Run it again when a newer Unicode is wanted, and commit what it writes.
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "generator", "unicodeproperties.h")


def read_lines(path):
    """The data lines of a UCD file, without comments, split at the semicolons."""
    with open(path, encoding="utf-8") as file:
        for line in file:
            data = line.split("#", 1)[0].strip()
            if data:
                yield [field.strip() for field in data.split(";")]


def code_points_with(path, name):
    """Every code point that a property file gives the binary property name."""
    found = set()
    for fields in read_lines(path):
        if fields[1] != name:
            continue
        first, _, last = fields[0].partition("..")
        found.update(range(int(first, 16), int(last or first, 16) + 1))
    return found


def variation_bases(path):
    """Every code point that an emoji variation sequence starts with: the bases that take VS15 and VS16."""
    bases = set()
    for fields in read_lines(path):
        sequence = [int(code, 16) for code in fields[0].split()]
        if sequence[1:] not in ([0xFE0E], [0xFE0F]):
            sys.exit(f"{path}: {fields[0]} is not a base followed by VS15 or VS16")
        bases.add(sequence[0])
    return bases


def ranges(code_points):
    merged = []
    for code_point in sorted(code_points):
        if merged and merged[-1][1] == code_point - 1:
            merged[-1][1] = code_point
        else:
            merged.append([code_point, code_point])
    return merged


def version(path):
    with open(path, encoding="utf-8") as file:
        for line in file:
            found = re.search(r"-(\d+\.\d+)\.\d+\.txt|Emoji Version (\d+\.\d+)", line)
            if found:
                return found.group(1) or found.group(2)
    sys.exit(f"{path} names no version")


def table(name, comment, code_points):
    rows = "".join(f"    {{0x{first:04X}, 0x{last:04X}}},\n" for first, last in ranges(code_points))
    count = len(ranges(code_points))
    return f"// {comment}\nconstexpr std::array<CodePointRange, {count}> {name} {{{{\n{rows}}}}};\n"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    emoji_data = os.path.join(folder, "emoji", "emoji-data.txt")
    variations = os.path.join(folder, "emoji", "emoji-variation-sequences.txt")
    derived = os.path.join(folder, "DerivedCoreProperties.txt")
    for path in (emoji_data, variations, derived):
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: install the package unicode-data, or name the folder that holds it")

    emoji = code_points_with(emoji_data, "Emoji")
    bases = variation_bases(variations)
    if not bases <= emoji:
        sys.exit("a base of an emoji variation sequence is no emoji")
    ignorable = code_points_with(derived, "Default_Ignorable_Code_Point")

    # The tables are Unicode's data, under Unicode's licence; this script is Mirtavo's own.
    header = f"""// SPDX-FileCopyrightText: 1991-2022 Unicode, Inc.
// SPDX-License-Identifier: Unicode-DFS-2016

// Written by scripts/generate-unicode-properties.py from Unicode {version(derived)} (DerivedCoreProperties.txt) and
// its emoji data {version(emoji_data)} (emoji-data.txt, emoji-variation-sequences.txt): run it again rather than
// editing this file. Qt gives every other property the special characters need.

#pragma once

#include <algorithm>
#include <array>

struct CodePointRange
{{
    char32_t first;
    char32_t last;
}};

{table("emojiCodePoints", "Emoji=Yes: what an emoji ZWJ sequence joins.", emoji)}
{table("emojiVariationBases", "The code points that take VS15 (text style) and VS16 (emoji style) after them.", bases)}
{table("defaultIgnorableCodePoints",
       "Default_Ignorable_Code_Point: what a renderer shows nothing for, format characters among them.", ignorable)}
// Whether codePoint lies in one of the ranges, which are sorted and apart.
template<std::size_t Size>
constexpr bool contains(const std::array<CodePointRange, Size> &ranges, char32_t codePoint)
{{
    const auto range = std::upper_bound(ranges.cbegin(), ranges.cend(), codePoint,
                                        [](char32_t value, const CodePointRange &range) {{ return value < range.first; }});
    return range != ranges.cbegin() && codePoint <= std::prev(range)->last;
}}
"""
    with open(OUTPUT, "w", encoding="utf-8") as file:
        file.write(header)
    # The sources are what clang-format makes of them (scripts/check-format.sh).
    subprocess.run(["clang-format", "-i", OUTPUT], check=True)
    print(f"wrote {os.path.relpath(OUTPUT, ROOT)}")


if __name__ == "__main__":
    main()
