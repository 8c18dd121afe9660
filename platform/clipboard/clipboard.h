// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The system clipboard the way a password manager uses it: every text this program puts there is marked secret, so
// that clipboard managers and the system's clipboard history keep no copy of it, and clearing never destroys what
// the user copied from another program.

#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstddef>

class QMimeData;

// Besides the texts placed through it, it marks what the program's own widgets copy by themselves (the selection
// that X11 and Wayland offer as soon as text is selected, a screen reader's copy, and on Windows a line edit's
// Ctrl+C, Cut and context menu, which on Linux go through setSecretText()): it places the same text again with the
// marks at once, and takes it as its own, so that clearIfOurs() removes it too.
class SecretClipboard : public QObject
{
    Q_OBJECT

public:
    explicit SecretClipboard(QObject *parent = nullptr);
    ~SecretClipboard() override;

    // Replaces whatever the clipboard holds with text, marked secret. An empty text is placed too.
    void setSecretText(const QString &text, QClipboard::Mode mode = QClipboard::Clipboard);

    // Empties the clipboard if it still holds the text placed here; anything else stays. Either way the text is
    // forgotten. Where the platform has no selection, clearing the selection does nothing.
    void clearIfOurs(QClipboard::Mode mode = QClipboard::Clipboard);

private:
    // True while the clipboard still holds the text last placed here, by setSecretText() or as a widget's copy.
    bool holdsSecretText(QClipboard::Mode mode) const;
    // Places the marked copy once more at the next key release or button press, if it is still the clipboard's.
    void placeAgainAtNextInput(QClipboard::Mode mode);

    struct Placed
    {
        QPointer<QMimeData> data;
        QString text;
    };

    void markOwnCopy(QClipboard::Mode mode);
    void place(QMimeData *data, const QString &text, QClipboard::Mode mode);
    // Where the clipboard's and the selection's state is kept in each pair below.
    static std::size_t slot(QClipboard::Mode mode) { return mode == QClipboard::Selection ? 1 : 0; }
    Placed &placed(QClipboard::Mode mode) { return m_placed[slot(mode)]; }
    const Placed &placed(QClipboard::Mode mode) const { return m_placed[slot(mode)]; }

    std::array<Placed, 2> m_placed;
    std::array<QPointer<QObject>, 2> m_placingAgain;
    bool m_placing = false;
};
