// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// What one request draws, in one place: the range of lengths and, for each length, the pools its characters come
// from, in order. The generator walks it with its random source and the entropy is computed from it, so the rules
// that turn the parameters into draws have this one home.

#include "boundparse.h"
#include "everyclass.h"
#include "passwordgenerator.h"
#include "pool.h"

#include <QVarLengthArray>

#include <optional>

class Znaky;

// Draws its pattern's pools in turn, repeats times: one pool for a run of like characters, a consonant and a vowel
// for the pronounceable pattern.
struct PoolRun
{
    QVarLengthArray<const CombinedPool *, 2> pattern;
    int repeats = 0;
};

// The runs of one length, in order. Every pool in them holds characters, and every run draws at least once.
using DrawPlan = QVarLengthArray<PoolRun, 2>;

// Whether the special characters take part: their class is on, and the pattern is not the pronounceable one, which
// draws letters alone.
bool drawsSpecials(const PasswordSettings &settings);

class PasswordPlan
{
public:
    // Reads the bounds of settings leniently, as the window does; the pools are znaky's, which must outlive the plan.
    PasswordPlan(const Znaky &znaky, const PasswordSettings &settings);
    PasswordPlan(const PasswordPlan &) = delete;
    PasswordPlan &operator=(const PasswordPlan &) = delete;

    // Set when a bound lies outside the 16-bit range; nothing is planned then.
    std::optional<Bound> boundOutOfRange() const { return m_boundOutOfRange; }

    // Every length between these two, both included, is equally likely.
    int shortest() const { return m_shortest; }
    int longest() const { return m_longest; }

    // What a password of this length draws. The runs point into this plan.
    DrawPlan draws(int length) const;

    // With everyClass, the classes that take part, each one bit, and the pools they are: lowercase and uppercase
    // letters (each its own class when both cases are chosen), digits, special characters, each only when it is on
    // and its pool holds characters. Nothing is required otherwise, or of a pronounceable password.
    ClassSet requiredClasses() const { return m_required; }
    const QList<const Pool *> &classes() const { return m_classes; }
    // The classes of the character at index in pool, one of the pools of draws().
    ClassSet classesOf(const CombinedPool *pool, qsizetype index) const { return classesOf(pool).at(index); }
    const QList<ClassSet> &classesOf(const CombinedPool *pool) const
    {
        return pool == &m_letters ? m_letterClasses : m_fillClasses;
    }
    // The shortest length whose passwords can hold every class, and the shortest at which at least one draw in
    // EveryClassMostDraws does (the lengths of 1 or less all give the leading letter alone).
    int everyClassPossibleFrom() const { return m_everyClassPossibleFrom; }
    int everyClassFrom() const { return m_everyClassFrom; }
    // Set, to everyClassFrom(), when the range begins below it: such a plan draws nothing.
    std::optional<int> everyClassNeeds() const;

private:
    std::optional<Bound> m_boundOutOfRange;
    int m_shortest = 0;
    int m_longest = 0;
    bool m_pronounceable = false;
    bool m_firstLetter = false;
    CombinedPool m_letters;
    CombinedPool m_fill;
    CombinedPool m_consonants;
    CombinedPool m_vowels;
    ClassSet m_required = 0;
    QList<const Pool *> m_classes;
    QList<ClassSet> m_letterClasses;
    QList<ClassSet> m_fillClasses;
    int m_everyClassPossibleFrom = MinimumBound;
    int m_everyClassFrom = MinimumBound;

    void planEveryClass(const Znaky &znaky, const PasswordSettings &settings);
};
