#include "passwordgenerator.h"

#include "boundparse.h"
#include "randomsource.h"
#include "znaky.h"

#include <algorithm>

PasswordGenerator::PasswordGenerator(const Znaky &znaky, RandomSource &random)
    : m_znaky(znaky)
    , m_random(random)
{ }

GenerateResult PasswordGenerator::generate(const PasswordSettings &settings) const
{
    const std::optional<int> lower = parseBound(settings.lowerBound);
    if (!lower) {
        return {QString(), Bound::Lower};
    }
    const std::optional<int> upper = parseBound(settings.upperBound);
    if (!upper) {
        return {QString(), Bound::Upper};
    }

    // Bounds given the wrong way round mean the same range; the span then holds at most 65536 lengths.
    const int shortest = std::min(*lower, *upper);
    const int longest = std::max(*lower, *upper);
    const RandomDraws draws(m_random);
    int Delka = shortest + int(m_random.uniform(quint32(longest - shortest + 1)));

    // A pronounceable password is all consonants and vowels and starts with a letter anyway, so it takes the
    // whole drawn length and none of the other classes.
    if (settings.pronounceable) {
        return {pronounceable(Delka), std::nullopt};
    }

    QString sHeslo;
    const CombinedPool letters = letterPool(settings.letterCase);
    if (settings.firstLetter) {
        drawInto(sHeslo, letters);
        --Delka;
    }

    // The rest comes only from the classes that are on, even when the leading letter was forced.
    CombinedPool sZnaky;
    if (settings.letters) {
        sZnaky.append(letters);
    }
    if (settings.digits) {
        sZnaky.append(m_znaky.pool(Znaky::Digits));
    }
    if (settings.specials) {
        sZnaky.append(m_znaky.pool(Znaky::Specials));
    }

    // A zero or negative length leaves the fill empty.
    sHeslo.reserve(sHeslo.size() + std::max(Delka, 0));
    for (int position = 1; position <= Delka; ++position) {
        drawInto(sHeslo, sZnaky);
    }
    return {sHeslo, std::nullopt};
}

CombinedPool PasswordGenerator::letterPool(LetterCase letterCase) const
{
    CombinedPool pool;
    if (letterCase == LetterCase::Lowercase || letterCase == LetterCase::Both) {
        pool.append(m_znaky.pool(Znaky::Lowercase));
    }
    if (letterCase == LetterCase::Uppercase || letterCase == LetterCase::Both) {
        pool.append(m_znaky.pool(Znaky::Uppercase));
    }
    return pool;
}

// Consonant, vowel, consonant, vowel …, always ending with a vowel: 5 reads CVCVV, 6 reads CVCVCV, 1 is one vowel.
QString PasswordGenerator::pronounceable(int Delka) const
{
    CombinedPool consonants;
    consonants.append(m_znaky.pool(Znaky::Consonants));
    CombinedPool vowels;
    vowels.append(m_znaky.pool(Znaky::Vowels));

    QString sHeslo;
    sHeslo.reserve(std::max(Delka, 0));
    for (int position = 1; position <= Delka; ++position) {
        const bool consonant = position % 2 == 1 && position != Delka;
        drawInto(sHeslo, consonant ? consonants : vowels);
    }
    return sHeslo;
}

void PasswordGenerator::drawInto(QString &sHeslo, const CombinedPool &pool) const
{
    // An empty pool adds nothing, and costs no draw.
    if (!pool.isEmpty()) {
        sHeslo += pool.at(m_random.uniform(quint32(pool.size())));
    }
}
