#pragma once

#include <QString>

#include <optional>

class PasswordPlan;
class RandomSource;
class Znaky;

enum class LetterCase { Lowercase, Uppercase, Both, None };
enum class Bound { Lower, Upper };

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
