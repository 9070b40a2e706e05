// Blocks of k terms over the common denominator D = den(n+1) ... den(n+k):
// with q = t(n) / D, t(n+j) = q y^j N_j, N_j = num(n+1) ... num(n+j)
// den(n+j+1) ... den(n+k), so a block adds q (N_1 y + ... + N_k y^k): one
// division, two full products and k products by an integer. A block grows
// while every N_j and D stay below 4e18.
#include "specfun/RatioSeries.h"

#include <algorithm>

#include "NumberTraits.h"
#include "specfun/ComplexFunctions.h"
#include "specfun/HyperNumbers.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {
constexpr int kMaxBlock = 8;
constexpr double kMaxProduct = 4e18;
}  // namespace

Float SumRatioSeries(const Float& t0, const Float& y, const IRatioTerms& terms, int settledDigits, int digits) {
    using hyper::Rnd;
    Float powers[kMaxBlock + 1];
    powers[1] = Rnd(y, digits);
    int powersKnown = 1;
    Float t = t0;
    Float sum = t0;
    if (fmath::IsZero(t)) return sum;
    LoopGuard guard(kMaxSeriesTerms / kMaxBlock);
    for (int n = 0;;) {
        guard.Step();
        std::int64_t num[kMaxBlock + 1], den[kMaxBlock + 1];
        int k = 0;
        double bound = 1;
        while (k < kMaxBlock) {
            const RatioFactors f = terms.Factors(n + k + 1);
            const double larger = static_cast<double>(std::max(f.num, f.den));
            if (k > 0 && bound * larger > kMaxProduct) break;
            bound *= larger;
            ++k;
            num[k] = f.num;
            den[k] = f.den;
        }
        for (; powersKnown < k; ++powersKnown) powers[powersKnown + 1] = Rnd(powers[powersKnown] * powers[1], digits);
        // prefix[j] = num(1..j); the suffix of the denominators runs down from 1.
        std::int64_t prefix[kMaxBlock + 1];
        prefix[0] = 1;
        for (int j = 1; j <= k; ++j) prefix[j] = prefix[j - 1] * num[j];
        Float inner(0);
        std::int64_t suffix = 1;
        for (int j = k; j >= 1; --j) {
            inner += powers[j] * fmath::FromInt(prefix[j] * suffix);
            suffix *= den[j];
        }
        const Float q = hyper::Quo(t, fmath::FromInt(suffix), digits);
        sum = Rnd(sum + q * Rnd(inner, digits), digits);
        t = Rnd(q * Rnd(powers[k] * fmath::FromInt(prefix[k]), digits), digits);
        n += k;
        if (fmath::IsZero(t) || DecimalExponent(sum) - DecimalExponent(t) > settledDigits) return sum;
    }
}

namespace {

Float Size(const Float& x) { return fmath::Abs(x); }
Float Size(const Complex& z) { return Norm1(z); }

template <class Number>
Number SumToSmallest(const Number& w, int a, int b) {
    Number t(Float(1));
    Number sum = t;
    Float size(1);
    LoopGuard guard(kMaxSeriesTerms);
    for (int n = 1;; ++n) {
        guard.Step();
        const Number next = Trimmed(t * Trimmed(w * Float(a * n + b)));
        const Float nextSize = Size(next);
        if (nextSize > size) break;
        t = next;
        size = nextSize;
        sum = Trimmed(sum + t);
        if (Converged(t, sum)) break;
    }
    return sum;
}

}  // namespace

Float SumToSmallestTerm(const Float& w, int a, int b) { return SumToSmallest(w, a, b); }
Complex SumToSmallestTerm(const Complex& w, int a, int b) { return SumToSmallest(w, a, b); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
