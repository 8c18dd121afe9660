#include "entropy.h"
#include "passwordgenerator.h"
#include "passwordplan.h"
#include "passwordsettings.h"
#include "scriptedrandomsource.h"
#include "znaky.h"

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

// Every password the generator can give for settings, with its probability: every sequence of draws is tried once,
// as an odometer counts, the scripted source recording which ranges each sequence asks for.
QHash<QString, double> everyPassword(const Znaky &znaky, const PasswordSettings &settings)
{
    QHash<QString, double> passwords;
    QList<quint32> script;
    for (;;) {
        ScriptedRandomSource random(script);
        const QString password = PasswordGenerator(znaky, random).generate(settings).password;
        const QList<quint32> &ranges = random.requests();
        double probability = 1;
        for (quint32 range : ranges) {
            probability /= range;
        }
        passwords[password] += probability;

        // The last draw that can still grow grows by one; the draws after it depend on it and start again at 0.
        QList<quint32> drawn = script;
        drawn.resize(ranges.size());
        qsizetype last = ranges.size() - 1;
        while (last >= 0 && drawn.at(last) + 1 >= ranges.at(last)) {
            --last;
        }
        if (last < 0) {
            return passwords;
        }
        drawn.resize(last + 1);
        ++drawn[last];
        script = drawn;
    }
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
};

// Each row's figures are worked out from the pools by hand: n equally likely characters are log2 n bits each, and a
// range of lengths adds what the draw of the length says about the password.
void TestEntropy::workedByHand_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<QString>("specials");
    QTest::addColumn<double>("shannon");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("exact");

    const PasswordSettings initial; // 8 to 12, lowercase letters and digits
    const QString four = QStringLiteral("!#$%");

    QTest::newRow("start-up settings: 8 to 12 of 36")
        << initial << four << lg(5) + 10 * lg(36) << lg(5) + 8 * lg(36) << true;
    QTest::newRow("ten of both cases and digits with a leading letter")
        << withFirstLetter(classes(bounds("10", "10"), true, true, false, LetterCase::Both)) << four
        << lg(52) + 9 * lg(62) << lg(52) + 9 * lg(62) << true;
    // Lengths 8 to 12 draw 4, 4, 5, 5, 6 consonants and 4, 5, 5, 6, 6 vowels.
    QTest::newRow("pronounceable, 8 to 12") << pronounceable(initial) << four << lg(5) + (24 * lg(20) + 26 * lg(6)) / 5
                                            << lg(5) + 4 * lg(20) + 4 * lg(6) << true;
    QTest::newRow("pronounceable keeps the drawn length with the first-letter box on")
        << withFirstLetter(pronounceable(bounds("5", "5"))) << four << 2 * lg(20) + 3 * lg(6) << 2 * lg(20) + 3 * lg(6)
        << true;
    // Lengths 0 and 1 both give one letter: half the draws of the length.
    QTest::newRow("lengths 0 and 1 with a leading letter are one letter")
        << withFirstLetter(bounds("0", "3")) << four << 1.5 + lg(26) + 0.75 * lg(36) << 1 + lg(26) << true;
    QTest::newRow("lengths of 0 and less are one empty password")
        << bounds("-3", "2") << four << 2.0 / 3 * lg(1.5) + lg(6) / 3 + lg(36) / 2 << lg(1.5) << true;
    // 32769 of the 65536 lengths give the empty password, the likeliest of all; each of the others adds its 16 bits.
    const double widest
        = 32769.0 / 65536 * lg(65536.0 / 32769) + 32767.0 / 65536 * 16 + lg(36) * (32767.0 * 32768 / 2) / 65536;
    QTest::newRow("widest span") << bounds("-32768", "32767") << four << widest << lg(65536.0 / 32769) << true;
    QTest::newRow("no class on: every password is empty")
        << classes(initial, false, false, false) << four << 0.0 << 0.0 << true;
    QTest::newRow("nothing on but the leading letter: every length gives one letter")
        << withFirstLetter(classes(initial, false, false, false, LetterCase::Uppercase)) << four << lg(26) << lg(26)
        << true;
    QTest::newRow("letters off: the leading letter is still lowercase")
        << withFirstLetter(classes(bounds("10", "10"), false, true, false)) << four << lg(26) + 9 * lg(10)
        << lg(26) + 9 * lg(10) << true;
    QTest::newRow("no case chosen: the leading letter costs no draw")
        << withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::None)) << four << 2 * lg(10)
        << 2 * lg(10) << true;
    // "!" is drawn with probability 2/3, "#" with 1/3.
    QTest::newRow("a special twice is twice as likely")
        << classes(bounds("2", "2"), false, false, true) << QStringLiteral("!!#") << 2 * (lg(3) - 2.0 / 3)
        << 2 * lg(1.5) << true;
    // Of 28 draws, two give "a".
    QTest::newRow("a special that is also a letter weighs that letter")
        << classes(bounds("1", "1"), true, false, true) << QStringLiteral("a!") << lg(28) - 1.0 / 14 << lg(14) << true;
    QTest::newRow("a grapheme cluster is one character")
        << classes(bounds("3", "3"), false, false, true) << QStringLiteral("e\u0301👨\u200D👩\u200D👧") << 3.0 << 3.0
        << true;
    // "e" followed by the lone U+0301 reads as the special "e" + U+0301, so the characters no longer split one way
    // only and the figures count every sequence apart: upper bounds, which at a single length happen to be exact.
    QTest::newRow("a lone combining mark after a letter")
        << classes(bounds("2", "2"), true, false, true) << QStringLiteral("\u0301e\u0301") << 2 * lg(28) << 2 * lg(28)
        << false;
    // "e" and 30 lone marks spell the longest cluster a special character may be too.
    QTest::newRow("the longest cluster, which letters and marks also spell")
        << classes(bounds("1", "1"), true, false, true) << QStringLiteral("\u0301e") + QString(30, u'\u0301') << lg(28)
        << lg(28) << false;
    // Five characters, the blank twice; the two halves make the flag.
    QTest::newRow("halves of a flag") << classes(bounds("2", "2"), false, false, true) << QStringLiteral("🇨 🇿 🇨🇿")
                                      << 2 * (lg(5) - 0.4) << 2 * lg(2.5) << false;
}

