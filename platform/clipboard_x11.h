#pragma once

// What another program offers on the X11 clipboard, asked with a deadline. Qt's own reading waits up to five seconds
// for every answer it needs, and as long as a transfer keeps trickling in, so an owner that is stopped, hung or slow
// over a remote display would stop the window with it.

#include <QClipboard>

#include <chrono>
#include <optional>

class QString;

namespace x11clipboard {

// The text the current owner of the clipboard or the selection offers, when it hands all of it over before the
// deadline. std::nullopt when nobody owns it, the owner offers no text, or it has not answered in time.
std::optional<QString> offeredText(QClipboard::Mode mode, std::chrono::milliseconds deadline);

} // namespace x11clipboard
