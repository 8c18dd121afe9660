// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include "pool.h"

#include <array>

// The pool table: the alphabets every password character is drawn from. Filled once at start-up, read-only after.
class Znaky
{
public:
    static constexpr int SlotCount = 11;
    enum Slot : int {
        Lowercase = 0,
        Uppercase = 1,
        Digits = 2,
        Vowels = 4,
        Consonants = 5,
        Specials = 6,
    };

    // Stores the five built-in alphabets, then the special characters (the first line of SpecChar.txt) without
    // those that cannot be seen or typed, and returns how many of them were left out.
    LeftOutCharacters fill(const QString &specialCharacters);
    // Leaves these characters out of every slot, the special characters included (mirtavo-cli's --exclude). A
    // character is one as the pools count them, compared as it stands.
    void leaveOut(const QSet<QStringView> &characters);

    // The unused slots 3 and 7 to 10 hold nothing.
    const Pool &pool(int slot) const { return m_slots.at(slot); }
    QString text(int slot) const { return pool(slot).text(); }

private:
    std::array<Pool, SlotCount> m_slots;
};
