// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "boundparse.h"
#include "messages.h"
#include "pool.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct OptionRow
{
    const char *shortName; // nullptr for an option with a long name only
    const char *longName;
    const char *valueName; // nullptr for an option that takes no value
    Message description;
};

// The options in the order the help lists them.
constexpr std::array optionRows {
    OptionRow {"l", "length", "MIN[-MAX]", Message::CliLengthHelp},
    OptionRow {"c", "letters", "CASE", Message::CliLettersHelp},
    OptionRow {"d", "digits", nullptr, Message::CliDigitsHelp},
    OptionRow {"D", "no-digits", nullptr, Message::CliNoDigitsHelp},
    OptionRow {"s", "specials", nullptr, Message::CliSpecialsHelp},
    OptionRow {nullptr, "specials-file", "FILE", Message::CliSpecialsFileHelp},
    OptionRow {"f", "letter-first", nullptr, Message::CliLetterFirstHelp},
    OptionRow {"p", "pronounceable", nullptr, Message::CliPronounceableHelp},
    OptionRow {"e", "every-class", nullptr, Message::CliEveryClassHelp},
    OptionRow {"x", "exclude", "CHARS", Message::CliExcludeHelp},
    OptionRow {nullptr, "exclude-similar", nullptr, Message::CliExcludeSimilarHelp},
    OptionRow {nullptr, "words", "N", Message::CliWordsHelp},
    OptionRow {nullptr, "separator", "S", Message::CliSeparatorHelp},
    OptionRow {nullptr, "wordlist", "FILE", Message::CliWordListHelp},
    OptionRow {"n", "count", "N", Message::CliCountHelp},
    OptionRow {nullptr, "entropy", nullptr, Message::CliEntropyHelp},
    OptionRow {"h", "help", nullptr, Message::CliHelpHelp},
    OptionRow {"v", "version", nullptr, Message::CliVersionHelp},
};

constexpr Message helpNotes[] = {
    Message::CliEmptyPoolNote, Message::CliSpecialsNote,   Message::CliEntropyNote,
    Message::CliWordsNote,     Message::CliExitStatusNote,
};

// The options that shape the characters of a password, which a passphrase has none of; in the order of the help.
constexpr const char *characterOptions[] = {
    "length",       "letters",       "digits",      "no-digits", "specials",        "specials-file",
    "letter-first", "pronounceable", "every-class", "exclude",   "exclude-similar",
};

// The long name of the option of this name, as the messages name it.
QString longName(QStringView name)
{
    for (const OptionRow &row : optionRows) {
        if ((row.shortName && name == QLatin1String(row.shortName)) || name == QLatin1String(row.longName)) {
            return QStringLiteral("--") + QLatin1String(row.longName);
        }
    }
    return name.toString();
}

// Whether the option of this name (long or short) takes a value; nothing for a name no option has.
std::optional<bool> takesValue(QStringView name)
{
    for (const OptionRow &row : optionRows) {
        if ((row.shortName && name == QLatin1String(row.shortName)) || name == QLatin1String(row.longName)) {
            return row.valueName != nullptr;
        }
    }
    return std::nullopt;
}

// QCommandLineParser says only in English what is wrong with a value, so the arguments are read once more, as it
// reads them, to find the option that lacks its value or carries one it does not take.
QString valueError(const QStringList &arguments, Language language)
{
    const auto missing
        = [language](const QString &argument) { return message(Message::CliMissingValue, language).arg(argument); };
    const auto unexpected
        = [language](const QString &option) { return message(Message::CliUnexpectedValue, language).arg(option); };
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString &argument = arguments.at(index);
        const bool last = index + 1 == arguments.size();
        if (argument == u"--") {
            break;
        }
        if (argument.startsWith(u"--")) {
            const QString name = argument.mid(2).section(u'=', 0, 0);
            const bool assigned = argument.contains(u'=');
            if (takesValue(name) == false && assigned) {
                return unexpected(QStringLiteral("--") + name);
            }
            if (takesValue(name) == true && !assigned) {
                if (last) {
                    return missing(argument);
                }
                ++index;
            }
        } else if (argument.startsWith(u'-')) {
            // Short options may be joined (-sf); one that takes a value takes the rest of the argument, or the next.
            for (qsizetype position = 1; position < argument.size(); ++position) {
                const QStringView name = QStringView(argument).sliced(position, 1);
                const bool assigned = position + 1 < argument.size() && argument.at(position + 1) == u'=';
                if (takesValue(name) == true) {
                    if (position + 1 == argument.size()) {
                        if (last) {
                            return missing(argument);
                        }
                        ++index;
                    }
                    break;
                }
                if (assigned) {
                    return unexpected(u'-' + name.toString());
                }
            }
        }
    }
    return missing(arguments.constLast());
}

