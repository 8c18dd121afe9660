// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "accessibletoggle.h"

#include "accessiblereplacement.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A button without a menu as Qt presents it, named by its accessible name, with no description. Qt's own cannot be
// derived from, so what it says of a button's role, state and actions is said again here.
class ButtonWithoutTooltip : public QAccessibleWidget
{
public:
    explicit ButtonWithoutTooltip(QAbstractButton *button)
        : QAccessibleWidget(button)
    {
        addControllingSignal(QString::fromLatin1(button->isCheckable() ? "toggled(bool)" : "clicked()"));
    }

    QAccessible::Role role() const override
    {
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
    }

    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Description ? QString() : QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!button()->isEnabled()) {
            return {};
        }
        return QStringList {button()->isCheckable() ? toggleAction() : pressAction()}
        + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (!button()->isEnabled()) {
            return;
        }
        if (action == pressAction()) {
            button()->click();
        } else if (action == toggleAction()) {
            button()->toggle();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

} // namespace

void speakWithoutTooltip(QAbstractButton *button)
{
    replaceAccessible<ButtonWithoutTooltip>(button);
}
