// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "passwordgenerator.h"
#include "passwordplan.h"
#include "scriptedrandomsource.h"
#include "specialcharacterfiles.h"
#include "testsettings.h"
#include "znaky.h"

#include <QTest>

namespace {

// Checks the character pools, the generated passwords and the refusals against exact expectations.
// A test fills a Znaky, hands it with a ScriptedRandomSource to a PasswordGenerator, and then
// compares both the result and the upper bounds that the generator asked the source for, in order.
// A change in the order or number of draws therefore fails a row even where the password happens
// to stay the same. Draws beyond the end of a script count as 0, so a row may script only the
// draws that matter to it.
QList<quint32> repeated(quint32 value, int count)
{
    return QList<quint32>(count, value);
}

// Takes the settings by value and returns the changed copy, so it can wrap the other settings
// helpers inside a single row.
PasswordSettings everyClass(PasswordSettings settings)
{
    settings.everyClass = true;
    return settings;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls the slot with the "_data" suffix
// first to get the rows for its namesake. A renamed test must keep the two names in step.
class TestPasswordGenerator : public QObject
{
    Q_OBJECT

private slots:
    void poolTable();
    void generate_data();
    void generate();
    void extremeLengths_data();
    void extremeLengths();
    void boundOutOfRange_data();
    void boundOutOfRange();
    void everyClassRefused_data();
    void everyClassRefused();
    void leftOut_data();
    void leftOut();
};

void TestPasswordGenerator::poolTable()
{
    Znaky znaky;
    znaky.fill(QStringLiteral("!#$%"));
    QCOMPARE(znaky.text(Znaky::Lowercase), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(znaky.text(Znaky::Uppercase), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(znaky.text(Znaky::Digits), QStringLiteral("0123456789"));
    // "y" counts as a vowel, which gives 6 vowels and 20 consonants; the pronounceable rows below
    // depend on these two sizes and on the order of the letters.
    QCOMPARE(znaky.text(Znaky::Vowels), QStringLiteral("aeiouy"));
    QCOMPARE(znaky.text(Znaky::Consonants), QStringLiteral("bcdfghjklmnpqrstvwxz"));
    QCOMPARE(znaky.text(Znaky::Specials), QStringLiteral("!#$%"));
    // These slot numbers hold no characters, and asking for their text must give an empty string.
    for (int unused : {3, 7, 8, 9, 10}) {
        QVERIFY(znaky.text(unused).isEmpty());
    }
    // Vowels and consonants together are the alphabet, each letter once.
    QString letters = znaky.text(Znaky::Vowels) + znaky.text(Znaky::Consonants);
    // The joined text starts "aeiouybcd", so it has to be sorted before it can equal the alphabet;
    // a letter missing or standing in both pools would still show.
    std::sort(letters.begin(), letters.end());
    QCOMPARE(letters, znaky.text(Znaky::Lowercase));
}

// Each row scripts the draws and names every range the generator must ask for, in order: the first is the length
// (a span of lengths), the rest are characters (pool sizes).
void TestPasswordGenerator::generate_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<QString>("specials");
    QTest::addColumn<QList<quint32>>("script");
    QTest::addColumn<QList<quint32>>("requests");
    QTest::addColumn<QString>("password");

    const PasswordSettings initial; // 8 to 12, lowercase letters and digits
    const QString four = QStringLiteral("!#$%");

    // The span is 12 - 8 + 1 = 5 and draw 0 picks length 8. The pool is 26 letters followed by 10
    // digits, so 25 is "z", 26 is "0" and 35 is "9".
    QTest::newRow("initial settings, shortest length")
        << initial << four << QList<quint32> {0, 0, 25, 26, 35, 1, 2, 3, 4} << (QList<quint32> {5} + repeated(36, 8))
        << "az09bcde";
    // Draw 4 adds to the lower bound 8 and gives 12. The script ends there, and the twelve
    // character draws of 0 each give "a".
    QTest::newRow("initial settings, longest length")
        << initial << four << QList<quint32> {4} << (QList<quint32> {5} + repeated(36, 12)) << "aaaaaaaaaaaa";
    QTest::newRow("reversed bounds mean the same range")
        << bounds("12", "8") << four << QList<quint32> {0, 0, 25, 26, 35, 1, 2, 3, 4}
        << (QList<quint32> {5} + repeated(36, 8)) << "az09bcde";
    QTest::newRow("equal bounds") << bounds("10", "10") << four << QList<quint32> {0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}
                                  << (QList<quint32> {1} + repeated(36, 10)) << "jihgfedcba";
    // The bounds are read as 7 and 9: leading space, plus sign, fraction and trailing text do no
    // harm. That makes a span of 3, and draw 2 gives length 9.
    QTest::newRow("lenient bound texts") << bounds(" 7.9", "+9 znaků") << four << QList<quint32> {2}
                                         << (QList<quint32> {3} + repeated(36, 9)) << "aaaaaaaaa";
    QTest::newRow("uppercase only") << classes(bounds("3", "3"), true, false, false, LetterCase::Uppercase) << four
                                    << QList<quint32> {0, 0, 1, 25} << QList<quint32> {1, 26, 26, 26} << "ABZ";
    // Lowercase takes indexes 0 to 25 and uppercase 26 to 51, so 25, 26 and 51 test both sides of
    // the seam and the end.
    QTest::newRow("both cases, lowercase first")
        << classes(bounds("3", "3"), true, false, false, LetterCase::Both) << four << QList<quint32> {0, 25, 26, 51}
        << QList<quint32> {1, 52, 52, 52} << "zAZ";
    // Letters are switched on, yet without a case they add nothing, and the pool is the 10 digits
    // alone.
    QTest::newRow("no case selected gives no letters")
        << classes(bounds("2", "2"), true, true, false, LetterCase::None) << four << QList<quint32> {0, 9, 0}
        << QList<quint32> {1, 10, 10} << "90";
    QTest::newRow("specials only") << classes(bounds("4", "4"), false, false, true) << four
                                   << QList<quint32> {0, 0, 1, 2, 3} << QList<quint32> {1, 4, 4, 4, 4} << "!#$%";
    // The pool has 26 + 26 + 10 + 4 = 66 characters. Draws 51 and 52 fall either side of the seam
    // between "Z" and "0", and 61 and 65 are the last digit and the last special.
    QTest::newRow("letters, then digits, then specials")
        << classes(bounds("4", "4"), true, true, true, LetterCase::Both) << four << QList<quint32> {0, 51, 52, 61, 65}
        << QList<quint32> {1, 66, 66, 66, 66} << "Z09%";
    // Both copies of "!" keep their own index, so draws 0 and 1 both give it and the pool size is
    // 3, not 2.
    QTest::newRow("duplicate specials weigh the pool")
        << classes(bounds("3", "3"), false, false, true) << QStringLiteral("!!#") << QList<quint32> {0, 0, 1, 2}
        << QList<quint32> {1, 3, 3, 3} << "!!#";
    // The emoji takes two UTF-16 units, but the pool counts it as one character: the range asked
    // for is 2, not 3.
    QTest::newRow("emoji special drawn whole") << classes(bounds("3", "3"), false, false, true) << QStringLiteral("😀!")
                                               << QList<quint32> {0, 0, 1, 0} << QList<quint32> {1, 2, 2, 2} << "😀!😀";
    // Three emoji joined by zero-width joiners form one character to the reader, and the pool must
    // not split them. With the accented "e" before it, the pool again has size 2.
    const QString family = QStringLiteral("👨\u200D👩\u200D👧");
    QTest::newRow("accent and family emoji specials drawn whole")
        << classes(bounds("3", "3"), false, false, true) << QStringLiteral("e\u0301") + family
        << QList<quint32> {0, 1, 0, 1} << QList<quint32> {1, 2, 2, 2} << family + QStringLiteral("e\u0301") + family;
    // The null character and the text-direction control are dropped from the pool, which leaves
    // "!" at index 0 and "#" at index 1.
    QTest::newRow("untypeable specials are never drawn")
        << classes(bounds("2", "2"), false, false, true) << QStringLiteral("!\u0000\u202E#") << QList<quint32> {0, 1, 0}
        << QList<quint32> {1, 2, 2} << "#!";
    QTest::newRow("empty special pool adds nothing")
        << classes(bounds("3", "3"), false, true, true) << QString() << QList<quint32> {0, 1, 2, 3}
        << QList<quint32> {1, 10, 10, 10} << "123";
    // The length is still drawn, hence the one request of 5, but an empty pool must never be drawn
    // from.
    QTest::newRow("no class on") << classes(initial, false, false, false) << four << QList<quint32> {2}
                                 << QList<quint32> {5} << "";
    // Even a span of 1 costs a request, so the length draw is the first one in every row here.
    QTest::newRow("bounds 0 and 0") << bounds("0", "0") << four << QList<quint32> {} << QList<quint32> {1} << "";
    // The span from -5 to -1 is 5 and draw 4 gives -1. A negative length makes an empty password.
    QTest::newRow("negative bounds") << bounds("-5", "-1") << four << QList<quint32> {4} << QList<quint32> {5} << "";
    // The first draw after the length is from the 26 letters, and only three more follow from the
    // full pool of 36, so the length stays 4.
    QTest::newRow("first letter takes one of the positions")
        << withFirstLetter(bounds("4", "4")) << four << QList<quint32> {0, 25, 26, 27, 0}
        << QList<quint32> {1, 26, 36, 36, 36} << "z01a";
    QTest::newRow("first letter from both cases, rest from all classes")
        << withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::Both)) << four
        << QList<quint32> {0, 51, 61, 0} << QList<quint32> {1, 52, 62, 62} << "Z9a";
    // The leading letter is added even at length 0, so the password is one character longer than
    // the bounds allow.
    QTest::newRow("first letter with bounds 0 and 0 is a single letter")
        << withFirstLetter(bounds("0", "0")) << four << QList<quint32> {0, 3} << QList<quint32> {1, 26} << "d";
    // The leading letter comes from the selected case even though letters are off; the other two
    // positions see only the 10 digits.
    QTest::newRow("first letter with letters off: rest only from the classes on")
        << withFirstLetter(classes(bounds("3", "3"), false, true, false)) << four << QList<quint32> {0, 2, 5, 9}
        << QList<quint32> {1, 26, 10, 10} << "c59";
    // The length drawn is 3, but with no class on there is nothing to fill the rest from, and the
    // password stays at one letter.
    QTest::newRow("first letter with nothing else on")
        << withFirstLetter(classes(bounds("3", "3"), false, false, false, LetterCase::Uppercase)) << four
        << QList<quint32> {0, 7} << QList<quint32> {1, 26} << "H";
    QTest::newRow("pronounceable, length 1 is a vowel")
        << pronounceable(bounds("1", "1")) << four << QList<quint32> {0, 5} << QList<quint32> {1, 6} << "y";
    // Syllables are a consonant, from 20, followed by a vowel, from 6.
    QTest::newRow("pronounceable, length 2")
        << pronounceable(bounds("2", "2")) << four << QList<quint32> {0, 0, 0} << QList<quint32> {1, 20, 6} << "ba";
    // Two syllables, "ze" and "bi", leave one position over, and that is filled with a vowel: draw
    // 3 gives "o".
    QTest::newRow("pronounceable, length 5 ends with two vowels")
        << pronounceable(bounds("5", "5")) << four << QList<quint32> {0, 19, 1, 0, 2, 3}
        << QList<quint32> {1, 20, 6, 20, 6, 6} << "zebio";
    QTest::newRow("pronounceable, length 6")
        << pronounceable(bounds("6", "6")) << four << QList<quint32> {0, 1, 3, 2, 0, 3, 5}
        << QList<quint32> {1, 20, 6, 20, 6, 20, 6} << "codafy";
    // The first request after the length is 20, not 26: no separate leading letter is drawn in
    // this mode.
    QTest::newRow("pronounceable keeps the drawn length with the first-letter box on")
        << withFirstLetter(pronounceable(bounds("4", "4"))) << four << QList<quint32> {0, 0, 0, 0, 0}
        << QList<quint32> {1, 20, 6, 20, 6} << "baba";
    QTest::newRow("pronounceable ignores the classes")
        << pronounceable(classes(bounds("2", "2"), false, true, true, LetterCase::Uppercase)) << four
        << QList<quint32> {0, 18, 4} << QList<quint32> {1, 20, 6} << "xu";
    QTest::newRow("pronounceable with bounds 0 and 0")
        << pronounceable(bounds("0", "0")) << four << QList<quint32> {} << QList<quint32> {1} << "";
    // With every class asked for, a password that lacks one is drawn again whole, at the length drawn first.
    QTest::newRow("every class: held at the first draw")
        << everyClass(bounds("3", "3")) << four << QList<quint32> {0, 0, 26, 1} << QList<quint32> {1, 36, 36, 36}
        << "a0b";
    // Draws 0, 1 and 2 give "abc", which has no digit. The next three give "d9e", and the length
    // is not asked for again.
    QTest::newRow("every class: a draw without a digit is drawn again")
        << everyClass(bounds("3", "3")) << four << QList<quint32> {0, 0, 1, 2, 3, 35, 4}
        << QList<quint32> {1, 36, 36, 36, 36, 36, 36} << "d9e";
    // Draw 1 from the span of 2 picks length 3. The first try, "012", has no letter; the second
    // request for a length that a fresh start would make is absent from the list.
    QTest::newRow("every class: the length stays as drawn")
        << everyClass(bounds("2", "3")) << four << QList<quint32> {1, 26, 27, 28, 0, 0, 26}
        << QList<quint32> {2, 36, 36, 36, 36, 36, 36} << "aa0";
    // The tries run "aa", "45", "cd" and "0e"; the first three each lack a letter or a digit.
    QTest::newRow("every class: drawn again as often as it takes")
        << everyClass(bounds("2", "2")) << four << QList<quint32> {0, 0, 0, 30, 31, 2, 3, 26, 4}
        << QList<quint32> {1, 36, 36, 36, 36, 36, 36, 36, 36} << "0e";
    // Draw 30 among 52 letters is "E", which covers uppercase; "c" and "3" cover the other two
    // classes, so three positions are enough.
    QTest::newRow("every class: the leading letter counts for its case")
        << everyClass(withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::Both))) << four
        << QList<quint32> {0, 30, 2, 55} << QList<quint32> {1, 52, 62, 62} << "Ec3";
    // The first try is "Ecd", with no digit. The redraw starts from the leading letter, as the
    // second request of 52 shows, and gives "aZ9".
    QTest::newRow("every class: a leading letter alone does not hold the other case")
        << everyClass(withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::Both))) << four
        << QList<quint32> {0, 30, 2, 3, 0, 51, 61} << QList<quint32> {1, 52, 62, 62, 52, 62, 62} << "aZ9";
    QTest::newRow("every class: four of them, the specials last")
        << everyClass(classes(bounds("4", "4"), true, true, true, LetterCase::Both)) << four
        << QList<quint32> {0, 65, 52, 26, 0} << QList<quint32> {1, 66, 66, 66, 66} << "%0Aa";
    // The pool is 26 letters plus "a" and "!". Draw 27 gives "!", which is no letter, and draw 1
    // gives "b", which is no special. Draw 26 gives the special "a", which belongs to both
    // classes, so one character can hold them all.
    QTest::newRow("every class: a special that is a letter counts as one")
        << everyClass(classes(bounds("1", "1"), true, false, true)) << QStringLiteral("a!")
        << QList<quint32> {0, 27, 1, 26} << QList<quint32> {1, 28, 28, 28} << "a";
    // Specials are on but their pool is empty. Asking for one would never end, so digits alone
    // satisfy the rule.
    QTest::newRow("every class: an empty special pool is no class")
        << everyClass(classes(bounds("2", "2"), false, true, true)) << QString() << QList<quint32> {0, 7, 8}
        << QList<quint32> {1, 10, 10} << "78";
}

