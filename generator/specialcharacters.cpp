#include "specialcharacters.h"

#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cwchar>

QStringList specialCharacterFileCandidates(const QString &applicationDirectory)
{
    const QDir directory(applicationDirectory);
    return {
        QDir::cleanPath(directory.filePath(QStringLiteral("SpecChar.txt"))),
        QDir::cleanPath(directory.filePath(QStringLiteral("../share/mirtavo/SpecChar.txt"))),
    };
}

std::optional<FileProblem> openTextFile(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists()) {
        return FileProblem::NotFound;
    }
    if (info.isDir()) {
        return FileProblem::IsDirectory;
    }
    return openRegularFile(file);
}

SpecialCharacters readSpecialCharacters(const QStringList &candidates)
{
    SpecialCharacters result;
    for (const QString &path : candidates) {
        QFile file(path);
        std::optional<FileProblem> problem = openTextFile(file);
        if (!problem) {
            problem = readFirstLine(file, result.characters);
        }
        if (problem) {
            result.attempts.append({path, *problem});
        } else {
            result.found = true;
            result.path = path;
            return result;
        }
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
        const QByteArray chunk = device.read(chunkSize);
        if (chunk.isEmpty() && !device.atEnd()) {
            return FileProblem::ReadFailed;
        }
        bytes.append(chunk);
        // A short read is no end: a pipe or a slow device hands out its bytes in pieces.
        const bool ended = chunk.isEmpty();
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
