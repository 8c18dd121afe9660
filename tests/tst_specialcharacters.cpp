// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "specialcharacterfiles.h"
#include "specialcharacters.h"
#include "znaky.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <future>

namespace {

// Selects the C library's character type for one test and restores the previous one afterwards.
class LocaleScope
{
public:
    // The initialisers run in the order of the members, so the old name is asked for before the
    // new locale is set. It is copied into a QByteArray, because the next setlocale() may
    // overwrite the returned text.
    explicit LocaleScope(const char *name)
        : m_previous(std::setlocale(LC_CTYPE, nullptr))
        , m_available(std::setlocale(LC_CTYPE, name) != nullptr)
    { }
    // If the requested locale was missing, setlocale() changed nothing, and this sets the same
    // name again without effect. It runs on the early return of QSKIP and QVERIFY too.
    ~LocaleScope() { std::setlocale(LC_CTYPE, m_previous.constData()); }
    bool isAvailable() const { return m_available; }

private:
    QByteArray m_previous;
    bool m_available;
};

// Restores the environment variables named, as they were, at the end of a test.
class EnvironmentScope
{
public:
    explicit EnvironmentScope(QList<QByteArray> names)
        : m_names(std::move(names))
    {
        for (const QByteArray &name : std::as_const(m_names)) {
            m_values.append(qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                        : std::nullopt);
        }
    }
    ~EnvironmentScope()
    {
        for (qsizetype index = 0; index < m_names.size(); ++index) {
            if (m_values.at(index)) {
                qputenv(m_names.at(index).constData(), *m_values.at(index));
            } else {
                qunsetenv(m_names.at(index).constData());
            }
        }
    }

private:
    QList<QByteArray> m_names;
    QList<std::optional<QByteArray>> m_values;
};

// MinGW's C runtime (MSVCRT) has no UTF-8 locale at all: there a case that needs one says so and stops, and
// tests/windows/tst_codepage reads the file in the ANSI code page as Windows does. Everywhere else it must exist.
#define REQUIRE_UTF8_LOCALE(scope)                                                                                     \
    do {                                                                                                               \
        if (!(scope).isAvailable() && QSysInfo::productType() == QLatin1String("windows")) {                           \
            QSKIP("MinGW's C runtime (MSVCRT) has no UTF-8 locale");                                                   \
        }                                                                                                              \
        QVERIFY((scope).isAvailable());                                                                                \
    } while (false)

// Hands out its bytes a few at a time, as a pipe or a slow device does.
class TricklingDevice : public QIODevice
{
public:
    explicit TricklingDevice(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    // A sequential device has no size and no position to seek to, so a reader can only go on until
    // the end.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // At most 3 bytes, whatever was asked for; the result is 0 once nothing is left.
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

// Hands out a few bytes, then fails, as a disk that is pulled out does.
class FailingDevice : public QIODevice
{
public:
    FailingDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_handedOut || maxSize < 2) {
            setErrorString(QStringLiteral("the disk is gone"));
            return -1;
        }
        m_handedOut = true;
        std::copy_n("!#", 2, data);
        return 2;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool m_handedOut = false;
};

// Returns nothing because QVERIFY and QCOMPARE leave the function with a plain return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // Closed when the function ends, which writes out QFile's buffer before a test reads the path.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList charactersOf(const Pool &pool)
{
    QStringList characters;
    for (qsizetype index = 0; index < pool.size(); ++index) {
        // One string per pool entry and not per code point: a joined emoji or an accented letter
        // stays in one piece.
        characters.append(pool.at(index).toString());
    }
    return characters;
}

} // namespace

class TestSpecialCharacters : public QObject
{
    Q_OBJECT

private slots:
    void firstLine_data();
    void firstLine();
    void legacyCodePageOfTheLocale();
    void byteOrderMarkOutranksTheLocale_data();
    void byteOrderMarkOutranksTheLocale();
    void lineAtTheLimitIsReadWhole();
    void lineHandedOutInPiecesIsReadWhole();
    void brokenUtf16_data();
    void brokenUtf16();
    void limitCountsTheBytesOfTheLine_data();
    void limitCountsTheBytesOfTheLine();
    void bytesBeyondUnicodeAreNoCharacters();
    void secondByteOrderMarkIsACharacter();
    void sequenceCutShortIsStillACharacter();
    void unreadableCandidates_data();
    void unreadableCandidates();
    void fileOfSizeZeroIsReadToItsEnd();
    void deviceThatFailsToReadIsAnError();
    void unusableCandidateEndsTheSearch_data();
    void unusableCandidateEndsTheSearch();
    void laterCandidateStandsInForAMissingOne();
    void typeableCharacters_data();
    void typeableCharacters();
    void untypeableCharactersOfAFileAreLeftOut_data();
    void untypeableCharactersOfAFileAreLeftOut();
    void everyEmojiOfUnicodeIsKeptWhole();
    void candidatesInTheirOrder_data();
    void candidatesInTheirOrder();
    void firstCandidateThereIsRead_data();
    void firstCandidateThereIsRead();
};

void TestSpecialCharacters::firstLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("four specials") << "four.txt"
                                   << "!#$%";
    QTest::newRow("duplicates kept") << "duplicates.txt"
                                     << "!!#";
    // Reading keeps the tab; it is left out only later, by Znaky::fill().
    QTest::newRow("blanks kept") << "blanks.txt"
                                 << " ! \t";
    // An empty first line is a valid answer: the file counts as found, and the lines after it are
    // not searched for characters.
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
    QTest::newRow("non-ASCII in UTF-8 without a mark") << "utf8.txt"
                                                       << "§€";
    QTest::newRow("emoji") << "emoji.txt"
                           << "😀!";
    QTest::newRow("UTF-16 little endian with its mark") << "utf16le.txt"
                                                        << "§€😀!";
    QTest::newRow("UTF-16 big endian with its mark") << "utf16be.txt"
                                                     << "§€😀!";
    QTest::newRow("UTF-8 with its mark") << "utf8-bom.txt"
                                         << "§€";
}

