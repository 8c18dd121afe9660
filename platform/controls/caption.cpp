// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "caption.h"

#include "captionfit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

// Buttons and labels are fitted again after each new text; a group box title is not. Other
// widgets, a dialog among them, take the caption as window title.
void setCaption(QWidget *control, const QString &caption)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(caption);
        condenseToFit(button);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(caption);
        condenseToFit(label);
    } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        frame->setTitle(caption);
    } else {
        control->setWindowTitle(caption);
    }
}

// Tests the types in the order setCaption does, so that it reads the property written there; a new
// kind of control needs a branch in both.
QString caption(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        return button->text();
    }
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        return label->text();
    }
    if (const auto *frame = qobject_cast<const QGroupBox *>(control)) {
        return frame->title();
    }
    return control->windowTitle();
}
