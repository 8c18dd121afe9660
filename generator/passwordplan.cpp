// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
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
    if (settings.everyClass) {
        planEveryClass(znaky, settings);
    }
}

void PasswordPlan::planEveryClass(const Znaky &znaky, const PasswordSettings &settings)
{
    const auto take = [this](const Pool &pool) {
        if (!pool.isEmpty()) {
            m_classes.append(&pool);
        }
    };
    if (settings.letters && settings.letterCase != LetterCase::Uppercase && settings.letterCase != LetterCase::None) {
        take(znaky.pool(Znaky::Lowercase));
    }
    if (settings.letters && (settings.letterCase == LetterCase::Uppercase || settings.letterCase == LetterCase::Both)) {
        take(znaky.pool(Znaky::Uppercase));
    }
    if (settings.digits) {
        take(znaky.pool(Znaky::Digits));
    }
    if (drawsSpecials(settings)) {
        take(znaky.pool(Znaky::Specials));
    }
    if (m_classes.isEmpty()) {
        return;
    }
    m_required = ClassSet((1U << m_classes.size()) - 1);
    m_letterClasses = classesOfEach(m_letters, m_classes);
    m_fillClasses = classesOfEach(m_fill, m_classes);

    // Every class is in the fill, so enough characters of it hold them all, and the more there are the likelier.
    ClassCoverage coverage(int(m_classes.size()));
    if (m_firstLetter && !m_letters.isEmpty()) {
        coverage.draw(classGroups(m_letters, m_letterClasses));
    }
    const QList<ClassGroup> fill = classGroups(m_fill, m_fillClasses);
    const int leading = m_firstLetter ? 1 : 0;
    std::optional<int> possible;
    for (int fills = 0; fills + leading <= MaximumBound; ++fills) {
        // No fill at all is every length of 1 or less with a leading letter, and of 0 or less without.
        const int length = fills == 0 ? MinimumBound : fills + leading;
        if (!possible && coverage.probability() > 0) {
            possible = length;
        }
        if (coverage.probability() * EveryClassMostDraws >= 1) {
            m_everyClassPossibleFrom = *possible;
            m_everyClassFrom = length;
            return;
        }
        coverage.draw(fill);
    }
    m_everyClassPossibleFrom = possible.value_or(MaximumBound + 1);
    m_everyClassFrom = MaximumBound + 1;
}

std::optional<int> PasswordPlan::everyClassNeeds() const
{
    return m_required && m_shortest < m_everyClassFrom ? std::optional(m_everyClassFrom) : std::nullopt;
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