void TestSpecialCharacters::firstLine()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    // Marked, ASCII or valid UTF-8, each of these files reads the same in every locale.
    const SpecialCharacters specials = readSpecialCharacters({specialCharacterFixture(file)});
    QVERIFY(specials.found);
    QCOMPARE(specials.characters, expected);
    QCOMPARE(specials.path, specialCharacterFixture(file));
    // attempts holds the candidates that could not be used, so a first one that works leaves it
    // empty.
    QVERIFY(specials.attempts.isEmpty());
}

void TestSpecialCharacters::legacyCodePageOfTheLocale()
{
    // § č ¤ in ISO 8859-2, the 8-bit code page of an older Czech system. Qt alone would take them for UTF-8.
    {
        // The block around it restores the old locale before the next one is chosen below.
        const LocaleScope latin2("cs_CZ.ISO-8859-2");
        // Asked before any reading: without the locale, the bytes would be decoded in whichever
        // one was set before.
        if (!latin2.isAvailable()) {
            QSKIP("the locale cs_CZ.ISO-8859-2 is not generated here (scripts/install-deps.sh --test makes it)");
        }
        QCOMPARE(readSpecialCharacters({specialCharacterFixture(QStringLiteral("latin2.txt"))}).characters,
                 QStringLiteral("§č¤"));
        // A file saved as UTF-8 is UTF-8 there too: such bytes are almost never meant as ISO 8859-2.
        QCOMPARE(readSpecialCharacters({specialCharacterFixture(QStringLiteral("utf8.txt"))}).characters,
                 QStringLiteral("§€"));
    }
    // Bytes that are no text in the locale's encoding are read as UTF-8.
    const LocaleScope ascii("C");
    QCOMPARE(readSpecialCharacters({specialCharacterFixture(QStringLiteral("utf8.txt"))}).characters,
             QStringLiteral("§€"));
}

void TestSpecialCharacters::byteOrderMarkOutranksTheLocale_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("UTF-8") << "utf8-bom.txt";
    QTest::newRow("UTF-16 little endian") << "utf16le.txt";
    QTest::newRow("UTF-16 big endian") << "utf16be.txt";
}

void TestSpecialCharacters::byteOrderMarkOutranksTheLocale()
{
    // Every byte is a character in ISO 8859-2, so without the mark the file would read as a row of Czech letters.
    QFETCH(QString, file);
    const LocaleScope latin2("cs_CZ.ISO-8859-2");
    if (!latin2.isAvailable()) {
        QSKIP("the locale cs_CZ.ISO-8859-2 is not generated here (scripts/install-deps.sh --test makes it)");
    }
    // Only the start is compared, because the UTF-16 files go on with an emoji and !, while the
    // UTF-8 one ends after the euro sign.
    QVERIFY(readSpecialCharacters({specialCharacterFixture(file)}).characters.startsWith(QStringLiteral("§€")));
}

void TestSpecialCharacters::lineAtTheLimitIsReadWhole()
{
    // Many chunks long, and not a byte shorter than the limit.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    // Four bytes repeated SpecialLineLimit / 4 times fill the limit exactly when it is divisible
    // by four.
    const QByteArray line = QByteArray("!#$%").repeated(SpecialLineLimit / 4);
    // The 3 bytes of the mark come on top of the limit and must not count; the second line would
    // show up if reading went past the terminator.
    writeFile(path, "\xEF\xBB\xBF" + line + "\r\nnot part of the pool\r\n");
    const SpecialCharacters specials = readSpecialCharacters({path});
    QVERIFY(specials.found);
    QCOMPARE(specials.characters.size(), line.size());
    QCOMPARE(specials.characters.toLatin1(), line);
}

