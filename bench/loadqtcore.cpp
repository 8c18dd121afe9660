// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT

// The floor of one mirtavo-cli call: a program that loads Qt Core, makes its application object, and ends.

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return 0;
}
