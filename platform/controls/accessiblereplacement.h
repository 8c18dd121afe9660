// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// A widget's accessible object of our own, where Qt's own tells a screen reader something wrong: the factory is
// installed once for each kind, and takes only the widgets marked for it.

#include <QAccessible>
#include <QObject>
#include <QVariant>

#include <typeinfo>

// From now on a screen reader sees widget through an Accessible, a QAccessibleInterface made from a Widget alone.
// Call it before the window is shown.
template<typename Accessible, typename Widget>
void replaceAccessible(Widget *widget)
{
    // The property names the kind, so that each factory takes its own widgets and no other's.
    static constexpr char marked[] = "mirtavoAccessible";
    static const QByteArray kind = typeid(Accessible).name();
    static const bool installed = [] {
        QAccessible::installFactory([](const QString & /*className*/, QObject *object) -> QAccessibleInterface * {
            auto *candidate = qobject_cast<Widget *>(object);
            return candidate && candidate->property(marked).toByteArray() == kind ? new Accessible(candidate) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(marked, kind);
    // An object made for the widget before now would go on as Qt's own. Qt makes one at the first accessibility event
    // of a widget, even while no screen reader listens, as when a text is set or a button checked.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<Accessible *>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}
