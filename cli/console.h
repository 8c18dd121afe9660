#pragma once

// The console mirtavo-cli was started from: standard output takes UTF-8 with \n line ends and nothing else, in pipes
// and files as on a screen, and the messages on standard error are in the language of the user's locale. Each
// operating system does it its own way, in its own file beside this one; the build picks it.

#include "popisky.h"

#include <QByteArrayView>
#include <QString>

// Sets the standard streams up before anything is written.
void prepareConsole();

// Writes bytes of UTF-8 to standard output; false when they could not all be written.
bool writeOutput(QByteArrayView bytes);
// Writes out what is still held for standard output; false when it could not be, or when anything before failed.
bool finishOutput();

// Writes line and a line end to standard error.
void writeError(const QString &line);

// Czech when the user's messages are Czech, English otherwise.
Language messageLanguage();
