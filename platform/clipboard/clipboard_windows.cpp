// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboardsystem.h"

#include <QMimeData>

namespace {

// The first keeps Windows' own clipboard monitors away, and the next two keep the text out of the clipboard history
// and the cloud clipboard; the last is the one that the clipboard managers of other makers (Ditto, ClipboardFusion,
// CopyQ) look for, by this exact name.
const char *const exclusions[] = {
    "ExcludeClipboardContentFromMonitorProcessing",
    "CanIncludeInClipboardHistory",
    "CanUploadToCloudClipboard",
    "Clipboard Viewer Ignore",
};

// Qt's Windows clipboard registers a format by the very name it is given: the bare name is the Windows format's
// name. Read back from the clipboard, a registered format comes wrapped in Qt's form for Windows formats.
QString readBackFormat(const char *name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

} // namespace

void ClipboardSystem::markSecret(QMimeData &data)
{
    // Each holds a DWORD 0.
    const QByteArray no(4, '\0');
    for (const char *name : exclusions) {
        data.setData(QLatin1String(name), no);
    }
}

bool ClipboardSystem::markedSecret(const QMimeData &data)
{
    const char *const monitors = exclusions[0];
    return data.hasFormat(QLatin1String(monitors)) || data.hasFormat(readBackFormat(monitors));
}

// Windows empties a clipboard for good and takes every new one at once; Qt's own reading, copying and pasting serve.
ClipboardSystem &ClipboardSystem::current()
{
    static ClipboardSystem windows;
    return windows;
}
