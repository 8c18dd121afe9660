// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// mirtavo-cli as a script runs it: arguments in; out come the exit status, the passwords on standard output and at
// most one line on standard error. What the generator draws is its own tests' business; these rows check what the
// command line adds: the options, their interlocks, the errors, the files and the language of the messages.

#include "specialcharacterfiles.h"
#include "specialcharacters.h"
#include "znaky.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// count lines, each matching pattern, each ended by \n alone.
QString lines(const QString &pattern, int count)
{
    // The group makes the count apply to the whole line: lines("a{3}", 2) matches aaa, \n, aaa,
    // \n. The pattern is put in before the count, so it must not hold a %1 or %2 of its own, which
    // the second arg() would replace.
    return QStringLiteral("(?:%1\\n){%2}").arg(pattern).arg(count);
}

// One of the characters of text, each a whole grapheme cluster as the pools count them.
QString anyOf(const QString &text)
{
    // Alternatives instead of a bracketed set, because one character may be several code points: e
    // + U+0301 has to match as a pair, while a set would accept either half alone. Characters that
    // come with a reason against them are dropped, as the program must not draw them.
    QStringList alternatives;
    forEachCharacter(text, [&alternatives](QStringView character, std::optional<Untypeable> why) {
        if (!why) {
            alternatives.append(QRegularExpression::escape(character.toString()));
        }
    });
    // The group lets a caller add a repeat count: anyOf(text) followed by {6} means six
    // characters, however many code points each one has.
    return QStringLiteral("(?:%1)").arg(alternatives.join(u'|'));
}

// Pattern for the two lines that --entropy prints. The numbers are escaped so that the dot in
// 54.02 matches a dot and nothing else.
QString figures(const char *shannon, const char *minimum)
{
    return QStringLiteral("Shannon entropy: %1 bits\\nmin-entropy: %2 bits\\n")
        .arg(QRegularExpression::escape(QLatin1String(shannon)), QRegularExpression::escape(QLatin1String(minimum)));
}

// Path of the program under test, a string literal handed in by the build as a macro.
const QString program = QStringLiteral(MIRTAVO_CLI);

} // namespace

// Runs the real program as a child process and judges it by exit status, standard output and
// standard error. initTestCase prepares the scratch folder once, and run() then starts the program
// for each row of run_data. The three other tests start it themselves, because they need a full
// output device, a signal in mid-write or the raw bytes of a message. They share m_scratch;
// m_unmade and m_launcher carry what initTestCase found out about this system over to run().
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs before the first test, cleanupTestCase
    // after the last, and a slot ending in _data fills the rows of the test it is named after.
    void initTestCase();
    void cleanupTestCase();
    void run_data();
    void run();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
    void endedByASignalAtALineEnd_data();
    void endedByASignalAtALineEnd();
    void messagesInTheLocaleEncoding_data();
    void messagesInTheLocaleEncoding();

private:
    // Removes the folder with its contents when the test object is destroyed, which is after
    // cleanupTestCase.
    QTemporaryDir m_scratch;
    // The scratch files this system cannot make; the rows that name one are skipped.
    QStringList m_unmade;
    // What the program is started through: root reads every file, and runs it without that right.
    QStringList m_launcher;
};

