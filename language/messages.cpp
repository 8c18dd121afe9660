#include "messages.h"

#include "boundparse.h"
#include "popisky.h"

#include <QDir>

namespace {

QString problemText(int Jazyk, FileProblem problem)
{
    const bool czech = Jazyk != English;
    switch (problem) {
    case FileProblem::NotFound:
        return czech ? QStringLiteral("soubor neexistuje") : QStringLiteral("no such file");
    case FileProblem::IsDirectory:
        return czech ? QStringLiteral("je to složka, ne soubor") : QStringLiteral("a folder, not a file");
    case FileProblem::NotRegularFile:
        return czech ? QStringLiteral("není to obyčejný soubor (je to třeba roura nebo zařízení)")
                     : QStringLiteral("not a regular file (a pipe or a device, for example)");
    case FileProblem::NotReadable:
        return czech ? QStringLiteral("soubor nelze otevřít ke čtení") : QStringLiteral("cannot be opened for reading");
    case FileProblem::ReadFailed:
        return czech ? QStringLiteral("chyba při čtení") : QStringLiteral("reading failed");
    case FileProblem::LineTooLong:
        return (czech ? QStringLiteral("první řádek je delší než %1 bajtů")
                      : QStringLiteral("the first line is longer than %1 bytes"))
            .arg(SpecialLineLimit);
    }
    return {};
}

QString untypeableText(int Jazyk, Untypeable why)
{
    const bool czech = Jazyk != English;
    switch (why) {
    case Untypeable::Control:
        return czech ? QStringLiteral("řídicí znaky") : QStringLiteral("control characters");
    case Untypeable::Format:
        return czech ? QStringLiteral("samostatné formátovací znaky")
                     : QStringLiteral("format characters on their own");
    case Untypeable::Separator:
        return czech ? QStringLiteral("oddělovače řádků a odstavců") : QStringLiteral("line and paragraph separators");
    case Untypeable::Surrogate:
        return czech ? QStringLiteral("osamocené poloviny dvojic UTF-16")
                     : QStringLiteral("halves of UTF-16 pairs on their own");
    case Untypeable::Unassigned:
        return czech ? QStringLiteral("kódy, jimž Unicode nepřiřazuje znak")
                     : QStringLiteral("code points Unicode assigns no character");
    case Untypeable::Replacement:
        return czech ? QStringLiteral("náhradní znaky U+FFFD za bajty, které nejsou text")
                     : QStringLiteral("replacement characters U+FFFD for bytes that are not text");
    }
    return {};
}

} // namespace

QString boundOutOfRangeMessage(int Jazyk, Bound bound)
{
    const bool lower = bound == Bound::Lower;
    const QString text = Jazyk == English
        ? (lower ? QStringLiteral("The smallest password length (the left box) must be a number from %1 to %2.")
                 : QStringLiteral("The largest password length (the right box) must be a number from %1 to %2."))
        : (lower ? QStringLiteral("Nejmenší délka hesla (levé pole) musí být číslo od %1 do %2.")
                 : QStringLiteral("Největší délka hesla (pravé pole) musí být číslo od %1 do %2."));
    return text.arg(MinimumBound).arg(MaximumBound);
}

QString specialCharactersUnreadableMessage(int Jazyk, const QList<FileAttempt> &attempts)
{
    QString text = Jazyk == English ? QStringLiteral("Mirtavo cannot start: the special-character file "
                                                     "SpecChar.txt cannot be read.")
                                    : QStringLiteral("Mirtavo nelze spustit: soubor se speciálními znaky "
                                                     "SpecChar.txt nelze přečíst.");
    for (const FileAttempt &attempt : attempts) {
        text += QStringLiteral("\n%1: %2")
                    .arg(QDir::toNativeSeparators(attempt.path), problemText(Jazyk, attempt.problem));
    }
    return text;
}

QString specialCharactersLeftOutMessage(int Jazyk, const QString &path, const LeftOutCharacters &leftOut)
{
    qsizetype total = 0;
    QStringList reasons;
    for (auto why = leftOut.cbegin(); why != leftOut.cend(); ++why) {
        total += why.value();
        reasons.append(QStringLiteral("%1: %2").arg(untypeableText(Jazyk, why.key())).arg(why.value()));
    }
    const QString text = Jazyk == English
        ? QStringLiteral("Mirtavo: characters of %1 that cannot be seen or typed were left out of the special "
                         "characters, %2 in all (%3).")
        : QStringLiteral("Mirtavo: znaky ze souboru %1, které nelze vidět ani napsat, byly ze speciálních znaků "
                         "vynechány, celkem %2 (%3).");
    return text.arg(QDir::toNativeSeparators(path)).arg(total).arg(reasons.join(QStringLiteral("; ")));
}
