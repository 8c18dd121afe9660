#include "specialcharacters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <clocale>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(MIRTAVO_FIXTURES "/specialchars/") + name;
}

// Selects the C library's character type for one test and restores the previous one afterwards.
class LocaleScope
{
public:
    explicit LocaleScope(const char *name)
        : m_previous(std::setlocale(LC_CTYPE, nullptr))
        , m_available(std::setlocale(LC_CTYPE, name) != nullptr)
    { }
    ~LocaleScope() { std::setlocale(LC_CTYPE, m_previous.constData()); }
    bool isAvailable() const { return m_available; }

private:
    QByteArray m_previous;
    bool m_available;
};

// Hands out its bytes a few at a time, as a pipe or a slow device does.
class TricklingDevice : public QIODevice
{
public:
    explicit TricklingDevice(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 size = std::min<qint64>({maxSize, 3, m_bytes.size()});
        std::copy_n(m_bytes.constData(), size, data);
        m_bytes.remove(0, size);
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
    bool atEnd() const override { return m_bytes.isEmpty(); }

private:
    QByteArray m_bytes;
};

} // namespace

class TestSpecialCharacters : public QObject
{
    Q_OBJECT

private slots:
    void firstLine_data();
    void firstLine();
    void legacyCodePageOfTheLocale();
    void veryLongLineIsReadWhole();
    void lineHandedOutInPiecesIsReadWhole();
    void bytesBeyondUnicodeAreNoCharacters();
    void secondByteOrderMarkIsACharacter();
    void sequenceCutShortIsStillACharacter();
    void unreadableCandidates_data();
    void unreadableCandidates();
    void laterCandidateStandsInForAMissingOne();
    void candidatesBesideTheProgramThenInItsDataDirectory();
};

void TestSpecialCharacters::firstLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("four specials") << "four.txt"
                                   << "!#$%";
    QTest::newRow("duplicates kept") << "duplicates.txt"
                                     << "!!#";
    QTest::newRow("blanks kept") << "blanks.txt"
                                 << " ! \t";
    QTest::newRow("empty first line, more lines") << "empty-first-line.txt"
                                                  << "";
    QTest::newRow("empty file") << "empty.txt"
                                << "";
    QTest::newRow("line ends at CR LF") << "crlf.txt"
                                        << "ab";
    QTest::newRow("line ends at LF") << "lf.txt"
                                     << "ab";
    QTest::newRow("line ends at a lone CR") << "cr.txt"
                                            << "ab";
    QTest::newRow("line without terminator") << "no-terminator.txt"
                                             << "ab";
    QTest::newRow("byte-order mark dropped") << "bom.txt"
                                             << "!#";
    QTest::newRow("non-ASCII in a UTF-8 locale") << "utf8.txt"
                                                 << "§€";
    QTest::newRow("emoji") << "emoji.txt"
                           << "😀!";
}

void TestSpecialCharacters::firstLine()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    const LocaleScope utf8("C.UTF-8");
    QVERIFY(utf8.isAvailable());
    const SpecialCharacters specials = readSpecialCharacters({fixture(file)});
    QVERIFY(specials.found);
    QCOMPARE(specials.characters, expected);
    QCOMPARE(specials.path, fixture(file));
    QVERIFY(specials.attempts.isEmpty());
}

void TestSpecialCharacters::legacyCodePageOfTheLocale()
{
    // § č ¤ in ISO 8859-2, the 8-bit code page of an older Czech system. Qt alone would take them for UTF-8.
    {
        const LocaleScope latin2("cs_CZ.ISO-8859-2");
        if (!latin2.isAvailable()) {
            QSKIP("the locale cs_CZ.ISO-8859-2 is not generated here (scripts/install-deps.sh --test makes it)");
        }
        QCOMPARE(readSpecialCharacters({fixture(QStringLiteral("latin2.txt"))}).characters, QStringLiteral("§č¤"));
        // A file saved as UTF-8 is UTF-8 there too: such bytes are almost never meant as ISO 8859-2.
        QCOMPARE(readSpecialCharacters({fixture(QStringLiteral("utf8.txt"))}).characters, QStringLiteral("§€"));
    }
    // Bytes that are no text in the locale's encoding are read as UTF-8.
    const LocaleScope ascii("C");
    QCOMPARE(readSpecialCharacters({fixture(QStringLiteral("utf8.txt"))}).characters, QStringLiteral("§€"));
}

