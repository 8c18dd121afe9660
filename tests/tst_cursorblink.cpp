// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "cursorblink.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

using namespace std::chrono_literals;

class TestCursorBlink : public QObject
{
    Q_OBJECT

private slots:
    void stopsWhenIdleAndResumesOnInput_data();
    void stopsWhenIdleAndResumesOnInput();
    void leavesTheFlashTimeAsItFoundIt();
};

void TestCursorBlink::stopsWhenIdleAndResumesOnInput_data()
{
    QTest::addColumn<bool>("byKey");

    QTest::newRow("a key") << true;
    QTest::newRow("a click") << false;
}

void TestCursorBlink::stopsWhenIdleAndResumesOnInput()
{
    QFETCH(bool, byKey);

    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(flashTime > 0);
    QLineEdit box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    constexpr auto timeout = 1000ms;
    QElapsedTimer clock;
    clock.start();
    const CursorBlinkTimeout blink(timeout);

    // Input before the timeout puts it off: the blink stops a whole timeout after the input, later than it would have
    // without. A busy machine can only make the stop come later still, so only that bound is checked, less the 5 %
    // by which Qt's coarse timers may fire early.
    QTest::qWait(100);
    const auto keyAt = std::chrono::milliseconds(clock.elapsed());
    QTest::keyClick(&box, Qt::Key_A);
    QVERIFY(blink.isBlinking());
    QVERIFY2(std::chrono::milliseconds(clock.elapsed()) < timeout,
             "the key came after the timeout: the machine stood still for most of a second");
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);

    QTRY_VERIFY(!blink.isBlinking());
    QVERIFY(std::chrono::milliseconds(clock.elapsed()) >= keyAt + timeout * 95 / 100);
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);

    if (byKey) {
        QTest::keyClick(&box, Qt::Key_Right);
    } else {
        QTest::mouseClick(&box, Qt::LeftButton);
    }
    QVERIFY(blink.isBlinking());
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    QTRY_VERIFY(!blink.isBlinking());
}

void TestCursorBlink::leavesTheFlashTimeAsItFoundIt()
{
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    {
        const CursorBlinkTimeout blink(10ms);
        QTRY_VERIFY(!blink.isBlinking());
    }
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
}

QTEST_MAIN(TestCursorBlink)
#include "tst_cursorblink.moc"
