// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "formbuilder.h"

#include "controlarray.h"

#include <QWidget>

#include <algorithm>
#include <charconv>

void placeControl(QWidget *control, std::string_view name, const Twips &place,
                  std::initializer_list<ControlArrayBase *> arrays)
{
    if (const std::size_t open = name.find('('); open != std::string_view::npos) {
        const QLatin1StringView arrayName(name.data(), qsizetype(open));
        const auto array = std::find_if(arrays.begin(), arrays.end(), [arrayName](const ControlArrayBase *array) {
            return array->objectName() == arrayName;
        });
        Q_ASSERT_X(array != arrays.end(), "placeControl", "no such control array");
        int index = 0;
        std::from_chars(name.data() + open + 1, name.data() + name.size(), index);
        (*array)->addElement(index, control);
    } else {
        control->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    }
    control->setGeometry(toPixels(place));
}
