// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// How long switching auto-copy off, Esc, the password box's context menu and pasting into it keep the window from
// answering while another program owns the clipboard and never answers, against the same actions on a clipboard the
// window holds itself. Run it on the xcb platform
// (under Xvfb in scripts/bench.sh). The owner that never answers is a second X connection of this process that takes
// the clipboard and the selection and reads none of the requests for them. Each figure is the time from the click or
// the key until the window handles events again; the foreign owner must still own both afterwards.

#include "frmgenerate.h"
#include "median.h"
#include "randomsource.h"
#include "specialcharacters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Times actions of the password window in two situations per run: with the window owning the
// clipboard and selection, and after SilentOwner has taken both over its own X connection. Before
// a group of actions, prepare restores the window, a new password and the ownership;
// millisecondsFor then times one action, and the result goes into the matching list of a Figures
// for report. After silent passes ownsBoth checks that the actions did not take ownership back. A
// failed preparation or check ends the program without figures.
class SilentOwner
{
public:
    SilentOwner()
        : m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        xcb_connection_t *c = m_connection.get();
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, 9, "CLIPBOARD");
        m_window = xcb_generate_id(c);
        // X needs a window as the owner of a selection. This one is never mapped and takes no part
        // in drawing.
        xcb_create_window(c, 0, m_window, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                             &std::free);
        m_clipboard = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Flushes because nothing else would push the requests out, but does not wait for the server;
    // prepare therefore waits until Qt has noticed the loss.
    void takeBoth()
    {
        for (const xcb_atom_t selection : {m_clipboard, xcb_atom_t(XCB_ATOM_PRIMARY)}) {
            xcb_set_selection_owner(m_connection.get(), m_window, selection, XCB_CURRENT_TIME);
        }
        xcb_flush(m_connection.get());
    }

    // Asks the X server rather than relying on Qt's view of the ownership. A missing reply counts
    // as not owned.
    bool ownsBoth() const
    {
        for (const xcb_atom_t selection : {m_clipboard, xcb_atom_t(XCB_ATOM_PRIMARY)}) {
            xcb_connection_t *c = m_connection.get();
            std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &std::free);
            if (!reply || reply->owner != m_window) {
                return false;
            }
        }
        return true;
    }

private:
    // Disconnecting also makes the server destroy the window, which gives up both selections.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
};

// Milliseconds, one entry per run in each list.
struct Figures
{
    std::vector<double> ownClipboard;
    std::vector<double> silentOwner;
};

// Both lists must hold at least one figure, since the extremes are dereferenced and the median
// indexes its values; main guarantees this with at least one run.
void report(const char *action, const Figures &figures)
{
    const auto [fastest, slowest] = std::minmax_element(figures.silentOwner.begin(), figures.silentOwner.end());
    std::printf("%s, held by an owner that never answers: median %.1f ms (min %.1f, max %.1f, %zu runs); held by "
                "the window itself: median %.2f ms\n",
                action, median(figures.silentOwner), *fastest, *slowest, figures.silentOwner.size(),
                median(figures.ownClipboard));
}

