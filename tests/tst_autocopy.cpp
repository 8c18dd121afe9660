#include "mainwindowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

namespace {

const QString elsewhere = QStringLiteral("copied from another program");

// Three Generates in a row: lengths 8, 9 and 10 drawn from "a…z0…9", one letter each.
const QList<quint32> threePasswords {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1,
                                     1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

QClipboard *clipboard()
{
    return QGuiApplication::clipboard();
}

bool clipboardEmpty()
{
    const QMimeData *data = clipboard()->mimeData();
    return !data || data->formats().isEmpty();
}

// What clipboard managers on this desktop read to keep a text out of their history.
bool markedSecret(const QMimeData *data)
{
    return data && data->data(QStringLiteral("x-kde-passwordManagerHint")) == "secret"
        && data->data(QStringLiteral("application/x-copyq-hidden")) == "1";
}

enum class Leave { SwitchOff, ExitButton, Escape, TitleBar };
// What another program puts on the clipboard after Mirtavo did.
enum class CopiedAfterwards {
    Nothing,
    // What Mirtavo placed, copied again (a clipboard manager offering it once more).
    SameText,
    ForeignText,
    // An image reads as an empty text.
    ForeignImage,
    // Rich text with a plain form of its own.
    ForeignHtml,
    // Rich text whose plain form is empty, as an empty text placed by Mirtavo would read.
    ForeignHtmlWithoutText,
};
// The ways a user copies from the password box by hand, each going through the line edit itself.
enum class HandCopy { CtrlC, CtrlInsert, CtrlX, ShiftDelete, MenuCopy, MenuCut };

void copyAfterwards(CopiedAfterwards what, const QString &ours)
{
    switch (what) {
    case CopiedAfterwards::Nothing:
        break;
    case CopiedAfterwards::SameText:
        clipboard()->setText(ours);
        break;
    case CopiedAfterwards::ForeignText:
        clipboard()->setText(elsewhere);
        break;
    case CopiedAfterwards::ForeignImage:
        clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
        break;
    case CopiedAfterwards::ForeignHtml:
    case CopiedAfterwards::ForeignHtmlWithoutText: {
        const bool withText = what == CopiedAfterwards::ForeignHtml;
        auto *richText = new QMimeData;
        richText->setHtml(withText ? QStringLiteral("<b>") + elsewhere + QStringLiteral("</b>")
                                   : QStringLiteral("<img src=\"chart.png\">"));
        richText->setText(withText ? elsewhere : QString());
        clipboard()->setMimeData(richText);
        break;
    }
    }
}

// Whether the clipboard still holds, unchanged, what another program put there with copyAfterwards.
bool foreignCopyKept(CopiedAfterwards what)
{
    const QMimeData *data = clipboard()->mimeData();
    if (!data || markedSecret(data)) {
        return false;
    }
    switch (what) {
    case CopiedAfterwards::ForeignText:
        return data->text() == elsewhere && !data->hasHtml();
    case CopiedAfterwards::ForeignImage:
        return data->hasImage();
    case CopiedAfterwards::ForeignHtml:
        return data->text() == elsewhere && data->hasHtml();
    case CopiedAfterwards::ForeignHtmlWithoutText:
        return data->text().isEmpty() && data->hasHtml();
    case CopiedAfterwards::Nothing:
    case CopiedAfterwards::SameText:
        break;
    }
    return false;
}

// A hand-typed password whose characters would change if the copy were taken for rich text.
const QString typedPassword = QStringLiteral("Pa$$ <b>word</b> & 'x'");

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(CopiedAfterwards)
Q_DECLARE_METATYPE(HandCopy)

class TestAutoCopy : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void switchingOnCopiesTheBox_data();
    void switchingOnCopiesTheBox();
    void eachGenerateReplaces();
    void switchedOffGenerateLeavesClipboardAlone();
    void clearsOnlyWhatItPlaced_data();
    void clearsOnlyWhatItPlaced();
    void titleBarCloseLeavesClipboard();
    void handCopyIsMarkedAndClearedByExit_data();
    void handCopyIsMarkedAndClearedByExit();
    void handCopyClearedOnlyWhileOurs_data();
    void handCopyClearedOnlyWhileOurs();
    void programEnds_data();
    void programEnds();
    void tooltipOnlyOnFramedSymbol_data();
    void tooltipOnlyOnFramedSymbol();

private:
    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    QString password() const { return control<QLineEdit>("txtPasswd")->text(); }
    QString typeAndSelect();
    void copyByHand(HandCopy how);
    void leaveBy(Leave how);
};

void TestAutoCopy::init()
{
    clipboard()->clear();
    createWindow(threePasswords);
    QVERIFY(showWindow());
}

void TestAutoCopy::cleanup()
{
    destroyWindow();
}

void TestAutoCopy::switchingOnCopiesTheBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("generate");
    QTest::addColumn<QString>("copied");

