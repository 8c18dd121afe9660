#pragma once

// A picture or a short text that acts on a click, drawn without a button face: only what it shows, on its own
// background where it fills one. Being a button, it can be pressed through the accessibility interface too.

#include <QToolButton>

class FlatButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    // Just the text or the icon: there is no face around it.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
