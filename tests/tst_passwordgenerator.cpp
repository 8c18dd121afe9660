/*
 * Replays fixed random numbers through the password generator, so that a password can be foretold
 * and the ranges it asks for can be checked. A row gives the settings, the specials and a script
 * of draws; generate() fills a Znaky table, runs the generator on a ScriptedRandomSource and
 * compares the recorded requests, then the password. The first draw is an offset added to the
 * smaller bound and later ones are indices into a pool, so the order of characters inside a pool
 * is part of what the rows fix. Separate tests cover the ends of the 16-bit length range and
 * bounds outside it.
 */
#include "passwordgenerator.h"
#include "passwordsettings.h"
#include "scriptedrandomsource.h"
#include "znaky.h"

#include <QTest>

namespace {

// Builds the request list of a plain password: repeated(36, 8) stands for eight characters drawn
// from a pool of 36.
QList<quint32> repeated(quint32 value, int count)
{
    return QList<quint32>(count, value);
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot's _data twin first
// to fill its table of rows.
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
};

void TestPasswordGenerator::poolTable()
{
    Znaky znaky;
    znaky.fill(QStringLiteral("!#$%"));
    QCOMPARE(znaky.text(Znaky::Lowercase), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(znaky.text(Znaky::Uppercase), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(znaky.text(Znaky::Digits), QStringLiteral("0123456789"));
    QCOMPARE(znaky.text(Znaky::Vowels), QStringLiteral("aeiouy"));
    QCOMPARE(znaky.text(Znaky::Consonants), QStringLiteral("bcdfghjklmnpqrstvwxz"));
    QCOMPARE(znaky.text(Znaky::Specials), QStringLiteral("!#$%"));
    for (int unused : {3, 7, 8, 9, 10}) {
        QVERIFY(znaky.text(unused).isEmpty());
    }
    // Vowels and consonants together are the alphabet, each letter once.
    QString letters = znaky.text(Znaky::Vowels) + znaky.text(Znaky::Consonants);
    // Sorting keeps duplicates, so the 6 vowels and 20 consonants match the 26 letters only if no
    // letter is missing or shared.
    std::sort(letters.begin(), letters.end());
    QCOMPARE(letters, znaky.text(Znaky::Lowercase));
}

// Each row scripts the draws and names every range the generator must ask for, in order: the first is the length
// (a span of lengths), the rest are characters (pool sizes).
void TestPasswordGenerator::generate_data()
{
    // A script may be shorter than its list of requests: draws past its end come out as 0, which
    // is the first character of the pool.
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<QString>("specials");
    QTest::addColumn<QList<quint32>>("script");
    QTest::addColumn<QList<quint32>>("requests");
    QTest::addColumn<QString>("password");

    const PasswordSettings initial; // 8 to 12, lowercase letters and digits
    const QString four = QStringLiteral("!#$%");

    // The span is 12 - 8 + 1 = 5 and draw 0 gives length 8. The pool holds 26 letters, then 10
    // digits, so 25 is z, 26 is 0 and 35 is 9.
    QTest::newRow("initial settings, shortest length")
        << initial << four << QList<quint32> {0, 0, 25, 26, 35, 1, 2, 3, 4} << (QList<quint32> {5} + repeated(36, 8))
        << "az09bcde";
    QTest::newRow("initial settings, longest length")
        << initial << four << QList<quint32> {4} << (QList<quint32> {5} + repeated(36, 12)) << "aaaaaaaaaaaa";
    QTest::newRow("reversed bounds mean the same range")
        << bounds("12", "8") << four << QList<quint32> {0, 0, 25, 26, 35, 1, 2, 3, 4}
        << (QList<quint32> {5} + repeated(36, 8)) << "az09bcde";
    QTest::newRow("equal bounds") << bounds("10", "10") << four << QList<quint32> {0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}
                                  << (QList<quint32> {1} + repeated(36, 10)) << "jihgfedcba";
    // The texts count as 7 and 9: the leading blank, the fraction, the plus sign and the trailing
    // word are ignored. The span is 3 and draw 2 gives 7 + 2 = 9.
    QTest::newRow("lenient bound texts") << bounds(" 7.9", "+9 znaků") << four << QList<quint32> {2}
                                         << (QList<quint32> {3} + repeated(36, 9)) << "aaaaaaaaa";
    QTest::newRow("uppercase only") << classes(bounds("3", "3"), true, false, false, LetterCase::Uppercase) << four
                                    << QList<quint32> {0, 0, 1, 25} << QList<quint32> {1, 26, 26, 26} << "ABZ";
    QTest::newRow("both cases, lowercase first")
        << classes(bounds("3", "3"), true, false, false, LetterCase::Both) << four << QList<quint32> {0, 25, 26, 51}
        << QList<quint32> {1, 52, 52, 52} << "zAZ";
    QTest::newRow("no case selected gives no letters")
        << classes(bounds("2", "2"), true, true, false, LetterCase::None) << four << QList<quint32> {0, 9, 0}
        << QList<quint32> {1, 10, 10} << "90";
    QTest::newRow("specials only") << classes(bounds("4", "4"), false, false, true) << four
                                   << QList<quint32> {0, 0, 1, 2, 3} << QList<quint32> {1, 4, 4, 4, 4} << "!#$%";
    // 52 letters, 10 digits from index 52 and 4 specials from index 62 make 66; index 65 is the
    // last special.
    QTest::newRow("letters, then digits, then specials")
        << classes(bounds("4", "4"), true, true, true, LetterCase::Both) << four << QList<quint32> {0, 51, 52, 61, 65}
        << QList<quint32> {1, 66, 66, 66, 66} << "Z09%";
    QTest::newRow("duplicate specials weigh the pool")
        << classes(bounds("3", "3"), false, false, true) << QStringLiteral("!!#") << QList<quint32> {0, 0, 1, 2}
        << QList<quint32> {1, 3, 3, 3} << "!!#";
    // The emoji takes two UTF-16 units but one place in the pool, hence a range of 2 and not 3.
    QTest::newRow("emoji special drawn whole") << classes(bounds("3", "3"), false, false, true) << QStringLiteral("😀!")
                                               << QList<quint32> {0, 0, 1, 0} << QList<quint32> {1, 2, 2, 2} << "😀!😀";
    const QString family = QStringLiteral("👨\u200D👩\u200D👧");
    QTest::newRow("accent and family emoji specials drawn whole")
        << classes(bounds("3", "3"), false, false, true) << QStringLiteral("e\u0301") + family
        << QList<quint32> {0, 1, 0, 1} << QList<quint32> {1, 2, 2, 2} << family + QStringLiteral("e\u0301") + family;
    // The NUL and U+202E are gone before the draw: the range is 2, not 4, and index 1 is #.
    QTest::newRow("untypeable specials are never drawn")
        << classes(bounds("2", "2"), false, false, true) << QStringLiteral("!\u0000\u202E#") << QList<quint32> {0, 1, 0}
        << QList<quint32> {1, 2, 2} << "#!";
    QTest::newRow("empty special pool adds nothing")
        << classes(bounds("3", "3"), false, true, true) << QString() << QList<quint32> {0, 1, 2, 3}
        << QList<quint32> {1, 10, 10, 10} << "123";
    // The length is drawn even when the pool is empty, so one request remains: 5 for the bounds 8
    // to 12.
    QTest::newRow("no class on") << classes(initial, false, false, false) << four << QList<quint32> {2}
                                 << QList<quint32> {5} << "";
    QTest::newRow("bounds 0 and 0") << bounds("0", "0") << four << QList<quint32> {} << QList<quint32> {1} << "";
    QTest::newRow("negative bounds") << bounds("-5", "-1") << four << QList<quint32> {4} << QList<quint32> {5} << "";
    // The first draw after the length goes to the 26 letters, the other three to the full pool of
    // 36, so the length stays 4.
    QTest::newRow("first letter takes one of the positions")
        << withFirstLetter(bounds("4", "4")) << four << QList<quint32> {0, 25, 26, 27, 0}
        << QList<quint32> {1, 26, 36, 36, 36} << "z01a";
    QTest::newRow("first letter from both cases, rest from all classes")
        << withFirstLetter(classes(bounds("3", "3"), true, true, false, LetterCase::Both)) << four
        << QList<quint32> {0, 51, 61, 0} << QList<quint32> {1, 52, 62, 62} << "Z9a";
    // The forced letter is drawn although the length is 0, so the password is longer than its
    // bounds.
    QTest::newRow("first letter with bounds 0 and 0 is a single letter")
        << withFirstLetter(bounds("0", "0")) << four << QList<quint32> {0, 3} << QList<quint32> {1, 26} << "d";
    // The first letter follows the letter case even with the letters class off; the rest see only
    // the 10 digits.
    QTest::newRow("first letter with letters off: rest only from the classes on")
        << withFirstLetter(classes(bounds("3", "3"), false, true, false)) << four << QList<quint32> {0, 2, 5, 9}
        << QList<quint32> {1, 26, 10, 10} << "c59";
    // Length 3 was drawn, but without a pool for the other two places only the forced letter comes
    // out.
    QTest::newRow("first letter with nothing else on")
        << withFirstLetter(classes(bounds("3", "3"), false, false, false, LetterCase::Uppercase)) << four
        << QList<quint32> {0, 7} << QList<quint32> {1, 26} << "H";
    QTest::newRow("pronounceable, length 1 is a vowel")
        << pronounceable(bounds("1", "1")) << four << QList<quint32> {0, 5} << QList<quint32> {1, 6} << "y";
    QTest::newRow("pronounceable, length 2")
        << pronounceable(bounds("2", "2")) << four << QList<quint32> {0, 0, 0} << QList<quint32> {1, 20, 6} << "ba";
    // Consonant and vowel alternate, with ranges 20 and 6; an odd length leaves one place over,
    // which a vowel takes. Index 19 is z.
    QTest::newRow("pronounceable, length 5 ends with two vowels")
        << pronounceable(bounds("5", "5")) << four << QList<quint32> {0, 19, 1, 0, 2, 3}
        << QList<quint32> {1, 20, 6, 20, 6, 6} << "zebio";
    QTest::newRow("pronounceable, length 6")
        << pronounceable(bounds("6", "6")) << four << QList<quint32> {0, 1, 3, 2, 0, 3, 5}
        << QList<quint32> {1, 20, 6, 20, 6, 20, 6} << "codafy";
    QTest::newRow("pronounceable keeps the drawn length with the first-letter box on")
        << withFirstLetter(pronounceable(bounds("4", "4"))) << four << QList<quint32> {0, 0, 0, 0, 0}
        << QList<quint32> {1, 20, 6, 20, 6} << "baba";
    QTest::newRow("pronounceable ignores the classes")
        << pronounceable(classes(bounds("2", "2"), false, true, true, LetterCase::Uppercase)) << four
        << QList<quint32> {0, 18, 4} << QList<quint32> {1, 20, 6} << "xu";
    QTest::newRow("pronounceable with bounds 0 and 0")
        << pronounceable(bounds("0", "0")) << four << QList<quint32> {} << QList<quint32> {1} << "";
}

void TestPasswordGenerator::generate()
{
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
    // The requests go first: a wrong pool size or a surplus draw is then reported as such, not as
    // a puzzling password.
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

    // 32767 - (-32768) + 1 = 65536 does not fit into 16 bits, so the span needs a wider type than
    // the bounds.
    QTest::newRow("widest span, longest length") << bounds("-32768", "32767") << 65535u << 65536u << 32767;
    QTest::newRow("widest span, shortest length") << bounds("-32768", "32767") << 0u << 65536u << 0;
    QTest::newRow("longest password with first letter")
        << withFirstLetter(bounds("32767", "32767")) << 0u << 1u << 32767;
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
    QCOMPARE(random.requests().first(), span);
    QCOMPARE(result.password.size(), length);
}

void TestPasswordGenerator::boundOutOfRange_data()
{
    QTest::addColumn<PasswordSettings>("settings");
    QTest::addColumn<Bound>("bound");

    // One past either end of the range -32768 to 32767 is already refused.
    QTest::newRow("lower bound too large") << bounds("32768", "12") << Bound::Lower;
    QTest::newRow("lower bound too small") << bounds("-32769", "12") << Bound::Lower;
    // This number does not fit even into 64 bits, so an overflow while reading it must count as
    // out of range too.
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

    // Compared as an optional, so a result without any refused bound fails as well.
    QCOMPARE(result.boundOutOfRange, std::optional<Bound>(bound));
    QVERIFY(result.password.isEmpty());
    QVERIFY(random.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestPasswordGenerator)
#include "tst_passwordgenerator.moc"