// Special-character files that cannot be used in each way, one that is a single character of a megabyte, the user's
// and the system's SpecChar.txt, and a copy of the program with no SpecChar.txt beside it or in ../share/mirtavo.
void TestCli::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // The names are relative to the scratch folder; the rows of run_data refer to the same files
    // as {scratch}/name, so a name changed here has to change there too.
    const std::pair<const char *, UnusableCandidate> unusable[] = {
        {"too-long.txt", UnusableCandidate::LineWithoutEnd},
        {"fifo", UnusableCandidate::Fifo},
        {"socket", UnusableCandidate::Socket},
        {"loop", UnusableCandidate::LinkLoop},
        {"unreadable.txt", UnusableCandidate::Unreadable},
        {"locked/SpecChar.txt", UnusableCandidate::InUnsearchableFolder},
        {"read-error", UnusableCandidate::ReadError},
    };
    // The folder of locked/SpecChar.txt has to be there before the loop places the candidate in
    // it.
    QVERIFY(QDir(m_scratch.path()).mkpath(QStringLiteral("locked")));
    for (const auto &[name, candidate] : unusable) {
        const QString path = m_scratch.filePath(QLatin1String(name));
        QString why;
        // A candidate that cannot be made is no failure of the program: its full path is noted,
        // and run() skips the rows that have it as an argument.
        if (!makeUnusableCandidate(candidate, path, why)) {
            m_unmade.append(path);
        }
    }
    // The two files whose rows expect "permission denied", which depends on who runs the tests.
    const QStringList rights {m_scratch.filePath(QStringLiteral("unreadable.txt")),
                              m_scratch.filePath(QStringLiteral("locked/SpecChar.txt"))};
    // If the file can be read in spite of its permissions, as root can, the program would read it
    // too and the expected error would never come. Either the program is started without that
    // right or, where setpriv is not installed, the rows are skipped.
    if (readableAnyway(rights.first())) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            m_unmade += rights;
        } else {
            // A program that root starts gets its capabilities afresh, but no more than the
            // bounding set allows. Without these two, which let root pass over read and search
            // permissions, the program is refused like an ordinary user. The first entry is the
            // executable; run() appends the program and its arguments to the rest.
            m_launcher = QStringList {setpriv, QStringLiteral("--bounding-set=-dac_override,-dac_read_search")};
        }
    }

    // Writes bytes unchanged to a file under the scratch folder and makes its parent folders
    // first. For a bare name the parent is ".", the scratch folder itself.
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        QVERIFY(QDir(m_scratch.path()).mkpath(QFileInfo(name).path()));
        QFile file(m_scratch.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    // A megabyte that is one character: a letter and as many combining acute accents as fit.
    write(QStringLiteral("one-character.txt"), "e" + QByteArray("\xCC\x81").repeated((SpecialLineLimit - 1) / 2));
    // The user's file and the system's hold one different character each, so a password of @ or &
    // alone tells which of them was read.
    write(QStringLiteral("user/mirtavo/SpecChar.txt"), "@\n");
    write(QStringLiteral("system/mirtavo/SpecChar.txt"), "&\n");
    // A folder with the name of the file: the search finds something there, yet it cannot be read
    // as a file.
    QVERIFY(QDir(m_scratch.path()).mkpath(QStringLiteral("broken/mirtavo/SpecChar.txt")));

    // So many special characters that the ten digits become rare among them; the row
    // "--every-class where a class is too rare" depends on this proportion.
    const QString many = cjkCharacters(25000);
    // e, e + U+0301, e + U+0301 U+0301, … up to the 30 marks a special character may hold.
    QString chain;
    // Both ends are included: marks from 0 to 30 give 31 different characters.
    for (int marks = 0; marks <= LongestMarkRun; ++marks) {
        chain += u'e' + QString(marks, u'\u0301');
    }
    // In similar.txt only ! and # are not look-alikes, so --exclude-similar has to leave just
    // these two.
    for (const auto &[name, text] :
         {std::pair {"many.txt", many}, std::pair {"similar.txt", QStringLiteral("!0O1lI|#")},
          std::pair {"chain.txt", chain}}) {
        QFile file(m_scratch.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope at the end of each turn, before
        // any test reads it.
        file.write(text.toUtf8());
    }
    // The copy lies in bin so that ../share/mirtavo, seen from there, is still inside the scratch
    // folder, where no SpecChar.txt is put.
    QVERIFY(QDir(m_scratch.path()).mkpath(QStringLiteral("alone/bin")));
    QVERIFY(QFile::copy(program, m_scratch.filePath(QStringLiteral("alone/bin/")) + QFileInfo(program).fileName()));
}

void TestCli::cleanupTestCase()
{
    // Removing the scratch folder means listing and emptying locked, which an ordinary user cannot
    // do while the folder may not be searched.
    makeSearchableAgain(m_scratch.filePath(QStringLiteral("locked/SpecChar.txt")));
}

// Rows for run(). {scratch} in an argument, a variable or an error stands for the scratch folder
// and is filled in there. Output and error are regular expressions that must match the whole
// stream, so anything extra that the program prints fails the row.
void TestCli::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("alone"); // the copy without SpecChar.txt
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // a pattern for all of standard output
    QTest::addColumn<QString>("error"); // a pattern for the one line on standard error, or nothing
    QTest::addColumn<QByteArray>("input"); // standard input

    Znaky znaky;
    // The pools are filled from the SpecChar.txt beside the program under test, so the expected
    // characters follow that file when it is edited.
    znaky.fill(readSpecialCharacters({QFileInfo(program).dir().filePath(QStringLiteral("SpecChar.txt"))}).characters);
    const QString lower = anyOf(znaky.text(Znaky::Lowercase));
    const QString upper = anyOf(znaky.text(Znaky::Uppercase));
    const QString digits = anyOf(znaky.text(Znaky::Digits));
    // A consonant, then a vowel: two characters, so a pronounceable password of length 6 is three
    // of these.
    const QString syllable = anyOf(znaky.text(Znaky::Consonants)) + anyOf(znaky.text(Znaky::Vowels));
    const QString fixtures = QStringLiteral(MIRTAVO_FIXTURES "/specialchars/");
    const QStringList english {QStringLiteral("LC_ALL=C")};
    const QStringList czech {QStringLiteral("LC_ALL=cs_CZ.UTF-8")};
    const QString none;
    // The defaults are the common case: nothing on standard error, English messages and the
    // program in its usual place. run() compares the environment with exactly this list to decide
    // whether a row can run on Windows.
    const auto row = [](const char *name, const QStringList &arguments, int status, const QString &output,
                        const QString &error = QString(), const QStringList &environment = {QStringLiteral("LC_ALL=C")},
                        bool alone = false) {
        QTest::newRow(name) << arguments << environment << alone << status << output << error << QByteArray();
    };
    // Like row, with bytes for standard input. The environment is fixed to English and the program
    // is not the copy.
    const auto withInput = [](const char *name, const QByteArray &input, const QStringList &arguments, int status,
                              const QString &output, const QString &error = QString()) {
        QTest::newRow(name) << arguments << QStringList {QStringLiteral("LC_ALL=C")} << false << status << output
                            << error << input;
    };
    // Every usage error ends so.
    const QString help = QStringLiteral("; see mirtavo-cli --help");
    // A word of the list may hold a hyphen itself, so a passphrase joined by - can have more
    // hyphens than separators.
    const QString effWord = QStringLiteral("[a-z]+(?:-[a-z]+)?");

    row("no options: the window's start-up settings", {}, 0,
        lines(QStringLiteral("(?:%1|%2){8,12}").arg(lower, digits), 1));
    row("a fixed length, several passwords", {"-l", "10", "-n", "5"}, 0,
        lines(QStringLiteral("(?:%1|%2){10}").arg(lower, digits), 5));
    row("a reversed range is the same range", {"--length=12-8", "--count=20"}, 0,
        lines(QStringLiteral("(?:%1|%2){8,12}").arg(lower, digits), 20));
    row("uppercase without digits", {"-c", "upper", "-D", "-l", "6", "-n", "3"}, 0,
        lines(QStringLiteral("%1{6}").arg(upper), 3));
    row("both cases, joined short options", {"-cboth", "-l12", "-n3"}, 0,
        lines(QStringLiteral("(?:%1|%2|%3){12}").arg(lower, upper, digits), 3));
    row("no letters with a leading letter: a lowercase one", {"--letters", "none", "-f", "-l", "5", "-n", "5"}, 0,
        lines(QStringLiteral("%1%2{4}").arg(lower, digits), 5));
    // The uppercase, special and no-digits options are accepted without a message and change
    // nothing: length 6 gives three pairs of consonant and vowel.
    row("pronounceable overrides the classes", {"-p", "-c", "upper", "-s", "-D", "-l", "6", "-n", "5"}, 0,
        lines(QStringLiteral("(?:%1){3}").arg(syllable), 5));
    // Run with the copy that has no SpecChar.txt: had the program looked for the file, it would
    // end with status 1, as in the row for -s alone.
    row("pronounceable reads no SpecChar.txt", {"-p", "-s", "-l", "4"}, 0,
        lines(QStringLiteral("(?:%1){2}").arg(syllable), 1), none, english, true);
    // If -D counted, no class would be left and the line would be empty.
    row("the last of --no-digits and --digits counts", {"-D", "--digits", "-c", "none", "-l", "4"}, 0,
        lines(QStringLiteral("%1{4}").arg(digits), 1));
    row("the special characters of SpecChar.txt", {"-s", "-c", "none", "-D", "-l", "20"}, 0,
        lines(QStringLiteral("%1{20}").arg(anyOf(znaky.text(Znaky::Specials))), 1));
    // Letters and digits are off and -s is not given, so the eight characters can come only from
    // the file.
    row("--specials-file implies --specials", {"--specials-file", fixtures + "four.txt", "-c", "none", "-D", "-l", "8"},
        0, lines(QStringLiteral("%1{8}").arg(anyOf(QStringLiteral("!#$%"))), 1));
    // The emoji is two UTF-16 code units but one character: {6} counts characters, and half of one
    // would not match.
    row("UTF-8 out, grapheme clusters whole",
        {"--specials-file", fixtures + "emoji.txt", "-c", "none", "-D", "-l", "6", "-n", "3"}, 0,
        lines(QStringLiteral("%1{6}").arg(anyOf(QStringLiteral("😀!"))), 3));
    // An empty set of classes is no error: each password is empty, and its line end is still
    // written.
    row("no class left: empty lines", {"-c", "none", "-D", "-n", "3"}, 0, lines(none, 3));
    row("SpecChar.txt is not read when the specials take no part", {"-l", "10"}, 0,
        lines(QStringLiteral("(?:%1|%2){10}").arg(lower, digits), 1), none, english, true);
    // The reasons in brackets are matched loosely here, only the count of 4 is fixed; the next row
    // spells a reason out.
    row("untypeable specials are left out with a note",
        {"--specials-file", fixtures + "untypeable-utf8-bom.txt", "-c", "none", "-D", "-l", "5"}, 0,
        lines(QStringLiteral("%1{5}").arg(anyOf(QStringLiteral("!#$%e\u0301👨\u200D👩\u200D👧"))), 1),
        "mirtavo-cli: characters of .*untypeable-utf8-bom\\.txt that cannot be seen or typed were left out of the "
        "special characters, 4 in all \\(.*\\)\\.");
    row("a character holding invisible code points is left out with a note",
        {"--specials-file", fixtures + "invisible-inside.txt", "-c", "none", "-D", "-l", "6"}, 0,
        lines(QStringLiteral("%1{6}").arg(
                  anyOf(QStringLiteral("#👨\u200D👩\u200D👧"
                                       "🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F$"))),
              1),
        "mirtavo-cli: characters of .*invisible-inside\\.txt that cannot be seen or typed were left out of the "
        "special characters, 4 in all \\(characters holding a format character or another invisible code point: "
        "4\\)\\.");
    // The file's only character drops out, which leaves the digits to fill all 32767 places, the
    // longest length there is.
    row("a character of a megabyte is left out, and the password is whole",
        {"--specials-file", "{scratch}/one-character.txt", "-c", "none", "-l", "32767"}, 0,
        lines(QStringLiteral("[0-9]{32767}"), 1),
        "mirtavo-cli: characters of .*one-character\\.txt that cannot be seen or typed were left out of the special "
        "characters, 1 in all \\(characters longer than 32 code points or with more than 30 combining marks in a "
        "row: 1\\)\\.");
    // The message is what counts here. One drawn character may be several code points, hence .+;
    // the next row draws only from lowercase letters and digits, where a single dot is enough.
    row("Czech: a character holding invisible code points",
        {"--specials-file", fixtures + "invisible-inside.txt", "-c", "none", "-D", "-l", "1"}, 0, lines(".+", 1),
        "mirtavo-cli: znaky ze souboru .*invisible-inside\\.txt, které nelze vidět ani napsat, byly ze speciálních "
        "znaků vynechány, celkem 4 \\(znaky obsahující formátovací nebo jiný neviditelný kód: 4\\)\\.",
        czech);
    row("Czech: a character of a megabyte", {"--specials-file", "{scratch}/one-character.txt", "-l", "1"}, 0,
        lines(".", 1),
        "mirtavo-cli: znaky ze souboru .*one-character\\.txt, které nelze vidět ani napsat, byly ze speciálních znaků "
        "vynechány, celkem 1 \\(znaky delší než 32 kódů nebo s více než 30 kombinujícími značkami za sebou: 1\\)\\.",
        czech);
    // The kernel reports size 0 for this file, yet reading it gives the name of the reading
    // process, here mirtavo-cli itself. A program that trusted the size would take the file for
    // empty.
    row("a file of size 0 that holds a line", {"--specials-file", "/proc/self/comm", "-c", "none", "-D", "-l", "6"}, 0,
        lines(QStringLiteral("%1{6}").arg(anyOf(QStringLiteral("mirtavo-cli"))), 1));
    // The pool has 26 + 10 = 36 characters, log2 36 = 5.17 bits each, and the five lengths 8 to 12
    // add log2 5 = 2.32. Shannon entropy uses the mean length: 2.32 + 10 × 5.17 = 54.02.
    // Min-entropy uses the likeliest passwords, those of 8 characters: 2.32 + 8 × 5.17 = 43.68.
    row("--entropy of the start-up settings", {"--entropy"}, 0, figures("54.02", "43.68"));
    // One letter of 52 and nine characters of 62: 5.70 + 9 × 5.954 = 59.29. With a single length
    // all passwords are equally likely, so both figures agree.
    row("--entropy of ten with a leading letter", {"--entropy", "-l", "10", "-c", "both", "-f"}, 0,
        figures("59.29", "59.29"));
    // The figures are those of a pool of 38 characters: 2.32 + 10 × log2 38 = 54.80. A combining
    // mark joins the character before it, so different draws can give the same text, and the true
    // entropy may be lower.
    row("--entropy when characters can join: upper bounds",
        {"--entropy", "--specials-file", fixtures + "lone-mark.txt"}, 0, figures("54.80", "44.31"),
        "mirtavo-cli: some passwords of these settings can be put together from different characters .*: the figures "
        "count them apart and are upper bounds");
    // Help is given although --length has a value that would otherwise be a usage error.
    row("--help", {"--help", "--length", "x"}, 0, "Usage: mirtavo-cli \\[options\\]\\n(?:.*\\n)+");
    row("--version", {"-v"}, 0, QStringLiteral("mirtavo-cli %1\\n").arg(QRegularExpression::escape(MIRTAVO_VERSION)));

    // Status 2 stands for a usage error, which also points to --help; status 1 stands for a file
    // or an input that could not be used. In both cases nothing goes to standard output.
    row("an unknown option", {"--frobnicate"}, 2, none, "mirtavo-cli: unknown option --frobnicate" + help);
    // Joined short options are taken letter by letter, and only the unknown one is named.
    row("an unknown short option among others", {"-sqf"}, 2, none, "mirtavo-cli: unknown option -q" + help);
    row("a value missing", {"-l", "10", "--count"}, 2, none, "mirtavo-cli: option --count needs a value" + help);
    row("a value where none is taken", {"--digits=no"}, 2, none, "mirtavo-cli: option --digits takes no value" + help);
    row("an argument that is no option", {"12"}, 2, none,
        "mirtavo-cli: unexpected argument '12': only options are taken" + help);
    row("a length that is no number", {"--length", "8-x"}, 2, none,
        "mirtavo-cli: --length: '8-x' is not a length or a range MIN-MAX" + help);
    // What follows -l is its value even when it starts with a dash, so the message is about the
    // length and not about an unknown option -5.
    row("a negative length", {"-l", "-5"}, 2, none,
        "mirtavo-cli: --length: '-5' is not a length or a range MIN-MAX" + help);
    // Only the end of the range that is out of bounds is named.
    row("a length past the longest", {"-l", "8-32768"}, 2, none,
        "mirtavo-cli: --length: 32768 lies outside 0 to 32767" + help);
    row("a count of 0", {"-n", "0"}, 2, none,
        "mirtavo-cli: --count: '0' is not a whole number from 1 to 9223372036854775807" + help);
    // The number is 2^63, one more than a signed 64-bit integer can hold; it must be refused and
    // not wrap round.
    row("a count past 64 bits", {"-n", "9223372036854775808"}, 2, none,
        "mirtavo-cli: --count: '9223372036854775808' is not a whole number from 1 to 9223372036854775807" + help);
    row("an unknown case", {"-c", "mixed"}, 2, none,
        "mirtavo-cli: --letters: 'mixed' is not lower, upper, both or none" + help);
    // What the user typed is shown whole, and its control characters as escapes: the message stays one line, and
    // nothing in it speaks to the terminal.
    row("a line break in a value", {"--length", "8\n9"}, 2, none,
        "mirtavo-cli: --length: '8\\\\n9' is not a length or a range MIN-MAX" + help);
    row("a terminal's escape in a value", {"-c", "\x1B[31mred\r"}, 2, none,
        "mirtavo-cli: --letters: '\\\\u001B\\[31mred\\\\r' is not lower, upper, both or none" + help);

    row("no such special-character file", {"--specials-file", fixtures + "missing.txt"}, 1, none,
        "mirtavo-cli: .*missing\\.txt: no such file");
    // fixtures ends in a slash; the .? accepts the path with or without a separator at its end.
    row("a folder for a special-character file", {"--specials-file", fixtures}, 1, none,
        "mirtavo-cli: .*specialchars.?: a folder, not a file");
    row("a first line past the limit", {"--specials-file", "{scratch}/too-long.txt"}, 1, none,
        "mirtavo-cli: .*too-long\\.txt: the first line is longer than 1048576 bytes");
    // Opening a FIFO to read normally waits for a writer, and there is none here. The program has
    // to refuse it without that wait, or run() gives up on it after a minute.
    row("a FIFO for a special-character file", {"--specials-file", "{scratch}/fifo"}, 1, none,
        "mirtavo-cli: .*fifo: not a regular file \\(a pipe or a device, for example\\)");
    row("a socket for a special-character file", {"--specials-file", "{scratch}/socket"}, 1, none,
        "mirtavo-cli: .*socket: not a regular file \\(a pipe or a device, for example\\)");
    row("a link that leads to itself", {"--specials-file", "{scratch}/loop"}, 1, none,
        "mirtavo-cli: .*loop: a loop of symbolic links \\(or too many of them in a row\\)");
    // This row and the next hold only for a program without root's right to read everything;
    // initTestCase sees to that or has the rows skipped.
    row("a file that may not be read", {"--specials-file", "{scratch}/unreadable.txt"}, 1, none,
        "mirtavo-cli: .*unreadable\\.txt: permission denied \\(to the file or to a folder on its path\\)");
    row("a file in a folder that cannot be searched", {"--specials-file", "{scratch}/locked/SpecChar.txt"}, 1, none,
        "mirtavo-cli: .*locked.SpecChar\\.txt: permission denied \\(to the file or to a folder on its path\\)");
    // The size is 0 here too, but reading starts at address 0, which is not mapped, and fails. The
    // failure has to be reported and not taken for an empty file.
    row("a file of size 0 whose first read fails", {"--specials-file", "/proc/self/mem"}, 1, none,
        "mirtavo-cli: /proc/self/mem: reading failed \\(Input/output error\\)");
    row("a link to such a file", {"--specials-file", "{scratch}/read-error"}, 1, none,
        "mirtavo-cli: .*read-error: reading failed \\(Input/output error\\)");
    row("Czech: a file that may not be read", {"--specials-file", "{scratch}/unreadable.txt"}, 1, none,
        "mirtavo-cli: .*unreadable\\.txt: přístup odepřen \\(k souboru nebo ke složce na cestě k němu\\)", czech);
    row("Czech: a link that leads to itself", {"--specials-file", "{scratch}/loop"}, 1, none,
        "mirtavo-cli: .*loop: smyčka symbolických odkazů \\(nebo jich je za sebou příliš mnoho\\)", czech);
    // The repeated group stands for the user's and the system's folders, whose number depends on
    // the platform. The last two paths are fixed: beside the program, then its data folder.
    row("no SpecChar.txt when the specials take part", {"-s"}, 1, none,
        "mirtavo-cli: SpecChar.txt cannot be read: (?:[^;]*SpecChar\\.txt: no such file; "
        ")+[^;]*alone.bin.SpecChar\\.txt: "
        "no such file; [^;]*alone.share.mirtavo.SpecChar\\.txt: no such file",
        english, true);

    // The user's own file first, then the system's, then beside the program and in its data folder.
    const QStringList user {QStringLiteral("LC_ALL=C"), QStringLiteral("XDG_CONFIG_HOME={scratch}/user")};
    // The folder elsewhere is never made, so the search has to go on to the second entry of the
    // list.
    const QStringList system {QStringLiteral("LC_ALL=C"),
                              QStringLiteral("XDG_CONFIG_DIRS={scratch}/elsewhere:{scratch}/system")};
    // mid(1) drops the second LC_ALL. Both files exist in this row, and only the order of the
    // search makes the password @ and not &.
    row("the user's own SpecChar.txt first", {"-s", "-c", "none", "-D", "-l", "8"}, 0, lines("@{8}", 1), none,
        user + system.mid(1));
    row("the system's SpecChar.txt before the program's", {"-s", "-c", "none", "-D", "-l", "8"}, 0, lines("&{8}", 1),
        none, system);
    row("--specials-file instead of the search", {"--specials-file", fixtures + "four.txt", "-c", "none", "-D"}, 0,
        lines(QStringLiteral("%1{8,12}").arg(anyOf(QStringLiteral("!#$%"))), 1), none, user);
    // A usable SpecChar.txt lies beside the program, so passing over the broken one would end with
    // status 0 and hide the user's mistake.
    row("a user's SpecChar.txt that cannot be used is an error, not passed over", {"-s"}, 1, none,
        "mirtavo-cli: SpecChar.txt cannot be read: .*broken/mirtavo/SpecChar\\.txt: a folder, not a file",
        {QStringLiteral("LC_ALL=C"), QStringLiteral("XDG_CONFIG_HOME={scratch}/broken")});
    // Here all four places are spelled out, unlike in the earlier row for the copy, so that a
    // change in their number or order shows.
    row("every path tried, in order", {"-s"}, 1, none,
        "mirtavo-cli: SpecChar.txt cannot be read: {scratch}/nothing/mirtavo/SpecChar\\.txt: no such file; "
        "{scratch}/elsewhere/mirtavo/SpecChar\\.txt: no such file; {scratch}/alone/bin/SpecChar\\.txt: no such file; "
        "{scratch}/alone/share/mirtavo/SpecChar\\.txt: no such file",
        {QStringLiteral("LC_ALL=C"), QStringLiteral("XDG_CONFIG_HOME={scratch}/nothing"),
         QStringLiteral("XDG_CONFIG_DIRS={scratch}/elsewhere")},
        true);

    row("Czech help", {"-h"}, 0, "Použití: mirtavo-cli \\[volby\\]\\n(?:.*\\n)+", none, czech);
    row("Czech messages from LC_ALL", {"--frobnicate"}, 2, none,
        "mirtavo-cli: neznámá volba --frobnicate; viz mirtavo-cli --help", czech);
    // An empty LC_ALL counts as not set. LC_MESSAGES then goes before LANG, which would ask for
    // English.
    row("Czech messages from LC_MESSAGES without LC_ALL", {"-n", "x"}, 2, none,
        "mirtavo-cli: --count: „x“ není celé číslo od 1 do 9223372036854775807; viz mirtavo-cli --help",
        {"LC_ALL=", "LC_MESSAGES=cs_CZ.UTF-8", "LANG=en_US.UTF-8"});
    row("LC_ALL before LANG", {"--frobnicate"}, 2, none, "mirtavo-cli: unknown option --frobnicate" + help,
        {"LC_ALL=C", "LANG=cs_CZ.UTF-8"});

    // Every class at least once, drawn again until they are all in.
    row("--every-class", {"-e", "-c", "both", "-l", "4", "-n", "50"}, 0,
        lines(QStringLiteral("(?=[^\\n]*[a-z])(?=[^\\n]*[A-Z])(?=[^\\n]*[0-9])[a-zA-Z0-9]{4}"), 50));
    // Each lookahead demands one class, and [^\n]* keeps it within its own line, so that the next
    // password cannot supply what this one lacks. With three classes in three characters each
    // password holds exactly one of each.
    row("--every-class, each of three classes in three characters",
        {"--every-class", "-c", "upper", "--specials-file", fixtures + "four.txt", "-l", "3", "-n", "50"}, 0,
        lines(QStringLiteral("(?=[^\\n]*[A-Z])(?=[^\\n]*[0-9])(?=[^\\n]*[!#$%])[A-Z0-9!#$%]{3}"), 50));
    // Twelve characters of 62 give 71.45 bits. About 87.6 % of such passwords hold all three
    // classes, and keeping only these costs log2(1 / 0.876) = 0.19 bits: 71.26.
    row("--entropy of twelve with every class", {"--entropy", "-e", "-c", "both", "-l", "12"}, 0,
        figures("71.26", "71.26"));
    // One character of each class in any order: 4! × 26 × 26 × 10 × 4 = 648960 passwords, and log2
    // of that is 19.31.
    row("--entropy of four with every one of four classes",
        {"--entropy", "-e", "-c", "both", "--specials-file", fixtures + "four.txt", "-l", "4"}, 0,
        figures("19.31", "19.31"));
    // The shortest length of the range decides: 3 is too few for four classes, although 4 to 10
    // would do.
    row("--every-class in too few characters",
        {"-e", "-c", "both", "--specials-file", fixtures + "four.txt", "-l", "3-10"}, 2, none,
        "mirtavo-cli: --every-class: a password of 3 characters cannot hold one of each of the 4 classes; the "
        "shortest length that works is 4"
            + help);
    // With 10 digits among 25010 characters, two characters hold both classes in 2 × 10 × 25000 /
    // 25010² = 0.0008 of the draws, below 1 in 1000. With three it is about 0.0012, which is
    // enough. Without this limit drawing again until all are in could go on for very long.
    row("--every-class where a class is too rare",
        {"-e", "-c", "none", "--specials-file", "{scratch}/many.txt", "-l", "2-9"}, 2, none,
        "mirtavo-cli: --every-class: a password of 2 characters holds every class in fewer than one draw in 1000; "
        "the shortest length that works is 3"
            + help);
    row("--every-class is no pronounceable option", {"-e", "-p"}, 2, none,
        "mirtavo-cli: --every-class cannot be used with --pronounceable" + help);

    // Characters left out of every pool.
    row("--exclude", {"-x", "abc", "--exclude", "xyz", "-D", "-l", "40", "-n", "5"}, 0,
        lines(QStringLiteral("[d-w]{40}"), 5));
    // The sets leave out l, I, O, 0 and 1. Five lines of 60 make 300 characters, enough for a
    // look-alike still in the pool to show up almost surely.
    row("--exclude-similar", {"--exclude-similar", "-c", "both", "-l", "60", "-n", "5"}, 0,
        lines(QStringLiteral("[a-km-zA-HJ-NP-Z2-9]{60}"), 5));
    row("--exclude-similar in the special characters too",
        {"--exclude-similar", "--specials-file", "{scratch}/similar.txt", "-c", "none", "-D", "-l", "30"}, 0,
        lines(QStringLiteral("[!#]{30}"), 1));
    // 25 lowercase letters, 24 uppercase and 8 digits are left, 57 in all: 10 × log2 57 = 58.33.
    row("--entropy without the look-alikes", {"--entropy", "--exclude-similar", "-c", "both", "-l", "10"}, 0,
        figures("58.33", "58.33"));
    // A class that runs out is only noted: the others still make the password and the status stays
    // 0.
    row("a class left without characters takes no part", {"-x", "0123456789", "-l", "6", "-n", "3"}, 0,
        lines(QStringLiteral("%1{6}").arg(lower), 3), "mirtavo-cli: no digit is left: digits take no part");
    row("no special character left", {"-x", "!#$%", "--specials-file", fixtures + "four.txt", "-l", "5"}, 0,
        lines(QStringLiteral("(?:%1|%2){5}").arg(lower, digits), 1),
        "mirtavo-cli: no special character is left: special characters take no part");
    // An error here, unlike an emptied class above: without vowels there is no pair of consonant
    // and vowel to draw.
    row("no vowel left for a pronounceable password", {"-p", "-x", "aeiouy"}, 2, none,
        "mirtavo-cli: --exclude leaves no vowel for --pronounceable" + help);

    // The special characters from standard input, read as a file is.
    withInput("--specials-file -", "!#\nignored\n", {"--specials-file", "-", "-c", "none", "-D", "-l", "12"}, 0,
              lines(QStringLiteral("[!#]{12}"), 1));
    // The length is given because the bytes include zeros; without it the array would end at the
    // first one. The row with "!\x00#" needs it for the same reason.
    withInput("--specials-file - in UTF-16", QByteArray("\xFF\xFE\xA7\x00\xAC\x20\r\x00\n\x00", 10),
              {"--specials-file", "-", "-c", "none", "-D", "-l", "12"}, 0, lines(QStringLiteral("[§€]{12}"), 1));
    withInput("--specials-file - leaves out what cannot be typed", QByteArray("!\x00#", 3),
              {"--specials-file", "-", "-c", "none", "-D", "-l", "12"}, 0, lines(QStringLiteral("[!#]{12}"), 1),
              "mirtavo-cli: characters of standard input that cannot be seen or typed were left out of the special "
              "characters, 1 in all \\(control characters: 1\\)\\.");
    // A run that fails says only why: the note on what was left out would come before it otherwise.
    withInput("a note, then a usage error: the error alone", "!\x01#",
              {"--specials-file", "-", "--every-class", "-l", "2"}, 2, none,
              "mirtavo-cli: --every-class: a password of 2 characters cannot hold one of each of the 3 classes; the "
              "shortest length that works is 3"
                  + help);
    // One byte more than the limit and no line end, the smallest input that is too long.
    withInput("--specials-file - past the limit", QByteArray(SpecialLineLimit + 1, '!'), {"--specials-file", "-"}, 1,
              none, "mirtavo-cli: standard input: the first line is longer than 1048576 bytes");

    // Passphrases.
    row("--words", {"--words", "5", "--separator", " ", "-n", "10"}, 0,
        lines(QStringLiteral("[a-z-]+(?: [a-z-]+){4}"), 10));
    row("--words joined by -, the default", {"--words", "3", "-n", "10"}, 0,
        lines(QStringLiteral("%1(?:-%1){2}").arg(effWord), 10));
    // The list has 7776 words, log2 7776 = 12.925 bits each, and six of them give 77.55.
    row("--entropy of six EFF words", {"--words", "6", "--entropy"}, 0, figures("77.55", "77.55"));
    // --words is not given; the same figure as in the row above shows that six words were taken.
    row("--separator implies six words", {"--separator", "+", "--entropy"}, 0, figures("77.55", "77.55"));
    // Three different words remain: 2 × log2 3 = 3.17. Counting the repeated word twice, or
    // keeping the \r as part of one, would make it four words and 4.00 bits.
    withInput("--wordlist -: blank lines skipped, repeats merged", "alpha\n\nbravo\r\nbravo\ncharlie\n",
              {"--wordlist", "-", "--words", "2", "--entropy"}, 0, figures("3.17", "3.17"));
    withInput("--wordlist - draws from its words", "alpha\nbravo\n", {"--wordlist", "-", "-n", "20"}, 0,
              lines(QStringLiteral("(?:alpha|bravo)(?:-(?:alpha|bravo)){5}"), 20));
    withInput("a word that holds the separator: upper bounds", "a\nb\na-b\n",
              {"--wordlist", "-", "--words", "2", "--entropy"}, 0, figures("3.17", "3.17"),
              "mirtavo-cli: some passphrases of these words can be put together from different words .*: the figures "
              "count them apart and are upper bounds");
    // A line that holds just a space is as blank as an empty one.
    withInput("a word list of no words", "\n \n", {"--wordlist", "-"}, 1, none,
              "mirtavo-cli: standard input: holds no words");
    // What was left out is told in the same line as the error, since it explains why no words are
    // there.
    withInput("a word list whose every word is left out", "\x01\n\x02\n", {"--wordlist", "-"}, 1, none,
              "mirtavo-cli: standard input: holds no words; words of standard input that hold characters that cannot "
              "be seen or typed were left out, 2 in all");
    // 17 words of 1048576 bytes and 16 separators make 17825808 bytes, past 16 MiB. The length is
    // worked out from the longest possible passphrase, before anything is drawn.
    withInput("a passphrase too long to hold", QByteArray(1024 * 1024, 'x'), {"--wordlist", "-", "--words", "17"}, 2,
              none,
              "mirtavo-cli: --words: 17 words of this list with their separators can make a passphrase of 17825808 "
              "bytes, past the limit of 16777216"
                  + help);
    row("no such word list", {"--wordlist", fixtures + "missing.txt"}, 1, none,
        "mirtavo-cli: .*missing\\.txt: no such file");
    row("a word list of size 0 whose first read fails", {"--wordlist", "{scratch}/read-error"}, 1, none,
        "mirtavo-cli: .*read-error: reading failed \\(Input/output error\\)");
    row("no default word list beside the copy", {"--words", "4"}, 1, none,
        "mirtavo-cli: the word list wordlist_en_eff.txt cannot be read: .*wordlist_en_eff\\.txt: no such file; "
        ".*wordlist_en_eff\\.txt: no such file",
        english, true);
    // The message uses the long name of the option although the short one was typed.
    row("a class option with --words", {"--words", "4", "-c", "both"}, 2, none,
        "mirtavo-cli: --letters cannot be used with --words" + help);
    row("--words past the longest", {"--words", "32768"}, 2, none,
        "mirtavo-cli: --words: '32768' is not a whole number from 1 to 32767" + help);
    row("a separator that cannot be seen", {"--separator", "\t"}, 2, none,
        "mirtavo-cli: --separator: a character that cannot be seen or typed cannot join the words" + help);

    // Each character of the chain begins the next, yet none ends another: proved to split one way, so exact.
    row("--entropy of the chain of 31 accented e",
        {"--entropy", "--specials-file", "{scratch}/chain.txt", "-c", "none", "-D", "-l", "2"}, 0,
        figures("9.91", "9.91"));
}

