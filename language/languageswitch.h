#pragma once

// Applies one language of the caption table to the main window, and switches languages from the badge.

#include "popisky.h"

#include <QObject>

class ControlArrayBase;
class QWidget;

class LanguageSwitch : public QObject
{
    Q_OBJECT

public:
    // The controls that rows 0 to 13 caption, in row order; the last row is the tooltip of its control.
    // Fills the caption table at once; no language is applied until a badge is clicked.
    LanguageSwitch(const std::array<QWidget *, UsedCaptionRows> &targets, ControlArrayBase *lblJazyk,
                   QObject *parent = nullptr);

    const Popisky &popisky() const { return m_popisky; }

    // The language of the visible badge.
    int currentLanguage() const;

    // Copies column Jazyk of the table onto the controls.
    void Popis(int Jazyk);

    // Shows the next badge alone (after the last, the first), applying its language. A badge that had the keyboard
    // focus hands it to the next.
    void badgeClicked(int index);

signals:
    void languageChanged(int Jazyk);

private:
    Popisky m_popisky;
    std::array<QWidget *, UsedCaptionRows> m_targets;
    ControlArrayBase *m_lblJazyk;
};
