// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "entropy.h"
#include "passwordgenerator.h"
#include "passwordplan.h"
#include "scriptedrandomsource.h"
#include "testsettings.h"
#include "uniquedecoding.h"
#include "wordlist.h"
#include "znaky.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <cmath>

namespace {

double lg(double value)
{
    return std::log2(value);
}

Entropy computed(const PasswordSettings &settings, const QString &specials)
{
    Znaky znaky;
    znaky.fill(specials);
    const PasswordPlan plan(znaky, settings);
    return passwordEntropy(plan);
}

// Whether password holds a character of each of classes, each given as the text of its pool.
bool holdsEvery(const QString &password, const QStringList &classes)
{
    return std::all_of(classes.cbegin(), classes.cend(), [&password](const QString &members) {
        const Pool pool(members);
        bool held = false;
        forEachCharacter(password, [&](QStringView character, std::optional<Untypeable>) {
            for (qsizetype index = 0; index < pool.size(); ++index) {
                held = held || pool.at(index) == character;
            }
        });
        return held;
    });
}

// Every password the generator can give for settings, with its probability: every sequence of draws is tried once,
// as an odometer counts, the scripted source recording which ranges each sequence asks for. With every class asked
// for, the generator keeps of each length's draws those that hold a character of each of classes, each with its
// probability among them: listed here from the draws of each length without that condition, kept by the test's own
// check.
QHash<QString, double> everyPassword(const Znaky &znaky, PasswordSettings settings, const QStringList &classes = {})
{
    const bool everyClass = settings.everyClass;
    settings.everyClass = false;
    QHash<quint32, QHash<QString, double>> byLength;
    QList<quint32> script;
    quint32 lengths = 1;
    for (;;) {
        ScriptedRandomSource random(script);
        const QString password = PasswordGenerator(znaky, random).generate(settings).password;
        const QList<quint32> &ranges = random.requests();
        double probability = 1;
        for (quint32 range : ranges) {
            probability /= range;
        }
        lengths = ranges.constFirst();
        if (!everyClass || holdsEvery(password, classes)) {
            byLength[script.value(0)][password] += probability;
        }

        // The last draw that can still grow grows by one; the draws after it depend on it and start again at 0.
        QList<quint32> drawn = script;
        drawn.resize(ranges.size());
        qsizetype last = ranges.size() - 1;
        while (last >= 0 && drawn.at(last) + 1 >= ranges.at(last)) {
            --last;
        }
        if (last < 0) {
            break;
        }
        drawn.resize(last + 1);
        ++drawn[last];
        script = drawn;
    }
    QHash<QString, double> passwords;
    for (const QHash<QString, double> &ofLength : std::as_const(byLength)) {
        double kept = 0;
        for (double probability : ofLength) {
            kept += probability;
        }
        for (auto password = ofLength.cbegin(); password != ofLength.cend(); ++password) {
            passwords[password.key()] += password.value() / kept / lengths;
        }
    }
    return passwords;
}

} // namespace

class TestEntropy : public QObject
{
    Q_OBJECT

private slots:
    void workedByHand_data();
    void workedByHand();
    void matchesEveryPassword_data();
    void matchesEveryPassword();
    void uniqueDecoding_data();
    void uniqueDecoding();
    void passphrases_data();
    void passphrases();
};

namespace {

PasswordSettings everyClass(PasswordSettings settings)
{
    settings.everyClass = true;
    return settings;
}

} // namespace