// Starts the program for one row and compares all it gives back. The order matters at the start:
// placeholders are filled in first, because the skips compare full paths, and the skips come
// before anything is started.
void TestCli::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, alone);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(QByteArray, input);

    // The scratch folder's path is no pattern: it stands in the error as it is.
    const auto inScratch
        = [this](QString text, const QString &scratch) { return text.replace(QStringLiteral("{scratch}"), scratch); };
    const bool windows = QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
    for (QString &argument : arguments) {
        argument = inScratch(argument, m_scratch.path());
        // QSKIP leaves the function, so the program is not started for a file that is not there.
        if (m_unmade.contains(argument)) {
            QSKIP("this system cannot make such a file");
        }
        // Wine shows the files of Linux's /proc, as another process sees them.
        if (argument.startsWith(QLatin1String("/proc/")) && (windows || !QFileInfo::exists(argument))) {
            QSKIP("this system has no /proc");
        }
    }
    for (QString &variable : environment) {
        variable = inScratch(variable, m_scratch.path());
    }
    error = inScratch(error, QRegularExpression::escape(m_scratch.path()));
    // Rows with only LC_ALL=C expect English and touch no XDG folder, so they still run on
    // Windows.
    if (environment != QStringList {QStringLiteral("LC_ALL=C")} && windows) {
        QSKIP("Windows gives the messages the user's display language, whatever the locale variables say, and takes "
              "no folder from the XDG variables");
    }

    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The locale of whoever runs the tests must not reach the program: a row that sets only some
    // of these variables would otherwise give different messages on different machines.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        variables.remove(QLatin1String(name));
    }
    // No SpecChar.txt of the user's or the system's, unless the row puts one there.
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), m_scratch.filePath(QStringLiteral("nothing")));
    variables.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_scratch.filePath(QStringLiteral("nothing")));
    for (const QString &variable : std::as_const(environment)) {
        // These come after the defaults above and so replace them. Only the first = splits, so a
        // value may hold another, and "LC_ALL=" sets an empty value.
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    process.setProcessEnvironment(variables);
    const QString started
        = alone ? m_scratch.filePath(QStringLiteral("alone/bin/")) + QFileInfo(program).fileName() : program;
    if (m_launcher.isEmpty()) {
        process.start(started, arguments);
    } else {
        // setpriv replaces itself with the program, so the exit status and the output read below
        // are the program's own.
        process.start(m_launcher.first(), m_launcher.mid(1) + QStringList {started} + arguments);
    }
    // Closing the channel lets the buffered input go out first and then gives the program its end
    // of file. Without that a row with --specials-file - or --wordlist - could wait for more input
    // until the time runs out.
    process.write(input);
    process.closeWriteChannel();
    // Waiting also takes in what the program prints, so a long output does not leave it stuck on a
    // full pipe.
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);

    const QString standardError = QString::fromUtf8(process.readAllStandardError());
    const QString standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    // Compared before the streams, as a wrong status tells more than a pattern that does not
    // match.
    QCOMPARE(process.exitCode(), status);
    // Anchored at both ends: a line too many or a password cut short fails, where a plain search
    // would find a match somewhere inside.
    const QRegularExpression outputPattern(QRegularExpression::anchoredPattern(output));
    QVERIFY2(outputPattern.match(standardOutput).hasMatch(), qPrintable(standardOutput));
    // An empty pattern is anchored too, so a row that expects no error demands an empty standard
    // error. Otherwise exactly one line end has to follow the message.
    const QRegularExpression errorPattern(QRegularExpression::anchoredPattern(error.isEmpty() ? error : error + "\n"));
    QVERIFY2(errorPattern.match(standardError).hasMatch(), qPrintable(standardError));
}

