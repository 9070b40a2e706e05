// Blocks of k terms over the common denominator D = den(n+1) ... den(n+k):
// with q = t(n) / D, t(n+j) = q y^j N_j, N_j = num(n+1) ... num(n+j)
// den(n+j+1) ... den(n+k), so a block adds q (N_1 y + ... + N_k y^k): one
// division (two for a complex sum), two full products and k products by an
// integer. A block grows while every N_j and D stay below 4e18. The real and
// the complex sums (ComplexRatioSeries.h) are one template.
#include "specfun/framework/RatioSeries.h"

#include <algorithm>
#include <type_traits>

#include "NumberTraits.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/ComplexRatioSeries.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {
constexpr int kMaxBlock = RatioBlock::kMaxTerms;
constexpr double kMaxProduct = 4e18;
}  // namespace

void GatherRatioBlock(const IRatioTerms& terms, int n, RatioBlock& block) {
    int k = 0;
    double bound = 1;
    while (k < RatioBlock::kMaxTerms) {
        const RatioFactors f = terms.Factors(n + k + 1);
        const double larger = static_cast<double>(std::max(f.num, f.den));
        if (k > 0 && bound * larger > kMaxProduct) break;
        bound *= larger;
        ++k;
        block.num[k] = f.num;
        block.den[k] = f.den;
    }
    block.k = k;
    block.prefix[0] = 1;
    for (int j = 1; j <= k; ++j) block.prefix[j] = block.prefix[j - 1] * block.num[j];
}

namespace {

// One body for the real and the complex sum, both stopped and metered part
// by part on the driver's tracker (MeteredSeries.h; the block's last terms
// stand for its terms: near the peak the ratios are about 1). Where the two
// have always rounded differently (the real block's integer products and
// its last sum exact, the complex ones rounded), the real form is kept
// apart so that both give the digits they gave.
template <class N>
N SumRatioSeriesOf(const N& t0, const N& y, const IRatioTerms& terms, int digits, detail::PartTracker& parts) {
    constexpr bool kReal = std::is_same_v<N, Float>;
    N powers[kMaxBlock + 1];
    powers[1] = Rnd(y, digits);
    int powersKnown = 1;
    N t = t0;
    N sum = t0;
    if (IsZeroN(t)) return sum;
    parts.Add(detail::PartMagnitudeRe(t), detail::PartMagnitudeIm(t), detail::PartMagnitudeRe(t),
              detail::PartMagnitudeIm(t));
    LoopGuard guard(kMaxSeriesTerms / kMaxBlock);
    for (int n = 0;;) {
        guard.Step();
        RatioBlock factors;
        GatherRatioBlock(terms, n, factors);
        const int k = factors.k;
        const std::int64_t* const prefix = factors.prefix;
        const std::int64_t* const den = factors.den;
        for (; powersKnown < k; ++powersKnown) powers[powersKnown + 1] = Mul(powers[powersKnown], powers[1], digits);
        // The suffix of the denominators runs down from 1.
        N inner{};
        std::int64_t suffix = 1;
        for (int j = k; j >= 1; --j) {
            const Float factor = fmath::FromInt(prefix[j] * suffix);
            if constexpr (kReal) inner += powers[j] * factor;
            else inner = AddX(inner, Mul(powers[j], factor, digits));
            suffix *= den[j];
        }
        const N q = Div(t, fmath::FromInt(suffix), digits);
        if constexpr (kReal) sum = Rnd(sum + q * Rnd(inner, digits), digits);
        else sum = Add(sum, Mul(q, Rnd(inner, digits), digits), digits);
        t = Mul(q, Mul(powers[k], fmath::FromInt(prefix[k]), digits), digits);
        n += k;
        if (parts.Add(detail::PartMagnitudeRe(t), detail::PartMagnitudeIm(t), detail::PartMagnitudeRe(sum),
                      detail::PartMagnitudeIm(sum)))
            return sum;
    }
}

// A block's last term stands for its eight: one quiet block settles a part
// (the factors are positive, so past the peak the terms' size falls
// steadily; a part that is zero at a block's end still waits for a nonzero
// one that is quiet). A second block would cost the complex erf 7 %.
SumLimits RatioLimits(int settledDigits, int digits) {
    SumLimits limits;
    limits.digits = digits;
    limits.settled = settledDigits;
    limits.quietTerms = 1;
    return limits;
}

}  // namespace

Float SumRatioSeries(const Float& t0, const Float& y, const IRatioTerms& terms, int settledDigits, int digits) {
    // Settled once the sum lies more than settledDigits above the last term.
    detail::PartTracker parts(RatioLimits(settledDigits + 1, digits));
    const Float sum = SumRatioSeriesOf(t0, y, terms, digits, parts);
    if constexpr (kCarriesLostDigits) RecordPartLoss(sum, parts.Errors(), parts.RoundingErrors());
    return sum;
}

MeteredSum<Complex> SumComplexRatioSeries(const Complex& t0, const Complex& y, const IRatioTerms& terms,
                                          int settledDigits, int digits) {
    MeteredSum<Complex> result;
    if (IsZeroN(t0)) return result;
    detail::PartTracker parts(RatioLimits(settledDigits, digits));
    const Complex sum = SumRatioSeriesOf(t0, y, terms, digits, parts);
    result.value = Complex(Trimmed(sum.re), Trimmed(sum.im));
    // The value is rounded to the working digits: its errors are no smaller.
    const PartErrors carried = parts.Errors();
    const auto rounded = [](int error, const Float& part) {
        const int last = fmath::IsZero(part) ? kZeroMagnitude : Magnitude(part) - WorkDigits();
        return std::max(error, last);
    };
    result.errors = PartErrors{rounded(carried.re, result.value.re), rounded(carried.im, result.value.im)};
    const PartErrors carriedRounding = parts.RoundingErrors();
    result.rounding = PartErrors{rounded(carriedRounding.re, result.value.re), rounded(carriedRounding.im, result.value.im)};
    return result;
}

namespace {

template <class Number>
MeteredSum<Number> SumToSmallest(const Number& w, int a, int b) {
    // A real term's size falls steadily to the smallest: one quiet term
    // settles it (a second costs Dawson's expansion 3 %); a part of a
    // complex one may be small by chance as the terms turn.
    SumLimits limits;
    if constexpr (std::is_same_v<Number, Float>) limits.quietTerms = 1;
    return SumAsymptotic(Number(Float(1)), [&](int n, const Number& t) { return Trimmed(t * Trimmed(w * Float(a * n + b))); },
                         limits);
}

}  // namespace

MeteredSum<Float> SumToSmallestTerm(const Float& w, int a, int b) { return SumToSmallest(w, a, b); }
MeteredSum<Complex> SumToSmallestTerm(const Complex& w, int a, int b) { return SumToSmallest(w, a, b); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
