#include "window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>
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
        if (type == XCB_DESTROY_NOTIFY) {
            // Qt destroys its own windows only after the widget has let go of them, so a widget that still holds the
            // window lost it to another program.
            const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
            QWidget *window = QWidget::find(gone);
            if (window && window->isWindow()) {
                m_gone.insert(gone);
                QTimer::singleShot(0, window, &QWidget::close);
            }
        } else if (type == 0) {
            // Closing, and later deleting, the widget still addresses the window that is gone; those requests
            // fail, and say nothing anybody needs to hear.
            return m_gone.contains(reinterpret_cast<const xcb_generic_error_t *>(event)->resource_id);
        }
        return false;
    }

private:
    QSet<xcb_window_t> m_gone;
};

} // namespace

void closeWindowsDestroyedFromOutside()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    static OutsideDestruction filter;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}