// Each row's figures are worked out from the pools by hand: n equally likely characters are log2 n bits each, and a
// range of lengths adds what the draw of the length says about the password.
void TestEntropy::workedByHand_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<QString>("specials");
    QTest::addColumn<double>("shannon");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<Decoding>("decoding");

    const PasswordSettings initial; // 8 to 12, lowercase letters and digits
    const QString four = QStringLiteral("!#$%");
    constexpr Decoding exact = Decoding::Unique;

    QTest::newRow("start-up settings: 8 to 12 of 36")
        << initial << four << lg(5) + 10 * lg(36) << lg(5) + 8 * lg(36) << exact;
    QTest::newRow("ten of both cases and digits with a leading letter")
        << withFirstLetter(classes(bounds("10", "10"), true, true, false, LetterCase::Both)) << four
        << lg(52) + 9 * lg(62) << lg(52) + 9 * lg(62) << exact;
    // Lengths 8 to 12 draw 4, 4, 5, 5, 6 consonants and 4, 5, 5, 6, 6 vowels.
    QTest::newRow("pronounceable, 8 to 12") << pronounceable(initial) << four << lg(5) + (24 * lg(20) + 26 * lg(6)) / 5
                                            << lg(5) + 4 * lg(20) + 4 * lg(6) << exact;
    QTest::newRow("pronounceable keeps the drawn length with the first-letter box on")
        << withFirstLetter(pronounceable(bounds("5", "5"))) << four << 2 * lg(20) + 3 * lg(6) << 2 * lg(20) + 3 * lg(6)
        << exact;
    // Lengths 0 and 1 both give one letter: half the draws of the length.
    QTest::newRow("lengths 0 and 1 with a leading letter are one letter")
        << withFirstLetter(bounds("0", "3")) << four << 1.5 + lg(26) + 0.75 * lg(36) << 1 + lg(26) << exact;
    QTest::newRow("lengths of 0 and less are one empty password")
        << bounds("-3", "2") << four << 2.0 / 3 * lg(1.5) + lg(6) / 3 + lg(36) / 2 << lg(1.5) << exact;
    // 32769 of the 65536 lengths give the empty password, the likeliest of all; each of the others adds its 16 bits.
    const double widest
        = 32769.0 / 65536 * lg(65536.0 / 32769) + 32767.0 / 65536 * 16 + lg(36) * (32767.0 * 32768 / 2) / 65536;
    QTest::newRow("widest span") << bounds("-32768", "32767") << four << widest << lg(65536.0 / 32769) << exact;
    QTest::newRow("no class on: every password is empty")
        << classes(initial, false, false, false) << four << 0.0 << 0.0 << exact;
    QTest::newRow("nothing on but the leading letter: every length gives one letter")
        << withFirstLetter(classes(initial, false, false, false, LetterCase::Uppercase)) << four << lg(26) << lg(26)
        << exact;
    QTest::newRow("letters off: the leading letter is still lowercase")
        << withFirstLetter(classes(bounds("10", "10"), false, true, false)) << four << lg(26) + 9 * lg(10)
        << lg(26) + 9 * lg(10) << exact;
    QTest::newRow("no case chosen: the leading letter costs no draw")
        << withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::None)) << four << 2 * lg(10)
        << 2 * lg(10) << exact;
    // "!" is drawn with probability 2/3, "#" with 1/3.
    QTest::newRow("a special twice is twice as likely")
        << classes(bounds("2", "2"), false, false, true) << QStringLiteral("!!#") << 2 * (lg(3) - 2.0 / 3)
        << 2 * lg(1.5) << exact;
    // Of 28 draws, two give "a".
    QTest::newRow("a special that is also a letter weighs that letter")
        << classes(bounds("1", "1"), true, false, true) << QStringLiteral("a!") << lg(28) - 1.0 / 14 << lg(14) << exact;
    QTest::newRow("a grapheme cluster is one character")
        << classes(bounds("3", "3"), false, false, true) << QStringLiteral("e\u0301👨\u200D👩\u200D👧") << 3.0 << 3.0
        << exact;
    // "e" followed by the lone U+0301 reads as the special "e" + U+0301, so the characters no longer split one way
    // only and the figures count every sequence apart: upper bounds, which at a single length happen to be exact.
    QTest::newRow("a lone combining mark after a letter")
        << classes(bounds("2", "2"), true, false, true) << QStringLiteral("\u0301e\u0301") << 2 * lg(28) << 2 * lg(28)
        << Decoding::Ambiguous;
    // "e" and 30 lone marks spell the longest cluster a special character may be too.
    QTest::newRow("the longest cluster, which letters and marks also spell")
        << classes(bounds("1", "1"), true, false, true) << QStringLiteral("\u0301e") + QString(30, u'\u0301') << lg(28)
        << lg(28) << Decoding::Ambiguous;
    // Each character of the chain e, e + U+0301, e + U+0301 U+0301, … up to the 30 marks a special character may
    // hold begins the next, but none ends another, so every password splits one way only.
    QString chain;
    for (int marks = 0; marks <= LongestMarkRun; ++marks) {
        chain += u'e' + QString(marks, u'\u0301');
    }
    QTest::newRow("the chain of 31 accented e")
        << classes(bounds("1", "1"), false, false, true) << chain << lg(31) << lg(31) << exact;
    // Five characters, the blank twice; the two halves make the flag.
    QTest::newRow("halves of a flag") << classes(bounds("2", "2"), false, false, true) << QStringLiteral("🇨 🇿 🇨🇿")
                                      << 2 * (lg(5) - 0.4) << 2 * lg(2.5) << Decoding::Ambiguous;

    // With every class asked for, the passwords of a length are those that hold them all, each as likely as before
    // among them. A letter and a digit in either order: 2 * 26 * 10.
    QTest::newRow("every class: two of lowercase and digits")
        << everyClass(bounds("2", "2")) << four << lg(520) << lg(520) << exact;
    // Inclusion and exclusion over the classes left out: 62^12 - (36^12 + 36^12 + 52^12) + (10^12 + 26^12 + 26^12).
    const double twelve = std::pow(62.0, 12) - 2 * std::pow(36.0, 12) - std::pow(52.0, 12) + std::pow(10.0, 12)
        + 2 * std::pow(26.0, 12);
    QTest::newRow("every class: twelve of both cases and digits")
        << everyClass(classes(bounds("12", "12"), true, true, false, LetterCase::Both)) << four << lg(twelve)
        << lg(twelve) << exact;
    // The leading letter is one of the 52 and counts for its case; the other two hold the other case and a digit.
    QTest::newRow("every class: the leading letter counts for its case")
        << everyClass(withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::Both))) << four
        << lg(2 * 26 * 2 * 26 * 10) << lg(2 * 26 * 2 * 26 * 10) << exact;
    // A digit and a special in either order; "!" stands twice: 20 passwords of 2/60, 20 of 1/60.
    QTest::newRow("every class: a special twice is twice as likely")
        << everyClass(classes(bounds("2", "2"), false, true, true)) << QStringLiteral("!!#")
        << 2.0 / 3 * lg(30) + 1.0 / 3 * lg(60) << lg(30) << exact;
    // Length 3: 36^3 - 26^3 - 10^3 hold both; length 4: 36^4 - 26^4 - 10^4.
    QTest::newRow("every class: each length its own count")
        << everyClass(bounds("3", "4")) << four << 1 + (lg(28080) + lg(1212640)) / 2 << 1 + lg(28080) << exact;
    // The special "a" is a lowercase letter too: the one character that is both.
    QTest::newRow("every class: a special that is also a letter counts for both")
        << everyClass(classes(bounds("1", "1"), true, false, true)) << QStringLiteral("a!") << 0.0 << 0.0 << exact;
    QTest::newRow("every class of none: nothing changes")
        << everyClass(classes(initial, false, false, false)) << four << 0.0 << 0.0 << exact;
}

