// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "frmabout.h"
#include "frmabouttable.h"
#include "mainwindowfixture.h"

#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QVersionNumber>

// Opens the About window through the main window's own button and checks what it shows, where its
// controls lie, and how it takes focus, hides, closes and blocks the window behind it. Before each
// test, and before each data row, init sets the version back and then creates and shows a new main
// window; cleanup destroys it. The order matters because the title line is built from the version
// when the About window loads. Tests that need that window get it from openAbout, which can return
// null, so they check the result before using it.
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
    void controlPlaces_data();
    void controlPlaces();
    void onlyOkTakesTheFocus();
    void loadsOnceUntilClosedByTheTitleBar();
    void enterAndEscapeHide_data();
    void enterAndEscapeHide();
    void mainWindowTakesNoInputMeanwhile();

private:
    FrmAbout *openAbout();
};

void TestFrmAbout::initTestCase()
{
    // The expected title lines start with this name. initTestCase runs once, ahead of the first
    // init, so the name is in place before a window is created.
    QApplication::setApplicationDisplayName(QStringLiteral("Mirtavo"));
}

void TestFrmAbout::init()
{
    // loadsOnceUntilClosedByTheTitleBar leaves the version at 2.3.4, so it is put back here,
    // before a window can read it.
    QApplication::setApplicationVersion(QStringLiteral("1.1.0"));
    createWindow();
    QVERIFY(showWindow());
}

void TestFrmAbout::cleanup()
{
    destroyWindow();
}

FrmAbout *TestFrmAbout::openAbout()
{
    // findChild searches hidden descendants too, so an About window that was hidden earlier is
    // found again as the same object. The wait for exposure gives up after Qt's default timeout;
    // the caller then gets null, just as when no such child exists.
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
    // Major 2 and a point are followed by minor 3 and revision 4 run together, which gives 2.34.
    QTest::newRow("revision written after the minor number") << "2.3.4"
                                                             << "Mirtavo 2.34";
    // Minor 10 and revision 2 are joined without padding, so the result is 1.102.
    QTest::newRow("two-digit minor number") << "1.10.2"
                                            << "Mirtavo 1.102";
    QTest::newRow("missing revision counts as 0") << "3.1"
                                                  << "Mirtavo 3.10";
}

void TestFrmAbout::titleLine()
{
    QFETCH(QString, version);
    QFETCH(QString, line);
    // titleLine is static and takes the name and version as arguments, so these rows need neither
    // the About window nor the application's own version.
    QCOMPARE(FrmAbout::titleLine(QStringLiteral("Mirtavo"), QVersionNumber::fromString(version)), line);
}

void TestFrmAbout::windowAndLines()
{
    FrmAbout *about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("O aplikaci"));
    // At 15 twips to the pixel this is 344 by 122 pixels.
    QCOMPARE(about->size(), toPixels(5160, 1830));
    // The type bits are compared as a whole because Qt::Dialog contains the bit of Qt::Window; a
    // plain flag test would also pass for an ordinary window.
    QCOMPARE(about->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(about->parentWidget(), m_window.get());

    // Each row names a control of the window, and what it shows fits: the picture and the button within the window;
    // the lines reach past the window's edge, as the form was drawn, so what they show fits within both.
    for (const AboutRow &row : frmAboutControls) {
        const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
        QWidget *widget = about->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        switch (row.kind) {
        case AboutKind::Picture:
            QVERIFY(about->rect().contains(widget->geometry()));
            QVERIFY(!static_cast<QLabel *>(widget)->pixmap().isNull());
            break;
        case AboutKind::Button:
            QVERIFY(about->rect().contains(widget->geometry()));
            break;
        case AboutKind::Line:
            // The two checks differ: a line starts at pixel 80 and is 273 wide, so it ends at 353,
            // while the window is 344 wide. Text of 270 pixels would fit the label and still be
            // cut off by the window, which leaves 264.
            QVERIFY(widget->sizeHint().width() <= widget->width());
            QVERIFY(widget->x() + widget->sizeHint().width() <= about->width());
            break;
        }
    }

    const auto shown = [about](const char *name) { return about->findChild<QWidget *>(QLatin1String(name)); };
    QCOMPARE(static_cast<QLabel *>(shown("lblInfo(0)"))->text(), QStringLiteral("Mirtavo 1.10"));
    QVERIFY(shown("lblInfo(0)")->font().bold());
    for (const char *line : {"lblInfo(1)", "lblInfo(2)", "lblInfo(3)"}) {
        QVERIFY2(!shown(line)->font().bold(), line);
        QVERIFY2(!static_cast<QLabel *>(shown(line))->text().isEmpty(), line);
    }
    // The maker's lines are the maker's own; which line holds which is fixed.
    const QString email = static_cast<QLabel *>(shown("lblInfo(2)"))->text();
    QVERIFY2(email.contains(u'@') && !email.contains(u' '), qPrintable(email));
    // Without a scheme QUrl reads the text as a relative path and finds no host, so a bare host
    // name fails here. The prefix http accepts https as well.
    const QUrl web(static_cast<QLabel *>(shown("lblInfo(3)"))->text());
    QVERIFY2(web.scheme().startsWith(QLatin1String("http")) && !web.host().isEmpty(), qPrintable(web.toString()));
    QCOMPARE(static_cast<QPushButton *>(shown("cmdOK"))->text(), QStringLiteral("OK"));
}

