// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "run.h"

#include "console.h"
#include "entropy.h"
#include "messages.h"
#include "passwordplan.h"
#include "randomsource.h"
#include "specialcharacters.h"
#include "wordlist.h"
#include "znaky.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Lines are gathered into pieces of about this size and each piece is written whole, so that a piece always ends
// at the end of a line.
constexpr qsizetype outputPiece = 64 * 1024;

// Writes a message as one line that names the program. A value or a file name the user gave may hold a line break or
// another control character; each is shown as an escape (\n, \u001B), so that it can neither split the line nor act
// on the terminal.
void writeMessage(const QString &text)
{
    QString line = QStringLiteral("mirtavo-cli: ");
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\n') {
            line += QStringLiteral("\\n");
        } else if (unit == u'\r') {
            line += QStringLiteral("\\r");
        } else if (unit == u'\t') {
            line += QStringLiteral("\\t");
        } else if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || unit == 0x2028 || unit == 0x2029) {
            line += QStringLiteral("\\u") + QString::number(unit, 16).toUpper().rightJustified(4, u'0');
        } else {
            line += c;
        }
    }
    writeError(line);
}

// A usage error, and where help is.
void writeUsageError(const QString &error, Language language)
{
    writeMessage(error + message(Message::CliSeeHelp, language).arg(QStringLiteral("mirtavo-cli")));
}

// Says that standard output cannot be written to, and gives the status for it.
ExitStatus writeFailed(Language language)
{
    writeMessage(message(Message::CliWriteFailed, language));
    return FileUnusable;
}

// A run writes its notes (what was left out, a class that takes no part) only once it goes on to its output: one that
// fails says only why, in one line.
void writeNotes(const QStringList &notes)
{
    for (const QString &note : notes) {
        writeMessage(note);
    }
}

// Standard input as a device, which the readers read as they read a file.
bool openStandardInput(QFile &input)
{
    return input.open(fileno(stdin), QIODevice::ReadOnly);
}

// Fills the pools, with the special characters of the file the request names (or of standard input), or of
// SpecChar.txt found as the window finds it; those are read only when they take part. Says on standard error why a
// file cannot be used, and adds to notes what was left out.
bool fillPools(Znaky &znaky, const Request &request, QStringList &notes, Language language)
{
    SpecialCharacters specials;
    if (drawsSpecials(request.settings)) {
        if (request.specialsFile == u"-") {
            QFile input;
            const QString name = message(Message::CliStandardInput, language);
            specials = openStandardInput(input)
                ? readSpecialCharacters(input, name)
                : SpecialCharacters {false, {}, {}, {{name, FileProblem::NotReadable, input.errorString()}}};
            if (!specials.found) {
                writeMessage(fileAttemptText(specials.attempts.constFirst(), language));
                return false;
            }
        } else if (request.specialsFile) {
            specials = readSpecialCharacters({*request.specialsFile});
            if (!specials.found) {
                writeMessage(fileAttemptText(specials.attempts.constFirst(), language));
                return false;
            }
        } else {
            specials = readSpecialCharacters(specialCharacterFileCandidates(QCoreApplication::applicationDirPath()));
            if (!specials.found) {
                QStringList attempts;
                for (const FileAttempt &attempt : std::as_const(specials.attempts)) {
                    attempts.append(fileAttemptText(attempt, language));
                }
                writeMessage(
                    message(Message::CliSpecCharUnreadable, language).arg(attempts.join(QStringLiteral("; "))));
                return false;
            }
        }
    }
    const LeftOutCharacters leftOut = znaky.fill(specials.characters);
    if (!leftOut.isEmpty()) {
        notes.append(specialCharactersLeftOutMessage(language, specials.path, leftOut));
    }
    return true;
}

