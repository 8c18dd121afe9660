// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "wordlist.h"

#include "randomsource.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSet>

#include <algorithm>

namespace {

// "11111<tab>abacus" gives "abacus".
QStringView withoutDice(QStringView line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab > 0 && std::all_of(line.cbegin(), line.cbegin() + tab, [](QChar c) { return c >= u'1' && c <= u'6'; })) {
        return line.sliced(tab + 1).trimmed();
    }
    return line;
}

} // namespace

QStringList wordListCandidates(const QString &applicationDirectory)
{
    const QDir directory(applicationDirectory);
    const QString name = QString::fromUtf16(DefaultWordList);
    return {
        QDir::cleanPath(directory.filePath(name)),
        QDir::cleanPath(directory.filePath(QStringLiteral("../share/mirtavo/") + name)),
    };
}

std::optional<FileProblem> readWordList(QIODevice &device, WordList &list, qsizetype limit)
{
    // A short read is no end: a pipe hands out its bytes in pieces. Only a read of nothing is, and a failed read is a
    // failure even where the file's size says it holds nothing (a file of /proc, for one).
    QByteArray bytes;
    for (;;) {
        const qsizetype before = bytes.size();
        const qint64 wanted = std::min<qint64>(64 * 1024, limit + 1 - before);
        bytes.resize(before + wanted);
        const qint64 count = device.read(bytes.data() + before, wanted);
        if (count < 0) {
            return FileProblem::ReadFailed;
        }
        bytes.resize(before + count);
        if (count == 0) {
            break;
        }
        if (bytes.size() > limit) {
            return FileProblem::TooLarge;
        }
    }

    const QString text = decodeText(bytes);
    QSet<QStringView> seen;
    list = {};
    // CR LF, LF and a lone CR each end a line; the empty line between CR and LF is skipped as blank.
    const QStringView all(text);
    for (qsizetype start = 0; start <= all.size();) {
        const auto end
            = std::find_if(all.cbegin() + start, all.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
        const QStringView line = all.sliced(start, (end - all.cbegin()) - start);
        start = (end - all.cbegin()) + 1;
        const QStringView word = withoutDice(line.trimmed());
        if (word.isEmpty() || seen.contains(word)) {
            continue;
        }
        seen.insert(word);
        if (isTypeable(word)) {
            list.words.append(word.toString());
        } else {
            ++list.leftOut;
        }
    }
    return std::nullopt;
}

std::optional<FileAttempt> readWordList(QIODevice &device, const QString &name, WordList &list)
{
    const std::optional<FileProblem> problem = readWordList(device, list);
    if (!problem) {
        return std::nullopt;
    }
    return FileAttempt {name, *problem, *problem == FileProblem::ReadFailed ? device.errorString() : QString()};
}

std::optional<FileAttempt> readWordList(const QString &path, WordList &list)
{
    QFile file(path);
    QString detail;
    if (const std::optional<FileProblem> problem = openRegularFile(file, detail)) {
        return FileAttempt {path, *problem, detail};
    }
    return readWordList(file, path, list);
}

qint64 longestPassphrase(const QStringList &words, int count, const QString &separator)
{
    qint64 longest = 0;
    for (const QString &word : words) {
        longest = std::max<qint64>(longest, word.toUtf8().size());
    }
    return count * longest + (count - 1) * qint64(separator.toUtf8().size());
}

QString drawPassphrase(const QStringList &words, int count, const QString &separator, RandomSource &random)
{
    const RandomDraws draws(random);
    QString passphrase;
    for (int word = 0; word < count; ++word) {
        if (word > 0) {
            passphrase += separator;
        }
        passphrase += words.at(random.uniform(quint32(words.size())));
    }
    return passphrase;
}
