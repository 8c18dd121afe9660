#include "mainwindowfixture.h"

#include "caption.h"
#include "languageswitch.h"
#include "specialcharacters.h"
#include "twips.h"
#include "windowstyle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Every control that shows a caption of its own.
const QStringList captionedControls {
    "lblInfo(0)",     "lblInfo(1)",     "lblInfo(2)",     "frmParametry", "chkParametr(0)", "chkParametr(1)",
    "chkParametr(2)", "chkParametr(3)", "chkParametr(4)", "optZnaky(0)",  "optZnaky(1)",    "optZnaky(2)",
    "cmdGenerate",    "cmdStorno",      "cmdAbout",       "lblJazyk(0)",  "lblJazyk(1)",
};

// The width of a control that nothing covers: controls created later lie above earlier ones where they overlap.
int clearWidth(const QWidget *control)
{
    const QRect mine = control->geometry();
    int width = mine.width();
    const QObjectList &siblings = control->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(control)) + 1; i < siblings.size(); ++i) {
        const auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
        if (sibling && !sibling->isWindow() && sibling->x() > mine.x() && sibling->geometry().intersects(mine)) {
            width = std::min(width, sibling->x() - mine.x());
        }
    }
    return width;
}

// The last column of a control's picture that holds anything but its background: where its caption ends.
int rightmostInk(QWidget *control)
{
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

class TestFrmGenerate : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialState_data();
    void initialState();
    void geometryInTwips_data();
    void geometryInTwips();
    void fixedDialogWindow();
    void tabOrderAndFirstFocus();
    void captionsFit_data();
    void captionsFit();
    void thinEdgeOnTheTextBoxes();
    void enterGenerates_data();
    void enterGenerates();
    void generateButtonAndAccessKey();
    void handEditIsReplaced();
    void longestPasswordIsShownWhole();
    void boundOutOfRangeKeepsEverything_data();
    void boundOutOfRangeKeepsEverything();
    void missingSpecialCharacterFileStopsStartUp();
    void unusableSpecialCharacterFileStopsStartUp_data();
    void unusableSpecialCharacterFileStopsStartUp();
    void leftOutSpecialCharactersAreNoted_data();
    void leftOutSpecialCharactersAreNoted();

private:
};

void TestFrmGenerate::init()
{
    createWindow();
    QVERIFY(m_window->startupError().isEmpty());
}

void TestFrmGenerate::cleanup()
{
    destroyWindow();
}

void TestFrmGenerate::initialState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");

    QTest::newRow("frame") << "frmParametry"
                           << "Parametry hesla" << false;
    QTest::newRow("password label") << "lblInfo(0)"
                                    << "&Heslo:" << false;
    QTest::newRow("length label") << "lblInfo(1)"
                                  << "P&očet znaků hesla:" << false;
    QTest::newRow("dash") << "lblInfo(2)"
                          << "-" << false;
    QTest::newRow("letters") << "chkParametr(0)"
                             << "Použít &písmena" << true;
    QTest::newRow("digits") << "chkParametr(1)"
                            << "Použít čí&sla" << true;
    QTest::newRow("specials") << "chkParametr(2)"
                              << "Použít spe&ciální znaky" << false;
    QTest::newRow("first letter") << "chkParametr(3)"
                                  << "Musí &začínat písmenem" << false;
    QTest::newRow("pronounceable") << "chkParametr(4)"
                                   << ":)" << false;
    QTest::newRow("lowercase") << "optZnaky(0)"
                               << "jen &malé" << true;
    QTest::newRow("uppercase") << "optZnaky(1)"
                               << "jen &velká" << false;
    QTest::newRow("both cases") << "optZnaky(2)"
                                << "malá &i velká" << false;
    QTest::newRow("generate") << "cmdGenerate"
                              << "&Generuj" << false;
    QTest::newRow("exit") << "cmdStorno"
                          << "Konec" << false;
    QTest::newRow("about") << "cmdAbout"
                           << "O &aplikaci" << false;
}

