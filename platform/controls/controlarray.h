// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Controls of one name form an array addressed by index; a click on an element, or a change of its value however it
// comes (mouse, key, access key, screen reader), reports its index, so one handler serves the whole array.

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include <map>
#include <type_traits>

class ControlArrayBase : public QObject
{
    Q_OBJECT

public:
    // Elements are named after the array: "chkParametr(0)", "chkParametr(1)" …
    ControlArrayBase(const QString &name, QObject *parent);

    int lowerBound() const;
    int upperBound() const;
    QWidget *widget(int index) const;

    // Shows element index and hides the others. Elements that share one place keep the keyboard focus there: the
    // shown one takes it over from the hidden one that had it.
    void showOnly(int index);

    // Adds control, of the array's kind, as element index.
    virtual void addElement(int index, QWidget *control) = 0;

signals:
    void clicked(int index);
    void toggled(int index, bool checked);

protected:
    void addControl(int index, QWidget *control);

private:
    std::map<int, QPointer<QWidget>> m_controls;
};

template<typename Control>
class ControlArray : public ControlArrayBase
{
public:
    using ControlArrayBase::ControlArrayBase;

    // The array does not own its controls; their parent widget does.
    Control *add(int index, Control *control)
    {
        addControl(index, control);
        if constexpr (std::is_base_of_v<QAbstractButton, Control>) {
            connect(control, &QAbstractButton::clicked, this, [this, index] { emit clicked(index); });
            connect(control, &QAbstractButton::toggled, this,
                    [this, index](bool checked) { emit toggled(index, checked); });
        }
        return control;
    }

    void addElement(int index, QWidget *control) override
    {
        auto *element = qobject_cast<Control *>(control);
        Q_ASSERT_X(element, "ControlArray::addElement", "a control of another kind");
        add(index, element);
    }

    Control *operator[](int index) const { return static_cast<Control *>(widget(index)); }
};
