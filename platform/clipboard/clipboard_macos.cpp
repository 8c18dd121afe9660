// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboardsystem.h"

#include <QMimeData>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QUtiMimeConverter>
#endif

namespace {

constexpr char concealedMimeType[] = "application/x-nspasteboard-concealed-type";

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// Qt passes an unknown MIME type under a name of its own, so the pasteboard type that clipboard managers on macOS
// skip gets a converter that names it exactly.
class ConcealedTypeConverter final : public QUtiMimeConverter
{
public:
    QString mimeForUti(const QString &uti) const override
    {
        return uti == concealedUti() ? QString::fromLatin1(concealedMimeType) : QString();
    }
    QString utiForMime(const QString &mime) const override
    {
        return mime == QLatin1String(concealedMimeType) ? concealedUti() : QString();
    }
    QVariant convertToMime(const QString &, const QList<QByteArray> &data, const QString &) const override
    {
        return data.isEmpty() ? QByteArray() : data.first();
    }
    QList<QByteArray> convertFromMime(const QString &, const QVariant &data, const QString &) const override
    {
        return {data.toByteArray()};
    }

private:
    static QString concealedUti() { return QStringLiteral("org.nspasteboard.ConcealedType"); }
};
#endif

} // namespace

void ClipboardSystem::markSecret(QMimeData &data)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt keeps the converter in its list and deletes it with the platform integration.
    [[maybe_unused]] static const auto *converter = new ConcealedTypeConverter;
#endif
    // Before Qt 6.5 there is no converter to name the type, and the entry travels under Qt's own name, which
    // clipboard managers do not read.
    data.setData(QString::fromLatin1(concealedMimeType), QByteArray());
}

bool ClipboardSystem::markedSecret(const QMimeData &data)
{
    return data.hasFormat(QString::fromLatin1(concealedMimeType));
}

// macOS empties a clipboard for good and takes every new one at once; Qt does the rest.
ClipboardSystem &ClipboardSystem::current()
{
    static ClipboardSystem macos;
    return macos;
}
