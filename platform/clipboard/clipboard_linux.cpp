// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboard_linux.h"

#include "displaysystem_linux.h"

#include <QMimeData>

ClipboardSystem &ClipboardSystem::current()
{
    static ClipboardSystem defaultSystem;
    static ClipboardSystem &chosen
        = forThisDisplay<ClipboardSystem>(x11ClipboardSystem(), waylandClipboardSystem(), defaultSystem);
    return chosen;
}

void ClipboardSystem::markSecret(QMimeData &data)
{
    // KDE's Klipper keeps no history of data with this entry, nor do the managers that read it as Klipper does; many
    // others keep it all the same (docs/clipboard.md).
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // CopyQ as Debian 12 ships it (6.4) ignores that entry; its own mark keeps the text out of its history.
    data.setData(QStringLiteral("application/x-copyq-hidden"), QByteArrayLiteral("1"));
}

bool ClipboardSystem::markedSecret(const QMimeData &data)
{
    return data.data(QStringLiteral("x-kde-passwordManagerHint")) == "secret";
}
