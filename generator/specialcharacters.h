#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Why one candidate for SpecChar.txt could not be used.
enum class FileProblem { NotFound, IsDirectory, NotReadable, ReadFailed };

struct FileAttempt
{
    QString path;
    FileProblem problem;
};

struct SpecialCharacters
{
    bool found = false;
    QString characters; // the first line, exactly as it stands
    QString path; // the file it came from
    QList<FileAttempt> attempts; // every candidate that failed, in the order tried
};

// Where the special-character file is looked for: beside the executable, then in the data directory of an
// installed program (<prefix>/share/mirtavo beside <prefix>/bin).
QStringList specialCharacterFileCandidates(const QString &applicationDirectory);

// Reads the first line of the first candidate that can be read. An empty file is an empty line.
SpecialCharacters readSpecialCharacters(const QStringList &candidates);

// The first line of a device without its terminator (CR LF, LF or a lone CR) and without a UTF-8 byte-order mark,
// decoded from the system's 8-bit code page. Returns false when reading fails.
bool readFirstLine(QIODevice &device, QString &line);

// Decodes 8-bit text in the locale's encoding (the ANSI code page on Windows). Bytes that do not form text in that
// encoding are taken as UTF-8, which is what a file written on a modern system most likely holds.
QString decodeSystem8Bit(const QByteArray &bytes);
