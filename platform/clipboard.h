#pragma once

// The system clipboard the way a password manager uses it: every text placed there is marked secret, so that
// clipboard managers and the system's clipboard history keep no copy of it, and clearing never destroys what the
// user copied from another program.

#include <QPointer>
#include <QString>

class QMimeData;

class SecretClipboard
{
public:
    SecretClipboard();
    ~SecretClipboard();
    SecretClipboard(const SecretClipboard &) = delete;
    SecretClipboard &operator=(const SecretClipboard &) = delete;

    // Replaces whatever the clipboard holds with text, marked secret. An empty text is placed too.
    void setSecretText(const QString &text);

    // True while the clipboard still holds the text last placed by setSecretText().
    bool holdsSecretText() const;

    // Empties the clipboard if it still holds the text placed here; anything else stays. Either way the text is
    // forgotten.
    void clearIfOurs();

private:
    QPointer<QMimeData> m_placed;
    QString m_text;
};
