// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "znaky.h"

LeftOutCharacters Znaky::fill(const QString &specialCharacters)
{
    m_slots[Lowercase] = Pool(u"abcdefghijklmnopqrstuvwxyz");
    m_slots[Uppercase] = Pool(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    m_slots[Digits] = Pool(u"0123456789");
    // "y" counts as a vowel, so the consonants are the other 20 letters.
    m_slots[Vowels] = Pool(u"aeiouy");
    m_slots[Consonants] = Pool(u"bcdfghjklmnpqrstvwxz");
    LeftOutCharacters leftOut;
    m_slots[Specials] = Pool(specialCharacters, &leftOut);
    return leftOut;
}

void Znaky::leaveOut(const QSet<QStringView> &characters)
{
    for (Pool &slot : m_slots) {
        slot = slot.without(characters);
    }
}