void TestEntropy::workedByHand()
{
    QFETCH(PasswordSettings, settings);
    QFETCH(QString, specials);
    QFETCH(double, shannon);
    QFETCH(double, minimum);
    QFETCH(Decoding, decoding);

    const Entropy entropy = computed(settings, specials);
    QVERIFY2(
        std::abs(entropy.shannon - shannon) < 1e-9,
        qPrintable(QStringLiteral("Shannon %1, not %2").arg(entropy.shannon, 0, 'f', 12).arg(shannon, 0, 'f', 12)));
    QVERIFY2(
        std::abs(entropy.minimum - minimum) < 1e-9,
        qPrintable(QStringLiteral("minimum %1, not %2").arg(entropy.minimum, 0, 'f', 12).arg(minimum, 0, 'f', 12)));
    QCOMPARE(entropy.decoding, decoding);
}

// Small pools, so that every password can be listed with its probability through the scripted source: the figures
// describe what the generator really draws. Where they are no longer exact they must still bound the truth.
void TestEntropy::matchesEveryPassword_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<QString>("specials");
    QTest::addColumn<QStringList>("classes"); // what every class means, for the rows that ask for it
    QTest::addColumn<bool>("exact");

    const QString four = QStringLiteral("!#$%");
    const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString digits = QStringLiteral("0123456789");
    QTest::newRow("lengths 0 to 3 with a leading letter")
        << withFirstLetter(bounds("0", "3")) << four << QStringList() << true;
    QTest::newRow("pronounceable, 0 to 4, first-letter box on")
        << withFirstLetter(pronounceable(bounds("0", "4"))) << four << QStringList() << true;
    QTest::newRow("nothing on but the leading letter")
        << withFirstLetter(classes(bounds("1", "3"), false, false, false, LetterCase::Uppercase)) << four
        << QStringList() << true;
    QTest::newRow("nothing on at all") << classes(bounds("0", "3"), false, false, false) << four << QStringList()
                                       << true;
    QTest::newRow("no case chosen, with a leading letter")
        << withFirstLetter(classes(bounds("0", "3"), true, true, false, LetterCase::None)) << four << QStringList()
        << true;
    QTest::newRow("specials twice and in the letters")
        << classes(bounds("1", "2"), true, false, true) << QStringLiteral("a!!") << QStringList() << true;
    QTest::newRow("grapheme clusters, bounds reversed")
        << classes(bounds("3", "1"), false, false, true) << QStringLiteral("e\u0301😀!") << QStringList() << true;
    QTest::newRow("a lone combining mark after a letter")
        << classes(bounds("1", "2"), true, false, true) << QStringLiteral("\u0301e\u0301") << QStringList() << false;
    QTest::newRow("halves of a flag") << classes(bounds("0", "3"), false, false, true) << QStringLiteral("🇨 🇿 🇨🇿")
                                      << QStringList() << false;
    QTest::newRow("every class: lowercase and digits, 2 to 3")
        << everyClass(bounds("2", "3")) << four << QStringList {lower, digits} << true;
    QTest::newRow("every class: digits and specials given twice, 2 to 3")
        << everyClass(classes(bounds("3", "2"), false, true, true)) << QStringLiteral("!!#")
        << QStringList {digits, QStringLiteral("!#")} << true;
    QTest::newRow("every class: a leading letter of both cases, then digits")
        << everyClass(withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::Both))) << four
        << QStringList {lower, upper, digits} << true;
    QTest::newRow("every class: a special that is also a letter")
        << everyClass(classes(bounds("1", "2"), true, false, true)) << QStringLiteral("ab!")
        << QStringList {lower, QStringLiteral("ab!")} << true;
}

