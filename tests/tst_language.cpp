// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "mainwindowfixture.h"

#include "caption.h"
#include "frmabout.h"
#include "messages.h"
#include "popisky.h"
#include "specialcharacterfiles.h"
#include "znaky.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Takes the character after the first ampersand and lowercases it, so that keys compare without
// regard to case: "Použít &písmena" gives p and "jen &velká" gives v. A caption with no ampersand,
// or with one as its last character, gives a null QChar.
QChar accessKey(const QString &caption)
{
    const qsizetype ampersand = caption.indexOf(u'&');
    return ampersand >= 0 && ampersand + 1 < caption.size() ? caption.at(ampersand + 1).toLower() : QChar();
}

} // namespace

// The tests approach the texts from two sides: the tables and message functions are called
// directly, and the window is driven by mouse, keys and accessible actions. Expected texts are
// written out here, so a change of wording in the program has to be repeated in the data rows.
class TestLanguage : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionTable_data();
    void captionTable();
    void unusedPartsOfTheTableStayEmpty();
    void accessKeysAreUniquePerLanguage();
    void untranslatedTextsStay_data();
    void untranslatedTextsStay();
    void roundTripRestoresCzechExactly();
    void accessKeysAct_data();
    void accessKeysAct();
    void ownMessagesFollowTheLanguage();
    void unreadableSpecialCharacterFileNamesEveryPath_data();
    void unreadableSpecialCharacterFileNamesEveryPath();
    void unusableSpecialCharacterFileSaysWhy_data();
    void unusableSpecialCharacterFileSaysWhy();
    void leftOutSpecialCharactersAreNoted_data();
    void leftOutSpecialCharactersAreNoted();
    void everyControlHasASpokenName_data();
    void everyControlHasASpokenName();
    void badgeAndCopyToggleCanBeDrivenAccessibly();
    void screenReadersSeeOneOfEachPair_data();
    void screenReadersSeeOneOfEachPair();
    void aboutWindowStaysCzech();

private:
    // What the window shows for each row of the caption table, in row order.
    QStringList shownTexts() const;
};

// Qt Test calls this before every test function and again before each of its data rows, so no row
// sees the language or the boxes an earlier one left. The window is only created here; tests that
// need focus, shortcuts or visibility call showWindow() themselves.
void TestLanguage::init()
{
    createWindow();
}

// Runs after each data row as well, even when the row failed.
void TestLanguage::cleanup()
{
    destroyWindow();
}

QStringList TestLanguage::shownTexts() const
{
    QStringList texts;
    // The walk follows captionRows, so two lists taken at different times can be compared element
    // by element.
    for (const CaptionRow &row : captionRows) {
        QWidget *target = control(QLatin1String(row.control));
        texts.append(row.kind == CaptionKind::Tooltip ? target->toolTip() : caption(target));
    }
    return texts;
}

void TestLanguage::captionTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("target");
    QTest::addColumn<CaptionKind>("kind");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("english");

    // The number is the row's index in the caption table as well as part of the test's name, as in
    // "row 3, optZnaky(1)". A text moved to another row therefore fails, even if the wording is
    // unchanged.
    const auto row = [](int row, const char *target, CaptionKind kind, const char16_t *czech, const char16_t *english) {
        QTest::addRow("row %d, %s", row, target)
            << row << QString::fromLatin1(target) << kind << QString::fromUtf16(czech) << QString::fromUtf16(english);
    };
    // Inside this function the constant hides the caption() function that the other tests call to
    // read a control's text.
    const CaptionKind caption = CaptionKind::Caption;
    row(0, "frmParametry", caption, u"Parametry hesla", u"Parameters");
    row(1, "chkParametr(0)", caption, u"Použít &písmena", u"&Characters");
    row(2, "optZnaky(0)", caption, u"jen &malé", u"&lowercase");
    row(3, "optZnaky(1)", caption, u"jen &velká", u"&UPPERCASE");
    row(4, "optZnaky(2)", caption, u"malá &i velká", u"&both");
    row(5, "chkParametr(1)", caption, u"Použít čí&sla", u"&Numbers");
    row(6, "chkParametr(2)", caption, u"Použít spe&ciální znaky", u"&Special characters");
    row(7, "chkParametr(3)", caption, u"Musí &začínat písmenem", u"Character &first");
    row(8, "lblInfo(1)", caption, u"P&očet znaků hesla:", u"Characters in passw&ord:");
    row(9, "lblInfo(0)", caption, u"&Heslo:", u"&Password:");
    row(10, "cmdGenerate", caption, u"&Generuj", u"&Generate");
    row(11, "cmdStorno", caption, u"Konec", u"Cancel");
    row(12, "cmdAbout", caption, u"O &aplikaci", u"&About");
    // The one row whose text is a tooltip; captionTable() and shownTexts() choose what to read by
    // this kind.
    row(13, "imgCopy(1)", CaptionKind::Tooltip, u"Kopírovat heslo do Schránky", u"Copy password to Clipboard");
}

