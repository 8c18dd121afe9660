#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QFile;
class QIODevice;

// Why a file could not be used: a candidate for SpecChar.txt, or a word list (which alone can be TooLarge).
enum class FileProblem { NotFound, IsDirectory, NotRegularFile, NotReadable, ReadFailed, LineTooLong, TooLarge };

// The longest first line read, in bytes without its terminator: far beyond any real set of special characters, and
// small enough that a file without a line break, or an endless one, is refused at once instead of filling memory.
constexpr qsizetype SpecialLineLimit = 1024 * 1024;

struct FileAttempt
{
    QString path;
    FileProblem problem;
};

struct SpecialCharacters
{
    bool found = false;
    QString characters; // the first line, decoded, exactly as it stands
    QString path; // the file it came from
    QList<FileAttempt> attempts; // every candidate that failed, in the order tried
};

// Where the special-character file is looked for: beside the executable, then in the data directory of an
// installed program (<prefix>/share/mirtavo beside <prefix>/bin).
QStringList specialCharacterFileCandidates(const QString &applicationDirectory);

// Opens file (its name set) for reading when it is a regular file, as every file Mirtavo reads is opened; otherwise
// says why not.
std::optional<FileProblem> openTextFile(QFile &file);

// Reads the first line of the first candidate that is a regular file and can be read. An empty file is an empty
// line.
SpecialCharacters readSpecialCharacters(const QStringList &candidates);

// The first line of a device without its terminator (CR LF, LF or a lone CR) and without the byte-order mark.
// A file that starts with a mark is UTF-8 or UTF-16 (little or big endian) as the mark says; any other file is
// UTF-8 when its line is valid UTF-8, and otherwise 8-bit text in the system's code page. A line longer than limit
// bytes is refused unread. Returns what went wrong, or nothing when line holds the line.
std::optional<FileProblem> readFirstLine(QIODevice &device, QString &line, qsizetype limit = SpecialLineLimit);

// Decodes a whole file's bytes as readFirstLine decodes its line: as its byte-order mark says, without the mark, or
// as decodeSystem8Bit does.
QString decodeText(QByteArrayView bytes);

// Decodes 8-bit text: valid UTF-8 as UTF-8, anything else in the locale's encoding (the ANSI code page on Windows).
// Bytes that do not form text in that encoding either are taken as UTF-8, which is what a file written on a modern
// system most likely holds.
QString decodeSystem8Bit(QByteArrayView bytes);
