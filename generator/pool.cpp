// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "pool.h"

Pool::Pool(QStringView text, LeftOutCharacters *leftOut)
{
    m_text.reserve(text.size());
    forEachCharacter(text, [this, leftOut](QStringView character, std::optional<Untypeable> why) {
        if (!why) {
            m_text += character;
            m_ends.append(m_text.size());
        } else if (leftOut) {
            ++(*leftOut)[*why];
        }
    });
    m_text.squeeze();
    m_ends.squeeze();
}

Pool Pool::without(const QSet<QStringView> &leftOut) const
{
    // The characters are kept as they were found, never found again in the joined text: a lone mark that followed a
    // character left out would join the one before it.
    Pool pool;
    for (qsizetype index = 0; index < size(); ++index) {
        if (!leftOut.contains(at(index))) {
            pool.m_text += at(index);
            pool.m_ends.append(pool.m_text.size());
        }
    }
    return pool;
}
