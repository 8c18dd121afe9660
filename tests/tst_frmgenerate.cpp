// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "mainwindowfixture.h"

#include "frmgeneratetable.h"

#include "caption.h"
#include "captionfit.h"
#include "edgestyle.h"
#include "popisky.h"
#include "twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

namespace {

// Every control that shows a caption of its own, by name.
QStringList captionedControls()
{
    // Text boxes and the copy pictures are left out; the badges stay in, as they show a text.
    // Because the names come from the table, captionsFit measures a newly added captioned row
    // without a change here.
    QStringList names;
    for (const ControlRow &row : frmGenerateControls) {
        if (row.kind != ControlKind::TextBox && row.kind != ControlKind::Image) {
            names.append(QString::fromLatin1(row.name.data(), qsizetype(row.name.size())));
        }
    }
    return names;
}

// The last column of a control's picture that holds anything but its background: where its caption ends.
int rightmostInk(QWidget *control)
{
    // The control is drawn into an image and its columns are searched from the right, so the first
    // pixel that differs from the background decides. The result is a column index: ink that ends
    // in the 60th column gives 59, and a control that shows nothing but background gives -1.
    // Columns are counted in image pixels, which match the widget's own only at a device pixel
    // ratio of 1.
    const QImage image = control->grab().toImage();
    const QRgb background = control->palette().color(control->backgroundRole()).rgb();
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                return x;
            }
        }
    }
    return -1;
}

} // namespace

// Tests the main window through its named controls, with a new window for each data row. The
// expected passwords rest on a scripted random source. Its first number is added to the lower
// bound to give the length, and each later number is an index into the characters allowed; once
// the script runs out, the draws count as 0. With the start values, the script 0, 1 therefore
// gives length 8 and "baaaaaaa". A change to the order of the draws or of the character groups
// changes these expectations.
class TestFrmGenerate : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlTableNamesItsControls_data();
    void controlTableNamesItsControls();
    void controlPlaces_data();
    void controlPlaces();
    void startValues_data();
    void startValues();
    void fixedDialogWindow();
    void showsTheApplicationIcon();
    void tabOrder_data();
    void tabOrder();
    void captionRoomStopsBeforeTheControlAbove_data();
    void captionRoomStopsBeforeTheControlAbove();
    void keyboardReachesCopyToggleAndBadge_data();
    void keyboardReachesCopyToggleAndBadge();
    void clickLeavesTheFocusWhereItWas();
    void focusFrameShows_data();
    void focusFrameShows();
    void captionsFit_data();
    void captionsFit();
    void thinEdgeOnTheTextBoxes();
    void enterGenerates_data();
    void enterGenerates();
    void generateButtonAndAccessKey();
    void handEditIsReplaced();
    void specialsGivenAreDrawn();
    void unownedAltKeysTypeNothing_data();
    void unownedAltKeysTypeNothing();
    void altGrStillTypes();
    void longestPasswordIsShownWhole_data();
    void longestPasswordIsShownWhole();
    void boundOutOfRangeKeepsEverything_data();
    void boundOutOfRangeKeepsEverything();

private:
};

void TestFrmGenerate::init()
{
    // The window is created but not shown. Tests that depend on the focus call showWindow
    // themselves, while those that only read properties or geometry do without it.
    createWindow();
}

void TestFrmGenerate::cleanup()
{
    destroyWindow();
}

void TestFrmGenerate::controlTableNamesItsControls_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < frmGenerateControls.size(); ++row) {
        // The tag is read as a C string, without the name's length, so the names in the table must
        // end with a null character.
        QTest::newRow(frmGenerateControls[row].name.data()) << int(row);
    }
}