void TestCli::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("passwords") << QStringList {"-n", "3"};
    QTest::newRow("entropy") << QStringList {"--entropy"};
    QTest::newRow("help") << QStringList {"--help"};
    // So short an output may stay in a buffer until the end, so the failure may show only when
    // that buffer is written out.
    QTest::newRow("version") << QStringList {"--version"};
}

// A full disk: whatever was asked for, the status says so and one line on standard error says why.
void TestCli::outputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    // A Linux device that refuses each write as if the disk had no space left.
    const QString full = QStringLiteral("/dev/full");
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows || !QFileInfo::exists(full)) {
        QSKIP("this system has no /dev/full");
    }

    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The message is compared word for word below, so it has to be in English.
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(variables);
    // The redirection has to be set before start(); standard error still comes through the pipe.
    process.setStandardOutputFile(full);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("mirtavo-cli: standard output cannot be written to\n"));
}

void TestCli::endedByASignalAtALineEnd_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Bytes in one line of output: the password's length, one byte for each letter or digit, and
    // one for \n.
    QTest::addColumn<int>("lineLength");
    // 64 KiB is no multiple of 1001: 65 lines take 65065 bytes, so a piece cut at 64 KiB would end
    // inside a line. The next row's lines of 32768 bytes fit exactly twice.
    QTest::newRow("passwords of 1000") << QStringList {"-l", "1000"} << 1001;
    QTest::newRow("passwords of 32767") << QStringList {"-l", "32767"} << 32768;
}

