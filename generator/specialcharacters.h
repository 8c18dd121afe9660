// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

// Why a file could not be used: a candidate for SpecChar.txt, or a word list.
enum class FileProblem {
    NotFound,
    IsDirectory,
    NotRegularFile,
    AccessDenied, // no permission to read the file, or to search a folder on its path
    LinkLoop, // symbolic links that lead round in a circle, or too many of them
    NotReadable, // cannot be opened for another reason, which FileAttempt::detail gives
    ReadFailed,
    LineTooLong,
    TooLarge, // a word list larger than its limit
};

// The longest first line read, in bytes without its terminator: far beyond any real set of special characters, and
// small enough that a file without a line break, or an endless one, is refused at once instead of filling memory.
constexpr qsizetype SpecialLineLimit = 1024 * 1024;

struct FileAttempt
{
    QString path;
    FileProblem problem;
    // The operating system's own words for an open or a read that failed (NotReadable, ReadFailed), or nothing.
    QString detail;
};

struct SpecialCharacters
{
    bool found = false;
    QString characters; // the first line, decoded, exactly as it stands
    QString path; // the file it came from
    QList<FileAttempt> attempts; // every candidate that failed, in the order tried
};

// Where the special-character file is looked for, in this order: the user's own (~/.config/mirtavo, or
// $XDG_CONFIG_HOME/mirtavo, on Linux; %APPDATA%\Mirtavo on Windows), the system's (each of $XDG_CONFIG_DIRS, or
// /etc/xdg, with mirtavo in it), beside the executable, and the data directory of an installed program
// (<prefix>/share/mirtavo beside <prefix>/bin).
QStringList specialCharacterFileCandidates(const QString &applicationDirectory);

// Reads the first line of the first candidate that is there. A candidate that is missing makes way for the next one;
// one that is there but is no regular file or cannot be read ends the search, since the user meant it to be read.
// An empty file is an empty line.
SpecialCharacters readSpecialCharacters(const QStringList &candidates);

// Reads the first line of a device that is open already, as of the file named path: the same rules for whatever
// holds the special characters.
SpecialCharacters readSpecialCharacters(QIODevice &device, const QString &path);

// The first line of a device without its terminator (CR LF, LF or a lone CR) and without the byte-order mark.
// A file that starts with a mark is UTF-8 or UTF-16 (little or big endian) as the mark says; any other file is
// UTF-8 when its line is valid UTF-8, and otherwise 8-bit text in the system's code page. A line longer than limit
// bytes is refused unread. The end of the file is where a read gives nothing, whatever size the file claims (a file
// of /proc says 0), and a read that fails is no end. Returns what went wrong, or nothing when line holds the line.
std::optional<FileProblem> readFirstLine(QIODevice &device, QString &line, qsizetype limit = SpecialLineLimit);

// Decodes a whole file's bytes as readFirstLine decodes its line: as its byte-order mark says, without the mark, or
// as decodeSystem8Bit does.
QString decodeText(QByteArrayView bytes);

// Decodes 8-bit text: valid UTF-8 as UTF-8, anything else in the locale's encoding (the ANSI code page on Windows).
// Bytes that do not form text in that encoding either are taken as UTF-8, which is what a file written on a modern
// system most likely holds.
QString decodeSystem8Bit(QByteArrayView bytes);

// Why a character is left out of the special characters. A password holding one is not the password the user reads
// (a NUL even cuts it short in many programs that receive it), or one that cannot be held at all.
enum class Untypeable {
    Control, // NUL, tab and the other C0 and C1 controls
    Format, // format characters alone, such as U+202E, or a U+200D that joins nothing
    // A character that holds a format character or another code point a renderer shows nothing for (a combining
    // grapheme joiner, a Hangul filler, a variation selector) where no emoji sequence needs it: x + U+200C + U+0301
    // looks like x + U+0301 alone.
    Invisible,
    Separator, // a line or paragraph separator, which breaks the line wherever it lands
    Surrogate, // half of a UTF-16 pair without its other half
    Unassigned, // a code point Unicode (as far as this Qt knows) gives no character, or a noncharacter
    Replacement, // U+FFFD, what decoding leaves of bytes that were no text
    TooLong, // longer than LongestCharacter code points, or a run of marks longer than LongestMarkRun
};

// The most code points a character may hold. The longest emoji sequences Unicode recommends take 10, so this leaves
// every real character alone, and it bounds a password: 32767 characters always fit in a few megabytes, where a
// megabyte of combining marks on one letter would make a password of 34 GB.
constexpr qsizetype LongestCharacter = 32;
// The most non-starters (combining marks) in a row, counted in NFKD: the limit of Unicode's stream-safe text
// format (UAX #15), past which a program that normalizes text may insert U+034F into it, and so into the password.
constexpr qsizetype LongestMarkRun = 30;

// How many characters were left out, for each reason.
using LeftOutCharacters = QMap<Untypeable, qsizetype>;

// Calls visit for every character of text, in order: a character is what a user sees as one (a grapheme cluster),
// so "é" written as e + U+0301 or a family emoji joined by U+200D is one. A format character at the end of a
// cluster joins nothing and is visited on its own. why is set for a character that is left out: one that cannot be
// seen or typed, or that holds what cannot be seen, or that is too long.
void forEachCharacter(QStringView text,
                      const std::function<void(QStringView character, std::optional<Untypeable> why)> &visit);

// Whether every character of text is one forEachCharacter keeps.
bool isTypeable(QStringView text);
