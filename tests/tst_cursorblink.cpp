#include "cursorblink.h"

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
    const CursorBlinkTimeout blink(200ms);

    // Input before the timeout puts it off.
    QTest::qWait(120);
    QTest::keyClick(&box, Qt::Key_A);
    QTest::qWait(120);
    QVERIFY(blink.isBlinking());
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);

    QTRY_VERIFY(!blink.isBlinking());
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
