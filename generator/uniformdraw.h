// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// A value uniform over 0 .. upperBound - 1 from uniform 32-bit words, exactly as libsodium's randombytes_uniform
// draws it: the lowest 2^32 mod upperBound words are refused, so every result stands for the same number of words
// and the remainder that follows carries no bias. A bound below 2 needs no word at all.
template<typename WordSource>
quint32 uniformFromWords(quint32 upperBound, WordSource &&words)
{
    if (upperBound < 2) {
        return 0;
    }
    const quint32 refusedBelow = (1U + ~upperBound) % upperBound;
    quint32 word = 0;
    do {
        word = words();
    } while (word < refusedBelow);
    return word % upperBound;
}
