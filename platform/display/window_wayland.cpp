// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "window_linux.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// On Wayland a maximised window must take exactly the size the compositor gives it: weston ends a client whose
// window stays smaller with a protocol error, and the password with it. Qt 6.4's own title bar shows a maximise
// button even on a window of fixed size, and its click asks the compositor to maximise at once. So the window lets
// the compositor's size through while it is maximised, asks at once to be restored, and is fixed again when it is.
class MaximisingUndone : public QObject
{
public:
    explicit MaximisingUndone(QWidget *window)
        : QObject(window)
        , m_widget(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show && !m_window) {
            watch(m_widget->windowHandle());
        } else if (watched == m_widget && event->type() == QEvent::Paint && m_restoring) {
            // Weston ignores a request to restore a window whose maximised frame it has not yet been given; this
            // frame is handed over once painting is done, and the request follows it.
            m_restoring = false;
            QTimer::singleShot(0, this,
                               [this] { m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized); });
        } else if (watched == m_window && event->type() == QEvent::WindowStateChange) {
            applied(m_window->windowStates());
        }
        return false;
    }

private:
    void watch(QWindow *window)
    {
        if (!window) {
            return;
        }
        m_window = window;
        window->installEventFilter(this);
        // Sent at the request itself, before it leaves for the compositor: the size limit goes now, so that the
        // size the compositor answers with is taken.
        connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMaximized) {
                m_window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            }
        });
    }

    // The compositor's answer, as the window applied it.
    void applied(Qt::WindowStates states)
    {
        if (states & Qt::WindowMaximized) {
            m_window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            m_restoring = true;
            m_widget->update();
        } else {
            m_window->setMaximumSize(m_widget->maximumSize());
        }
    }

    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
    bool m_restoring = false;
};

class WaylandWindowSystem final : public WindowSystem
{
public:
    void keepFixedSize(QWidget *window) override { new MaximisingUndone(window); }

    // Qt 6.4's Wayland plugin now and then waits forever for its event thread while the application object is
    // destroyed, after the window has closed, the clipboard has been emptied and the compositor told.
    bool teardownMayHang() const override { return true; }
};

} // namespace

WindowSystem &waylandWindowSystem()
{
    static WaylandWindowSystem wayland;
    return wayland;
}
