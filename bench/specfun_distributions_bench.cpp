// Speed of the probability distributions in the arbitrary-precision core,
// through the entry points as the evaluator calls them: each benchmark
// cycles through a spread of arguments, so its time per call is the mean
// over the spread (run with --benchmark_repetitions and read the median).
#include "APBenchHost.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using APCore::Value;

using benchhost::R;
// Wraps an integer as an exact Value, for the count arguments that sit beside the R(...) reals.
Value I(long long n) { return Value(n); }

using benchhost::Args;
using Call = std::function<Value(const Args&)>;

// name becomes the registered benchmark name, call maps positional Args to the function, and
// spread is the list Run cycles through.
struct Case {
    const char* name;
    Call call;
    std::vector<Args> spread;
};

// The parameter's function-pointer type selects one overload by arity: One(APCore::NormalCDF)
// takes the one-argument standard form, while Three(APCore::NormalCDF) takes the three-argument
// form.
Call One(Value (*f)(Value)) { return [f](const Args& a) { return f(a[0]); }; }
Call Two(Value (*f)(Value, Value)) { return [f](const Args& a) { return f(a[0], a[1]); }; }
Call Three(Value (*f)(Value, Value, Value)) { return [f](const Args& a) { return f(a[0], a[1], a[2]); }; }

const std::vector<Args> kPoints = {{R("-2.5")}, {R("0.3")}, {R("1.75")}, {R("6.5")}};
// Probabilities strictly between 0 and 1 for the standard inverse CDFs, reaching into both tails
// at 0.01 and 0.975.
const std::vector<Args> kProbabilities = {{R("0.01")}, {R("0.3")}, {R("0.6")}, {R("0.975")}};
// In every row the second entry is positive. The P variant below keeps the first two entries of
// each row and replaces the third with a probability.
const std::vector<Args> kLocationScale = {{R("1"), R("2"), R("0.5")}, {R("-3"), R("0.5"), R("-2")}, {R("0"), R("1.5"), R("4")}};
const std::vector<Args> kLocationScaleP = {{R("1"), R("2"), R("0.05")}, {R("-3"), R("0.5"), R("0.4")}, {R("0"), R("1.5"), R("0.99")}};
// Every entry is positive. The P variant again keeps the first two entries and puts a probability
// third.
const std::vector<Args> kPositive = {{R("0.5"), R("1"), R("0.3")}, {R("2.5"), R("1.5"), R("2")}, {R("7"), R("3"), R("25")}};
const std::vector<Args> kPositiveP = {{R("0.5"), R("1"), R("0.05")}, {R("2.5"), R("1.5"), R("0.5")}, {R("7"), R("3"), R("0.99")}};
// The third entry lies in (0, 1), the point for the beta functions; the P variant swaps it for a
// probability.
const std::vector<Args> kShapes = {{R("0.5"), R("1.5"), R("0.2")}, {R("2"), R("3"), R("0.6")}, {R("10"), R("20"), R("0.33")}};
const std::vector<Args> kShapesP = {{R("0.5"), R("1.5"), R("0.05")}, {R("2"), R("3"), R("0.5")}, {R("10"), R("20"), R("0.99")}};
// Shared by the chi-square and exponential functions; kDegreesP, also used by ticdf, keeps the
// first entries and puts a probability second.
const std::vector<Args> kDegrees = {{R("1"), R("0.5")}, {R("3.5"), R("2.5")}, {R("12"), R("15")}};
const std::vector<Args> kDegreesP = {{R("1"), R("0.05")}, {R("3.5"), R("0.5")}, {R("12"), R("0.99")}};
// The first entries match kDegrees; the second is a point of the t distribution and may be
// negative.
const std::vector<Args> kTPoints = {{R("1"), R("-2.5")}, {R("3.5"), R("0.5")}, {R("12"), R("3")}};
// Two exact integers with the first no larger than the second, then a probability.
const std::vector<Args> kCounts = {{I(2), I(10), R("0.3")}, {I(15), I(40), R("0.45")}, {I(300), I(1000), R("0.31")}};
// Counts where the incomplete beta's fraction runs thousands of steps.
const std::vector<Args> kHugeCounts = {{I(1000000000), I(2000000000), R("0.3")}, {I(10000000), I(20000000), R("0.95")},
                                       {I(700000), I(1000000), R("0.001")}};
// Unlike kCounts, the second entry is a real, non-integer in one row (2.5), for the negative
// binomial forms.
const std::vector<Args> kNegCounts = {{I(2), R("3"), R("0.3")}, {I(15), R("2.5"), R("0.45")}, {I(300), R("40"), R("0.1")}};

