// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "boundparse.h"

#include <QTest>

// Checks parseBound row by row: parse_data pairs a text with whether a bound is expected and which
// one, and Qt Test runs parse() once for each pair. The rows fix the rules together: text that
// starts with no number counts as 0, a fraction is rounded down, and what follows the number is
// ignored. A result outside -32768 to 32767 comes back as an empty optional, not as a clamped
// number.
class TestBoundParse : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestBoundParse::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<int>("value");

    QTest::newRow("empty text counts as zero") << "" << true << 0;
    QTest::newRow("letters count as zero") << "abc" << true << 0;
    QTest::newRow("plain number") << "12" << true << 12;
    QTest::newRow("fraction rounds down") << "7.9" << true << 7;
    QTest::newRow("negative fraction rounds away from zero") << "-2.5" << true << -3;
    QTest::newRow("negative whole number") << "-1" << true << -1;
    QTest::newRow("leading blanks skipped") << " 12" << true << 12;
    QTest::newRow("leading tab skipped") << "\t5" << true << 5;
    QTest::newRow("plus sign") << "+3" << true << 3;
    QTest::newRow("exponent ends the number") << "1e3" << true << 1;
    QTest::newRow("trailing text ignored") << "10 znaků" << true << 10;
    QTest::newRow("fraction without whole part") << ".5" << true << 0;
    QTest::newRow("negative fraction without whole part") << "-.5" << true << -1;
    QTest::newRow("zero fraction keeps a negative whole") << "-4.000" << true << -4;
    QTest::newRow("sign alone") << "-" << true << 0;
    QTest::newRow("blank inside ends the number") << "1 2" << true << 1;
    QTest::newRow("comma is not a decimal separator") << "7,9" << true << 7;
    QTest::newRow("non-ASCII digits are no number") << "١٢" << true << 0;
    QTest::newRow("largest bound") << "32767" << true << 32767;
    QTest::newRow("largest bound with fraction") << "32767.9" << true << 32767;
    QTest::newRow("smallest bound") << "-32768" << true << -32768;
    // In the rows with false the 0 only fills the column; parse() does not look at it.
    QTest::newRow("one above the range") << "32768" << false << 0;
    QTest::newRow("one below the range") << "-32769" << false << 0;
    // The range applies after rounding: -32768.1 goes down to -32769, although its whole part
    // alone would fit.
    QTest::newRow("rounding down leaves the range") << "-32768.1" << false << 0;
    QTest::newRow("huge number does not overflow") << "99999999999999999999" << false << 0;
    QTest::newRow("huge negative number") << "-99999999999999999999" << false << 0;
}

void TestBoundParse::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, inRange);
    QFETCH(int, value);

    const std::optional<int> bound = parseBound(text);
    // A mismatch leaves the function here, so the dereference below is reached only when bound
    // holds a value.
    QCOMPARE(bound.has_value(), inRange);
    if (inRange) {
        QCOMPARE(*bound, value);
    }
}

QTEST_GUILESS_MAIN(TestBoundParse)
#include "tst_boundparse.moc"
