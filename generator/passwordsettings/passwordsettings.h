// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

enum class LetterCase { Lowercase, Uppercase, Both, None };

// What the main window's parameters say at the moment Generate is pressed. Bounds stay text: they are read
// only now, leniently, as the user typed them.
// The defaults are what the window shows at every start.
struct PasswordSettings
{
    QString lowerBound = QStringLiteral("8");
    QString upperBound = QStringLiteral("12");
    bool letters = true;
    bool digits = true;
    bool specials = false;
    bool firstLetter = false;
    bool pronounceable = false;
    LetterCase letterCase = LetterCase::Lowercase;
    // mirtavo-cli's --every-class, which the window does not offer: every class that takes part appears at least once.
    bool everyClass = false;
};
