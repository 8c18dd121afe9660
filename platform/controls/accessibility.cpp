#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace {

constexpr char leavesHiddenOut[] = "mirtavoLeavesHiddenControlsOut";

// The window's own accessible object, with the children it shows and no others.
class ShownChildren : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = shownChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(shownChildren().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    QList<QAccessibleInterface *> shownChildren() const
    {
        QList<QAccessibleInterface *> shown;
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface *child = QAccessibleWidget::child(index);
            const auto *control = child ? qobject_cast<const QWidget *>(child->object()) : nullptr;
            if (control && !control->isHidden()) {
                shown.append(child);
            }
        }
        return shown;
    }
};

QAccessibleInterface *shownChildrenOnly(const QString & /*className*/, QObject *object)
{
    auto *window = qobject_cast<QWidget *>(object);
    if (!window || !window->property(leavesHiddenOut).toBool()) {
        return nullptr;
    }
    return new ShownChildren(window, qobject_cast<QDialog *>(window) ? QAccessible::Dialog : QAccessible::Client);
}

} // namespace

void leaveHiddenControlsOut(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(shownChildrenOnly);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(leavesHiddenOut, true);
    // An accessible object made for the window before now, while it was being built, would go on listing them all.
    if (QAccessible::isActive()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
        if (made && !dynamic_cast<ShownChildren *>(made)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
}
