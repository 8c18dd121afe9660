// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Fuzzes the exact entropy against a count of every password: small settings (a few lengths, a few letters and
// digits left in by --exclude, a few special characters of several code points, some the start of another, with or
// without --every-class, a leading letter or the pronounceable pattern), or a small word list and a separator. Every
// password the plan draws is listed with its probability, as the generator walks the plan, and the probabilities of
// equal passwords are summed; with every class required, a length keeps the passwords that hold them all. The
// figures of that list must be those passwordEntropy (or passphraseEntropy) gives, unless two different draws give
// the same password: then the figures must be labelled as bounds and bound the truth. The label itself must be what
// Sardinas and Patterson's test, written here as textbooks state it, says of the characters (or words) drawn. With
// every class required, the shortest length the plan allows must hold them all in one draw of 1000, and the
// length before it not.

#include "entropy.h"
#include "passwordplan.h"
#include "uniquedecoding.h"
#include "wordlist.h"
#include "znaky.h"

#include <QBuffer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

// The input, one byte for each choice in the order the choices are made; past its end every byte is 0.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }
    unsigned byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    bool flag() { return byte() & 1; }
    int inRange(int lowest, int highest) { return lowest + int(byte() % unsigned(highest - lowest + 1)); }
    template<typename T, std::size_t Count>
    const T &pick(const T (&values)[Count])
    {
        return values[byte() % Count];
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// Names the broken property before libFuzzer records the input.
void check(bool condition, const char *property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

// Pieces of a line of special characters: clusters of several code points, characters that begin others (e, é and
// é with two accents; a regional indicator and a flag; a man and a family; a Hangul lead and its syllable), letters
// and digits that are special characters too, marks that join whatever stands before them, and one left out.
constexpr const char16_t *specialPieces[] = {
    u"!", u"#", u"a", u"1",      u" ", u"O", u"|",      u"e",      u"e\u0301", u"\u0301", u"\u00E9",
    u"🇨", u"🇿", u"👨", u"\u200D", u"👩", u"❤", u"\uFE0F", u"\u1100", u"\u1161",  u"\u0001", u"e\u0301\u0301",
};
// Words that are the start or the end of others, with and without the separators.
constexpr const char16_t *wordPieces[] = {
    u"a", u"b", u"ab", u"ba", u"a-b", u"yo", u"yo-yo", u"-", u"abc", u"e", u"e\u0301", u"\u0301x", u" c ", u"a b",
};
constexpr const char16_t *separators[] = {u"-", u"", u" ", u"a", u"--", u"b-", u"\u0301"};

// Each alphabet, and the letters or digits of it that may be left in alone: the rest is excluded unless all of it
// stays.
struct Alphabet
{
    const char16_t *all;
    const char16_t *few;
};
constexpr Alphabet alphabets[] = {
    {u"abcdefghijklmnopqrstuvwxyz", u"aeybclxz"},
    {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", u"ABCIOXYZ"},
    {u"0123456789", u"01234567"},
};

// The most draws listed for one input, so that an input takes well under a millisecond.
constexpr double MostDraws = 3000;

// Whether every string made of pieces splits into them one way only: the dangling suffixes, set after set, until one
// is a piece (a string that splits two ways) or no new one comes (one way only).
bool splitsOneWay(const QSet<QString> &pieces)
{
    QSet<QString> dangling;
    for (const QString &piece : pieces) {
        for (const QString &other : pieces) {
            if (other.size() > piece.size() && other.startsWith(piece)) {
                dangling.insert(other.sliced(piece.size()));
            }
        }
    }
    QSet<QString> seen;
    while (!dangling.isEmpty()) {
        QSet<QString> next;
        for (const QString &suffix : std::as_const(dangling)) {
            if (pieces.contains(suffix)) {
                return false;
            }
            if (seen.contains(suffix)) {
                continue;
            }
            seen.insert(suffix);
            for (const QString &piece : pieces) {
                if (piece.size() > suffix.size() && piece.startsWith(suffix)) {
                    next.insert(piece.sliced(suffix.size()));
                } else if (suffix.size() > piece.size() && suffix.startsWith(piece)) {
                    next.insert(suffix.sliced(piece.size()));
                }
            }
        }
        dangling = next;
    }
    return true;
}

// Every password with its probability; two different draws that give the same password are a collision.
struct Passwords
{
    struct Entry
    {
        double probability = 0;
        QString draws; // the characters drawn, each ended by a NUL, which no character holds
    };
    QHash<QString, Entry> entries;
    bool collision = false;

    void add(const QString &password, const QString &draws, double probability)
    {
        auto entry = entries.find(password);
        if (entry == entries.end()) {
            entries.insert(password, {probability, draws});
            return;
        }
        collision = collision || entry->draws != draws;
        entry->probability += probability;
    }
};

// The list's total probability, its Shannon entropy and its min-entropy, in bits.
struct Figures
{
    double total = 0;
    double shannon = 0;
    double minimum = 0;
};

Figures figuresOf(const Passwords &passwords)
{
    Figures figures;
    double likeliest = 0;
    for (const Passwords::Entry &entry : passwords.entries) {
        figures.total += entry.probability;
        figures.shannon -= entry.probability * std::log2(entry.probability);
        likeliest = std::max(likeliest, entry.probability);
    }
    figures.minimum = -std::log2(likeliest);
    return figures;
}

// The figures agree when no two draws give the same password; when some do, they are labelled as bounds and bound
// the truth. The label is the textbook test's.
void compare(const Entropy &entropy, const Passwords &passwords, const QSet<QString> &pieces)
{
    constexpr double tolerance = 1e-9;
    const Figures truth = figuresOf(passwords);
    check(std::abs(truth.total - 1) < tolerance, "the passwords listed are certain to be drawn");
    check(entropy.decoding != Decoding::Unchecked, "the test of how characters split decides every small set");
    check((entropy.decoding == Decoding::Unique) == splitsOneWay(pieces),
          "the figures are labelled exact exactly when every string of the characters splits one way");
    if (passwords.collision) {
        check(entropy.decoding != Decoding::Unique, "figures labelled exact come with no password of two draws");
        check(entropy.shannon >= truth.shannon - tolerance, "the Shannon entropy bounds the passwords' own");
        check(entropy.minimum >= truth.minimum - tolerance, "the min-entropy bounds the passwords' own");
        return;
    }
    check(std::abs(entropy.shannon - truth.shannon) < tolerance, "the Shannon entropy is the passwords' own");
    check(std::abs(entropy.minimum - truth.minimum) < tolerance, "the min-entropy is the passwords' own");
}

// The pools of each position of a password of one length, in order, as the generator walks them.
std::vector<const CombinedPool *> positions(const PasswordPlan &plan, int length)
{
    std::vector<const CombinedPool *> pools;
    for (const PoolRun &run : plan.draws(length)) {
        for (int repeat = 0; repeat < run.repeats; ++repeat) {
            pools.insert(pools.end(), run.pattern.cbegin(), run.pattern.cend());
        }
    }
    return pools;
}

// How many draws one length makes, counted apart.
double drawsOf(const PasswordPlan &plan, int length)
{
    double draws = 1;
    for (const PoolRun &run : plan.draws(length)) {
        for (const CombinedPool *pool : run.pattern) {
            draws *= std::pow(double(pool->size()), run.repeats);
        }
    }
    return draws;
}

// What a class means: the characters of its pool, each as it stands.
class ClassMembers
{
public:
    explicit ClassMembers(const PasswordPlan &plan)
    {
        for (const Pool *member : plan.classes()) {
            QSet<QStringView> characters;
            for (qsizetype index = 0; index < member->size(); ++index) {
                characters.insert(member->at(index));
            }
            m_classes.append(characters);
        }
    }
    unsigned of(QStringView character) const
    {
        unsigned classes = 0;
        for (qsizetype index = 0; index < m_classes.size(); ++index) {
            classes |= m_classes.at(index).contains(character) ? 1U << index : 0;
        }
        return classes;
    }
    unsigned every() const { return (1U << m_classes.size()) - 1; }

private:
    QList<QSet<QStringView>> m_classes;
};

// Calls visit with each password one length draws, its draws and its probability, and whether it holds every class.
template<typename Visit>
void forEachDraw(const std::vector<const CombinedPool *> &pools, const ClassMembers &members, Visit &&visit)
{
    std::vector<qsizetype> indexes(pools.size(), 0);
    double probability = 1;
    for (const CombinedPool *pool : pools) {
        probability /= double(pool->size());
    }
    for (;;) {
        QString password;
        QString draws;
        unsigned classes = 0;
        for (size_t position = 0; position < pools.size(); ++position) {
            const QStringView character = pools[position]->at(indexes[position]);
            password += character;
            draws += character;
            draws += QChar(u'\0');
            classes |= members.of(character);
        }
        visit(password, draws, probability, (classes & members.every()) == members.every());
        // The odometer: the last position that can still grow grows, and those after it start again.
        size_t position = pools.size();
        while (position > 0 && indexes[position - 1] + 1 == pools[position - 1]->size()) {
            indexes[--position] = 0;
        }
        if (position == 0) {
            return;
        }
        ++indexes[position - 1];
    }
}

// The share of one length's draws that hold every class.
double everyClassShare(const PasswordPlan &plan, const ClassMembers &members, int length)
{
    double share = 0;
    forEachDraw(positions(plan, length), members,
                [&share](const QString &, const QString &, double probability, bool every) {
                    share += every ? probability : 0;
                });
    return share;
}

bool affordable(const PasswordPlan &plan, int length)
{
    return drawsOf(plan, length) <= MostDraws;
}

// With every class required, the shortest length the plan allows holds them all in one draw of 1000 or more, and
// the length before it in fewer; the shortest that can hold them at all does, and the one before it cannot.
void checkEveryClassLengths(const PasswordPlan &plan, const ClassMembers &members)
{
    constexpr double slack = 1e-9;
    const double enough = 1.0 / EveryClassMostDraws;
    const int from = plan.everyClassFrom();
    if (from <= MaximumBound && affordable(plan, from)) {
        check(everyClassShare(plan, members, from) >= enough - slack,
              "the shortest length allowed holds every class often enough");
    }
    if (from > MinimumBound && affordable(plan, from - 1)) {
        check(everyClassShare(plan, members, from - 1) < enough + slack, "the length before it does not");
    }
    const int possible = plan.everyClassPossibleFrom();
    if (possible <= MaximumBound && affordable(plan, possible)) {
        check(everyClassShare(plan, members, possible) > 0, "the shortest length that can hold every class does");
    }
    if (possible > MinimumBound && affordable(plan, possible - 1)) {
        check(everyClassShare(plan, members, possible - 1) == 0, "the length before it cannot");
    }
}

void fuzzPasswords(Input &input)
{
    constexpr LetterCase cases[] = {LetterCase::Lowercase, LetterCase::Uppercase, LetterCase::Both, LetterCase::None};
    PasswordSettings settings;
    settings.lowerBound = QString::number(input.inRange(-2, 6));
    settings.upperBound = QString::number(input.inRange(-2, 6));
    settings.letters = input.flag();
    settings.digits = input.flag();
    settings.specials = input.flag();
    settings.firstLetter = input.flag();
    settings.pronounceable = input.flag();
    settings.everyClass = input.flag();
    settings.letterCase = input.pick(cases);

    // The characters excluded, as --exclude gives them: each alphabet whole, or a few of its characters alone.
    QStringList excluded;
    for (const Alphabet &alphabet : alphabets) {
        const bool whole = input.flag();
        const unsigned mask = input.byte();
        for (const QChar character : QStringView(alphabet.all)) {
            const qsizetype bit = QStringView(alphabet.few).indexOf(character);
            if (!whole && (bit < 0 || (mask & (1U << bit)) == 0)) {
                excluded.append(QString(character));
            }
        }
    }
    QString line;
    for (int piece = input.inRange(0, 6); piece > 0; --piece) {
        line += QStringView(input.pick(specialPieces));
    }
    Znaky znaky;
    znaky.fill(line);
    const Pool &specials = znaky.pool(Znaky::Specials);
    const unsigned specialMask = input.byte();
    for (qsizetype index = 0; index < std::min<qsizetype>(specials.size(), 8); ++index) {
        if (specialMask & (1U << index)) {
            excluded.append(specials.at(index).toString());
        }
    }
    znaky.leaveOut(QSet<QStringView>(excluded.cbegin(), excluded.cend()));

    const PasswordPlan plan(znaky, settings);
    const ClassMembers members(plan);
    if (plan.requiredClasses()) {
        checkEveryClassLengths(plan, members);
    }
    if (plan.everyClassNeeds()) {
        return;
    }
    double draws = 0;
    for (int length = plan.shortest(); length <= plan.longest(); ++length) {
        draws += drawsOf(plan, length);
    }
    if (draws > MostDraws) {
        return;
    }

    Passwords passwords;
    QSet<QString> characters;
    const double lengths = plan.longest() - plan.shortest() + 1;
    for (int length = plan.shortest(); length <= plan.longest(); ++length) {
        const std::vector<const CombinedPool *> pools = positions(plan, length);
        for (const CombinedPool *pool : pools) {
            for (qsizetype index = 0; index < pool->size(); ++index) {
                characters.insert(pool->at(index).toString());
            }
        }
        // The draws of this length that are kept, then each with its probability among them.
        QList<std::tuple<QString, QString, double>> kept;
        double share = 0;
        forEachDraw(pools, members, [&](const QString &password, const QString &draws, double probability, bool every) {
            if (every || !plan.requiredClasses()) {
                kept.append({password, draws, probability});
                share += probability;
            }
        });
        for (const auto &[password, draws, probability] : std::as_const(kept)) {
            passwords.add(password, draws, probability / share / lengths);
        }
    }
    compare(passwordEntropy(plan), passwords, characters);
}

void fuzzPassphrases(Input &input)
{
    const int count = input.inRange(1, 4);
    const QString separator = QString::fromUtf16(input.pick(separators));
    QStringList lines;
    for (int word = input.inRange(1, 6); word > 0; --word) {
        lines.append(QString::fromUtf16(input.pick(wordPieces)));
    }
    // The list as mirtavo-cli reads it: blanks around each word dropped, repeats merged.
    QByteArray file = lines.join(u'\n').toUtf8();
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    WordList list;
    check(!readWordList(buffer, list), "a small list is read");
    const qsizetype words = list.words.size();
    if (words == 0 || std::pow(double(words), count) > MostDraws) {
        return;
    }

    Passwords passphrases;
    const double probability = std::pow(double(words), -count);
    std::vector<qsizetype> indexes(size_t(count), 0);
    for (;;) {
        QString passphrase;
        QString draws;
        for (size_t position = 0; position < indexes.size(); ++position) {
            passphrase += (position > 0 ? separator : QString()) + list.words.at(indexes[position]);
            draws += list.words.at(indexes[position]) + QChar(u'\0');
        }
        passphrases.add(passphrase, draws, probability);
        size_t position = indexes.size();
        while (position > 0 && indexes[position - 1] + 1 == words) {
            indexes[--position] = 0;
        }
        if (position == 0) {
            break;
        }
        ++indexes[position - 1];
    }
    // A passphrase with the separator after it is its words, each with the separator after it.
    QSet<QString> pieces;
    for (const QString &word : std::as_const(list.words)) {
        pieces.insert(word + separator);
    }
    compare(passphraseEntropy(list.words, count, separator), passphrases, pieces);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks passwords or passphrases.
    Input input(data, size);
    if (input.flag()) {
        fuzzPassphrases(input);
    } else {
        fuzzPasswords(input);
    }
    return 0;
}
