// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "randomsource.h"

#include "uniformdraw.h"

#include <sodium.h>

namespace {

constexpr size_t chachaBlockBytes = 64;

// The key is used for one Generate only, so a fixed nonce never meets the same key twice.
constexpr unsigned char fixedNonce[crypto_stream_chacha20_NONCEBYTES] = {};

} // namespace

SodiumRandomSource::SodiumRandomSource()
{
    // Without a working generator there is no safe password to give, so the program must not go on.
    if (sodium_init() < 0) {
        qFatal("The operating system's random number generator is not available");
    }
}

SodiumRandomSource::~SodiumRandomSource()
{
    endDraws();
}

void SodiumRandomSource::beginDraws()
{
    static_assert(std::tuple_size_v<decltype(m_key)> == crypto_stream_chacha20_KEYBYTES);
    randombytes_buf(m_key.data(), m_key.size());
    m_nextBlock = 0;
    m_nextWord = m_stream.size();
    m_keyed = true;
}

void SodiumRandomSource::endDraws()
{
    sodium_memzero(m_key.data(), m_key.size());
    sodium_memzero(m_stream.data(), sizeof m_stream);
    m_nextWord = m_stream.size();
    m_keyed = false;
}

quint32 SodiumRandomSource::uniform(quint32 upperBound)
{
    // A draw outside a Generate has no key of its own and asks the system directly; the refusal is the same.
    if (!m_keyed) {
        return randombytes_uniform(upperBound);
    }
    return uniformFromWords(upperBound, [this] { return nextWord(); });
}

quint32 SodiumRandomSource::nextWord()
{
    if (m_nextWord == m_stream.size()) {
        refill();
    }
    return m_stream[m_nextWord++];
}

void SodiumRandomSource::refill()
{
    // The keystream is the stream cipher applied to zeros; the block counter runs on, so no block repeats.
    static constexpr unsigned char zeros[sizeof m_stream] = {};
    auto *bytes = reinterpret_cast<unsigned char *>(m_stream.data());
    crypto_stream_chacha20_xor_ic(bytes, zeros, sizeof m_stream, fixedNonce, m_nextBlock, m_key.data());
    m_nextBlock += sizeof m_stream / chachaBlockBytes;
    m_nextWord = 0;
}
