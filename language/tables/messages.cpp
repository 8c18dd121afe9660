// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "messages.h"

#include "boundparse.h"
#include "wordlist.h"

#include <QDir>

#include <array>

namespace {

// One message in both languages. The pointers refer to string literals, which last as long as the
// program, so a row owns nothing and the whole table can be a compile-time constant, as the static
// assertions after it require.
struct MessageRow
{
    // Must equal the row's own index. Looking up a text never reads this field; it only gives the
    // build something to compare the position with.
    Message id;
    // Ends with a null, by which the conversion to QString finds its length. It must carry the
    // same numbered markers as the English text, since callers fill them without regard to the
    // language. The markers may stand in another order within the sentence, because arg() goes by
    // their numbers.
    const char16_t *czech;
    const char16_t *english;
};

// A new row goes to the index that equals its id's value: the ids count from 0, so FileTooLarge,
// the twelfth row, has the value 11. The length follows from the rows written, so no number has to
// be kept in step with them. Texts are stored with their markers unfilled, and whoever asks for
// one supplies the values, lowest number first. A percent sign before a word, as in %APPDATA%, is
// no marker to QString::arg(), which looks for a number after it.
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
    MessageRow {Message::FileAccessDenied, u"přístup odepřen (k souboru nebo ke složce na cestě k němu)",
                u"permission denied (to the file or to a folder on its path)"},
    MessageRow {Message::FileLinkLoop, u"smyčka symbolických odkazů (nebo jich je za sebou příliš mnoho)",
                u"a loop of symbolic links (or too many of them in a row)"},
    MessageRow {Message::FileTooLarge, u"soubor je větší než %1 bajtů", u"the file is larger than %1 bytes"},
    MessageRow {Message::SpecialCharactersLeftOut,
                u"znaky ze souboru %1, které nelze vidět ani napsat, byly ze speciálních znaků vynechány, "
                u"celkem %2 (%3).",
                u"characters of %1 that cannot be seen or typed were left out of the special characters, "
                u"%2 in all (%3)."},
    MessageRow {Message::LeftOutControl, u"řídicí znaky", u"control characters"},
    MessageRow {Message::LeftOutFormat, u"samostatné formátovací znaky", u"format characters on their own"},
    MessageRow {Message::LeftOutInvisible, u"znaky obsahující formátovací nebo jiný neviditelný kód",
                u"characters holding a format character or another invisible code point"},
    MessageRow {Message::LeftOutSeparator, u"oddělovače řádků a odstavců", u"line and paragraph separators"},
    MessageRow {Message::LeftOutSurrogate, u"osamocené poloviny dvojic UTF-16", u"halves of UTF-16 pairs on their own"},
    MessageRow {Message::LeftOutUnassigned, u"kódy, jimž Unicode nepřiřazuje znak",
                u"code points Unicode assigns no character"},
    MessageRow {Message::LeftOutReplacement, u"náhradní znaky U+FFFD za bajty, které nejsou text",
                u"replacement characters U+FFFD for bytes that are not text"},
    MessageRow {Message::LeftOutTooLong, u"znaky delší než %1 kódů nebo s více než %2 kombinujícími značkami za sebou",
                u"characters longer than %1 code points or with more than %2 combining marks in a row"},
    MessageRow {Message::UpperBoundName, u"Největší počet znaků", u"Largest number of characters"},
    MessageRow {Message::AutoCopyName, u"Kopírovat každé nové heslo do Schránky",
                u"Copy each new password to the Clipboard"},
    MessageRow {Message::PronounceableName, u"Vyslovitelné heslo", u"Pronounceable password"},
    MessageRow {Message::BadgeName, u"Jazyk: čeština. Přepnout do angličtiny", u"Language: English. Switch to Czech"},
    MessageRow {Message::CliUsage, u"Použití: %1 [volby]", u"Usage: %1 [options]"},
    MessageRow {Message::CliDescription,
                u"Losuje náhodná hesla pro skripty, jedno na řádek, podle pravidel okna Mirtavo.",
                u"Draws random passwords for scripts, one a line, by the rules of the Mirtavo window."},
    MessageRow {Message::CliOptionsHeading, u"Volby:", u"Options:"},
    MessageRow {Message::CliLengthHelp,
                u"délky, z nichž se losuje, obě včetně, každá od 0 do 32767 (výchozí 8-12; jedno číslo: pevná délka)",
                u"lengths to draw from, both included, each 0 to 32767 (default 8-12; one number: a fixed length)"},
    MessageRow {Message::CliLettersHelp, u"lower | upper | both | none: malá, velká, obojí, žádná (výchozí lower)",
                u"lower | upper | both | none (default lower)"},
    MessageRow {Message::CliDigitsHelp, u"účastní se číslice (výchozí)", u"digits take part (the default)"},
    MessageRow {Message::CliNoDigitsHelp, u"číslice se neúčastní", u"digits take no part"},
    MessageRow {Message::CliSpecialsHelp, u"účastní se speciální znaky (ze SpecChar.txt, hledaného jako v okně)",
                u"the special characters take part (from SpecChar.txt, found as the window finds it)"},
    MessageRow {Message::CliSpecialsFileHelp,
                u"speciální znaky místo toho z prvního řádku souboru FILE (- je standardní vstup); zapíná --specials",
                u"read the special characters from the first line of FILE (- for standard input) instead; implies "
                u"--specials"},
    MessageRow {Message::CliLetterFirstHelp, u"první znak je písmeno ve zvolené velikosti",
                u"the first character is a letter, in the case chosen"},
    MessageRow {
        Message::CliPronounceableHelp,
        u"souhláska, samohláska, souhláska, … a na konci samohláska (v okně „:)“); třídy výše se pak neúčastní",
        u"consonant, vowel, consonant, … ending with a vowel (the window's \":)\"); the classes above then take "
        u"no part"},
    MessageRow {Message::CliEveryClassHelp,
                u"každá třída, která se účastní, aspoň jednou: malá a velká písmena (při obou velikostech každá "
                u"zvlášť), číslice, speciální znaky",
                u"every class that takes part at least once: lowercase and uppercase letters (each its own class when "
                u"both are chosen), digits, special characters"},
    MessageRow {Message::CliExcludeHelp, u"vynechá tyto znaky ze všech skupin, i ze speciálních znaků",
                u"leave these characters out of every pool, the special characters included"},
    MessageRow {Message::CliExcludeSimilarHelp, u"vynechá snadno zaměnitelné 0 O 1 l I |",
                u"leave out the look-alikes 0 O 1 l I |"},
    MessageRow {Message::CliWordsHelp, u"místo hesla heslovou frázi N slov (výchozí seznam: 7 776 anglických slov EFF)",
                u"a passphrase of N words instead of a password (the default list: the EFF's 7,776 English words)"},
    MessageRow {Message::CliSeparatorHelp, u"čím se slova spojí (výchozí -); zapíná --words 6",
                u"what joins the words (default -); implies --words 6"},
    MessageRow {Message::CliWordListHelp,
                u"slova ze souboru FILE, jedno na řádek (- je standardní vstup); zapíná --words 6",
                u"the words of FILE, one a line (- for standard input); implies --words 6"},
    MessageRow {Message::CliCountHelp, u"kolik hesel (výchozí 1)", u"how many passwords (default 1)"},
    MessageRow {Message::CliEntropyHelp, u"místo hesel vypíše přesnou entropii těchto nastavení",
                u"print the exact entropy of these settings instead of passwords"},
    MessageRow {Message::CliHelpHelp, u"zobrazí tuto nápovědu", u"show this help"},
    MessageRow {Message::CliVersionHelp, u"zobrazí verzi", u"show the version"},
    MessageRow {
        Message::CliEmptyPoolNote,
        u"Nezbude-li žádná třída znaků (třeba -c none -D), je každé heslo prázdný řádek, tak jako okno pak dává "
        u"prázdné heslo.",
        u"With no class of characters left (-c none -D, say), every password is an empty line, as the window "
        u"then gives an empty password."},
    MessageRow {Message::CliSpecialsNote,
                u"SpecChar.txt se čte, jen když se účastní speciální znaky, a to první nalezený: uživatele "
                u"(~/.config/mirtavo, ve Windows %APPDATA%\\Mirtavo), systému (/etc/xdg/mirtavo), vedle programu, "
                u"nebo v ../share/mirtavo.",
                u"SpecChar.txt is read only when the special characters take part, the first found of: the user's "
                u"(~/.config/mirtavo, on Windows %APPDATA%\\Mirtavo), the system's (/etc/xdg/mirtavo), beside the "
                u"program, or in ../share/mirtavo."},
    MessageRow {
        Message::CliEntropyNote,
        u"--entropy vypíše Shannonovu entropii hesel a jejich min-entropii: kolik bitů má před sebou první pokus "
        u"útočníka, který tato nastavení zná.",
        u"--entropy prints the Shannon entropy of the passwords and their min-entropy: the bits that the first "
        u"guess of an attacker who knows these settings faces."},
    MessageRow {Message::CliWordsNote,
                u"S --words se volby znaků (--length až --exclude-similar) neúčastní a jsou chybou; --entropy pak "
                u"vypíše N × log2 počtu různých slov, pokud se fráze dá rozdělit na slova jen jedním způsobem.",
                u"With --words the options of characters (--length to --exclude-similar) take no part and are an "
                u"error; --entropy then prints N × log2 of the number of distinct words when a passphrase splits "
                u"into its words one way only."},
    MessageRow {Message::CliExitStatusNote,
                u"Návratový kód: 0 hotovo, 1 soubor nelze použít nebo výstup nelze zapsat, 2 chybné použití.",
                u"Exit status: 0 done, 1 a file that cannot be used or output that cannot be written, 2 a usage "
                u"error."},
    MessageRow {Message::CliUnknownOption, u"neznámá volba %1", u"unknown option %1"},
    MessageRow {Message::CliMissingValue, u"volba %1 potřebuje hodnotu", u"option %1 needs a value"},
    MessageRow {Message::CliUnexpectedValue, u"volba %1 nebere žádnou hodnotu", u"option %1 takes no value"},
    MessageRow {Message::CliUnexpectedArgument, u"nečekaný argument „%1“: program bere jen volby",
                u"unexpected argument '%1': only options are taken"},
    MessageRow {Message::CliBadLength, u"--length: „%1“ není délka ani rozsah MIN-MAX",
                u"--length: '%1' is not a length or a range MIN-MAX"},
    MessageRow {Message::CliLengthOutOfRange, u"--length: %1 leží mimo rozsah 0 až %2",
                u"--length: %1 lies outside 0 to %2"},
    MessageRow {Message::CliBadCount, u"--count: „%1“ není celé číslo od 1 do %2",
                u"--count: '%1' is not a whole number from 1 to %2"},
    MessageRow {Message::CliBadLetterCase, u"--letters: „%1“ není lower, upper, both ani none",
                u"--letters: '%1' is not lower, upper, both or none"},
    MessageRow {Message::CliSpecCharUnreadable, u"SpecChar.txt nelze přečíst: %1", u"SpecChar.txt cannot be read: %1"},
    MessageRow {Message::CliWriteFailed, u"na standardní výstup nelze zapisovat",
                u"standard output cannot be written to"},
    MessageRow {Message::CliEntropyUpperBound,
                u"některá hesla těchto nastavení lze složit z různých znaků (samostatná kombinující značka nebo "
                u"polovina vlajky mezi speciálními znaky): čísla je počítají zvlášť a jsou horními mezemi",
                u"some passwords of these settings can be put together from different characters (a combining mark "
                u"or half a flag among the special characters): the figures count them apart and are upper bounds"},
    MessageRow {Message::CliSeeHelp, u"; viz %1 --help", u"; see %1 --help"},
    MessageRow {Message::CliOptionsConflict, u"%1 nelze použít s %2", u"%1 cannot be used with %2"},
    MessageRow {Message::CliBadWords, u"--words: „%1“ není celé číslo od 1 do %2",
                u"--words: '%1' is not a whole number from 1 to %2"},
    MessageRow {Message::CliSeparatorUntypeable,
                u"--separator: slova nemůže spojovat znak, který nelze vidět ani napsat",
                u"--separator: a character that cannot be seen or typed cannot join the words"},
    MessageRow {Message::CliEveryClassTooShort,
                u"--every-class: heslo o %1 znacích nepojme po jednom znaku ze všech %2 tříd; nejkratší délka, která "
                u"stačí, je %3",
                u"--every-class: a password of %1 characters cannot hold one of each of the %2 classes; the shortest "
                u"length that works is %3"},
    MessageRow {Message::CliEveryClassSeldom,
                u"--every-class: heslo o %1 znacích obsahuje všechny třídy méně než jednou z %2 losování; nejkratší "
                u"délka, která stačí, je %3",
                u"--every-class: a password of %1 characters holds every class in fewer than one draw in %2; the "
                u"shortest length that works is %3"},
    MessageRow {Message::CliExcludeLeavesNoVowels, u"--exclude nenechá pro --pronounceable žádnou samohlásku",
                u"--exclude leaves no vowel for --pronounceable"},
    MessageRow {Message::CliExcludeLeavesNoConsonants, u"--exclude nenechá pro --pronounceable žádnou souhlásku",
                u"--exclude leaves no consonant for --pronounceable"},
    MessageRow {Message::CliNoLowercaseLeft, u"nezbylo žádné malé písmeno: malá písmena se neúčastní",
                u"no lowercase letter is left: lowercase letters take no part"},
    MessageRow {Message::CliNoUppercaseLeft, u"nezbylo žádné velké písmeno: velká písmena se neúčastní",
                u"no uppercase letter is left: uppercase letters take no part"},
    MessageRow {Message::CliNoDigitsLeft, u"nezbyla žádná číslice: číslice se neúčastní",
                u"no digit is left: digits take no part"},
    MessageRow {Message::CliNoSpecialsLeft, u"nezbyl žádný speciální znak: speciální znaky se neúčastní",
                u"no special character is left: special characters take no part"},
    MessageRow {Message::CliStandardInput, u"standardní vstup", u"standard input"},
    MessageRow {Message::CliWordListUnreadable, u"seznam slov %1 nelze přečíst: %2",
                u"the word list %1 cannot be read: %2"},
    MessageRow {Message::CliNoWords, u"%1: neobsahuje žádné slovo", u"%1: holds no words"},
    MessageRow {Message::CliWordsLeftOut,
                u"slova ze souboru %1 se znaky, které nelze vidět ani napsat, byla vynechána, celkem %2",
                u"words of %1 that hold characters that cannot be seen or typed were left out, %2 in all"},
    MessageRow {Message::CliPassphraseTooLong,
                u"--words: %1 slov z tohoto seznamu i s oddělovači může dát frázi o %2 bajtech, víc než mez %3",
                u"--words: %1 words of this list with their separators can make a passphrase of %2 bytes, past the "
                u"limit of %3"},
    MessageRow {Message::CliEntropyUnchecked,
                u"zda se každé heslo těchto nastavení dá rozdělit na znaky jen jedním způsobem, se nezjistilo (na tak "
                u"dlouhé speciální znaky zkouška nestačila): pokud ano, čísla jsou přesná, jinak jsou horními mezemi",
                u"whether every password of these settings splits into its characters one way only was not checked "
                u"(the test gave up on so long a set of special characters): the figures are exact if it does, upper "
                u"bounds otherwise"},
    MessageRow {Message::CliPassphraseEntropyUpperBound,
                u"některé fráze z těchto slov lze složit z různých slov (třeba slovo obsahuje oddělovač): čísla je "
                u"počítají zvlášť a jsou horními mezemi",
                u"some passphrases of these words can be put together from different words (a word that holds the "
                u"separator, say): the figures count them apart and are upper bounds"},
    MessageRow {Message::CliPassphraseEntropyUnchecked,
                u"zda se každá fráze dá rozdělit na slova jen jedním způsobem, se nezjistilo (na tak velký seznam slov "
                u"zkouška nestačila): pokud ano, čísla jsou přesná, jinak jsou horními mezemi",
                u"whether every passphrase splits into its words one way only was not checked (the test gave up on so "
                u"large a word list): the figures are exact if it does, upper bounds otherwise"},
};

