/*
 * Hands the control on to giveStaticEdge and does nothing else.
 */
#include "module1.h"

#include "edgestyle.h"

void Okraj(QWidget *hWnd)
{
    giveStaticEdge(hWnd);
}
