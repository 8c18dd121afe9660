// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboard_linux.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace {

class WaylandClipboardSystem final : public ClipboardSystem
{
public:
    // Weston and mutter keep a copy of the selection, and clipboard managers a history, and they offer the last text
    // again, without its marks, as soon as the selection is cleared or its owner exits.
    bool keepsClearedSelections() const override { return true; }

    // The compositor tells the window with the keyboard of every new selection, ours included. Waiting for that makes
    // sure a new selection has reached it before the program goes on, and perhaps ends: requests still unread when a
    // client disconnects are dropped. A window without the keyboard is never told, and waits a quarter of a second.
    void waitUntilPlaced(QClipboard::Mode mode) const override
    {
        constexpr int answerMilliseconds = 250;
        QEventLoop answer;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &answer,
                         [&answer, mode](QClipboard::Mode changed) {
                             if (changed == mode) {
                                 answer.quit();
                             }
                         });
        QTimer::singleShot(answerMilliseconds, &answer, &QEventLoop::quit);
        answer.exec(QEventLoop::ExcludeUserInputEvents);
    }

    // A widget's own copy and the marked one that replaces it at once share the number of the input event that made
    // them, and mutter and weston take only the first selection for each: the marked copy is refused, and the
    // widget's goes with the data it was made from, leaving the selection empty. A key release or a press comes with
    // a number of its own.
    bool takesOneSelectionPerInput() const override { return true; }

    // What a box copies is thus placed by the program itself, marked from the first moment.
    bool textBoxesCopyThemselves() const override { return true; }
};

} // namespace

ClipboardSystem &waylandClipboardSystem()
{
    static WaylandClipboardSystem wayland;
    return wayland;
}
