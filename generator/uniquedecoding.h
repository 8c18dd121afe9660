// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Whether a string made of given pieces (the characters of the pools, or the words of a passphrase with their
// separator) tells which pieces it was made of. Only then are the passwords as many as the ways to draw them.

#include <QList>
#include <QStringView>

enum class Decoding {
    Unique, // every string of these pieces splits into them one way only
    Ambiguous, // some string splits in two ways
    Unchecked, // the test gave up before it knew
};

// The work the test may spend, in UTF-16 units compared or hashed: far beyond what any real set of special
// characters or word list needs, and still a fraction of a second.
constexpr qint64 DecodingBudget = qint64(1) << 26;

// Sardinas and Patterson's test, after two cheaper ones that settle nearly every real set: no piece begins another
// (a prefix code), or none ends another (a suffix code). Pieces that stand twice count once.
Decoding decoding(QList<QStringView> pieces, qint64 budget = DecodingBudget);
