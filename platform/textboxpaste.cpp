#include "textboxpaste.h"

#include "clipboard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>

namespace {

// Qt ends the undo step being typed before a paste and after it, so that undo takes the paste back on its own. From
// outside the box, a move of the cursor is what ends a step; the cursor and the selection are put back as they were.
void endUndoStep(QLineEdit &box)
{
    if (box.text().isEmpty()) {
        return;
    }
    const int cursor = box.cursorPosition();
    const int start = box.selectionStart();
    const int length = box.selectionLength();
    box.setCursorPosition(cursor == 0 ? 1 : 0);
    if (length > 0) {
        const bool cursorAtStart = cursor == start;
        box.setSelection(cursorAtStart ? start + length : start, cursorAtStart ? -length : length);
    } else {
        box.setCursorPosition(cursor);
    }
}

// A caption of the menu as Qt writes it: the action's key after a tab, where context menus show keys.
QString withKey(const QString &caption, QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        return caption;
    }
    return caption + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

class PasteFilter : public QObject
{
public:
    PasteFilter(QLineEdit *box, ClipboardReader reader)
        : QObject(box)
        , m_box(box)
        , m_reader(std::move(reader))
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A read-only box pastes nothing, and its menu has no Paste to ask about.
        if (watched != m_box || m_box->isReadOnly()) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            if (const auto *key = static_cast<QKeyEvent *>(event); key->matches(QKeySequence::Paste)) {
                // Ctrl+Shift+Insert, one of the paste keys of X11, pastes the selection.
                const bool selection = key->key() == Qt::Key_Insert
                    && (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                        == (Qt::ControlModifier | Qt::ShiftModifier);
                paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // The press has put the cursor where the button went down.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                m_box->deselect();
                paste(QClipboard::Selection);
                return true;
            }
            break;
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Nothing is pasted when the reader has no text, not even the selection removed: the owner may yet have it.
    void paste(QClipboard::Mode mode)
    {
        const std::optional<QString> text = m_reader(mode);
        if (!text || (text->isEmpty() && !m_box->hasSelectedText())) {
            return;
        }
        endUndoStep(*m_box);
        m_box->insert(*text);
        endUndoStep(*m_box);
    }

    // Qt's own menu, but for where Paste is enabled from: Qt asks the clipboard's owner, and waits for it.
    void showMenu(const QPoint &at)
    {
        QLineEdit *box = m_box;
        auto *menu = new QMenu(box);
        menu->setObjectName(QStringLiteral("qt_edit_menu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const auto add = [menu](const QString &caption, const char *icon, bool enabled) {
            QAction *action = menu->addAction(caption);
            action->setEnabled(enabled);
            if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull()) {
                action->setIcon(themed);
            }
            return action;
        };
        const bool copyable = box->hasSelectedText() && box->echoMode() == QLineEdit::Normal;
        const bool hasText = !box->text().isEmpty();

        connect(add(withKey(QLineEdit::tr("&Undo"), QKeySequence::Undo), "edit-undo", box->isUndoAvailable()),
                &QAction::triggered, box, &QLineEdit::undo);
        connect(add(withKey(QLineEdit::tr("&Redo"), QKeySequence::Redo), "edit-redo", box->isRedoAvailable()),
                &QAction::triggered, box, &QLineEdit::redo);
        menu->addSeparator();
        connect(add(withKey(QLineEdit::tr("Cu&t"), QKeySequence::Cut), "edit-cut", copyable), &QAction::triggered, box,
                &QLineEdit::cut);
        connect(add(withKey(QLineEdit::tr("&Copy"), QKeySequence::Copy), "edit-copy", copyable), &QAction::triggered,
                box, &QLineEdit::copy);
        const bool pastable = !m_reader(QClipboard::Clipboard).value_or(QString()).isEmpty();
        connect(add(withKey(QLineEdit::tr("&Paste"), QKeySequence::Paste), "edit-paste", pastable), &QAction::triggered,
                this, [this] { paste(QClipboard::Clipboard); });
        connect(add(QLineEdit::tr("Delete"), "edit-delete", hasText && box->hasSelectedText()), &QAction::triggered,
                box, [box] {
                    box->del();
                    endUndoStep(*box);
                });
        menu->addSeparator();
        connect(add(withKey(QLineEdit::tr("Select All"), QKeySequence::SelectAll), "edit-select-all",
                    hasText && box->selectedText() != box->text()),
                &QAction::triggered, box, &QLineEdit::selectAll);
        menu->popup(at);
    }

    QLineEdit *m_box;
    ClipboardReader m_reader;
};

} // namespace

void pasteThrough(QLineEdit *textBox, ClipboardReader reader)
{
    textBox->installEventFilter(new PasteFilter(textBox, std::move(reader)));
}

void pasteWithoutWaiting(QLineEdit *textBox)
{
    // Where Qt's own reading does not wait long, the box keeps Qt's menu and pasting as they are.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        pasteThrough(textBox, offeredClipboardText);
    }
}
