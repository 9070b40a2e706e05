// Bessel functions of a large real argument by Hankel's expansions
// (Abramowitz and Stegun 9.2.5-9.2.10, 9.7.1-9.7.2): with
// a_k(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2k-1)^2) / (k! 8^k),
//   J, Y = sqrt(2 / (pi x)) (P cos chi -+ Q sin chi ...), chi = x - (nu/2 + 1/4) pi,
//   I = e^x / sqrt(2 pi x) sum (-1)^k a_k / x^k,  K = sqrt(pi / (2x)) e^-x sum a_k / x^k.
// The sums stop at a term below the working precision; where the terms grow
// again first (nu^2 large against x) the caller takes another method. The
// neglected part of I is e^-2x relative, below the precision from the
// kernels' threshold on. Accuracy: about 34 digits (AP), the double's rounding.
#include "specfun/Bessel.h"

#include "FloatHelpers.h"
#include "specfun/BesselSupport.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

// The four sums of the expansion at x: P, Q (alternating even and odd
// terms), S = sum t_k and A = sum (-1)^k t_k. False when they do not settle.
struct HankelSums {
    Float p, q, s, a;
};

// Digits the sums may lose to terms larger than they are.
constexpr int kAllowedLoss = ZEL_CORE_IS_AP ? 8 : 2;

bool SumHankel(const Float& nu, const Float& x, HankelSums& out) {
    const Float mu4 = Mul(Mul(Float(4), nu), nu);
    const Float eightX = Mul(Float(8), x);
    Float term(1), previous(1);
    out.p = Float(1);
    out.q = Float(0);
    out.s = Float(1);
    out.a = Float(1);
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const Float odd = FromInt(2 * k - 1);
        term = Div(Mul(term, Sub(mu4, Mul(odd, odd))), Mul(eightX, FromInt(k)));
        if (fmath::IsZero(term)) return true;
        // A term this large leaves too few digits in sums of size about 1.
        if (DecimalExponent(term) > kAllowedLoss) return false;
        // Past the order the terms only grow once they diverge.
        if (FromInt(k) > nu + Float(1) && fmath::Abs(term) > fmath::Abs(previous)) return false;
        previous = term;
        const bool kOdd = k % 2 == 1;
        const bool negative = (kOdd ? (k - 1) / 2 : k / 2) % 2 == 1;
        Float& target = kOdd ? out.q : out.p;
        target = negative ? Sub(target, term) : Add(target, term);
        out.s = Add(out.s, term);
        out.a = kOdd ? Sub(out.a, term) : Add(out.a, term);
        const Float pq = fmath::Abs(out.p) + fmath::Abs(out.q);
        const Float scale = fmath::Max(pq, fmath::Abs(out.a));
        if (!Converged(term, scale)) continue;
        // Every sum keeps its digits (else another method is asked for).
        const Float absA = fmath::Abs(out.a), absS = fmath::Abs(out.s);
        const Float least = pq < absA ? pq : absA;
        const Float smallest = least < absS ? least : absS;
        return !fmath::IsZero(smallest) && -DecimalExponent(smallest) <= kAllowedLoss;
    }
}

}  // namespace

bool HankelJY(const Float& nu, const Float& x, Float* j, Float* y) {
    HankelSums sums;
    if (!SumHankel(nu, x, sums)) return false;
    // cos chi and sin chi from x and phi = (nu/2 + 1/4) pi separately: x is
    // reduced by the number's own, longer pi.
    Float sx, cx;
    SinCosWork(x, sx, cx);
    const Float phase = Add(Mul(nu, Half()), Quarter());
    const Float cphi = CosPi(phase), sphi = SinPi(phase);
    const Float cchi = Add(Mul(cx, cphi), Mul(sx, sphi));
    const Float schi = Sub(Mul(sx, cphi), Mul(cx, sphi));
    const Float factor = WorkSqrt(Div(Mul(Float(2), InvPi()), x));
    if (j) *j = Mul(factor, Sub(Mul(sums.p, cchi), Mul(sums.q, schi)));
    if (y) *y = Mul(factor, Add(Mul(sums.p, schi), Mul(sums.q, cchi)));
    return true;
}

bool HankelIK(const Float& nu, const Float& x, Float* i, Float* k) {
    HankelSums sums;
    if (!SumHankel(nu, x, sums)) return false;
    const Float root = WorkSqrt(Mul(Mul(Float(2), Pi()), x));
    if (i) *i = Div(Mul(WorkExp(x), sums.a), root);
    if (k) *k = Div(Mul(Mul(Pi(), WorkExp(-x)), sums.s), root);
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
