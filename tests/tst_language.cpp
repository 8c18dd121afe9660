#include "mainwindowfixture.h"

#include "caption.h"
#include "frmabout.h"
#include "languageswitch.h"
#include "popisky.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// The control each used row of the caption table belongs to; the last row is a tooltip.
const QStringList rowTargets {"frmParametry",   "chkParametr(0)", "optZnaky(0)",    "optZnaky(1)", "optZnaky(2)",
                              "chkParametr(1)", "chkParametr(2)", "chkParametr(3)", "lblInfo(1)",  "lblInfo(0)",
                              "cmdGenerate",    "cmdStorno",      "cmdAbout",       "imgCopy(1)"};

QChar accessKey(const QString &caption)
{
    const qsizetype ampersand = caption.indexOf(u'&');
    return ampersand >= 0 && ampersand + 1 < caption.size() ? caption.at(ampersand + 1).toLower() : QChar();
}

} // namespace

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
    void badgeSwitchesEveryCaption_data();
    void badgeSwitchesEveryCaption();
    void roundTripRestoresCzechExactly();
    void accessKeysAct_data();
    void accessKeysAct();
    void ownMessagesFollowTheLanguage();
    void everyControlHasASpokenName_data();
    void everyControlHasASpokenName();
    void badgeAndCopyToggleCanBeDrivenAccessibly();
    void screenReadersSeeOneOfEachPair_data();
    void screenReadersSeeOneOfEachPair();
    void aboutWindowStaysCzech();

private:
    void switchTo(int language);
    QStringList captionsAndTooltip() const;
};

void TestLanguage::init()
{
    createWindow();
}

void TestLanguage::cleanup()
{
    destroyWindow();
}

void TestLanguage::switchTo(int language)
{
    if (m_window->language()->currentLanguage() != language) {
        QTest::mouseClick(control(QStringLiteral("lblJazyk(%1)").arg(1 - language)), Qt::LeftButton);
    }
    QCOMPARE(m_window->language()->currentLanguage(), language);
}

QStringList TestLanguage::captionsAndTooltip() const
{
    QStringList texts;
    for (const QString &name : rowTargets.first(TooltipRow)) {
        texts.append(caption(control(name)));
    }
    texts.append(control(rowTargets.at(TooltipRow))->toolTip());
    return texts;
}

void TestLanguage::captionTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("english");

    int row = 0;
    const auto add = [&row](const char *czech, const char *english) {
        QTest::addRow("row %d", row) << row << QString::fromUtf8(czech) << QString::fromUtf8(english);
        ++row;
    };
    add("Parametry hesla", "Parameters");
    add("Použít &písmena", "&Characters");
    add("jen &malé", "&lowercase");
    add("jen &velká", "&UPPERCASE");
    add("malá &i velká", "&both");
    add("Použít čí&sla", "&Numbers");
    add("Použít spe&ciální znaky", "&Special characters");
    add("Musí &začínat písmenem", "Character &first");
    add("P&očet znaků hesla:", "Characters in passw&ord:");
    add("&Heslo:", "&Password:");
    add("&Generuj", "&Generate");
    add("Konec", "Cancel");
    add("O &aplikaci", "&About");
    add("Kopírovat heslo do Schránky", "Copy password to Clipboard");
}

void TestLanguage::captionTable()
{
    QFETCH(int, row);
    QFETCH(QString, czech);
    QFETCH(QString, english);

    Popisky popisky;
    Texty(popisky);
    QCOMPARE(popisky[Czech][row], czech);
    QCOMPARE(popisky[English][row], english);
    // The same texts stand in the window's table.
    QCOMPARE(m_window->language()->popisky()[Czech][row], czech);
    QCOMPARE(m_window->language()->popisky()[English][row], english);
}

void TestLanguage::unusedPartsOfTheTableStayEmpty()
{
    Popisky popisky;
    popisky[Czech][CaptionRows - 1] = QStringLiteral("left over");
    Texty(popisky);
    for (int row = 0; row < CaptionRows; ++row) {
        QVERIFY(popisky[2][row].isEmpty());
        if (row >= UsedCaptionRows) {
            QVERIFY(popisky[Czech][row].isEmpty());
            QVERIFY(popisky[English][row].isEmpty());
        }
    }
}

void TestLanguage::accessKeysAreUniquePerLanguage()
{
    for (int language : {Czech, English}) {
        QHash<QChar, int> rowOfKey;
        for (int row = 0; row < UsedCaptionRows; ++row) {
            const QChar key = accessKey(m_window->language()->popisky()[language][row]);
            if (key.isNull()) {
                continue;
            }
            QVERIFY2(!rowOfKey.contains(key),
                     qPrintable(QStringLiteral("language %1: rows %2 and %3 share Alt+%4")
                                    .arg(language)
                                    .arg(rowOfKey.value(key))
                                    .arg(row)
                                    .arg(key)));
            rowOfKey.insert(key, row);
        }
    }
    // The exit button is pressed by Esc, not by a letter.
    QVERIFY(accessKey(m_window->language()->popisky()[Czech][11]).isNull());
    QVERIFY(accessKey(m_window->language()->popisky()[English][11]).isNull());
}

