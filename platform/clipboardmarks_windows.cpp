#include "clipboardmarks.h"

#include <QMimeData>

namespace {

// A clipboard format by its Windows name, in the form Qt's Windows clipboard registers as it stands.
QString windowsFormat(const char *name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

} // namespace

void clipboardmarks::markSecret(QMimeData &data)
{
    // The first keeps clipboard monitors away; the other two keep the text out of the clipboard history and the
    // cloud clipboard. Each holds a DWORD 0.
    const QByteArray no(4, '\0');
    data.setData(windowsFormat("ExcludeClipboardContentFromMonitorProcessing"), no);
    data.setData(windowsFormat("CanIncludeInClipboardHistory"), no);
    data.setData(windowsFormat("CanUploadToCloudClipboard"), no);
}

bool clipboardmarks::markedSecret(const QMimeData &data)
{
    return data.hasFormat(windowsFormat("ExcludeClipboardContentFromMonitorProcessing"));
}
