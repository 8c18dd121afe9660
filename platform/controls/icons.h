// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Icons come as PNGs rendered in several sizes, so that each screen scale gets a crisp picture of its own. Each
// size is decoded only when something first asks for it: a picture that is never shown, or a size only a scaled
// screen needs, costs nothing at start-up.

#include <QIcon>
#include <QImage>

#include <initializer_list>

// The PNGs ":/icons/<name>-<size>.png" of the given sizes, as one icon.
QIcon iconFromResources(const QString &name, std::initializer_list<int> sizes);

// A PNG read by the built-in reader alone. Left to guess the format, Qt would load every image-format plugin
// (SVG, JPEG, GIF …) only to ask each whether it reads PNG.
QImage readPng(const QString &path);
