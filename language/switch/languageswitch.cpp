// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "languageswitch.h"

#include "caption.h"
#include "controlarray.h"

#include <QWidget>

#include <algorithm>

// A caption row that names a control the control table lacks fails to build here.
static_assert(std::ranges::all_of(captionRows,
                                  [](const CaptionRow &row) { return findControlRow(row.control).has_value(); }),
              "a caption row names a control that the control table lacks");

LanguageSwitch::LanguageSwitch(const std::array<QWidget *, frmGenerateControls.size()> &controlOfRow,
                               ControlArrayBase *lblJazyk, QObject *parent)
    : QObject(parent)
    , m_lblJazyk(lblJazyk)
{
    for (int row = 0; row < UsedCaptionRows; ++row) {
        m_targets[row] = controlOfRow[*findControlRow(captionRows[row].control)];
    }
    Texty(m_popisky);
    connect(m_lblJazyk, &ControlArrayBase::clicked, this, &LanguageSwitch::badgeClicked);
}

void LanguageSwitch::Popis(Language Jazyk)
{
    m_current = Jazyk;
    for (int row = 0; row < UsedCaptionRows; ++row) {
        const QString &text = m_popisky[column(Jazyk)][row];
        if (captionRows[row].kind == CaptionKind::Tooltip) {
            m_targets[row]->setToolTip(text);
        } else {
            setCaption(m_targets[row], text);
        }
    }
    emit languageChanged(Jazyk);
}

void LanguageSwitch::badgeClicked(int index)
{
    // A badge's index is the column of the language it shows.
    const int next = index == m_lblJazyk->upperBound() ? m_lblJazyk->lowerBound() : index + 1;
    m_lblJazyk->showOnly(next);
    Popis(static_cast<Language>(next));
}
