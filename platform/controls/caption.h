// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// A caption is what a control shows as its own text: a frame's title, a button's or a label's text. The caption
// table addresses them all alike. A caption that is wider than its room is condensed to fit (captionfit.h).

#include <QString>

class QWidget;

void setCaption(QWidget *control, const QString &caption);
QString caption(const QWidget *control);
