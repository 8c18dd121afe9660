/*
 * Checks how the special characters get from a file into the pool: finding the file, reading its
 * first line, decoding it and sorting out what cannot be typed. readSpecialCharacters() takes
 * candidate paths and reports the text, the path used and failed attempts; readFirstLine() is also
 * fed from a device that delivers at most three bytes at a time, and Znaky::fill() turns text into
 * pool entries and counts what it left out. Decoding can depend on the C library's LC_CTYPE, a
 * setting of the whole process, so tests that need a certain one hold a LocaleScope while they
 * read.
 */
#include "specialcharacterfiles.h"
#include "specialcharacters.h"
#include "znaky.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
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
    void laterCandidateStandsInForAMissingOne();
    void typeableCharacters_data();
    void typeableCharacters();
    void untypeableCharactersOfAFileAreLeftOut_data();
    void untypeableCharactersOfAFileAreLeftOut();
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
    // Opening a FIFO for reading normally blocks until some program opens it for writing, so a
    // reader that just opens its candidate would hang here.
    QTest::newRow("a FIFO that nobody writes") << UnusableCandidate::Fifo << FileProblem::NotRegularFile;
    QTest::newRow("a link to an endless device") << UnusableCandidate::EndlessDevice << FileProblem::NotRegularFile;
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
    // When the candidate cannot be made on this system, why holds the reason and the row is
    // skipped, not failed.
    if (!makeUnusableCandidate(candidate, path, why)) {
        QSKIP(qPrintable(why));
    }

    // Run aside, so that a reader stuck on the FIFO fails the test instead of hanging it; a writer then sets it free.
    auto reading = std::async(std::launch::async, [&path] { return readSpecialCharacters({path}); });
    if (reading.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        QFile writer(path);
        // Opening the FIFO for writing lets the blocked reader go on, and closing it gives the
        // reader an end of file.
        writer.open(QIODevice::WriteOnly);
        writer.close();
        // The reader still uses path by reference, so it has to finish before QFAIL leaves the
        // function.
        reading.wait();
        QFAIL("reading the candidate waited for another program");
    }
    const SpecialCharacters specials = reading.get();
    QVERIFY(!specials.found);
    // One candidate, one entry: the failure is recorded with its path and cause, and not merely as
    // found being false.
    QCOMPARE(specials.attempts.size(), 1);
    QCOMPARE(specials.attempts.first().path, path);
    QCOMPARE(specials.attempts.first().problem, problem);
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
    // A black flag, five tag characters that spell gbsct and a closing tag: seven code points that
    // count as one character. The tags alone are invisible.
    const QString scotland = QStringLiteral("🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F");
    // Built piece by piece, because a string literal cannot name half a surrogate pair. With !
    // between them the two halves do not join into an emoji.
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
    // NUL, tab, U+007F and U+0085 make the 4; the text must not end at the NUL.
    QTest::newRow("NUL, tab, DEL and a C1 control")
        << QStringLiteral("!\u0000#\t$\u007F%\u0085") << QStringList {"!", "#", "$", "%"}
        << LeftOutCharacters {{Untypeable::Control, 4}};
    QTest::newRow("right-to-left override")
        << QStringLiteral("a\u202Eb") << QStringList {"a", "b"} << LeftOutCharacters {{Untypeable::Format, 1}};
    QTest::newRow("zero-width joiner on its own")
        << QStringLiteral("\u200D!") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Format, 1}};
    // The 3 are both joiners U+200D and the U+200C; the last joiner has nothing after it, so the
    // man stays without it.
    QTest::newRow("joiner after a character joins nothing")
        << QStringLiteral("!\u200D#\u200C👨\u200D") << QStringList {"!", "#", "👨"}
        << LeftOutCharacters {{Untypeable::Format, 3}};
    QTest::newRow("soft hyphen, zero-width space and a byte-order mark")
        << QStringLiteral("\u00AD\u200B\uFEFF!") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Format, 3}};
    QTest::newRow("halves of a surrogate pair apart")
        << loneSurrogates << QStringList {"!"} << LeftOutCharacters {{Untypeable::Surrogate, 2}};
    // U+0378 is unassigned, U+FFFF and U+10FFFE are noncharacters; the last takes two UTF-16 units
    // but counts once.
    QTest::newRow("unassigned code point and noncharacters")
        << QStringLiteral("\u0378!\uFFFF\U0010FFFE") << QStringList {"!"}
        << LeftOutCharacters {{Untypeable::Unassigned, 3}};
    QTest::newRow("replacement character")
        << QStringLiteral("\uFFFD!") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Replacement, 1}};
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("\u2028!\u2029") << QStringList {"!"} << LeftOutCharacters {{Untypeable::Separator, 2}};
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
    // The line is blank, !, blank, tab: three stay and the tab is counted.
    QTest::newRow("tab among blanks") << "blanks.txt" << QStringList {" ", "!", " "}
                                      << LeftOutCharacters {{Untypeable::Control, 1}};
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

void TestSpecialCharacters::candidatesBesideTheProgramThenInItsDataDirectory()
{
    // The second path swaps bin for its neighbour share, one level up; the order is the order of
    // trying, so a file beside the program wins.
    QCOMPARE(specialCharacterFileCandidates(QStringLiteral("/opt/mirtavo/bin")),
             QStringList({QStringLiteral("/opt/mirtavo/bin/SpecChar.txt"),
                          QStringLiteral("/opt/mirtavo/share/mirtavo/SpecChar.txt")}));
}

QTEST_GUILESS_MAIN(TestSpecialCharacters)
#include "tst_specialcharacters.moc"
