// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// On Windows the system's code page of SpecChar.txt is the ANSI code page. Run under a Czech one (1250), a file
// saved by a Czech Notepad must read as the same characters as its UTF-8 twin.

#include "specialcharacters.h"

#include <QTest>

#include <windows.h>

#include <clocale>

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program takes its locale from the system at start, as this does.
        std::setlocale(LC_CTYPE, "");
        if (GetACP() != 1250) {
            QFAIL(qPrintable(
                QStringLiteral("the ANSI code page is %1, not the Czech 1250: run with a Czech locale").arg(GetACP())));
        }
    }

    void czechAnsiFileReadsAsItsUtf8Twin()
    {
        const QString directory = QStringLiteral(MIRTAVO_FIXTURES "/specialchars/");
        const SpecialCharacters ansi = readSpecialCharacters({directory + QStringLiteral("cp1250.txt")});
        const SpecialCharacters twin = readSpecialCharacters({directory + QStringLiteral("cp1250-twin-utf8.txt")});
        QVERIFY(ansi.found);
        QVERIFY(twin.found);
        // Euro sign, low quote, S and s with caron, z with caron, section sign, c with caron, r with caron, a with
        // ogonek: the first five lie where ISO 8859-2 and Latin-1 have control characters.
        const QString expected = QString::fromUtf8("\u20AC\u201E\u0160\u0161\u017E\u00A7\u010D\u0159\u0105");
        QCOMPARE(twin.characters, expected);
        QCOMPARE(ansi.characters, expected);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