const std::vector<Case>& Cases() {
    // A function-local static, built once; its elements must stay at fixed addresses because the
    // lambdas registered below keep references to them.
    static const std::vector<Case> cases = {
        {"snormcdf", One(APCore::NormalCDF), kPoints},
        {"snormpdf", One(APCore::NormalPDF), kPoints},
        {"snormicdf", One(APCore::NormalInvCDF), kProbabilities},
        {"normcdf", Three(APCore::NormalCDF), kLocationScale},
        {"normpdf", Three(APCore::NormalPDF), kLocationScale},
        {"normicdf", Three(APCore::NormalInvCDF), kLocationScaleP},
        {"scauchycdf", One(APCore::CauchyCDF), kPoints},
        {"scauchypdf", One(APCore::CauchyPDF), kPoints},
        {"scauchyicdf", One(APCore::CauchyInvCDF), kProbabilities},
        {"cauchycdf", Three(APCore::CauchyCDF), kLocationScale},
        {"cauchypdf", Three(APCore::CauchyPDF), kLocationScale},
        {"cauchyicdf", Three(APCore::CauchyInvCDF), kLocationScaleP},
        {"laplacecdf", Three(APCore::LaplaceCDF), kPositive},
        {"laplacepdf", Three(APCore::LaplacePDF), kPositive},
        {"laplaceicdf", Three(APCore::LaplaceInvCDF), kPositiveP},
        {"lognormcdf", Three(APCore::LogNormalCDF), kPositive},
        {"lognormpdf", Three(APCore::LogNormalPDF), kPositive},
        {"lognormicdf", Three(APCore::LogNormalInvCDF), kPositiveP},
        {"chisqcdf", Two(APCore::ChiSquareCDF), kDegrees},
        {"chisqpdf", Two(APCore::ChiSquarePDF), kDegrees},
        {"chisqicdf", Two(APCore::ChiSquareInvCDF), kDegreesP},
        {"expcdf", Two(APCore::ExpCDF), kDegrees},
        {"exppdf", Two(APCore::ExpPDF), kDegrees},
        {"expicdf", Two(APCore::ExpInvCDF), kDegreesP},
        {"weibcdf", Three(APCore::WeibullCDF), kPositive},
        {"weibpdf", Three(APCore::WeibullPDF), kPositive},
        {"weibicdf", Three(APCore::WeibullInvCDF), kPositiveP},
        {"gammacdf", Three(APCore::GammaCDF), kPositive},
        {"gammapdf", Three(APCore::GammaPDF), kPositive},
        {"gammaicdf", Three(APCore::GammaInvCDF), kPositiveP},
        {"betacdf", Three(APCore::BetaCDF), kShapes},
        {"betapdf", Three(APCore::BetaPDF), kShapes},
        {"betaicdf", Three(APCore::BetaInvCDF), kShapesP},
        {"fcdf", Three(APCore::FCDF), kPositive},
        {"fpdf", Three(APCore::FPDF), kPositive},
        {"ficdf", Three(APCore::FInvCDF), kPositiveP},
        {"tcdf", Two(APCore::TCDF), kTPoints},
        {"tpdf", Two(APCore::TPDF), kTPoints},
        {"ticdf", Two(APCore::TInvCDF), kDegreesP},
        {"bincdf", Three(APCore::BinomialCDF), kCounts},
        {"cbindist", Three(APCore::CBinDist), kCounts},
        {"binpdf", Three(APCore::BinomialPDF), kCounts},
        {"binicdf", Three(APCore::BinomialInvCDF), kCounts},
        {"binicdf_huge", Three(APCore::BinomialInvCDF), kHugeCounts},
        {"nbincdf", Three(APCore::NegBinomialCDF), kNegCounts},
        {"cnbindist", Three(APCore::CNBinDist), kNegCounts},
        {"nbinpdf", Three(APCore::NegBinomialPDF), kNegCounts},
        {"nbinicdf", Three(APCore::NegBinomialInvCDF), kNegCounts},
    };
    return cases;
}


// This initializer runs during static initialization, before main, and registers one benchmark per
// Case in microseconds. Each lambda captures &c, which stays valid because cases is static and
// never changed; the bool exists only so the lambda runs.
const bool kRegistered = [] {
    for (const Case& c : Cases())
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { benchhost::Run(state, c.call, c.spread); })->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
