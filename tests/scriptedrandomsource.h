// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include "randomsource.h"

#include <QList>

// Gives the values of a script in order and records every range asked for, so that a test can prove each draw
// of the algorithm exactly. Once the script is used up it gives 0. It also counts how often its draws were opened
// and whether any draw came while they were closed.
class ScriptedRandomSource final : public RandomSource
{
public:
    explicit ScriptedRandomSource(QList<quint32> script = {})
        : m_script(std::move(script))
    { }

    quint32 uniform(quint32 upperBound) override
    {
        m_requests.append(upperBound);
        if (!m_open) {
            m_drewWhileClosed = true;
        }
        const quint32 value = m_next < m_script.size() ? m_script.at(m_next) : 0;
        ++m_next;
        // A scripted value outside the range would prove nothing; make it visible as an impossible request.
        if (value >= upperBound) {
            m_outOfRange = true;
        }
        return value;
    }

    void beginDraws() override
    {
        m_open = true;
        ++m_timesOpened;
    }
    void endDraws() override { m_open = false; }

    const QList<quint32> &requests() const { return m_requests; }
    int timesOpened() const { return m_timesOpened; }
    bool isOpen() const { return m_open; }
    bool drewWhileClosed() const { return m_drewWhileClosed; }
    bool scriptFitsRequests() const { return !m_outOfRange; }

private:
    QList<quint32> m_script;
    qsizetype m_next = 0;
    QList<quint32> m_requests;
    bool m_outOfRange = false;
    bool m_open = false;
    int m_timesOpened = 0;
    bool m_drewWhileClosed = false;
};
