// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "exitdeadline.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <cstring>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The teardown that follows a started deadline, as this program plays it in a process of its own.
int playTeardown(const char *kind)
{
    ExitDeadline deadline(50ms);
    deadline.start(7);
    if (std::strcmp(kind, "hangs") == 0) {
        // Waits for what never comes, as Qt's event thread may.
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
    // Ended in time: the deadline is off, and the program's own status stands.
    return 0;
}

} // namespace

class TestExitDeadline : public QObject
{
    Q_OBJECT

private slots:
    void teardown_data();
    void teardown();
};

void TestExitDeadline::teardown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");

    QTest::newRow("hangs: ended with the status it was to end with") << "hangs" << 7;
    QTest::newRow("ends in time: its own status") << "ends" << 0;
}

void TestExitDeadline::teardown()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--teardown"), kind});
    // Generous: the point is that it ends at all.
    QVERIFY2(process.waitForFinished(60000), "the process did not end");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--teardown") == 0) {
        return playTeardown(argv[2]);
    }
    QCoreApplication application(argc, argv);
    TestExitDeadline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitdeadline.moc"
