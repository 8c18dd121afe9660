// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboardsystem.h"

#include <QGuiApplication>
#include <QMimeData>

// Reads the text through Qt's clipboard, as the X11 override also does while this program is the
// owner.
std::optional<QString> ClipboardSystem::offeredText(QClipboard::Mode mode) const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    // Without hasText(), an image alone would read as an empty text.
    return data && data->hasText() ? std::optional(data->text()) : std::nullopt;
}
