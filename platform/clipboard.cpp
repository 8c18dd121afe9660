#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#if defined(Q_OS_MACOS) && QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QUtiMimeConverter>
#endif

namespace {

#if defined(Q_OS_WIN)

// A clipboard format by its Windows name, in the form Qt's Windows clipboard registers as it stands.
QString windowsFormat(const char *name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

void markSecret(QMimeData &data)
{
    // The first keeps clipboard monitors away; the other two keep the text out of the clipboard history and the
    // cloud clipboard. Each holds a DWORD 0.
    const QByteArray no(4, '\0');
    data.setData(windowsFormat("ExcludeClipboardContentFromMonitorProcessing"), no);
    data.setData(windowsFormat("CanIncludeInClipboardHistory"), no);
    data.setData(windowsFormat("CanUploadToCloudClipboard"), no);
}

#elif defined(Q_OS_MACOS)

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

void markSecret(QMimeData &data)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt keeps the converter in its list and deletes it with the platform integration.
    [[maybe_unused]] static const auto *converter = new ConcealedTypeConverter;
#endif
    // Before Qt 6.5 there is no converter to name the type, and the entry travels under Qt's own name, which
    // clipboard managers do not read.
    data.setData(QString::fromLatin1(concealedMimeType), QByteArray());
}

#else

void markSecret(QMimeData &data)
{
    // Klipper and the other clipboard managers on X11 and Wayland keep no history of data with this entry.
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // CopyQ as Debian 12 ships it (6.4) ignores that entry; its own mark keeps the text out of its history.
    data.setData(QStringLiteral("application/x-copyq-hidden"), QByteArrayLiteral("1"));
}

#endif

} // namespace

SecretClipboard::SecretClipboard() = default;

SecretClipboard::~SecretClipboard() = default;

void SecretClipboard::setSecretText(const QString &text)
{
    // New data replaces the old at once; emptying the clipboard first would show managers an empty clipboard,
    // which some of them fill again from their history.
    auto *data = new QMimeData;
    data->setText(text);
    markSecret(*data);
    QGuiApplication::clipboard()->setMimeData(data);
    m_placed = data;
    m_text = text;
}

bool SecretClipboard::holdsSecretText() const
{
    const QMimeData *current = QGuiApplication::clipboard()->mimeData();
    // The clipboard deletes the data it was given as soon as anything else replaces it.
    if (m_placed && current == m_placed)
        return true;
    // Another owner holding the very same text, a clipboard manager offering it again say, still holds the
    // password. An empty text tells nothing: rich text from another program may read as one.
    return !m_text.isEmpty() && current && current->hasText() && current->text() == m_text;
}

void SecretClipboard::clearIfOurs()
{
    if (holdsSecretText()) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Qt empties only a clipboard this program owns; one that another owner holds is taken over first.
        if (clipboard->mimeData() != m_placed)
            clipboard->setMimeData(new QMimeData);
        clipboard->clear();
    }
    m_placed.clear();
    m_text.clear();
}
