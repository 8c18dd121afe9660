// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "mainwindowfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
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

// The ways a user changes a box's value; the interlocks must follow each of them.
enum class Change { Mouse, Space, AccessKey, AccessibleToggle };

// The Czech access keys of chkParametr 0 to 3; the pronounceable box has none and is toggled with Space instead.
const QList<Qt::Key> accessKeys {Qt::Key_P, Qt::Key_S, Qt::Key_C, Qt::Key_Z};

} // namespace

Q_DECLARE_METATYPE(Change)

class TestInterlocks : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void changes_data();
    void changes();
    void accessibleToggleUndoesAMouseClick();
    void disabledFirstLetterStillLeads();
    void pronounceableBoxKeepsTheFocus();

private:
    void change(int index, Change how);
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

void TestInterlocks::change(int index, Change how)
{
    auto *box = control<QCheckBox>(QStringLiteral("chkParametr(%1)").arg(index));
    const bool before = box->isChecked();
    const bool takesIt = box->isEnabled();
    switch (how) {
    case Change::Mouse:
        QTest::mouseClick(box, Qt::LeftButton);
        break;
    case Change::AccessKey:
        if (index < accessKeys.size()) {
            QTest::keyClick(m_window.get(), accessKeys.at(index), Qt::AltModifier);
            break;
        }
        [[fallthrough]];
    case Change::Space:
        box->setFocus(); // a disabled box refuses the focus and the key alike
        QTest::keyClick(box, Qt::Key_Space);
        break;
    case Change::AccessibleToggle:
        QAccessible::queryAccessibleInterface(box)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        break;
    }
    // An access key clicks after a short animation.
    QTRY_COMPARE(box->isChecked(), takesIt ? !before : before);
}

void TestInterlocks::changes_data()
{
    QTest::addColumn<Change>("how");
    QTest::addColumn<QList<int>>("changed"); // chkParametr indexes, toggled in this order
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("checked"); // chkParametr 0 to 4 afterwards: only the changes themselves toggle

    struct Case
    {
        const char *name;
        QList<int> changed;
        const char *enabled;
        const char *checked;
    };
    // At start letters and digits are checked, lowercase selected, and everything is enabled.
    const QList<Case> cases {
        {"nothing changed", {}, "11111 111", "11000"},
        {"letters off", {0}, "11101 000", "01000"},
        {"letters off and on", {0, 0}, "11111 111", "11000"},
        {"pronounceable on", {4}, "00001 000", "11001"},
        {"pronounceable on and off", {4, 4}, "11111 111", "11000"},
        {"letters off, pronounceable on", {0, 4}, "00001 000", "01001"},
        // Leaving pronounceable mode enables everything, the case options and the first-letter box included, even
        // though the letters box is off.
        {"letters off, pronounceable on and off", {0, 4, 4}, "11111 111", "01000"},
        {"then letters on", {0, 4, 4, 0}, "11111 111", "11000"},
        {"then letters on and off", {0, 4, 4, 0, 0}, "11101 000", "01000"},
        {"a disabled box does not change", {4, 0, 1, 2, 3}, "00001 000", "11001"},
        {"first letter checked, then pronounceable on", {3, 4}, "00001 000", "11011"},
        {"digits changes nothing", {1}, "11111 111", "10000"},
        {"specials changes nothing", {2}, "11111 111", "11100"},
        {"first letter changes nothing", {3}, "11111 111", "11010"},
        {"digits, specials and first letter twice", {1, 2, 3, 1, 2, 3}, "11111 111", "11000"},
        {"digits and specials while letters off", {0, 1, 2}, "11101 000", "00100"},
        {"first letter checked, letters off", {3, 0}, "11101 000", "01010"},
    };
    const QList<std::pair<Change, const char *>> ways {{Change::Mouse, "mouse"},
                                                       {Change::Space, "Space"},
                                                       {Change::AccessKey, "access key"},
                                                       {Change::AccessibleToggle, "accessible toggle"}};
    for (const auto &[how, way] : ways) {
        for (const Case &row : cases) {
            QTest::addRow("%s: %s", way, row.name)
                << how << row.changed << QString::fromLatin1(row.enabled) << QString::fromLatin1(row.checked);
        }
    }
}

void TestInterlocks::changes()
{
    QFETCH(Change, how);
    QFETCH(QList<int>, changed);
    QFETCH(QString, enabled);
    QFETCH(QString, checked);

    // A case option other than the first shows that the interlocks keep the selection, not merely the default.
    QTest::mouseClick(control("optZnaky(2)"), Qt::LeftButton);
    QCOMPARE(selectedOption(), 2);

    for (int index : changed) {
        change(index, how);
    }

    QCOMPARE(enabledStates(), enabled);
    QCOMPARE(values(), checked);
    QCOMPARE(selectedOption(), 2);
}

void TestInterlocks::accessibleToggleUndoesAMouseClick()
{
    // A screen reader's user leaves pronounceable mode that a click entered: the other controls come back.
    change(4, Change::Mouse);
    QCOMPARE(enabledStates(), QStringLiteral("00001 000"));
    change(4, Change::AccessibleToggle);
    QCOMPARE(enabledStates(), QStringLiteral("11111 111"));
    change(0, Change::AccessibleToggle);
    change(4, Change::Mouse);
    change(4, Change::AccessibleToggle);
    change(0, Change::Mouse);
    QCOMPARE(enabledStates(), QStringLiteral("11111 111"));
    QCOMPARE(values(), QStringLiteral("11000"));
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
