// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT

#include "configfolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

QStringList configurationFolders()
{
    // The user's roaming folder (%APPDATA%\Mirtavo), which Qt gives only as an application's own folder, named after
    // the application: it is asked under the name of the folder that the two programs share.
    //
    // No folder of the whole system: the one Windows has for it, ProgramData, lets every user create folders in it,
    // so a Mirtavo folder there may have been made by any user, for the special characters of all the others.
    const QString applicationName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Mirtavo"));
    const QString roaming = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(applicationName);
    return roaming.isEmpty() ? QStringList() : QStringList {roaming};
}
