// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The words of mirtavo-cli's passphrases: a word list, one word a line, and the passphrases drawn from it.

#include "specialcharacters.h"

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;
class RandomSource;

// The list shipped with the program: the EFF's large word list of 7,776 words, as Debian's diceware package holds it.
inline constexpr char16_t DefaultWordList[] = u"wordlist_en_eff.txt";

// The largest word list read, in bytes: more than a million words, and small enough that an endless or mistaken file
// is refused instead of filling memory.
constexpr qsizetype WordListLimit = 16 * 1024 * 1024;

// The longest passphrase drawn, in bytes of UTF-8: the words with their separators are held whole until the line is
// written, so their number times the longest of them must fit in memory.
constexpr qint64 PassphraseLimit = 16 * 1024 * 1024;

struct WordList
{
    QStringList words; // each word once, in the order the list first gives it
    qsizetype leftOut = 0; // lines that held a character that cannot be seen or typed
};

// Where the default list is looked for: beside the executable, then in the data directory of an installed program.
QStringList wordListCandidates(const QString &applicationDirectory);

// Reads a word list: decoded as a special-character file is (a byte-order mark, else UTF-8 when valid, else the
// system's code page), one word a line, blanks around it dropped. Blank lines are skipped, a word given twice counts
// once, and a line "DICE<tab>word" (digits 1 to 6 before the word, as the EFF's and Diceware's own lists are laid out)
// gives the word. A word that holds a character that cannot be seen or typed is left out and counted. A list larger
// than limit bytes is refused unread. Returns what went wrong, or nothing when list holds the words.
std::optional<FileProblem> readWordList(QIODevice &device, WordList &list, qsizetype limit = WordListLimit);
// The same, saying why the device, called name, could not be used.
std::optional<FileAttempt> readWordList(QIODevice &device, const QString &name, WordList &list);
// The same of the file at path, opened as SpecChar.txt is (a regular file alone); returns why it could not be used.
std::optional<FileAttempt> readWordList(const QString &path, WordList &list);

// The longest passphrase count words of the list joined by separator can be, in bytes of UTF-8.
qint64 longestPassphrase(const QStringList &words, int count, const QString &separator);

// count words, each drawn uniformly from words (which holds each word once), joined by separator.
QString drawPassphrase(const QStringList &words, int count, const QString &separator, RandomSource &random);
