#include "clipboard.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace {

// The compositor answers a new selection within a round trip; a window without the keyboard is never told, and waits
// this long at most.
constexpr int AnswerMilliseconds = 250;

} // namespace

bool SecretClipboard::emptiedByReplacing(QClipboard::Mode mode)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return false;
    }
    // Weston and mutter keep a copy of the selection, and clipboard managers a history, and they offer the last text
    // again, without its marks, as soon as the selection is cleared or its owner exits. An empty text, marked like
    // every other, replaces the password in those copies, so that nothing is left of it to offer.
    setSecretText(QString(), mode);
    // The compositor tells the window with the keyboard of every new selection, ours included. Waiting for that makes
    // sure the replacement has reached it before the program goes on, and perhaps ends: requests still unread when a
    // client disconnects are dropped.
    QEventLoop answer;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, &answer, [&answer, mode](QClipboard::Mode changed) {
        if (changed == mode) {
            answer.quit();
        }
    });
    QTimer::singleShot(AnswerMilliseconds, &answer, &QEventLoop::quit);
    answer.exec(QEventLoop::ExcludeUserInputEvents);
    return true;
}
