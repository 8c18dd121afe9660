#pragma once

// The system clipboard as the windows use it: emptied, or given a password as plain text.

#include <QString>

namespace Clipboard {

void clear();
void setText(const QString &text);

} // namespace Clipboard
