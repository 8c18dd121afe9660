#include "znaky.h"

void Znaky::fill(const QString &specialCharacters)
{
    m_slots[Lowercase] = toPool(u"abcdefghijklmnopqrstuvwxyz");
    m_slots[Uppercase] = toPool(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    m_slots[Digits] = toPool(u"0123456789");
    // "y" counts as a vowel, so the consonants are the other 20 letters.
    m_slots[Vowels] = toPool(u"aeiouy");
    m_slots[Consonants] = toPool(u"bcdfghjklmnpqrstvwxz");
    m_slots[Specials] = toPool(specialCharacters);
}
