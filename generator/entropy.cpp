#include "entropy.h"

#include "passwordplan.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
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

// Whether every string made of these characters splits into them in one way only (the Sardinas-Patterson test). A
// set in which no character begins another, as nearly every pool is, passes at once. The work is paid for in UTF-16
// units compared or hashed, and once a budget far beyond any real special line is spent the test gives up and
// answers no, which only makes the figures upper bounds: a single cluster can be a megabyte long.
bool uniquelyDecodable(const QSet<QStringView> &characters)
{
    QList<QStringView> words(characters.cbegin(), characters.cend());
    std::sort(words.begin(), words.end());
    // In sorted order, a word that begins any other begins the one after it.
    const auto beginsNext = [](QStringView word, QStringView next) { return next.startsWith(word); };
    if (std::adjacent_find(words.cbegin(), words.cend(), beginsNext) == words.cend()) {
        return true;
    }

    qint64 budget = qint64(1) << 26;
    // Only a part as long as some word can be a word.
    std::vector<qsizetype> lengths;
    for (QStringView word : std::as_const(words)) {
        lengths.push_back(word.size());
    }
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());

    QList<QStringView> pending;
    // What is left of the words that begin with part, after it.
    const auto leftAfter = [&](QStringView part) {
        for (auto word = std::lower_bound(words.cbegin(), words.cend(), part); word != words.cend(); ++word) {
            budget -= part.size();
            if (!word->startsWith(part)) {
                break;
            }
            if (word->size() > part.size()) {
                pending.append(word->sliced(part.size()));
            }
        }
    };
    for (QStringView word : std::as_const(words)) {
        leftAfter(word);
    }
    // A word that is left over means a string that splits in two ways.
    QSet<QStringView> seen;
    while (!pending.isEmpty() && budget > 0) {
        const QStringView left = pending.takeLast();
        budget -= 2 * left.size();
        if (characters.contains(left)) {
            return false;
        }
        if (seen.contains(left)) {
            continue;
        }
        seen.insert(left);
        for (auto length = lengths.cbegin(); length != lengths.cend() && *length < left.size(); ++length) {
            budget -= *length;
            if (characters.contains(left.first(*length))) {
                pending.append(left.sliced(*length));
            }
        }
        leftAfter(left);
    }
    return pending.isEmpty();
}

} // namespace

Entropy passwordEntropy(const PasswordPlan &plan)
{
    std::map<const CombinedPool *, PoolFigures> pools;
    QSet<QStringView> characters;
    std::map<std::vector<quintptr>, Outcome> outcomes;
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
    }

    // Passwords of different outcomes differ when the characters split one way only, since each then has its own
    // number of characters; two outcomes of as many characters could share a password.
    Entropy entropy;
    entropy.minimum = std::numeric_limits<double>::infinity();
    const double lengths = double(plan.longest()) - plan.shortest() + 1;
    QSet<qint64> characterCounts;
    for (const auto &[key, outcome] : outcomes) {
        const double surprise = std::log2(lengths / double(outcome.lengths));
        entropy.shannon += double(outcome.lengths) / lengths * (surprise + outcome.shannon);
        entropy.minimum = std::min(entropy.minimum, surprise + outcome.likeliest);
        if (characterCounts.contains(outcome.characters)) {
            entropy.exact = false;
        }
        characterCounts.insert(outcome.characters);
    }
    entropy.exact = entropy.exact && uniquelyDecodable(characters);
    // Rounding may leave a certain password a hair below zero bits.
    entropy.shannon = std::max(0.0, entropy.shannon);
    entropy.minimum = std::max(0.0, entropy.minimum);
    return entropy;
}
