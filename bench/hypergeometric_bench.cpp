// Speed of the hypergeometric functions in the arbitrary-precision core,
// through their entry points as the evaluator calls them: each benchmark
// cycles through a spread of arguments (the regions of the kernels) and
// reports the time of one call; the median over repetitions is the figure.
#include "APBenchHost.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using APCore::Value;

using benchhost::R;
using benchhost::C;

template <class Call>
void Cycle(benchmark::State& state, const std::vector<Call>& calls) {
    benchhost::BenchHost();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calls[i]());
        i = (i + 1) % calls.size();
    }
}

using Call = Value (*)();

void BM_HG0F1(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG0F1(R("1"), R("2")); }, [] { return APCore::HG0F1(R("0.5"), R("-30")); },
                        [] { return APCore::HG0F1(R("2.5"), R("100")); }});
}
void BM_HG0F1Complex(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG0F1(R("1"), C("3", "-1")); },
                        [] { return APCore::HG0F1(R("1"), C("-20", "0.001")); }});
}
void BM_HGF(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG1F2(R("1"), R("2"), R("3"), R("0.5")); },
                        [] { return APCore::HG1F2R(R("1.5"), R("-1"), R("2"), R("0.75")); },
                        [] { return APCore::HG1F0(R("2"), R("0.5")); }});
}
void BM_HG1F1(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG1F1(R("5.5"), R("1.5"), R("2")); },
                        [] { return APCore::HG1F1(R("0.5"), R("1.5"), R("-30")); },
                        [] { return APCore::HG1F1(R("1.25"), R("2.5"), R("80")); },
                        [] { return APCore::HG1F1(R("-7"), R("1"), R("100")); },
                        [] { return APCore::HG1F1(R("0.25"), R("10.5"), R("10")); }});
}
void BM_HG1F1Complex(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG1F1(C("1", "1"), R("2"), C("0.5", "-3")); },
                        [] { return APCore::HG1F1(R("1.5"), R("2.5"), C("90", "40")); }});
}
void BM_HGU(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HGU(R("1"), R("0.5"), R("100")); },
                        [] { return APCore::HGU(R("1.5"), R("1"), R("3")); },
                        [] { return APCore::HGU(R("2"), R("3"), R("10")); },
                        [] { return APCore::HGU(R("0.25"), R("-1.5"), R("30")); }});
}
void BM_HG2F1(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG2F1(R("1"), R("1"), R("2"), R("0.5")); },
                        [] { return APCore::HG2F1(R("0.5"), R("0.25"), R("1.75"), R("-4")); },
                        [] { return APCore::HG2F1(R("0.5"), R("0.25"), R("1.75"), R("0.95")); },
                        [] { return APCore::HG2F1(R("0.3"), R("0.7"), R("1.5"), R("-1000")); }});
}
void BM_HGULogSeries(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HGU(R("1.5"), R("1"), R("0.1")); },
                        [] { return APCore::HGU(R("0.75"), R("-1"), R("0.3")); }});
}
void BM_HG2F1Continued(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG2F1(R("0.3"), R("0.7"), R("1.5"), C("0.5", "0.866")); },
                        [] { return APCore::HG2F1(R("1"), R("2"), R("3"), R("-1000")); }});
}
void BM_HG2F1Complex(benchmark::State& state) {
    Cycle<Call>(state, {[] { return APCore::HG2F1(R("1"), R("1.5"), R("2"), C("2", "1")); },
                        [] { return APCore::HG2F1(R("0.5"), R("0.25"), R("1.75"), C("5", "-3")); }});
}

}  // namespace

BENCHMARK(BM_HG0F1);
BENCHMARK(BM_HG0F1Complex);
BENCHMARK(BM_HGF);
BENCHMARK(BM_HG1F1);
BENCHMARK(BM_HG1F1Complex);
BENCHMARK(BM_HGU);
BENCHMARK(BM_HG2F1);
BENCHMARK(BM_HG2F1Complex);
BENCHMARK(BM_HGULogSeries);
BENCHMARK(BM_HG2F1Continued);
