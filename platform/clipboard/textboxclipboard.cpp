// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "textboxclipboard.h"

#include "clipboard.h"
#include "clipboardsystem.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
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

class ClipboardFilter : public QObject
{
public:
    ClipboardFilter(QLineEdit *box, ClipboardReader reader, ClipboardWriter writer)
        : QObject(box)
        , m_box(box)
        , m_reader(std::move(reader))
        , m_writer(std::move(writer))
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(*static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonRelease:
            // The press has put the cursor where the button went down. A read-only box pastes nothing.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && !m_box->isReadOnly()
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
    // The keys that copy, cut or paste do here what they do in Qt's box, but through the reader and the writer.
    // Qt's box takes them even where they change nothing (read-only, nothing selected), and so does this.
    bool keyPressed(const QKeyEvent &key)
    {
        const bool editable = !m_box->isReadOnly();
        if (key.matches(QKeySequence::Copy)) {
            copy();
        } else if (key.matches(QKeySequence::Paste)) {
            // Ctrl+Shift+Insert, one of the paste keys of X11, pastes the selection.
            const bool selection = key.key() == Qt::Key_Insert
                && (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                    == (Qt::ControlModifier | Qt::ShiftModifier);
            if (editable) {
                paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
            }
        } else if (key.matches(QKeySequence::Cut)) {
            if (editable) {
                cut();
            }
        } else if (key.matches(QKeySequence::DeleteEndOfLine)) {
            if (editable) {
                m_box->setSelection(m_box->cursorPosition(), int(m_box->text().size()));
                cut();
            }
        } else if (key.matches(QKeySequence::DeleteCompleteLine)) {
            if (editable) {
                m_box->selectAll();
                cut();
            }
        } else {
            return false;
        }
        return true;
    }

    bool copyable() const { return m_box->hasSelectedText() && m_box->echoMode() == QLineEdit::Normal; }

    // A box that shows no text copies none of it.
    void copy()
    {
        if (copyable()) {
            m_writer(m_box->selectedText());
        }
    }

    void cut()
    {
        copy();
        m_box->del();
    }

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

    // Qt's own menu, but for where Copy and Cut go and where Paste is enabled from: Qt asks the clipboard's owner,
    // and waits for it. A read-only box offers only Copy and Select All, as Qt's does.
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
        const bool editable = !box->isReadOnly();
        const bool hasText = !box->text().isEmpty();

        if (editable) {
            connect(add(withKey(QLineEdit::tr("&Undo"), QKeySequence::Undo), "edit-undo", box->isUndoAvailable()),
                    &QAction::triggered, box, &QLineEdit::undo);
            connect(add(withKey(QLineEdit::tr("&Redo"), QKeySequence::Redo), "edit-redo", box->isRedoAvailable()),
                    &QAction::triggered, box, &QLineEdit::redo);
            menu->addSeparator();
            connect(add(withKey(QLineEdit::tr("Cu&t"), QKeySequence::Cut), "edit-cut", copyable()), &QAction::triggered,
                    this, &ClipboardFilter::cut);
        }
        connect(add(withKey(QLineEdit::tr("&Copy"), QKeySequence::Copy), "edit-copy", copyable()), &QAction::triggered,
                this, &ClipboardFilter::copy);
        if (editable) {
            const bool pastable = !m_reader(QClipboard::Clipboard).value_or(QString()).isEmpty();
            connect(add(withKey(QLineEdit::tr("&Paste"), QKeySequence::Paste), "edit-paste", pastable),
                    &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
            connect(add(QLineEdit::tr("Delete"), "edit-delete", hasText && box->hasSelectedText()), &QAction::triggered,
                    box, [box] {
                        box->del();
                        endUndoStep(*box);
                    });
        }
        menu->addSeparator();
        connect(add(withKey(QLineEdit::tr("Select All"), QKeySequence::SelectAll), "edit-select-all",
                    hasText && box->selectedText() != box->text()),
                &QAction::triggered, box, &QLineEdit::selectAll);
        menu->popup(at);
    }

    QLineEdit *m_box;
    ClipboardReader m_reader;
    ClipboardWriter m_writer;
};

} // namespace

void clipboardThrough(QLineEdit *textBox, ClipboardReader reader, ClipboardWriter writer)
{
    textBox->installEventFilter(new ClipboardFilter(textBox, std::move(reader), std::move(writer)));
}

void clipboardThrough(QLineEdit *textBox, SecretClipboard &clipboard)
{
    const ClipboardSystem &system = ClipboardSystem::current();
    if (!system.textBoxesCopyThemselves()) {
        return;
    }
    const auto reader = [&system](QClipboard::Mode mode) { return system.offeredText(mode); };
    clipboardThrough(textBox, reader, [clipboard = QPointer(&clipboard)](const QString &text) {
        if (clipboard) {
            clipboard->setSecretText(text);
        }
    });
}
