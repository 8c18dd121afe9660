// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Prints the lengths of the first passwords a freshly started process draws, one a line, for the test that two
// starts of the program do not begin alike.

#include "passwordgenerator.h"
#include "randomsource.h"
#include "znaky.h"

#include <cstdio>

int main()
{
    Znaky znaky;
    znaky.fill(QString());
    SodiumRandomSource random;
    const PasswordGenerator generator(znaky, random);
    PasswordSettings settings;
    settings.lowerBound = QStringLiteral("1");
    settings.upperBound = QStringLiteral("1000");
    settings.letters = false;
    for (int i = 0; i < 8; ++i) {
        std::printf("%lld\n", static_cast<long long>(generator.generate(settings).password.size()));
    }
    return 0;
}