void TestSpecialCharacters::lineHandedOutInPiecesIsReadWhole()
{
    // The 15 characters make five pieces of 3, so the terminator begins a new piece and the text
    // has to be put together from the earlier ones.
    TricklingDevice device("!#$%&()*+,-./:;\r\nrest");
    QString line;
    QVERIFY(!readFirstLine(device, line).has_value());
    QCOMPARE(line, QStringLiteral("!#$%&()*+,-./:;"));

    // The mark and the UTF-16 terminator are split between pieces too.
    TricklingDevice utf16(QByteArray::fromHex("fffe210023000d000a00"));
    // The pieces are fffe21, 002300, 0d000a and 00, so ! and the line feed are cut in half. line
    // still holds the first result and has to be replaced, not extended.
    QVERIFY(!readFirstLine(utf16, line).has_value());
    QCOMPARE(line, QStringLiteral("!#"));
}

void TestSpecialCharacters::brokenUtf16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // 2100 is a whole character; the odd last byte becomes one U+FFFD instead of disappearing.
    QTest::newRow("a byte left over after a character") << QByteArray::fromHex("fffe210000") << "!\uFFFD";
    QTest::newRow("a byte alone") << QByteArray::fromHex("feff00") << "\uFFFD";
    // Left for the pool to count; a decoder that made it U+FFFD would hide what it was.
    QTest::newRow("half a pair") << QByteArray::fromHex("fffe3dd821000d00") << QString(QChar(0xD83D)) + u'!';
}

void TestSpecialCharacters::brokenUtf16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    TricklingDevice device(bytes);
    QString line;
    // Damaged text is not a FileProblem: the line is delivered with what could be decoded.
    QVERIFY(!readFirstLine(device, line).has_value());
    QCOMPARE(line, expected);
}

void TestSpecialCharacters::limitCountsTheBytesOfTheLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("tooLong");
    QTest::addColumn<int>("limit");

    // The terminator does not count: abcd is 4 bytes of line, and CR LF comes after.
    QTest::newRow("8-bit line at the limit") << QByteArray("abcd\r\nrest") << false << 4;
    QTest::newRow("8-bit line past the limit") << QByteArray("abcde\r\n") << true << 4;
    QTest::newRow("8-bit line past the limit, no terminator") << QByteArray("abcde") << true << 4;
    QTest::newRow("the mark is not counted") << QByteArray::fromHex("efbbbf61626364") << false << 4;
    // The limit is in bytes and not in characters: two UTF-16 characters fill 4.
    QTest::newRow("UTF-16 line at the limit") << QByteArray::fromHex("fffe610062000a00") << false << 4;
    // The pieces end in the middle of the terminator, one byte past the limit.
    QTest::newRow("UTF-16 terminator split just past the limit")
        << QByteArray::fromHex("feff006100620063000a") << false << 6;
    // Three characters are 6 bytes, over the limit of 4, although as characters they would fit.
    QTest::newRow("UTF-16 line past the limit") << QByteArray::fromHex("feff006100620063000a") << true << 4;
}

void TestSpecialCharacters::limitCountsTheBytesOfTheLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, tooLong);
    QFETCH(int, limit);

    TricklingDevice device(bytes);
    QString line;
    const std::optional<FileProblem> problem = readFirstLine(device, line, limit);
    QCOMPARE(problem == FileProblem::LineTooLong, tooLong);
    // The comparison above gives false for any other problem as well, so this one makes sure that
    // a line within the limit has none.
    QCOMPARE(problem.has_value(), tooLong);
}

void TestSpecialCharacters::bytesBeyondUnicodeAreNoCharacters()
{
    // The C library's UTF-8 decodes this to a value past U+10FFFF; the pool must hold real characters only.
    const LocaleScope utf8("C.UTF-8");
    REQUIRE_UTF8_LOCALE(utf8);
    // The last escape stops at !, which is no hexadecimal digit; a letter from a to f there would
    // be read as part of it.
    const QByteArray beyond("\xF7\xAB\xBB\xAB!");
    const QString decoded = decodeSystem8Bit(beyond);
    QCOMPARE(decoded, QString::fromUtf8(beyond));
    QVERIFY(decoded.endsWith(u'!'));
    // A value past U+10FFFF split into two UTF-16 halves would leave surrogates, which is what
    // this rules out.
    QVERIFY(std::none_of(decoded.cbegin(), decoded.cend(), [](QChar c) { return c.isSurrogate(); }));
}

void TestSpecialCharacters::secondByteOrderMarkIsACharacter()
{
    // Only the file's own mark is dropped; one after it is a zero-width no-break space of the line, in any locale.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    {
        // The block closes the file, so its bytes are written before the loop reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF\xEF\xBB\xBF!\r\n");
    }
    for (const char *locale : {"C", "C.UTF-8"}) {
        const LocaleScope scope(locale);
        REQUIRE_UTF8_LOCALE(scope);
        // Two marks in the file, one U+FEFF in the text: the first is consumed, and ! follows the
        // second.
        QCOMPARE(readSpecialCharacters({path}).characters, QStringLiteral("\uFEFF!"));
    }
}