// Ctrl+C while the program waits to write (nobody reads the pipe yet): the piece it is writing goes out whole, so the
// output ends at the end of a line, and the program ends by the signal as it would without waiting.
void TestCli::endedByASignalAtALineEnd()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, lineLength);
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) {
        QSKIP("Windows has no SIGINT to send to another program");
    }

    QProcess process;
    // A billion passwords, so that the program cannot be done before the signal comes.
    process.start(program, arguments + QStringList {"-n", "1000000000"});
    QVERIFY(process.waitForStarted());
    // The pipe fills and the program waits inside a write: a pipe holds 64 KiB, and the program writes pieces as large.
    QTest::qWait(500);
    // Sent by the kill command, because QProcess has no call for SIGINT. A result of 0 means that
    // the signal was sent.
    QCOMPARE(QProcess::execute(QStringLiteral("kill"), {"-INT", QString::number(process.processId())}), 0);
    QVERIFY(process.waitForFinished(60000));
    // QProcess reports death by a signal as CrashExit. A program that caught the signal and then
    // exited by itself would give NormalExit, and a shell script around it would not learn of the
    // Ctrl+C.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    const QByteArray output = process.readAllStandardOutput();
    // Without this check an output of no bytes would pass the next line, as 0 is a multiple of any
    // length.
    QVERIFY(!output.isEmpty());
    QCOMPARE(output.size() % lineLength, 0);
    QVERIFY(output.endsWith('\n'));
}

