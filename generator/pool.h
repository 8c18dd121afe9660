// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include "specialcharacters.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVarLengthArray>

// A pool is a sequence of characters as forEachCharacter gives them, without those it leaves out.
// A character that occurs twice is twice as likely to be drawn.
class Pool
{
public:
    Pool() = default;
    // Counts what it leaves out of text in leftOut, when given.
    explicit Pool(QStringView text, LeftOutCharacters *leftOut = nullptr);

    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    QStringView at(qsizetype index) const
    {
        const qsizetype start = index == 0 ? 0 : m_ends.at(index - 1);
        return QStringView(m_text).sliced(start, m_ends.at(index) - start);
    }
    // The characters one after another.
    const QString &text() const { return m_text; }
    // The same pool without the characters in leftOut, each compared as it stands.
    Pool without(const QSet<QStringView> &leftOut) const;

private:
    QString m_text;
    QList<qsizetype> m_ends; // where each character ends in m_text
};

// Several pools read as one, without copying them: the special line can be a megabyte long, and a request
// should not copy it only to draw a dozen characters from it.
class CombinedPool
{
public:
    void append(const Pool &pool)
    {
        if (!pool.isEmpty()) {
            m_parts.append(&pool);
            m_size += pool.size();
        }
    }
    void append(const CombinedPool &other)
    {
        for (const Pool *part : other.m_parts) {
            append(*part);
        }
    }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QStringView at(qsizetype index) const
    {
        for (const Pool *part : m_parts) {
            if (index < part->size()) {
                return part->at(index);
            }
            index -= part->size();
        }
        Q_UNREACHABLE();
        return {};
    }

private:
    QVarLengthArray<const Pool *, 4> m_parts;
    qsizetype m_size = 0;
};
