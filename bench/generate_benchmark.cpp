// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// One Generate with the longest password, as the user sees it: the password drawn and put into the box, and the
// box painted and flushed to the screen. Run it on the platform the program runs on (xcb under Xvfb in
// scripts/bench.sh); the first press pays for loading glyphs, so it is reported apart from the later ones.
// With --idle it then shows what the window costs while it waits with that password in the box: CPU time per
// second while the cursor blinks, and after the blink stopped (here after 2 s without input, in the program 10 s).

#include "cputime.h"
#include "cursorblink.h"
#include "frmgenerate.h"
#include "median.h"
#include "randomsource.h"
#include "specialcharacters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// CPU milliseconds per second while the event loop runs for the given time.
double idleCost(std::chrono::milliseconds span)
{
    const double before = cpuMilliseconds();
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
    return (cpuMilliseconds() - before) * 1000.0 / double(span.count());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;
    const bool idle = argc > 2 && QByteArray(argv[2]) == "--idle";

    FrmGenerate frmGenerate(readSpecialCharacters({QStringLiteral(MIRTAVO_SPECCHAR)}).characters,
                            std::make_unique<SodiumRandomSource>());
    frmGenerate.show();
    if (!QTest::qWaitForWindowExposed(&frmGenerate)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    auto *txtPasswd = frmGenerate.findChild<QLineEdit *>(QStringLiteral("txtPasswd"));
    auto *cmdGenerate = frmGenerate.findChild<QAbstractButton *>(QStringLiteral("cmdGenerate"));
    for (const char *name : {"txtZnaky(0)", "txtZnaky(1)"}) {
        frmGenerate.findChild<QLineEdit *>(QString::fromLatin1(name))->setText(QStringLiteral("32767"));
    }

    std::vector<double> generate, paint, total;
    QElapsedTimer timer;
    for (int run = 0; run <= runs; ++run) {
        timer.start();
        cmdGenerate->click();
        const double generated = double(timer.nsecsElapsed()) / 1e6;
        txtPasswd->repaint();
        QCoreApplication::processEvents();
        const double shown = double(timer.nsecsElapsed()) / 1e6;
        if (txtPasswd->text().size() != 32767) {
            std::fprintf(stderr, "the password has %lld characters\n", qlonglong(txtPasswd->text().size()));
            return 1;
        }
        if (run == 0) {
            std::printf("first Generate of 32767 characters: %.2f ms (generate and setText %.2f ms, paint %.2f ms)\n",
                        shown, generated, shown - generated);
            continue;
        }
        generate.push_back(generated);
        paint.push_back(shown - generated);
        total.push_back(shown);
    }
    std::printf(
        "Generate of 32767 characters, %d runs: min / median / max %s ms (medians: generate and setText %.2f ms, "
        "paint %.2f ms)\n",
        runs, minMedianMax(total).c_str(), median(generate), median(paint));

    if (idle) {
        using namespace std::chrono_literals;
        txtPasswd->setFocus();
        const CursorBlinkTimeout blink(2s);
        const double blinking = idleCost(1500ms);
        QTest::qWait(700);
        if (blink.isBlinking()) {
            std::fprintf(stderr, "the cursor still blinks\n");
            return 1;
        }
        std::printf("idle with that password in the box: %.2f ms CPU/s while the cursor blinks, %.2f ms CPU/s after "
                    "it stopped\n",
                    blinking, idleCost(2000ms));
    }
    return 0;
}