// Leaves the excluded characters out of the pools. A pronounceable password cannot do without its consonants or
// vowels, which is a usage error; any other class left without characters takes no part, as in a window whose box
// for it is unchecked, and a note in notes says so.
std::optional<QString> leaveOut(Znaky &znaky, const Request &request, QStringList &notes, Language language)
{
    if (!request.excluded.isEmpty()) {
        QSet<QStringView> characters;
        forEachCharacter(request.excluded, [&characters](QStringView character, std::optional<Untypeable>) {
            characters.insert(character);
        });
        znaky.leaveOut(characters);
    }
    const PasswordSettings &settings = request.settings;
    if (settings.pronounceable) {
        if (znaky.pool(Znaky::Vowels).isEmpty()) {
            return message(Message::CliExcludeLeavesNoVowels, language);
        }
        if (znaky.pool(Znaky::Consonants).isEmpty()) {
            return message(Message::CliExcludeLeavesNoConsonants, language);
        }
        return std::nullopt;
    }
    // Only what was asked for is noted: an empty special line alone is the window's own quiet rule.
    if (request.excluded.isEmpty() && !settings.everyClass) {
        return std::nullopt;
    }
    // The leading letter draws from the letters of its case even when the letters take no part otherwise.
    const bool letters = settings.letters || settings.firstLetter;
    const bool lowercase = settings.letterCase == LetterCase::Lowercase || settings.letterCase == LetterCase::Both;
    const bool uppercase = settings.letterCase == LetterCase::Uppercase || settings.letterCase == LetterCase::Both;
    const std::pair<bool, Znaky::Slot> drawn[] = {
        {letters && lowercase, Znaky::Lowercase},
        {letters && uppercase, Znaky::Uppercase},
        {settings.digits, Znaky::Digits},
        {drawsSpecials(settings), Znaky::Specials},
    };
    const Message leftNone[] = {Message::CliNoLowercaseLeft, Message::CliNoUppercaseLeft, Message::CliNoDigitsLeft,
                                Message::CliNoSpecialsLeft};
    for (qsizetype index = 0; index < qsizetype(std::size(drawn)); ++index) {
        if (drawn[index].first && znaky.pool(drawn[index].second).isEmpty()) {
            notes.append(message(leftNone[index], language));
        }
    }
    return std::nullopt;
}

// What --every-class needs that the range of lengths does not give.
QString everyClassError(const PasswordPlan &plan, Language language)
{
    if (plan.shortest() < plan.everyClassPossibleFrom()) {
        return message(Message::CliEveryClassTooShort, language)
            .arg(plan.shortest())
            .arg(plan.classes().size())
            .arg(*plan.everyClassNeeds());
    }
    return message(Message::CliEveryClassSeldom, language)
        .arg(plan.shortest())
        .arg(EveryClassMostDraws)
        .arg(*plan.everyClassNeeds());
}

// Writes count lines, each drawn by line(): a fresh key from the system for each, as each Generate takes one in the
// window, so that no password says anything about another; a key costs about a microsecond.
template<typename Line>
ExitStatus writeLines(qint64 count, Line &&line, Language language)
{
    QByteArray output;
    output.reserve(outputPiece * 2);
    for (qint64 written = 0; written < count; ++written) {
        output += line().toUtf8();
        output += '\n';
        if (output.size() >= outputPiece) {
            if (!writeOutput(output)) {
                return writeFailed(language);
            }
            output.resize(0);
        }
    }
    if (!writeOutput(output) || !finishOutput()) {
        return writeFailed(language);
    }
    return Done;
}

ExitStatus writeFigures(const Entropy &entropy, Message ambiguous, Message unchecked, Language language)
{
    if (entropy.decoding != Decoding::Unique) {
        writeMessage(message(entropy.decoding == Decoding::Ambiguous ? ambiguous : unchecked, language));
    }
    // The figures are data for scripts, so they read the same in every language, with a point for the decimals.
    const QString figures
        = QStringLiteral("Shannon entropy: %1 bits\nmin-entropy: %2 bits\n")
              .arg(QString::number(entropy.shannon, 'f', 2), QString::number(entropy.minimum, 'f', 2));
    if (!writeOutput(figures.toUtf8()) || !finishOutput()) {
        return writeFailed(language);
    }
    return Done;
}

