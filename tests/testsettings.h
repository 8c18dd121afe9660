// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Settings as the generator's tests write them, starting from those every start begins with:
// pronounceable(withFirstLetter(bounds("4", "4"))).

#include "passwordsettings.h"

inline PasswordSettings bounds(const QString &lower, const QString &upper)
{
    PasswordSettings settings;
    settings.lowerBound = lower;
    settings.upperBound = upper;
    return settings;
}

inline PasswordSettings classes(PasswordSettings settings, bool letters, bool digits, bool specials,
                                LetterCase letterCase = LetterCase::Lowercase)
{
    settings.letters = letters;
    settings.digits = digits;
    settings.specials = specials;
    settings.letterCase = letterCase;
    return settings;
}

inline PasswordSettings withFirstLetter(PasswordSettings settings)
{
    settings.firstLetter = true;
    return settings;
}

inline PasswordSettings pronounceable(PasswordSettings settings)
{
    settings.pronounceable = true;
    return settings;
}