void TestFrmGenerate::initialState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);

    QWidget *widget = control(name);
    QCOMPARE(::caption(widget), caption);
    QVERIFY(widget->isEnabled());
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->isCheckable()) {
        QCOMPARE(button->isChecked(), checked);
    }

    // The rest of the window, the same for every row.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Mirtavo"));
    QCOMPARE(control<QLineEdit>("txtZnaky(0)")->text(), QStringLiteral("8"));
    QCOMPARE(control<QLineEdit>("txtZnaky(1)")->text(), QStringLiteral("12"));
    QVERIFY(control<QLineEdit>("txtPasswd")->text().isEmpty());
    QVERIFY(!control("imgCopy(0)")->isHidden());
    QVERIFY(control("imgCopy(1)")->isHidden());
    QVERIFY(!control("lblJazyk(0)")->isHidden());
    QVERIFY(control("lblJazyk(1)")->isHidden());
    QCOMPARE(m_window->language()->currentLanguage(), Czech);
    QVERIFY(!m_window->isAutoCopyOn());
    QCOMPARE(m_window->pools().text(Znaky::Specials), QStringLiteral("!#$%"));
    QVERIFY(!m_window->windowIcon().isNull());
}

void TestFrmGenerate::geometryInTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    const auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    row("lblInfo(0)", 360, 375, 1695, 255);
    row("txtPasswd", 1320, 195, 3255, 405);
    row("frmParametry", 240, 840, 4815, 2415);
    row("lblInfo(1)", 240, 380, 2295, 255);
    row("txtZnaky(0)", 2040, 360, 495, 280);
    row("lblInfo(2)", 2565, 360, 195, 255);
    row("txtZnaky(1)", 2760, 360, 495, 280);
    row("chkParametr(0)", 240, 840, 2775, 255);
    row("optZnaky(0)", 600, 1200, 1695, 255);
    row("optZnaky(1)", 2040, 1200, 1455, 255);
    row("optZnaky(2)", 3360, 1200, 1335, 255);
    row("chkParametr(1)", 240, 1680, 2055, 255);
    row("chkParametr(2)", 2040, 1680, 2295, 255);
    row("chkParametr(3)", 240, 2040, 2775, 255);
    row("chkParametr(4)", 3960, 840, 615, 255);
    row("cmdGenerate", 5400, 160, 1095, 465);
    row("cmdStorno", 5400, 1320, 1095, 465);
    row("cmdAbout", 5400, 1920, 1095, 465);
    row("imgCopy(0)", 4700, 300, 240, 240);
    row("imgCopy(1)", 4700, 300, 240, 240);
    row("lblJazyk(0)", 6060, 3000, 300, 210);
    row("lblJazyk(1)", 6060, 3000, 300, 210);
}

void TestFrmGenerate::geometryInTwips()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    // Positions inside the frame are relative to the frame, as they are given.
    QCOMPARE(control(name)->geometry(), toPixels(Twips {twips.x(), twips.y(), twips.width(), twips.height()}));
}

void TestFrmGenerate::fixedDialogWindow()
{
    QCOMPARE(m_window->size(), toPixels(6705, 3480));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

void TestFrmGenerate::tabOrderAndFirstFocus()
{
    QVERIFY(showWindow());
    QCOMPARE(QApplication::focusWidget(), control("txtPasswd"));

    const QStringList expected {"txtPasswd",   "txtZnaky(0)", "txtZnaky(1)",    "chkParametr(0)", "optZnaky(0)",
                                "optZnaky(1)", "optZnaky(2)", "chkParametr(1)", "chkParametr(2)", "chkParametr(3)",
                                "cmdGenerate", "cmdStorno",   "cmdAbout",       "chkParametr(4)"};
    QStringList order;
    QWidget *widget = control("txtPasswd");
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            order.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != control("txtPasswd"));
    QCOMPARE(order, expected);
}

void TestFrmGenerate::captionsFit_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Czech") << int(Czech);
    QTest::newRow("English") << int(English);
}

