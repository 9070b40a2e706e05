// Speed of the Bessel and Airy functions in the arbitrary-precision core,
// through the entry points as the evaluator calls them. Each benchmark cycles
// through a spread of arguments over the kernels' regions (series, continued
// fractions, large-argument expansions, complex arguments), so the reported
// time per call is the mean over the spread; run with
// --benchmark_repetitions and read the median.
#include "APCore.h"
#include "APBenchHost.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using APCore::Value;

using benchhost::R;
using benchhost::C;

using benchhost::Args;

using benchhost::Run;

// Real arguments over the regions: below 2, the continued fractions, the
// large-argument expansions.
const std::vector<Args> kReal = {{R("0.37")}, {R("1.5")}, {R("3.25")}, {R("7.125")}, {R("19.9")}, {R("60.5")}};
const std::vector<Args> kComplex = {{C("0.5", "0.25")}, {C("-2", "3")}, {C("7", "1")}, {C("-15", "-4")},
                                    {C("3", "50")}, {C("60", "-2")}};
const std::vector<Args> kOrderReal = {{R("0.25"), R("0.7")}, {R("2.5"), R("3.25")}, {R("-1.3"), R("7.5")},
                                      {R("3"), R("1.5")}, {R("12.5"), R("30")}, {R("0.5"), R("60.5")}};
const std::vector<Args> kOrderComplex = {{R("0.25"), C("0.7", "0.2")}, {R("2.5"), C("3", "4")},
                                         {R("-1.3"), C("-7", "-2")}, {R("3"), C("1.5", "20")},
                                         {Value(2), C("100", "1")}, {C("0.5", "0.5"), R("3")}};
const std::vector<Args> kAiry = {{R("-30.5")}, {R("-5.25")}, {R("-0.75")}, {R("0.75")}, {R("5.25")}, {R("30.5")}};
const std::vector<Args> kAiryComplex = {{C("1", "1")}, {C("-3", "2")}, {C("10", "10")}, {C("-20", "0.5")},
                                        {C("0", "30")}, {C("2", "-3")}};

#define ONE_ARG(name, spread)                                                                        \
    void BM_##name##_##spread(benchmark::State& s) {                                                 \
        Run(s, [](const Args& a) { return APCore::name(a[0]); }, spread);                            \
    }                                                                                                \
    BENCHMARK(BM_##name##_##spread)
#define TWO_ARGS(name, spread)                                                                       \
    void BM_##name##_##spread(benchmark::State& s) {                                                 \
        Run(s, [](const Args& a) { return APCore::name(a[0], a[1]); }, spread);                      \
    }                                                                                                \
    BENCHMARK(BM_##name##_##spread)

ONE_ARG(BesselJ0, kReal);
ONE_ARG(BesselY0, kReal);
ONE_ARG(BesselJ1, kReal);
ONE_ARG(BesselY1, kReal);
ONE_ARG(BesselI0, kReal);
ONE_ARG(BesselK0, kReal);
ONE_ARG(BesselI1, kReal);
ONE_ARG(BesselK1, kReal);
ONE_ARG(BesselJ0, kComplex);
ONE_ARG(BesselK0, kComplex);
TWO_ARGS(BesselJn, kOrderReal);
TWO_ARGS(BesselYn, kOrderReal);
TWO_ARGS(BesselIn, kOrderReal);
TWO_ARGS(BesselKn, kOrderReal);
TWO_ARGS(BesselJS, kOrderReal);
TWO_ARGS(BesselYS, kOrderReal);
TWO_ARGS(BesselJn, kOrderComplex);
TWO_ARGS(BesselYn, kOrderComplex);
TWO_ARGS(BesselIn, kOrderComplex);
TWO_ARGS(BesselKn, kOrderComplex);
// The spreads of the side-by-side runs against PARI/GP (peer_ratios.sh):
// J of real order 0 ... 5 at x in 0.5 ... 40, Ai at x in -10 ... 10.
const std::vector<Args> kOrderPeer = benchhost::RandomSpread(256, {{0, 5}, {0.5, 40}});
const std::vector<Args> kAiryPeer = benchhost::RandomSpread(256, {{-10, 10}});
TWO_ARGS(BesselJn, kOrderPeer);
ONE_ARG(Ai, kAiryPeer);
// K of real order 0 ... 5 at x in 10 ... 15: Temme's CF2 (its binary loop).
const std::vector<Args> kKFractionBand = benchhost::RandomSpread(256, {{0, 5}, {10, 15}});
TWO_ARGS(BesselKn, kKFractionBand);
// An order beside a zero of Y whose first pass loses too many digits: the
// rerun at raised working digits (Temme's gamma coefficients above the
// default digits).
const std::vector<Args> kOrderRerun = {{R("2.857328869711"), R("17.613244513866")}};
TWO_ARGS(BesselYn, kOrderRerun);
// Orders from 1e5 on: Debye's expansions on either side of the turning
// point and the transition expansion beside it (the fractions took up to a
// second here, or refused).
const std::vector<Args> kLargeOrder = {{R("1e6"), R("5e5")}, {R("1e6"), R("2e6")}, {R("1e10"), R("2e10")},
                                       {R("1e30"), R("1e30")}, {R("1e8"), R("5e7")}, {R("123456.5"), R("200000")}};
TWO_ARGS(BesselJn, kLargeOrder);
TWO_ARGS(BesselKn, kLargeOrder);

ONE_ARG(Ai, kAiry);
ONE_ARG(Bi, kAiry);
ONE_ARG(Aip, kAiry);
ONE_ARG(Bip, kAiry);
ONE_ARG(Ai, kAiryComplex);
ONE_ARG(Bi, kAiryComplex);

// Complex Airy functions: the derivatives over the same spread, and a spread
// over the costliest points of each region: the raised-precision series
// just inside |zeta| = 42 (near the positive axis it loses about 37
// digits), the expansions just outside, the switch of forms at
// arg z = 2 pi/3, and far out.
const std::vector<Args> kAiryComplexEdges = {{C("15.8", "0.02")}, {C("15.86", "0.02")}, {C("-15.8", "0.5")},
                                             {C("-7.9", "13.68")}, {C("-10", "17.33")}, {C("100", "-100")}};
ONE_ARG(Aip, kAiryComplex);
ONE_ARG(Bip, kAiryComplex);
ONE_ARG(Ai, kAiryComplexEdges);
ONE_ARG(Bi, kAiryComplexEdges);

}  // namespace