void TestPasswordGenerator::generate()
{
    // The names and types must match the columns added in generate_data(), or the fetch fails
    // while the test runs.
    QFETCH(PasswordSettings, settings);
    QFETCH(QString, specials);
    QFETCH(QList<quint32>, script);
    QFETCH(QList<quint32>, requests);
    QFETCH(QString, password);

    Znaky znaky;
    znaky.fill(specials);
    ScriptedRandomSource random(script);
    const GenerateResult result = PasswordGenerator(znaky, random).generate(settings);

    QVERIFY(!result.boundOutOfRange);
    // Compared before the password, so that a changed draw order is reported as such and not only
    // as a wrong password.
    QCOMPARE(random.requests(), requests);
    QVERIFY(random.scriptFitsRequests());
    QCOMPARE(result.password, password);
}

void TestPasswordGenerator::extremeLengths_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<quint32>("lengthDraw");
    QTest::addColumn<quint32>("span");
    QTest::addColumn<int>("length");

    // The span is 32767 + 32768 + 1 = 65536, one more than 16 bits can hold. The top draw, 65535,
    // lands on 32767, and draw 0 in the next row lands on -32768, which gives an empty password.
    QTest::newRow("widest span, longest length") << bounds("-32768", "32767") << 65535u << 65536u << 32767;
    QTest::newRow("widest span, shortest length") << bounds("-32768", "32767") << 0u << 65536u << 0;
    QTest::newRow("longest password with first letter")
        << withFirstLetter(bounds("32767", "32767")) << 0u << 1u << 32767;
    // The leading letter is there even at the most negative length, so the size is 1.
    QTest::newRow("first letter below the shortest bound")
        << withFirstLetter(bounds("-32768", "-32768")) << 0u << 1u << 1;
    QTest::newRow("longest pronounceable password") << pronounceable(bounds("32767", "32767")) << 0u << 1u << 32767;
}

