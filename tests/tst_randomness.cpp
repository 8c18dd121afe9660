// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "passwordgenerator.h"
#include "passwordplan.h"
#include "randomsource.h"
#include "znaky.h"

#include <QHash>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <random>

namespace {

// Each check fails a correct generator with probability 1e-7; with the handful of checks here a correct generator
// fails this test about once in a million runs, while a biased draw of even a few per cent fails it every time.
constexpr double standardNormalQuantile = 5.1993; // upper 1e-7 point

// The chi-square value that a correct generator exceeds with that probability (Wilson–Hilferty).
double chiSquareCritical(int degreesOfFreedom)
{
    const double k = degreesOfFreedom;
    // Needs at least two categories, since 0 degrees of freedom would divide by zero. For 36
    // characters k is 35, h about 0.00635, and the result about 97.7.
    const double h = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - h + standardNormalQuantile * std::sqrt(h), 3.0);
}

// Pearson's statistic of the observed counts against the expected shares of each category.
double chiSquare(const QHash<QString, int> &observed, const QHash<QString, double> &expectedShare, int total)
{
    double statistic = 0;
    // Goes through the expected categories, so one that was never drawn counts with its whole
    // expected number: value() gives 0 for it. An observed category without a share adds nothing.
    for (auto category = expectedShare.cbegin(); category != expectedShare.cend(); ++category) {
        const double expected = category.value() * total;
        const double difference = observed.value(category.key()) - expected;
        statistic += difference * difference / expected;
    }
    return statistic;
}

QHash<QString, double> uniformOver(const QStringList &categories)
{
    QHash<QString, double> shares;
    for (const QString &category : categories) {
        // Adds up instead of assigning, so a category listed twice gets a double share: !, !, #
        // would give 2/3 and 1/3.
        shares[category] += 1.0 / categories.size();
    }
    return shares;
}

QStringList charactersOf(const QString &pool)
{
    QStringList characters;
    for (QChar c : pool) {
        characters.append(QString(c));
    }
    return characters;
}

PasswordSettings fixedLength(int length)
{
    PasswordSettings settings;
    settings.lowerBound = settings.upperBound = QString::number(length);
    return settings;
}

// How often each character occurs in the given number of passwords, and how many characters they hold.
std::pair<QHash<QString, int>, int> characterCounts(const PasswordGenerator &generator,
                                                    const PasswordSettings &settings, int passwords)
{
    QHash<QString, int> observed;
    int total = 0;
    for (int i = 0; i < passwords; ++i) {
        const QString password = generator.generate(settings).password;
        for (QChar c : password) {
            ++observed[QString(c)];
        }
        total += int(password.size());
    }
    return {observed, total};
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in, and a
// failure has to end the calling test. With n categories there are n - 1 degrees of freedom, as
// the shares add up to 1.
#define VERIFY_UNIFORM(observed, shares, total)                                                                        \
    do {                                                                                                               \
        const double statistic = chiSquare(observed, shares, total);                                                   \
        const double critical = chiSquareCritical(int(shares.size()) - 1);                                             \
        QVERIFY2(observed.size() <= shares.size(), "a character outside the pool was drawn");                          \
        QVERIFY2(statistic < critical,                                                                                 \
                 qPrintable(QStringLiteral("chi-square %1 exceeds %2").arg(statistic).arg(critical)));                 \
    } while (false)

} // namespace

class TestRandomness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void charactersOfTheInitialSettings();
    void charactersOfTheLongestPasswords();
    void lengthsOverTheRange_data();
    void lengthsOverTheRange();
    void firstLetterAndTheRest();
    void duplicateSpecialsWeighTheDraw();
    void pronounceablePositions();
    void everyClassAmongThoseThatHoldThem_data();
    void everyClassAmongThoseThatHoldThem();
    void freshGeneratorsDiffer();
    void slightBiasIsCaught();

private:
    // Filled once before the first test; the tests read from it and must not refill it, as later
    // ones count on the same pools.
    Znaky m_znaky;
    SodiumRandomSource m_random;
};

void TestRandomness::initTestCase()
{
    m_znaky.fill(QStringLiteral("!#$%"));
}

