// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// SpecChar.txt as the tests need it: the fixtures beside them, and candidates that cannot be used, made in each way.

#include "specialcharacters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QSysInfo>

// count CJK ideographs, each assigned since Unicode 3.0: as special characters beside the 10 digits, so many that two
// characters hold a digit and a special fewer than one time in 1000 when count is 25000.
inline QString cjkCharacters(int count)
{
    QString characters;
    for (char16_t unit = u'\u4E00'; unit <= u'\u9FA5' && characters.size() < count; ++unit) {
        characters += QChar(unit);
    }
    for (char16_t unit = u'\u3400'; unit <= u'\u4DB5' && characters.size() < count; ++unit) {
        characters += QChar(unit);
    }
    return characters;
}

// A file of tests/fixtures/specialchars.
inline QString specialCharacterFixture(const QString &name)
{
    return QStringLiteral(MIRTAVO_FIXTURES "/specialchars/") + name;
}

// What stands at the path of a candidate that cannot be used.
enum class UnusableCandidate {
    Missing,
    Directory,
    Fifo,
    EndlessDevice,
    Socket,
    LinkLoop,
    Unreadable, // a file that its owner may not read
    InUnsearchableFolder, // a file in a folder that may be listed but not searched
    ReadError, // a link to a file that fails on its first read, though its size says it is empty
    LineWithoutEnd,
    LineTooLongBeforeItsEnd,
};

// The folder of path takes the rights it had, so that it can be removed.
inline void makeSearchableAgain(const QString &path)
{
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Makes one at path, or says in why that this system cannot make it. An InUnsearchableFolder candidate takes the
// search right from the folder that holds path: makeSearchableAgain(path) gives it back.
inline bool makeUnusableCandidate(UnusableCandidate kind, const QString &path, QString &why)
{
    const auto write = [&path](const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Windows' QFile::link makes a shortcut, which is a file like any other.
    const bool symbolicLinks = QSysInfo::productType() != QLatin1String("windows");
    switch (kind) {
    case UnusableCandidate::Missing:
        return true;
    case UnusableCandidate::Directory:
        return QDir().mkdir(path);
    case UnusableCandidate::Fifo:
        why = QStringLiteral("no mkfifo here");
        return QProcess::execute(QStringLiteral("mkfifo"), {path}) == 0;
    case UnusableCandidate::EndlessDevice:
        why = QStringLiteral("no /dev/zero here");
        return symbolicLinks && QFile::exists(QStringLiteral("/dev/zero"))
            && QFile::link(QStringLiteral("/dev/zero"), path);
    case UnusableCandidate::Socket:
        why = QStringLiteral("no Unix socket made here");
        return QProcess::execute(QStringLiteral("python3"),
                                 {QStringLiteral("-c"),
                                  QStringLiteral("import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])"),
                                  path})
            == 0;
    case UnusableCandidate::LinkLoop:
        why = QStringLiteral("no symbolic links here");
        return symbolicLinks && QFile::link(path, path);
    case UnusableCandidate::Unreadable:
        return write("!#$%") && QFile::setPermissions(path, QFileDevice::WriteOwner);
    case UnusableCandidate::InUnsearchableFolder:
        return write("!#$%")
            && QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    case UnusableCandidate::ReadError:
        why = QStringLiteral("no /proc/self/mem here");
        return symbolicLinks && QFile::exists(QStringLiteral("/proc/self/mem"))
            && QFile::link(QStringLiteral("/proc/self/mem"), path);
    case UnusableCandidate::LineWithoutEnd:
        return write(QByteArray(SpecialLineLimit + 1, '!'));
    case UnusableCandidate::LineTooLongBeforeItsEnd:
        return write(QByteArray(SpecialLineLimit + 1, '!') + "\r\n");
    }
    return false;
}

// Whether this process reads path all the same, as root reads every file, so that its rights show nothing.
inline bool readableAnyway(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}