void TestFrmGenerate::controlTableNamesItsControls()
{
    QFETCH(int, row);
    // The data row carries just an index, and the table entry is looked up again here. A failure
    // is still reported under the control's name, because that is the row's tag.
    const ControlRow &place = frmGenerateControls[std::size_t(row)];
    const QString name = QString::fromLatin1(place.name.data(), qsizetype(place.name.size()));
    QWidget *widget = m_window->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no control %1").arg(name)));

    // Each row names a control of its kind, in the parent its place is measured in, and the place lies within it.
    const std::map<ControlKind, const char *> classOfKind {
        {ControlKind::Label, "QLabel"},
        {ControlKind::TextBox, "QLineEdit"},
        {ControlKind::Frame, "QGroupBox"},
        {ControlKind::CheckBox, "QCheckBox"},
        {ControlKind::OptionButton, "QRadioButton"},
        {ControlKind::CommandButton, "QPushButton"},
        {ControlKind::Image, "QToolButton"},
        {ControlKind::Badge, "QToolButton"},
    };
    // inherits also accepts subclasses, so a control may be a specialised version of the class
    // listed. A new kind needs an entry in the map, since at() throws for a key it does not hold.
    // Pictures and badges are both tool buttons, which is how they can take the focus and be
    // pressed.
    QVERIFY2(widget->inherits(classOfKind.at(place.kind)), widget->metaObject()->className());
    QCOMPARE(widget->parentWidget(), place.inFrame ? control("frmParametry") : m_window.get());
    // The frame measures 4815 by 2415 twips and the window 6705 by 3480, so the parent chosen in
    // the row decides which limits apply. The place is checked as the table gives it;
    // controlPlaces compares the actual geometry.
    QVERIFY2(widget->parentWidget()->rect().contains(toPixels(place.place)), qPrintable(name));
}

void TestFrmGenerate::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<Twips>("place");
    QTest::addColumn<bool>("shown");

    // Left, top, width and height in twips, inside the frame for the controls it holds. Of the pairs on one place,
    // the plain copy picture and the Czech badge show at start.
    const auto row = [](const char *name, const char *parent, Twips place, bool shown = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place << shown;
    };
    row("lblInfo(0)", "frmGenerate", {360, 375, 1695, 255});
    row("txtPasswd", "frmGenerate", {1320, 195, 3255, 405});
    row("frmParametry", "frmGenerate", {240, 840, 4815, 2415});
    row("lblInfo(1)", "frmParametry", {240, 380, 2295, 255});
    row("txtZnaky(0)", "frmParametry", {2040, 360, 495, 280});
    row("lblInfo(2)", "frmParametry", {2565, 360, 195, 255});
    row("txtZnaky(1)", "frmParametry", {2760, 360, 495, 280});
    row("chkParametr(0)", "frmParametry", {240, 840, 2775, 255});
    row("optZnaky(0)", "frmParametry", {600, 1200, 1695, 255});
    row("optZnaky(1)", "frmParametry", {2040, 1200, 1455, 255});
    row("optZnaky(2)", "frmParametry", {3360, 1200, 1335, 255});
    row("chkParametr(1)", "frmParametry", {240, 1680, 2055, 255});
    row("chkParametr(2)", "frmParametry", {2040, 1680, 2295, 255});
    row("chkParametr(3)", "frmParametry", {240, 2040, 2775, 255});
    row("chkParametr(4)", "frmParametry", {3960, 840, 615, 255});
    row("cmdGenerate", "frmGenerate", {5400, 160, 1095, 465});
    row("cmdStorno", "frmGenerate", {5400, 1320, 1095, 465});
    row("cmdAbout", "frmGenerate", {5400, 1920, 1095, 465});
    row("imgCopy(0)", "frmGenerate", {4700, 300, 240, 240});
    row("imgCopy(1)", "frmGenerate", {4700, 300, 240, 240}, false);
    row("lblJazyk(0)", "frmGenerate", {6060, 3000, 300, 210});
    row("lblJazyk(1)", "frmGenerate", {6060, 3000, 300, 210}, false);
}

void TestFrmGenerate::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(Twips, place);
    QFETCH(bool, shown);
    QWidget *widget = m_window->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no control %1").arg(name)));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), toPixels(place));
    // isHidden reports whether the control itself was hidden. isVisible would be false for each of
    // them here, because the window has not been shown.
    QCOMPARE(widget->isHidden(), !shown);
    QVERIFY(widget->isEnabled());
}

