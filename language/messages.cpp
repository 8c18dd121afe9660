/*
 * Turns message ids, file problems and counts of left-out characters into the sentences the user
 * reads, in Czech or English. The texts stand in one constant table whose row number is the
 * numeric value of the message id; checks at build time hold that match, so message() can index
 * the table without searching. The other public functions choose an id, get its text from
 * message() and fill the markers %1, %2 and %3 with limits, paths and counts. Private helpers map
 * FileProblem and Untypeable values to ids. No state is kept between calls, so their order does
 * not matter.
 */
#include "messages.h"

#include "boundparse.h"

#include <QDir>

#include <array>

namespace {

struct MessageRow
{
    // Read by rowsInOrder() alone; message() goes by position and does not look at it.
    Message id;
    const char16_t *czech;
    const char16_t *english;
};

// The length is deduced from the rows, which is why each one spells out its type; size() is then
// the number of rows really written. FileNotFound is the fourth row, index 3, so its id must have
// the value 3.
constexpr std::array messages {
    MessageRow {Message::LowerBoundOutOfRange, u"Nejmenší délka hesla (levé pole) musí být číslo od %1 do %2.",
                u"The smallest password length (the left box) must be a number from %1 to %2."},
    MessageRow {Message::UpperBoundOutOfRange, u"Největší délka hesla (pravé pole) musí být číslo od %1 do %2.",
                u"The largest password length (the right box) must be a number from %1 to %2."},
    MessageRow {Message::SpecialCharactersUnreadable,
                u"Mirtavo nelze spustit: soubor se speciálními znaky SpecChar.txt nelze přečíst.",
                u"Mirtavo cannot start: the special-character file SpecChar.txt cannot be read."},
    MessageRow {Message::FileNotFound, u"soubor neexistuje", u"no such file"},
    MessageRow {Message::FileIsDirectory, u"je to složka, ne soubor", u"a folder, not a file"},
    MessageRow {Message::FileNotReadable, u"soubor nelze otevřít ke čtení", u"cannot be opened for reading"},
    MessageRow {Message::FileReadFailed, u"chyba při čtení", u"reading failed"},
    MessageRow {Message::FileNotRegular, u"není to obyčejný soubor (je to třeba roura nebo zařízení)",
                u"not a regular file (a pipe or a device, for example)"},
    MessageRow {Message::FileLineTooLong, u"první řádek je delší než %1 bajtů",
                u"the first line is longer than %1 bytes"},
    MessageRow {Message::SpecialCharactersLeftOut,
                u"Mirtavo: znaky ze souboru %1, které nelze vidět ani napsat, byly ze speciálních znaků vynechány, "
                u"celkem %2 (%3).",
                u"Mirtavo: characters of %1 that cannot be seen or typed were left out of the special characters, "
                u"%2 in all (%3)."},
    MessageRow {Message::LeftOutControl, u"řídicí znaky", u"control characters"},
    MessageRow {Message::LeftOutFormat, u"samostatné formátovací znaky", u"format characters on their own"},
    MessageRow {Message::LeftOutSeparator, u"oddělovače řádků a odstavců", u"line and paragraph separators"},
    MessageRow {Message::LeftOutSurrogate, u"osamocené poloviny dvojic UTF-16", u"halves of UTF-16 pairs on their own"},
    MessageRow {Message::LeftOutUnassigned, u"kódy, jimž Unicode nepřiřazuje znak",
                u"code points Unicode assigns no character"},
    MessageRow {Message::LeftOutReplacement, u"náhradní znaky U+FFFD za bajty, které nejsou text",
                u"replacement characters U+FFFD for bytes that are not text"},
    MessageRow {Message::UpperBoundName, u"Největší počet znaků", u"Largest number of characters"},
    MessageRow {Message::AutoCopyName, u"Kopírovat každé nové heslo do Schránky",
                u"Copy each new password to the Clipboard"},
    MessageRow {Message::PronounceableName, u"Vyslovitelné heslo", u"Pronounceable password"},
    MessageRow {Message::BadgeName, u"Jazyk: čeština. Přepnout do angličtiny", u"Language: English. Switch to Czech"},
};

// A row out of place would give one message another's text; the build refuses that.
constexpr bool rowsInOrder()
{
    for (std::size_t row = 0; row < messages.size(); ++row) {
        if (static_cast<std::size_t>(messages[row].id) != row) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInOrder(), "every message row stands at the index of its id");
// The order check would still pass with the last row deleted, because the rows before it keep
// their places. This one ties the length to the last id, so an id added after BadgeName needs both
// a row and its name here.
static_assert(messages.size() == static_cast<std::size_t>(Message::BadgeName) + 1, "every message has a row");

Message problemMessage(FileProblem problem)
{
    switch (problem) {
    case FileProblem::NotFound:
        return Message::FileNotFound;
    case FileProblem::IsDirectory:
        return Message::FileIsDirectory;
    case FileProblem::NotRegularFile:
        return Message::FileNotRegular;
    case FileProblem::NotReadable:
        return Message::FileNotReadable;
    case FileProblem::ReadFailed:
        // Leaves for the return after the switch, which also serves a value that matches no case.
        // There is no default, so a compiler can warn about an enumerator without one.
        break;
    case FileProblem::LineTooLong:
        return Message::FileLineTooLong;
    }
    return Message::FileReadFailed;
}

QString problemText(FileProblem problem, Language language)
{
    const QString text = message(problemMessage(problem), language);
    // Of the texts problemMessage() can choose, this is the one with a marker; arg() on a text
    // without any makes Qt log a warning.
    return problem == FileProblem::LineTooLong ? text.arg(SpecialLineLimit) : text;
}

Message untypeableMessage(Untypeable why)
{
    switch (why) {
    case Untypeable::Control:
        return Message::LeftOutControl;
    case Untypeable::Format:
        return Message::LeftOutFormat;
    case Untypeable::Separator:
        return Message::LeftOutSeparator;
    case Untypeable::Surrogate:
        return Message::LeftOutSurrogate;
    case Untypeable::Unassigned:
        return Message::LeftOutUnassigned;
    case Untypeable::Replacement:
        break;
    }
    return Message::LeftOutReplacement;
}

} // namespace

QString message(Message id, Language language)
{
    const MessageRow &row = messages[static_cast<std::size_t>(id)];
    return QString::fromUtf16(language == Language::English ? row.english : row.czech);
}

QString boundOutOfRangeMessage(Language language, Bound bound)
{
    return message(bound == Bound::Lower ? Message::LowerBoundOutOfRange : Message::UpperBoundOutOfRange, language)
        .arg(MinimumBound)
        .arg(MaximumBound);
}

QString specialCharactersUnreadableMessage(Language language, const QList<FileAttempt> &attempts)
{
    QString text = message(Message::SpecialCharactersUnreadable, language);
    for (const FileAttempt &attempt : attempts) {
        // One arg() call with both values replaces the markers in a single pass, so a path that
        // happens to contain %2 is not filled with the problem's text.
        text += QStringLiteral("\n%1: %2")
                    .arg(QDir::toNativeSeparators(attempt.path), problemText(attempt.problem, language));
    }
    return text;
}

QString specialCharactersLeftOutMessage(Language language, const QString &path, const LeftOutCharacters &leftOut)
{
    qsizetype total = 0;
    QStringList reasons;
    // Two control characters and one lone surrogate give a total of 3 and two parts, "control
    // characters: 2" and "halves of UTF-16 pairs on their own: 1".
    for (auto why = leftOut.cbegin(); why != leftOut.cend(); ++why) {
        total += why.value();
        reasons.append(QStringLiteral("%1: %2").arg(message(untypeableMessage(why.key()), language)).arg(why.value()));
    }
    return message(Message::SpecialCharactersLeftOut, language)
        .arg(QDir::toNativeSeparators(path))
        .arg(total)
        .arg(reasons.join(QStringLiteral("; ")));
}
