// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// A picture or a short text that acts on a click, drawn without a button face: only what it shows, on its own
// background where it fills one. Being a button, it can be pressed through the accessibility interface too. It takes
// the focus from the keyboard alone, so a click leaves the focus where it was; focused, it shows a frame and acts on
// Space or Enter.

#include <QToolButton>

class FlatButton : public QToolButton
{
public:
    explicit FlatButton(QWidget *parent = nullptr);

    // Just the text or the icon: there is no face around it.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
