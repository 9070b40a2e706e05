// Speed of the gamma family in the arbitrary-precision core, through the
// entry points as the evaluator calls them: the median time of one call over
// a spread of arguments (each benchmark cycles through its arguments, so the
// reported mean per call is over the spread; run with --benchmark_repetitions
// and read the median).
#include "APBenchHost.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using APCore::Value;

using benchhost::R;

using benchhost::Args;

using benchhost::Run;

// These argument sets are built once during static initialisation, outside any timing. kReal swaps
// kPositive's 7.125 for -3.7, so the functions given kReal also meet a negative argument, while
// LnGamma gets only positive ones.
const std::vector<Args> kPositive = {{R("0.37")}, {R("2.5")}, {R("7.125")}, {R("19.9")}, {R("33.3")}, {R("1234.5")}};
const std::vector<Args> kReal = {{R("-3.7")}, {R("0.37")}, {R("2.5")}, {R("19.9")}, {R("33.3")}, {R("1234.5")}};

// Each lambda unpacks an Args vector into the entry point's parameters, so the one runner Run
// serves functions of one, two and three arguments.
void BM_Gamma(benchmark::State& s) { Run(s, [](const Args& a) { return APCore::Gamma(a[0]); }, kReal); }
void BM_LnGamma(benchmark::State& s) { Run(s, [](const Args& a) { return APCore::LnGamma(a[0]); }, kPositive); }
void BM_Psi(benchmark::State& s) { Run(s, [](const Args& a) { return APCore::Psi(a[0]); }, kReal); }
void BM_Beta(benchmark::State& s) {
    // The last pair has a negative first argument, -2.5, against a positive second.
    Run(s, [](const Args& a) { return APCore::Beta(a[0], a[1]); },
        {{R("0.5"), R("2.25")}, {R("3.5"), R("7")}, {R("20.5"), R("0.3")}, {R("-2.5"), R("4.25")}});
}
void BM_Zeta(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::Zeta(a[0]); },
        {{R("0.5")}, {R("1.5")}, {R("3.25")}, {R("7.5")}, {R("-4.5")}, {R("25.75")}});
}
void BM_Pochhammer(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::Pochhammer(a[0], a[1]); },
        {{R("2.5"), R("3")}, {R("0.5"), R("0.75")}, {R("10.25"), R("40.5")}, {R("-3.5"), R("2.25")}});
}
void BM_Harmonic(benchmark::State& s) {
    // Integer Values built from ints (7 and 1000) alternate with non-integer reals parsed from
    // text.
    Run(s, [](const Args& a) { return APCore::Harmonic(a[0]); }, {{Value(7)}, {Value(1000)}, {R("2.5")}, {R("77.25")}});
}
void BM_IGamma(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::IGamma(a[0], a[1]); },
        {{R("0.5"), R("0.25")}, {R("2.5"), R("3")}, {R("3.5"), R("10")}, {R("10"), R("8")}, {R("1.5"), R("40")}});
}
void BM_IGammaR(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::IGammaR(a[0], a[1]); },
        {{R("0.5"), R("0.25")}, {R("2.5"), R("3")}, {R("3.5"), R("10")}, {R("10"), R("8")}, {R("1.5"), R("40")}});
}
// All three second arguments lie strictly between 0 and 1.
void BM_IIGammaR(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::IIGammaR(a[0], a[1]); },
        {{R("0.5"), R("0.25")}, {R("2.5"), R("0.5")}, {R("10"), R("0.95")}});
}
void BM_BetaI(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::BetaI(a[0], a[1], a[2]); },
        {{R("0.5"), R("2.5"), R("0.3")}, {R("2"), R("3"), R("0.7")}, {R("10"), R("20"), R("0.33")}});
}
void BM_BetaR(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::BetaR(a[0], a[1], a[2]); },
        {{R("0.5"), R("2.5"), R("0.3")}, {R("2"), R("3"), R("0.7")}, {R("10"), R("20"), R("0.33")}});
}
// The first two arguments match BetaI and BetaR; only the last triple's third argument differs,
// 0.05 in place of 0.33.
void BM_IBetaR(benchmark::State& s) {
    Run(s, [](const Args& a) { return APCore::IBetaR(a[0], a[1], a[2]); },
        {{R("0.5"), R("2.5"), R("0.3")}, {R("2"), R("3"), R("0.7")}, {R("10"), R("20"), R("0.05")}});
}

// These are registered inside the anonymous namespace. The macro defines a static registration
// object, so the benchmarks still reach the library's runner from this translation unit.
BENCHMARK(BM_Gamma);
BENCHMARK(BM_LnGamma);
BENCHMARK(BM_Psi);
BENCHMARK(BM_Beta);
BENCHMARK(BM_Zeta);
BENCHMARK(BM_Pochhammer);
BENCHMARK(BM_Harmonic);
BENCHMARK(BM_IGamma);
BENCHMARK(BM_IGammaR);
BENCHMARK(BM_IIGammaR);
BENCHMARK(BM_BetaI);
BENCHMARK(BM_BetaR);
BENCHMARK(BM_IBetaR);

}  // namespace
