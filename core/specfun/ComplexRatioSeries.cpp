// Blocks of k terms over the common denominator D = den(n+1) ... den(n+k):
// with q = t(n) / D, t(n+j) = q y^j N_j, N_j = num(n+1) ... num(n+j)
// den(n+j+1) ... den(n+k), so a block adds q (N_1 y + ... + N_k y^k): two
// real divisions, two full complex products and k products by an integer.
// A block grows while every N_j and D stay below 4e18.
#include "specfun/ComplexRatioSeries.h"

#include <algorithm>
#include <cstdint>

#include "NumberTraits.h"
#include "specfun/HyperNumbers.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {
constexpr int kMaxBlock = RatioBlock::kMaxTerms;
}  // namespace

Complex SumComplexRatioSeries(const Complex& t0, const Complex& y, const IRatioTerms& terms, int settledDigits,
                              int digits) {
    using hyper::Cx;
    Cx powers[kMaxBlock + 1];
    powers[1] = Cx(hyper::Rnd(y.re, digits), hyper::Rnd(y.im, digits));
    int powersKnown = 1;
    Cx t(t0.re, t0.im);
    Cx sum = t;
    if (hyper::IsZeroN(t)) return t0;
    LoopGuard guard(kMaxSeriesTerms / kMaxBlock);
    for (int n = 0;;) {
        guard.Step();
        RatioBlock factors;
        GatherRatioBlock(terms, n, factors);
        const int k = factors.k;
        const std::int64_t* const prefix = factors.prefix;
        const std::int64_t* const den = factors.den;
        for (; powersKnown < k; ++powersKnown) {
            powers[powersKnown + 1] = hyper::Mul(powers[powersKnown], powers[1], digits);
        }
        // The suffix of the denominators runs down from 1.
        Cx inner;
        std::int64_t suffix = 1;
        for (int j = k; j >= 1; --j) {
            inner = hyper::AddX(inner, hyper::Mul(powers[j], fmath::FromInt(prefix[j] * suffix), digits));
            suffix *= den[j];
        }
        const Float divisor = fmath::FromInt(suffix);
        const Cx q(hyper::Quo(t.re, divisor, digits), hyper::Quo(t.im, divisor, digits));
        const Cx block(hyper::Rnd(inner.re, digits), hyper::Rnd(inner.im, digits));
        sum = hyper::Add(sum, hyper::Mul(q, block, digits), digits);
        t = hyper::Mul(q, hyper::Mul(powers[k], fmath::FromInt(prefix[k]), digits), digits);
        n += k;
        if (hyper::IsZeroN(t) || hyper::Magnitude(sum) - hyper::Magnitude(t) > settledDigits) break;
    }
    return Complex(Trimmed(sum.re), Trimmed(sum.im));
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
