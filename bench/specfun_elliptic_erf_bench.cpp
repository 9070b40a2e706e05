// Speed of the error functions, Dawson's integral, Ei, the elliptic
// integrals, the Jacobi functions and the orthogonal polynomials in the
// arbitrary-precision core, through their entry points as the evaluator
// calls them. Each benchmark cycles through a spread of arguments over the
// regions of its kernel, so its time is the mean of one call over the
// spread; run with --benchmark_repetitions to get the median of those.
#include "APBenchHost.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using APCore::Value;
using benchhost::BenchHost;

using benchhost::R;
using benchhost::C;

using One = Value (*)(Value);
using Two = Value (*)(Value, Value);
using Three = Value (*)(Value, Value, Value);

// Runs f over args in turn, one call per timed iteration. The BenchHost temporary is made and
// destroyed before the loop, so its cost stays out of the timing. args must hold at least one
// value, since the index is taken modulo its size.
void RunOne(benchmark::State& state, One f, const std::vector<Value>& args) {
    BenchHost();
    std::size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the call from being dropped as unused. The returned Value is a
        // temporary that ends with this statement, so its destruction is timed as well.
        benchmark::DoNotOptimize(f(args[i]));
        // The index wraps. With the six arguments of BM_Erf it runs 0, 1, 2, 3, 4, 5, 0, so over
        // many iterations each argument gets an equal share, give or take one partial round.
        i = (i + 1) % args.size();
    }
}

// The same cycle as RunOne for two-argument functions; each pair gives the first and second
// argument in that order.
void RunTwo(benchmark::State& state, Two f, const std::vector<std::pair<Value, Value>>& args) {
    BenchHost();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(args[i].first, args[i].second));
        i = (i + 1) % args.size();
    }
}

