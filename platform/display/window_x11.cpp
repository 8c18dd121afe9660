// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "window_linux.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

class OutsideDestruction : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr * /*result*/) override
    {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const int type = event->response_type & ~0x80;
        if (type != XCB_DESTROY_NOTIFY) {
            return false;
        }
        // Qt destroys its own windows only after the widget has let go of them, so a widget that still holds the
        // window lost it to another program.
        const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
        QWidget *window = QWidget::find(gone);
        if (window && window->isWindow()) {
            // Once Qt has finished with the event, not in the middle of handling it.
            QTimer::singleShot(0, window, &QWidget::close);
        }
        return false;
    }
};

// Any X11 client may destroy any window.
class X11WindowSystem final : public WindowSystem
{
public:
    void closeWindowsDestroyedFromOutside() override
    {
        static OutsideDestruction filter;
        QCoreApplication::instance()->installNativeEventFilter(&filter);
    }
};

} // namespace

WindowSystem &x11WindowSystem()
{
    static X11WindowSystem x11;
    return x11;
}
