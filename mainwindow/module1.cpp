// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "module1.h"

#include "edgestyle.h"

void Okraj(QWidget *hWnd)
{
    giveStaticEdge(hWnd);
}
