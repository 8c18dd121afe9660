#include "mainwindowfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The eight controls the interlocks govern, in the order the expected states are written: "EEEEE EEE" for
// chkParametr 0 to 4, then optZnaky 0 to 2, 1 for enabled.
const QStringList governed {"chkParametr(0)", "chkParametr(1)", "chkParametr(2)", "chkParametr(3)",
                            "chkParametr(4)", "optZnaky(0)",    "optZnaky(1)",    "optZnaky(2)"};

} // namespace

class TestInterlocks : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicks_data();
    void clicks();
    void disabledFirstLetterStillLeads();
    void pronounceableBoxKeepsTheFocus();

private:
    QString enabledStates() const;
    QString values() const;
    int selectedOption() const;
};

void TestInterlocks::init()
{
    createWindow({0, 3, 1, 2, 3, 4, 5, 6, 7});
    QVERIFY(showWindow());
}

void TestInterlocks::cleanup()
{
    destroyWindow();
}

QString TestInterlocks::enabledStates() const
{
    QString states;
    for (const QString &name : governed) {
        if (name == governed.at(5)) {
            states += u' ';
        }
        states += control(name)->isEnabled() ? u'1' : u'0';
    }
    return states;
}

QString TestInterlocks::values() const
{
    QString values;
    for (int index = 0; index <= 4; ++index) {
        values += control<QCheckBox>(governed.at(index))->isChecked() ? u'1' : u'0';
    }
    return values;
}

int TestInterlocks::selectedOption() const
{
    for (int index = 0; index <= 2; ++index) {
        if (control<QRadioButton>(QStringLiteral("optZnaky(%1)").arg(index))->isChecked()) {
            return index;
        }
    }
    return -1;
}

void TestInterlocks::clicks_data()
{
    QTest::addColumn<QList<int>>("clicked"); // chkParametr indexes, clicked with the mouse in this order
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("checked"); // chkParametr 0 to 4 afterwards: only the clicks themselves toggle

    // At start letters and digits are checked, lowercase selected, and everything is enabled.
    QTest::newRow("nothing clicked") << QList<int> {} << "11111 111"
                                     << "11000";
    QTest::newRow("letters off") << QList<int> {0} << "11101 000"
                                 << "01000";
    QTest::newRow("letters off and on") << QList<int> {0, 0} << "11111 111"
                                        << "11000";
    QTest::newRow("pronounceable on") << QList<int> {4} << "00001 000"
                                      << "11001";
    QTest::newRow("pronounceable on and off") << QList<int> {4, 4} << "11111 111"
                                              << "11000";
    QTest::newRow("letters off, pronounceable on") << QList<int> {0, 4} << "00001 000"
                                                   << "01001";
    // Leaving pronounceable mode enables everything, the case options and the first-letter box included, even
    // though the letters box is off.
    QTest::newRow("letters off, pronounceable on and off") << QList<int> {0, 4, 4} << "11111 111"
                                                           << "01000";
    QTest::newRow("then letters on") << QList<int> {0, 4, 4, 0} << "11111 111"
                                     << "11000";
    QTest::newRow("then letters on and off") << QList<int> {0, 4, 4, 0, 0} << "11101 000"
                                             << "01000";
    QTest::newRow("a disabled box does not take the click") << QList<int> {4, 0, 1, 2, 3} << "00001 000"
                                                            << "11001";
    QTest::newRow("first letter checked, then pronounceable on") << QList<int> {3, 4} << "00001 000"
                                                                 << "11011";
    QTest::newRow("digits changes nothing") << QList<int> {1} << "11111 111"
                                            << "10000";
    QTest::newRow("specials changes nothing") << QList<int> {2} << "11111 111"
                                              << "11100";
    QTest::newRow("first letter changes nothing") << QList<int> {3} << "11111 111"
                                                  << "11010";
    QTest::newRow("digits, specials and first letter twice") << QList<int> {1, 2, 3, 1, 2, 3} << "11111 111"
                                                             << "11000";
    QTest::newRow("digits and specials while letters off") << QList<int> {0, 1, 2} << "11101 000"
                                                           << "00100";
    QTest::newRow("first letter checked, letters off") << QList<int> {3, 0} << "11101 000"
                                                       << "01010";
}

void TestInterlocks::clicks()
{
    QFETCH(QList<int>, clicked);
    QFETCH(QString, enabled);
    QFETCH(QString, checked);

    // A case option other than the first shows that the interlocks keep the selection, not merely the default.
    QTest::mouseClick(control("optZnaky(2)"), Qt::LeftButton);
    QCOMPARE(selectedOption(), 2);

    for (int index : clicked) {
        QTest::mouseClick(control(QStringLiteral("chkParametr(%1)").arg(index)), Qt::LeftButton);
    }

    QCOMPARE(enabledStates(), enabled);
    QCOMPARE(values(), checked);
    QCOMPARE(selectedOption(), 2);
}

void TestInterlocks::disabledFirstLetterStillLeads()
{
    QTest::mouseClick(control("chkParametr(3)"), Qt::LeftButton);
    QTest::mouseClick(control("chkParametr(0)"), Qt::LeftButton);
    QVERIFY(!control("chkParametr(3)")->isEnabled());
    QVERIFY(control<QCheckBox>("chkParametr(3)")->isChecked());

    QTest::mouseClick(control("cmdGenerate"), Qt::LeftButton);

    // Length 8 + 0; the leading letter is the fourth lowercase letter; the rest come from the digits alone.
    QCOMPARE(control<QLineEdit>("txtPasswd")->text(), QStringLiteral("d1234567"));
    QCOMPARE(m_random->requests(), (QList<quint32> {5, 26, 10, 10, 10, 10, 10, 10, 10}));
}

void TestInterlocks::pronounceableBoxKeepsTheFocus()
{
    // Toggled from the keyboard, the box must keep the focus, or the next Space would land in the password.
    QWidget *pronounceable = control("chkParametr(4)");
    pronounceable->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pronounceable);
    for (bool checked : {true, false, true}) {
        QTest::keyClick(pronounceable, Qt::Key_Space);
        QCOMPARE(control<QCheckBox>("chkParametr(4)")->isChecked(), checked);
        QCOMPARE(QApplication::focusWidget(), pronounceable);
    }
    QVERIFY(control<QLineEdit>("txtPasswd")->text().isEmpty());
}

QTEST_MAIN(TestInterlocks)
#include "tst_interlocks.moc"
