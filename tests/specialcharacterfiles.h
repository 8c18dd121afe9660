#pragma once

// SpecChar.txt as the tests need it: the fixtures beside them, and candidates that cannot be used, made in each way.

#include "specialcharacters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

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
enum class UnusableCandidate { Missing, Directory, Fifo, EndlessDevice, LineWithoutEnd, LineTooLongBeforeItsEnd };

// Makes one at path, or says in why that this system cannot make it.
inline bool makeUnusableCandidate(UnusableCandidate kind, const QString &path, QString &why)
{
    const auto write = [&path](const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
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
        return QFile::exists(QStringLiteral("/dev/zero")) && QFile::link(QStringLiteral("/dev/zero"), path);
    case UnusableCandidate::LineWithoutEnd:
        return write(QByteArray(SpecialLineLimit + 1, '!'));
    case UnusableCandidate::LineTooLongBeforeItsEnd:
        return write(QByteArray(SpecialLineLimit + 1, '!') + "\r\n");
    }
    return false;
}
