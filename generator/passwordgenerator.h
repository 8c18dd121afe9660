#pragma once

#include <QString>

#include <optional>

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
};

struct GenerateResult
{
    QString password;
    // Set when a bound lies outside the 16-bit range; no password is drawn then.
    std::optional<Bound> boundOutOfRange;
};

class PasswordGenerator
{
public:
    PasswordGenerator(const Znaky &znaky, RandomSource &random);

    GenerateResult generate(const PasswordSettings &settings) const;

private:
    const Znaky &m_znaky;
    RandomSource &m_random;
};