// Checks each row twice, first in a table freshly filled by Texty() and then on the control
// itself. A wrong text in the table can so be told from a text that is right but put on the wrong
// control.
void TestLanguage::captionTable()
{
    QFETCH(int, row);
    QFETCH(QString, target);
    QFETCH(CaptionKind, kind);
    QFETCH(QString, czech);
    QFETCH(QString, english);

    Popisky popisky;
    Texty(popisky);
    QCOMPARE(popisky[column(Language::Czech)][row], czech);
    QCOMPARE(popisky[column(Language::English)][row], english);

    // The window shows the text on its control after start-up, and in both directions of the switch.
    QWidget *control = m_window->findChild<QWidget *>(target);
    // findChild() gives null for an unknown name, and the lambda below dereferences the pointer,
    // so this check has to come first.
    QVERIFY2(control, qPrintable(QStringLiteral("no control %1").arg(target)));
    const auto shown = [control, kind] { return kind == CaptionKind::Tooltip ? control->toolTip() : caption(control); };
    // No switch has happened yet, so this also fixes Czech as the language of a new window.
    QCOMPARE(shown(), czech);
    switchTo(Language::English);
    QCOMPARE(shown(), english);
    switchTo(Language::Czech);
    QCOMPARE(shown(), czech);
}

void TestLanguage::unusedPartsOfTheTableStayEmpty()
{
    Popisky popisky;
    // A new table holds empty strings anyway, so without this text the test would pass even if
    // Texty() left the unused rows untouched. With it, Texty() has to clear the last row.
    popisky[column(Language::Czech)][CaptionRows - 1] = QStringLiteral("left over");
    Texty(popisky);
    for (int row = 0; row < CaptionRows; ++row) {
        // The third column belongs to neither language, so it must be empty in every row, the used
        // ones included.
        QVERIFY(popisky[2][row].isEmpty());
        if (row >= UsedCaptionRows) {
            QVERIFY(popisky[column(Language::Czech)][row].isEmpty());
            QVERIFY(popisky[column(Language::English)][row].isEmpty());
        }
    }
}

// Two captions with the same Alt letter in one language would make the shortcut ambiguous, and Qt
// would then not simply press either control.
void TestLanguage::accessKeysAreUniquePerLanguage()
{
    Popisky popisky;
    Texty(popisky);
    for (Language language : {Language::Czech, Language::English}) {
        // The map starts afresh for each language, because a letter may serve both: S stands for
        // digits in Czech and for special characters in English.
        QHash<QChar, int> rowOfKey;
        for (int row = 0; row < UsedCaptionRows; ++row) {
            const QChar key = accessKey(popisky[column(language)][row]);
            // Rows without a key must not enter the map. Row 11 (the exit button) and row 13 (a
            // tooltip) both give a null character and would be reported as sharing it.
            if (key.isNull()) {
                continue;
            }
            QVERIFY2(!rowOfKey.contains(key),
                     qPrintable(QStringLiteral("language %1: rows %2 and %3 share Alt+%4")
                                    .arg(column(language))
                                    .arg(rowOfKey.value(key))
                                    .arg(row)
                                    .arg(key)));
            // Inserted only after the check, so that on a clash the message can still look up the
            // earlier row.
            rowOfKey.insert(key, row);
        }
    }
    // The exit button is pressed by Esc, not by a letter.
    QVERIFY(accessKey(popisky[column(Language::Czech)][11]).isNull());
    QVERIFY(accessKey(popisky[column(Language::English)][11]).isNull());
}