// A row out of place would give one message another's text; the build refuses that.
constexpr bool rowsInOrder()
{
    // The index doubles as the expected id, so a full pass proves that the ids run 0, 1, 2 and so
    // on without a gap or a repeat.
    for (std::size_t row = 0; row < messages.size(); ++row) {
        // An enum class does not turn into a number by itself, hence the cast. If the rows of
        // FileNotFound and FileIsDirectory changed places, row 3 would hold the id 4 and the check
        // would end there with false.
        if (static_cast<std::size_t>(messages[row].id) != row) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInOrder(), "every message row stands at the index of its id");
// rowsInOrder() judges only the rows that exist: with the final row missing, the others would
// still match, and message() would read past the end of the table for that id. Comparing the
// length with the last id's value plus one rules this out. The enumerator named here has to be the
// last of Message, so a new last id must replace it when its row is added.
static_assert(messages.size() == static_cast<std::size_t>(Message::CliPassphraseEntropyUnchecked) + 1,
              "every message has a row");

// Pairs the two enumerations case by case and not by a numeric offset, so either may be reordered
// without giving a problem the wrong text. It only chooses the id; fileProblemText() fills in the
// limit where the text has a place for one.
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
    case FileProblem::AccessDenied:
        return Message::FileAccessDenied;
    case FileProblem::LinkLoop:
        return Message::FileLinkLoop;
    // Goes to the final return instead of returning here, so each path out of the function yields
    // an id, even for a value outside the enumerators. As there is no default label, a compiler
    // that checks switches over enumerations can still point at a problem added later without a
    // case.
    case FileProblem::ReadFailed:
        break;
    case FileProblem::LineTooLong:
        return Message::FileLineTooLong;
    case FileProblem::TooLarge:
        return Message::FileTooLarge;
    }
    return Message::FileReadFailed;
}

