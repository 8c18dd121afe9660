// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT

#pragma once

// Each user's own settings, and those of the whole system, live in folders that each operating system names its own
// way; each says it in its own file beside this one, and the build picks it.

#include <QStringList>

// Mirtavo's own configuration folders, the user's first, then the system's. The window and mirtavo-cli are two
// applications that share them.
QStringList configurationFolders();
