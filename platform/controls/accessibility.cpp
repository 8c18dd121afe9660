// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "accessiblereplacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace {

// The window's own accessible object, with the children it shows and no others.
class ShownChildren : public QAccessibleWidget
{
public:
    explicit ShownChildren(QWidget *window)
        : QAccessibleWidget(window, qobject_cast<QDialog *>(window) ? QAccessible::Dialog : QAccessible::Client)
    { }

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = shownChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The cast only lets the pointer be compared with the list's; a child left out gives -1.
        return int(shownChildren().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    // Built afresh at each call, so that count, child and index follow a control once it is hidden
    // or shown. With the first of three controls hidden, the base's children 1 and 2 become 0 and
    // 1.
    QList<QAccessibleInterface *> shownChildren() const
    {
        QList<QAccessibleInterface *> shown;
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface *child = QAccessibleWidget::child(index);
            const auto *control = child ? qobject_cast<const QWidget *>(child->object()) : nullptr;
            // Not isVisible(): while the window itself is off screen none of its controls is
            // visible, yet those not hidden themselves still belong here.
            if (control && !control->isHidden()) {
                shown.append(child);
            }
        }
        return shown;
    }
};

} // namespace

void leaveHiddenControlsOut(QWidget *window)
{
    replaceAccessible<ShownChildren>(window);
}