void TestEntropy::workedByHand()
{
    QFETCH(PasswordSettings, settings);
    QFETCH(QString, specials);
    QFETCH(double, shannon);
    QFETCH(double, minimum);
    QFETCH(bool, exact);

    const Entropy entropy = computed(settings, specials);
    QVERIFY2(
        std::abs(entropy.shannon - shannon) < 1e-9,
        qPrintable(QStringLiteral("Shannon %1, not %2").arg(entropy.shannon, 0, 'f', 12).arg(shannon, 0, 'f', 12)));
    QVERIFY2(
        std::abs(entropy.minimum - minimum) < 1e-9,
        qPrintable(QStringLiteral("minimum %1, not %2").arg(entropy.minimum, 0, 'f', 12).arg(minimum, 0, 'f', 12)));
    QCOMPARE(entropy.exact, exact);
}

// Small pools, so that every password can be listed with its probability through the scripted source: the figures
// describe what the generator really draws. Where they are no longer exact they must still bound the truth.
void TestEntropy::matchesEveryPassword_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<QString>("specials");
    QTest::addColumn<bool>("exact");

    const QString four = QStringLiteral("!#$%");
    QTest::newRow("lengths 0 to 3 with a leading letter") << withFirstLetter(bounds("0", "3")) << four << true;
    QTest::newRow("pronounceable, 0 to 4, first-letter box on")
        << withFirstLetter(pronounceable(bounds("0", "4"))) << four << true;
    QTest::newRow("nothing on but the leading letter")
        << withFirstLetter(classes(bounds("1", "3"), false, false, false, LetterCase::Uppercase)) << four << true;
    QTest::newRow("nothing on at all") << classes(bounds("0", "3"), false, false, false) << four << true;
    QTest::newRow("no case chosen, with a leading letter")
        << withFirstLetter(classes(bounds("0", "3"), true, true, false, LetterCase::None)) << four << true;
    QTest::newRow("specials twice and in the letters")
        << classes(bounds("1", "2"), true, false, true) << QStringLiteral("a!!") << true;
    QTest::newRow("grapheme clusters, bounds reversed")
        << classes(bounds("3", "1"), false, false, true) << QStringLiteral("e\u0301😀!") << true;
    QTest::newRow("a lone combining mark after a letter")
        << classes(bounds("1", "2"), true, false, true) << QStringLiteral("\u0301e\u0301") << false;
    QTest::newRow("halves of a flag") << classes(bounds("0", "3"), false, false, true) << QStringLiteral("🇨 🇿 🇨🇿")
                                      << false;
}

void TestEntropy::matchesEveryPassword()
{
    QFETCH(PasswordSettings, settings);
    QFETCH(QString, specials);
    QFETCH(bool, exact);

    Znaky znaky;
    znaky.fill(specials);
    const QHash<QString, double> passwords = everyPassword(znaky, settings);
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
    QCOMPARE(entropy.exact, exact);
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

QTEST_GUILESS_MAIN(TestEntropy)
#include "tst_entropy.moc"