// Chooses the id of a reason's text, whose markers are not filled yet. TooLong has two of them, so
// code that shows a reason should go through untypeableText() and not combine this with message()
// itself.
Message untypeableMessage(Untypeable why)
{
    switch (why) {
    case Untypeable::Control:
        return Message::LeftOutControl;
    case Untypeable::Format:
        return Message::LeftOutFormat;
    case Untypeable::Invisible:
        return Message::LeftOutInvisible;
    case Untypeable::Separator:
        return Message::LeftOutSeparator;
    case Untypeable::Surrogate:
        return Message::LeftOutSurrogate;
    case Untypeable::Unassigned:
        return Message::LeftOutUnassigned;
    case Untypeable::Replacement:
        return Message::LeftOutReplacement;
    // Shares the return after the switch, which an unlisted value would reach too: a reason added
    // without a case of its own would be reported to the user as an overlong character.
    case Untypeable::TooLong:
        break;
    }
    return Message::LeftOutTooLong;
}

// Gives a reason with no marker left in it. specialCharactersLeftOutMessage() depends on that,
// because it puts the result into a pattern of its own and then calls arg() once more for the
// count. arg() replaces the lowest-numbered marker it finds, so an unfilled %1 from the TooLong
// text would swallow the count, and the pattern's own %2 would stay visible.
QString untypeableText(Untypeable why, Language language)
{
    const QString text = message(untypeableMessage(why), language);
    // LongestCharacter belongs to %1, the code points, and LongestMarkRun to %2, the combining
    // marks; swapping the calls would swap the two limits in the sentence. The other reasons have
    // nothing to fill and are returned as they stand.
    return why == Untypeable::TooLong ? text.arg(LongestCharacter).arg(LongestMarkRun) : text;
}

} // namespace

