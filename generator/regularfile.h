// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Opening a FIFO waits for a writer and a device may never end, so the special-character file must be a regular
// file, and checking that must itself never wait. Each operating system does it its own way, and names its own
// reasons when it cannot, in its own file beside this one; the build picks it.

#include "specialcharacters.h"

#include <optional>

class QFile;

// Opens file (its name set) for reading when it is a regular file; otherwise says why not, with the system's own
// words in detail where no reason of ours names it.
std::optional<FileProblem> openRegularFile(QFile &file, QString &detail);