void TestFrmGenerate::startValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    // A text box's text, or whether a box or an option is checked.
    const auto row = [](const char *name, const char *value) { QTest::newRow(name) << name << value; };
    row("txtPasswd", "");
    row("txtZnaky(0)", "8");
    row("txtZnaky(1)", "12");
    row("chkParametr(0)", "checked");
    row("optZnaky(0)", "checked");
    row("optZnaky(1)", "unchecked");
    row("optZnaky(2)", "unchecked");
    row("chkParametr(1)", "checked");
    row("chkParametr(2)", "unchecked");
    row("chkParametr(3)", "unchecked");
    row("chkParametr(4)", "unchecked");
}

void TestFrmGenerate::startValues()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QWidget *widget = control(name);
    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(box->text(), value);
    } else {
        // Check boxes and options share QAbstractButton, so one cast serves both. The cast is
        // unchecked: a row must name either a line edit or a button.
        QCOMPARE(static_cast<QAbstractButton *>(widget)->isChecked() ? QStringLiteral("checked")
                                                                     : QStringLiteral("unchecked"),
                 value);
    }
}

void TestFrmGenerate::showsTheApplicationIcon()
{
    // As the program starts: the application carries the icon, and the window shows that one rather than a copy
    // of its own, which would be decoded and handed to the window manager again.
    const QIcon programIcon = FrmGenerate::programIcon();
    QApplication::setWindowIcon(programIcon);
    // The icon belongs to the application and would outlast this test. The guard resets it even
    // when a failing check returns early.
    const auto withoutIcon = qScopeGuard([] { QApplication::setWindowIcon(QIcon()); });
    // The window from init was created before the icon was set, so a new one is made to go through
    // the same order as at program start. It is declared after the guard and is therefore
    // destroyed before the icon is reset.
    const auto window = std::make_unique<FrmGenerate>(QString(), std::make_unique<ScriptedRandomSource>());
    // Qt sets this attribute when a widget is given an icon of its own. Without it, windowIcon
    // falls back to the application's icon, and the equal cache keys show that both share the same
    // data.
    QVERIFY(!window->testAttribute(Qt::WA_SetWindowIcon));
    QCOMPARE(window->windowIcon().cacheKey(), programIcon.cacheKey());
}

void TestFrmGenerate::fixedDialogWindow()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Mirtavo"));
    QVERIFY(!m_window->windowIcon().isNull());
    // At 15 twips to the pixel this is 447 by 232 pixels.
    QCOMPARE(m_window->size(), toPixels(6705, 3480));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

void TestFrmGenerate::tabOrder_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("stops");

    // The tab order, first focus first. Tab passes over the labels and the frame, which take no focus, and of the
    // case options it stops at the selected one. The copy toggle and the badge come after all the others, each pair
    // one stop: the one shown.
    const auto order = [](const char *caseOption, const char *copyToggle, const char *badge) {
        return QStringList {"txtPasswd",      "txtZnaky(0)",
                            "txtZnaky(1)",    "chkParametr(0)",
                            caseOption,       "chkParametr(1)",
                            "chkParametr(2)", "chkParametr(3)",
                            "cmdGenerate",    "cmdStorno",
                            "cmdAbout",       "chkParametr(4)",
                            copyToggle,       badge};
    };
    QTest::newRow("at start") << false << order("optZnaky(0)", "imgCopy(0)", "lblJazyk(0)");
    QTest::newRow("both cases, auto-copy on, English") << true << order("optZnaky(2)", "imgCopy(1)", "lblJazyk(1)");
}