void TestSpecialCharacters::veryLongLineIsReadWhole()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    const QByteArray line = QByteArray("!#$%&").repeated(2 * 1024 * 1024); // 10 MiB
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(line + "\r\nnot part of the pool\r\n");
    }
    const SpecialCharacters specials = readSpecialCharacters({path});
    QVERIFY(specials.found);
    QCOMPARE(specials.characters.size(), line.size());
    QCOMPARE(specials.characters.toLatin1(), line);
}

void TestSpecialCharacters::lineHandedOutInPiecesIsReadWhole()
{
    TricklingDevice device("!#$%&()*+,-./:;\r\nrest");
    QString line;
    QVERIFY(readFirstLine(device, line));
    QCOMPARE(line, QStringLiteral("!#$%&()*+,-./:;"));
}

void TestSpecialCharacters::bytesBeyondUnicodeAreNoCharacters()
{
    // The C library's UTF-8 decodes this to a value past U+10FFFF; the pool must hold real characters only.
    const LocaleScope utf8("C.UTF-8");
    QVERIFY(utf8.isAvailable());
    const QByteArray beyond("\xF7\xAB\xBB\xAB!");
    const QString decoded = decodeSystem8Bit(beyond);
    QCOMPARE(decoded, QString::fromUtf8(beyond));
    QVERIFY(decoded.endsWith(u'!'));
    QVERIFY(std::none_of(decoded.cbegin(), decoded.cend(), [](QChar c) { return c.isSurrogate(); }));
}

void TestSpecialCharacters::secondByteOrderMarkIsACharacter()
{
    // Only the file's own mark is dropped; one after it is a zero-width no-break space of the line, in any locale.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF\xEF\xBB\xBF!\r\n");
    }
    for (const char *locale : {"C.UTF-8", "C"}) {
        const LocaleScope scope(locale);
        QVERIFY(scope.isAvailable());
        QCOMPARE(readSpecialCharacters({path}).characters, QStringLiteral("\uFEFF!"));
    }
}

void TestSpecialCharacters::sequenceCutShortIsStillACharacter()
{
    // The first two bytes of a three-byte character, at the end of the line.
    const LocaleScope utf8("C.UTF-8");
    QVERIFY(utf8.isAvailable());
    const QByteArray cutShort("!\xEE\xA4");
    QCOMPARE(decodeSystem8Bit(cutShort), QString::fromUtf8(cutShort));
    QVERIFY(decodeSystem8Bit(cutShort).endsWith(QChar::ReplacementCharacter));
}

void TestSpecialCharacters::unreadableCandidates_data()
{
    QTest::addColumn<bool>("makeDirectory");
    QTest::addColumn<FileProblem>("problem");

    QTest::newRow("missing file") << false << FileProblem::NotFound;
    QTest::newRow("a directory in its place") << true << FileProblem::IsDirectory;
}

void TestSpecialCharacters::unreadableCandidates()
{
    QFETCH(bool, makeDirectory);
    QFETCH(FileProblem, problem);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    if (makeDirectory) {
        QVERIFY(QDir().mkdir(path));
    }

    const SpecialCharacters specials = readSpecialCharacters({path});
    QVERIFY(!specials.found);
    QCOMPARE(specials.attempts.size(), 1);
    QCOMPARE(specials.attempts.first().path, path);
    QCOMPARE(specials.attempts.first().problem, problem);
}

void TestSpecialCharacters::laterCandidateStandsInForAMissingOne()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString missing = directory.filePath(QStringLiteral("SpecChar.txt"));
    const SpecialCharacters specials = readSpecialCharacters({missing, fixture(QStringLiteral("four.txt"))});
    QVERIFY(specials.found);
    QCOMPARE(specials.characters, QStringLiteral("!#$%"));
    QCOMPARE(specials.path, fixture(QStringLiteral("four.txt")));
}

void TestSpecialCharacters::candidatesBesideTheProgramThenInItsDataDirectory()
{
    QCOMPARE(specialCharacterFileCandidates(QStringLiteral("/opt/mirtavo/bin")),
             QStringList({QStringLiteral("/opt/mirtavo/bin/SpecChar.txt"),
                          QStringLiteral("/opt/mirtavo/share/mirtavo/SpecChar.txt")}));
}

QTEST_GUILESS_MAIN(TestSpecialCharacters)
#include "tst_specialcharacters.moc"
