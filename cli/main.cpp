// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "commandline.h"
#include "console.h"
#include "run.h"

#include <QCoreApplication>

#include <clocale>

int main(int argc, char *argv[])
{
    // The special-character file is 8-bit text in the locale's encoding, which the C library decodes.
    std::setlocale(LC_CTYPE, "");

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirtavo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRTAVO_VERSION));
    prepareConsole();

    const Language language = messageLanguage();
    return run(readCommandLine(QCoreApplication::arguments(), language), language);
}
