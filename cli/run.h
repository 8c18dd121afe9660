// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// What mirtavo-cli does once its command line is read: the passwords, or the figures of their entropy.

#include "commandline.h"

// Exit statuses, as the manual page lists them.
enum ExitStatus : int { Done = 0, FileUnusable = 1, UsageError = 2 };

// Does what the command line asks: the help, the version, or, after reading the special characters when they take
// part, the passwords or the entropy on standard output; a usage error and every other problem go to standard error
// as one line.
ExitStatus run(const CommandLine &commandLine, Language language);