void TestCli::messagesInTheLocaleEncoding_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    // Bytes and not a QString: the encoding itself is under test, and decoding would hide it.
    QTest::addColumn<QByteArray>("error");

    // „“ are not in ISO 8859-2: the C library's likeness of them.
    QTest::newRow("Latin-2 Czech") << "cs_CZ.ISO-8859-2" << QStringList {"-n", "x"}
                                   << QByteArray("mirtavo-cli: --count: ,,x\" nen\xED cel\xE9 \xE8\xEDslo od 1 do "
                                                 "9223372036854775807; viz mirtavo-cli --help\n");
    QTest::newRow("UTF-8 Czech") << "cs_CZ.UTF-8" << QStringList {"-n", "x"}
                                 << QByteArray(
                                        "mirtavo-cli: --count: \xE2\x80\x9Ex\xE2\x80\x9C nen\xC3\xAD cel\xC3\xA9 "
                                        "\xC4\x8D\xC3\xADslo od 1 do 9223372036854775807; viz mirtavo-cli --help\n");
    // The C locale says nothing of the terminal: what is not ASCII stays UTF-8, as standard output is.
    QTest::newRow("C, a file name that is not ASCII") << "C" << QStringList {"--specials-file", "soubor-\u017E.txt"}
                                                      << QByteArray("mirtavo-cli: soubor-\xC5\xBE.txt: no such file\n");
}