void TestRandomness::charactersOfTheInitialSettings()
{
    const PasswordGenerator generator(m_znaky, m_random);
    // 20000 passwords of 12 give 240000 characters, about 6667 for each of the 36.
    const auto [observed, total] = characterCounts(generator, fixedLength(12), 20000);
    VERIFY_UNIFORM(observed, uniformOver(charactersOf(m_znaky.text(Znaky::Lowercase) + m_znaky.text(Znaky::Digits))),
                   total);
}

void TestRandomness::charactersOfTheLongestPasswords()
{
    // Each of these runs through hundreds of refills of one Generate's stream.
    const PasswordGenerator generator(m_znaky, m_random);
    const auto [observed, total] = characterCounts(generator, fixedLength(32767), 12);
    VERIFY_UNIFORM(observed, uniformOver(charactersOf(m_znaky.text(Znaky::Lowercase) + m_znaky.text(Znaky::Digits))),
                   total);
}

void TestRandomness::lengthsOverTheRange_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");

    QTest::newRow("initial bounds 8 to 12") << "8"
                                            << "12";
    QTest::newRow("reversed bounds 12 to 8") << "12"
                                             << "8";
    QTest::newRow("bounds 1 to 40") << "1"
                                    << "40";
}

void TestRandomness::lengthsOverTheRange()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);

    PasswordSettings settings;
    settings.lowerBound = lower;
    settings.upperBound = upper;
    settings.letters = false; // the digits alone make every length visible at the lowest cost
    // The bounds may come reversed, while the categories must run upwards: 12 and 8 still give 8
    // to 12, with 4000 passwords expected for each of the 5 lengths.
    const int shortest = std::min(lower.toInt(), upper.toInt());
    const int longest = std::max(lower.toInt(), upper.toInt());
    QStringList lengths;
    for (int length = shortest; length <= longest; ++length) {
        lengths.append(QString::number(length));
    }

    const PasswordGenerator generator(m_znaky, m_random);
    QHash<QString, int> observed;
    const int total = 20000;
    for (int i = 0; i < total; ++i) {
        ++observed[QString::number(generator.generate(settings).password.size())];
    }
    VERIFY_UNIFORM(observed, uniformOver(lengths), total);
}

void TestRandomness::firstLetterAndTheRest()
{
    PasswordSettings settings = fixedLength(2);
    settings.firstLetter = true;
    settings.letterCase = LetterCase::Both;
    const QString letters = m_znaky.text(Znaky::Lowercase) + m_znaky.text(Znaky::Uppercase);

    const PasswordGenerator generator(m_znaky, m_random);
    QHash<QString, int> first;
    QHash<QString, int> rest;
    const int total = 30000;
    for (int i = 0; i < total; ++i) {
        const QString password = generator.generate(settings).password;
        QCOMPARE(password.size(), 2);
        ++first[password.left(1)];
        ++rest[password.mid(1)];
    }
    // The two places have different pools, 52 letters against 62 letters and digits, so they are
    // counted apart; mixed together they would fit neither set of shares.
    VERIFY_UNIFORM(first, uniformOver(charactersOf(letters)), total);
    VERIFY_UNIFORM(rest, uniformOver(charactersOf(letters + m_znaky.text(Znaky::Digits))), total);
}

void TestRandomness::duplicateSpecialsWeighTheDraw()
{
    Znaky znaky;
    znaky.fill(QStringLiteral("!!#"));
    PasswordSettings settings = fixedLength(1);
    settings.letters = settings.digits = false;
    settings.specials = true;

    const PasswordGenerator generator(znaky, m_random);
    QHash<QString, int> observed;
    const int total = 30000;
    for (int i = 0; i < total; ++i) {
        ++observed[generator.generate(settings).password];
    }
    // Two of the three places hold !, so about 20000 of the 30000 draws should be ! and 10000 #.
    const QHash<QString, double> shares {{QStringLiteral("!"), 2.0 / 3.0}, {QStringLiteral("#"), 1.0 / 3.0}};
    VERIFY_UNIFORM(observed, shares, total);
}