void TestPasswordGenerator::extremeLengths()
{
    QFETCH(PasswordSettings, settings);
    QFETCH(quint32, lengthDraw);
    QFETCH(quint32, span);
    QFETCH(int, length);

    Znaky znaky;
    znaky.fill(QStringLiteral("!#$%"));
    ScriptedRandomSource random({lengthDraw});
    const GenerateResult result = PasswordGenerator(znaky, random).generate(settings);

    QVERIFY(!result.boundOutOfRange);
    // Only the length request is compared; the character requests can run to tens of thousands.
    QCOMPARE(random.requests().first(), span);
    QCOMPARE(result.password.size(), length);
}

void TestPasswordGenerator::boundOutOfRange_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<Bound>("bound");

    // This row and the next lie one step outside the accepted range of -32768 to 32767, whose ends
    // extremeLengths() covers.
    QTest::newRow("lower bound too large") << bounds("32768", "12") << Bound::Lower;
    QTest::newRow("lower bound too small") << bounds("-32769", "12") << Bound::Lower;
    // The number is too large even for 64 bits, yet it must be reported as out of range, not taken
    // as unreadable text.
    QTest::newRow("upper bound too large") << bounds("8", "99999999999999999999") << Bound::Upper;
    QTest::newRow("both out of range names the lower") << bounds("40000", "40000") << Bound::Lower;
}