void TestLanguage::badgeSwitchesEveryCaption_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(English);
    QTest::newRow("back to Czech") << int(Czech);
}

void TestLanguage::badgeSwitchesEveryCaption()
{
    QFETCH(int, language);
    switchTo(English);
    switchTo(language);

    const Popisky &popisky = m_window->language()->popisky();
    const QStringList shown = captionsAndTooltip();
    for (int row = 0; row < UsedCaptionRows; ++row) {
        QCOMPARE(shown.at(row), popisky[language][row]);
    }
    QCOMPARE(control(QStringLiteral("lblJazyk(%1)").arg(language))->isHidden(), false);
    QCOMPARE(control(QStringLiteral("lblJazyk(%1)").arg(1 - language))->isHidden(), true);
    // Not translated.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Mirtavo"));
    QCOMPARE(caption(control("chkParametr(4)")), QStringLiteral(":)"));
    QCOMPARE(caption(control("lblInfo(2)")), QStringLiteral("-"));
}

void TestLanguage::roundTripRestoresCzechExactly()
{
    const QStringList atStartUp = captionsAndTooltip();
    QCOMPARE(atStartUp.first(), QStringLiteral("Parametry hesla"));
    QCOMPARE(caption(control("lblJazyk(0)")), QStringLiteral("CS"));

    switchTo(English);
    QCOMPARE(caption(control("lblJazyk(1)")), QStringLiteral("EN"));
    QVERIFY(captionsAndTooltip() != atStartUp);
    switchTo(Czech);
    QCOMPARE(captionsAndTooltip(), atStartUp);
    // A condensed English caption gets its natural font back in Czech.
    QCOMPARE(control("optZnaky(1)")->font().stretch(), int(QFont::Unstretched));
}

void TestLanguage::accessKeysAct_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("effect");

    const auto row = [](const char *name, int language, int key, const char *target, const char *effect) {
        QTest::newRow(name) << language << key << QString::fromLatin1(target) << QString::fromLatin1(effect);
    };
    row("cs Alt+P toggles the letters box", Czech, Qt::Key_P, "chkParametr(0)", "toggles");
    row("cs Alt+M selects lowercase", Czech, Qt::Key_M, "optZnaky(0)", "selects");
    row("cs Alt+V selects uppercase", Czech, Qt::Key_V, "optZnaky(1)", "selects");
    row("cs Alt+I selects both cases", Czech, Qt::Key_I, "optZnaky(2)", "selects");
    row("cs Alt+S toggles digits", Czech, Qt::Key_S, "chkParametr(1)", "toggles");
    row("cs Alt+C toggles specials", Czech, Qt::Key_C, "chkParametr(2)", "toggles");
    row("cs Alt+Z toggles the first letter", Czech, Qt::Key_Z, "chkParametr(3)", "toggles");
    row("cs Alt+O focuses the lower bound", Czech, Qt::Key_O, "txtZnaky(0)", "focuses");
    row("cs Alt+H focuses the password", Czech, Qt::Key_H, "txtPasswd", "focuses");
    row("cs Alt+G generates", Czech, Qt::Key_G, "txtPasswd", "fills");
    row("cs Alt+A opens About", Czech, Qt::Key_A, "frmAbout", "opens");
    row("en Alt+P focuses the password", English, Qt::Key_P, "txtPasswd", "focuses");
    row("en Alt+C toggles the letters box", English, Qt::Key_C, "chkParametr(0)", "toggles");
    row("en Alt+L selects lowercase", English, Qt::Key_L, "optZnaky(0)", "selects");
    row("en Alt+U selects uppercase", English, Qt::Key_U, "optZnaky(1)", "selects");
    row("en Alt+B selects both cases", English, Qt::Key_B, "optZnaky(2)", "selects");
    row("en Alt+N toggles digits", English, Qt::Key_N, "chkParametr(1)", "toggles");
    row("en Alt+S toggles specials", English, Qt::Key_S, "chkParametr(2)", "toggles");
    row("en Alt+F toggles the first letter", English, Qt::Key_F, "chkParametr(3)", "toggles");
    row("en Alt+O focuses the lower bound", English, Qt::Key_O, "txtZnaky(0)", "focuses");
    row("en Alt+G generates", English, Qt::Key_G, "txtPasswd", "fills");
    row("en Alt+A opens About", English, Qt::Key_A, "frmAbout", "opens");
}