void TestFrmGenerate::tabOrder()
{
    QFETCH(bool, changed);
    QFETCH(QStringList, stops);
    QVERIFY(showWindow());
    if (changed) {
        // These clicks bring up the twins and the option named in the second row. Clicking an
        // option also moves the focus to it, so the focus is put back on the password box before
        // the walk starts.
        QTest::mouseClick(control("optZnaky(2)"), Qt::LeftButton);
        QTest::mouseClick(control("imgCopy(0)"), Qt::LeftButton);
        switchTo(Language::English);
        control("txtPasswd")->setFocus(Qt::TabFocusReason);
    }
    const auto focused = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(nothing)");
    };

    // Round the window by Tab and back by Shift+Tab, from the first stop to the first stop.
    const auto walk = [&focused, &stops](Qt::KeyboardModifiers modifiers) {
        QStringList walked {focused()};
        for (qsizetype step = 0; step < stops.size(); ++step) {
            // The key goes to whichever control has the focus at that moment, so each step starts
            // where the previous one ended. With 14 stops the walk makes 14 steps and records 15
            // names, the first stop standing at both ends.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            walked.append(focused());
        }
        return walked;
    };
    QCOMPARE(focused(), stops.first());
    QCOMPARE(walk(Qt::NoModifier), stops + QStringList {stops.first()});
    QStringList backwards = stops + QStringList {stops.first()};
    // As the list begins and ends with the first stop, its reverse does too, and the backward walk
    // can start where the forward one finished.
    std::reverse(backwards.begin(), backwards.end());
    QCOMPARE(walk(Qt::ShiftModifier), backwards);
}

void TestFrmGenerate::captionRoomStopsBeforeTheControlAbove_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("room");

    // Pixels at 96 dpi: up to the left edge of the control created later that lies over the right end, less a gap
    // of 3, or the control's whole width where nothing covers it.
    QTest::newRow("password label under the password box") << "lblInfo(0)" << 61;
    QTest::newRow("length label under the lower bound") << "lblInfo(1)" << 117;
    QTest::newRow("lowercase under uppercase") << "optZnaky(0)" << 93;
    QTest::newRow("uppercase under both cases") << "optZnaky(1)" << 85;
    QTest::newRow("digits under specials") << "chkParametr(1)" << 117;
    // Nothing lies over this option, so its full width of 1335 twips counts, which is 89 pixels,
    // with no gap taken off.
    QTest::newRow("both cases, nothing above") << "optZnaky(2)" << 89;
    QTest::newRow("letters, nothing above") << "chkParametr(0)" << 185;
}

void TestFrmGenerate::captionRoomStopsBeforeTheControlAbove()
{
    QFETCH(QString, name);
    QFETCH(int, room);
    // The window need not be shown for this, as the room follows from the geometry and the order
    // of the controls.
    QCOMPARE(captionRoom(control(name)), room);
}

void TestFrmGenerate::keyboardReachesCopyToggleAndBadge_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers();
    // The keypad's Enter is a key code of its own and arrives with the keypad modifier, so code
    // that handles just Key_Return, or insists on no modifiers, would fail this row.
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestFrmGenerate::keyboardReachesCopyToggleAndBadge()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QVERIFY(showWindow());
    const auto press = [](Qt::Key pressed, Qt::KeyboardModifiers held = {}) {
        QTest::keyClick(QApplication::focusWidget(), pressed, held);
    };

    // Each pair is one stop after the pronounceable box, and the focus stays on it while its twins change places.
    control("chkParametr(4)")->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control("imgCopy(0)"));
    press(key, modifiers);
    QVERIFY(autoCopyShown());
    // Qt moves the focus on when the focused widget is hidden. The twin that appears has to be
    // given the focus, or the next key press would act on some other control.
    QCOMPARE(QApplication::focusWidget(), control("imgCopy(1)"));
    press(key, modifiers);
    QVERIFY(!autoCopyShown());
    QCOMPARE(QApplication::focusWidget(), control("imgCopy(0)"));

    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control("lblJazyk(0)"));
    press(key, modifiers);
    QCOMPARE(languageShown(), Language::English);
    QCOMPARE(QApplication::focusWidget(), control("lblJazyk(1)"));
    press(key, modifiers);
    QCOMPARE(languageShown(), Language::Czech);
    QCOMPARE(QApplication::focusWidget(), control("lblJazyk(0)"));

    // The badge is the last stop, so Tab wraps round to the password box.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control("txtPasswd"));
    // Enter acted on the focused control, not on the default button.
    QVERIFY(control<QLineEdit>("txtPasswd")->text().isEmpty());
}

