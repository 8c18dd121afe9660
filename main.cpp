#include "cursorblink.h"
#include "frmgenerate.h"
#include "specialcharacters.h"
#include "window.h"

#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The special-character file is 8-bit text in the locale's encoding, which the C library decodes.
    std::setlocale(LC_CTYPE, "");

    QApplication application(argc, argv);
    // Qt lays out a new line edit's text once in the application font before it takes its own, so without this the
    // default system font would be loaded at start-up only to be dropped.
    QApplication::setFont(FrmGenerate::controlFont());
    QApplication::setApplicationName(QStringLiteral("mirtavo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mirtavo"));
    QApplication::setApplicationVersion(QStringLiteral(MIRTAVO_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("mirtavo.example.org"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.mirtavo.Mirtavo"));

    FrmGenerate frmGenerate(specialCharacterFileCandidates(QApplication::applicationDirPath()));
    QApplication::setWindowIcon(frmGenerate.windowIcon());
    if (!frmGenerate.startupError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(frmGenerate.startupError()));
        QMessageBox::critical(nullptr, QStringLiteral("Mirtavo"), frmGenerate.startupError());
        return 1;
    }
    const CursorBlinkTimeout cursorBlink;
    centreOnScreen(&frmGenerate);
    frmGenerate.show();
    return QApplication::exec();
}
