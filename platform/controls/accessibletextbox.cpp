// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "accessibletextbox.h"

#include "accessiblereplacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

// A line edit as Qt presents it, but with one run of attributes over its whole text: Qt's own says that the run at an
// offset ends at that offset, and a reader that joins the runs up ends its text one character early. Qt's own cannot
// be derived from, so the rest is said again here through the line edit's public interface.
class WholeTextBox : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit WholeTextBox(QLineEdit *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
        // An object connected to either signal is reported to the reader as controlled by this
        // box.
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The interfaces are separate base classes at different places in the object, so each pointer
    // must be cast to its own base before it becomes a void pointer.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        QString text;
        // Normal gives the text itself, and the masking modes give one asterisk per character, so
        // "abc" reads as "***". NoEcho matches neither branch and goes on to the base class.
        if (which == QAccessible::Value && box()->echoMode() == QLineEdit::Normal) {
            text = box()->text();
        } else if (which == QAccessible::Value && box()->echoMode() != QLineEdit::NoEcho) {
            text = QString(box()->text().size(), QLatin1Char('*'));
        }
        if (text.isEmpty()) {
            text = QAccessibleWidget::text(which);
        }
        // The placeholder is the last resort: it serves as description only when the base class
        // has none to offer.
        if (text.isEmpty() && which == QAccessible::Description) {
            text = box()->placeholderText();
        }
        return text;
    }

    void setText(QAccessible::Text which, const QString &text) override
    {
        if (which != QAccessible::Value) {
            QAccessibleWidget::setText(which, text);
            return;
        }
        // validate() takes its arguments by reference and may correct them, so it works on a copy,
        // and the corrected copy is what the box receives.
        QString checked = text;
        int position = 0;
        // Intermediate is refused as well as Invalid: under a QIntValidator for 10 to 99, "5"
        // leaves the box as it was.
        if (box()->validator() && box()->validator()->validate(checked, position) != QValidator::Acceptable) {
            return;
        }
        box()->setText(checked);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = box()->isReadOnly();
        state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text is plain: one run of no attributes covers all of it.
    QString attributes(int /*offset*/, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        // Whatever offset was asked for, "abc" gives the run 0 to 3, and an empty box 0 to 0.
        return QString();
    }

    int characterCount() const override { return int(box()->text().size()); }

    QString text(int startOffset, int endOffset) const override
    {
        // Reversed offsets must stop here, because mid() takes a length of -1 as the rest of the
        // text: 4 and 3 on "abcdef" would give "ef".
        if (startOffset > endOffset || box()->echoMode() != QLineEdit::Normal) {
            return QString();
        }
        return box()->text().mid(startOffset, endOffset - startOffset);
    }

    // The line edit tells only where its cursor stands, in the middle of the rectangle it gives for it; the other
    // characters lie at their advance from there, which also allows for text scrolled out of sight.
    QRect characterRect(int offset) const override
    {
        const QString whole = box()->text();
        // The position after the last character is a valid cursor position but has no character,
        // so it gets an empty rectangle.
        if (offset < 0 || offset >= whole.size()) {
            return QRect();
        }
        const QFontMetrics metrics(box()->font());
        const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Origin is where the text's first character would start, negative once the text has
        // scrolled left. With a cursor rectangle at 40, 9 wide, and 30 pixels of text before the
        // cursor, it is 40 + 4 - 30 = 14; a character with 12 pixels before it then starts at 26.
        const int origin
            = cursor.left() + cursor.width() / 2 - metrics.horizontalAdvance(whole.left(box()->cursorPosition()));
        const QPoint topLeft(origin + metrics.horizontalAdvance(whole.left(offset)), cursor.top());
        return QRect(box()->mapToGlobal(topLeft),
                     QSize(metrics.horizontalAdvance(whole.mid(offset, 1)), cursor.height()));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        // The point comes in screen coordinates, the same that characterRect returns.
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    // A line edit has at most one selection, so 0 is the one index the methods below act on.
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // With nothing selected, selectionStart() is -1 and the selected text is empty, so both
        // offsets become -1; another index leaves both at 0.
        if (selectionIndex == 0) {
            *startOffset = box()->selectionStart();
            *endOffset = *startOffset + int(box()->selectedText().size());
        }
    }

    // There is no second selection to add, so this replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            // The line edit wants a length, not an end: 2 to 5 selects three characters.
            box()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            box()->deselect();
        }
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The order matters: the cursor is left at startIndex, so the beginning of the run is what
        // stays in view.
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // A box that hides its text gives none of it away, in pieces either; an offset of -2 stands for the cursor.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        if (hidesText(startOffset, endOffset)) {
            return QString();
        }
        // The base class cuts the piece out of what text() and characterCount() above return; the
        // qualified name keeps this override from calling itself.
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        if (hidesText(startOffset, endOffset)) {
            return QString();
        }
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        if (hidesText(startOffset, endOffset)) {
            return QString();
        }
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, startOffset, endOffset);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        // text() returns a copy, so the shortened text has to be set again: 2 to 4 turns "abcdef"
        // into "abef". setText() also moves the cursor to the end and clears the undo history.
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }

    void insertText(int offset, const QString &text) override { box()->setText(box()->text().insert(offset, text)); }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Equal offsets remove nothing and make this a plain insertion.
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }

    // When it returns true, the offsets are already set to -1 and the caller just returns an empty
    // string; when false, they are untouched.
    bool hidesText(int *startOffset, int *endOffset) const
    {
        if (box()->echoMode() == QLineEdit::Normal) {
            return false;
        }
        *startOffset = *endOffset = -1;
        return true;
    }

    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

} // namespace

void readWholeText(QLineEdit *box)
{
    replaceAccessible<WholeTextBox>(box);
}
