#pragma once

// What mirtavo-cli does once its command line is read: the passwords, or the figures of their entropy.

#include "commandline.h"

// Exit statuses, as the manual page lists them.
enum ExitStatus : int { Done = 0, FileUnusable = 1, UsageError = 2 };

// Reads the special characters when they take part, then writes the passwords or the entropy to standard output;
// every problem goes to standard error as one line.
ExitStatus run(const Request &request, Language language);

// Prefixed to every line of its own on standard error.
QString programPrefix();

// The one line of a usage error: what is wrong, and where help is.
QString usageErrorLine(const QString &error, Language language);

// Says on standard error that standard output cannot be written to, and gives the status for it.
ExitStatus writeFailed(Language language);
