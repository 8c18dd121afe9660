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
    // Finds the control of every caption row among window's children by its object name; a row whose control is
    // missing stops the program here rather than leave a control uncaptioned. Fills the caption table at once; no
    // language is applied until a badge is clicked.
    LanguageSwitch(QWidget *window, ControlArrayBase *lblJazyk, QObject *parent = nullptr);

    Language currentLanguage() const { return m_current; }

    // Copies column Jazyk of the table onto the controls.
    void Popis(Language Jazyk);

    // Shows the next badge alone (after the last, the first), applying its language. A badge that had the keyboard
    // focus hands it to the next.
    void badgeClicked(int index);

signals:
    void languageChanged(Language Jazyk);

private:
    Popisky m_popisky;
    std::array<QWidget *, UsedCaptionRows> m_targets {};
    ControlArrayBase *m_lblJazyk;
    Language m_current = Language::Czech;
};
