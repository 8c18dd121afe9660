// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "specialcharacters.h"

#include "configfolders.h"
#include "regularfile.h"
#include "unicodeproperties.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QVarLengthArray>

#include <algorithm>
#include <cwchar>

QStringList specialCharacterFileCandidates(const QString &applicationDirectory)
{
    QStringList candidates;
    for (const QString &folder : configurationFolders()) {
        candidates.append(QDir::cleanPath(QDir(folder).filePath(QStringLiteral("SpecChar.txt"))));
    }
    const QDir directory(applicationDirectory);
    candidates.append(QDir::cleanPath(directory.filePath(QStringLiteral("SpecChar.txt"))));
    candidates.append(QDir::cleanPath(directory.filePath(QStringLiteral("../share/mirtavo/SpecChar.txt"))));
    return candidates;
}

SpecialCharacters readSpecialCharacters(const QStringList &candidates)
{
    SpecialCharacters result;
    for (const QString &path : candidates) {
        QFile file(path);
        QString detail;
        if (const std::optional<FileProblem> problem = openRegularFile(file, detail)) {
            result.attempts.append({path, *problem, detail});
            if (*problem == FileProblem::NotFound) {
                continue;
            }
            return result;
        }
        SpecialCharacters read = readSpecialCharacters(file, path);
        read.attempts = result.attempts + read.attempts;
        return read;
    }
    return result;
}

SpecialCharacters readSpecialCharacters(QIODevice &device, const QString &path)
{
    SpecialCharacters result;
    if (const std::optional<FileProblem> problem = readFirstLine(device, result.characters)) {
        result.attempts.append(
            {path, *problem, *problem == FileProblem::ReadFailed ? device.errorString() : QString()});
    } else {
        result.found = true;
        result.path = path;
    }
    return result;
}

namespace {

enum class Encoding { System8Bit, Utf8, Utf16LittleEndian, Utf16BigEndian };

struct ByteOrderMark
{
    QByteArrayView bytes;
    Encoding encoding;
};

constexpr ByteOrderMark byteOrderMarks[] = {
    {"\xEF\xBB\xBF", Encoding::Utf8},
    {"\xFF\xFE", Encoding::Utf16LittleEndian},
    {"\xFE\xFF", Encoding::Utf16BigEndian},
};
constexpr qsizetype longestMark = 3;

ByteOrderMark markOf(QByteArrayView bytes)
{
    for (const ByteOrderMark &mark : byteOrderMarks) {
        if (bytes.startsWith(mark.bytes)) {
            return mark;
        }
    }
    return {{}, Encoding::System8Bit};
}

bool isTerminator(char16_t unit)
{
    return unit == u'\n' || unit == u'\r';
}

// Where the first terminator lies in bytes, searched from `from` on, or -1 while there is none. For UTF-16 only
// whole code units are looked at; from moves on to the first byte not looked at.
qsizetype findTerminator(QByteArrayView bytes, qsizetype &from, Encoding encoding)
{
    if (encoding != Encoding::Utf16LittleEndian && encoding != Encoding::Utf16BigEndian) {
        const auto end
            = std::find_if(bytes.cbegin() + from, bytes.cend(), [](char c) { return isTerminator(uchar(c)); });
        from = bytes.size();
        return end == bytes.cend() ? -1 : end - bytes.cbegin();
    }
    const bool littleEndian = encoding == Encoding::Utf16LittleEndian;
    for (; from + 1 < bytes.size(); from += 2) {
        const char16_t first = uchar(bytes[from]);
        const char16_t second = uchar(bytes[from + 1]);
        if (isTerminator(littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second))) {
            return from;
        }
    }
    return -1;
}

// The file's own byte-order mark is gone by now: a U+FEFF still at the start is a character of the line, which the
// decoder would drop. Stateless, so that a sequence cut short at the end still shows as a replacement character
// instead of waiting for bytes that never come.
QString decode(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// A byte left over at the end is half a code unit, which Qt's decoder drops when it stands alone: it is a
// replacement character, like a UTF-8 sequence cut short.
QString decodeUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QString text = decode(bytes.first(bytes.size() / 2 * 2), encoding);
    if (bytes.size() % 2 != 0) {
        text += QChar::ReplacementCharacter;
    }
    return text;
}

QString decode(QByteArrayView bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return decode(bytes, QStringConverter::Utf8);
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian:
        return decodeUtf16(
            bytes, encoding == Encoding::Utf16LittleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    case Encoding::System8Bit:
        break;
    }
    return decodeSystem8Bit(bytes);
}

} // namespace

