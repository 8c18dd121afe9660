// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "entropy.h"

#include "everyclass.h"
#include "passwordplan.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

// What one draw from a pool adds, in bits.
struct PoolFigures
{
    double shannon = 0;
    double likeliest = 0; // -log2 of the probability of the pool's likeliest character
};

// A character that stands in the pool c times of n is drawn with probability c/n, so the draw carries
// log2 n - (1/n) * sum of c log2 c bits.
PoolFigures poolFigures(const CombinedPool &pool, QSet<QStringView> &characters)
{
    QHash<QStringView, qsizetype> counts;
    for (qsizetype index = 0; index < pool.size(); ++index) {
        ++counts[pool.at(index)];
    }
    const double size = double(pool.size());
    double weighted = 0;
    qsizetype most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        weighted += double(count.value()) * std::log2(double(count.value()));
        most = std::max(most, count.value());
        characters.insert(count.key());
    }
    return {std::log2(size) - weighted / size, std::log2(size) - std::log2(double(most))};
}

// The lengths that draw alike give the same passwords: together they are one outcome of the length's draw.
struct Outcome
{
    qsizetype lengths = 0;
    double shannon = 0;
    double likeliest = 0;
    qint64 characters = 0;
};

// Runs are told apart by their repeats and the pools of their patterns; no pool lies at address 0.
std::vector<quintptr> keyOf(const DrawPlan &plan)
{
    std::vector<quintptr> key;
    for (const PoolRun &run : plan) {
        key.push_back(quintptr(run.repeats));
        for (const CombinedPool *pool : run.pattern) {
            key.push_back(reinterpret_cast<quintptr>(pool));
        }
        key.push_back(0);
    }
    return key;
}

// With every class required, the passwords of one length are those of its draws that hold them all, each with its
// probability among those: p / P for the share P that holds them, so H = log2 P - (sum of p log2 p) / P.
class EveryClassFigures
{
public:
    explicit EveryClassFigures(const PasswordPlan &plan)
        : m_plan(plan)
        , m_coverage(int(plan.classes().size()))
    { }

    // What the passwords of draws add, in bits: draws must grow from one call to the next, as they do from one length
    // to the next, so that each character is added once.
    std::pair<double, double> figures(const DrawPlan &draws)
    {
        std::map<const CombinedPool *, qint64> wanted;
        for (const PoolRun &run : draws) {
            wanted[run.pattern.front()] += run.repeats;
        }
        for (const auto &[pool, count] : wanted) {
            auto groups = m_groups.find(pool);
            if (groups == m_groups.end()) {
                groups = m_groups.emplace(pool, classGroups(*pool, m_plan.classesOf(pool))).first;
            }
            for (qint64 &drawn = m_drawn[pool]; drawn < count; ++drawn) {
                m_coverage.draw(groups->second);
            }
        }
        const double share = m_coverage.probability();
        return {std::log2(share) - m_coverage.weightedLog() / share, std::log2(share) - m_coverage.likeliestLog()};
    }

private:
    const PasswordPlan &m_plan;
    ClassCoverage m_coverage;
    std::map<const CombinedPool *, QList<ClassGroup>> m_groups;
    std::map<const CombinedPool *, qint64> m_drawn;
};

} // namespace

Entropy passwordEntropy(const PasswordPlan &plan)
{
    std::map<const CombinedPool *, PoolFigures> pools;
    QSet<QStringView> characters;
    std::map<std::vector<quintptr>, Outcome> outcomes;
    std::optional<EveryClassFigures> everyClass;
    if (plan.requiredClasses()) {
        everyClass.emplace(plan);
    }
    // The span holds at most 65536 lengths, and each length is a few runs: the sum is taken per length, never per
    // password.
    for (int length = plan.shortest(); length <= plan.longest(); ++length) {
        const DrawPlan draws = plan.draws(length);
        Outcome &outcome = outcomes[keyOf(draws)];
        if (outcome.lengths++ > 0) {
            continue;
        }
        for (const PoolRun &run : draws) {
            for (const CombinedPool *pool : run.pattern) {
                auto figures = pools.find(pool);
                if (figures == pools.end()) {
                    figures = pools.emplace(pool, poolFigures(*pool, characters)).first;
                }
                outcome.shannon += run.repeats * figures->second.shannon;
                outcome.likeliest += run.repeats * figures->second.likeliest;
                outcome.characters += run.repeats;
            }
        }
        if (everyClass) {
            std::tie(outcome.shannon, outcome.likeliest) = everyClass->figures(draws);
        }
    }

    // Passwords of different outcomes differ when the characters split one way only, since each then has its own
    // number of characters; two outcomes of as many characters could share a password.
    Entropy entropy;
    entropy.minimum = std::numeric_limits<double>::infinity();
    const double lengths = double(plan.longest()) - plan.shortest() + 1;
    QSet<qint64> characterCounts;
    bool countsApart = true;
    for (const auto &[key, outcome] : outcomes) {
        const double surprise = std::log2(lengths / double(outcome.lengths));
        entropy.shannon += double(outcome.lengths) / lengths * (surprise + outcome.shannon);
        entropy.minimum = std::min(entropy.minimum, surprise + outcome.likeliest);
        countsApart = countsApart && !characterCounts.contains(outcome.characters);
        characterCounts.insert(outcome.characters);
    }
    entropy.decoding = decoding(QList<QStringView>(characters.cbegin(), characters.cend()));
    if (!countsApart && entropy.decoding == Decoding::Unique) {
        entropy.decoding = Decoding::Unchecked;
    }
    // Rounding may leave a certain password a hair below zero bits.
    entropy.shannon = std::max(0.0, entropy.shannon);
    entropy.minimum = std::max(0.0, entropy.minimum);
    return entropy;
}

Entropy passphraseEntropy(const QStringList &words, int count, const QString &separator)
{
    // A passphrase with the separator after it is the words each with the separator after it, so the passphrases
    // split one way only when those do.
    QSet<QString> distinct;
    QStringList pieces;
    for (const QString &word : words) {
        if (!distinct.contains(word)) {
            distinct.insert(word);
            pieces.append(word + separator);
        }
    }
    Entropy entropy;
    entropy.shannon = entropy.minimum = count * std::log2(double(distinct.size()));
    entropy.decoding = decoding(QList<QStringView>(pieces.cbegin(), pieces.cend()));
    return entropy;
}
