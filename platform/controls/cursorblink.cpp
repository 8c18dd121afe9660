// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "cursorblink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CursorBlinkTimeout::CursorBlinkTimeout(std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent)
    , m_flashTime(QGuiApplication::styleHints()->cursorFlashTime())
{
    // The flash time was read above, before anything here could set it to 0; it is the value
    // blinking returns to.
    m_idle.setSingleShot(true);
    m_idle.setInterval(timeout);
    connect(&m_idle, &QTimer::timeout, this, [this] { setBlinking(false); });
    m_idle.start();
    QCoreApplication::instance()->installEventFilter(this);
}

CursorBlinkTimeout::~CursorBlinkTimeout()
{
    // The style hints outlive this object, so the flash time is put back.
    setBlinking(true);
}

bool CursorBlinkTimeout::eventFilter(QObject * /*watched*/, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        setBlinking(true);
        m_idle.start();
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver; the filter just observes.
    return false;
}

void CursorBlinkTimeout::setBlinking(bool blinking)
{
    if (blinking == m_blinking) {
        return;
    }
    m_blinking = blinking;
    // Line edits follow the flash time as it changes; 0 leaves their cursor shown and still.
    QGuiApplication::styleHints()->setCursorFlashTime(blinking ? m_flashTime : 0);
}