void TestLanguage::untranslatedTextsStay_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("English") << Language::English;
    QTest::newRow("back to Czech") << Language::Czech;
}

void TestLanguage::untranslatedTextsStay()
{
    QFETCH(Language, language);
    // Going through English first makes the Czech row test a return from English instead of the
    // start-up state. In the English row the second call asks for the language already shown,
    // which must change nothing.
    switchTo(Language::English);
    switchTo(language);

    // isHidden() tells which badge was hidden explicitly. isVisible() would be false for both,
    // since this test does not show the window.
    QCOMPARE(control(QStringLiteral("lblJazyk(%1)").arg(column(language)))->isHidden(), false);
    QCOMPARE(control(QStringLiteral("lblJazyk(%1)").arg(1 - column(language)))->isHidden(), true);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Mirtavo"));
    QCOMPARE(caption(control("chkParametr(4)")), QStringLiteral(":)"));
    QCOMPARE(caption(control("lblInfo(2)")), QStringLiteral("-"));
    // Both badges keep their captions, whichever of them is hidden at the moment.
    QCOMPARE(caption(control("lblJazyk(0)")), QStringLiteral("CS"));
    QCOMPARE(caption(control("lblJazyk(1)")), QStringLiteral("EN"));
}

void TestLanguage::roundTripRestoresCzechExactly()
{
    const QStringList atStartUp = shownTexts();
    switchTo(Language::English);
    // Guards the last comparison: if the switch did nothing, the texts would match at the end
    // without anything having been restored.
    QVERIFY(shownTexts() != atStartUp);
    switchTo(Language::Czech);
    QCOMPARE(shownTexts(), atStartUp);
    // A condensed English caption gets its natural font back in Czech.
    QCOMPARE(control("optZnaky(1)")->font().stretch(), int(QFont::Unstretched));
}

void TestLanguage::accessKeysAct_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("effect");

    // The effect word selects the branch in accessKeysAct() that checks the result; a word without
    // a branch there fails the row.
    const auto row = [](const char *name, Language language, int key, const char *target, const char *effect) {
        QTest::newRow(name) << language << key << QString::fromLatin1(target) << QString::fromLatin1(effect);
    };
    row("cs Alt+P toggles the letters box", Language::Czech, Qt::Key_P, "chkParametr(0)", "toggles");
    row("cs Alt+M selects lowercase", Language::Czech, Qt::Key_M, "optZnaky(0)", "selects");
    row("cs Alt+V selects uppercase", Language::Czech, Qt::Key_V, "optZnaky(1)", "selects");
    row("cs Alt+I selects both cases", Language::Czech, Qt::Key_I, "optZnaky(2)", "selects");
    row("cs Alt+S toggles digits", Language::Czech, Qt::Key_S, "chkParametr(1)", "toggles");
    row("cs Alt+C toggles specials", Language::Czech, Qt::Key_C, "chkParametr(2)", "toggles");
    row("cs Alt+Z toggles the first letter", Language::Czech, Qt::Key_Z, "chkParametr(3)", "toggles");
    // The key stands in the caption of lblInfo(1), but the focus has to arrive in the field beside
    // it, txtZnaky(0). Alt+H works the same way from lblInfo(0) to txtPasswd.
    row("cs Alt+O focuses the lower bound", Language::Czech, Qt::Key_O, "txtZnaky(0)", "focuses");
    row("cs Alt+H focuses the password", Language::Czech, Qt::Key_H, "txtPasswd", "focuses");
    row("cs Alt+G generates", Language::Czech, Qt::Key_G, "txtPasswd", "fills");
    // The target is not looked up here, since the "opens" branch finds the window by its type,
    // FrmAbout.
    row("cs Alt+A opens About", Language::Czech, Qt::Key_A, "frmAbout", "opens");
    row("en Alt+P focuses the password", Language::English, Qt::Key_P, "txtPasswd", "focuses");
    // The same letter reaches another control than in Czech, where Alt+C toggles the specials. A
    // shortcut left over from the other language would therefore show up here.
    row("en Alt+C toggles the letters box", Language::English, Qt::Key_C, "chkParametr(0)", "toggles");
    row("en Alt+L selects lowercase", Language::English, Qt::Key_L, "optZnaky(0)", "selects");
    row("en Alt+U selects uppercase", Language::English, Qt::Key_U, "optZnaky(1)", "selects");
    row("en Alt+B selects both cases", Language::English, Qt::Key_B, "optZnaky(2)", "selects");
    row("en Alt+N toggles digits", Language::English, Qt::Key_N, "chkParametr(1)", "toggles");
    row("en Alt+S toggles specials", Language::English, Qt::Key_S, "chkParametr(2)", "toggles");
    row("en Alt+F toggles the first letter", Language::English, Qt::Key_F, "chkParametr(3)", "toggles");
    row("en Alt+O focuses the lower bound", Language::English, Qt::Key_O, "txtZnaky(0)", "focuses");
    row("en Alt+G generates", Language::English, Qt::Key_G, "txtPasswd", "fills");
    row("en Alt+A opens About", Language::English, Qt::Key_A, "frmAbout", "opens");
}

