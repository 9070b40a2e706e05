// Speed of the hypergeometric functions in the arbitrary-precision core,
// through their entry points as the evaluator calls them: each benchmark
// cycles through a spread of arguments (the regions of the kernels), made
// once before the timed loop, and reports the time of one call; the median
// over repetitions is the figure.
#include "APBenchHost.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using APCore::Value;

using benchhost::Args;
using benchhost::C;
using benchhost::R;
using benchhost::Run;

Value Call1F1(const Args& a) { return APCore::HG1F1(a[0], a[1], a[2]); }
Value Call2F1(const Args& a) { return APCore::HG2F1(a[0], a[1], a[2], a[3]); }
Value CallU(const Args& a) { return APCore::HGU(a[0], a[1], a[2]); }
Value Call0F1(const Args& a) { return APCore::HG0F1(a[0], a[1]); }

void BM_HG0F1(benchmark::State& s) {
    Run(s, Call0F1, {{R("1"), R("2")}, {R("0.5"), R("-30")}, {R("2.5"), R("100")}});
}
void BM_HG0F1Complex(benchmark::State& s) {
    Run(s, Call0F1, {{R("1"), C("3", "-1")}, {R("1"), C("-20", "0.001")}});
}
void BM_HG1F2(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::HG1F2(a[0], a[1], a[2], a[3]); }, {{R("1"), R("2"), R("3"), R("0.5")}});
}
void BM_HG1F2R(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::HG1F2R(a[0], a[1], a[2], a[3]); }, {{R("1.5"), R("-1"), R("2"), R("0.75")}});
}
void BM_HG1F0(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::HG1F0(a[0], a[1]); }, {{R("2"), R("0.5")}});
}
void BM_HG1F1(benchmark::State& s) {
    Run(s, Call1F1,
        {{R("5.5"), R("1.5"), R("2")},
         {R("0.5"), R("1.5"), R("-30")},
         {R("1.25"), R("2.5"), R("80")},
         {R("-7"), R("1"), R("100")},
         {R("0.25"), R("10.5"), R("10")}});
}
void BM_HG1F1Complex(benchmark::State& s) {
    Run(s, Call1F1, {{C("1", "1"), R("2"), C("0.5", "-3")}, {R("1.5"), R("2.5"), C("90", "40")}});
}
void BM_HGU(benchmark::State& s) {
    Run(s, CallU,
        {{R("1"), R("0.5"), R("100")}, {R("1.5"), R("1"), R("3")}, {R("2"), R("3"), R("10")}, {R("0.25"), R("-1.5"), R("30")}});
}
void BM_HGULogSeries(benchmark::State& s) {
    Run(s, CallU, {{R("1.5"), R("1"), R("0.1")}, {R("0.75"), R("-1"), R("0.3")}});
}
// A large integer b: the logarithmic series stops at its last term that counts.
void BM_HGULargeB(benchmark::State& s) {
    Run(s, CallU, {{R("2.5"), R("20000"), R("0.6")}, {C("2", "1"), R("20000"), R("0.6")}, {R("2.5"), R("-20000"), R("0.6")}});
}
void BM_HG2F1(benchmark::State& s) {
    Run(s, Call2F1,
        {{R("1"), R("1"), R("2"), R("0.5")},
         {R("0.5"), R("0.25"), R("1.75"), R("-4")},
         {R("0.5"), R("0.25"), R("1.75"), R("0.95")},
         {R("0.3"), R("0.7"), R("1.5"), R("-1000")}});
}
void BM_HG2F1Complex(benchmark::State& s) {
    Run(s, Call2F1, {{R("1"), R("1.5"), R("2"), C("2", "1")}, {R("0.5"), R("0.25"), R("1.75"), C("5", "-3")}});
}
void BM_HG2F1Continued(benchmark::State& s) {
    Run(s, Call2F1, {{R("0.3"), R("0.7"), R("1.5"), C("0.5", "0.866")}, {R("1"), R("2"), R("3"), R("-1000")}});
}
// Beside the cut right of 1: a power times a polynomial (its closed form),
// and beside 2 with a - b and c - a - b integers (the walk around 1).
void BM_HG2F1BesideTheCut(benchmark::State& s) {
    Run(s, Call2F1,
        {{R("1"), R("1"), R("1"), C("3", "1e-20")},
         {R("2"), R("3.5"), R("1.5"), C("1.01", "1e-20")},
         {R("1"), R("2"), R("3"), C("2", "-1e-20")},
         {R("0.5"), R("1.5"), R("3"), C("2", "1e-10")}});
}
// A large negative a: Tricomi's expansion in Bessel functions.
void BM_HG1F1LargeNegativeA(benchmark::State& s) {
    Run(s, Call1F1, {{R("-100000"), R("1"), R("1")}, {R("-1000000"), R("0.5"), R("30")}, {R("-10000.5"), R("2.5"), R("3")}});
}
// Degrees beyond the recurrences: the same expansion (Laguerre, Hermite)
// and Stieltjes' (Legendre).
void BM_LargeDegreeLaguerre(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::Laguerre(a[0], a[1]); }, {{Value(1000000), R("1")}, {Value(2147483647), R("0.5")}});
}
void BM_LargeDegreeHermite(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::Hermite(a[0], a[1]); }, {{Value(600000), R("0.5")}, {Value(2000001), R("-1.5")}});
}
void BM_LargeDegreeLegendre(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::Legendre(a[0], a[1]); }, {{Value(1000000), R("0.3")}, {Value(2147483647), R("0.3")}});
}

}  // namespace

BENCHMARK(BM_HG0F1);
BENCHMARK(BM_HG0F1Complex);
BENCHMARK(BM_HG1F2);
BENCHMARK(BM_HG1F2R);
BENCHMARK(BM_HG1F0);
BENCHMARK(BM_HG1F1);
BENCHMARK(BM_HG1F1Complex);
BENCHMARK(BM_HGU);
BENCHMARK(BM_HG2F1);
BENCHMARK(BM_HG2F1Complex);
BENCHMARK(BM_HGULogSeries);
BENCHMARK(BM_HGULargeB);
BENCHMARK(BM_HG2F1Continued);
BENCHMARK(BM_HG2F1BesideTheCut);
BENCHMARK(BM_HG1F1LargeNegativeA);
BENCHMARK(BM_LargeDegreeLaguerre);
BENCHMARK(BM_LargeDegreeHermite);
BENCHMARK(BM_LargeDegreeLegendre);
