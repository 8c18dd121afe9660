// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// A blinking text cursor wakes the program several times a second for as long as it runs, and repaints the box
// each time. As GTK does, the blinking stops after some seconds without input and starts again at the next key or
// click, so that an idle window costs nothing.

#include <QObject>
#include <QTimer>

#include <chrono>

class CursorBlinkTimeout : public QObject
{
public:
    // Watches every input of the application; the default is GTK's own timeout.
    explicit CursorBlinkTimeout(std::chrono::milliseconds timeout = std::chrono::seconds(10),
                                QObject *parent = nullptr);
    ~CursorBlinkTimeout() override;

    bool isBlinking() const { return m_blinking; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBlinking(bool blinking);

    QTimer m_idle;
    int m_flashTime;
    bool m_blinking = true;
};
