// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "cursorblink.h"
#include "dialogborder.h"
#include "exitdeadline.h"
#include "fonts.h"
#include "frmgenerate.h"
#include "messages.h"
#include "randomsource.h"
#include "specialcharacters.h"
#include "windowsystem.h"

#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The special-character file is 8-bit text in the locale's encoding, which the C library decodes.
    std::setlocale(LC_CTYPE, "");

    // Outlives the application object, whose destruction it watches.
    ExitDeadline exitDeadline;
    QApplication application(argc, argv);
    // Qt lays out a new line edit's text once in the application font before it takes its own, so without this the
    // default system font would be loaded at start-up only to be dropped.
    QApplication::setFont(controlFont());
    QApplication::setApplicationName(QStringLiteral("mirtavo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mirtavo"));
    QApplication::setApplicationVersion(QStringLiteral(MIRTAVO_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("mirtavo.example.org"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.mirtavo.Mirtavo"));

    QApplication::setWindowIcon(FrmGenerate::programIcon());

    const SpecialCharacters specials
        = readSpecialCharacters(specialCharacterFileCandidates(QApplication::applicationDirPath()));
    if (!specials.found) {
        // Every start is Czech, and so is a start that fails.
        const QString error = specialCharactersUnreadableMessage(Language::Czech, specials.attempts);
        std::fprintf(stderr, "%s\n", qPrintable(error));
        QMessageBox::critical(nullptr, QStringLiteral("Mirtavo"), error);
        exitDeadline.startWhereTeardownMayHang(1);
        return 1;
    }

    FrmGenerate frmGenerate(specials.characters, std::make_unique<SodiumRandomSource>());
    if (!frmGenerate.leftOutSpecials().isEmpty()) {
        const QString note = QStringLiteral("Mirtavo: ")
            + specialCharactersLeftOutMessage(Language::Czech, specials.path, frmGenerate.leftOutSpecials());
        std::fprintf(stderr, "%s\n", qPrintable(note));
    }
    WindowSystem::current().closeWindowsDestroyedFromOutside();
    const CursorBlinkTimeout cursorBlink;
    centreOnScreen(&frmGenerate);
    frmGenerate.show();
    const int status = QApplication::exec();
    exitDeadline.startWhereTeardownMayHang(status);
    return status;
}
