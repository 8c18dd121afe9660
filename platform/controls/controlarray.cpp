// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "controlarray.h"

#include <QWidget>

ControlArrayBase::ControlArrayBase(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

int ControlArrayBase::lowerBound() const
{
    return m_controls.empty() ? 0 : m_controls.begin()->first;
}

int ControlArrayBase::upperBound() const
{
    // With the 0 of lowerBound, -1 makes a loop over an empty array run zero times.
    return m_controls.empty() ? -1 : m_controls.rbegin()->first;
}

void ControlArrayBase::addControl(int index, QWidget *control)
{
    Q_ASSERT_X(!m_controls.contains(index), "ControlArray::add", "index already taken");
    m_controls[index] = control;
    control->setObjectName(QStringLiteral("%1(%2)").arg(objectName()).arg(index));
}

QWidget *ControlArrayBase::widget(int index) const
{
    const auto found = m_controls.find(index);
    Q_ASSERT_X(found != m_controls.end(), "ControlArray::operator[]", "no control at this index");
    return found == m_controls.end() ? nullptr : found->second.data();
}

void ControlArrayBase::showOnly(int index)
{
    QWidget *shown = widget(index);
    bool hadFocus = false;
    for (const auto &[other, control] : m_controls) {
        // Read before anything is shown or hidden, while the focus is still where the user left
        // it.
        hadFocus = hadFocus || (other != index && control && control->hasFocus());
    }
    // Shown before the others hide: a focused control that hides hands the focus to the next in the tab order.
    shown->show();
    if (hadFocus) {
        shown->setFocus(Qt::TabFocusReason);
    }
    for (const auto &[other, control] : m_controls) {
        if (other != index && control) {
            control->hide();
        }
    }
}