// Finds a text by its position in the table and returns it with any markers still in place. A
// caller that has values to show must call arg() on the result, in the order of the marker
// numbers.
QString message(Message id, Language language)
{
    // Nothing checks the range at run time. The index holds because the build has shown that each
    // id from 0 to CliPassphraseEntropyUnchecked has its row; a number cast to Message from
    // elsewhere would have no such backing.
    const MessageRow &row = messages[static_cast<std::size_t>(id)];
    // Czech is also the fallback: whatever is not Language::English gets the Czech text. Without a
    // length, fromUtf16() reads up to the terminating null, and it copies the characters into the
    // new string.
    return QString::fromUtf16(language == Language::English ? row.english : row.czech);
}

QString boundOutOfRangeMessage(Language language, Bound bound)
{
    // A bound other than Bound::Lower is treated as the upper one. Each arg() replaces the
    // lowest-numbered marker still present, so MinimumBound has to come before MaximumBound for
    // the range to read from the smaller to the larger.
    return message(bound == Bound::Lower ? Message::LowerBoundOutOfRange : Message::UpperBoundOutOfRange, language)
        .arg(MinimumBound)
        .arg(MaximumBound);
}

// Words a problem without its path, ready to stand after one. A FileProblem value carries no
// number, so the limit quoted comes from the constant that belongs to its kind: SpecialLineLimit
// for an overlong first line, WordListLimit for a file that is too large.
QString fileProblemText(FileProblem problem, Language language)
{
    const QString text = message(problemMessage(problem), language);
    if (problem == FileProblem::LineTooLong) {
        return text.arg(SpecialLineLimit);
    }
    // WordListLimit is 16 * 1024 * 1024, so the English text reads "the file is larger than
    // 16777216 bytes"; a plain %1 puts no separators between the digits. It is also the limit
    // readWordList() applies when its caller passes none. The problems left over have no marker,
    // and arg() on their texts would make Qt log a warning.
    return problem == FileProblem::TooLarge ? text.arg(WordListLimit) : text;
}