void TestFrmAbout::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Twips>("place");

    // Left, top, width and height in twips; reading from the top: title, notice, web address, e-mail address.
    QTest::newRow("picture") << "Image1" << Twips {240, 240, 480, 480};
    QTest::newRow("title line") << "lblInfo(0)" << Twips {1200, 240, 4095, 255};
    QTest::newRow("notice") << "lblInfo(1)" << Twips {1200, 480, 4095, 255};
    QTest::newRow("web address") << "lblInfo(3)" << Twips {1200, 720, 4095, 255};
    QTest::newRow("e-mail address") << "lblInfo(2)" << Twips {1200, 960, 4095, 255};
    QTest::newRow("OK") << "cmdOK" << Twips {3840, 1320, 1095, 375};
}

void TestFrmAbout::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(Twips, place);
    FrmAbout *about = openAbout();
    QVERIFY(about);
    QWidget *widget = about->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no control %1").arg(name)));
    // A geometry is relative to the parent, so the place means something only once the parent is
    // known to be the About window.
    QCOMPARE(widget->parentWidget(), about);
    QCOMPARE(widget->geometry(), toPixels(place));
}

void TestFrmAbout::onlyOkTakesTheFocus()
{
    // The lines are labels, which take no focus, so Tab and Shift+Tab stay on OK.
    FrmAbout *about = openAbout();
    QVERIFY(about);
    QWidget *ok = about->findChild<QWidget *>(QStringLiteral("cmdOK"));
    // The focus arrives with the window's activation, which may come after its exposure, hence the
    // retrying comparison.
    QTRY_COMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), ok);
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
    // The guarded pointer turns null when the window is destroyed, so it tells hiding from
    // discarding without touching a deleted object.
    QPointer<FrmAbout> hidden = first;
    FrmAbout *again = openAbout();
    QCOMPARE(again, hidden.data());
    // The version is 2.3.4 by now, yet the line still reads 1.10, which shows that the window was
    // not loaded again.
    QCOMPARE(title(again), QStringLiteral("Mirtavo 1.10"));

    // The title-bar close discards the window; the next click creates and loads a new one.
    again->close();
    // The deletion has to be over before the next click; otherwise openAbout could find the old
    // window.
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
    // The key goes to the window, not to OK, so the window's own handling of Enter and Esc is what
    // is tested.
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
    // The event is sent to the native window, so the button's centre has to be given in the main
    // window's coordinates.
    const QPoint onGenerate = generate->mapTo(m_window.get(), generate->rect().center());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, onGenerate);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
    QVERIFY(password->text().isEmpty());

    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(about->isHidden());
    // The same click at the same point now generates. This shows that the box stayed empty before
    // because of the modality and not because the click missed. The 8 characters are the lower
    // bound the window starts with.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, onGenerate);
    QCOMPARE(password->text().size(), 8);
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
