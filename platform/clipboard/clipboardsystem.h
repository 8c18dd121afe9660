// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// What differs between the systems a clipboard lives on. The operating system decides how a text is marked secret,
// the display system how another program's text is read, how a selection is emptied for good and who copies what a
// text box copies. One file for each system (clipboard_<system>.cpp); how the one that runs is chosen:
// docs/architecture.md#one-way-to-choose-a-platform. The defaults below leave everything to Qt.

#include <QClipboard>

#include <optional>

class QMimeData;
class QString;

class ClipboardSystem
{
public:
    virtual ~ClipboardSystem() = default;

    // The one the program runs on, chosen at its first use.
    static ClipboardSystem &current();

    // Adds the entries that tell clipboard managers and the history to keep no copy of data.
    static void markSecret(QMimeData &data);
    // True when data carries those entries.
    static bool markedSecret(const QMimeData &data);

    // The text the clipboard or the selection offers, read without waiting on another program for more than a
    // moment; std::nullopt when there is no text or it did not come in time.
    virtual std::optional<QString> offeredText(QClipboard::Mode mode) const;

    // Whether the display system keeps copies of what a cleared selection held and offers them again, so that an
    // empty text, marked like every other, must replace ours instead.
    virtual bool keepsClearedSelections() const { return false; }
    // Waits, a moment at most, until the display system has what was just placed.
    virtual void waitUntilPlaced(QClipboard::Mode /*mode*/) const { }

    // Whether the display system takes one new selection for each key or click alone, so that the marked copy that
    // replaces a widget's own at once must be placed again at the next one.
    virtual bool takesOneSelectionPerInput() const { return false; }

    // Whether the text boxes copy and paste through the program's own clipboard calls rather than Qt's.
    virtual bool textBoxesCopyThemselves() const { return false; }
};