    QTest::newRow("empty box") << QString() << false << QString();
    QTest::newRow("generated password") << QString() << true << "aaaaaaaa";
    QTest::newRow("hand edit") << "typed by hand" << false << "typed by hand";
    QTest::newRow("generated, then edited") << " and more" << true << "aaaaaaaa and more";
}

void TestAutoCopy::switchingOnCopiesTheBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, generate);
    QFETCH(QString, copied);

    clipboard()->setText(elsewhere);
    if (generate) {
        click("cmdGenerate");
    }
    QTest::keyClick(control("txtPasswd"), Qt::Key_End);
    QTest::keyClicks(control("txtPasswd"), typed);
    QCOMPARE(password(), copied);

    click("imgCopy(0)");

    QVERIFY(control("imgCopy(0)")->isHidden());
    QVERIFY(!control("imgCopy(1)")->isHidden());
    // An empty box still replaces what was there with an empty text.
    QVERIFY(clipboard()->mimeData()->hasText());
    QCOMPARE(clipboard()->text(), copied);
    QVERIFY(markedSecret(clipboard()->mimeData()));
}

void TestAutoCopy::eachGenerateReplaces()
{
    click("imgCopy(0)");
    for (const QString &expected :
         {QStringLiteral("aaaaaaaa"), QStringLiteral("bbbbbbbbb"), QStringLiteral("cccccccccc")}) {
        QTest::keyClick(control("txtPasswd"), Qt::Key_Return);
        QCOMPARE(password(), expected);
        QCOMPARE(clipboard()->text(), expected);
        QVERIFY(markedSecret(clipboard()->mimeData()));
    }
}

void TestAutoCopy::switchedOffGenerateLeavesClipboardAlone()
{
    click("cmdGenerate");
    click("imgCopy(0)");
    QCOMPARE(clipboard()->text(), password());
    click("imgCopy(1)");
    QVERIFY(!control("imgCopy(0)")->isHidden());
    QVERIFY(control("imgCopy(1)")->isHidden());
    QVERIFY(clipboardEmpty());

    click("cmdGenerate");
    QCOMPARE(password(), QStringLiteral("bbbbbbbbb"));
    QVERIFY(clipboardEmpty());

    clipboard()->setText(elsewhere);
    click("cmdGenerate");
    QCOMPARE(password(), QStringLiteral("cccccccccc"));
    QCOMPARE(clipboard()->text(), elsewhere);
}

void TestAutoCopy::clearsOnlyWhatItPlaced_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("generate");
    QTest::addColumn<CopiedAfterwards>("copied");
    QTest::addColumn<bool>("survives");

    const std::initializer_list<std::pair<Leave, const char *>> leaves {
        {Leave::SwitchOff, "switching off"}, {Leave::ExitButton, "exit button"}, {Leave::Escape, "Esc"}};
    for (const auto &[leave, how] : leaves) {
        const auto row = [how](const char *state) -> QTestData & { return QTest::addRow("%s, %s", how, state); };
        row("own password") << leave << true << true << CopiedAfterwards::Nothing << false;
        row("own empty text") << leave << true << false << CopiedAfterwards::Nothing << false;
        // A clipboard manager offering the password again still offers the password.
        row("password copied again elsewhere") << leave << true << true << CopiedAfterwards::SameText << false;
        row("foreign text") << leave << true << true << CopiedAfterwards::ForeignText << true;
        row("foreign text after an empty one") << leave << true << false << CopiedAfterwards::ForeignText << true;
        // Neither is the empty text placed before, though both read as an empty text.
        row("foreign image after an empty text") << leave << true << false << CopiedAfterwards::ForeignImage << true;
        row("foreign rich text after an empty text")
            << leave << true << false << CopiedAfterwards::ForeignHtmlWithoutText << true;
        if (leave != Leave::SwitchOff) {
            row("auto-copy never on") << leave << false << true << CopiedAfterwards::ForeignText << true;
        }
    }
}

