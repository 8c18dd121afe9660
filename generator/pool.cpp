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
