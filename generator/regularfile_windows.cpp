// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

std::optional<FileProblem> openRegularFile(QFile &file, QString &detail)
{
    // Windows keeps no FIFOs or devices among the files of a folder, so nothing found there makes the open wait;
    // what is not a plain file is still refused, as elsewhere. Qt says why an open failed only in words (access is
    // denied, the file is in use), which detail passes on.
    const QFileInfo info(file.fileName());
    if (!info.exists()) {
        return FileProblem::NotFound;
    }
    if (info.isDir()) {
        return FileProblem::IsDirectory;
    }
    if (!info.isFile()) {
        return FileProblem::NotRegularFile;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        detail = file.errorString();
        return FileProblem::NotReadable;
    }
    return std::nullopt;
}