void TestLanguage::accessKeysAct()
{
    QFETCH(Language, language);
    QFETCH(int, key);
    QFETCH(QString, target);
    QFETCH(QString, effect);

    // Qt delivers shortcuts only within the active window, so it has to be on screen before a key
    // is sent.
    QVERIFY(showWindow());
    switchTo(language);
    // For optZnaky(2) the start is optZnaky(1), for the others it is optZnaky(2), so the target is
    // never checked before the key press.
    if (effect == QLatin1String("selects")) { // start from another case option, so that selecting shows
        (*(target == QLatin1String("optZnaky(2)") ? control<QRadioButton>("optZnaky(1)")
                                                  : control<QRadioButton>("optZnaky(2)")))
            .setChecked(true);
    }
    // With the focus on the window itself, a "focuses" row cannot pass merely because its target
    // had the focus already.
    m_window->setFocus();
    // The effect is tested first because only the "toggles" rows name a check box; for the rest
    // the lookup is skipped and the value is not used.
    const bool checkedBefore = effect == QLatin1String("toggles") && control<QCheckBox>(target)->isChecked();

    // The key goes to the window and not to the target, so the shortcut has to find its control by
    // itself.
    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::AltModifier);

    // These checks poll, because a button pressed through its access key clicks only after a short
    // animation.
    if (effect == QLatin1String("toggles")) {
        QTRY_COMPARE(control<QCheckBox>(target)->isChecked(), !checkedBefore);
    } else if (effect == QLatin1String("selects")) {
        QTRY_VERIFY(control<QRadioButton>(target)->isChecked());
    } else if (effect == QLatin1String("focuses")) {
        QTRY_COMPARE(QApplication::focusWidget(), control(target));
    } else if (effect == QLatin1String("fills")) {
        // createWindow() got no numbers in init(), and the expected password is then the first
        // lowercase letter eight times.
        QTRY_COMPARE(control<QLineEdit>(target)->text(), QStringLiteral("aaaaaaaa"));
    } else if (effect == QLatin1String("opens")) {
        // The search is repeated on every poll, since the window may not exist at first; the first
        // half keeps isVisible() from being called on null.
        QTRY_VERIFY(m_window->findChild<FrmAbout *>() && m_window->findChild<FrmAbout *>()->isVisible());
    } else {
        // A mistyped effect in the data would otherwise match no branch and the row would pass
        // unchecked.
        QFAIL("unknown effect");
    }
}