void TestFrmGenerate::clickLeavesTheFocusWhereItWas()
{
    QVERIFY(showWindow());
    QCOMPARE(QApplication::focusWidget(), control("txtPasswd"));
    // The order of the names matters: each pair's second twin is hidden until the first is
    // clicked. After all four clicks auto-copy is off and the language is Czech again, as the
    // checks below expect.
    for (const char *clicked : {"imgCopy(0)", "imgCopy(1)", "lblJazyk(0)", "lblJazyk(1)"}) {
        QTest::mouseClick(control(clicked), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), control("txtPasswd"));
    }
    QVERIFY(!autoCopyShown());
    QCOMPARE(languageShown(), Language::Czech);
}

void TestFrmGenerate::focusFrameShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("autoCopy");
    QTest::newRow("copy toggle off") << "imgCopy(0)" << false;
    QTest::newRow("copy toggle on") << "imgCopy(1)" << true;
    QTest::newRow("badge") << "lblJazyk(0)" << false;
}

void TestFrmGenerate::focusFrameShows()
{
    QFETCH(QString, name);
    QFETCH(bool, autoCopy);
    QVERIFY(showWindow());
    if (autoCopy) {
        // The second twin is hidden while auto-copy is off, and a hidden widget could not take the
        // focus.
        QTest::mouseClick(control("imgCopy(0)"), Qt::LeftButton);
    }
    QWidget *focused = control(name);
    // This picture has to be taken before the focus moves, since the test compares the two.
    const QImage unfocused = focused->grab().toImage();
    // The Tab reason makes this count as keyboard focus; some styles draw a focus frame just for
    // that.
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);
    const QImage framed = focused->grab().toImage();
    QCOMPARE(framed.size(), unfocused.size());
    // The frame runs along the edge; the middle keeps what the control shows.
    int changedOnTheEdge = 0;
    for (int x = 0; x < framed.width(); ++x) {
        // Each comparison adds 0 or 1, so the top and bottom rows together can give twice the
        // width. Half the width is enough to pass: the copy toggle is 16 pixels wide, so 8 of its
        // 32 pixels must change. This leaves room for a frame that is not a solid line.
        changedOnTheEdge += framed.pixel(x, 0) != unfocused.pixel(x, 0);
        changedOnTheEdge += framed.pixel(x, framed.height() - 1) != unfocused.pixel(x, framed.height() - 1);
    }
    QVERIFY2(changedOnTheEdge >= framed.width() / 2, qPrintable(QString::number(changedOnTheEdge)));
    QCOMPARE(framed.pixel(framed.rect().center()), unfocused.pixel(unfocused.rect().center()));
}

void TestFrmGenerate::captionsFit_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Czech") << Language::Czech;
    QTest::newRow("English") << Language::English;
}

