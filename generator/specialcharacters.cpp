#include "specialcharacters.h"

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

SpecialCharacters readSpecialCharacters(const QStringList &candidates)
{
    SpecialCharacters result;
    for (const QString &path : candidates) {
        const QFileInfo info(path);
        QFile file(path);
        if (!info.exists()) {
            result.attempts.append({path, FileProblem::NotFound});
        } else if (info.isDir()) {
            result.attempts.append({path, FileProblem::IsDirectory});
        } else if (!file.open(QIODevice::ReadOnly)) {
            result.attempts.append({path, FileProblem::NotReadable});
        } else if (!readFirstLine(file, result.characters)) {
            result.attempts.append({path, FileProblem::ReadFailed});
        } else {
            result.found = true;
            result.path = path;
            return result;
        }
    }
    return result;
}

bool readFirstLine(QIODevice &device, QString &line)
{
    // The line is read in chunks up to its terminator, so a long line is read whole and the rest never is.
    constexpr qint64 chunkSize = 64 * 1024;
    const auto isTerminator = [](char c) { return c == '\n' || c == '\r'; };
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = device.read(chunkSize);
        if (chunk.isEmpty() && !device.atEnd()) {
            return false;
        }
        const auto end = std::find_if(chunk.cbegin(), chunk.cend(), isTerminator);
        bytes.append(chunk.constData(), end - chunk.cbegin());
        // A short read is no end: a pipe or a slow device hands out its bytes in pieces.
        if (end != chunk.cend() || chunk.isEmpty()) {
            break;
        }
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    line = decodeSystem8Bit(bytes);
    return true;
}

namespace {

// The byte-order mark of the file is gone by now: a U+FEFF still at the start is a character of the line, which
// QString::fromUtf8 would drop. Stateless, so that a sequence cut short at the end still shows as a replacement
// character instead of waiting for bytes that never come.
QString decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QString decodeSystem8Bit(const QByteArray &bytes)
{
    // ASCII reads the same in every 8-bit code page.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; })) {
        return QString::fromLatin1(bytes);
    }
    // Editors save UTF-8 today (Notepad on Windows by default, where no ANSI code page holds an emoji), and text in
    // an 8-bit code page is valid UTF-8 only by rare chance: bytes that are valid UTF-8 are read as UTF-8.
    if (isValidUtf8(bytes)) {
        return decodeUtf8(bytes);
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
            return decodeUtf8(bytes);
        }
        // A NUL byte counts as one character like any other.
        next += std::max<std::size_t>(used, 1);
        text += QChar::fromUcs4(character);
    }
    return text;
}
