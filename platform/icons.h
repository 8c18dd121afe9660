#pragma once

// Icons come as PNGs rendered in several sizes, so that each screen scale gets a crisp picture of its own.

#include <QIcon>

#include <initializer_list>

// The PNGs ":/icons/<name>-<size>.png" of the given sizes, as one icon.
QIcon iconFromResources(const QString &name, std::initializer_list<int> sizes);
