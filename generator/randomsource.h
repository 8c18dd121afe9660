#pragma once

#include <QtGlobal>

// Every random decision of the generator goes through this seam: the program draws from the operating system's
// generator, the tests script the values and so can prove each step of the algorithm exactly.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A value uniform over 0 .. upperBound - 1, without bias; upperBound is at least 1.
    virtual quint32 uniform(quint32 upperBound) = 0;
};

// The operating system's generator through libsodium: unpredictable from the first draw, never seeded by hand.
class SodiumRandomSource final : public RandomSource
{
public:
    SodiumRandomSource();
    quint32 uniform(quint32 upperBound) override;
};
