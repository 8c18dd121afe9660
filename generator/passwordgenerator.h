// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include "passwordsettings.h"

#include <QString>

#include <optional>

class PasswordPlan;
class RandomSource;
class Znaky;

enum class Bound { Lower, Upper };

struct GenerateResult
{
    QString password;
    // Set when a bound lies outside the 16-bit range; no password is drawn then.
    std::optional<Bound> boundOutOfRange;
    // Set, to the shortest length that works, when a length of the range is too short for everyClass; no password is
    // drawn then either.
    std::optional<int> everyClassNeeds;
};

class PasswordGenerator
{
public:
    PasswordGenerator(const Znaky &znaky, RandomSource &random);

    GenerateResult generate(const PasswordSettings &settings) const;
    // The same from a plan made once, for many passwords of the same settings; the plan's pools must be this
    // generator's.
    GenerateResult generate(const PasswordPlan &plan) const;

private:
    const Znaky &m_znaky;
    RandomSource &m_random;
};
