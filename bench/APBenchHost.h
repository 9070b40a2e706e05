// The host a benchmark of the arbitrary-precision core runs under: no Stop,
// radians, eleven registers, no stored images. BenchHost() initialises the
// core with it once. Below it, what the function benchmarks share: a real
// or complex number from its text and a loop over a spread of arguments.
#pragma once

#include "APCore.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace benchhost {

struct QuietHost : APCore::AppEnvironment, APCore::RegisterEnvironment, APCore::Value::Environment {
    APCore::Value registers[11];
    bool IsCancelled(int) override { return false; }
    APCore::Value* GetRegister(int index) override { return &registers[index]; }
    void RegisterChanged(int) override {}
    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
};

inline QuietHost& BenchHost() {
    static QuietHost host;
    static const bool ready = (APCore::InitCore(&host, &host, &host), true);
    (void)ready;
    return host;
}

using Args = std::vector<APCore::Value>;

inline APCore::Value R(const char* text) { return APCore::Value(APCore::MAPM(text)); }
inline APCore::Value C(const char* re, const char* im) {
    return APCore::Value(APCore::MAPM(re), APCore::MAPM(im), false);
}

// Times `call` over `spread` in turn, after one warming pass over all of it.
// `count` argument lists drawn uniformly from the ranges with a fixed seed,
// each number written with six decimals, as the lines of peer_ratios.sh.
inline std::vector<Args> RandomSpread(int count, std::initializer_list<std::pair<double, double>> ranges) {
    std::mt19937_64 generator(20261215);
    std::vector<Args> spread;
    for (int i = 0; i < count; ++i) {
        Args args;
        for (const auto& range : ranges) {
            std::uniform_real_distribution<double> uniform(range.first, range.second);
            char text[40];
            std::snprintf(text, sizeof text, "%.6f", uniform(generator));
            args.push_back(R(text));
        }
        spread.push_back(std::move(args));
    }
    return spread;
}

inline void Run(benchmark::State& state, const std::function<APCore::Value(const Args&)>& call,
                          const std::vector<Args>& spread) {
    BenchHost();
    for (const Args& args : spread) benchmark::DoNotOptimize(call(args));   // warm the caches
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(spread[i]));
        i = (i + 1) % spread.size();
    }
}

}  // namespace benchhost