bool isPlainNumber(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A plain number's value, saturated just past the longest length so that no number of digits overflows it.
int lengthValue(QStringView digits)
{
    int value = 0;
    for (QChar digit : digits) {
        value = std::min(value * 10 + (digit.unicode() - u'0'), MaximumBound + 1);
    }
    return value;
}

// "MIN-MAX" or one number; reversed bounds mean the same range, as in the window.
std::optional<QString> readLength(const QString &text, PasswordSettings &settings, Language language)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() > 2 || !std::all_of(parts.cbegin(), parts.cend(), isPlainNumber)) {
        return message(Message::CliBadLength, language).arg(text);
    }
    for (const QString &part : parts) {
        if (lengthValue(part) > MaximumBound) {
            return message(Message::CliLengthOutOfRange, language).arg(part).arg(MaximumBound);
        }
    }
    settings.lowerBound = QString::number(lengthValue(parts.constFirst()));
    settings.upperBound = QString::number(lengthValue(parts.constLast()));
    return std::nullopt;
}

std::optional<QString> readWords(const QString &text, int &words, Language language)
{
    words = isPlainNumber(text) ? lengthValue(text) : 0;
    if (words < 1 || words > MaximumBound) {
        return message(Message::CliBadWords, language).arg(text).arg(MaximumBound);
    }
    return std::nullopt;
}

// A separator that holds a line break would split the line of its passphrase, and one that cannot be seen would give
// a passphrase other than the one the user reads.
std::optional<QString> readSeparator(const QString &text, QString &separator, Language language)
{
    if (!isTypeable(text)) {
        return message(Message::CliSeparatorUntypeable, language);
    }
    separator = text;
    return std::nullopt;
}

std::optional<QString> readCount(const QString &text, qint64 &count, Language language)
{
    bool fits = false;
    count = isPlainNumber(text) ? text.toLongLong(&fits) : 0;
    if (!fits || count < 1) {
        return message(Message::CliBadCount, language).arg(text).arg(std::numeric_limits<qint64>::max());
    }
    return std::nullopt;
}

// "none" leaves the case at lowercase, as a window whose letters box is unchecked keeps its case option: a leading
// letter is then still a lowercase one.
std::optional<QString> readLetters(const QString &text, PasswordSettings &settings, Language language)
{
    settings.letters = text != u"none";
    if (text == u"lower" || text == u"none") {
        settings.letterCase = LetterCase::Lowercase;
    } else if (text == u"upper") {
        settings.letterCase = LetterCase::Uppercase;
    } else if (text == u"both") {
        settings.letterCase = LetterCase::Both;
    } else {
        return message(Message::CliBadLetterCase, language).arg(text);
    }
    return std::nullopt;
}