void TestFrmGenerate::captionsFit()
{
    QFETCH(Language, language);
    switchTo(language);

    // Captions that do not fit are collected instead of failing at the first, so one run lists
    // them all for a language.
    QStringList misfits;
    const auto misfit = [&misfits](QWidget *widget, const QString &what, int needed, int room) {
        if (needed > room) {
            misfits.append(QStringLiteral("%1 \"%2\": %3 needs %4 px, has %5")
                               .arg(widget->objectName(), caption(widget), what)
                               .arg(needed)
                               .arg(room));
        }
    };
    for (const QString &name : captionedControls()) {
        QWidget *widget = control(name);
        if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            // The title alone is measured, with 16 pixels added to its text, and compared with the
            // frame's full width.
            misfit(frame, QStringLiteral("title"), frame->fontMetrics().horizontalAdvance(frame->title()) + 16,
                   frame->width());
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            // The style tells how much of the button is left for its contents once the border is
            // taken off, so the check follows the style in use.
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            misfit(button, QStringLiteral("text"),
                   button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')), contents.width());
        } else {
            // The control's own measure of its caption is no wider than its rectangle…
            misfit(widget, QStringLiteral("size hint"), widget->sizeHint().width(), widget->width());
            // … and what it paints ends within its room, clear of any later control lying over it.
            misfit(widget, QStringLiteral("painted caption"), rightmostInk(widget) + 2, captionRoom(widget));
        }
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
}

void TestFrmGenerate::thinEdgeOnTheTextBoxes()
{
    QVERIFY(showWindow());
    for (const char *name : {"txtPasswd", "txtZnaky(0)", "txtZnaky(1)"}) {
        auto *box = control<QLineEdit>(name);
        // Qt's own frame must be off, or the style would draw a second edge along with the thin
        // one.
        QVERIFY(!box->hasFrame());
        // The edge is drawn: shadow at the top left, light at the bottom right, the text area between.
        const QImage image = box->grab().toImage();
        const QPalette palette = box->palette();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        // The samples are taken at the middle of each side, away from the corners where shadow and
        // light meet. The expected colours come from the box's own palette, so the test does not
        // depend on a colour scheme.
        QCOMPARE(image.pixelColor(0, bottom / 2).rgb(), palette.color(QPalette::Dark).rgb());
        QCOMPARE(image.pixelColor(right / 2, 0).rgb(), palette.color(QPalette::Dark).rgb());
        QCOMPARE(image.pixelColor(right, bottom / 2).rgb(), palette.color(QPalette::Light).rgb());
        QCOMPARE(image.pixelColor(right / 2, bottom).rgb(), palette.color(QPalette::Light).rgb());
        // Two pixels in from the top and right edges the text area's colour has to show already,
        // which limits how thick the edge may be.
        QCOMPARE(image.pixelColor(right - 2, 2).rgb(), palette.color(QPalette::Base).rgb());
    }
}

void TestFrmGenerate::enterGenerates_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in the lower bound") << "txtZnaky(0)";
    QTest::newRow("in the upper bound") << "txtZnaky(1)";
    QTest::newRow("in the password box") << "txtPasswd";
    QTest::newRow("on a check box") << "chkParametr(1)";
}

void TestFrmGenerate::enterGenerates()
{
    QFETCH(QString, focus);
    QVERIFY(showWindow());
    control(focus)->setFocus();
    *m_random = ScriptedRandomSource({0, 0, 1, 2, 3, 26, 27, 28, 35});
    // The first number adds 0 to the lower bound of 8. The others are indexes into the 26
    // lowercase letters followed by the ten digits: 0 to 3 give abcd, 26 to 28 give 012, and 35
    // gives 9.
    QTest::keyClick(control(focus), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>("txtPasswd")->text(), QStringLiteral("abcd0129"));
    // The length is drawn from 8 to 12 inclusive, so the first request is for one of 12 - 8 + 1 =
    // 5 values.
    QCOMPARE(m_random->requests().first(), 5u);
}

void TestFrmGenerate::generateButtonAndAccessKey()
{
    QVERIFY(showWindow());
    auto *password = control<QLineEdit>("txtPasswd");
    *m_random = ScriptedRandomSource({0, 1});
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);
    QCOMPARE(password->text(), QStringLiteral("baaaaaaa"));

    *m_random = ScriptedRandomSource({4, 2});
    QTest::keyClick(m_window.get(), Qt::Key_G, Qt::AltModifier);
    // The length is 8 + 4 = 12 and index 2 gives the c; the script then runs out, which gives the
    // rest as a. Qt animates a button pressed by its access key, so the password may arrive a
    // moment after the key and the comparison has to retry.
    QTRY_COMPARE(password->text(), QStringLiteral("caaaaaaaaaaa"));
}

void TestFrmGenerate::handEditIsReplaced()
{
    QVERIFY(showWindow());
    auto *password = control<QLineEdit>("txtPasswd");
    QTest::keyClicks(password, QStringLiteral("my own"));
    QCOMPARE(password->text(), QStringLiteral("my own"));
    // Enter in the password box generates even though its text was typed by hand. With nothing
    // scripted the draws are 0, which gives the shortest length and the first letter throughout.
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(password->text(), QStringLiteral("aaaaaaaa"));
}