// The braced list becomes a temporary vector bound to RunOne's reference for the whole run, so the
// texts are parsed once per run, before timing starts.
void BM_Erf(benchmark::State& s) { RunOne(s, APCore::Erf, {R("0.3"), R("1.2"), R("2.5"), R("3.5"), R("6"), R("-1.7")}); }
void BM_Erfc(benchmark::State& s) { RunOne(s, APCore::Erfc, {R("0.3"), R("1.2"), R("2.5"), R("3.5"), R("6"), R("15")}); }
// The spread of the side-by-side runs against PARI/GP (peer_ratios.sh).
void BM_ErfcPeer(benchmark::State& s) {
    // The immediately called lambda builds this once, on the first run. Later runs and repetitions
    // reuse the same 256 values, so the spread stays fixed within a process.
    static const std::vector<Value> spread = [] {
        std::vector<Value> v;
        // Only the first value of each argument set returned by RandomSpread is kept.
        for (const benchhost::Args& a : benchhost::RandomSpread(256, {{0.1, 8}})) v.push_back(a[0]);
        return v;
    }();
    RunOne(s, APCore::Erfc, spread);
}
void BM_ErfComplex(benchmark::State& s) { RunOne(s, APCore::Erf, {C("1", "1"), C("0.5", "-2"), C("3", "5"), C("0", "4"), C("9.5", "2")}); }
void BM_InvErf(benchmark::State& s) { RunOne(s, APCore::InvErf, {R("0.1"), R("0.5"), R("0.9"), R("-0.99")}); }
void BM_Dawson(benchmark::State& s) { RunOne(s, APCore::Dawson, {R("0.1"), R("1"), R("3"), R("6"), R("12")}); }
void BM_Ei(benchmark::State& s) { RunOne(s, APCore::ExpInt_Ei, {R("0.5"), R("3"), R("20"), R("100"), R("-0.5"), R("-5")}); }
void BM_EiComplex(benchmark::State& s) { RunOne(s, APCore::ExpInt_Ei, {C("1", "1"), C("0", "15"), C("-20", "1"), C("30", "30")}); }
void BM_EllIntK(benchmark::State& s) { RunOne(s, APCore::EllIntK, {R("0.1"), R("0.5"), R("0.9"), R("-3"), R("0.999999")}); }
void BM_EllIntE(benchmark::State& s) { RunOne(s, APCore::EllIntE, {R("0.1"), R("0.5"), R("0.9"), R("-3"), R("0.999999")}); }
void BM_EllIntKComplex(benchmark::State& s) { RunOne(s, APCore::EllIntK, {R("2"), C("1", "1"), C("-3", "0.2")}); }
void BM_IEllIntF(benchmark::State& s) { RunTwo(s, APCore::IElli1, {{R("0.5"), R("0.3")}, {R("1.5"), R("0.9")}, {R("3"), R("0.5")}, {R("1"), R("-1")}}); }
void BM_IEllIntE(benchmark::State& s) { RunTwo(s, APCore::IElli2, {{R("0.5"), R("0.3")}, {R("1.5"), R("0.9")}, {R("3"), R("0.5")}, {R("1"), R("-1")}}); }
void BM_EllIntPi(benchmark::State& s) { RunTwo(s, APCore::EllIntPi, {{R("0.5"), R("0.3")}, {R("-2"), R("0.9")}, {R("0.3"), R("-1")}}); }
// There is no runner for three arguments, so the RunOne loop is written out here over vectors of
// three values.
void BM_IEllIntPi(benchmark::State& s) {
    BenchHost();
    // Built before the loop, so parsing stays out of the timing; with two entries, i alternates
    // between 0 and 1.
    const std::vector<std::vector<Value>> args = {{R("0.5"), R("1"), R("0.3")}, {R("-2"), R("1.2"), R("0.5")}};
    std::size_t i = 0;
    for (auto _ : s) {
        benchmark::DoNotOptimize(APCore::IElli3(args[i][0], args[i][1], args[i][2]));
        i = (i + 1) % args.size();
    }
}
void BM_JacSN(benchmark::State& s) { RunTwo(s, APCore::JacSN, {{R("0.7"), R("0.5")}, {R("30"), R("0.99999999995")}, {R("1"), R("-0.5")}, {R("0.5"), R("2")}, {R("2"), R("0.1")}}); }
void BM_JacDN(benchmark::State& s) { RunTwo(s, APCore::JacDN, {{R("0.7"), R("0.5")}, {R("30"), R("0.9")}, {R("1"), R("-0.5")}}); }
void BM_JacPhi(benchmark::State& s) { RunTwo(s, APCore::JacPhi, {{R("0.7"), R("0.5")}, {R("10"), R("0.9")}, {R("1"), R("-0.5")}}); }
void BM_JacSNComplexU(benchmark::State& s) { RunTwo(s, APCore::JacSN, {{C("1", "1"), R("0.5")}, {C("0.3", "2"), R("0.2")}}); }
void BM_JacSNComplexM(benchmark::State& s) { RunTwo(s, APCore::JacSN, {{R("0.5"), C("0.5", "0.5")}, {C("2", "1"), C("0.2", "-0.4")}}); }
// The first argument is made from an int and the second parsed from text, so each pair mixes an
// integer Value with a real one.
void BM_Cheb1(benchmark::State& s) { RunTwo(s, APCore::Cheb1, {{Value(10), R("0.3")}, {Value(50), R("0.7")}, {Value(5), R("1.5")}}); }
void BM_Cheb2(benchmark::State& s) { RunTwo(s, APCore::Cheb2, {{Value(10), R("0.3")}, {Value(50), R("0.7")}}); }
void BM_Hermite(benchmark::State& s) { RunTwo(s, APCore::Hermite, {{Value(10), R("0.3")}, {Value(50), R("2.5")}}); }
void BM_Laguerre(benchmark::State& s) { RunTwo(s, APCore::Laguerre, {{Value(10), R("0.3")}, {Value(50), R("10")}}); }
void BM_Legendre(benchmark::State& s) { RunTwo(s, APCore::Legendre, {{Value(10), R("0.3")}, {Value(50), R("0.7")}}); }

}  // namespace

// Each macro registers its function with the benchmark library under the function's name. None
// sets arguments or ranges, so the library chooses the iteration count.
BENCHMARK(BM_Erf);
BENCHMARK(BM_Erfc);
BENCHMARK(BM_ErfcPeer);
BENCHMARK(BM_ErfComplex);
BENCHMARK(BM_InvErf);
BENCHMARK(BM_Dawson);
BENCHMARK(BM_Ei);
BENCHMARK(BM_EiComplex);
BENCHMARK(BM_EllIntK);
BENCHMARK(BM_EllIntE);
BENCHMARK(BM_EllIntKComplex);
BENCHMARK(BM_IEllIntF);
BENCHMARK(BM_IEllIntE);
BENCHMARK(BM_EllIntPi);
BENCHMARK(BM_IEllIntPi);
BENCHMARK(BM_JacSN);
BENCHMARK(BM_JacDN);
BENCHMARK(BM_JacPhi);
BENCHMARK(BM_JacSNComplexU);
BENCHMARK(BM_JacSNComplexM);
BENCHMARK(BM_Cheb1);
BENCHMARK(BM_Cheb2);
BENCHMARK(BM_Hermite);
BENCHMARK(BM_Laguerre);
BENCHMARK(BM_Legendre);
