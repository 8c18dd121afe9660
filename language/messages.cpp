#include "messages.h"

#include "boundparse.h"

#include <QDir>

#include <array>

namespace {

struct MessageRow
{
    Message id;
    const char16_t *czech;
    const char16_t *english;
};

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
    MessageRow {Message::UpperBoundName, u"Největší počet znaků", u"Largest number of characters"},
    MessageRow {Message::CopyOffName, u"Automatické kopírování je vypnuto: kopírovat každé nové heslo do Schránky",
                u"Auto-copy is off: copy each new password to the Clipboard"},
    MessageRow {Message::CopyOnName, u"Automatické kopírování je zapnuto: přestat kopírovat hesla do Schránky",
                u"Auto-copy is on: stop copying passwords to the Clipboard"},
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
static_assert(messages.size() == static_cast<std::size_t>(Message::BadgeName) + 1, "every message has a row");

Message problemMessage(FileProblem problem)
{
    switch (problem) {
    case FileProblem::NotFound:
        return Message::FileNotFound;
    case FileProblem::IsDirectory:
        return Message::FileIsDirectory;
    case FileProblem::NotReadable:
        return Message::FileNotReadable;
    case FileProblem::ReadFailed:
        break;
    }
    return Message::FileReadFailed;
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
        text += QStringLiteral("\n%1: %2")
                    .arg(QDir::toNativeSeparators(attempt.path), message(problemMessage(attempt.problem), language));
    }
    return text;
}
