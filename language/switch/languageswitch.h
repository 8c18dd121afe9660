// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// Applies one language of the caption table to the main window, and switches languages from the badge.

#include "frmgeneratetable.h"
#include "popisky.h"

#include <QObject>

#include <array>

class ControlArrayBase;
class QWidget;

class LanguageSwitch : public QObject
{
    Q_OBJECT

public:
    // Takes the control of every caption row from controlOfRow, the main window's control of each row of its control
    // table. Fills the caption table at once; no language is applied until a badge is clicked.
    LanguageSwitch(const std::array<QWidget *, frmGenerateControls.size()> &controlOfRow, ControlArrayBase *lblJazyk,
                   QObject *parent = nullptr);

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
