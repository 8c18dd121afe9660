/*
 * Exercises the about window through a real main window: openAbout() clicks the button there and
 * hands back the window that appears. The tests cover how the title line is built from a version,
 * how the controls match the rows of frmAboutControls, and how long the window lives. Its button,
 * Enter and Esc only hide it, so the same object comes back on the next click, while a title-bar
 * close destroys it. The version is application-wide state, so init() sets it again before each
 * test.
 */
#include "frmabout.h"
#include "frmabouttable.h"
#include "mainwindowfixture.h"

#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVersionNumber>

class TestFrmAbout : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleLine_data();
    void titleLine();
    void windowAndLines();
    void loadsOnceUntilClosedByTheTitleBar();
    void enterAndEscapeHide_data();
    void enterAndEscapeHide();
    void mainWindowTakesNoInputMeanwhile();

private:
    FrmAbout *openAbout();
};

void TestFrmAbout::initTestCase()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Mirtavo"));
}

void TestFrmAbout::init()
{
    // loadsOnceUntilClosedByTheTitleBar() leaves 2.3.4 set in the application; without this reset,
    // later tests that expect "Mirtavo 1.10" would depend on the order they run in.
    QApplication::setApplicationVersion(QStringLiteral("1.1.0"));
    createWindow();
    QVERIFY(showWindow());
}

void TestFrmAbout::cleanup()
{
    destroyWindow();
}

// Returns the window once it is exposed, or null if the click produced none or it did not appear
// in time. findChild() finds hidden children too, so a reused window comes back as the same
// pointer. The click is delivered synchronously: if the window ran an event loop of its own on
// opening, this method could not return while it was open.
FrmAbout *TestFrmAbout::openAbout()
{
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("cmdAbout")), Qt::LeftButton);
    FrmAbout *about = m_window->findChild<FrmAbout *>();
    if (about && QTest::qWaitForWindowExposed(about)) {
        return about;
    }
    return nullptr;
}

void TestFrmAbout::titleLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("line");

    QTest::newRow("this version") << "1.1.0"
                                  << "Mirtavo 1.10";
    QTest::newRow("revision written after the minor number") << "2.3.4"
                                                             << "Mirtavo 2.34";
    // Minor and revision are written side by side with no padding: 10 and 2 give 102, just as 3
    // and 4 give 34.
    QTest::newRow("two-digit minor number") << "1.10.2"
                                            << "Mirtavo 1.102";
    QTest::newRow("missing revision counts as 0") << "3.1"
                                                  << "Mirtavo 3.10";
}

void TestFrmAbout::titleLine()
{
    QFETCH(QString, version);
    QFETCH(QString, line);
    QCOMPARE(FrmAbout::titleLine(QStringLiteral("Mirtavo"), QVersionNumber::fromString(version)), line);
}

void TestFrmAbout::windowAndLines()
{
    FrmAbout *about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("O aplikaci"));
    QCOMPARE(about->size(), toPixels(FrmAboutWidth, FrmAboutHeight));
    // The type bits are compared as a whole, because Qt::Dialog contains the bit of Qt::Window and
    // testing that bit alone could not tell the two apart.
    QCOMPARE(about->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(about->parentWidget(), m_window.get());

    // Each row names a control of the window where the row places it, within the window, showing what the row says
    // and all of it; the title line shows the title with its version.
    int above = -1;
    for (const AboutRow &row : frmAboutControls) {
        const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
        QWidget *widget = about->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), toPixels(row.place));
        QCOMPARE(widget->font().bold(), row.bold);
        switch (row.kind) {
        case AboutKind::Picture:
            QVERIFY(about->rect().contains(widget->geometry()));
            // The casts in this switch are unchecked, so a row's kind must agree with the class of
            // the widget it names.
            QVERIFY(!static_cast<QLabel *>(widget)->pixmap().isNull());
            break;
        case AboutKind::Button:
            QVERIFY(about->rect().contains(widget->geometry()));
            QCOMPARE(static_cast<QPushButton *>(widget)->text(), QString::fromUtf16(row.text));
            break;
        case AboutKind::Line:
            // A row without text is the title line, whose expected text follows from the 1.1.0 set
            // in init().
            QCOMPARE(static_cast<QLabel *>(widget)->text(),
                     row.text ? QString::fromUtf16(row.text) : QStringLiteral("Mirtavo 1.10"));
            // The lines reach past the window's edge, as the form was drawn; what they show fits within both.
            QVERIFY(widget->sizeHint().width() <= widget->width());
            QVERIFY(widget->x() + widget->sizeHint().width() <= about->width());
            // Reading from the top: title, notice, web address, e-mail address.
            QVERIFY(widget->y() > above);
            // Starting from -1 lets the first line sit at y = 0; after that, the rows of kind Line
            // must stand in the table from top to bottom.
            above = widget->y();
            break;
        }
    }
}

void TestFrmAbout::loadsOnceUntilClosedByTheTitleBar()
{
    // The title line is set when the window loads, so a version changed later shows only after a new load.
    FrmAbout *first = openAbout();
    QVERIFY(first);
    const auto title = [](FrmAbout *about) { return about->findChild<QLabel *>(QStringLiteral("lblInfo(0)"))->text(); };
    QCOMPARE(title(first), QStringLiteral("Mirtavo 1.10"));
    QApplication::setApplicationVersion(QStringLiteral("2.3.4"));

    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QTRY_VERIFY(first->isHidden());
    // A QPointer turns null when its object is destroyed, which is how the test tells a hidden
    // window from a discarded one.
    QPointer<FrmAbout> hidden = first;
    FrmAbout *again = openAbout();
    QCOMPARE(again, hidden.data());
    QCOMPARE(title(again), QStringLiteral("Mirtavo 1.10"));

    // The title-bar close discards the window; the next click creates and loads a new one.
    again->close();
    // Waits, since a window deleted on closing may go only when the event loop runs again.
    QTRY_VERIFY(hidden.isNull());
    FrmAbout *fresh = openAbout();
    QVERIFY(fresh);
    QCOMPARE(title(fresh), QStringLiteral("Mirtavo 2.34"));
}

void TestFrmAbout::enterAndEscapeHide_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestFrmAbout::enterAndEscapeHide()
{
    QFETCH(int, key);
    FrmAbout *about = openAbout();
    QVERIFY(about);
    QPointer<FrmAbout> guard = about;
    QTest::keyClick(about, Qt::Key(key));
    QTRY_VERIFY(about->isHidden());
    QVERIFY(guard); // hidden, not discarded
    QVERIFY(m_window->isVisible());
}

void TestFrmAbout::mainWindowTakesNoInputMeanwhile()
{
    FrmAbout *about = openAbout();
    QVERIFY(about);
    QCOMPARE(QApplication::activeModalWidget(), about);
    auto *password = m_window->findChild<QLineEdit *>(QStringLiteral("txtPasswd"));
    // A click as the window system delivers it, through the modality that blocks the main window.
    auto *generate = m_window->findChild<QPushButton *>(QStringLiteral("cmdGenerate"));
    // The click goes to the native window rather than to the button, so the point must be in the
    // main window's coordinates.
    const QPoint onGenerate = generate->mapTo(m_window.get(), generate->rect().center());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, onGenerate);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
    QVERIFY(password->text().isEmpty());

    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(about->isHidden());
    // The same click now generates 8 characters, which proves that the earlier one was aimed at
    // the button and was stopped by the modality alone.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, onGenerate);
    QCOMPARE(password->text().size(), 8);
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
