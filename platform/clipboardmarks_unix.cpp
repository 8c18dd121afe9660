#include "clipboardmarks.h"

#include <QMimeData>

void clipboardmarks::markSecret(QMimeData &data)
{
    // Klipper and the other clipboard managers on X11 and Wayland keep no history of data with this entry.
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // CopyQ as Debian 12 ships it (6.4) ignores that entry; its own mark keeps the text out of its history.
    data.setData(QStringLiteral("application/x-copyq-hidden"), QByteArrayLiteral("1"));
}

bool clipboardmarks::markedSecret(const QMimeData &data)
{
    return data.data(QStringLiteral("x-kde-passwordManagerHint")) == "secret";
}
