// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboard.h"

#include "clipboardsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopedValueRollback>

#include <functional>
#include <utility>

namespace {

bool owns(const QClipboard &clipboard, QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}

bool supports(const QClipboard &clipboard, QClipboard::Mode mode)
{
    return mode == QClipboard::Clipboard || (mode == QClipboard::Selection && clipboard.supportsSelection());
}

// Calls a function once, at the next key release or button press that reaches any object of the program, and is
// gone.
class AtNextInput : public QObject
{
public:
    AtNextInput(QObject *parent, std::function<void()> then)
        : QObject(parent)
        , m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (m_then && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress)) {
            const std::function<void()> then = std::exchange(m_then, nullptr);
            deleteLater();
            then();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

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
    ClipboardSystem::markSecret(*data);
    place(data, text, mode);
}

bool SecretClipboard::holdsSecretText(QClipboard::Mode mode) const
{
    const Placed &ours = placed(mode);
    const QClipboard &clipboard = *QGuiApplication::clipboard();
    // The clipboard deletes the data it was given as soon as anything else replaces it.
    if (ours.data && clipboard.mimeData(mode) == ours.data) {
        return true;
    }
    // Another owner holding the very same text, a clipboard manager offering it again say, still holds the
    // password. An empty text tells nothing: rich text from another program may read as one.
    return !ours.text.isEmpty() && ClipboardSystem::current().offeredText(mode) == ours.text;
}

void SecretClipboard::clearIfOurs(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (supports(*clipboard, mode) && holdsSecretText(mode)) {
        const ClipboardSystem &system = ClipboardSystem::current();
        if (system.keepsClearedSelections()) {
            // An empty text, marked like every other, leaves nothing of the password to offer again.
            setSecretText(QString(), mode);
            system.waitUntilPlaced(mode);
        } else {
            // Qt empties only a clipboard this program owns; one that another owner holds is taken over first.
            if (clipboard->mimeData(mode) != placed(mode).data) {
                clipboard->setMimeData(new QMimeData, mode);
            }
            clipboard->clear(mode);
        }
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
    // Another program's data is left alone, and nothing is read from it: that would take a round trip to its owner
    // at every change.
    if (!owns(*clipboard, mode)) {
        return;
    }
    const QMimeData *data = clipboard->mimeData(mode);
    if (!data) {
        return;
    }
    // Marked data is left as it is, even when it was not placed here: two clipboards in one process would
    // otherwise take it from each other without end.
    if (!data->hasText() || ClipboardSystem::markedSecret(*data)) {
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
    ClipboardSystem::markSecret(*marked);
    // The widget's data is deleted here: nothing of it may be used after this.
    place(marked, text, mode);
    if (ClipboardSystem::current().takesOneSelectionPerInput()) {
        placeAgainAtNextInput(mode);
    }
}

void SecretClipboard::placeAgainAtNextInput(QClipboard::Mode mode)
{
    QPointer<QObject> &pending = m_placingAgain[slot(mode)];
    if (pending) {
        return;
    }
    pending = new AtNextInput(this, [this, mode] {
        const Placed &ours = placed(mode);
        if (ours.data && QGuiApplication::clipboard()->mimeData(mode) == ours.data) {
            setSecretText(ours.text, mode);
        }
    });
}
