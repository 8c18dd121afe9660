#pragma once

// What a screen reader speaks for the controls whose caption says nothing (":)", a picture, a box without a label
// of its own), in the interface's languages.

#include <QString>

struct SpokenNames
{
    QString upperBound;
    // Both pictures of the copy toggle: it is one toggle that reports whether it is on.
    QString autoCopy;
    QString pronounceable;
};

SpokenNames spokenNames(int Jazyk);

// The badges are spoken in their own language, since each shows only while its language is current.
QString badgeName(int Jazyk);
