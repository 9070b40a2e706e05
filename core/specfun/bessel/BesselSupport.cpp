// The Bessel kernels' shared constants and small elementary helpers.
#include "specfun/bessel/BesselSupport.h"

#include <cmath>
#include <string>

#include "Constants.h"
#include "FloatHelpers.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

namespace {
// A constant at the working digits (plus guard digits), one per thread,
// remade when the digits change.
template <class Make>
const Float& AtWorkDigits(const ThreadCache<Float>& cache, Make make) {
    return cache.At(WorkDigits(), make);
}
}  // namespace

Complex MeteredProduct(const Complex& u, const Complex& v) {
    // A real factor scales each part: nothing cancels.
    if (fmath::IsZero(u.im)) return v * u.re;
    if (fmath::IsZero(v.im)) return u * v.re;
    const Float rr = Mul(u.re, v.re), ii = Mul(u.im, v.im), ri = Mul(u.re, v.im), ir = Mul(u.im, v.re);
    const Complex out(Sub(rr, ii), Add(ri, ir));
    if (!fmath::IsZero(out.re)) RecordLoss(fmath::Max(fmath::Abs(rr), fmath::Abs(ii)), out.re);
    if (!fmath::IsZero(out.im)) RecordLoss(fmath::Max(fmath::Abs(ri), fmath::Abs(ir)), out.im);
    return out;
}

Complex MeteredAdd(const Complex& u, const Complex& v) {
    const Complex out(Add(u.re, v.re), Add(u.im, v.im));
    if (!fmath::IsZero(out.re)) RecordLoss(fmath::Max(fmath::Abs(u.re), fmath::Abs(v.re)), out.re);
    if (!fmath::IsZero(out.im)) RecordLoss(fmath::Max(fmath::Abs(u.im), fmath::Abs(v.im)), out.im);
    return out;
}

// Seven digits below the working ones (the double: two units of its last place).
const Float& Eps() {
    if constexpr (!fmath::kLimitsFollowDigits) {
        static const Float value = fmath::KeptForProcess(FromText("4.5e-16"));
        return value;
    }
    static const ThreadCache<Float> value;
    return AtWorkDigits(value, [](int digits) { return FromText(("1e-" + std::to_string(digits - 7)).c_str()); });
}

const Float& LentzFloor() {
    if constexpr (!fmath::kLimitsFollowDigits) return g_Tiny;
    static const ThreadCache<Float> value;
    return AtWorkDigits(value, [](int digits) { return FromText(("1e-" + std::to_string(2 * digits + 20)).c_str()); });
}

const Float& Third() {
    static const ThreadCache<Float> value;
    return AtWorkDigits(value, [](int digits) { return Div(Float(1), Float(3), digits); });
}

const Float& TwoThirds() {
    static const ThreadCache<Float> value;
    return AtWorkDigits(value, [](int digits) { return Div(Float(2), Float(3), digits); });
}

const Float& Sqrt3() {
    static const ThreadCache<Float> value;
    return AtWorkDigits(value, [](int digits) { return Sqrt(Float(3), digits); });
}

namespace {
// sum of x^(2k) / (2k + 1)! (sign +1) or (-1)^k x^(2k) / (2k + 1)!, |x| <= 1:
// no term cancels (the sum lies in [sin 1, sinh 1]).
template <class N>
N OddSeriesOverX(const N& x, bool alternate) {
    const N x2 = alternate ? -Mul(x, x) : Mul(x, x);
    const MeteredSum<N> s = SumConvergent(N(Float(1)), [&](int k, const N& term) {
        return Div(Mul(term, x2), N(FromInt(static_cast<std::int64_t>(2 * k) * (2 * k + 1))));
    });
    s.Report();
    return s.value;
}

template <class N>
N SinhOverXOf(const N& x) {
    if (AbsN(x) <= Float(1)) return OddSeriesOverX(x, false);
    const N e = Exp(x);
    return Div(Mul(Sub(e, Div(N(Float(1)), e)), g_Half), x);
}
}  // namespace

Float DivBySinc(const Float& x) {
    if (fmath::Abs(x) <= Float(1)) return Div(Float(1), OddSeriesOverX(x, true));
    Float s, c;
    SinCosWork(x, s, c);
    return Div(x, s);
}

Float SinhOverX(const Float& x) { return SinhOverXOf(x); }
Complex SinhOverX(const Complex& z) { return SinhOverXOf(z); }

Float CosHWork(const Float& x) {
    const Float e = Exp(x);
    return Mul(Add(e, Div(Float(1), e)), g_Half);
}

void SinCosWork(const Float& x, Float& s, Float& c) { SinCosW(x, s, c); }

Float OscillationPhase(const Float& t) {
    if constexpr (kCarriesLostDigits) {
        // zeta has about 1.5 (e + 1) digits before the point, e that of t.
        const std::int64_t before = (3 * (static_cast<std::int64_t>(DecimalExponent(t)) + 1)) / 2 + 1;
        if (before > kMaxAngleExponent) throw CannotBeEvaluatedError();
        const int digits = WorkDigits() + 2 + static_cast<int>(before > 0 ? before : 0);
        const Float power = Rnd(t * Sqrt(t, digits), digits);
        return Div(power * Float(2), Float(3), digits);
    } else {
        const Float zeta = Mul(Div(Float(2), Float(3)), Mul(t, Sqrt(t)));
        if (!(zeta <= Float(kMaxDoublePhase))) throw CannotBeEvaluatedError();
        return zeta;
    }
}

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