std::optional<FileProblem> readFirstLine(QIODevice &device, QString &line, qsizetype limit)
{
    // The line is read in chunks up to its terminator, so a long line is read whole and the rest never is. Past the
    // limit the reading stops, so no more than one chunk beyond it is ever held.
    constexpr qint64 chunkSize = 64 * 1024;
    QByteArray bytes;
    std::optional<ByteOrderMark> mark;
    qsizetype searched = 0;
    qsizetype lineEnd = -1;
    for (;;) {
        const qsizetype before = bytes.size();
        bytes.resize(before + chunkSize);
        const qint64 count = device.read(bytes.data() + before, chunkSize);
        if (count < 0) {
            return FileProblem::ReadFailed;
        }
        bytes.resize(before + count);
        // A short read is no end: a pipe or a slow device hands out its bytes in pieces.
        const bool ended = count == 0;
        if (!mark && (bytes.size() >= longestMark || ended)) {
            mark = markOf(bytes);
            searched = mark->bytes.size();
        }
        if (mark) {
            lineEnd = findTerminator(bytes, searched, mark->encoding);
        }
        // Only what has been looked at is known to be the line: the last byte may be half a UTF-16 terminator.
        if (lineEnd >= 0 || ended || (mark && searched - mark->bytes.size() > limit)) {
            break;
        }
    }
    const qsizetype lineStart = mark->bytes.size();
    if (lineEnd < 0) {
        lineEnd = bytes.size();
    }
    if (lineEnd - lineStart > limit) {
        return FileProblem::LineTooLong;
    }
    line = decode(QByteArrayView(bytes).sliced(lineStart, lineEnd - lineStart), mark->encoding);
    return std::nullopt;
}

QString decodeText(QByteArrayView bytes)
{
    const ByteOrderMark mark = markOf(bytes);
    return decode(bytes.sliced(mark.bytes.size()), mark.encoding);
}

QString decodeSystem8Bit(QByteArrayView bytes)
{
    // ASCII reads the same in every 8-bit code page.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; })) {
        return QString::fromLatin1(bytes);
    }
    // Editors save UTF-8 without a mark today (Notepad on Windows by default), and nearly every byte is a character
    // in an 8-bit code page such as Windows-1250, so the code page would turn such a file into other letters. Text
    // in a code page is valid UTF-8 only by rare chance: bytes that are valid UTF-8 are read as UTF-8.
    if (bytes.isValidUtf8()) {
        return decode(bytes, QStringConverter::Utf8);
    }

    // Qt's own local 8-bit codec is UTF-8 on every Unix, whatever the locale says; the C library knows the
    // locale's real encoding (ISO 8859-2 on an older Czech system, the ANSI code page on Windows).
    QString text;
    text.reserve(bytes.size());
    std::mbstate_t state {};
    const char *next = bytes.constData();
    const char *const end = next + bytes.size();
    while (next < end) {
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, next, std::size_t(end - next), &state);
        // The C library's UTF-8 also takes sequences past U+10FFFF, which are no characters at all.
        const char32_t character = char32_t(wide);
        if (used == std::size_t(-1) || used == std::size_t(-2) || character > QChar::LastValidCodePoint
            || QChar::isSurrogate(character)) {
            return decode(bytes, QStringConverter::Utf8);
        }
        // A NUL byte counts as one character like any other.
        next += std::max<std::size_t>(used, 1);
        text += QChar::fromUcs4(character);
    }
    return text;
}

