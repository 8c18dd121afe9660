// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "everyclass.h"

#include "pool.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>
#include <map>

// Turns the pools into the figures for passwords that hold every required class. classesOfEach
// marks each pool position with its class bits, classGroups merges the characters with equal bits
// into a few groups, and ClassCoverage takes those groups one draw at a time. The bit order is
// that of the class list, so the groups and the coverage must come from the same list.
QList<ClassSet> classesOfEach(const CombinedPool &pool, const QList<const Pool *> &classes)
{
    QList<QSet<QStringView>> members;
    for (const Pool *member : classes) {
        QSet<QStringView> characters;
        for (qsizetype index = 0; index < member->size(); ++index) {
            characters.insert(member->at(index));
        }
        members.append(characters);
    }
    QList<ClassSet> result(pool.size(), 0);
    for (qsizetype index = 0; index < pool.size(); ++index) {
        const QStringView character = pool.at(index);
        for (qsizetype member = 0; member < members.size(); ++member) {
            if (members.at(member).contains(character)) {
                result[index] |= ClassSet(1U << member);
            }
        }
    }
    return result;
}

QList<ClassGroup> classGroups(const CombinedPool &pool, const QList<ClassSet> &classes)
{
    struct Counted
    {
        qsizetype count = 0;
        ClassSet classes = 0;
    };
    QHash<QStringView, Counted> characters;
    for (qsizetype index = 0; index < pool.size(); ++index) {
        Counted &counted = characters[pool.at(index)];
        ++counted.count;
        // Equal characters have equal class bits, so overwriting them at a repeat changes nothing.
        counted.classes = classes.at(index);
    }
    std::map<ClassSet, ClassGroup> groups;
    const double size = double(pool.size());
    for (const Counted &counted : std::as_const(characters)) {
        const double probability = double(counted.count) / size;
        // Characters of no class get a group too, under key 0, so the probabilities of a pool's
        // groups add up to 1.
        ClassGroup &group = groups[counted.classes];
        group.classes = counted.classes;
        group.probability += probability;
        group.weightedLog += probability * std::log2(probability);
        group.likeliest = std::max(group.likeliest, probability);
    }
    QList<ClassGroup> result;
    for (const auto &[classes, group] : groups) {
        result.append(group);
    }
    return result;
}

// Three classes give the mask 7. The mask also indexes the arrays, so classCount may be at most
// MostClasses.
ClassCoverage::ClassCoverage(int classCount)
    : m_every(ClassSet((1U << classCount) - 1))
{
    m_likeliestLog.fill(-std::numeric_limits<double>::infinity());
    // Before any draw, the empty password holds no class, with certainty.
    m_probability[0] = 1;
    m_likeliestLog[0] = 0;
}

void ClassCoverage::draw(const QList<ClassGroup> &groups)
{
    // The new state is built apart from the old: a draw may leave the set as it was or lead to a
    // later one, and updating in place would count it twice.
    std::array<double, sets> probability {};
    std::array<double, sets> weightedLog {};
    std::array<double, sets> likeliestLog;
    likeliestLog.fill(-std::numeric_limits<double>::infinity());
    for (int held = 0; held <= m_every; ++held) {
        if (m_probability[held] == 0) {
            continue;
        }
        for (const ClassGroup &group : groups) {
            const int now = held | (group.classes & m_every);
            // A password of this set followed by a character of the group: p is the product, so p log2 p splits
            // into the password's part and the character's.
            probability[now] += m_probability[held] * group.probability;
            // Two equally likely characters give -1 after one draw; a second gives -1 * 1 + 1 * -1
            // = -2, as four passwords of 1/4 do.
            weightedLog[now] += m_weightedLog[held] * group.probability + m_probability[held] * group.weightedLog;
            likeliestLog[now] = std::max(likeliestLog[now], m_likeliestLog[held] + std::log2(group.likeliest));
        }
    }
    m_probability = probability;
    m_weightedLog = weightedLog;
    m_likeliestLog = likeliestLog;
}