void TestPasswordGenerator::boundOutOfRange()
{
    QFETCH(PasswordSettings, settings);
    QFETCH(Bound, bound);

    Znaky znaky;
    znaky.fill(QString());
    ScriptedRandomSource random;
    const GenerateResult result = PasswordGenerator(znaky, random).generate(settings);

    QCOMPARE(result.boundOutOfRange, std::optional<Bound>(bound));
    QVERIFY(result.password.isEmpty());
    // The bounds are checked before the length is drawn, so a refusal uses up no random numbers.
    QVERIFY(random.requests().isEmpty());
}

// A range that begins below the shortest length that holds every class draws nothing at all: it would draw without
// end, or for too long.
void TestPasswordGenerator::everyClassRefused_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<QString>("specials");
    // "possibleFrom" is the shortest length at which a password can hold every class at all, while
    // "needs" is the length the refusal reports. They differ only when a class is too rare to wait
    // for.
    QTest::addColumn<int>("possibleFrom");
    QTest::addColumn<int>("needs");

    const QString four = QStringLiteral("!#$%");
    // The longer lengths up to 8 would do, but length 2 could be drawn as well, so the whole range
    // is refused.
    QTest::newRow("three classes in two characters")
        << everyClass(classes(bounds("2", "8"), true, true, true)) << four << 3 << 3;
    QTest::newRow("lengths of 0 hold nothing") << everyClass(bounds("0", "5")) << four << 2 << 2;
    QTest::newRow("both cases are two classes")
        << everyClass(classes(bounds("3", "3"), true, true, true, LetterCase::Both)) << four << 4 << 4;
    // The leading letter is lowercase, which is no class here.
    QTest::newRow("a leading letter of no class")
        << everyClass(withFirstLetter(classes(bounds("2", "2"), false, true, true))) << four << 3 << 3;
    // 10 digits among 25010 characters: two characters hold a digit and a special 2 * 10 * 25000 / 25010^2 of the
    // time, fewer than 1 in 1000; three do 1 - (25000/25010)^3 - (10/25010)^3, about 1.2 in 1000.
    QTest::newRow("a class too rare among 25000 specials")
        << everyClass(classes(bounds("2", "9"), false, true, true)) << cjkCharacters(25000) << 2 << 3;
}

