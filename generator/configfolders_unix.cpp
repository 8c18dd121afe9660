// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT

#include "configfolders.h"

#include <QDir>
#include <QStandardPaths>

QStringList configurationFolders()
{
    // $XDG_CONFIG_HOME (~/.config), then each of $XDG_CONFIG_DIRS (/etc/xdg), as the XDG base directories say.
    // Mirtavo's folder in them is named here: Qt would name an application's own folder after the application,
    // which differs between the two programs.
    QStringList folders;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        folders.append(QDir(folder).filePath(QStringLiteral("mirtavo")));
    }
    return folders;
}
