#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

std::optional<FileProblem> openRegularFile(QFile &file)
{
    // Windows keeps no FIFOs or devices among the files of a folder, so nothing found there makes the open wait;
    // what is not a plain file is still refused, as elsewhere.
    if (!QFileInfo(file.fileName()).isFile()) {
        return FileProblem::NotRegularFile;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return FileProblem::NotReadable;
    }
    return std::nullopt;
}
