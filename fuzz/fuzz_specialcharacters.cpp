// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Fuzzes the reading of SpecChar.txt and the pool made of it: any bytes, read through a device that may hand them
// out in pieces as a pipe does, in the locales the program meets (UTF-8, an 8-bit Czech code page, plain C), with
// the line limit the program uses or a small one. The line read must be exactly the first line, decoded as its
// byte-order mark says, or refused when longer than the limit. The pool must hold every character of the line that
// may be in a password, whole, and nothing else, and count the rest: every code point of a character kept is checked,
// by rules said another way than the program says them.

#include "pool.h"
#include "specialcharacters.h"
#include "unicodeproperties.h"

#include <QBuffer>
#include <QRegularExpression>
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

template<std::size_t Size>
QString characterClass(const std::array<CodePointRange, Size> &ranges)
{
    QString text = QStringLiteral("[");
    for (const CodePointRange &range : ranges) {
        text += QStringLiteral("\\x{%1}-\\x{%2}").arg(uint(range.first), 0, 16).arg(uint(range.last), 0, 16);
    }
    return text + u']';
}

// Every place where an emoji sequence puts an invisible code point, read from the whole character at once: the tags
// of a flag after U+1F3F4 up to their cancel tag, a text or emoji style after a base that takes it, and a joiner
// between two emoji.
const QRegularExpression &emojiPieces()
{
    static const QRegularExpression pieces(
        QStringLiteral("(?<=\\x{1F3F4})[\\x{E0020}-\\x{E007E}]+\\x{E007F}|(?<=%1)[\\x{FE0E}\\x{FE0F}]|"
                       "(?<=%2|\\x{FE0F}|\\x{E007F})\\x{200D}(?=%2)")
            .arg(characterClass(emojiVariationBases), characterClass(emojiCodePoints)));
    return pieces;
}

// Whether a character may be kept, as its whole code points say: few enough, each one typeable, no more marks in a
// row than the stream-safe format allows once decomposed, and nothing invisible but what an emoji sequence needs.
bool mayKeep(QStringView character)
{
    const QList<uint> codePoints = character.toUcs4();
    if (codePoints.size() > LongestCharacter
        || std::any_of(codePoints.cbegin(), codePoints.cend(), isUntypeableCodePoint)) {
        return false;
    }
    qsizetype marks = 0;
    for (const uint codePoint : character.toString().normalized(QString::NormalizationForm_KD).toUcs4()) {
        marks = QChar::combiningClass(codePoint) == 0 ? 0 : marks + 1;
        if (marks > LongestMarkRun) {
            return false;
        }
    }
    const QList<uint> rest = character.toString().remove(emojiPieces()).toUcs4();
    return std::none_of(rest.cbegin(), rest.cend(), [](uint codePoint) {
        return QChar::category(codePoint) == QChar::Other_Format || contains(defaultIgnorableCodePoints, codePoint);
    });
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
        check(mayKeep(character) == !why.has_value(),
              "a character is kept exactly when each of its code points may be in a password, and it is short enough");
        visited += character;
        ends.append(visited.size());
        if (why) {
            ++leftOutCount;
            return;
        }
        kept.append(character.toString());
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
