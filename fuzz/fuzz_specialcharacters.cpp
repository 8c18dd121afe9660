// Fuzzes the reading of SpecChar.txt and the pool made of it: any bytes, read through a device that may hand them
// out in pieces as a pipe does, in the locales the program meets (UTF-8, an 8-bit Czech code page, plain C), with
// the line limit the program uses or a small one. The line read must be exactly the first line, decoded as its
// byte-order mark says, or refused when longer than the limit. The pool must hold every character of the line that
// can be seen and typed, whole, and nothing else, and count the rest.

#include "pool.h"
#include "specialcharacters.h"

#include <QBuffer>
#include <QString>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <numeric>

namespace {

// Hands out at most `piece` bytes per read, like a pipe or a slow device.
class PieceDevice : public QIODevice
{
public:
    PieceDevice(const QByteArray &bytes, qint64 piece)
        : m_bytes(bytes)
        , m_piece(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_position >= m_bytes.size(); }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_position; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, m_piece, qint64(m_bytes.size()) - m_position});
        std::copy_n(m_bytes.constData() + m_position, count, data);
        m_position += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_position = 0;
};

// Names the broken property before libFuzzer records the input.
void check(bool condition, const char *property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

constexpr const char *localeNames[] = {"C.UTF-8", "cs_CZ.ISO-8859-2", "C"};

// The first line of a file as another way of reading it sees it: its bytes without the mark, and the line decoded.
struct ExpectedLine
{
    qsizetype byteCount;
    QString text;
};

ExpectedLine expectedFirstLine(const QByteArray &file)
{
    const auto cutAtTerminator = [](auto text) {
        const qsizetype lf = text.indexOf('\n');
        const qsizetype cr = text.indexOf('\r');
        return text.first(lf < 0 ? (cr < 0 ? text.size() : cr) : (cr < 0 ? lf : std::min(lf, cr)));
    };
    const auto decoded = [](QStringConverter::Encoding encoding, QByteArrayView bytes) {
        // The end of the bytes is the end of the file: what is cut short there is a replacement character.
        QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        return QString(decoder.decode(bytes));
    };
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        const auto encoding = file.startsWith("\xFF") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        // Whole code units, then a byte left over at the end as a replacement character.
        const QByteArrayView units = QByteArrayView(file).sliced(2);
        const QString whole = decoded(encoding, units.first(units.size() / 2 * 2))
            + (units.size() % 2 != 0 ? QString(QChar::ReplacementCharacter) : QString());
        const QString line = cutAtTerminator(whole);
        const qsizetype byteCount = line.size() == whole.size() ? file.size() - 2 : 2 * line.size();
        return {byteCount, line};
    }
    if (file.startsWith("\xEF\xBB\xBF")) {
        const QByteArray line = cutAtTerminator(QByteArrayView(file).sliced(3)).toByteArray();
        return {line.size(), decoded(QStringConverter::Utf8, line)};
    }
    const QByteArray line = cutAtTerminator(QByteArrayView(file)).toByteArray();
    return {line.size(), decodeSystem8Bit(line)};
}

bool isUntypeableCodePoint(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return codePoint == QChar::ReplacementCharacter;
    }
}

// The pool made of line: each character whole and typeable, all of them in order, and the rest counted.
void checkPool(const QString &line)
{
    LeftOutCharacters leftOut;
    const Pool pool(line, &leftOut);
    check(pool.text().isValidUtf16(), "the pool is valid UTF-16");

    QString visited;
    QStringList kept;
    qsizetype leftOutCount = 0;
    QList<qsizetype> ends;
    forEachCharacter(line, [&](QStringView character, std::optional<Untypeable> why) {
        check(!character.isEmpty(), "a character is never empty");
        visited += character;
        ends.append(visited.size());
        if (why) {
            ++leftOutCount;
            return;
        }
        kept.append(character.toString());
        const QList<uint> codePoints = character.toUcs4();
        check(std::none_of(codePoints.cbegin(), codePoints.cend(), isUntypeableCodePoint),
              "a character kept holds no control, surrogate, unassigned code point, separator or U+FFFD");
        check(std::any_of(codePoints.cbegin(), codePoints.cend(),
                          [](uint c) { return QChar::category(c) != QChar::Other_Format; }),
              "a character kept is not format characters alone");
        check(QChar::category(codePoints.last()) != QChar::Other_Format || codePoints.last() == 0xE007F,
              "a character kept does not end with a format character that joins nothing");
    });
    check(visited == line, "the characters visited are the line");
    check(pool.size() == kept.size() && kept.join(QString()) == pool.text(),
          "the pool holds the characters kept, in order");
    for (qsizetype index = 0; index < pool.size(); ++index) {
        check(pool.at(index) == kept.at(index), "each character of the pool is one character kept");
    }
    check(std::accumulate(leftOut.cbegin(), leftOut.cend(), qsizetype(0)) == leftOutCount,
          "every character left out is counted once");

    // A character never spans a boundary between grapheme clusters.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    while (clusters.toNextBoundary() != -1) {
        check(ends.contains(clusters.position()), "every cluster boundary ends a character");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the locale and how the device hands out the bytes, the second the line limit (0 for the
    // program's own); the rest is the file.
    if (size < 2) {
        return 0;
    }
    const std::uint8_t control = data[0];
    const qsizetype limit = data[1] == 0 ? SpecialLineLimit : data[1];
    // The locales are made once; switching the thread's locale is cheap, loading one is not.
    static const std::array<locale_t, 3> loaded = [] {
        std::array<locale_t, 3> made {};
        for (size_t i = 0; i < made.size(); ++i) {
            made[i] = newlocale(LC_CTYPE_MASK, localeNames[i], locale_t(nullptr));
            if (!made[i]) {
                made[i] = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
            }
        }
        return made;
    }();
    uselocale(loaded[(control & 3) % 3]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const ExpectedLine expected = expectedFirstLine(bytes);
    check(!expected.text.contains(u'\n') && !expected.text.contains(u'\r'), "the decoded line holds no terminator");
    check(expected.text.isEmpty() == (expected.byteCount == 0), "bytes decode to characters");

    QString line;
    std::optional<FileProblem> problem;
    if (control & 4) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        problem = readFirstLine(buffer, line, limit);
    } else {
        PieceDevice device(bytes, 1 + (control >> 3) * 13);
        problem = readFirstLine(device, line, limit);
    }
    if (expected.byteCount > limit) {
        check(problem == FileProblem::LineTooLong, "a line past the limit is refused");
        return 0;
    }
    check(!problem, "a line within the limit is read");
    check(line == expected.text, "the line read is the first line decoded");
    // Only a UTF-16 file can hold half a pair; every other decoding makes real characters.
    check(line.isValidUtf16() || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"),
          "the line of a file that is not UTF-16 is valid UTF-16");
    checkPool(line);
    return 0;
}