void TestLanguage::ownMessagesFollowTheLanguage()
{
    QVERIFY(showWindow());
    switchTo(Language::English);
    // 40000 is above what the upper bound accepts, so Generate answers with a message box instead
    // of a password.
    control<QLineEdit>("txtZnaky(1)")->setText(QStringLiteral("40000"));
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);
    QMessageBox *report = nullptr;
    // The assignment sits inside the macro so that each retry searches again; the extra
    // parentheses mark it as intended. Once the check passes, report is not null.
    QTRY_VERIFY((report = m_window->findChild<QMessageBox *>(QStringLiteral("boundOutOfRange"))));
    QVERIFY(report->text().contains(QStringLiteral("largest password length")));
    // Closes the box before cleanup() destroys the window.
    report->accept();
}

void TestLanguage::unreadableSpecialCharacterFileNamesEveryPath_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("notFound");
    QTest::addColumn<QString>("isDirectory");
    QTest::newRow("Czech") << Language::Czech << "Mirtavo nelze spustit"
                           << "soubor neexistuje"
                           << "je to složka, ne soubor";
    QTest::newRow("English") << Language::English << "Mirtavo cannot start"
                             << "no such file"
                             << "a folder, not a file";
}

void TestLanguage::unreadableSpecialCharacterFileNamesEveryPath()
{
    QFETCH(Language, language);
    QFETCH(QString, heading);
    QFETCH(QString, notFound);
    QFETCH(QString, isDirectory);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString beside = directory.filePath(QStringLiteral("bin/SpecChar.txt"));
    const QString installed = directory.filePath(QStringLiteral("share/mirtavo/SpecChar.txt"));
    // Creates a folder with the very name of the file, which makes the second path a directory.
    // The bin folder is never created, so the first path does not exist. One call thus yields both
    // reasons.
    QVERIFY(QDir().mkpath(installed));
    const SpecialCharacters specials = readSpecialCharacters({beside, installed});
    QVERIFY(!specials.found);

    const QStringList lines = specialCharactersUnreadableMessage(language, specials.attempts).split(u'\n');
    // One heading line and then one line for each path tried, in the order in which they were
    // passed in.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(heading));
    QVERIFY(lines.at(0).contains(QStringLiteral("SpecChar.txt")));
    QCOMPARE(lines.at(1), QDir::toNativeSeparators(beside) + QStringLiteral(": ") + notFound);
    QCOMPARE(lines.at(2), QDir::toNativeSeparators(installed) + QStringLiteral(": ") + isDirectory);
}

void TestLanguage::unusableSpecialCharacterFileSaysWhy_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<UnusableCandidate>("candidate");
    QTest::addColumn<QString>("reason");

    QTest::newRow("Czech, a FIFO that nobody writes")
        << Language::Czech << UnusableCandidate::Fifo << "není to obyčejný soubor (je to třeba roura nebo zařízení)";
    QTest::newRow("English, a FIFO that nobody writes")
        << Language::English << UnusableCandidate::Fifo << "not a regular file (a pipe or a device, for example)";
    // The limit in the message is given in bytes and is part of the compared text, so a change of
    // the limit has to be made here too.
    QTest::newRow("Czech, a first line past the limit")
        << Language::Czech << UnusableCandidate::LineWithoutEnd << "první řádek je delší než 1048576 bajtů";
    QTest::newRow("English, a first line past the limit")
        << Language::English << UnusableCandidate::LineWithoutEnd << "the first line is longer than 1048576 bytes";
    // The window's start-up message gives the system's own words for a read that failed.
    QTest::newRow("Czech, a file that fails to read")
        << Language::Czech << UnusableCandidate::ReadError << "chyba při čtení (Input/output error)";
    QTest::newRow("English, a file that fails to read")
        << Language::English << UnusableCandidate::ReadError << "reading failed (Input/output error)";
    QTest::newRow("Czech, a link that leads to itself")
        << Language::Czech << UnusableCandidate::LinkLoop
        << "smyčka symbolických odkazů (nebo jich je za sebou příliš mnoho)";
    QTest::newRow("English, a link that leads to itself") << Language::English << UnusableCandidate::LinkLoop
                                                          << "a loop of symbolic links (or too many of them in a row)";
}

