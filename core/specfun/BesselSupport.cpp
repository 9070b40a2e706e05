// The Bessel kernels' shared constants and small elementary helpers.
#include "specfun/BesselSupport.h"

#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

#if ZEL_CORE_IS_AP
// The AP pi is kept ten places past the working precision, so products with it do not eat into the
// working digits.
const Float& Pi() {
    static const Float value = MAPM::pi().round(kWorkPlaces + 10);
    return value;
}
const Float& Eps() {
    static const Float value = FromText("1e-38");
    return value;
}
#else
const Float& Pi() {
    static const Float value = 3.14159265358979323846;
    return value;
}
const Float& Eps() {
    static const Float value = 4.5e-16;
    return value;
}
#endif

const Float& InvPi() {
    static const Float value = Div(Float(1), Pi());
    return value;
}
const Float& Half() {
    static const Float value = FromText("0.5");
    return value;
}
const Float& Quarter() {
    static const Float value = FromText("0.25");
    return value;
}
const Float& Sqrt3() {
    static const Float value = WorkSqrt(Float(3));
    return value;
}

namespace {
// sum of x^(2k) / (2k + 1)! (sign +1) or (-1)^k x^(2k) / (2k + 1)!, |x| <= 1.
Float OddSeriesOverX(const Float& x, bool alternate) {
    // The series is built term by term: each term is the previous one times x^2 / ((2k)(2k+1)), so
    // k = 1 gives x^2/6 = x^2/3!. The alternating form subtracts the odd-k terms, giving sin(x)/x;
    // the other gives sinh(x)/x. The loop ends when Converged accepts the term, or after 199
    // terms.
    const Float x2 = Mul(x, x);
    Float term(1), sum(1);
    for (int k = 1; k < 200; ++k) {
        term = Div(Mul(term, x2), FromInt(static_cast<std::int64_t>(2 * k) * (2 * k + 1)));
        sum = alternate && (k % 2 == 1) ? Sub(sum, term) : Add(sum, term);
        if (Converged(term, sum)) break;
    }
    return sum;
}
}  // namespace

Float DivBySinc(const Float& x) {
    // For |x| <= 1 the reciprocal of the sin(x)/x series gives x / sin x, which is 1 at x = 0
    // instead of 0/0. Beyond that the direct quotient is used.
    if (fmath::Abs(x) <= Float(1)) return Div(Float(1), OddSeriesOverX(x, true));
    Float s, c;
    SinCosWork(x, s, c);
    return Div(x, s);
}

Float SinhOverX(const Float& x) {
    // The series avoids the cancellation in e^x - e^-x for small |x|.
    if (fmath::Abs(x) <= Float(1)) return OddSeriesOverX(x, false);
    const Float e = WorkExp(x);
    return Div(Mul(Sub(e, Div(Float(1), e)), Half()), x);
}

Float CosHWork(const Float& x) {
    // One exponential serves both halves: e^-x is taken as 1/e^x.
    const Float e = WorkExp(x);
    return Mul(Add(e, Div(Float(1), e)), Half());
}

void SinCosWork(const Float& x, Float& s, Float& c) {
#if ZEL_CORE_IS_AP
    fmath::ReducibleAngle(x).sincos(s, c, kWorkPlaces);
#else
    s = std::sin(x);
    c = std::cos(x);
#endif
}

// Both builds work out zeta = (2/3) t^(3/2), but they guard it differently. AP: t has e + 1 digits
// before the point, so t^(3/2) has about 1.5 (e + 1). For t = 1000 (e = 3) that gives before =
// 12/2 + 1 = 7, against the 5 digits of zeta = 21082. The result then keeps kWorkPlaces + 2 places
// after the point. Double: the negated test also throws when zeta is NaN.
Float OscillationPhase(const Float& t) {
#if ZEL_CORE_IS_AP
    // zeta has about 1.5 (e + 1) digits before the point, e that of t.
    const std::int64_t before = (3 * (static_cast<std::int64_t>(DecimalExponent(t)) + 1)) / 2 + 1;
    if (before > MAPM::kMaxTrigExponent) throw CannotBeEvaluatedError();
    const int places = kWorkPlaces + 2 + static_cast<int>(before > 0 ? before : 0);
    const Float power = (t * t.sqrt(places)).round(places);
    return (power * Float(2)).divide(Float(3), places);
#else
    const Float zeta = Mul(Div(Float(2), Float(3)), Mul(t, std::sqrt(t)));
    if (!(zeta <= kMaxDoublePhase)) throw CannotBeEvaluatedError();
    return zeta;
#endif
}

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
