#pragma once

#include "randomsource.h"

#include <QList>

// Gives the values of a script in order and records every range asked for, so that a test can prove each draw
// of the algorithm exactly. Once the script is used up it gives 0.
class ScriptedRandomSource final : public RandomSource
{
public:
    explicit ScriptedRandomSource(QList<quint32> script = {})
        : m_script(std::move(script))
    { }

    quint32 uniform(quint32 upperBound) override
    {
        m_requests.append(upperBound);
        const quint32 value = m_next < m_script.size() ? m_script.at(m_next) : 0;
        ++m_next;
        // A scripted value outside the range would prove nothing; make it visible as an impossible request.
        if (value >= upperBound) {
            m_outOfRange = true;
        }
        return value;
    }

    const QList<quint32> &requests() const { return m_requests; }
    bool scriptFitsRequests() const { return !m_outOfRange; }

private:
    QList<quint32> m_script;
    qsizetype m_next = 0;
    QList<quint32> m_requests;
    bool m_outOfRange = false;
};