void TestFrmGenerate::captionsFit()
{
    QFETCH(int, language);
    if (m_window->language()->currentLanguage() != language) {
        m_window->language()->Popis(language);
    }

    QStringList misfits;
    const auto misfit = [&misfits](QWidget *widget, const QString &what, int needed, int room) {
        if (needed > room) {
            misfits.append(QStringLiteral("%1 \"%2\": %3 needs %4 px, has %5")
                               .arg(widget->objectName(), caption(widget), what)
                               .arg(needed)
                               .arg(room));
        }
    };
    for (const QString &name : captionedControls) {
        QWidget *widget = control(name);
        if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            misfit(frame, QStringLiteral("title"), frame->fontMetrics().horizontalAdvance(frame->title()) + 16,
                   frame->width());
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            misfit(button, QStringLiteral("text"),
                   button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')), contents.width());
        } else {
            // The control's own measure of its caption is no wider than its rectangle…
            misfit(widget, QStringLiteral("size hint"), widget->sizeHint().width(), widget->width());
            // … and what it paints ends clear of its right edge and of any later control lying over it.
            misfit(widget, QStringLiteral("painted caption"), rightmostInk(widget) + 2, clearWidth(widget));
        }
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
}

void TestFrmGenerate::thinEdgeOnTheTextBoxes()
{
    QVERIFY(showWindow());
    for (const char *name : {"txtPasswd", "txtZnaky(0)", "txtZnaky(1)"}) {
        auto *box = control<QLineEdit>(name);
        QVERIFY(!box->hasFrame());
        QVERIFY(user32::GetWindowLongA(box, user32::GWL_EXSTYLE) & user32::WS_EX_STATICEDGE);
        // The edge is drawn: shadow at the top left, light at the bottom right, the text area between.
        const QImage image = box->grab().toImage();
        const QPalette palette = box->palette();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        QCOMPARE(image.pixelColor(0, bottom / 2).rgb(), palette.color(QPalette::Dark).rgb());
        QCOMPARE(image.pixelColor(right / 2, 0).rgb(), palette.color(QPalette::Dark).rgb());
        QCOMPARE(image.pixelColor(right, bottom / 2).rgb(), palette.color(QPalette::Light).rgb());
        QCOMPARE(image.pixelColor(right / 2, bottom).rgb(), palette.color(QPalette::Light).rgb());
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
    QTest::keyClick(control(focus), Qt::Key_Return);
    QCOMPARE(control<QLineEdit>("txtPasswd")->text(), QStringLiteral("abcd0129"));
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
    QTRY_COMPARE(password->text(), QStringLiteral("caaaaaaaaaaa"));
}

void TestFrmGenerate::handEditIsReplaced()
{
    QVERIFY(showWindow());
    auto *password = control<QLineEdit>("txtPasswd");
    QTest::keyClicks(password, QStringLiteral("my own"));
    QCOMPARE(password->text(), QStringLiteral("my own"));
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(password->text(), QStringLiteral("aaaaaaaa"));
}

void TestFrmGenerate::longestPasswordIsShownWhole()
{
    // A line edit cuts its text at 32767 UTF-16 units unless told otherwise, and a password of emoji takes two
    // units a character.
    m_window = std::make_unique<FrmGenerate>(QStringList {QStringLiteral(MIRTAVO_FIXTURES "/specialchars/emoji.txt")},
                                             std::make_unique<ScriptedRandomSource>(QList<quint32> {0}));
    control<QLineEdit>("txtZnaky(0)")->setText(QStringLiteral("32767"));
    control<QLineEdit>("txtZnaky(1)")->setText(QStringLiteral("32767"));
    control<QCheckBox>("chkParametr(0)")->setChecked(false);
    control<QCheckBox>("chkParametr(1)")->setChecked(false);
    control<QCheckBox>("chkParametr(2)")->setChecked(true);
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);
    const QString password = control<QLineEdit>("txtPasswd")->text();
    QCOMPARE(password.size(), 2 * 32767);
    QCOMPARE(password, QStringLiteral("😀").repeated(32767));
}

void TestFrmGenerate::boundOutOfRangeKeepsEverything_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("lower bound too large") << "txtZnaky(0)"
                                           << "40000"
                                           << "levé pole";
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
    password->setText(QStringLiteral("kept"));
    control<QLineEdit>(box)->setText(text);
    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);

    QMessageBox *report = nullptr;
    QTRY_VERIFY((report = m_window->findChild<QMessageBox *>(QStringLiteral("boundOutOfRange"))));
    QVERIFY(report->text().contains(message));
    QVERIFY(report->text().contains(QStringLiteral("-32768")));
    QVERIFY(report->text().contains(QStringLiteral("32767")));
    QCOMPARE(password->text(), QStringLiteral("kept"));
    QVERIFY(m_random->requests().isEmpty());

    // Closing the report leaves the window running, with the faulty box ready to be corrected.
    report->accept();
    QTRY_COMPARE(QApplication::focusWidget(), control(box));
    QVERIFY(m_window->isVisible());
}

