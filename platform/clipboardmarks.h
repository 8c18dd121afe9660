#pragma once

// The marks that keep a text out of clipboard managers and the clipboard history differ by operating system; each
// has its own file beside this one, and the build picks it.

class QMimeData;

namespace clipboardmarks {

// Adds the entries that tell clipboard managers and the history to keep no copy of data.
void markSecret(QMimeData &data);

// True when data carries those entries.
bool markedSecret(const QMimeData &data);

} // namespace clipboardmarks