// Messages for the user in the encoding of the user's locale, which is where the special-character file is read in.
void TestCli::messagesInTheLocaleEncoding()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, error);
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) {
        QSKIP("Windows gives the messages the user's display language, whatever the locale variables say");
    }
    QProcess locales;
    locales.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    // locale -a commonly writes the encoding without hyphens and in lowercase: cs_CZ.ISO-8859-2
    // becomes cs_CZ.ISO88592 and so finds cs_CZ.iso88592. Without the locale the program could not
    // give the expected encoding. If the command cannot be run at all, the row is skipped too.
    if (!locales.waitForFinished()
        || !QString::fromLatin1(locales.readAllStandardOutput())
                .contains(locale.section(u'.', 0, 0) + u'.' + locale.section(u'.', 1).remove(u'-'),
                          Qt::CaseInsensitive)) {
        QSKIP("this locale is not generated here (scripts/install-deps.sh --test generates it)");
    }

    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the other LC_ variables, so these need not be removed here.
    variables.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(variables);
    // The file name in the last row is relative; in the scratch folder no such file exists, and
    // the message shows the name as it was given.
    process.setWorkingDirectory(m_scratch.path());
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.readAllStandardError(), error);
}

// A main function with a QCoreApplication and no window system, so the tests also run where there
// is no display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
