// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "captionfit.h"

#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>

// A caption that runs right up to the control beside it reads as one with it.
constexpr int gapBeforeNeighbour = 3;

int captionRoom(const QWidget *control)
{
    const QRect mine = control->geometry();
    int room = mine.width();
    const QWidget *parent = control->parentWidget();
    if (!parent) {
        return room;
    }
    // Siblings are stacked in creation order, so only those created later cover the control.
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(control)) + 1; i < siblings.size(); ++i) {
        const auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
        if (!sibling || sibling->isWindow()) {
            continue;
        }
        const QRect other = sibling->geometry();
        if (other.left() > mine.left() && other.intersects(mine)) {
            room = std::min(room, other.left() - mine.left() - gapBeforeNeighbour);
        }
    }
    return room;
}

int captionWidth(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        const QStyle *style = button->style();
        const int margins = 2
            * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
               + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
        return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) + margins;
    }
    return control->sizeHint().width();
}

void condenseToFit(QWidget *control)
{
    // Below this the letters become hard to read; a caption that still does not fit shows what it can.
    constexpr int narrowestStretch = 70;
    QFont font = control->font();
    const bool condensed = font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched;
    const int room = captionRoom(control);
    // Most captions fit as they are; their font stays inherited from the window, untouched.
    if (!condensed && captionWidth(control) <= room) {
        return;
    }
    font.setStretch(QFont::Unstretched);
    control->setFont(font);
    for (int stretch = 98; captionWidth(control) > room && stretch >= narrowestStretch; stretch -= 2) {
        font.setStretch(stretch);
        control->setFont(font);
    }
}
