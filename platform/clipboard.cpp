#include "clipboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScopedValueRollback>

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

bool markedSecret(const QMimeData &data)
{
    return data.hasFormat(windowsFormat("ExcludeClipboardContentFromMonitorProcessing"));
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

bool markedSecret(const QMimeData &data)
{
    return data.hasFormat(QString::fromLatin1(concealedMimeType));
}

#else

void markSecret(QMimeData &data)
{
    // Klipper and the other clipboard managers on X11 and Wayland keep no history of data with this entry.
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // CopyQ as Debian 12 ships it (6.4) ignores that entry; its own mark keeps the text out of its history.
    data.setData(QStringLiteral("application/x-copyq-hidden"), QByteArrayLiteral("1"));
}

bool markedSecret(const QMimeData &data)
{
    return data.data(QStringLiteral("x-kde-passwordManagerHint")) == "secret";
}

#endif

bool owns(const QClipboard &clipboard, QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}

bool supports(const QClipboard &clipboard, QClipboard::Mode mode)
{
    return mode == QClipboard::Clipboard || (mode == QClipboard::Selection && clipboard.supportsSelection());
}

} // namespace

SecretClipboard::SecretClipboard(QObject *parent)
    : QObject(parent)
{
    // The widgets copy through QClipboard themselves; every path they take (keys, context menu, the selection on
    // X11) ends in this signal, sent before the copying call returns and so before any other program can ask for
    // the data.
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &SecretClipboard::markOwnCopy);
}

SecretClipboard::~SecretClipboard() = default;

void SecretClipboard::setSecretText(const QString &text, QClipboard::Mode mode)
{
    if (!supports(*QGuiApplication::clipboard(), mode)) {
        return;
    }
    // New data replaces the old at once; emptying the clipboard first would show managers an empty clipboard,
    // which some of them fill again from their history.
    auto *data = new QMimeData;
    data->setText(text);
    markSecret(*data);
    place(data, text, mode);
}

bool SecretClipboard::holdsSecretText(QClipboard::Mode mode) const
{
    const Placed &ours = placed(mode);
    const QMimeData *current = QGuiApplication::clipboard()->mimeData(mode);
    // The clipboard deletes the data it was given as soon as anything else replaces it.
    if (ours.data && current == ours.data) {
        return true;
    }
    // Another owner holding the very same text, a clipboard manager offering it again say, still holds the
    // password. An empty text tells nothing: rich text from another program may read as one.
    return !ours.text.isEmpty() && current && current->hasText() && current->text() == ours.text;
}

void SecretClipboard::clearIfOurs(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (supports(*clipboard, mode) && holdsSecretText(mode)) {
        // Qt empties only a clipboard this program owns; one that another owner holds is taken over first.
        if (clipboard->mimeData(mode) != placed(mode).data) {
            clipboard->setMimeData(new QMimeData, mode);
        }
        clipboard->clear(mode);
    }
    placed(mode) = {};
}

void SecretClipboard::place(QMimeData *data, const QString &text, QClipboard::Mode mode)
{
    // Placing reports a change of its own, which must not be taken for a widget's copy.
    const QScopedValueRollback placing(m_placing, true);
    QGuiApplication::clipboard()->setMimeData(data, mode);
    placed(mode) = {data, text};
}

void SecretClipboard::markOwnCopy(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // While the data placed here lives, the clipboard still holds it, whatever object the platform hands out for
    // it: a change reported after the placing (Windows tells of it once more later) is no new copy.
    if (m_placing || placed(mode).data || !supports(*clipboard, mode)) {
        return;
    }
    const bool owned = owns(*clipboard, mode);
    const QMimeData *data = clipboard->mimeData(mode);
    if (!data) {
        return;
    }
    if (!owned) {
        // Another program's data is left alone, and nothing is read from it: that would take a round trip to its
        // owner at every change. Only where the platform names no owner at all, with a clipboard kept inside the
        // process (the offscreen platform), does the data come back as the very object that was set; it is a
        // line edit's copy when it is exactly what the focused line edit has selected, which is what its copy,
        // cut and selection put there.
        if (data->metaObject() != &QMimeData::staticMetaObject) {
            return;
        }
        const auto *box = qobject_cast<const QLineEdit *>(QApplication::focusWidget());
        if (!box || !box->hasSelectedText() || box->selectedText() != data->text()) {
            return;
        }
    }
    // Marked data is left as it is, even when it was not placed here: two clipboards in one process would
    // otherwise take it from each other without end.
    if (!data->hasText() || markedSecret(*data)) {
        return;
    }
    const QString text = data->text();
    if (text.isEmpty()) {
        return;
    }
    // The same data again, every format of it as it was, with the marks added.
    auto *marked = new QMimeData;
    for (const QString &format : data->formats()) {
        if (format != QLatin1String("text/plain")) {
            marked->setData(format, data->data(format));
        }
    }
    marked->setText(text);
    markSecret(*marked);
    // The widget's data is deleted here: nothing of it may be used after this.
    place(marked, text, mode);
}