void TestSpecialCharacters::sequenceCutShortIsStillACharacter()
{
    // The first two bytes of a three-byte character, at the end of the line.
    const LocaleScope utf8("C.UTF-8");
    REQUIRE_UTF8_LOCALE(utf8);
    const QByteArray cutShort("!\xEE\xA4");
    QCOMPARE(decodeSystem8Bit(cutShort), QString::fromUtf8(cutShort));
    // Dropping the incomplete bytes in silence would make this look like a line of one character;
    // the U+FFFD shows that something was there.
    QVERIFY(decodeSystem8Bit(cutShort).endsWith(QChar::ReplacementCharacter));
}

void TestSpecialCharacters::unreadableCandidates_data()
{
    QTest::addColumn<UnusableCandidate>("candidate");
    QTest::addColumn<FileProblem>("problem");

    QTest::newRow("missing file") << UnusableCandidate::Missing << FileProblem::NotFound;
    QTest::newRow("a directory in its place") << UnusableCandidate::Directory << FileProblem::IsDirectory;
    QTest::newRow("a FIFO that nobody writes") << UnusableCandidate::Fifo << FileProblem::NotRegularFile;
    QTest::newRow("a link to an endless device") << UnusableCandidate::EndlessDevice << FileProblem::NotRegularFile;
    QTest::newRow("a socket, which cannot be opened at all")
        << UnusableCandidate::Socket << FileProblem::NotRegularFile;
    QTest::newRow("a link that leads to itself") << UnusableCandidate::LinkLoop << FileProblem::LinkLoop;
    QTest::newRow("a file its owner may not read") << UnusableCandidate::Unreadable << FileProblem::AccessDenied;
    QTest::newRow("a file in a folder that cannot be searched")
        << UnusableCandidate::InUnsearchableFolder << FileProblem::AccessDenied;
    QTest::newRow("a file of size 0 that fails to read") << UnusableCandidate::ReadError << FileProblem::ReadFailed;
    QTest::newRow("a first line that never ends") << UnusableCandidate::LineWithoutEnd << FileProblem::LineTooLong;
    QTest::newRow("a first line that ends too late")
        << UnusableCandidate::LineTooLongBeforeItsEnd << FileProblem::LineTooLong;
}

void TestSpecialCharacters::unreadableCandidates()
{
    QFETCH(UnusableCandidate, candidate);
    QFETCH(FileProblem, problem);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    QString why;
    const auto searchable = qScopeGuard([&path] { makeSearchableAgain(path); });
    if (!makeUnusableCandidate(candidate, path, why)) {
        QSKIP(qPrintable(why));
    }
    if (problem == FileProblem::AccessDenied && readableAnyway(path)) {
        QSKIP("this process reads every file (root does; tst_cli drops that right)");
    }

    // Run aside, so that a reader stuck on the FIFO fails the test instead of hanging it; a writer then sets it free.
    auto reading = std::async(std::launch::async, [&path] { return readSpecialCharacters({path}); });
    if (reading.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        QFile writer(path);
        writer.open(QIODevice::WriteOnly);
        writer.close();
        reading.wait();
        QFAIL("reading the candidate waited for another program");
    }
    const SpecialCharacters specials = reading.get();
    QVERIFY(!specials.found);
    QCOMPARE(specials.attempts.size(), 1);
    QCOMPARE(specials.attempts.first().path, path);
    QCOMPARE(specials.attempts.first().problem, problem);
    // The system's own words say why an open or a read failed where no reason of ours does.
    QCOMPARE(specials.attempts.first().detail.isEmpty(), problem != FileProblem::ReadFailed);
}

void TestSpecialCharacters::fileOfSizeZeroIsReadToItsEnd()
{
    // The files of /proc say they hold nothing, and are read all the same. Wine shows Linux's /proc, as another
    // process sees it.
    const QString name = QStringLiteral("/proc/self/comm");
    if (QSysInfo::productType() == QLatin1String("windows") || !QFileInfo::exists(name)) {
        QSKIP("no /proc here");
    }
    QCOMPARE(QFileInfo(name).size(), 0);
    const SpecialCharacters specials = readSpecialCharacters({name});
    QVERIFY(specials.found);
    // The kernel keeps 15 bytes of the program's name.
    QCOMPARE(specials.characters, QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15));
}

void TestSpecialCharacters::deviceThatFailsToReadIsAnError()
{
    // Standard input, say, read by the rules of a file: a read that fails is no end of it.
    FailingDevice device;
    const SpecialCharacters specials = readSpecialCharacters(device, QStringLiteral("-"));
    QVERIFY(!specials.found);
    QCOMPARE(specials.attempts.size(), 1);
    QCOMPARE(specials.attempts.first().path, QStringLiteral("-"));
    QCOMPARE(specials.attempts.first().problem, FileProblem::ReadFailed);
    QCOMPARE(specials.attempts.first().detail, QStringLiteral("the disk is gone"));
}

void TestSpecialCharacters::unusableCandidateEndsTheSearch_data()
{
    QTest::addColumn<UnusableCandidate>("candidate");
    QTest::newRow("a directory") << UnusableCandidate::Directory;
    QTest::newRow("a first line past the limit") << UnusableCandidate::LineWithoutEnd;
}

