// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The console mirtavo-cli was started from: standard output takes UTF-8 with \n line ends and nothing else, in pipes
// and files as on a screen, and the messages on standard error are in the language (and on Unix the encoding) of the
// user's locale. Each operating system does it its own way, in its own file beside this one, which the build picks
// for the program; the fuzz target of the command line keeps one in memory.

#include "popisky.h"

#include <QByteArrayView>
#include <QString>

// Sets the standard streams up before anything is written.
void prepareConsole();

// Writes bytes of UTF-8 to standard output, whole: the caller hands over whole lines, so that output cut short by a
// signal (Ctrl+C) still ends at the end of a line. False when they could not all be written.
bool writeOutput(QByteArrayView bytes);
// Writes out what is still held for standard output; false when it could not be, or when anything before failed.
bool finishOutput();

// Text for the user to read (the help, the version) as writeError writes it, for standard output.
QByteArray messageBytes(const QString &text);

// Writes line and a line end to standard error, in the locale's encoding where it is an 8-bit one.
void writeError(const QString &line);

// Czech when the user's messages are Czech, English otherwise.
Language messageLanguage();
