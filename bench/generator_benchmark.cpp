// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// What one password costs the generator, against the floor: the ChaCha20 words that password needs from a stream
// keyed once, and nothing else. The generator's own work (taking a fresh key from the system, parsing the bounds,
// joining the pools, building the string) is the difference; the key alone is measured beside it.

#include "passwordgenerator.h"
#include "randomsource.h"
#include "specialcharacters.h"
#include "znaky.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Case
{
    const char *name;
    int shortest;
    int longest;
    bool allClasses; // lowercase and uppercase letters, digits and specials, or the start-up default a-z 0-9
};

constexpr Case cases[] = {
    {"8-12 a-z0-9", 8, 12, false},
    {"8-12 all classes", 8, 12, true},
    {"32767 a-z0-9", 32767, 32767, false},
    {"32767 all classes", 32767, 32767, true},
};

const QString &specialCharacters()
{
    static const QString characters = readSpecialCharacters({QStringLiteral(MIRTAVO_SPECCHAR)}).characters;
    return characters;
}

void generator(benchmark::State &state, const Case &c)
{
    Znaky znaky;
    znaky.fill(specialCharacters());
    SodiumRandomSource random;
    const PasswordGenerator generator(znaky, random);
    PasswordSettings settings;
    settings.lowerBound = QString::number(c.shortest);
    settings.upperBound = QString::number(c.longest);
    if (c.allClasses) {
        settings.specials = true;
        settings.letterCase = LetterCase::Both;
    }
    for (auto _ : state) {
        const GenerateResult result = generator.generate(settings);
        benchmark::DoNotOptimize(result.password.constData());
    }
}

// The draws of one Generate from the program's own source, and nothing else: the fresh key and the refusal included.
void sourceDraws(benchmark::State &state, const Case &c)
{
    const quint32 poolSize = c.allClasses ? quint32(26 + 26 + 10 + specialCharacters().size()) : 26 + 10;
    std::vector<quint32> drawn(size_t(c.longest));
    SodiumRandomSource random;
    for (auto _ : state) {
        const RandomDraws draws(random);
        const quint32 length = quint32(c.shortest) + random.uniform(quint32(c.longest - c.shortest + 1));
        for (quint32 i = 0; i < length; ++i) {
            drawn[i] = random.uniform(poolSize);
        }
        benchmark::DoNotOptimize(drawn.data());
        benchmark::ClobberMemory();
    }
}

// One word for the length, then one per character, from a ChaCha20 stream whose key was taken once, each mapped
// into its range; the results are kept, as the characters of a password must be.
void chachaFloor(benchmark::State &state, const Case &c)
{
    const quint32 poolSize = c.allClasses ? quint32(26 + 26 + 10 + specialCharacters().size()) : 26 + 10;
    std::vector<quint32> words(size_t(c.longest) + 1);
    unsigned char key[crypto_stream_chacha20_KEYBYTES];
    const unsigned char nonce[crypto_stream_chacha20_NONCEBYTES] = {};
    if (sodium_init() < 0) {
        state.SkipWithError("libsodium is not available");
    }
    randombytes_buf(key, sizeof key);
    const quint32 span = quint32(c.longest - c.shortest + 1);
    for (auto _ : state) {
        // The length word comes first; the characters it asks for follow it in the stream.
        crypto_stream_chacha20(reinterpret_cast<unsigned char *>(words.data()), sizeof(quint32), nonce, key);
        const quint32 length = quint32(c.shortest) + words[0] % span;
        crypto_stream_chacha20(reinterpret_cast<unsigned char *>(words.data()), (length + 1) * sizeof(quint32), nonce,
                               key);
        for (quint32 i = 1; i <= length; ++i) {
            words[i] %= poolSize;
        }
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    sodium_memzero(key, sizeof key);
}

// What each Generate pays the system for its one key.
void systemKey(benchmark::State &state)
{
    unsigned char key[crypto_stream_chacha20_KEYBYTES];
    if (sodium_init() < 0) {
        state.SkipWithError("libsodium is not available");
    }
    for (auto _ : state) {
        randombytes_buf(key, sizeof key);
        benchmark::DoNotOptimize(key);
    }
    sodium_memzero(key, sizeof key);
}

// Prints Google Benchmark's usual table, then each case's generator and floor side by side.
class SideBySideReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                m_nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime()
                    * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
                    / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %16s %16s %16s %8s\n", "password", "generator", "its draws", "ChaCha20 floor", "ratio");
        for (const Case &c : cases) {
            const double generated = m_nanoseconds[std::string("generator/") + c.name];
            const double drawn = m_nanoseconds[std::string("source draws/") + c.name];
            const double floor = m_nanoseconds[std::string("ChaCha20 floor/") + c.name];
            if (generated > 0 && floor > 0) {
                std::printf("%-22s %13.0f ns %13.0f ns %13.0f ns %7.2fx\n", c.name, generated, drawn, floor,
                            generated / floor);
            }
        }
        std::printf("of which one key from the system: %.0f ns\n", m_nanoseconds["system key"]);
    }

private:
    std::map<std::string, double> m_nanoseconds;
};

// The repetitions' minimum and maximum beside Google Benchmark's median.
void withSpread(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ComputeStatistics("min",
                                 [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    benchmark->ComputeStatistics("max",
                                 [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}

} // namespace

int main(int argc, char **argv)
{
    for (const Case &c : cases) {
        withSpread(benchmark::RegisterBenchmark((std::string("generator/") + c.name).c_str(), generator, c));
        withSpread(benchmark::RegisterBenchmark((std::string("source draws/") + c.name).c_str(), sourceDraws, c));
        withSpread(benchmark::RegisterBenchmark((std::string("ChaCha20 floor/") + c.name).c_str(), chachaFloor, c));
    }
    withSpread(benchmark::RegisterBenchmark("system key", systemKey));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