void TestSpecialCharacters::unusableCandidateEndsTheSearch()
{
    // A file the user put there and cannot be read is an error of its own, not passed over for another file.
    QFETCH(UnusableCandidate, candidate);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString missing = directory.filePath(QStringLiteral("missing/SpecChar.txt"));
    const QString unusable = directory.filePath(QStringLiteral("SpecChar.txt"));
    QString why;
    QVERIFY(makeUnusableCandidate(candidate, unusable, why));
    const SpecialCharacters specials
        = readSpecialCharacters({missing, unusable, specialCharacterFixture(QStringLiteral("four.txt"))});
    QVERIFY(!specials.found);
    QCOMPARE(specials.characters, QString());
    QCOMPARE(specials.attempts.size(), 2);
    QCOMPARE(specials.attempts.at(0).path, missing);
    QCOMPARE(specials.attempts.at(0).problem, FileProblem::NotFound);
    QCOMPARE(specials.attempts.at(1).path, unusable);
}

void TestSpecialCharacters::laterCandidateStandsInForAMissingOne()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString missing = directory.filePath(QStringLiteral("SpecChar.txt"));
    const SpecialCharacters specials
        = readSpecialCharacters({missing, specialCharacterFixture(QStringLiteral("four.txt"))});
    QVERIFY(specials.found);
    QCOMPARE(specials.characters, QStringLiteral("!#$%"));
    QCOMPARE(specials.path, specialCharacterFixture(QStringLiteral("four.txt")));
}

