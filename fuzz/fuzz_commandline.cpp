// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Fuzzes mirtavo-cli as a script runs it: any argument vector, read by the program's own parser and carried out by
// its own run(), which writes through a console kept in memory here, in either language and with standard output
// failing at any piece. Whatever the arguments, the status is 0, 1 or 2; each message is one line; a failure says so
// in exactly one line, with nothing on standard output unless the output itself failed. Small requests are carried
// out to the end, each file they name read from the rest of the input as standard input, and their lines checked:
// as many as asked for, each piece written ending at a line end, every password of the classes, letters and lengths
// the options give (said here another way than the plan says it), every class in each with --every-class, and the
// figures of --entropy as the two lines scripts read.

#include "boundparse.h"
#include "console.h"
#include "messages.h"
#include "run.h"
#include "specialcharacters.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// The console of console.h, in memory: what the run wrote, and in which order.
struct Console
{
    QList<QByteArray> pieces; // each writeOutput, as handed over
    QByteArray output;
    QStringList errors; // each writeError
    qsizetype errorsBeforeOutput = -1; // how many messages came before the first piece, once one came
    int failFrom = 0; // the writeOutput, counting from 1, from which on standard output fails; 0 for none
    bool failed = false;
};

Console console;

// Names the broken property before libFuzzer records the input.
void check(bool condition, const char *property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

// The requests carried out to the end are those that finish in well under a millisecond.
constexpr int LongestCarriedOut = 64;
constexpr qint64 MostLines = 64;
constexpr qint64 MostWords = 256;
// Standard input is a pipe, filled before the run: a pipe holds 64 KiB, and this is plenty for a few characters or
// words.
constexpr qsizetype LongestInput = 4096;

// Makes bytes the process's standard input, as a pipe that ends after them.
void setStandardInput(const QByteArray &bytes)
{
    int ends[2];
    check(::pipe(ends) == 0, "a pipe can be made");
    check(::write(ends[1], bytes.constData(), size_t(bytes.size())) == bytes.size(), "standard input is filled");
    ::close(ends[1]);
    check(::dup2(ends[0], STDIN_FILENO) == STDIN_FILENO, "the pipe becomes standard input");
    ::close(ends[0]);
}

QSet<char16_t> setOf(QStringView characters)
{
    return QSet<char16_t>(characters.utf16(), characters.utf16() + characters.size());
}

bool holdsAny(QStringView password, const QSet<char16_t> &characters)
{
    return std::any_of(password.begin(), password.end(), [&](QChar c) { return characters.contains(c.unicode()); });
}

bool allIn(QStringView password, const QSet<char16_t> &characters)
{
    return std::all_of(password.begin(), password.end(), [&](QChar c) { return characters.contains(c.unicode()); });
}

// The passwords of a request whose special characters are plain ASCII, so that each character is one code unit: the
// leading letter of the chosen case, then the classes that are on, without what was excluded; a pronounceable one
// consonant, vowel, … ending with a vowel; every class that has characters in each with --every-class.
void checkPasswords(const Request &request, const QByteArray &input, const QStringList &lines)
{
    const PasswordSettings &settings = request.settings;
    const QByteArray specialLine = input.first(
        std::find_if(input.cbegin(), input.cend(), [](char c) { return c == '\n' || c == '\r'; }) - input.cbegin());
    const bool specials = settings.specials && !settings.pronounceable;
    if (specials
        && !std::all_of(specialLine.cbegin(), specialLine.cend(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        return;
    }
    QSet<char16_t> excluded;
    forEachCharacter(request.excluded, [&](QStringView character, std::optional<Untypeable>) {
        if (character.size() == 1) {
            excluded.insert(character.at(0).unicode());
        }
    });
    const auto pool = [&excluded](QStringView characters) { return setOf(characters).subtract(excluded); };
    const int shortest = std::min(*parseBound(settings.lowerBound), *parseBound(settings.upperBound));
    const int longest = std::max(*parseBound(settings.lowerBound), *parseBound(settings.upperBound));

    if (settings.pronounceable) {
        const QSet<char16_t> consonants = pool(u"bcdfghjklmnpqrstvwxz");
        const QSet<char16_t> vowels = pool(u"aeiouy");
        for (const QString &password : lines) {
            check(password.size() >= shortest && password.size() <= longest,
                  "a pronounceable password has the drawn length");
            for (qsizetype index = 0; index < password.size(); ++index) {
                const bool consonant = index % 2 == 0 && index + 1 < password.size();
                check((consonant ? consonants : vowels).contains(password.at(index).unicode()),
                      "a pronounceable password is consonant, vowel, …, ending with a vowel");
            }
        }
        return;
    }

    const bool lower = settings.letterCase == LetterCase::Lowercase || settings.letterCase == LetterCase::Both;
    const bool upper = settings.letterCase == LetterCase::Uppercase || settings.letterCase == LetterCase::Both;
    // Each class that is on, and what it holds; the letters of the chosen case also make the leading letter.
    const std::pair<bool, QSet<char16_t>> classes[] = {
        {settings.letters && lower, lower ? pool(u"abcdefghijklmnopqrstuvwxyz") : QSet<char16_t>()},
        {settings.letters && upper, upper ? pool(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ") : QSet<char16_t>()},
        {settings.digits, pool(u"0123456789")},
        {specials, pool(QString::fromLatin1(specialLine))},
    };
    const QSet<char16_t> letters = QSet<char16_t>(classes[0].second).unite(classes[1].second);
    QSet<char16_t> fill;
    for (const auto &[on, characters] : classes) {
        if (on) {
            fill.unite(characters);
        }
    }
    // The leading letter takes its position even when the case gives no letter to draw.
    const int taken = settings.firstLetter ? 1 : 0;
    for (const QString &password : lines) {
        QStringView rest = password;
        if (settings.firstLetter && !letters.isEmpty()) {
            check(!password.isEmpty() && letters.contains(password.at(0).unicode()),
                  "the password begins with a letter of the chosen case");
            rest = rest.sliced(1);
        }
        check(allIn(rest, fill), "every other character comes from a class that is on, and none was excluded");
        check(rest.size() <= std::max(0, longest - taken), "no password is longer than the range");
        check(fill.isEmpty() || rest.size() >= std::max(0, shortest - taken), "no password is shorter than the range");
        for (const auto &[on, characters] : classes) {
            check(!settings.everyClass || !on || characters.isEmpty() || holdsAny(password, characters),
                  "with --every-class each password holds every class that has characters");
        }
    }
}

// The words of a passphrase are joined by the separator: when no character of it is in the word list, it stands in
// each passphrase once less than the words.
void checkPassphrases(const Request &request, const QByteArray &input, const QStringList &lines)
{
    // Whatever the list's encoding, an ASCII character in its words is that byte in the list.
    const bool apart = !request.separator.isEmpty()
        && std::all_of(request.separator.cbegin(), request.separator.cend(),
                       [&input](QChar c) { return c.unicode() < 0x80 && !input.contains(char(c.unicode())); });
    for (const QString &passphrase : lines) {
        check(!passphrase.isEmpty(), "a passphrase holds its words");
        check(!apart || passphrase.count(request.separator) == request.words - 1,
              "the separator joins each word to the next");
    }
}

// The figures scripts read: two lines, the Shannon entropy never below the min-entropy, and a passphrase's the same.
void checkFigures(const Request &request, const QStringList &lines)
{
    check(lines.size() == 2, "the entropy is two lines");
    static const QString shannonLine = QStringLiteral("Shannon entropy: ");
    static const QString minimumLine = QStringLiteral("min-entropy: ");
    static const QString bits = QStringLiteral(" bits");
    check(lines.at(0).startsWith(shannonLine) && lines.at(0).endsWith(bits) && lines.at(1).startsWith(minimumLine)
              && lines.at(1).endsWith(bits),
          "the lines of the entropy are as scripts read them");
    bool read[2] = {false, false};
    const double shannon = lines.at(0).sliced(shannonLine.size()).chopped(bits.size()).toDouble(&read[0]);
    const double minimum = lines.at(1).sliced(minimumLine.size()).chopped(bits.size()).toDouble(&read[1]);
    check(read[0] && read[1], "the figures are numbers");
    check(minimum >= 0 && shannon >= minimum, "the Shannon entropy is never below the min-entropy");
    check(request.words == 0 || shannon == minimum, "every passphrase is as likely as any other");
}

// Whether the request is small enough to be carried out here; the parse is checked whatever it asks.
bool carriedOut(const Request &request)
{
    const int longest = std::max(*parseBound(request.settings.lowerBound), *parseBound(request.settings.upperBound));
    const qint64 lines = request.entropy ? 1 : request.count;
    return lines <= MostLines && longest <= LongestCarriedOut && lines * request.words <= MostWords;
}

} // namespace

// The console the library writes through.
bool writeOutput(QByteArrayView bytes)
{
    if (console.errorsBeforeOutput < 0) {
        console.errorsBeforeOutput = console.errors.size();
    }
    console.pieces.append(bytes.toByteArray());
    if (console.failFrom > 0 && console.pieces.size() >= console.failFrom) {
        console.failed = true;
        return false;
    }
    console.output += bytes;
    return true;
}

bool finishOutput()
{
    return !console.failed;
}

QByteArray messageBytes(const QString &text)
{
    return text.toUtf8();
}

void writeError(const QString &line)
{
    console.errors.append(line);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the language and the piece of output that fails, the second how many arguments follow;
    // the arguments end each at a NUL, as in argv, and what follows them is standard input.
    if (size < 2) {
        return 0;
    }
    const Language language = data[0] & 1 ? Language::Czech : Language::English;
    console = Console();
    console.failFrom = (data[0] >> 1) & 7;
    QByteArrayView rest(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    QStringList arguments {QStringLiteral("mirtavo-cli")};
    for (int count = 0; count < data[1] && !rest.isEmpty(); ++count) {
        const qsizetype end = rest.indexOf('\0');
        arguments.append(QString::fromLocal8Bit(rest.first(end < 0 ? rest.size() : end)));
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    }
    const QByteArray input = rest.first(std::min(rest.size(), LongestInput)).toByteArray();

    CommandLine commandLine = readCommandLine(arguments, language);
    Request &request = commandLine.request;
    if (commandLine.action == CommandLine::Action::UsageError) {
        check(!commandLine.error.isEmpty(), "a usage error says what is wrong");
    } else if (commandLine.action == CommandLine::Action::Generate) {
        const std::optional<int> lower = parseBound(request.settings.lowerBound);
        const std::optional<int> upper = parseBound(request.settings.upperBound);
        check(lower && upper && *lower >= 0 && *upper >= 0, "the lengths read lie in 0 to 32767");
        check(request.count >= 1 && request.words >= 0 && request.words <= MaximumBound,
              "the count and the words read are in range");
        if (!carriedOut(request)) {
            return 0;
        }
        // Every file is read from standard input, so the run opens no file of this machine's, and what it reads is
        // the fuzzer's.
        request.specialsFile = QStringLiteral("-");
        request.wordList = QStringLiteral("-");
        setStandardInput(input);
    }

    const ExitStatus status = run(commandLine, language);
    check(status == Done || status == FileUnusable || status == UsageError, "the status is 0, 1 or 2");
    for (const QString &error : std::as_const(console.errors)) {
        check(!error.isEmpty() && !error.contains(u'\n') && !error.contains(u'\r'), "each message is one line");
        check(error.startsWith(u"mirtavo-cli: "), "each message names the program");
    }
    for (const QByteArray &piece : std::as_const(console.pieces)) {
        check(piece.isEmpty() || piece.endsWith('\n'), "each piece of output ends at the end of a line");
    }
    if (console.failed) {
        // The messages before the output are its notes; then the one line of the failure.
        check(status == FileUnusable, "output that cannot be written is status 1");
        check(console.errors.size() == console.errorsBeforeOutput + 1
                  && console.errors.constLast()
                      == QStringLiteral("mirtavo-cli: ") + message(Message::CliWriteFailed, language),
              "output that cannot be written is said in one line, after the notes");
        return 0;
    }
    if (status != Done) {
        check(console.errors.size() == 1, "a failure is said in exactly one line");
        check(console.output.isEmpty(), "a failure writes nothing to standard output");
        check(status != UsageError
                  || console.errors.constFirst().endsWith(
                      message(Message::CliSeeHelp, language).arg(QStringLiteral("mirtavo-cli"))),
              "a usage error names --help");
        return 0;
    }
    check(console.output.endsWith('\n'), "the output ends at the end of a line");
    if (commandLine.action != CommandLine::Action::Generate) {
        check(console.errors.isEmpty(), "the help and the version come without a message");
        return 0;
    }
    const QStringList lines = QString::fromUtf8(console.output.chopped(1)).split(u'\n');
    if (request.entropy) {
        checkFigures(request, lines);
    } else {
        check(lines.size() == request.count, "as many lines as asked for");
        if (request.words > 0) {
            checkPassphrases(request, input, lines);
        } else {
            checkPasswords(request, input, lines);
        }
    }
    return 0;
}
