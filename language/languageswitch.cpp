#include "languageswitch.h"

#include "caption.h"
#include "controlarray.h"

#include <QWidget>

LanguageSwitch::LanguageSwitch(const std::array<QWidget *, UsedCaptionRows> &targets, ControlArrayBase *lblJazyk,
                               QObject *parent)
    : QObject(parent)
    , m_targets(targets)
    , m_lblJazyk(lblJazyk)
{
    Texty(m_popisky);
    connect(m_lblJazyk, &ControlArrayBase::clicked, this, &LanguageSwitch::badgeClicked);
}

int LanguageSwitch::currentLanguage() const
{
    for (int index = m_lblJazyk->lowerBound(); index <= m_lblJazyk->upperBound(); ++index) {
        if (!m_lblJazyk->widget(index)->isHidden()) {
            return index;
        }
    }
    return Czech;
}

void LanguageSwitch::Popis(int Jazyk)
{
    for (int row = 0; row < UsedCaptionRows; ++row) {
        if (row == TooltipRow) {
            m_targets[row]->setToolTip(m_popisky[Jazyk][row]);
        } else {
            setCaption(m_targets[row], m_popisky[Jazyk][row]);
        }
    }
    emit languageChanged(Jazyk);
}

void LanguageSwitch::badgeClicked(int index)
{
    const int next = index == m_lblJazyk->upperBound() ? m_lblJazyk->lowerBound() : index + 1;
    m_lblJazyk->showOnly(next);
    Popis(next);
}