void TestAutoCopy::clearsOnlyWhatItPlaced()
{
    QFETCH(Leave, leave);
    QFETCH(bool, switchOn);
    QFETCH(bool, generate);
    QFETCH(CopiedAfterwards, copied);
    QFETCH(bool, survives);

    if (generate) {
        click("cmdGenerate");
    }
    if (switchOn) {
        click("imgCopy(0)");
        QCOMPARE(clipboard()->text(), password());
    }
    copyAfterwards(copied, password());

    leaveBy(leave);
    if (QTest::currentTestFailed()) {
        return;
    }

    if (survives) {
        QVERIFY(foreignCopyKept(copied));
    } else {
        QVERIFY(clipboardEmpty());
    }
}

void TestAutoCopy::titleBarCloseLeavesClipboard()
{
    click("cmdGenerate");
    click("imgCopy(0)");
    // What the window system sends when the title bar's close button is pressed.
    m_window->windowHandle()->close();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(clipboard()->text(), QStringLiteral("aaaaaaaa"));
    QVERIFY(markedSecret(clipboard()->mimeData()));
}

QString TestAutoCopy::typeAndSelect()
{
    auto *box = control<QLineEdit>("txtPasswd");
    QTest::keyClicks(box, typedPassword);
    // All but the first character, selected with the keyboard.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    return box->selectedText();
}

void TestAutoCopy::copyByHand(HandCopy how)
{
    auto *box = control<QLineEdit>("txtPasswd");
    const auto fromMenu = [box](QKeySequence::StandardKey key) {
        // What a right click on the box delivers.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The entries carry their shortcut after a tab, in whatever language Qt speaks.
        const QString shortcut = QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction *entry = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().endsWith(shortcut)) {
                entry = action;
            }
        }
        QVERIFY(entry);
        QVERIFY(entry->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
    };
    switch (how) {
    case HandCopy::CtrlC:
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        break;
    case HandCopy::CtrlInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
        break;
    case HandCopy::CtrlX:
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        break;
    case HandCopy::ShiftDelete:
        QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    case HandCopy::MenuCopy:
        fromMenu(QKeySequence::Copy);
        break;
    case HandCopy::MenuCut:
        fromMenu(QKeySequence::Cut);
        break;
    }
}

void TestAutoCopy::leaveBy(Leave how)
{
    switch (how) {
    case Leave::SwitchOff:
        click("imgCopy(1)");
        QVERIFY(!control("imgCopy(0)")->isHidden());
        return;
    case Leave::ExitButton:
        click("cmdStorno");
        break;
    case Leave::Escape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Leave::TitleBar:
        m_window->windowHandle()->close();
        break;
    }
    QVERIFY(!m_window->isVisible());
}

void TestAutoCopy::handCopyIsMarkedAndClearedByExit_data()
{
    QTest::addColumn<HandCopy>("how");
    QTest::addColumn<bool>("autoCopy");
    QTest::addColumn<bool>("cut");

    QTest::newRow("Ctrl+C") << HandCopy::CtrlC << false << false;
    QTest::newRow("Ctrl+Insert") << HandCopy::CtrlInsert << false << false;
    QTest::newRow("Ctrl+X") << HandCopy::CtrlX << false << true;
    QTest::newRow("Shift+Delete") << HandCopy::ShiftDelete << false << true;
    QTest::newRow("context menu Copy") << HandCopy::MenuCopy << false << false;
    QTest::newRow("context menu Cut") << HandCopy::MenuCut << false << true;
    // The hand copy replaces the whole password that auto-copy put there.
    QTest::newRow("Ctrl+C, auto-copy on") << HandCopy::CtrlC << true << false;
    QTest::newRow("context menu Copy, auto-copy on") << HandCopy::MenuCopy << true << false;
}