void TestLanguage::accessKeysAct()
{
    QFETCH(int, language);
    QFETCH(int, key);
    QFETCH(QString, target);
    QFETCH(QString, effect);

    QVERIFY(showWindow());
    switchTo(language);
    if (effect == QLatin1String("selects")) { // start from another case option, so that selecting shows
        (*(target == QLatin1String("optZnaky(2)") ? control<QRadioButton>("optZnaky(1)")
                                                  : control<QRadioButton>("optZnaky(2)")))
            .setChecked(true);
    }
    m_window->setFocus();
    const bool checkedBefore = effect == QLatin1String("toggles") && control<QCheckBox>(target)->isChecked();

    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::AltModifier);

    if (effect == QLatin1String("toggles")) {
        QTRY_COMPARE(control<QCheckBox>(target)->isChecked(), !checkedBefore);
    } else if (effect == QLatin1String("selects")) {
        QTRY_VERIFY(control<QRadioButton>(target)->isChecked());
    } else if (effect == QLatin1String("focuses")) {
        QTRY_COMPARE(QApplication::focusWidget(), control(target));
    } else if (effect == QLatin1String("fills")) {
        QTRY_COMPARE(control<QLineEdit>(target)->text(), QStringLiteral("aaaaaaaa"));
    } else if (effect == QLatin1String("opens")) {
        QTRY_VERIFY(m_window->findChild<FrmAbout *>() && m_window->findChild<FrmAbout *>()->isVisible());
    } else {
        QFAIL("unknown effect");
    }
}

void TestLanguage::ownMessagesFollowTheLanguage()
{
    QVERIFY(showWindow());
    switchTo(English);
    control<QLineEdit>("txtZnaky(1)")->setText(QStringLiteral("40000"));
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);
    QMessageBox *report = nullptr;
    QTRY_VERIFY((report = m_window->findChild<QMessageBox *>(QStringLiteral("boundOutOfRange"))));
    QVERIFY(report->text().contains(QStringLiteral("largest password length")));
    report->accept();
}

void TestLanguage::everyControlHasASpokenName_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << int(Czech);
    QTest::newRow("English") << int(English);
}

void TestLanguage::everyControlHasASpokenName()
{
    QFETCH(int, language);
    QVERIFY(showWindow());
    switchTo(language);

    QStringList unnamed;
    QSet<QString> names;
    const QList<QWidget *> controls = m_window->findChildren<QWidget *>();
    for (QWidget *widget : controls) {
        if (widget->objectName().isEmpty() || widget->isWindow()) {
            continue; // parts of a control, like a line edit's inner widgets
        }
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        if (name.trimmed().isEmpty()) {
            unnamed.append(widget->objectName());
        } else if (widget->objectName().startsWith(QLatin1String("txt"))) {
            names.insert(name);
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    QCOMPARE(names.size(), 3); // the three boxes are told apart
}

void TestLanguage::badgeAndCopyToggleCanBeDrivenAccessibly()
{
    QVERIFY(showWindow());
    const auto press = [this](const char *name) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control(name));
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press("lblJazyk(0)");
    QTRY_COMPARE(m_window->language()->currentLanguage(), int(English));
    press("imgCopy(0)");
    QTRY_VERIFY(m_window->isAutoCopyOn());
    press("imgCopy(1)");
    QTRY_VERIFY(!m_window->isAutoCopyOn());
}

void TestLanguage::screenReadersSeeOneOfEachPair_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("autoCopy");
    QTest::newRow("Czech, auto-copy off") << int(Czech) << false;
    QTest::newRow("Czech, auto-copy on") << int(Czech) << true;
    QTest::newRow("English, auto-copy off") << int(English) << false;
    QTest::newRow("English, auto-copy on") << int(English) << true;
}

void TestLanguage::screenReadersSeeOneOfEachPair()
{
    QFETCH(int, language);
    QFETCH(bool, autoCopy);
    QVERIFY(showWindow());
    switchTo(language);
    if (autoCopy) {
        QTest::mouseClick(control("imgCopy(0)"), Qt::LeftButton);
    }
    const QString copyShown = QStringLiteral("imgCopy(%1)").arg(autoCopy ? 1 : 0);
    const QString badgeShown = QStringLiteral("lblJazyk(%1)").arg(language);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window.get());
    QStringList pairs;
    QAccessibleInterface *toggle = nullptr;
    for (int index = 0; index < window->childCount(); ++index) {
        QAccessibleInterface *child = window->child(index);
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
    QCOMPARE(pairs, (QStringList {copyShown, badgeShown}));

    // One toggle that says whether it is on, and a screen reader's toggle switches it.
    QVERIFY(toggle);
    QVERIFY(toggle->state().checkable);
    QCOMPARE(bool(toggle->state().checked), autoCopy);
    QVERIFY(toggle->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(m_window->isAutoCopyOn(), !autoCopy);
    QAccessibleInterface *switched
        = QAccessible::queryAccessibleInterface(control(QStringLiteral("imgCopy(%1)").arg(autoCopy ? 0 : 1)));
    QVERIFY(window->indexOfChild(switched) >= 0);
    QCOMPARE(bool(switched->state().checked), !autoCopy);
    QCOMPARE(toggle->text(QAccessible::Name), switched->text(QAccessible::Name));
}

void TestLanguage::aboutWindowStaysCzech()
{
    QVERIFY(showWindow());
    switchTo(English);
    QTest::mouseClick(control("cmdAbout"), Qt::LeftButton);
    FrmAbout *about = nullptr;
    QTRY_VERIFY((about = m_window->findChild<FrmAbout *>()) && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("O aplikaci"));
    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(about->isHidden());
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