ExitStatus runPasswords(const Request &request, Language language)
{
    Znaky znaky;
    QStringList notes;
    if (!fillPools(znaky, request, notes, language)) {
        return FileUnusable;
    }
    if (const std::optional<QString> error = leaveOut(znaky, request, notes, language)) {
        writeUsageError(*error, language);
        return UsageError;
    }
    const PasswordPlan plan(znaky, request.settings);
    if (plan.everyClassNeeds()) {
        writeUsageError(everyClassError(plan, language), language);
        return UsageError;
    }
    writeNotes(notes);
    if (request.entropy) {
        return writeFigures(passwordEntropy(plan), Message::CliEntropyUpperBound, Message::CliEntropyUnchecked,
                            language);
    }
    SodiumRandomSource random;
    const PasswordGenerator generator(znaky, random);
    return writeLines(
        request.count, [&] { return generator.generate(plan).password; }, language);
}

// Reads the word list the request names (or standard input), or the EFF's list beside the program or in its data
// directory; says on standard error why it cannot be used, and adds to notes what of it was left out.
bool readWords(WordList &list, const Request &request, QStringList &notes, Language language)
{
    std::optional<FileAttempt> failed;
    QString name;
    if (request.wordList == u"-") {
        QFile input;
        name = message(Message::CliStandardInput, language);
        failed = openStandardInput(input) ? readWordList(input, name, list)
                                          : FileAttempt {name, FileProblem::NotReadable, input.errorString()};
    } else if (request.wordList) {
        name = QDir::toNativeSeparators(*request.wordList);
        failed = readWordList(*request.wordList, list);
    } else {
        // As for SpecChar.txt, a list that is missing makes way for the next place, and one that is there but cannot
        // be used ends the search.
        QStringList attempts;
        for (const QString &path : wordListCandidates(QCoreApplication::applicationDirPath())) {
            name = QDir::toNativeSeparators(path);
            failed = readWordList(path, list);
            if (failed) {
                attempts.append(fileAttemptText(*failed, language));
            }
            if (!failed || failed->problem != FileProblem::NotFound) {
                break;
            }
        }
        if (failed) {
            writeMessage(message(Message::CliWordListUnreadable, language)
                             .arg(QString::fromUtf16(DefaultWordList), attempts.join(QStringLiteral("; "))));
            return false;
        }
    }
    if (failed) {
        writeMessage(fileAttemptText(*failed, language));
        return false;
    }
    const QString leftOut = message(Message::CliWordsLeftOut, language).arg(name).arg(list.leftOut);
    // A list whose every word was left out says both in its one line.
    if (list.words.isEmpty()) {
        writeMessage(message(Message::CliNoWords, language).arg(name)
                     + (list.leftOut > 0 ? QStringLiteral("; ") + leftOut : QString()));
        return false;
    }
    if (list.leftOut > 0) {
        notes.append(leftOut);
    }
    return true;
}

ExitStatus runPassphrases(const Request &request, Language language)
{
    WordList list;
    QStringList notes;
    if (!readWords(list, request, notes, language)) {
        return FileUnusable;
    }
    const qint64 longest = longestPassphrase(list.words, request.words, request.separator);
    if (longest > PassphraseLimit) {
        writeUsageError(
            message(Message::CliPassphraseTooLong, language).arg(request.words).arg(longest).arg(PassphraseLimit),
            language);
        return UsageError;
    }
    writeNotes(notes);
    if (request.entropy) {
        return writeFigures(passphraseEntropy(list.words, request.words, request.separator),
                            Message::CliPassphraseEntropyUpperBound, Message::CliPassphraseEntropyUnchecked, language);
    }
    SodiumRandomSource random;
    return writeLines(
        request.count, [&] { return drawPassphrase(list.words, request.words, request.separator, random); }, language);
}

// Help and version go to standard output, as any program's do, as text for the user rather than data.
ExitStatus print(const QString &text, Language language)
{
    return writeOutput(messageBytes(text)) && finishOutput() ? Done : writeFailed(language);
}

} // namespace

ExitStatus run(const CommandLine &commandLine, Language language)
{
    switch (commandLine.action) {
    case CommandLine::Action::UsageError:
        writeUsageError(commandLine.error, language);
        return UsageError;
    case CommandLine::Action::Help:
        return print(helpText(language), language);
    case CommandLine::Action::Version:
        return print(QStringLiteral("mirtavo-cli %1\n").arg(QCoreApplication::applicationVersion()), language);
    case CommandLine::Action::Generate:
        break;
    }
    const Request &request = commandLine.request;
    return request.words > 0 ? runPassphrases(request, language) : runPasswords(request, language);
}
