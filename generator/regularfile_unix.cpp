#include "regularfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<FileProblem> openRegularFile(QFile &file)
{
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer, and O_NOCTTY keeps a
    // terminal from becoming ours. The type is then read from the descriptor itself, so nothing can be swapped in
    // between the check and the read. A regular file reads the same with O_NONBLOCK as without.
    const QByteArray path = QFile::encodeName(file.fileName());
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return FileProblem::NotReadable;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return FileProblem::NotRegularFile;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return FileProblem::NotReadable;
    }
    return std::nullopt;
}
