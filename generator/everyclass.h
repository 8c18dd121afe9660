// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// --every-class: each class that takes part appears at least once in a password, drawn by drawing again until it
// does. What that does to the draws of one length is computed here, for the plan's shortest length and for the
// entropy, so that both count the same distribution.

#include <QList>
#include <QtGlobal>

#include <array>

class CombinedPool;
class Pool;

// The classes a character belongs to, one bit for each class in the order the plan lists them (at most four:
// lowercase, uppercase, digits, special characters).
using ClassSet = quint8;
constexpr int MostClasses = 4;

// A length is refused when fewer than one draw in this many would hold every class: each password would cost that
// many draws or more, and a length that cannot hold them at all would never end.
constexpr int EveryClassMostDraws = 1000;

// For each character of pool, the classes that hold it. A class is the characters of its pool, so a special character
// that is also a letter or a digit counts for that class too.
QList<ClassSet> classesOfEach(const CombinedPool &pool, const QList<const Pool *> &classes);

// The characters of one pool that belong to the same classes, taken together.
struct ClassGroup
{
    ClassSet classes = 0;
    double probability = 0; // that one draw from the pool gives one of them
    double weightedLog = 0; // the sum of p log2 p over them, p each one's probability
    double likeliest = 0; // the probability of the likeliest of them
};

// A character that stands twice in the pool is one character of twice the probability.
QList<ClassGroup> classGroups(const CombinedPool &pool, const QList<ClassSet> &classes);

// The characters drawn so far for one password, sorted by the classes they hold: for each set of classes, the
// probability of holding exactly those, the sum of p log2 p over those passwords and log2 of the likeliest one's p.
// The order of the draws changes nothing, so each draw is added in turn; every term added is positive (or, for the
// sums of p log2 p, negative), so nothing cancels as in a sum with alternating signs.
class ClassCoverage
{
public:
    explicit ClassCoverage(int classCount);

    void draw(const QList<ClassGroup> &groups);

    // Of the passwords that hold every class.
    double probability() const { return m_probability[m_every]; }
    double weightedLog() const { return m_weightedLog[m_every]; }
    double likeliestLog() const { return m_likeliestLog[m_every]; }

private:
    static constexpr int sets = 1 << MostClasses;
    ClassSet m_every;
    std::array<double, sets> m_probability {};
    std::array<double, sets> m_weightedLog {};
    std::array<double, sets> m_likeliestLog {};
};
