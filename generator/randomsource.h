// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <array>

// Every random decision of the generator goes through this seam: the program draws from the operating system's
// generator, the tests script the values and so can prove each step of the algorithm exactly.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A value uniform over 0 .. upperBound - 1, without bias; upperBound is at least 1.
    virtual quint32 uniform(quint32 upperBound) = 0;

    // The draws of one Generate lie between these two calls (see RandomDraws): a source may key itself for them
    // and must forget that key afterwards.
    virtual void beginDraws() { }
    virtual void endDraws() { }
};

// Holds a source's draws open for one scope and closes them however the scope is left.
class RandomDraws
{
public:
    explicit RandomDraws(RandomSource &source)
        : m_source(source)
    {
        m_source.beginDraws();
    }
    ~RandomDraws() { m_source.endDraws(); }
    RandomDraws(const RandomDraws &) = delete;
    RandomDraws &operator=(const RandomDraws &) = delete;

private:
    RandomSource &m_source;
};

// The operating system's generator through libsodium, unpredictable from the first draw and never seeded by hand.
// Each Generate takes one fresh 256-bit key from the system and reads its draws from the ChaCha20 stream under
// that key; the key and the stream are wiped when its draws end, so nothing links one Generate to the next.
class SodiumRandomSource final : public RandomSource
{
public:
    SodiumRandomSource();
    ~SodiumRandomSource() override;
    SodiumRandomSource(const SodiumRandomSource &) = delete;
    SodiumRandomSource &operator=(const SodiumRandomSource &) = delete;

    quint32 uniform(quint32 upperBound) override;
    void beginDraws() override;
    void endDraws() override;

private:
    quint32 nextWord();
    void refill();

    std::array<unsigned char, 32> m_key {};
    // 512 bytes: eight ChaCha20 blocks, as many as libsodium's widest code computes at once.
    std::array<quint32, 128> m_stream {};
    size_t m_nextWord = 0;
    quint64 m_nextBlock = 0;
    bool m_keyed = false;
};