void TestRandomness::pronounceablePositions()
{
    PasswordSettings settings = fixedLength(2);
    settings.pronounceable = true;

    const PasswordGenerator generator(m_znaky, m_random);
    QHash<QString, int> consonants;
    QHash<QString, int> vowels;
    const int total = 30000;
    for (int i = 0; i < total; ++i) {
        const QString password = generator.generate(settings).password;
        // Length 2 is one consonant and one vowel, which gives 1500 expected draws for each of 20
        // consonants and 5000 for each of 6 vowels.
        ++consonants[password.left(1)];
        ++vowels[password.mid(1)];
    }
    VERIFY_UNIFORM(consonants, uniformOver(charactersOf(m_znaky.text(Znaky::Consonants))), total);
    VERIFY_UNIFORM(vowels, uniformOver(charactersOf(m_znaky.text(Znaky::Vowels))), total);
}

void TestRandomness::everyClassAmongThoseThatHoldThem_data()
{
    QTest::addColumn<QString>("specials");
    QTest::newRow("two specials") << QStringLiteral("!#");
    QTest::newRow("a special twice") << QStringLiteral("!!#");
}

// Three characters of digits and specials, each class at least once: each of the 720 passwords that hold both (of the
// 12^3 from digits and "!#") as likely as its draws make it among them, a special that stands twice twice as likely.
// Placing one of each class and drawing the third from all would make the passwords with two digits too rare.
void TestRandomness::everyClassAmongThoseThatHoldThem()
{
    QFETCH(QString, specials);
    Znaky znaky;
    znaky.fill(specials);
    PasswordSettings settings = fixedLength(3);
    settings.letters = false;
    settings.specials = true;
    settings.everyClass = true;

    const QString pool = znaky.text(Znaky::Digits) + specials;
    QHash<QString, double> shares;
    double held = 0;
    for (QChar first : pool) {
        for (QChar second : pool) {
            for (QChar third : pool) {
                const QString password = QString(first) + second + third;
                const bool digit = std::any_of(password.cbegin(), password.cend(), [](QChar c) { return c.isDigit(); });
                const bool special
                    = std::any_of(password.cbegin(), password.cend(), [](QChar c) { return !c.isDigit(); });
                if (digit && special) {
                    shares[password] += 1;
                    held += 1;
                }
            }
        }
    }
    for (double &share : shares) {
        share /= held;
    }
    const PasswordPlan plan(znaky, settings);
    const PasswordGenerator generator(znaky, m_random);
    QHash<QString, int> observed;
    const int total = 60000;
    for (int i = 0; i < total; ++i) {
        ++observed[generator.generate(plan).password];
    }
    VERIFY_UNIFORM(observed, shares, total);
}

void TestRandomness::freshGeneratorsDiffer()
{
    // A source started in a fixed state would give every start of the program the same first lengths.
    const auto firstLengths = [] {
        QProcess process;
        process.start(QStringLiteral(FIRST_LENGTHS), QStringList());
        // A program that fails to start, runs too long or ends with an error gives an empty text,
        // and the line counts below then fail instead of comparing nothing with nothing.
        return process.waitForFinished() && process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
    };
    const QByteArray first = firstLengths();
    const QByteArray second = firstLengths();
    QCOMPARE(first.count('\n'), 8);
    QCOMPARE(second.count('\n'), 8);
    QVERIFY(first != second);
}

void TestRandomness::slightBiasIsCaught()
{
    // The checks above must have the power to see a flaw: a source that gives 0 one time in fifty too often.
    class BiasedSource final : public RandomSource
    {
    public:
        quint32 uniform(quint32 upperBound) override
        {
            // One word decides on the forced 0 and a second one supplies the ordinary draw. With
            // 36 characters, a gets 1/50 + 49/50 x 1/36, about 4.7 per cent instead of 2.8.
            return m_engine() % 50 == 0 ? 0 : quint32(m_engine() % upperBound);
        }

    private:
        // The fixed seed makes the outcome the same in every run, so this check does not depend on
        // chance.
        std::mt19937 m_engine {20261218};
    } biased;

    const PasswordGenerator generator(m_znaky, biased);
    const auto [observed, total] = characterCounts(generator, fixedLength(12), 20000);
    const QHash<QString, double> shares
        = uniformOver(charactersOf(m_znaky.text(Znaky::Lowercase) + m_znaky.text(Znaky::Digits)));
    // The bias gives about 11300 times a where 6667 are expected, and so a statistic in the
    // thousands against a critical value near 98.
    QVERIFY(chiSquare(observed, shares, total) > chiSquareCritical(int(shares.size()) - 1));
}

QTEST_GUILESS_MAIN(TestRandomness)
#include "tst_randomness.moc"