void TestSpecialCharacters::typeableCharacters_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<LeftOutCharacters>("leftOut");

    const QString family = QStringLiteral("👨\u200D👩\u200D👧");
    const QString scotland = QStringLiteral("🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F");
    QString loneSurrogates;
    loneSurrogates.append(QChar(0xD83D)).append(u'!').append(QChar(0xDE00));

    QTest::newRow("blanks, letters and signs stay")
        << QStringLiteral(" a\u00A0§ ") << QStringList {" ", "a", "\u00A0", "§", " "} << LeftOutCharacters {};
    QTest::newRow("accent written as its own code point")
        << QStringLiteral("e\u0301!") << QStringList {"e\u0301", "!"} << LeftOutCharacters {};
    QTest::newRow("family emoji joined by U+200D")
        << family + u'!' << QStringList {family, "!"} << LeftOutCharacters {};
    QTest::newRow("flag of two regional indicators")
        << QStringLiteral("🇨🇿🇸🇰") << QStringList {"🇨🇿", "🇸🇰"} << LeftOutCharacters {};
    QTest::newRow("flag of a tag sequence") << scotland << QStringList {scotland} << LeftOutCharacters {};
    QTest::newRow("private use stays") << QStringLiteral("\uE000") << QStringList {"\uE000"} << LeftOutCharacters {};
    QTest::newRow("NUL, tab, DEL and a C1 control")
        << QStringLiteral("!\u0000#\t$\u007F%\u0085") << QStringList {"!", "#", "$", "%"}
        << LeftOutCharacters {{Untypeable::Control, 4}};
    QTest::newRow("right-to-left override")
        << QStringLiteral("a\u202Eb") << QStringList {"a", "b"} << LeftOutCharacters {{Untypeable::Format, 1}};
    QTest::newRow("zero-width joiner on its own")
        << QStringLiteral("\u200D!") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Format, 1}};
    QTest::newRow("joiner after a character joins nothing")
        << QStringLiteral("!\u200D#\u200C👨\u200D") << QStringList {"!", "#", "👨"}
        << LeftOutCharacters {{Untypeable::Format, 3}};
    QTest::newRow("soft hyphen, zero-width space and a byte-order mark")
        << QStringLiteral("\u00AD\u200B\uFEFF!") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Format, 3}};
    QTest::newRow("halves of a surrogate pair apart")
        << loneSurrogates << QStringList {"!"} << LeftOutCharacters {{Untypeable::Surrogate, 2}};
    QTest::newRow("unassigned code point and noncharacters")
        << QStringLiteral("\u0378!\uFFFF\U0010FFFE") << QStringList {"!"}
        << LeftOutCharacters {{Untypeable::Unassigned, 3}};
    QTest::newRow("replacement character")
        << QStringLiteral("\uFFFD!") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Replacement, 1}};
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("\u2028!\u2029") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Separator, 2}};

    // Invisible code points inside a character: each of these looks like the character without them.
    const LeftOutCharacters oneInvisible {{Untypeable::Invisible, 1}};
    QTest::newRow("tags after a sign, then an accent")
        << QStringLiteral("!\U000E0041\U000E0042\u0301") << QStringList {} << oneInvisible;
    QTest::newRow("zero-width joiner before an accent")
        << QStringLiteral("x\u200D\u0301") << QStringList {} << oneInvisible;
    QTest::newRow("zero-width non-joiner before an accent")
        << QStringLiteral("x\u200C\u0301") << QStringList {} << oneInvisible;
    QTest::newRow("a tag and the cancel tag after a letter")
        << QStringLiteral("x\U000E0041\U000E007F") << QStringList {} << oneInvisible;
    QTest::newRow("only the character that holds one is left out")
        << QStringLiteral("!x\u200C\u0301#") << QStringList {"!", "#"} << oneInvisible;
    QTest::newRow("combining grapheme joiner") << QStringLiteral("e\u034F\u0301") << QStringList {} << oneInvisible;
    QTest::newRow("Hangul fillers") << QStringLiteral("\u3164\uFFA0\u115F\u1161\u1100\u1160") << QStringList {}
                                    << LeftOutCharacters {{Untypeable::Invisible, 4}};
    QTest::newRow("variation selectors outside an emoji variation sequence")
        << QStringLiteral("x\uFE0F\u2764\uFE0F\uFE0F\u2229\uFE00\u8FBB\U000E0100") << QStringList {}
        << LeftOutCharacters {{Untypeable::Invisible, 4}};
    QTest::newRow("a joiner between an emoji and an accent")
        << QStringLiteral("😀\u0301\u200D😀") << QStringList {} << oneInvisible;
    QTest::newRow("a tag sequence on another base than the black flag")
        << QStringLiteral("😀\U000E0067\U000E0062\U000E007F") << QStringList {} << oneInvisible;
    QTest::newRow("the black flag and the cancel tag without tags between")
        << QStringLiteral("🏴\U000E007F") << QStringList {} << oneInvisible;
    QTest::newRow("tags without their cancel tag end the flag")
        << QStringLiteral("🏴\U000E0067\U000E0062") << QStringList {"🏴"}
        << LeftOutCharacters {{Untypeable::Format, 2}};
    // Visible as it is, a sign that spans the digits after it is a format character all the same.
    QTest::newRow("a prepended concatenation mark") << QStringLiteral("\u0600\u0661") << QStringList {} << oneInvisible;

    // What emoji pickers type stays whole.
    const QStringList emoji {
        QStringLiteral("\u2764\uFE0F"), // red heart, emoji style
        QStringLiteral("\u2764\uFE0E"), // text style
        QStringLiteral("1\uFE0F\u20E3"), // keycap 1
        QStringLiteral("🏳\uFE0F\u200D🌈"), // rainbow flag
        QStringLiteral("🧑🏽\u200D🚀"), // astronaut with a skin tone
        QStringLiteral("🏴\u200D\u2620\uFE0F"), // pirate flag
        QStringLiteral("👁\uFE0F\u200D🗨\uFE0F"), // eye in a speech bubble
        // Kiss with two skin tones, ten code points: as long as Unicode's emoji sequences come.
        QStringLiteral("👩🏻\u200D\u2764\uFE0F\u200D💋\u200D👨🏼"),
        QStringLiteral("🏴\U000E0067\U000E0062\U000E0077\U000E006C\U000E0073\U000E007F"), // flag of Wales
    };
    QTest::newRow("emoji sequences") << emoji.join(QString()) << emoji << LeftOutCharacters {};

    // The longest character kept, and one code point more.
    const QString longestChain = QStringLiteral("👨🏻") + QStringLiteral("\u200D👩").repeated(15);
    QTest::newRow("32 code points") << longestChain << QStringList {longestChain} << LeftOutCharacters {};
    QTest::newRow("33 code points") << longestChain + QStringLiteral("\U0001F3FB") << QStringList {}
                                    << LeftOutCharacters {{Untypeable::TooLong, 1}};
    QTest::newRow("30 marks on a letter") << QStringLiteral("e") + QString(30, u'\u0301') + u'!'
                                          << QStringList {"e" + QString(30, u'\u0301'), "!"} << LeftOutCharacters {};
    QTest::newRow("31 marks on a letter") << QStringLiteral("e") + QString(31, u'\u0301') + u'!' << QStringList {"!"}
                                          << LeftOutCharacters {{Untypeable::TooLong, 1}};
    // U+0344 decomposes into two marks: 16 of them are 32 in a row.
    QTest::newRow("32 marks once decomposed") << QStringLiteral("e") + QString(16, u'\u0344') << QStringList {}
                                              << LeftOutCharacters {{Untypeable::TooLong, 1}};
    QTest::newRow("a megabyte of marks on one letter")
        << QStringLiteral("!e") + QString(524287, u'\u0301') << QStringList {"!"}
        << LeftOutCharacters {{Untypeable::TooLong, 1}};
}

void TestSpecialCharacters::typeableCharacters()
{
    QFETCH(QString, line);
    QFETCH(QStringList, characters);
    QFETCH(LeftOutCharacters, leftOut);

    Znaky znaky;
    QCOMPARE(znaky.fill(line), leftOut);
    QCOMPARE(charactersOf(znaky.pool(Znaky::Specials)), characters);
    QCOMPARE(znaky.text(Znaky::Specials), characters.join(QString()));
}