// Describes one file that could not be used: its path, the problem, and the detail in parentheses
// if there is one. An attempt on words.txt that ended in TooLarge with no detail gives "words.txt:
// the file is larger than 16777216 bytes". The detail is shown as it was handed in, whatever the
// language: after a failed read, readWordList() puts the device's own error string there.
QString fileAttemptText(const FileAttempt &attempt, Language language)
{
    // Both values go in through one arg() call, which replaces the markers in a single pass. With
    // two calls in a row, a path containing %1 would be taken for part of the pattern, and the
    // problem would land inside the file name.
    QString text = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(attempt.path),
                                                fileProblemText(attempt.problem, language));
    // Without this test an empty detail would leave a bare pair of parentheses at the end. The
    // detail is formatted by itself and then appended, so percent signs in the path are not looked
    // at again.
    if (!attempt.detail.isEmpty()) {
        text += QStringLiteral(" (%1)").arg(attempt.detail);
    }
    return text;
}

// Begins with the sentence that the program cannot start, then adds an entry for each attempt in
// the order of the list, so the user can see which places were tried and why each failed. An empty
// list gives the sentence alone.
QString specialCharactersUnreadableMessage(Language language, const QList<FileAttempt> &attempts)
{
    QString text = message(Message::SpecialCharactersUnreadable, language);
    for (const FileAttempt &attempt : attempts) {
        // The line break comes before the entry, which parts the first one from the opening
        // sentence and leaves no break at the end of the message.
        text += u'\n' + fileAttemptText(attempt, language);
    }
    return text;
}

// Reports the characters left out, in total and by reason. An empty leftOut is not treated apart:
// it would give a total of 0 and nothing between the parentheses, so the message makes sense only
// when something was left out.
QString specialCharactersLeftOutMessage(Language language, const QString &path, const LeftOutCharacters &leftOut)
{
    qsizetype total = 0;
    QStringList reasons;
    // One pass gathers both the sum and the parts, so the total agrees with the counts listed
    // beside it. With 2 under Control and 1 under Separator, the total is 3 and the parts are
    // "control characters: 2" and "line and paragraph separators: 1", listed in the container's
    // own order.
    for (auto why = leftOut.cbegin(); why != leftOut.cend(); ++why) {
        total += why.value();
        reasons.append(QStringLiteral("%1: %2").arg(untypeableText(why.key(), language)).arg(why.value()));
    }
    return message(Message::SpecialCharactersLeftOut, language)
        .arg(QDir::toNativeSeparators(path))
        .arg(total)
        .arg(reasons.join(QStringLiteral("; ")));
}
