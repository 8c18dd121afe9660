// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "passwordgenerator.h"
#include "randomsource.h"
#include "scriptedrandomsource.h"
#include "uniformdraw.h"
#include "znaky.h"

#include <QTest>

// Tests the random numbers behind the passwords at three levels. Scripted words go through
// uniformFromWords to pin which words are refused and how many are used up. A scripted source then
// records how PasswordGenerator opens and closes its draws around one generate call. Last,
// SodiumRandomSource itself is checked for a fresh stream at each opening and for results below
// the bound, whether its draws are open or closed. Each test function builds its own source, so no
// state passes from one row to the next.
class TestRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void refusalOfBiasedWords_data();
    void refusalOfBiasedWords();
    void eachGenerateOpensItsDrawsOnce_data();
    void eachGenerateOpensItsDrawsOnce();
    void eachOpeningHasAStreamOfItsOwn();
    void drawsStayInRange_data();
    void drawsStayInRange();
};

void TestRandomSource::refusalOfBiasedWords_data()
{
    QTest::addColumn<quint32>("upperBound");
    QTest::addColumn<QList<quint32>>("words");
    QTest::addColumn<quint32>("expected");
    QTest::addColumn<int>("wordsUsed");

    // 2^32 mod 3 = 1, 2^32 mod 10 = 6, 2^32 mod (2^31 + 1) = 2^31 - 1: the words below are refused.
    QTest::newRow("bound 1 takes no word") << 1U << QList<quint32> {5} << 0U << 0;
    // A word below 2^32 mod the bound is refused, and the first one taken is reduced by the bound:
    // 0 is below 1, then 7 mod 3 = 1, so two words are used.
    QTest::newRow("bound 3 refuses 0") << 3U << QList<quint32> {0, 7} << 1U << 2;
    QTest::newRow("bound 3 takes 1") << 3U << QList<quint32> {1} << 1U << 1;
    QTest::newRow("bound 10 refuses 0 to 5") << 10U << QList<quint32> {0, 5, 6} << 6U << 3;
    QTest::newRow("bound 10 takes the top word") << 10U << QList<quint32> {0xFFFFFFFF} << 5U << 1;
    // 0x7FFFFFFE is one short of the remainder 2^31 - 1 and is refused; 0x7FFFFFFF just reaches it
    // and, being below the bound, comes back unchanged.
    QTest::newRow("bound 2^31 + 1 refuses nearly half")
        << 0x80000001U << QList<quint32> {0x7FFFFFFE, 0x7FFFFFFF} << 0x7FFFFFFFU << 2;
    QTest::newRow("a power of two refuses nothing") << 0x80000000U << QList<quint32> {0} << 0U << 1;
}

void TestRandomSource::refusalOfBiasedWords()
{
    QFETCH(quint32, upperBound);
    QFETCH(QList<quint32>, words);
    QFETCH(quint32, expected);
    QFETCH(int, wordsUsed);

    int used = 0;
    // The count goes up with each word asked for. Past the end of the list value() gives 0 instead
    // of failing an assertion, so a surplus request shows up in the count.
    const quint32 value = uniformFromWords(upperBound, [&] { return words.value(used++, 0); });
    QCOMPARE(value, expected);
    QCOMPARE(used, wordsUsed);
}

void TestRandomSource::eachGenerateOpensItsDrawsOnce_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<bool>("pronounceable");
    QTest::addColumn<bool>("firstLetter");
    QTest::addColumn<int>("timesOpened");

    QTest::newRow("initial settings") << "8" << false << false << 1;
    QTest::newRow("forced first letter") << "8" << false << true << 1;
    QTest::newRow("pronounceable") << "8" << true << false << 1;
    // A bound out of range draws nothing, so it needs no key.
    QTest::newRow("bound out of range") << "70000" << false << false << 0;
}

void TestRandomSource::eachGenerateOpensItsDrawsOnce()
{
    QFETCH(QString, lower);
    QFETCH(bool, pronounceable);
    QFETCH(bool, firstLetter);
    QFETCH(int, timesOpened);

    Znaky znaky;
    znaky.fill(QStringLiteral("!#"));
    ScriptedRandomSource random;
    PasswordSettings settings;
    settings.lowerBound = lower;
    settings.pronounceable = pronounceable;
    settings.firstLetter = firstLetter;
    PasswordGenerator(znaky, random).generate(settings);

    QCOMPARE(random.timesOpened(), timesOpened);
    QVERIFY2(!random.isOpen(), "the draws stay open after the Generate");
    QVERIFY2(!random.drewWhileClosed(), "a draw came outside the Generate's own");
}

void TestRandomSource::eachOpeningHasAStreamOfItsOwn()
{
    // A key that is not taken afresh (left wiped to zeros, or kept from before) gives two openings one stream.
    const auto firstWords = [](SodiumRandomSource &random) {
        // The object needs a name: a temporary would be gone before the first draw. It lasts until
        // the lambda returns, so each call is one opening.
        const RandomDraws draws(random);
        QList<quint32> words;
        for (int i = 0; i < 8; ++i) {
            // With this bound 2^32 leaves a remainder of 1, so nearly whole words are compared,
            // and eight equal in a row by chance are out of the question.
            words.append(random.uniform(0xFFFFFFFF));
        }
        return words;
    };
    SodiumRandomSource random;
    const QList<quint32> first = firstWords(random);
    const QList<quint32> second = firstWords(random);
    SodiumRandomSource another;
    QVERIFY(first != second);
    QVERIFY(first != firstWords(another));
}

void TestRandomSource::drawsStayInRange_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<quint32>("upperBound");

    for (const bool open : {true, false}) {
        const char *state = open ? "open" : "closed";
        for (const quint32 upperBound : {1U, 2U, 36U, 65536U, 0x80000001U, 0xFFFFFFFFU}) {
            QTest::addRow("%s, bound %u", state, upperBound) << open << upperBound;
        }
    }
}

void TestRandomSource::drawsStayInRange()
{
    QFETCH(bool, open);
    QFETCH(quint32, upperBound);

    // 2000 draws run through several refills of the stream.
    SodiumRandomSource random;
    // The optional opens the draws only in the "open" rows, yet keeps them open through the loop.
    // Declared after the source, it is destroyed before it.
    std::optional<RandomDraws> draws;
    if (open) {
        draws.emplace(random);
    }
    for (int i = 0; i < 2000; ++i) {
        QVERIFY(random.uniform(upperBound) < upperBound);
    }
}

QTEST_GUILESS_MAIN(TestRandomSource)
#include "tst_randomsource.moc"
