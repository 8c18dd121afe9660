#include "randomsource.h"

#include <sodium.h>

SodiumRandomSource::SodiumRandomSource()
{
    // Without a working generator there is no safe password to give, so the program must not go on.
    if (sodium_init() < 0) {
        qFatal("The operating system's random number generator is not available");
    }
}

quint32 SodiumRandomSource::uniform(quint32 upperBound)
{
    // randombytes_uniform rejects the values that would bias the result, unlike a multiply-and-shift.
    return randombytes_uniform(upperBound);
}
