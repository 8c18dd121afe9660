#include "clipboard.h"

#include "displaysystem.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The compositor answers a new selection within a round trip; a window without the keyboard is never told, and waits
// this long at most.
constexpr int AnswerMilliseconds = 250;

} // namespace

bool SecretClipboard::emptiedByReplacing(QClipboard::Mode mode)
{
    if (!onWayland()) {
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

namespace {

// Calls a function once, at the next key release or button press that reaches any object of the program, and is
// gone.
class AtNextInput : public QObject
{
public:
    AtNextInput(QObject *parent, std::function<void()> then)
        : QObject(parent)
        , m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (m_then && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress)) {
            const std::function<void()> then = std::exchange(m_then, nullptr);
            deleteLater();
            then();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void SecretClipboard::placeAgainAtNextInput(QClipboard::Mode mode)
{
    QPointer<QObject> &pending = m_placingAgain[slot(mode)];
    if (!onWayland() || pending) {
        return;
    }
    // A widget's own copy and the marked one that replaces it at once share the number of the input event that made
    // them, and mutter and weston take only the first selection for each: the marked copy is refused, and the
    // widget's goes with the data it was made from, leaving the selection empty. A key release or a press comes with
    // a number of its own, and the marked copy, placed again then, is taken.
    pending = new AtNextInput(this, [this, mode] {
        const Placed &ours = placed(mode);
        if (ours.data && QGuiApplication::clipboard()->mimeData(mode) == ours.data) {
            setSecretText(ours.text, mode);
        }
    });
}
