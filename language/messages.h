#pragma once

// The messages Mirtavo shows of its own, in the interface's languages.

#include <QString>

#include "passwordgenerator.h"
#include "specialcharacters.h"

QString boundOutOfRangeMessage(int Jazyk, Bound bound);
QString specialCharactersUnreadableMessage(int Jazyk, const QList<FileAttempt> &attempts);
// Says how many characters of the special-character file at path were left out of the pool, and why.
QString specialCharactersLeftOutMessage(int Jazyk, const QString &path, const LeftOutCharacters &leftOut);
