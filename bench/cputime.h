// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// CPU time of the whole process, user and system, in milliseconds. Each operating system counts it its own way, in
// its own file beside this one; the build picks it.
double cpuMilliseconds();