void TestEntropy::matchesEveryPassword()
{
    QFETCH(PasswordSettings, settings);
    QFETCH(QString, specials);
    QFETCH(QStringList, classes);
    QFETCH(bool, exact);

    Znaky znaky;
    znaky.fill(specials);
    const QHash<QString, double> passwords = everyPassword(znaky, settings, classes);
    double total = 0;
    double shannon = 0;
    double likeliest = 0;
    for (double probability : passwords) {
        total += probability;
        shannon -= probability * lg(probability);
        likeliest = std::max(likeliest, probability);
    }
    QVERIFY(std::abs(total - 1) < 1e-9);

    const Entropy entropy = computed(settings, specials);
    QCOMPARE(entropy.decoding == Decoding::Unique, exact);
    if (exact) {
        QVERIFY2(std::abs(entropy.shannon - shannon) < 1e-9, qPrintable(QString::number(entropy.shannon - shannon)));
        QVERIFY2(std::abs(entropy.minimum + lg(likeliest)) < 1e-9,
                 qPrintable(QString::number(entropy.minimum + lg(likeliest))));
    } else {
        // In these rows some passwords of different lengths read the same, and were counted apart: more bits than
        // there are.
        QVERIFY(entropy.shannon > shannon + 1e-9);
        QVERIFY(entropy.minimum >= -lg(likeliest) - 1e-9);
    }
}