void TestLanguage::unusableSpecialCharacterFileSaysWhy()
{
    QFETCH(Language, language);
    QFETCH(UnusableCandidate, candidate);
    QFETCH(QString, reason);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    QString why;
    // Where the system cannot provide such a candidate, the row is skipped with the reason in why,
    // so it does not count as a failure.
    if (!makeUnusableCandidate(candidate, path, why)) {
        QSKIP(qPrintable(why));
    }
    const SpecialCharacters specials = readSpecialCharacters({path});
    QVERIFY(!specials.found);
    const QStringList lines = specialCharactersUnreadableMessage(language, specials.attempts).split(u'\n');
    // A single path was tried, so there is the heading and one reason. The whole reason line is
    // compared, so nothing may follow the reason.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
}

void TestLanguage::leftOutSpecialCharactersAreNoted_data()
{
    QTest::addColumn<QString>("file");
    // Fragments that the note must contain. An empty list means that nothing may be left out of
    // the pools, and then no note is looked at.
    QTest::addColumn<QStringList>("noted");

    QTest::newRow("nothing left out") << "four.txt" << QStringList {};
    // Its mark makes it UTF-8 in every locale, the Windows code pages too.
    QTest::newRow("a NUL, two format characters and a byte that is no text")
        << "untypeable-utf8-bom.txt"
        << QStringList {"celkem 4", "řídicí znaky: 1", "samostatné formátovací znaky: 2",
                        "náhradní znaky U+FFFD za bajty, které nejsou text: 1"};
}

void TestLanguage::leftOutSpecialCharactersAreNoted()
{
    QFETCH(QString, file);
    QFETCH(QStringList, noted);

    const QString path = specialCharacterFixture(file);
    const SpecialCharacters specials = readSpecialCharacters({path});
    QVERIFY(specials.found);
    Znaky pools;
    const LeftOutCharacters leftOut = pools.fill(specials.characters);
    // Checked in both directions: a clean file must report nothing, and a file with unusable
    // characters must not be silent about them.
    QCOMPARE(leftOut.isEmpty(), noted.isEmpty());
    if (noted.isEmpty()) {
        return;
    }
    const QString note = specialCharactersLeftOutMessage(Language::Czech, specials.path, leftOut);
    // as_const keeps the loop from detaching the list, which a range-for over a non-const Qt
    // container may do.
    for (const QString &part : std::as_const(noted)) {
        QVERIFY2(note.contains(part), qPrintable(note));
    }
    QVERIFY(note.contains(QDir::toNativeSeparators(path)));
}

void TestLanguage::everyControlHasASpokenName_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Czech") << Language::Czech;
    QTest::newRow("English") << Language::English;
}

void TestLanguage::everyControlHasASpokenName()
{
    QFETCH(Language, language);
    QVERIFY(showWindow());
    switchTo(language);

    QStringList unnamed;
    QSet<QString> names;
    // The search is recursive, so controls inside the frame are covered as well as those directly
    // on the window.
    const QList<QWidget *> controls = m_window->findChildren<QWidget *>();
    for (QWidget *widget : controls) {
        if (widget->objectName().isEmpty() || widget->isWindow()) {
            continue; // parts of a control, like a line edit's inner widgets
        }
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        if (name.trimmed().isEmpty()) {
            // Names are collected and reported together at the end, so one run lists every control
            // that lacks a spoken name.
            unnamed.append(widget->objectName());
        } else if (widget->objectName().startsWith(QLatin1String("txt"))) {
            // A set drops duplicates, so its size counts different names. If the two bounds were
            // both read out alike, it would hold 2 instead of 3.
            names.insert(name);
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    QCOMPARE(names.size(), 3); // the three boxes are told apart
}

void TestLanguage::badgeAndCopyToggleCanBeDrivenAccessibly()
{
    QVERIFY(showWindow());
    // Presses a control as assistive technology would, without mouse or keyboard events. The
    // interface is checked first because not every widget offers actions.
    const auto press = [this](const char *name) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control(name));
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    // Each press goes to the member of the pair that is shown at that moment: the CS badge brings
    // up EN, and later imgCopy(0) and imgCopy(1) replace each other.
    press("lblJazyk(0)");
    QTRY_VERIFY(!control("lblJazyk(1)")->isHidden());
    QCOMPARE(caption(control("cmdGenerate")), QStringLiteral("&Generate"));
    press("imgCopy(0)");
    QTRY_VERIFY(!control("imgCopy(1)")->isHidden());
    QVERIFY(control("imgCopy(0)")->isHidden());
    press("imgCopy(1)");
    QTRY_VERIFY(!control("imgCopy(0)")->isHidden());
    QVERIFY(control("imgCopy(1)")->isHidden());
}

void TestLanguage::screenReadersSeeOneOfEachPair_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("autoCopy");
    QTest::newRow("Czech, auto-copy off") << Language::Czech << false;
    QTest::newRow("Czech, auto-copy on") << Language::Czech << true;
    QTest::newRow("English, auto-copy off") << Language::English << false;
    QTest::newRow("English, auto-copy on") << Language::English << true;
}