namespace {

constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr char32_t TextStyle = 0xFE0E; // VS15
constexpr char32_t EmojiStyle = 0xFE0F; // VS16
constexpr char32_t WavingBlackFlag = 0x1F3F4;
constexpr char32_t CancelTag = 0xE007F;

// The code point at position in text, and how many UTF-16 units it takes; a lone surrogate stands for itself.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype position)
{
    const QChar first = text[position];
    if (first.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate()) {
        return {QChar::surrogateToUcs4(first, text[position + 1]), 2};
    }
    return {first.unicode(), 1};
}

// The last code point of a non-empty text.
std::pair<char32_t, qsizetype> lastCodePoint(QStringView text)
{
    const qsizetype last = text.size() - 1;
    if (last > 0 && text[last].isLowSurrogate() && text[last - 1].isHighSurrogate()) {
        return {QChar::surrogateToUcs4(text[last - 1], text[last]), 2};
    }
    return {text[last].unicode(), 1};
}

// U+E007F ends an emoji tag sequence (the flag of Scotland), so it is the one format character that may close a
// cluster and still belong to what is seen.
bool joinsNothing(char32_t codePoint)
{
    return QChar::category(codePoint) == QChar::Other_Format && codePoint != CancelTag;
}

bool isTagSpecification(char32_t codePoint)
{
    return codePoint >= 0xE0020 && codePoint < CancelTag;
}

bool isEmoji(char32_t codePoint)
{
    return contains(emojiCodePoints, codePoint);
}

// What a renderer shows nothing for: a format character, or another default-ignorable code point.
bool isInvisible(char32_t codePoint)
{
    return QChar::category(codePoint) == QChar::Other_Format || contains(defaultIgnorableCodePoints, codePoint);
}

using CodePoints = QVarLengthArray<char32_t, LongestCharacter>;

// Whether the invisible code point at index is one that an emoji sequence needs there: an emoji picker types these,
// and the emoji shows otherwise without them, or apart.
bool emojiSequenceNeeds(const CodePoints &codePoints, qsizetype index)
{
    const char32_t codePoint = codePoints[index];
    const char32_t before = index > 0 ? codePoints[index - 1] : 0;
    // Text or emoji style, after a base that has both (❤️ is U+2764 U+FE0F).
    if (codePoint == TextStyle || codePoint == EmojiStyle) {
        return contains(emojiVariationBases, before);
    }
    // Between two emoji of a ZWJ sequence (a family of three is man, joiner, woman, joiner, girl), the one before it
    // ended by its emoji style or by the cancel tag of a flag.
    if (codePoint == ZeroWidthJoiner) {
        return index + 1 < codePoints.size() && isEmoji(codePoints[index + 1])
            && (isEmoji(before) || before == EmojiStyle || before == CancelTag);
    }
    // A flag of a tag sequence: U+1F3F4, one or more tags, then U+E007F (the flag of Scotland).
    if (isTagSpecification(codePoint) || codePoint == CancelTag) {
        qsizetype first = index;
        while (first > 0 && isTagSpecification(codePoints[first - 1])) {
            --first;
        }
        qsizetype end = index;
        while (end < codePoints.size() && isTagSpecification(codePoints[end])) {
            ++end;
        }
        return first > 0 && codePoints[first - 1] == WavingBlackFlag && end > first && end < codePoints.size()
            && codePoints[end] == CancelTag;
    }
    return false;
}

// Whether its decomposition (NFKD) holds more combining marks in a row than the stream-safe format allows.
bool marksRunTooLong(QStringView character)
{
    const QString decomposed = character.toString().normalized(QString::NormalizationForm_KD);
    qsizetype run = 0;
    for (qsizetype position = 0; position < decomposed.size();) {
        const auto [codePoint, units] = codePointAt(decomposed, position);
        position += units;
        run = QChar::combiningClass(codePoint) == 0 ? 0 : run + 1;
        if (run > LongestMarkRun) {
            return true;
        }
    }
    return false;
}

std::optional<Untypeable> whyLeftOut(QStringView character)
{
    // Counted first and only so far, so that a megabyte in one cluster costs no more than a short one.
    CodePoints codePoints;
    for (qsizetype position = 0; position < character.size();) {
        if (codePoints.size() == LongestCharacter) {
            return Untypeable::TooLong;
        }
        const auto [codePoint, units] = codePointAt(character, position);
        position += units;
        codePoints.append(codePoint);
    }

    bool formatOnly = true;
    bool holdsInvisible = false;
    for (qsizetype index = 0; index < codePoints.size(); ++index) {
        const char32_t codePoint = codePoints[index];
        if (codePoint == QChar::ReplacementCharacter) {
            return Untypeable::Replacement;
        }
        switch (QChar::category(codePoint)) {
        case QChar::Other_Control:
            return Untypeable::Control;
        case QChar::Other_Surrogate:
            return Untypeable::Surrogate;
        case QChar::Other_NotAssigned:
            return Untypeable::Unassigned;
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return Untypeable::Separator;
        case QChar::Other_Format:
            break;
        default:
            formatOnly = false;
        }
        holdsInvisible = holdsInvisible || (isInvisible(codePoint) && !emojiSequenceNeeds(codePoints, index));
    }
    if (formatOnly) {
        return Untypeable::Format;
    }
    if (holdsInvisible) {
        return Untypeable::Invisible;
    }
    // One code point decomposes into at most 18, too few for a run past the limit.
    if (codePoints.size() > 1 && marksRunTooLong(character)) {
        return Untypeable::TooLong;
    }
    return std::nullopt;
}

} // namespace

void forEachCharacter(QStringView text,
                      const std::function<void(QStringView character, std::optional<Untypeable> why)> &visit)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    qsizetype start = 0;
    while (clusters.toNextBoundary() != -1) {
        const qsizetype end = clusters.position();
        QStringView cluster = text.sliced(start, end - start);
        start = end;
        // A joiner or a tag at the end of a cluster attaches to the character before it and shows nothing, so
        // "!" followed by U+200D would look like "!" alone: the character stays, and the joiner is left out.
        QVarLengthArray<QStringView, 4> trailing;
        while (!cluster.isEmpty()) {
            const auto [codePoint, units] = lastCodePoint(cluster);
            if (!joinsNothing(codePoint)) {
                break;
            }
            trailing.append(cluster.last(units));
            cluster.chop(units);
        }
        if (!cluster.isEmpty()) {
            visit(cluster, whyLeftOut(cluster));
        }
        for (auto formatCharacter = trailing.crbegin(); formatCharacter != trailing.crend(); ++formatCharacter) {
            visit(*formatCharacter, Untypeable::Format);
        }
    }
}

bool isTypeable(QStringView text)
{
    bool typeable = true;
    forEachCharacter(text, [&typeable](QStringView, std::optional<Untypeable> why) { typeable = typeable && !why; });
    return typeable;
}