void TestFrmGenerate::specialsGivenAreDrawn()
{
    // Clicks toggle, so this relies on the start values: letters and digits are on and go off,
    // specials are off and go on. That leaves the specials as the one group to draw from.
    QTest::mouseClick(control("chkParametr(0)"), Qt::LeftButton);
    QTest::mouseClick(control("chkParametr(1)"), Qt::LeftButton);
    QTest::mouseClick(control("chkParametr(2)"), Qt::LeftButton);
    *m_random = ScriptedRandomSource({0, 0, 1, 2, 3, 3, 2, 1, 0});
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("txtPasswd")->text(), QStringLiteral("!#$%%$#!"));
    // The last request is for one of 4 values, the number of specials in the set, and the indexes
    // 0 to 3 stand for !, #, $ and %.
    QCOMPARE(m_random->requests().last(), 4u);
}

void TestFrmGenerate::unownedAltKeysTypeNothing_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("box");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // QTest requires a value's type to match its column exactly, and Qt::AltModifier by itself is
    // a single enumerator, not a set of flags.
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    QTest::newRow("Czech, Alt+K in the password") << Language::Czech << "txtPasswd" << Qt::Key_K << alt;
    QTest::newRow("Czech, Alt+Shift+K in the password")
        << Language::Czech << "txtPasswd" << Qt::Key_K << (alt | Qt::ShiftModifier);
    QTest::newRow("English, a Czech access key in the password")
        << Language::English << "txtPasswd" << Qt::Key_Z << alt;
    QTest::newRow("Czech, Alt+digit in the lower bound") << Language::Czech << "txtZnaky(0)" << Qt::Key_7 << alt;
    QTest::newRow("English, Alt+K in the upper bound") << Language::English << "txtZnaky(1)" << Qt::Key_K << alt;
    // Backspace types no character but would still change the text, so it gets a row of its own.
    QTest::newRow("Czech, Alt+Backspace in the password") << Language::Czech << "txtPasswd" << Qt::Key_Backspace << alt;
}

void TestFrmGenerate::unownedAltKeysTypeNothing()
{
    QFETCH(Language, language);
    QFETCH(QString, box);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QVERIFY(showWindow());
    if (language == Language::English) {
        QTest::mouseClick(control("lblJazyk(0)"), Qt::LeftButton);
    }
    *m_random = ScriptedRandomSource({0, 1});
    // The script covers just this one password. If a key under test set off another generation,
    // the result would be "aaaaaaaa", which the last check would notice. It also gives the
    // password box a text that Alt+Backspace could damage.
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);
    auto *edited = control<QLineEdit>(box);
    edited->setFocus();
    // End drops a selection and puts the cursor after the text, so a character typed by mistake
    // would be appended and a Backspace would remove one.
    QTest::keyClick(edited, Qt::Key_End);
    const QString before = edited->text();

    QTest::keyClick(edited, key, modifiers);

    QCOMPARE(edited->text(), before);
    QCOMPARE(control<QLineEdit>("txtPasswd")->text(), QStringLiteral("baaaaaaa"));
}