void TestAutoCopy::handCopyIsMarkedAndClearedByExit()
{
    QFETCH(HandCopy, how);
    QFETCH(bool, autoCopy);
    QFETCH(bool, cut);

    clipboard()->setText(elsewhere);
    const QString selected = typeAndSelect();
    QCOMPARE(selected, typedPassword.mid(1));
    if (autoCopy) {
        click("imgCopy(0)");
        QCOMPARE(clipboard()->text(), typedPassword);
    }

    copyByHand(how);
    if (QTest::currentTestFailed()) {
        return;
    }

    QCOMPARE(password(), cut ? typedPassword.left(1) : typedPassword);
    QCOMPARE(clipboard()->text(), selected);
    QVERIFY(markedSecret(clipboard()->mimeData()));
    // Plain text only, as the box gave it: no rich form that a paste could take instead.
    QStringList formats = clipboard()->mimeData()->formats();
    formats.sort();
    QCOMPARE(formats, QStringList({"application/x-copyq-hidden", "text/plain", "x-kde-passwordManagerHint"}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QVERIFY(clipboardEmpty());
}

void TestAutoCopy::handCopyClearedOnlyWhileOurs_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("autoCopy");
    QTest::addColumn<CopiedAfterwards>("copied");
    QTest::addColumn<bool>("survives");

    QTest::newRow("exit button") << Leave::ExitButton << false << CopiedAfterwards::Nothing << false;
    QTest::newRow("exit button, auto-copy on") << Leave::ExitButton << true << CopiedAfterwards::Nothing << false;
    // The hand copy is Mirtavo's secret as much as the password that auto-copy placed.
    QTest::newRow("switching off") << Leave::SwitchOff << true << CopiedAfterwards::Nothing << false;
    QTest::newRow("exit button, foreign text afterwards")
        << Leave::ExitButton << false << CopiedAfterwards::ForeignText << true;
    QTest::newRow("Esc, foreign text afterwards") << Leave::Escape << false << CopiedAfterwards::ForeignText << true;
    QTest::newRow("Esc, foreign rich text afterwards")
        << Leave::Escape << false << CopiedAfterwards::ForeignHtml << true;
    QTest::newRow("switching off, foreign text afterwards")
        << Leave::SwitchOff << true << CopiedAfterwards::ForeignText << true;
    // A clipboard manager offering the copy again still offers the password.
    QTest::newRow("Esc, the copy offered again elsewhere")
        << Leave::Escape << false << CopiedAfterwards::SameText << false;
    QTest::newRow("title bar") << Leave::TitleBar << false << CopiedAfterwards::Nothing << true;
}

void TestAutoCopy::handCopyClearedOnlyWhileOurs()
{
    QFETCH(Leave, leave);
    QFETCH(bool, autoCopy);
    QFETCH(CopiedAfterwards, copied);
    QFETCH(bool, survives);

    if (autoCopy) {
        click("imgCopy(0)");
    }
    const QString selected = typeAndSelect();
    copyByHand(HandCopy::CtrlC);
    QCOMPARE(clipboard()->text(), selected);
    // The box keeps its selection and the focus while the text below is copied, as when another program copies.
    copyAfterwards(copied, selected);

    leaveBy(leave);
    if (QTest::currentTestFailed()) {
        return;
    }

    if (!survives) {
        QVERIFY(clipboardEmpty());
    } else if (copied == CopiedAfterwards::Nothing) {
        QCOMPARE(clipboard()->text(), selected);
        QVERIFY(markedSecret(clipboard()->mimeData()));
    } else {
        QVERIFY(foreignCopyKept(copied));
    }
}

void TestAutoCopy::programEnds_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("aboutShown");

    QTest::newRow("exit button") << Leave::ExitButton << false;
    QTest::newRow("exit button, About shown and hidden") << Leave::ExitButton << true;
    QTest::newRow("Esc") << Leave::Escape << false;
    QTest::newRow("Esc, About shown and hidden") << Leave::Escape << true;
    QTest::newRow("title bar, About shown and hidden") << Leave::TitleBar << true;
}

void TestAutoCopy::programEnds()
{
    QFETCH(Leave, leave);
    QFETCH(bool, aboutShown);

    if (aboutShown) {
        click("cmdAbout");
        auto *about = m_window->findChild<QDialog *>(QStringLiteral("frmAbout"));
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(about->isHidden());
        // The window system reports the main window active again before the application has caught up.
        m_window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    }

    QTimer::singleShot(0, m_window.get(), [this, leave] { leaveBy(leave); });
    // Only a hang trips this: the event loop has to end by itself once the window is gone.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    deadline.start(60'000);
    QCOMPARE(QApplication::exec(), 0);
}

void TestAutoCopy::tooltipOnlyOnFramedSymbol_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("Czech") << false << "Kopírovat heslo do Schránky";
    QTest::newRow("English") << true << "Copy password to Clipboard";
}

void TestAutoCopy::tooltipOnlyOnFramedSymbol()
{
    QFETCH(bool, english);
    QFETCH(QString, tooltip);

    if (english) {
        click("lblJazyk(0)");
    }
    QVERIFY(control("imgCopy(0)")->toolTip().isEmpty());
    click("imgCopy(0)");
    QCOMPARE(control("imgCopy(1)")->toolTip(), tooltip);

    // Hovering the framed symbol shows it. The pointer comes from elsewhere: the last test left it on the symbol.
    QTest::mouseMove(m_window.get(), QPoint(1, 1));
    QTest::mouseMove(control("imgCopy(1)"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);
    QToolTip::hideText();
}

QTEST_MAIN(TestAutoCopy)
#include "tst_autocopy.moc"