// The words of text in lines that fit width, each line after the first indented by indent.
QString wrapped(const QString &text, qsizetype indent, qsizetype width)
{
    QString result;
    qsizetype lineLength = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            result += u'\n' + QString(indent, u' ');
            lineLength = 0;
        } else if (lineLength > 0) {
            result += u' ';
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
    }
    return result;
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments, Language language)
{
    QCommandLineParser parser;
    for (const OptionRow &row : optionRows) {
        QStringList names {QLatin1String(row.longName)};
        if (row.shortName) {
            names.prepend(QLatin1String(row.shortName));
        }
        parser.addOption(QCommandLineOption(names, QString(), QLatin1String(row.valueName ? row.valueName : "")));
    }

    CommandLine commandLine;
    const auto usageError = [&commandLine](const QString &error) {
        commandLine.action = CommandLine::Action::UsageError;
        commandLine.error = error;
        return commandLine;
    };
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString dashes = unknown.constFirst().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
            return usageError(message(Message::CliUnknownOption, language).arg(dashes + unknown.constFirst()));
        }
        return usageError(valueError(arguments, language));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(
            message(Message::CliUnexpectedArgument, language).arg(parser.positionalArguments().constFirst()));
    }
    if (parser.isSet(QStringLiteral("help"))) {
        commandLine.action = CommandLine::Action::Help;
        return commandLine;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        commandLine.action = CommandLine::Action::Version;
        return commandLine;
    }

    Request &request = commandLine.request;
    PasswordSettings &settings = request.settings;
    std::optional<QString> error;
    if (parser.isSet(QStringLiteral("length"))) {
        error = readLength(parser.value(QStringLiteral("length")), settings, language);
    }
    if (!error && parser.isSet(QStringLiteral("letters"))) {
        error = readLetters(parser.value(QStringLiteral("letters")), settings, language);
    }
    if (!error && parser.isSet(QStringLiteral("count"))) {
        error = readCount(parser.value(QStringLiteral("count")), request.count, language);
    }
    if (!error && parser.isSet(QStringLiteral("words"))) {
        error = readWords(parser.value(QStringLiteral("words")), request.words, language);
    }
    if (!error && parser.isSet(QStringLiteral("separator"))) {
        error = readSeparator(parser.value(QStringLiteral("separator")), request.separator, language);
    }
    if (error) {
        return usageError(*error);
    }
    // Whoever names a word list or a separator wants a passphrase, and then none of the options of characters.
    if (parser.isSet(QStringLiteral("wordlist"))) {
        request.wordList = parser.value(QStringLiteral("wordlist"));
    }
    if (request.words == 0 && (request.wordList || parser.isSet(QStringLiteral("separator")))) {
        request.words = DefaultWords;
    }
    const QString conflict = message(Message::CliOptionsConflict, language);
    for (const QString &name : parser.optionNames()) {
        const QString option = longName(name);
        const bool shapesCharacters
            = std::any_of(std::begin(characterOptions), std::end(characterOptions),
                          [&option](const char *character) { return option.mid(2) == QLatin1String(character); });
        if (request.words > 0 && shapesCharacters) {
            return usageError(conflict.arg(option, QStringLiteral("--words")));
        }
    }
    if (parser.isSet(QStringLiteral("every-class")) && parser.isSet(QStringLiteral("pronounceable"))) {
        return usageError(conflict.arg(QStringLiteral("--every-class"), QStringLiteral("--pronounceable")));
    }
    // The last of --digits and --no-digits counts, as with any option given twice.
    for (const QString &name : parser.optionNames()) {
        if (name == u"d" || name == u"digits" || name == u"D" || name == u"no-digits") {
            settings.digits = name == u"d" || name == u"digits";
        }
    }
    // Whoever names a file of special characters wants them.
    if (parser.isSet(QStringLiteral("specials-file"))) {
        request.specialsFile = parser.value(QStringLiteral("specials-file"));
    }
    settings.specials = parser.isSet(QStringLiteral("specials")) || request.specialsFile;
    settings.firstLetter = parser.isSet(QStringLiteral("letter-first"));
    settings.pronounceable = parser.isSet(QStringLiteral("pronounceable"));
    settings.everyClass = parser.isSet(QStringLiteral("every-class"));
    request.excluded = parser.values(QStringLiteral("exclude")).join(QString());
    if (parser.isSet(QStringLiteral("exclude-similar"))) {
        request.excluded += QString::fromUtf16(SimilarCharacters);
    }
    request.entropy = parser.isSet(QStringLiteral("entropy"));
    return commandLine;
}

QString helpText(Language language)
{
    // Each description starts after 28 columns and ends before column 80.
    constexpr qsizetype namesWidth = 25;
    constexpr qsizetype lineWidth = 79;
    QString text = message(Message::CliUsage, language).arg(QStringLiteral("mirtavo-cli")) + u'\n'
        + wrapped(message(Message::CliDescription, language), 0, lineWidth) + QStringLiteral("\n\n")
        + message(Message::CliOptionsHeading, language) + u'\n';
    for (const OptionRow &row : optionRows) {
        QString names = row.shortName ? QStringLiteral("-%1, ").arg(QLatin1String(row.shortName)) : QString(4, u' ');
        names += QStringLiteral("--") + QLatin1String(row.longName);
        if (row.valueName) {
            names += u' ' + QLatin1String(row.valueName);
        }
        text += QStringLiteral("  ") + names.leftJustified(namesWidth) + u' ';
        text += wrapped(message(row.description, language), namesWidth + 3, lineWidth - namesWidth - 3) + u'\n';
    }
    for (Message note : helpNotes) {
        text += u'\n' + wrapped(message(note, language), 0, lineWidth) + u'\n';
    }
    return text;
}