void TestPasswordGenerator::everyClassRefused()
{
    QFETCH(PasswordSettings, settings);
    QFETCH(QString, specials);
    QFETCH(int, possibleFrom);
    QFETCH(int, needs);

    Znaky znaky;
    znaky.fill(specials);
    ScriptedRandomSource random;
    const GenerateResult result = PasswordGenerator(znaky, random).generate(settings);
    QCOMPARE(result.everyClassNeeds, std::optional<int>(needs));
    QVERIFY(result.password.isEmpty());
    QVERIFY(random.requests().isEmpty());
    // The generator's result carries only the larger figure, so the other one is read from a plan
    // built from the same pools and settings.
    QCOMPARE(PasswordPlan(znaky, settings).everyClassPossibleFrom(), possibleFrom);
}

// mirtavo-cli's --exclude: the characters left out of every slot, each a whole character as the pools count them.
void TestPasswordGenerator::leftOut_data()
{
    QTest::addColumn<QString>("specials");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("pool");
    QTest::addColumn<int>("characters");

    QTest::newRow("letters") << "!" << QStringList {"a", "z", "q"} << int(Znaky::Lowercase) << "bcdefghijklmnoprstuvwxy"
                             << 23;
    // Only "O" and "I" of the six stand in this slot, so 26 - 2 = 24 remain; characters that a
    // slot lacks are passed over.
    QTest::newRow("look-alikes out of the uppercase") << "!" << QStringList {"0", "O", "1", "l", "I", "|"}
                                                      << int(Znaky::Uppercase) << "ABCDEFGHJKLMNPQRSTUVWXYZ" << 24;
    QTest::newRow("digits, all of them") << "!" << QStringList {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                         << int(Znaky::Digits) << "" << 0;
    QTest::newRow("the vowels too") << "!" << QStringList {"a", "y"} << int(Znaky::Vowels) << "eiou" << 4;
    // Both copies of "!" go, not just the first, and "|" with them, which leaves "#" and "$" in
    // their old order.
    QTest::newRow("special characters, every time they stand")
        << "!!#|$" << QStringList {"!", "|"} << int(Znaky::Specials) << "#$" << 2;
    // "e" alone is another character than "e" with its accent.
    QTest::newRow("a cluster stays whole")
        << QStringLiteral("ee\u0301!") << QStringList {"e"} << int(Znaky::Specials) << QStringLiteral("e\u0301!") << 2;
    // The zero-width space is left out when the pool is filled, and the mark after it is a character of its own; with
    // "!" left out too it follows the "e" in the pool's text, and is still its own character, not an accent.
    QTest::newRow("a mark on its own stays apart") << QStringLiteral("e!\u200B\u0301") << QStringList {"!"}
                                                   << int(Znaky::Specials) << QStringLiteral("e\u0301") << 2;
}

void TestPasswordGenerator::leftOut()
{
    QFETCH(QString, specials);
    QFETCH(QStringList, leftOut);
    QFETCH(int, slot);
    QFETCH(QString, pool);
    QFETCH(int, characters);

    Znaky znaky;
    znaky.fill(specials);
    // The set holds views into the strings of leftOut, not copies, so the list has to outlive the
    // set.
    znaky.leaveOut(QSet<QStringView>(leftOut.cbegin(), leftOut.cend()));
    QCOMPARE(znaky.text(slot), pool);
    // The count is of whole characters, which the text's size cannot show: an accented "e" and "!"
    // are 3 UTF-16 units but 2 characters.
    QCOMPARE(znaky.pool(slot).size(), characters);
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestPasswordGenerator)
#include "tst_passwordgenerator.moc"