void TestLanguage::screenReadersSeeOneOfEachPair()
{
    QFETCH(Language, language);
    QFETCH(bool, autoCopy);
    QVERIFY(showWindow());
    switchTo(language);
    if (autoCopy) {
        // Turns auto-copy on through the picture for "off", after which imgCopy(1) stands in its
        // place.
        QTest::mouseClick(control("imgCopy(0)"), Qt::LeftButton);
    }
    const QString copyShown = QStringLiteral("imgCopy(%1)").arg(autoCopy ? 1 : 0);
    const QString badgeShown = QStringLiteral("lblJazyk(%1)").arg(column(language));

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window.get());
    QStringList pairs;
    QAccessibleInterface *toggle = nullptr;
    for (int index = 0; index < window->childCount(); ++index) {
        QAccessibleInterface *child = window->child(index);
        // child() and indexOfChild() must be inverse to each other, and parent() must lead back.
        // If hidden controls are left out of the count, the indexes have to close up behind them.
        QCOMPARE(window->indexOfChild(child), index);
        QCOMPARE(child->parent(), window);
        const QString name = child->object()->objectName();
        if (name.startsWith(QLatin1String("imgCopy")) || name.startsWith(QLatin1String("lblJazyk"))) {
            pairs.append(name);
        }
        if (name == copyShown) {
            toggle = child;
        }
    }
    // Compares order as well as content: the copy toggle comes before the badge, and the hidden
    // member of each pair must not appear at all.
    QCOMPARE(pairs, (QStringList {copyShown, badgeShown}));

    // One toggle that says whether it is on, and a screen reader's toggle switches it.
    QVERIFY(toggle);
    QVERIFY(toggle->state().checkable);
    // The state flags are bit fields, so the cast gives QCOMPARE two values of the same type.
    QCOMPARE(bool(toggle->state().checked), autoCopy);
    QVERIFY(toggle->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(autoCopyShown(), !autoCopy);
    // After the toggle the other picture represents the setting, so its interface is fetched anew
    // and must now be among the window's children; indexOfChild() gives -1 for one that is not.
    QAccessibleInterface *switched
        = QAccessible::queryAccessibleInterface(control(QStringLiteral("imgCopy(%1)").arg(autoCopy ? 0 : 1)));
    QVERIFY(window->indexOfChild(switched) >= 0);
    QCOMPARE(bool(switched->state().checked), !autoCopy);
    // Both pictures carry the same name, so to a listener it stays one control of which only the
    // checked state changes.
    QCOMPARE(toggle->text(QAccessible::Name), switched->text(QAccessible::Name));
}

void TestLanguage::aboutWindowStaysCzech()
{
    QVERIFY(showWindow());
    // Switching first is what gives the title check its meaning, because in a Czech window the
    // Czech title would prove nothing.
    switchTo(Language::English);
    QTest::mouseClick(control("cmdAbout"), Qt::LeftButton);
    FrmAbout *about = nullptr;
    QTRY_VERIFY((about = m_window->findChild<FrmAbout *>()) && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("O aplikaci"));
    QTest::keyClick(about, Qt::Key_Escape);
    // The pointer is still used after Esc, so the test relies on the window being hidden and not
    // deleted when it closes.
    QTRY_VERIFY(about->isHidden());
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