void TestFrmGenerate::missingSpecialCharacterFileStopsStartUp()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString beside = directory.filePath(QStringLiteral("bin/SpecChar.txt"));
    const QString installed = directory.filePath(QStringLiteral("share/mirtavo/SpecChar.txt"));
    const FrmGenerate window({beside, installed}, std::make_unique<ScriptedRandomSource>());
    QVERIFY(window.startupError().contains(QStringLiteral("SpecChar.txt")));
    QVERIFY(window.startupError().contains(QDir::toNativeSeparators(beside)));
    QVERIFY(window.startupError().contains(QDir::toNativeSeparators(installed)));
    QVERIFY(window.startupError().contains(QStringLiteral("soubor neexistuje")));
}

void TestFrmGenerate::unusableSpecialCharacterFileStopsStartUp_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a FIFO that nobody writes") << true << "není to obyčejný soubor";
    QTest::newRow("a first line past the limit") << false << "první řádek je delší než 1048576 bajtů";
}

void TestFrmGenerate::unusableSpecialCharacterFileStopsStartUp()
{
    QFETCH(bool, fifo);
    QFETCH(QString, reason);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("SpecChar.txt"));
    if (fifo) {
        if (QProcess::execute(QStringLiteral("mkfifo"), {path}) != 0) {
            QSKIP("no mkfifo here");
        }
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(SpecialLineLimit + 1, '!'));
    }
    const FrmGenerate window({path}, std::make_unique<ScriptedRandomSource>());
    QVERIFY(window.startupError().contains(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason));
}

void TestFrmGenerate::leftOutSpecialCharactersAreNoted_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("noted");

    QTest::newRow("nothing left out") << "four.txt" << QStringList {};
    QTest::newRow("a NUL, two format characters and a byte that is no text")
        << "untypeable.txt"
        << QStringList {"celkem 4", "řídicí znaky: 1", "samostatné formátovací znaky: 2",
                        "náhradní znaky U+FFFD za bajty, které nejsou text: 1"};
}

void TestFrmGenerate::leftOutSpecialCharactersAreNoted()
{
    QFETCH(QString, file);
    QFETCH(QStringList, noted);

    const QString path = QStringLiteral(MIRTAVO_FIXTURES "/specialchars/") + file;
    const FrmGenerate window({path}, std::make_unique<ScriptedRandomSource>());
    QVERIFY(window.startupError().isEmpty());
    QCOMPARE(window.startupNote().isEmpty(), noted.isEmpty());
    for (const QString &part : std::as_const(noted)) {
        QVERIFY2(window.startupNote().contains(part), qPrintable(window.startupNote()));
    }
    if (!noted.isEmpty()) {
        QVERIFY(window.startupNote().contains(QDir::toNativeSeparators(path)));
    }
}

QTEST_MAIN(TestFrmGenerate)
#include "tst_frmgenerate.moc"
