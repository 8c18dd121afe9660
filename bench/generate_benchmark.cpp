// One Generate with the longest password, as the user sees it: the password drawn and put into the box, and the
// box painted and flushed to the screen. Run it on the platform the program runs on (xcb under Xvfb in
// scripts/bench.sh); the first press pays for loading glyphs, so it is reported apart from the later ones.

#include "frmgenerate.h"
#include "median.h"
#include "randomsource.h"
#include "specialcharacters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;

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
    return 0;
}
