// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "mainwindowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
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

// What clipboard managers and the clipboard history read to keep a text out of their copies: on Windows four
// registered formats, the history's and the cloud clipboard's a DWORD 0; on the desktops of Linux the entries of KDE's
// Klipper and of CopyQ. While this program owns the clipboard, Windows hands back the very data placed, so the formats
// bear the names they were registered by.
bool markedSecret(const QMimeData *data)
{
    if (!data) {
        return false;
    }
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        const QByteArray no(4, '\0');
        return data->hasFormat(QStringLiteral("ExcludeClipboardContentFromMonitorProcessing"))
            && data->data(QStringLiteral("CanIncludeInClipboardHistory")) == no
            && data->data(QStringLiteral("CanUploadToCloudClipboard")) == no
            && data->hasFormat(QStringLiteral("Clipboard Viewer Ignore"));
    }
    return data->data(QStringLiteral("x-kde-passwordManagerHint")) == "secret"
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
    // Rich text whose plain form is empty, as an empty text placed by Mirtavo would read.
    ForeignHtml,
};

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
    case CopiedAfterwards::ForeignHtml: {
        auto *richText = new QMimeData;
        richText->setHtml(QStringLiteral("<img src=\"chart.png\">"));
        richText->setText(QString());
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
        return data->text().isEmpty() && data->hasHtml();
    case CopiedAfterwards::Nothing:
    case CopiedAfterwards::SameText:
        break;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(CopiedAfterwards)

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
    void programEnds_data();
    void programEnds();
    void tooltipOnlyOnFramedSymbol_data();
    void tooltipOnlyOnFramedSymbol();

private:
    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    QString password() const { return control<QLineEdit>("txtPasswd")->text(); }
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
        row("foreign rich text after an empty text") << leave << true << false << CopiedAfterwards::ForeignHtml << true;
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

    // Hovering the framed symbol shows it, in the active window only. The window is handed the pointer's moves as its
    // platform hands them over, from elsewhere onto the symbol. The desktop's own pointer waits on the symbol
    // meanwhile: under Wine a move of it may be reported late, or undone by a late report of the move before, and
    // nothing it reports may lead the window elsewhere.
    QWidget *symbol = control("imgCopy(1)");
    const QPoint onSymbol = symbol->mapTo(m_window.get(), symbol->rect().center());
    QCursor::setPos(m_window->mapToGlobal(onSymbol));
    QTRY_VERIFY(m_window->isActiveWindow());
    QTest::mouseMove(m_window->windowHandle(), QPoint(1, 1));
    QTest::mouseMove(m_window->windowHandle(), onSymbol);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);
    QToolTip::hideText();
}

QTEST_MAIN(TestAutoCopy)
#include "tst_autocopy.moc"
