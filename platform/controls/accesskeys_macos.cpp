// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "accesskeys.h"

// Option is how characters are typed on macOS, and Qt gives no control an access key there: the box keeps its keys.
void keepAltKeysOutOfText(QWidget * /*textBox*/) { }
