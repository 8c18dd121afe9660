/*
 * Looks up the widget of each caption row once, in the constructor, and keeps the pointers beside
 * the filled text table. A badge click picks the next language, shows its badge and passes it to
 * Popis, which writes that column of the table onto the widgets.
 */
#include "languageswitch.h"

#include "caption.h"
#include "controlarray.h"

#include <QWidget>

LanguageSwitch::LanguageSwitch(QWidget *window, ControlArrayBase *lblJazyk, QObject *parent)
    : QObject(parent)
    , m_lblJazyk(lblJazyk)
{
    for (int row = 0; row < UsedCaptionRows; ++row) {
        m_targets[row] = window->findChild<QWidget *>(QLatin1String(captionRows[row].control));
        if (!m_targets[row]) {
            qFatal("caption row %d names no control: %s", row, captionRows[row].control);
        }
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
    // Emitted last, so a directly connected slot finds currentLanguage() and the controls already
    // in the new language.
    emit languageChanged(Jazyk);
}

void LanguageSwitch::badgeClicked(int index)
{
    // A badge's index is the column of the language it shows.
    const int next = index == m_lblJazyk->upperBound() ? m_lblJazyk->lowerBound() : index + 1;
    m_lblJazyk->showOnly(next);
    Popis(static_cast<Language>(next));
}
