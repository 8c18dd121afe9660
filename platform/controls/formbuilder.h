// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The windows are built from their control tables, and every control takes its name and place from its row in the
// same way, whichever window's table the row belongs to.

#include "twips.h"

#include <array>
#include <initializer_list>
#include <string_view>

class ControlArrayBase;
class QWidget;

// Gives control the row's name and puts it at the row's place in its parent. A name with an index makes it that
// element of the array of that name among arrays: "chkParametr(0)" is element 0 of chkParametr.
void placeControl(QWidget *control, std::string_view name, const Twips &place,
                  std::initializer_list<ControlArrayBase *> arrays);

// Builds the control of each row in the table's order, which is also the stacking order: create(row) makes it with
// its kind, parent and what it shows, and placeControl() names and places it. Returns the control of each row.
template<typename Row, std::size_t Rows, typename Create>
std::array<QWidget *, Rows> buildForm(const std::array<Row, Rows> &rows,
                                      std::initializer_list<ControlArrayBase *> arrays, Create create)
{
    std::array<QWidget *, Rows> controls {};
    for (std::size_t row = 0; row < Rows; ++row) {
        controls[row] = create(rows[row]);
        placeControl(controls[row], rows[row].name, rows[row].place, arrays);
    }
    return controls;
}