void TestFrmGenerate::altGrStillTypes()
{
    // Windows reports AltGr as Ctrl+Alt: what it types on a Czech keyboard must reach the box.
    QVERIFY(showWindow());
    auto *password = control<QLineEdit>("txtPasswd");
    // The filter that swallows Alt keys must let Ctrl and Alt together through; this is the
    // counterpart of unownedAltKeysTypeNothing.
    QTest::keyClick(password, '@', Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(password, '{', Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(password->text(), QStringLiteral("@{"));
}

void TestFrmGenerate::longestPasswordIsShownWhole_data()
{
    QTest::addColumn<QString>("specials");
    QTest::addColumn<QString>("character"); // the one character drawn
    QTest::addColumn<LeftOutCharacters>("leftOut");

    // A line edit cuts its text at 32767 UTF-16 units unless told otherwise, and a password of emoji takes two
    // units a character.
    QTest::newRow("emoji, two units each") << "😀"
                                           << "😀" << LeftOutCharacters {};
    // One character of a megabyte would make a password of 34 GB: it is left out, and the rest is drawn.
    QTest::newRow("beside a character of a megabyte") << QStringLiteral("e") + QString(524287, u'\u0301') + u'!' << "!"
                                                      << LeftOutCharacters {{Untypeable::TooLong, 1}};
}

void TestFrmGenerate::longestPasswordIsShownWhole()
{
    QFETCH(QString, specials);
    QFETCH(QString, character);
    QFETCH(LeftOutCharacters, leftOut);

    // The specials are handed over at construction, so the window from init is replaced by one
    // with the row's own set. Its random source comes with it, and the draws of 0 pick the first
    // character that is left.
    m_window = std::make_unique<FrmGenerate>(specials, std::make_unique<ScriptedRandomSource>(QList<quint32> {0}));
    QCOMPARE(m_window->leftOutSpecials(), leftOut);
    // Equal bounds leave one possible length, 32767, the largest value a bound may have.
    control<QLineEdit>("txtZnaky(0)")->setText(QStringLiteral("32767"));
    control<QLineEdit>("txtZnaky(1)")->setText(QStringLiteral("32767"));
    control<QCheckBox>("chkParametr(0)")->setChecked(false);
    control<QCheckBox>("chkParametr(1)")->setChecked(false);
    control<QCheckBox>("chkParametr(2)")->setChecked(true);
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);
    const QString password = control<QLineEdit>("txtPasswd")->text();
    // The size is counted in UTF-16 units: 2 x 32767 = 65534 for the emoji, which is past the
    // default limit of a line edit. It is compared first, so a cut text is reported as two numbers
    // before the long strings are compared.
    QCOMPARE(password.size(), character.size() * 32767);
    QCOMPARE(password, character.repeated(32767));
}

void TestFrmGenerate::boundOutOfRangeKeepsEverything_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("lower bound too large") << "txtZnaky(0)"
                                           << "40000"
                                           << "levé pole";
    // The bounds are limited to -32768 to 32767. This value lies just one below the lower end,
    // while 40000 is well past the upper one. The message has to name the box at fault, left or
    // right, in Czech, the language at start.
    QTest::newRow("upper bound too small") << "txtZnaky(1)"
                                           << "-32769"
                                           << "pravé pole";
}

void TestFrmGenerate::boundOutOfRangeKeepsEverything()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);

    QVERIFY(showWindow());
    auto *password = control<QLineEdit>("txtPasswd");
    // A known text makes it visible if the failed attempt clears or replaces the password.
    password->setText(QStringLiteral("kept"));
    control<QLineEdit>(box)->setText(text);
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);

    QMessageBox *report = nullptr;
    // The click above has already returned, so the report must open without a nested event loop of
    // its own; otherwise the test would never get this far. The assignment inside the condition
    // searches again on each retry and keeps the pointer for the checks that follow.
    QTRY_VERIFY((report = m_window->findChild<QMessageBox *>(QStringLiteral("boundOutOfRange"))));
    QVERIFY(report->text().contains(message));
    QVERIFY(report->text().contains(QStringLiteral("-32768")));
    QVERIFY(report->text().contains(QStringLiteral("32767")));
    QCOMPARE(password->text(), QStringLiteral("kept"));
    // No request at all shows that the bounds are checked before anything is drawn.
    QVERIFY(m_random->requests().isEmpty());

    // Closing the report leaves the window running, with the faulty box ready to be corrected.
    report->accept();
    // The focus comes back to the box after the report has closed, which takes a pass through the
    // event loop, so the comparison retries.
    QTRY_COMPARE(QApplication::focusWidget(), control(box));
    QVERIFY(m_window->isVisible());
}

QTEST_MAIN(TestFrmGenerate)
#include "tst_frmgenerate.moc"
