// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<FileProblem> problemOfType(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return FileProblem::IsDirectory;
    }
    if (!S_ISREG(mode)) {
        return FileProblem::NotRegularFile;
    }
    return std::nullopt;
}

} // namespace

std::optional<FileProblem> openRegularFile(QFile &file, QString &detail)
{
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer, and O_NOCTTY keeps a
    // terminal from becoming ours. The type is then read from the descriptor itself, so nothing can be swapped in
    // between the check and the read. A regular file reads the same with O_NONBLOCK as without.
    const QByteArray path = QFile::encodeName(file.fileName());
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileProblem::NotFound;
        case EACCES:
        case EPERM:
            return FileProblem::AccessDenied;
        case ELOOP:
            return FileProblem::LinkLoop;
        default:
            break;
        }
        // A socket, or a device without its driver, cannot be opened at all: what it is says more than why not.
        struct stat status;
        if (::stat(path.constData(), &status) == 0) {
            if (const std::optional<FileProblem> problem = problemOfType(status.st_mode)) {
                return problem;
            }
        }
        detail = QString::fromLocal8Bit(std::strerror(error));
        return FileProblem::NotReadable;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        detail = QString::fromLocal8Bit(std::strerror(errno));
        ::close(descriptor);
        return FileProblem::NotReadable;
    }
    if (const std::optional<FileProblem> problem = problemOfType(status.st_mode)) {
        ::close(descriptor);
        return problem;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        detail = file.errorString();
        ::close(descriptor);
        return FileProblem::NotReadable;
    }
    return std::nullopt;
}