// The test of how pieces split, on pieces of any text: the pools' characters are grapheme clusters, so rows such as
// "a", "ab" show what no pool can.
void TestEntropy::uniqueDecoding_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<Decoding>("decoding");

    QStringList chain; // e, e + U+0301, e + U+0301 U+0301, …: each begins the next, none ends another
    for (int marks = 0; marks < 500; ++marks) {
        chain.append(u'e' + QString(marks, u'\u0301'));
    }
    QTest::newRow("no piece begins another") << QStringList {"a", "ba", "bb"} << DecodingBudget << Decoding::Unique;
    QTest::newRow("the chain of 500 accented e") << chain << DecodingBudget << Decoding::Unique;
    QTest::newRow("the chain of 500, with no budget at all") << chain << qint64(0) << Decoding::Unique;
    // Neither a prefix nor a suffix code: "a" begins "ab" and ends "bba", and yet nothing splits two ways.
    QTest::newRow("neither begins nor ends, still one way")
        << QStringList {"a", "ab", "bba"} << DecodingBudget << Decoding::Unique;
    QTest::newRow("the same when the test may not look")
        << QStringList {"a", "ab", "bba"} << qint64(1) << Decoding::Unchecked;
    QTest::newRow("ab is a and b") << QStringList {"a", "ab", "b"} << DecodingBudget << Decoding::Ambiguous;
    // Found only after two dangling suffixes: abba = a bb a = ab ba.
    QTest::newRow("a split two steps deep")
        << QStringList {"a", "ab", "bb", "ba"} << DecodingBudget << Decoding::Ambiguous;
    QTest::newRow("a piece twice counts once") << QStringList {"ab", "ab", "c"} << DecodingBudget << Decoding::Unique;
    // The EFF list's words with the hyphen as separator: "down" and "shirt" are words, "drop" and "t" are not.
    QTest::newRow("hyphenated words, each with its separator")
        << QStringList {"drop-down-", "down-", "t-shirt-", "shirt-"} << DecodingBudget << Decoding::Unique;
    QTest::newRow("yo and yo-yo") << QStringList {"yo-", "yo-yo-"} << DecodingBudget << Decoding::Ambiguous;
}

void TestEntropy::uniqueDecoding()
{
    QFETCH(QStringList, pieces);
    QFETCH(qint64, budget);
    QFETCH(Decoding, decoding);

    QCOMPARE(::decoding(QList<QStringView>(pieces.cbegin(), pieces.cend()), budget), decoding);
}

// A passphrase of n words from w distinct ones is n log2 w bits when it tells its words apart.
void TestEntropy::passphrases_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("bits");
    QTest::addColumn<Decoding>("decoding");

    QFile file(QStringLiteral(MIRTAVO_WORDLIST));
    QVERIFY(file.open(QIODevice::ReadOnly));
    WordList eff;
    QVERIFY(!readWordList(file, eff));
    QCOMPARE(eff.words.size(), 7776);

    // Four of its words hold a hyphen (drop-down, felt-tip, t-shirt, yo-yo), yet no word with a hyphen after it
    // begins another, so each passphrase splits one way.
    QTest::newRow("six EFF words joined by -") << eff.words << 6 << "-" << 6 * lg(7776) << Decoding::Unique;
    QTest::newRow("six EFF words joined by a space") << eff.words << 6 << " " << 6 * lg(7776) << Decoding::Unique;
    // No EFF word begins another.
    QTest::newRow("EFF words joined by nothing") << eff.words << 4 << "" << 4 * lg(7776) << Decoding::Unique;
    QTest::newRow("a word twice counts once") << QStringList {"x", "y", "x"} << 3 << "-" << 3.0 << Decoding::Unique;
    // a-b is one word or two.
    QTest::newRow("a word that holds the separator")
        << QStringList {"a", "b", "a-b"} << 2 << "-" << 2 * lg(3) << Decoding::Ambiguous;
    QTest::newRow("words that join into others")
        << QStringList {"pass", "word", "password"} << 2 << "" << 2 * lg(3) << Decoding::Ambiguous;
}

void TestEntropy::passphrases()
{
    QFETCH(QStringList, words);
    QFETCH(int, count);
    QFETCH(QString, separator);
    QFETCH(double, bits);
    QFETCH(Decoding, decoding);

    const Entropy entropy = passphraseEntropy(words, count, separator);
    QVERIFY2(std::abs(entropy.shannon - bits) < 1e-9, qPrintable(QString::number(entropy.shannon, 'f', 12)));
    QVERIFY2(std::abs(entropy.minimum - bits) < 1e-9, qPrintable(QString::number(entropy.minimum, 'f', 12)));
    QCOMPARE(entropy.decoding, decoding);
}

QTEST_GUILESS_MAIN(TestEntropy)
#include "tst_entropy.moc"