void TestSpecialCharacters::untypeableCharactersOfAFileAreLeftOut_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<LeftOutCharacters>("leftOut");

    // A NUL, U+202E, a U+200D that joins nothing and a byte that is no UTF-8, between characters that stay.
    QTest::newRow("UTF-8") << "untypeable.txt" << QStringList {"!", "#", "$", "%", "e\u0301", "👨\u200D👩\u200D👧"}
                           << LeftOutCharacters {
                                  {Untypeable::Control, 1}, {Untypeable::Format, 2}, {Untypeable::Replacement, 1}};
    // Read as 8-bit text, every other character of this file would be a NUL.
    QTest::newRow("UTF-16 saved by a Windows editor")
        << "utf16le.txt" << QStringList {"§", "€", "😀", "!"} << LeftOutCharacters {};
    QTest::newRow("tab among blanks") << "blanks.txt" << QStringList {" ", "!", " "}
                                      << LeftOutCharacters {{Untypeable::Control, 1}};
    // Tags, a joiner and a non-joiner inside four characters, between a ZWJ family and a flag of tags that stay.
    QTest::newRow("invisible code points inside characters")
        << "invisible-inside.txt"
        << QStringList {"#", "👨\u200D👩\u200D👧", "🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", "$"}
        << LeftOutCharacters {{Untypeable::Invisible, 4}};
}

void TestSpecialCharacters::untypeableCharactersOfAFileAreLeftOut()
{
    QFETCH(QString, file);
    QFETCH(QStringList, characters);
    QFETCH(LeftOutCharacters, leftOut);

    // One file holds a byte that is not UTF-8, so its reading depends on the locale; an 8-bit one
    // could turn the byte into an ordinary character.
    const LocaleScope utf8("C.UTF-8");
    REQUIRE_UTF8_LOCALE(utf8);
    Znaky znaky;
    QCOMPARE(znaky.fill(readSpecialCharacters({specialCharacterFixture(file)}).characters), leftOut);
    QCOMPARE(charactersOf(znaky.pool(Znaky::Specials)), characters);
}

void TestSpecialCharacters::everyEmojiOfUnicodeIsKeptWhole()
{
    // Every emoji of Unicode's list as a picker types it, and in the forms short of that, is one character. Those
    // newer than this Qt's Unicode are unassigned to it and left out.
    QFile list(QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt"));
    if (!list.open(QIODevice::ReadOnly)) {
        QSKIP("Unicode's list of emoji is not here (the package unicode-data has it)");
    }
    const QRegularExpression line(QStringLiteral("^([0-9A-F ]+?) *; *[a-z-]+ *#"));
    qsizetype checked = 0;
    QStringList split;
    while (!list.atEnd()) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(list.readLine()));
        if (!match.hasMatch()) {
            continue;
        }
        QString sequence;
        bool known = true;
        for (const QString &code : match.captured(1).split(u' ')) {
            const char32_t codePoint = code.toUInt(nullptr, 16);
            known = known && QChar::category(codePoint) != QChar::Other_NotAssigned;
            sequence += QString::fromUcs4(&codePoint, 1);
        }
        if (!known) {
            continue;
        }
        ++checked;
        Znaky znaky;
        if (!znaky.fill(sequence).isEmpty() || znaky.pool(Znaky::Specials).size() != 1
            || znaky.text(Znaky::Specials) != sequence) {
            split.append(match.captured(1));
        }
    }
    QVERIFY2(split.isEmpty(), qPrintable(QStringLiteral("not kept whole: ") + split.join(QStringLiteral(", "))));
    QVERIFY(checked > 4000);
}

namespace {

// The places a candidate can be, as the search names them.
enum class Place { User, System, Beside, Installed };

} // namespace

void TestSpecialCharacters::candidatesInTheirOrder_data()
{
    QTest::addColumn<QString>("system"); // the operating system the row is for
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("candidates");

    QTest::newRow("Linux, the XDG variables set")
        << "linux" << QStringList {"XDG_CONFIG_HOME=/home/user/settings", "XDG_CONFIG_DIRS=/etc/site:/etc/xdg"}
        << QStringList {"/home/user/settings/mirtavo/SpecChar.txt", "/etc/site/mirtavo/SpecChar.txt",
                        "/etc/xdg/mirtavo/SpecChar.txt", "/opt/mirtavo/bin/SpecChar.txt",
                        "/opt/mirtavo/share/mirtavo/SpecChar.txt"};
    QTest::newRow("Linux, their defaults")
        << "linux" << QStringList {"XDG_CONFIG_HOME=", "XDG_CONFIG_DIRS=", "HOME=/home/user"}
        << QStringList {"/home/user/.config/mirtavo/SpecChar.txt", "/etc/xdg/mirtavo/SpecChar.txt",
                        "/opt/mirtavo/bin/SpecChar.txt", "/opt/mirtavo/share/mirtavo/SpecChar.txt"};
    // %APPDATA% stands for the user's roaming folder, as Windows keeps it in the environment.
    QTest::newRow("Windows") << "windows" << QStringList {}
                             << QStringList {"%APPDATA%/Mirtavo/SpecChar.txt", "C:/Mirtavo/bin/SpecChar.txt",
                                             "C:/Mirtavo/share/mirtavo/SpecChar.txt"};
}

