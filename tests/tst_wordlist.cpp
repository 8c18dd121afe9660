// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "scriptedrandomsource.h"
#include "wordlist.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

// Checks reading a word list from a device and drawing a passphrase from a list of words. Qt Test
// runs read() and draw() once for each row that read_data() and draw_data() supply, while
// theShippedList() reads a real file from disk. The reading tests compare the returned problem,
// the words kept and the number of lines left out. The drawing test replaces chance with a
// scripted source, then asks that source what was requested of it.
class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void theShippedList();
    void draw_data();
    void draw();
};

void TestWordList::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // QTest checks the type of each streamed value against its column, which is why the rows spell
    // zero as qsizetype(0): a plain 0 is an int and would stop the run.
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<qsizetype>("leftOut");
    QTest::addColumn<std::optional<FileProblem>>("problem");

    const std::optional<FileProblem> fine;
    QTest::newRow("one word a line") << QByteArray("apple\nbanana\ncherry\n") << WordListLimit
                                     << QStringList {"apple", "banana", "cherry"} << qsizetype(0) << fine;
    // Blank lines do not add to leftOut, and the last word counts even without a line break after
    // it.
    QTest::newRow("blank lines skipped, blanks around a word dropped")
        << QByteArray("\n  apple \n\t\n\nbanana") << WordListLimit << QStringList {"apple", "banana"} << qsizetype(0)
        << fine;
    QTest::newRow("CR LF, LF and a lone CR")
        << QByteArray("a\r\nb\rc\nd") << WordListLimit << QStringList {"a", "b", "c", "d"} << qsizetype(0) << fine;
    // The repeat is dropped without adding to leftOut, and the word keeps the place of its first
    // appearance.
    QTest::newRow("a word given twice counts once")
        << QByteArray("yo-yo\nkiwi\nyo-yo\n") << WordListLimit << QStringList {"yo-yo", "kiwi"} << qsizetype(0) << fine;
    QTest::newRow("dice before the word, as the EFF lays it out")
        << QByteArray("11111\tabacus\n66666\tzoom\n") << WordListLimit << QStringList {"abacus", "zoom"} << qsizetype(0)
        << fine;
    // 7 is no side of a die, so the tab stays and leaves the line out; a number alone is a word.
    QTest::newRow("other numbers stay") << QByteArray("17\tx\n1234\n") << WordListLimit << QStringList {"1234"}
                                        << qsizetype(1) << fine;
    // The explicit length of 30 is needed because the data holds a NUL, at which QByteArray would
    // otherwise end the text. It must be changed along with the bytes.
    QTest::newRow("a word with a control or format character is left out")
        << QByteArray("ok\nnul\x00here\nzero\xE2\x80\x8Bwidth\nfine\n", 30) << WordListLimit
        << QStringList {"ok", "fine"} << qsizetype(2) << fine;
    // Little-endian pairs: the last two bytes, 1B 01, are U+011B. The length of 16 keeps the zero
    // bytes in.
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEs\0l\0o\0v\0o\0\n\0\x1B\x01", 16) << WordListLimit
                                          << QStringList {"slovo", QStringLiteral("ě")} << qsizetype(0) << fine;
    QTest::newRow("UTF-8 without a mark")
        << QByteArray("žluťoučký\nkůň") << WordListLimit
        << QStringList {QStringLiteral("žluťoučký"), QStringLiteral("kůň")} << qsizetype(0) << fine;
    // A list without words is no problem to the reader; it gives an empty list.
    QTest::newRow("no words at all") << QByteArray("\n \n") << WordListLimit << QStringList() << qsizetype(0) << fine;
    // The limit counts bytes, line break included: four letters and the break make 5, which still
    // passes, while the six bytes of the next row do not.
    QTest::newRow("just at the limit") << QByteArray("abcd\n") << qsizetype(5) << QStringList {"abcd"} << qsizetype(0)
                                       << fine;
    QTest::newRow("past the limit") << QByteArray("abcde\n") << qsizetype(5) << QStringList() << qsizetype(0)
                                    << std::optional(FileProblem::TooLarge);
}

void TestWordList::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, words);
    QFETCH(qsizetype, leftOut);
    QFETCH(std::optional<FileProblem>, problem);

    // QBuffer reads from bytes through the pointer, so bytes must outlive it.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    WordList list;
    QCOMPARE(readWordList(buffer, list, limit), problem);
    // After a problem the list is not compared, so the words and leftOut of such a row have no
    // effect.
    if (!problem) {
        QCOMPARE(list.words, words);
        QCOMPARE(list.leftOut, leftOut);
    }
}

// The EFF's large list as shipped: 7,776 words, each after its dice.
void TestWordList::theShippedList()
{
    QFile file(QStringLiteral(MIRTAVO_WORDLIST));
    QVERIFY(file.open(QIODevice::ReadOnly));
    WordList list;
    QVERIFY(!readWordList(file, list));
    QCOMPARE(list.words.size(), 7776);
    QCOMPARE(list.leftOut, 0);
    QCOMPARE(list.words.constFirst(), QStringLiteral("abacus"));
    QCOMPARE(list.words.constLast(), QStringLiteral("zoom"));
    // A hyphen belongs to the word and must neither split it nor leave it out.
    for (const char *hyphenated : {"drop-down", "felt-tip", "t-shirt", "yo-yo"}) {
        QVERIFY(list.words.contains(QLatin1String(hyphenated)));
    }
}

void TestWordList::draw_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<quint32>>("script");
    QTest::addColumn<QString>("passphrase");

    const QStringList words {"alpha", "bravo", "charlie", "delta"};
    // Each script number is an index into words: 3, 0, 2, 1 picks delta, alpha, charlie, bravo.
    QTest::newRow("each word one draw of all of them")
        << words << 4 << "-" << QList<quint32> {3, 0, 2, 1} << "delta-alpha-charlie-bravo";
    QTest::newRow("a word may come twice") << words << 3 << " " << QList<quint32> {1, 1, 1} << "bravo bravo bravo";
    QTest::newRow("one word has no separator") << words << 1 << "-" << QList<quint32> {2} << "charlie";
    QTest::newRow("an empty separator") << words << 2 << "" << QList<quint32> {0, 3} << "alphadelta";
}

void TestWordList::draw()
{
    QFETCH(QStringList, words);
    QFETCH(int, count);
    QFETCH(QString, separator);
    QFETCH(QList<quint32>, script);
    QFETCH(QString, passphrase);

    ScriptedRandomSource random(script);
    QCOMPARE(drawPassphrase(words, count, separator, random), passphrase);
    // Every draw must ask for the full list size, here 4, 4, 4, 4 for four words and not 4, 3, 2,
    // 1, since words may repeat. It also rules out additional draws.
    QCOMPARE(random.requests(), QList<quint32>(count, quint32(words.size())));
    QVERIFY(random.scriptFitsRequests());
    // One key for the whole passphrase, as for one password.
    QCOMPARE(random.timesOpened(), 1);
    QVERIFY(!random.drewWhileClosed());
}

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
