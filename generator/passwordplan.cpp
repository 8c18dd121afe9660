#include "passwordplan.h"

#include "boundparse.h"
#include "znaky.h"

#include <algorithm>

namespace {

void appendLetters(CombinedPool &pool, const Znaky &znaky, LetterCase letterCase)
{
    if (letterCase == LetterCase::Lowercase || letterCase == LetterCase::Both) {
        pool.append(znaky.pool(Znaky::Lowercase));
    }
    if (letterCase == LetterCase::Uppercase || letterCase == LetterCase::Both) {
        pool.append(znaky.pool(Znaky::Uppercase));
    }
}

// An empty pool adds nothing and costs no draw, so it takes no run.
void appendRun(DrawPlan &plan, std::initializer_list<const CombinedPool *> pattern, int repeats)
{
    if (repeats <= 0 || std::any_of(pattern.begin(), pattern.end(), [](auto *pool) { return pool->isEmpty(); })) {
        return;
    }
    plan.append({QVarLengthArray<const CombinedPool *, 2>(pattern), repeats});
}

} // namespace

bool drawsSpecials(const PasswordSettings &settings)
{
    return settings.specials && !settings.pronounceable;
}

PasswordPlan::PasswordPlan(const Znaky &znaky, const PasswordSettings &settings)
{
    const std::optional<int> lower = parseBound(settings.lowerBound);
    const std::optional<int> upper = parseBound(settings.upperBound);
    if (!lower || !upper) {
        m_boundOutOfRange = lower ? Bound::Upper : Bound::Lower;
        return;
    }
    // Bounds given the wrong way round mean the same range; the span then holds at most 65536 lengths.
    m_shortest = std::min(*lower, *upper);
    m_longest = std::max(*lower, *upper);

    // A pronounceable password is all consonants and vowels and starts with a letter anyway, so it takes the
    // whole drawn length and none of the other classes.
    m_pronounceable = settings.pronounceable;
    if (m_pronounceable) {
        m_consonants.append(znaky.pool(Znaky::Consonants));
        m_vowels.append(znaky.pool(Znaky::Vowels));
        return;
    }

    m_firstLetter = settings.firstLetter;
    appendLetters(m_letters, znaky, settings.letterCase);
    // The rest comes only from the classes that are on, even when the leading letter was forced.
    if (settings.letters) {
        m_fill.append(m_letters);
    }
    if (settings.digits) {
        m_fill.append(znaky.pool(Znaky::Digits));
    }
    if (drawsSpecials(settings)) {
        m_fill.append(znaky.pool(Znaky::Specials));
    }
}

DrawPlan PasswordPlan::draws(int length) const
{
    DrawPlan plan;
    // Consonant, vowel, consonant, vowel …, always ending with a vowel: 5 reads CVCVV, 6 reads CVCVCV, 1 is one
    // vowel. A zero or negative length draws nothing.
    if (m_pronounceable) {
        appendRun(plan, {&m_consonants, &m_vowels}, length / 2);
        appendRun(plan, {&m_vowels}, length > 0 ? length % 2 : 0);
        return plan;
    }
    // The leading letter takes one of the positions, even when the case chosen gives no letter to draw.
    if (m_firstLetter) {
        appendRun(plan, {&m_letters}, 1);
        --length;
    }
    appendRun(plan, {&m_fill}, length);
    return plan;
}