void TestSpecialCharacters::candidatesInTheirOrder()
{
    QFETCH(QString, system);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, candidates);

    const bool windows = QSysInfo::productType() == QLatin1String("windows");
    if ((system == QLatin1String("windows")) != windows) {
        QSKIP("a row for another operating system");
    }
    QList<QByteArray> names;
    for (const QString &variable : std::as_const(environment)) {
        names.append(variable.section(u'=', 0, 0).toUtf8());
    }
    const EnvironmentScope scope(names);
    for (const QString &variable : std::as_const(environment)) {
        qputenv(variable.section(u'=', 0, 0).toUtf8().constData(), variable.section(u'=', 1).toUtf8());
    }
    const QString applicationDirectory
        = windows ? QStringLiteral("C:/Mirtavo/bin") : QStringLiteral("/opt/mirtavo/bin");
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    for (QString &candidate : candidates) {
        candidate.replace(QStringLiteral("%APPDATA%"), appData);
    }
    // Windows compares the names of files without their case, and so does this.
    QCOMPARE(specialCharacterFileCandidates(applicationDirectory).join(u'\n').toLower(),
             candidates.join(u'\n').toLower());
}

void TestSpecialCharacters::firstCandidateThereIsRead_data()
{
    QTest::addColumn<QList<Place>>("files"); // where a SpecChar.txt stands, its first line the place's name
    QTest::addColumn<QList<Place>>("folders"); // where a folder stands in its place
    QTest::addColumn<QString>("read"); // the first line read, or nothing
    QTest::addColumn<QList<Place>>("attempts"); // the places that failed, in order

    const QList<Place> none;
    const QList<Place> everywhere {Place::User, Place::System, Place::Beside, Place::Installed};
    QTest::newRow("the user's own first") << everywhere << none << "user" << none;
    QTest::newRow("the system's before the program's") << QList<Place> {Place::System, Place::Beside, Place::Installed}
                                                       << none << "system" << QList<Place> {Place::User};
    QTest::newRow("beside the program without a configuration")
        << QList<Place> {Place::Beside, Place::Installed} << none << "beside"
        << QList<Place> {Place::User, Place::System};
    QTest::newRow("the data folder last") << QList<Place> {Place::Installed} << none << "installed"
                                          << QList<Place> {Place::User, Place::System, Place::Beside};
    QTest::newRow("a folder in the user's place is an error, not passed over")
        << QList<Place> {Place::System, Place::Beside} << QList<Place> {Place::User} << QString()
        << QList<Place> {Place::User};
    QTest::newRow("nowhere") << none << none << QString() << everywhere;
}

void TestSpecialCharacters::firstCandidateThereIsRead()
{
    QFETCH(QList<Place>, files);
    QFETCH(QList<Place>, folders);
    QFETCH(QString, read);
    QFETCH(QList<Place>, attempts);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The user's and the system's folders of this test are its own: Qt's test mode gives a user's folder of its own
    // on Windows, which has no system folder; the XDG variables give both elsewhere.
    const bool windows = QSysInfo::productType() == QLatin1String("windows");
    const EnvironmentScope scope({"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"});
    QStandardPaths::setTestModeEnabled(windows);
    const auto testMode = qScopeGuard([] { QStandardPaths::setTestModeEnabled(false); });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(directory.filePath(QStringLiteral("user"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(directory.filePath(QStringLiteral("system"))));
    const QStringList candidates = specialCharacterFileCandidates(directory.filePath(QStringLiteral("bin")));
    QMap<Place, QString> paths {{Place::User, candidates.first()},
                                {Place::Beside, candidates.at(candidates.size() - 2)},
                                {Place::Installed, candidates.last()}};
    if (windows) {
        QCOMPARE(candidates.size(), 3);
        if (read == QLatin1String("system")) {
            QSKIP("Windows has no system folder");
        }
        files.removeAll(Place::System);
        attempts.removeAll(Place::System);
    } else {
        QCOMPARE(candidates.size(), 4);
        paths.insert(Place::System, candidates.at(1));
    }
    const auto removeUsersFolder
        = qScopeGuard([&paths] { QDir(QFileInfo(paths[Place::User]).path()).removeRecursively(); });
    const QStringList names {"user", "system", "beside", "installed"};
    for (const Place place : std::as_const(files)) {
        QVERIFY(QDir().mkpath(QFileInfo(paths[place]).path()));
        QFile file(paths[place]);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(names.at(int(place)).toUtf8() + "\n");
    }
    for (const Place place : std::as_const(folders)) {
        QVERIFY(QDir().mkpath(paths[place]));
    }

    const SpecialCharacters specials = readSpecialCharacters(candidates);
    QCOMPARE(specials.found, !read.isEmpty());
    QCOMPARE(specials.characters, read);
    QStringList failed;
    for (const FileAttempt &attempt : specials.attempts) {
        failed.append(attempt.path);
    }
    QStringList expected;
    for (const Place place : std::as_const(attempts)) {
        expected.append(paths[place]);
    }
    QCOMPARE(failed, expected);
}

QTEST_GUILESS_MAIN(TestSpecialCharacters)
#include "tst_specialcharacters.moc"