double millisecondsFor(const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    // Work that the action left in the event queue belongs to the delay the user feels, so it is
    // handled before the clock is read.
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Tests the condition before the deadline, so one that already holds succeeds at once. Otherwise
// it handles events in slices of up to 10 ms and gives up after 5 s.
bool processEventsUntil(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Esc hides the window in each pass and prepare shows it again, so a hidden window must not
    // end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    // Without an argument there are 10 runs; "0" or text that is not a number gives 1.
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    SilentOwner silentOwner;
    QClipboard *clipboard = QGuiApplication::clipboard();

    FrmGenerate frmGenerate(readSpecialCharacters({QStringLiteral(MIRTAVO_SPECCHAR)}).characters,
                            std::make_unique<SodiumRandomSource>());
    const auto button = [&frmGenerate](const char *name) {
        return frmGenerate.findChild<QAbstractButton *>(QString::fromLatin1(name));
    };
    auto *txtPasswd = frmGenerate.findChild<QLineEdit *>(QStringLiteral("txtPasswd"));

    // A new password on the clipboard by auto-copy and in the selection, then, for the figures with an owner that
    // never answers, both taken by that owner.
    const auto prepare = [&](bool silent) {
        frmGenerate.show();
        frmGenerate.activateWindow();
        if (!QTest::qWaitForWindowActive(&frmGenerate)) {
            return false;
        }
        // Visible only while auto-copy is off, as after the timed click on imgCopy(1); clicking it
        // switches auto-copy on again, so that the next Generate fills the clipboard.
        if (button("imgCopy(0)")->isVisible()) {
            button("imgCopy(0)")->click();
        }
        button("cmdGenerate")->click();
        // Selecting by key offers the selection, as a user's selecting does.
        txtPasswd->setFocus();
        QTest::keyClick(txtPasswd, Qt::Key_A, Qt::ControlModifier);
        // The window must hold both first, or its own figures would not be measured on a clipboard
        // it owns.
        if (!clipboard->ownsClipboard() || !clipboard->ownsSelection()) {
            return false;
        }
        if (silent) {
            silentOwner.takeBoth();
            // Qt learns through X events that it lost the ownership. Starting earlier could time
            // an action that still believes the window owns the clipboard.
            return processEventsUntil(
                [clipboard] { return !clipboard->ownsClipboard() && !clipboard->ownsSelection(); });
        }
        return true;
    };

    // Adds the error message to prepare, so that the callers only need to return.
    const auto ready = [&prepare](bool silent) {
        if (prepare(silent)) {
            return true;
        }
        std::fprintf(stderr, "the window did not take the clipboard, or the silent owner did not\n");
        return false;
    };
    const auto openMenu = [txtPasswd] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), txtPasswd->mapToGlobal(QPoint(4, 4)));
        // sendEvent delivers the event directly, so the time covers the box's own handling and no
        // wait in the event queue.
        QApplication::sendEvent(txtPasswd, &event);
    };

    Figures switchingOff, escape, menu, ctrlV, middleButton;
    for (int run = 0; run < runs; ++run) {
        // Both situations alternate within a run, so a change in the machine's load affects their
        // figures alike.
        for (const bool silent : {false, true}) {
            if (!ready(silent)) {
                return 1;
            }
            (silent ? switchingOff.silentOwner : switchingOff.ownClipboard).push_back(millisecondsFor([&] {
                button("imgCopy(1)")->click();
            }));
            // Checked after the timing, because the question to the server is a round trip of its
            // own.
            if (silent && !silentOwner.ownsBoth()) {
                std::fprintf(stderr, "switching off took the clipboard from its owner\n");
                return 1;
            }
            // The click above switched auto-copy off, so the starting state has to be built again
            // before the menu and the pastes.
            if (!ready(silent)) {
                return 1;
            }
            (silent ? menu.silentOwner : menu.ownClipboard).push_back(millisecondsFor(openMenu));
            // If no menu opened, the time just taken would describe an action that did not happen.
            if (!QApplication::activePopupWidget()) {
                std::fprintf(stderr, "the context menu did not open\n");
                return 1;
            }
            // Closed between the timings, so that neither figure includes it and the pastes do not
            // run under an open popup.
            QApplication::activePopupWidget()->close();
            (silent ? ctrlV.silentOwner : ctrlV.ownClipboard).push_back(millisecondsFor([txtPasswd] {
                QTest::keyClick(txtPasswd, Qt::Key_V, Qt::ControlModifier);
            }));
            (silent ? middleButton.silentOwner : middleButton.ownClipboard).push_back(millisecondsFor([txtPasswd] {
                // Pastes the primary selection, whereas Ctrl+V reads the clipboard; this is why
                // the silent owner has to hold both.
                QTest::mouseClick(txtPasswd, Qt::MiddleButton);
            }));
            if (silent && !silentOwner.ownsBoth()) {
                std::fprintf(stderr, "the menu or pasting took the clipboard from its owner\n");
                return 1;
            }
            // Esc gets a fresh preparation, since pasting has changed the box and possibly its
            // selection.
            if (!ready(silent)) {
                return 1;
            }
            (silent ? escape.silentOwner : escape.ownClipboard).push_back(millisecondsFor([&] {
                // Sent to the widget with the focus, where a real key press would arrive; prepare
                // gave it to the password box.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }));
            // The window must be hidden in both situations, while the foreign ownership matters
            // only in the silent one.
            if (frmGenerate.isVisible() || (silent && !silentOwner.ownsBoth())) {
                std::fprintf(stderr, "Esc left the window open, or took the clipboard from its owner\n");
                return 1;
            }
        }
    }
    report("Switching auto-copy off, the clipboard", switchingOff);
    report("Esc, the clipboard and the selection", escape);
    report("The password box's context menu, the clipboard", menu);
    report("Ctrl+V in the password box, the clipboard", ctrlV);
    report("The middle button in the password box, the selection", middleButton);
    return 0;
}
