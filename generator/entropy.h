// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// How strong a request's passwords are, exactly: the generator's distribution is known, so nothing is estimated.

#include "uniquedecoding.h"

#include <QStringList>

class PasswordPlan;

struct Entropy
{
    // The Shannon entropy of the passwords, in bits.
    double shannon = 0;
    // The min-entropy, in bits: -log2 of the likeliest password's probability, which is what the first guess of an
    // attacker who knows the settings faces.
    double minimum = 0;
    // Whether a password tells which characters (or words) it was drawn as. Only when it does are both figures
    // exact; when two different draws can join into the same password (a combining mark on its own among the special
    // characters after a letter, halves of a flag, a word that holds the separator), they count such passwords apart
    // and are upper bounds. Unchecked: the test gave up, so the figures are exact if the draws split one way only,
    // and upper bounds otherwise.
    Decoding decoding = Decoding::Unique;
};

// The entropy of the passwords the generator draws for plan, counted over the passwords themselves: lengths that
// give the same password are one password, and a character that stands twice in a pool is one character of twice
// the probability. With every class required, it is that of the passwords of each length that hold them all. The
// plan's bounds must lie in range, and it must draw (everyClassNeeds() unset).
Entropy passwordEntropy(const PasswordPlan &plan);

// The entropy of count words drawn from the distinct words of words, joined by separator.
Entropy passphraseEntropy(const QStringList &words, int count, const QString &separator);
