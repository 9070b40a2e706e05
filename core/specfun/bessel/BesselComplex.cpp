// Bessel functions of complex argument. Per region, for a real order:
// - z off the real axis, |z| below Hankel's reach (HankelServes; the double
//   build up to 2), |nu| up to kSeriesMaxOrder:
//   the power series (z/2)^nu / Gamma(nu + 1) sum (-+z^2/4)^k / (k! (nu + 1)_k)
//   for J and I, for K and Y the logarithmic series of an integer order or
//   the reflection formulas below (|sin(nu pi)| >= kSineAtLeast), all summed
//   to the working digits and taken where they lose at most
//   kSeriesAllowedLoss of them (the terms grow to about e^|z|, J and Y to
//   e^|Im z|, I to e^|Re z|, K to e^-Re z). The terms are counted first in
//   doubles, and the sums, polynomials in z^2/4 with real coefficients, go
//   by blocks of powers (BlockSum): a length fixed beforehand, so not term
//   by term on the metered driver (its error the rounding of the planned
//   largest term, the terms left out below it); a part far below the
//   others runs term by term on the driver instead; the coefficients of
//   the logarithmic series of orders below 10 are made once;
// - K and Y of a half-integer order up to 60 off the real axis: Hankel's
//   sums, which end after nu + 1/2 terms, where their terms leave the
//   digits a result promises (BesselHankel.cpp);
// - z beside the positive real axis (its imaginary part times the wave
//   number below 1e-6): I and K by the Taylor series about the real point
//   (BesideAxis.cpp), each part to its own digits; J and Y beside the
//   imaginary axis come from there (Y's smaller part there, about
//   (2/pi) K_nu(|y|), lies some e^-2|y| below the value, beyond what
//   Hankel's sums of I hold on their Stokes line);
// - otherwise, Re z >= 0: I and K by Steed's and Temme's method in complex
//   arithmetic (the real kernel's template, BesselSteed.cpp: CF1 for I'/I,
//   Temme's series for |z| < 8 (AP) / 2 (double),
//   Temme's CF2 from there on, the Wronskian), or Hankel's expansions from
//   |z| = 45 (AP) / 20 (double);
// - J and Y in the closed upper right quadrant from I and K at -iz:
//   J = e^(i nu pi/2) I_nu(-iz), Y = i J - (2/pi) e^(-i nu pi/2) K_nu(-iz),
//   the other quadrants by conjugation and the continuation formulas
//   f(z e^(+-i pi)) (so no sum cancels beyond the zeros of the functions);
// - real z: the real kernels, and the continuation for z < 0;
// - negative orders by the reflection formulas, J_-n = (-1)^n J_n, I_-n = I_n.
// A complex (not real) order takes the power series
// (z/2)^nu sum (-+z^2/4)^k / (k! Gamma(nu + k + 1)) for J and I, and
// K = (pi/2) (I_-nu - I_nu) / sin(nu pi), Y = (cos(nu pi) J_nu - J_-nu) / sin(nu pi);
// both orders share one gamma function,
// 1 / Gamma(1 - nu) = sin(nu pi) Gamma(1 + nu) / (nu pi). A sum that loses
// more digits than the working precision spares, or a difference that
// cancels beyond the complex gamma function's digits, is taken again at the
// precision the loss asks for (the same passes at raised working digits; AP,
// up to kMaxRaisedDigits), and refused in the double build; each part of
// the value is judged against its own size (beside an integer order one
// part of the difference cancels twice the digits of the other). K and Y of
// an order nu + i eps with eps^3 below the working digits (AP): the Taylor
// series in the order from real orders beside nu (ByOrderTaylor), where the
// reflection would cancel the digits of eps twice over. The double build
// takes complex orders in its wide floats (WideComplexOrder,
// BesselQuadOrder.cpp: each part to the double's digits), and refuses where
// they keep too few.
// Each part of a value tells the loss meter what it keeps against its own
// size: the series and Hankel's sums from their terms part by part, Steed's
// method against the whole value, the continuation and rotation formulas
// by what each part cancels (MeteredProduct, MeteredAdd); the entry's rerun
// carries the digits a far smaller part needs. Accuracy: about 34
// significant digits in each part (AP; complex orders at least 29), 1e-14
// relative (double), absolute beside the zeros.
#include "specfun/bessel/Bessel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "specfun/bessel/BesideAxis.h"
#include "specfun/bessel/BesselQuad.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/gamma/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;


Complex ImagUnit() { return Complex(Float(0), Float(1)); }
// e^(i pi t) for a real t, exact at the multiples of 1/2.
Complex ExpIPi(const Float& t) { return Complex(CosPi(t), SinPi(t)); }

// Orders up to which a half-integer order takes Hankel's sums at any |z|
// where they serve (they end after nu + 1/2 terms).
constexpr int kFiniteHankelUpTo = 60;

bool FiniteHankel(const Float& nu, const Complex& z) {
    const Float twice = nu + nu;
    if (!IsInteger(twice) || !IsOdd(twice) || fmath::Abs(nu) > Float(kFiniteHankelUpTo)) return false;
    return FiniteHankelServes(fmath::Abs(nu), z);
}

// Digits Steed's fractions keep against the whole value (they stop at Eps()).
int SteedKept() { return WorkDigits() - kSettleGuardDigits; }

void RightHalfIK(const Float& nu, const Complex& z, Complex* i, Complex* k) {
    // Beside the real axis each part by the Taylor series about it: a part
    // of the size of e^-|z| there (Y's beside the imaginary axis) lies
    // below what Hankel's sums and Steed's fractions hold.
    if (ModifiedBesideRealAxis(nu, z, i, k)) return;
    if ((HankelServes(fmath::ToDouble(Abs(z))) || FiniteHankel(nu, z)) && HankelIK(nu, z, i, k)) return;
    SteedIK(nu, z, i, k, static_cast<Complex*>(nullptr), static_cast<Complex*>(nullptr));
    // Their error is relative to the whole value: a far smaller part keeps
    // only the digits above it.
    if (i) RecordWholeLoss(*i, SteedKept());
    if (k) RecordWholeLoss(*k, SteedKept());
}

// I_nu(iy) = e^(i nu pi/2) J_nu(y) and K_nu(iy) = -(i pi/2) e^(-i nu pi/2) (J_nu(y) - i Y_nu(y))
// for y > 0, their conjugates for y < 0: exact zero parts where the order
// makes them.
void ImaginaryAxisIK(const Float& nu, const Float& y, Complex* i, Complex* k) {
    Float j, yv;
    BesselJYOfOrder(nu, fmath::Abs(y), &j, k ? &yv : nullptr);
    const Complex turn = ExpIPi(Mul(nu, g_Half));
    Complex iv = turn * Complex(j);
    Complex kv;
    if (k) kv = MeteredProduct(Conj(turn), Complex(Float(0), -Mul(g_Half, Pi())) * Complex(j, -yv));
    if (IsNegative(y)) {
        iv = Conj(iv);
        kv = Conj(kv);
    }
    if (i) *i = iv;
    if (k) *k = kv;
}

}  // namespace

void BesselIKOfOrder(const Float& nu, const Complex& z, Complex* i, Complex* k) {
    if (z.IsReal() && IsPositive(z.re)) {
        Float ri, rk;
        BesselIKOfOrder(nu, z.re, i ? &ri : nullptr, k ? &rk : nullptr);
        if (i) *i = Complex(ri);
        if (k) *k = Complex(rk);
        return;
    }
    if (fmath::IsZero(z.re)) {
        ImaginaryAxisIK(nu, z.im, i, k);
        return;
    }
    if (IsPositive(z.re)) {
        RightHalfIK(nu, z, i, k);
        return;
    }
    // Neither zero, positive nor negative: a NaN part of the double build,
    // which the reflection below would hand back to itself for ever.
    if (!IsNegative(z.re)) throw CannotBeEvaluatedError();
    // z = w e^(+-i pi) with Re w > 0: I(z) = e^(+-i nu pi) I(w),
    // K(z) = e^(-+i nu pi) K(w) -+ i pi I(w); the upper sign for Im z >= 0.
    const Complex w = -z;
    Complex iw, kw;
    BesselIKOfOrder(nu, w, &iw, k ? &kw : nullptr);
    const bool upper = !IsNegative(z.im);
    const Complex turn = upper ? ExpIPi(nu) : Conj(ExpIPi(nu));
    if (i) *i = MeteredProduct(turn, iw);
    if (k) {
        const Complex piI = ImagUnit() * Pi() * iw;
        *k = MeteredAdd(MeteredProduct(Conj(turn), kw), upper ? -piI : piI);
    }
}

void BesselJYOfOrder(const Float& nu, const Complex& z, Complex* j, Complex* y) {
    if (z.IsReal()) {
        Float rj, ry;
        if (IsPositive(z.re)) {
            BesselJYOfOrder(nu, z.re, j ? &rj : nullptr, y ? &ry : nullptr);
            if (j) *j = Complex(rj);
            if (y) *y = Complex(ry);
            return;
        }
    }
    if (IsNegative(z.re)) {
        // z = w e^(+-i pi): J(z) = e^(+-i nu pi) J(w),
        // Y(z) = e^(-+i nu pi) Y(w) +- 2i cos(nu pi) J(w).
        const Complex w = -z;
        Complex jw, yw;
        BesselJYOfOrder(nu, w, &jw, y ? &yw : nullptr);
        const bool upper = !IsNegative(z.im);
        const Complex turn = upper ? ExpIPi(nu) : Conj(ExpIPi(nu));
        if (j) *j = MeteredProduct(turn, jw);
        if (y) {
            const Complex cross = ImagUnit() * Mul(Float(2), CosPi(nu)) * jw;
            *y = MeteredAdd(MeteredProduct(Conj(turn), yw), upper ? cross : -cross);
        }
        return;
    }
    if (IsNegative(z.im)) {
        // The conjugate of the values at conj z (a real order).
        Complex jc, yc;
        BesselJYOfOrder(nu, Conj(z), j ? &jc : nullptr, y ? &yc : nullptr);
        if (j) *j = Conj(jc);
        if (y) *y = Conj(yc);
        return;
    }
    // The closed upper right quadrant: zeta = -iz has Re zeta >= 0.
    const Complex zeta(z.im, -z.re);
    Complex iz, kz;
    BesselIKOfOrder(nu, zeta, &iz, y ? &kz : nullptr);
    const Complex jv = MeteredProduct(ExpIPi(Mul(nu, g_Half)), iz);
    if (j) *j = jv;
    if (y) *y = MeteredAdd(ImagUnit() * jv, -(MeteredProduct(Conj(ExpIPi(Mul(nu, g_Half))), kz) * Mul(Float(2), InvPi())));
}

namespace {

// ---- real orders of either sign -------------------------------------------------------

enum class Kind { kJ, kY, kI, kK };

// The series below Hankel's reach in a build that carries the digits the
// series lose to their growing terms (about |z| log10 e); the double build
// takes Steed's method from |z| = 2 on.
constexpr double kDoubleSeriesUpTo = 2;
bool SeriesServes(double modulus) { return kCarriesLostDigits ? !HankelServes(modulus) : modulus <= kDoubleSeriesUpTo; }
// The reflection formulas are taken for |sin(nu pi)| from this on.
const double kSineAtLeast = 0.01;
// Orders up to which the series is tried (its prefactor stays in range).
constexpr int kSeriesMaxOrder = 60;
// Integer orders up to this take (z/2)^n / n! by products.
constexpr int kProductPowerUpTo = 20;

// 1 / Gamma(1 + nu) for a real nu, |nu| <= kSeriesMaxOrder.
Float RecipGamma1Plus(const Float& nu) {
    Float plus;
    RecipGammaPair(nu, &plus, nullptr);
    return plus;
}

// (z/2)^nu / Gamma(nu + 1) for a real nu, |nu| <= kSeriesMaxOrder, not a
// negative integer.
Complex SeriesPrefactor(const Float& nu, const Complex& half) {
    if (IsInteger(nu) && !IsNegative(nu) && nu <= Float(kProductPowerUpTo)) {
        Complex power(Float(1));
        for (std::int64_t i = 1, n = ToInt64(nu); i <= n; ++i) power = power * half / FromInt(i);
        return power;
    }
    return Exp(Ln(half) * nu) * RecipGamma1Plus(nu);
}

// 1/j at the default working digits, cached for the small j the series meet.
constexpr std::int64_t kCachedReciprocals = 256;

const Float* ReciprocalTable() {
    static const std::vector<Float> table = [] {
        std::vector<Float> t(kCachedReciprocals);
        for (std::int64_t j = 1; j < kCachedReciprocals; ++j) t[j] = Div(Float(1), FromInt(j), kDefaultWorkDigits);
        fmath::KeepEachForProcess(t);
        return t;
    }();
    return table.data();
}

// h += 1/j, j >= 1. A sum with h = 0 would share the cached number, which
// other threads read: h then takes a number of its own.
void AddReciprocal(Float& h, std::int64_t j) {
    if (j >= kCachedReciprocals || WorkDigits() != kDefaultWorkDigits) h = Add(h, Div(Float(1), FromInt(j)));
    else if (fmath::IsZero(h)) h = Detached(ReciprocalTable()[j]);
    else h = Add(h, ReciprocalTable()[j]);
}

// 1 / (a b), a, b >= 1.
Float ReciprocalProduct(std::int64_t a, std::int64_t b) {
    if (a < kCachedReciprocals && b < kCachedReciprocals && WorkDigits() == kDefaultWorkDigits)
        return Mul(ReciprocalTable()[a], ReciprocalTable()[b]);
    return Div(Float(1), Mul(FromInt(a), FromInt(b)));
}

// The logarithmic series' coefficients 1 / (k! (n + k)!/n!) and their
// products with H_k + H_(n+k), k = 0 ... count - 1.
struct LogCoefficients {
    std::vector<Float> plain, weighted;
};

LogCoefficients MakeLogCoefficients(std::int64_t n, int count) {
    LogCoefficients t;
    t.plain.reserve(count);
    t.weighted.reserve(count);
    // Running harmonic numbers H_k and H_(n+k).
    Float hk(0), hnk(0);
    for (std::int64_t i = 1; i <= n; ++i) AddReciprocal(hnk, i);
    Float c(1);
    t.plain.push_back(c);
    t.weighted.push_back(hnk);
    for (LoopGuard guard(kMaxSeriesTerms); guard.Steps() + 1 < count; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        c = Mul(c, ReciprocalProduct(k, n + k));
        AddReciprocal(hk, k);
        AddReciprocal(hnk, n + k);
        t.plain.push_back(c);
        t.weighted.push_back(Mul(c, Add(hk, hnk)));
    }
    return t;
}

// The small orders' coefficients at the default working digits, each made
// once when first asked (they depend on n alone).
constexpr std::int64_t kCachedLogOrders = 10;
constexpr int kCachedLogTerms = 160;

const LogCoefficients* CachedLogCoefficients(std::int64_t n) {
    if (n < 0 || n >= kCachedLogOrders || WorkDigits() != kDefaultWorkDigits) return nullptr;
    static LogCoefficients tables[kCachedLogOrders];
    static std::once_flag made[kCachedLogOrders];
    std::call_once(made[n], [n] {
        tables[n] = MakeLogCoefficients(n, kCachedLogTerms);
        fmath::KeepEachForProcess(tables[n].plain);
        fmath::KeepEachForProcess(tables[n].weighted);
    });
    return &tables[n];
}

// log10 |z|, in doubles.
double Log10Modulus(const Complex& z) {
    return std::log10(std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im)));
}

// The terms a series takes and the decimal exponent of its largest term,
// planned in doubles from log10 of the terms.
struct TermPlan {
    int last = 0;      // the last index summed
    int largest = 0;   // decimal exponent of the largest term (at least 0: the first is 1)
};

// sqrt 2 bounds |re| + |im| against the modulus the plan estimates.
constexpr double kLog10Sqrt2 = 0.150515;

// Terms below the largest by the working digits and one more change nothing.
bool PlanEnds(double logTerm, double logLargest) { return logTerm < logLargest - (WorkDigits() + 1); }

// Below this |nu + k| is taken from the exact sum, not from doubles.
constexpr double kNearPoleFactor = 1e-3;

// The power series' terms (+-z^2/4)^k / (k! (nu + 1)_k).
TermPlan PlanPowerSum(const Float& nu, double logW) {
    const double order = fmath::ToDouble(nu);
    double logTerm = 0, logLargest = 0;
    TermPlan plan;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const int k = guard.Steps() + 1;
        // Beside a negative integer order nu + k vanishes in doubles: take it exactly.
        double factor = std::fabs(order + k);
        if (factor < kNearPoleFactor) factor = std::fabs(fmath::ToDouble(nu + Float(k)));
        logTerm += logW - std::log10(static_cast<double>(k)) - std::log10(factor);
        if (logTerm > logLargest) logLargest = logTerm;
        // Past -nu the factors k (nu + k) only grow.
        if (k > std::fabs(order) + 1 && PlanEnds(logTerm, logLargest)) {
            plan.last = k;
            break;
        }
    }
    plan.largest = static_cast<int>(std::floor(logLargest + kLog10Sqrt2));
    return plan;
}

// The logarithmic series' weighted terms (H_k + H_(n+k)) u_k; the plain
// terms u_k are never larger.
TermPlan PlanLogarithmicSum(std::int64_t n, double logW) {
    double logTerm = 0, logLargest = 0, logPlainLargest = 0, harmonic = 0;
    for (std::int64_t i = 1; i <= n; ++i) harmonic += 1.0 / static_cast<double>(i);
    TermPlan plan;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const double kd = static_cast<double>(k), nk = static_cast<double>(n + k);
        logTerm += logW - std::log10(kd) - std::log10(nk);
        harmonic += 1.0 / kd + 1.0 / nk;
        const double logWeighted = logTerm + std::log10(harmonic);
        if (logWeighted > logLargest) logLargest = logWeighted;
        if (logTerm > logPlainLargest) logPlainLargest = logTerm;
        if (PlanEnds(logWeighted, logLargest) && PlanEnds(logTerm, logPlainLargest)) {
            plan.last = static_cast<int>(k);
            break;
        }
    }
    plan.largest = static_cast<int>(std::floor(logLargest + kLog10Sqrt2));
    return plan;
}

// A series' value and the decimal exponent of its largest term.
struct SeriesPart {
    Complex value;
    int largest = 0;
};

int ExponentOf(const Complex& z) {
    const Float size = SeriesSize(z);
    return fmath::IsZero(size) ? 0 : DecimalExponent(size);
}

// Whether the series of the given kind is worth trying at z (0 < |z|): the
// terms grow to about e^|z|, J and Y to e^|Im z|, I to e^|Re z|, K falls as
// e^-Re z; the check of the result has the last word.
bool SeriesTried(Kind kind, const Float& nu, const Complex& z) {
    if (fmath::Abs(nu) > Float(kSeriesMaxOrder)) return false;
    const double re = fmath::ToDouble(z.re), im = fmath::ToDouble(z.im);
    const double modulus = std::sqrt(re * re + im * im);
    if (!SeriesServes(modulus)) return false;
    double kept = 0;
    switch (kind) {
    case Kind::kJ:
    case Kind::kY: kept = std::fabs(im); break;
    case Kind::kI: kept = std::fabs(re); break;
    default: kept = -re; break;
    }
    return (modulus - kept) * kLog10E <= kSeriesAllowedLoss;
}

// (z/2)^nu / Gamma(nu + 1) sum (+-z^2/4)^k / (k! (nu + 1)_k): J_nu(z), or
// I_nu(z) when `modified`, for a real nu not a negative integer.
// `power`, when given, is (z/2)^nu.
// `power` and `recip`, when given, are (z/2)^nu and 1 / Gamma(1 + nu).
SeriesPart PowerSum(const Float& nu, const Complex& z, bool modified, const Complex* power = nullptr,
                    const Float* recip = nullptr) {
    const Complex half = z * g_Half;
    const Complex square = half * half;
    const Complex w = modified ? square : -square;
    const TermPlan plan = PlanPowerSum(nu, Log10Modulus(w));
    const BlockPowers powers(w, plan.last);
    BlockSum series(powers);
    Float c(1);
    series.Add(c);
    for (LoopGuard guard(kMaxSeriesTerms); guard.Steps() < plan.last; guard.Step()) {
        const Float k = FromInt(guard.Steps() + 1);
        c = Div(c, Mul(k, Add(nu, k)));
        series.Add(c);
    }
    const Complex sum = series.Total();
    const int largest = plan.largest;
    Complex prefactor;
    if (power) prefactor = *power * (recip ? *recip : RecipGamma1Plus(nu));
    else prefactor = SeriesPrefactor(nu, half);
    return {prefactor * sum, largest + ExponentOf(prefactor)};
}

// K_n(z) (Y_n(z) when not `modified`) of an integer order 0 <= n by the
// logarithmic series (Abramowitz and Stegun 9.6.11, 9.1.11), with
// u_k = (+-z^2/4)^k / (k! (n + 1)_k), P = (z/2)^n / n!, F the finite sum:
//   K_n = (z/2)^-n F / 2 + (-1)^(n+1) ln(z/2) P sum u_k + (-1)^n P sum psi_k u_k / 2,
//   Y_n = -(z/2)^-n F / pi + (2/pi) ln(z/2) P sum u_k - P sum psi_k u_k / pi,
// psi_k = psi(k + 1) + psi(n + k + 1) = H_k + H_(n+k) - 2 gamma.
SeriesPart LogarithmicSum(std::int64_t n, const Complex& z, bool modified) {
    const Complex half = z * g_Half;
    const Complex square = half * half;
    const Complex w = modified ? square : -square;
    const TermPlan plan = PlanLogarithmicSum(n, Log10Modulus(w));
    const BlockPowers powers(w, plan.last);
    BlockSum plain(powers), weightedSum(powers);
    const LogCoefficients* cached = plan.last < kCachedLogTerms ? CachedLogCoefficients(n) : nullptr;
    LogCoefficients made;
    if (!cached) made = MakeLogCoefficients(n, plan.last + 1);
    const LogCoefficients& coefficients = cached ? *cached : made;
    for (int k = 0; k <= plan.last; ++k) {
        plain.Add(coefficients.plain[k]);
        weightedSum.Add(coefficients.weighted[k]);
    }
    const Complex sum = plain.Total(), weighted = weightedSum.Total();
    const int largest = plan.largest;
    const Float twoGamma = Trimmed(EulerGammaW(WorkDigits() + 1) * Float(2));
    const Complex psiSum = weighted - sum * twoGamma;
    const Complex p = SeriesPrefactor(FromInt(n), half);
    const Complex lnHalf = Ln(half);
    // The finite sum: (n - k - 1)! / k! (-+z^2/4)^k, k < n.
    Complex finite;
    if (n > 0) {
        const Complex v = modified ? -square : square;
        Float c(1);
        for (std::int64_t i = 2; i < n; ++i) c = Mul(c, FromInt(i));   // (n - 1)!
        Complex power(Float(1));
        for (std::int64_t k = 0; k < n; ++k) {
            finite = finite + power * c;
            if (k + 1 < n) {
                power = power * v;
                c = Div(c, FromInt((n - k - 1) * (k + 1)));
            }
        }
        Complex inverse(Float(1));
        for (std::int64_t i = 0; i < n; ++i) inverse = inverse / half;
        finite = finite * inverse;
    }
    const int largestExponent =
        std::max(largest + ExponentOf(p) + std::max(0, ExponentOf(lnHalf)), ExponentOf(finite));
    const bool odd = n % 2 == 1;
    Complex value;
    if (modified) {
        const Complex logPart = lnHalf * p * sum;
        const Complex psiPart = p * psiSum * g_Half;
        value = finite * g_Half + (odd ? logPart - psiPart : psiPart - logPart);
    } else {
        value = (lnHalf * p * sum * Float(2) - finite - p * psiSum) * InvPi();
    }
    return {value, largestExponent};
}

// The value of a part. A loss beyond what SeriesTried allowed for the
// terms' growth means a value beside a zero: the decimal build carries the
// digits it lost (the meter reruns the entry), the double build takes
// another way.
bool Kept(const Complex& value, int largest, Complex& out) {
    if (!kCarriesLostDigits && SeriesLoss(largest, SeriesSize(value)) > kSeriesAllowedLoss) return false;
    // A sum that cancelled to nothing kept none of its digits.
    if (value.IsZero()) RecordLoss(kTotalLoss);
    else RecordPartsLoss(largest, value);
    out = value;
    return true;
}


}  // namespace

namespace {

// Whether a part of a series' value lies further below the series' largest
// term than a sum may lose: its digits are then judged against its own terms.
bool PartFarBelow(const Complex& value, int largest) {
    const auto below = [&](const Float& part) {
        return !fmath::IsZero(part) && largest - Magnitude(part) > kSeriesAllowedLoss;
    };
    return below(value.re) != below(value.im);
}

// The power series of J (I) term by term on the metered driver, each part
// against its own terms (z beside an axis: 1 - z^2/4 keeps a part far below
// the other); false where a part still falls short of the digits a result
// promises.
bool FirstKindByTerms(const Float& nu, const Complex& z, bool modified, Complex& out) {
    const Complex half = z * g_Half;
    const Complex w = modified ? half * half : -(half * half);
    const MeteredSum<Complex> sum = SumConvergent(Complex(Float(1)), [&](int k, const Complex& term) {
        const Float kf = FromInt(k);
        return term * w / Mul(kf, Add(nu, kf));
    });
    const Complex prefactor = SeriesPrefactor(nu, half);
    const Complex value = prefactor * sum.value;
    if (!sum.ReachesIn(value, prefactor, ResultDigits())) return false;
    sum.ReportIn(value, prefactor);
    out = value;
    return true;
}

}  // namespace

bool FirstKindSeries(const Float& nu, const Complex& z, bool modified, Complex& out) {
    if (!SeriesTried(modified ? Kind::kI : Kind::kJ, nu, z)) return false;
    const SeriesPart part = PowerSum(nu, z, modified);
    if (PartFarBelow(part.value, part.largest) && FirstKindByTerms(nu, z, modified, out)) return true;
    return Kept(part.value, part.largest, out);
}

namespace {

// K_nu(z) or Y_nu(z) for a real nu (K: nu >= 0) and z not 0: the logarithmic series
// for an integer order, else K = (pi/2) (I_-nu - I_nu) / sin(nu pi),
// Y = (cos(nu pi) J_nu - J_-nu) / sin(nu pi).
bool SecondKindSeries(const Float& nu, const Complex& z, bool modified, Complex& out) {
    if (!SeriesTried(modified ? Kind::kK : Kind::kY, nu, z)) return false;
    if (IsInteger(nu)) {
        const SeriesPart part = LogarithmicSum(ToInt64(nu), z, modified);
        return Kept(part.value, part.largest, out);
    }
    // Orders beside an integer: 1 / Gamma(1 - nu) beside its zero, and the
    // difference, cancel; Temme's series keeps their digits.
    const Float sine = SinPi(nu);
    if (fmath::Abs(sine) < kSineAtLeast) return false;
    // (z/2)^nu once for both orders.
    const Complex power = Exp(Ln(z * g_Half) * nu);
    const Complex inverse = Complex(Float(1)) / power;
    Float recipPlus, recipMinus;
    RecipGammaPair(nu, &recipPlus, &recipMinus);
    const SeriesPart plus = PowerSum(nu, z, modified, &power, &recipPlus);
    const SeriesPart minus = PowerSum(-nu, z, modified, &inverse, &recipMinus);
    const Float cosine = CosPi(nu);
    const Complex difference = modified ? minus.value - plus.value : plus.value * cosine - minus.value;
    // Y of a half-integer order is J of the other order alone (cos(nu pi) = 0):
    // the order nu, which may lie orders of magnitude above, cancels nothing.
    const bool plusEnters = modified || !fmath::IsZero(cosine);
    const int largest = std::max(plusEnters ? plus.largest : minus.largest, minus.largest) - DecimalExponent(sine);
    const Complex value = modified ? difference * Div(Mul(g_Half, Pi()), sine) : difference / sine;
    return Kept(value, largest, out);
}

// The series where it is tried, else f. A real z keeps the real kernels
// (and, for z < 0, the exact parity of the integer orders).
template <class Fallback>
Complex BySeries(Kind kind, const Float& nu, const Complex& z, Fallback f) {
    Complex value;
    if (!z.IsReal()) {
        const bool done = kind == Kind::kJ || kind == Kind::kI
                              ? FirstKindSeries(nu, z, kind == Kind::kI, value)
                              : SecondKindSeries(nu, z, kind == Kind::kK, value);
        if (done) return value;
    }
    return f();
}

// J, I at z = 0: 1 at order 0, 0 at the other integers and Re nu > 0.
Complex AtZero(const Complex& nu) {
    if (nu.IsZero()) return Complex(Float(1));
    if ((nu.IsReal() && IsInteger(nu.re)) || IsPositive(nu.re)) return Complex();
    throw CannotBeEvaluatedError();
}

Complex OfRealOrder(Kind kind, const Float& nu, const Complex& z) {
    if (z.IsZero()) {
        if (kind == Kind::kY || kind == Kind::kK) throw CannotBeEvaluatedError();
        return AtZero(Complex(nu));
    }
    const Float m = fmath::Abs(nu);
    const bool reflect = IsNegative(nu);
    const bool integer = IsInteger(m);
    Complex a, b;
    // A negative non-integer order: the series of that order itself (K is
    // even in the order and takes the branch below).
    if (reflect && !integer && !z.IsReal() && kind != Kind::kK) {
        const bool done = kind == Kind::kY ? SecondKindSeries(nu, z, false, a)
                                           : FirstKindSeries(nu, z, kind == Kind::kI, a);
        if (done) return a;
    }
    switch (kind) {
    case Kind::kJ:
    case Kind::kY: {
        if (!reflect || integer) {
            const auto steed = [&] {
                Complex v;
                BesselJYOfOrder(m, z, kind == Kind::kJ ? &v : nullptr, kind == Kind::kY ? &v : nullptr);
                return v;
            };
            // A half-integer order: Y through Hankel's finite sums.
            a = kind == Kind::kY && !z.IsReal() && FiniteHankel(m, z) ? steed() : BySeries(kind, m, z, steed);
            return reflect && IsOdd(m) ? -a : a;
        }
        // J_-m = cos(m pi) J_m - sin(m pi) Y_m, Y_-m = sin(m pi) J_m + cos(m pi) Y_m.
        BesselJYOfOrder(m, z, &a, &b);
        const Float c = CosPi(m), s = SinPi(m);
        return kind == Kind::kJ ? MeteredAdd(a * c, -(b * s)) : MeteredAdd(a * s, b * c);
    }
    case Kind::kI:
        if (!reflect || integer) {
            return BySeries(kind, m, z, [&] {
                Complex v;
                BesselIKOfOrder(m, z, &v, nullptr);
                return v;
            });
        }
        // I_-m = I_m + (2/pi) sin(m pi) K_m.
        BesselIKOfOrder(m, z, &a, &b);
        return MeteredAdd(a, b * Mul(Mul(Float(2), InvPi()), SinPi(m)));
    default: {
        const auto steed = [&] {
            Complex v;
            BesselIKOfOrder(m, z, nullptr, &v);
            return v;
        };
        return !z.IsReal() && FiniteHankel(m, z) ? steed() : BySeries(kind, m, z, steed);
    }
    }
}

// ---- complex orders: the power series ------------------------------------------------

// sum (s z^2/4)^k / (k! (nu + 1)_k), s = -1 for J, +1 for I, summed to
// the working digits; `loss` receives the digits the sum lost to its largest
// term; the sum's errors part by part come with it. A step multiplies by
// s z^2/4 conj(nu + k) / (k |nu + k|^2): one real division.
MeteredSum<Complex> PochhammerSum(const Complex& nu, const Complex& z, bool modified, int& loss) {
    const Complex half = z * g_Half;
    const Complex w = modified ? half * half : -(half * half);
    SumLimits toWorkDigits;
    toWorkDigits.settled = WorkDigits();
    const MeteredSum<Complex> sum = SumConvergent(Complex(Float(1)), [&](int k, const Complex& term) {
        const Float re = Add(nu.re, FromInt(k));
        const Float norm = Mul(FromInt(k), Add(Mul(re, re), Mul(nu.im, nu.im)));
        if (fmath::IsZero(norm)) throw CannotBeEvaluatedError();
        return term * (w * Complex(re, -nu.im)) * Div(Float(1), norm);
    }, toWorkDigits);
    // The largest term's exponent is the error's less the digits carried.
    const int largest = sum.errors.Larger() + WorkDigits() - kSumRoundingDigits;
    loss = sum.value.IsZero() ? largest : std::max(0, largest - Magnitude(sum.value));
    return sum;
}

// Digits a value with these errors keeps short of what a sum at the working
// digits keeps at best, in its weaker part. A part that cancelled to zero
// kept none (all the working digits), unless the formula makes it exactly
// zero (`exactZeros`).
int PartsLost(const Complex& value, PartErrors errors, bool exactZeros = false) {
    // The double build cannot raise its digits: its passes keep their own test.
    if constexpr (!kCarriesLostDigits) return 0;
    if (exactZeros) {
        if (fmath::IsZero(value.re)) errors.re = kZeroMagnitude;
        if (fmath::IsZero(value.im)) errors.im = kZeroMagnitude;
    }
    return std::max(0, WorkDigits() - kSumRoundingDigits - 1 - DigitsKept(value, errors));
}

// Digits 1 / Gamma(1 + nu) below keeps short of the working ones in each part.
constexpr int kGammaShort = 2;

// 1 / Gamma(1 + nu) of a complex nu: e^(-ln Gamma) turns the absolute error
// of a phase of about |nu| ln |nu| into a relative one, carried that many
// digits more; an order just off the real axis gives a phase that many
// orders below 1, carried as many more so the small part keeps its digits.
Complex RecipGamma1Plus(const Complex& nu) {
    const double size = std::hypot(fmath::ToDouble(nu.re), fmath::ToDouble(nu.im));
    const Complex shifted = nu + Complex(Float(1));
    const int below = fmath::IsZero(shifted.re) || fmath::IsZero(shifted.im)
                          ? 0
                          : std::max(0, Magnitude(shifted.re) - Magnitude(shifted.im));
    const int digits = WorkDigits() + static_cast<int>(std::log10(2 + size * std::log(2 + size))) + below;
    const WorkPrecision phase(std::min(digits, kMaxWorkDigits));
    // Its digits are counted by the caller (kGammaShort), not by its meter.
    const LossScope own;
    return Exp(-LnGammaComplex(shifted));
}

// Digits the raised-precision route carries beyond the loss it expects.
constexpr int kRaisedGuard = 6;

// The value of a complex order at the precision a loss of `lost` digits at
// the working precision asks for, and again with the loss measured there
// (a sum short of digits shows less of its loss), through the rerun driver;
// refused where more than kMaxRaisedDigits would be needed (and in the
// double build, whose digits cannot be raised).
template <class Pass>
Complex Raised(int lost, const Pass& pass) {
    if constexpr (!kCarriesLostDigits) throw CannotBeEvaluatedError();
    Complex value;
    const bool enough =
        RerunForDigits(WorkDigits() + lost + kRaisedGuard, WorkDigits() - kLossBeforeRerun, kMaxRaisedDigits, [&] {
            int measured = 0;
            return pass(value, measured) ? measured : kPassDeclined;
        });
    if (!enough) throw CannotBeEvaluatedError();
    return Complex(Trimmed(value.re), Trimmed(value.im));
}

// J (I when `modified`) of a complex order at the working digits; `lost`
// the digits its sum lost, each part of the value against its own size.
// False where the sum cancelled to zero.
bool FirstKindPass(const Complex& nu, const Complex& z, bool modified, Complex& value, int& lost) {
    const MeteredSum<Complex> sum = PochhammerSum(nu, z, modified, lost);
    if (sum.value.IsZero()) return false;
    const Complex factor = Exp(Ln(z * g_Half) * nu) * RecipGamma1Plus(nu);
    value = factor * sum.value;
    lost = std::max(lost, PartsLost(value, sum.ErrorsIn(factor)));
    return true;
}

Complex SeriesChecked(const Complex& nu, const Complex& z, bool modified) {
    Complex value;
    int lost = 0;
    if (FirstKindPass(nu, z, modified, value, lost) && lost <= kComplexOrderAllowedLoss) return value;
    return Raised(std::max(lost, kComplexOrderAllowedLoss + 1), [&](Complex& raised, int& measured) {
        return FirstKindPass(nu, z, modified, raised, measured);
    });
}

// K and Y of a complex order by the reflection formulas at the working
// digits: `cancelled` the digits the difference lost, `lost` those and the
// sums'. False where the difference cancelled to zero. One gamma function
// and one power serve both orders: 1 / Gamma(1 - nu) = sin(nu pi) Gamma(1 + nu) / (nu pi).
bool ReflectedPass(bool modified, const Complex& nu, const Complex& z, Complex& value, int& cancelled, int& lost) {
    int lossPlus = 0, lossMinus = 0;
    const MeteredSum<Complex> sumPlus = PochhammerSum(nu, z, modified, lossPlus);
    const Complex sine = SinPi(nu);
    const Complex power = Exp(Ln(z * g_Half) * nu);
    const Complex recip = RecipGamma1Plus(nu);
    const Complex plusFactor = power * recip;
    const Complex plus = plusFactor * sumPlus.value;
    const PartErrors plusErrors = sumPlus.ErrorsIn(plusFactor);
    Complex minus;
    PartErrors minusErrors;
    const bool conjugateOrders = fmath::IsZero(nu.re) && z.IsReal() && IsPositive(z.re);
    if (conjugateOrders) {
        // An imaginary order at x > 0: the order -nu gives the conjugate
        // (K is then exactly real).
        minus = Conj(plus);
        minusErrors = plusErrors;
        lossMinus = lossPlus;
    } else {
        const MeteredSum<Complex> sumMinus = PochhammerSum(-nu, z, modified, lossMinus);
        const Complex minusFactor = sine / (power * recip * nu * Pi());
        minus = sumMinus.value * minusFactor;
        minusErrors = sumMinus.ErrorsIn(minusFactor);
    }
    const Complex cosineNu = CosPi(nu);
    const Complex difference = modified ? minus - plus : cosineNu * plus - minus;
    const Float size = SeriesSize(difference);
    if (fmath::IsZero(size)) return false;
    cancelled = DecimalExponent(fmath::Max(SeriesSize(plus), SeriesSize(minus))) - DecimalExponent(size);
    lost = std::max(0, cancelled) + std::max(lossPlus, lossMinus);
    const Complex scale = modified ? Complex(Mul(g_Half, Pi())) / sine : Complex(Float(1)) / sine;
    value = difference * scale;
    // Each part against its own size: beside an integer order one part of
    // the difference cancels far more than the other; each piece also
    // carries the gamma function's relative error.
    const auto withGamma = [](const Complex& piece, const PartErrors& errors) {
        const auto part = [](const Float& x, int error) {
            return fmath::IsZero(x) ? error : std::max(error, Magnitude(x) - WorkDigits() + kGammaShort);
        };
        return PartErrors{part(piece.re, errors.re), part(piece.im, errors.im)};
    };
    const PartErrors plusCarried = withGamma(plus, plusErrors);
    const PartErrors differenceErrors = LargerErrors(
        withGamma(minus, minusErrors), modified ? plusCarried : ErrorsTimes(plusCarried, cosineNu));
    lost = std::max(lost, PartsLost(value, ErrorsTimes(differenceErrors, scale), conjugateOrders));
    return true;
}

// Where the difference cancels beyond the working precision, all again at a
// raised one: the gamma function's error is not cancelled.
Complex ReflectedSecondKind(Kind kind, const Complex& nu, const Complex& z) {
    const bool modified = kind == Kind::kK;
    Complex value;
    int cancelled = 0, lost = 0;
    if (ReflectedPass(modified, nu, z, value, cancelled, lost) && cancelled <= kCombinationAllowedLoss &&
        lost <= kComplexOrderAllowedLoss)
        return value;
    return Raised(std::max(lost, kComplexOrderAllowedLoss + 1), [&](Complex& raised, int& measured) {
        int differenceLoss = 0;
        return ReflectedPass(modified, nu, z, raised, differenceLoss, measured);
    });
}

// Digits below which an order's imaginary part eps takes the Taylor series
// in the order: its cube lies below the working digits.
int TinyOrderBelow() { return WorkDigits() / 3 + 2; }

// K or Y of an order nu + i eps with eps that small: f + i eps f' - eps^2 f'' / 2,
// f, f' and f'' from the real orders nu +- h, nu +- 2h by Richardson's rule
// (errors of order h^4), carried the digits of h more; where the
// reflection formulas would cancel the digits of eps twice over.
Complex ByOrderTaylor(Kind kind, const Complex& nu, const Complex& z) {
    const int base = WorkDigits();
    const int stepDigits = base / 4 + 2;
    const int digits = std::min(base + stepDigits + kRaisedGuard, kMaxWorkDigits);
    Complex value;
    int lost = 0;
    {
        const WorkPrecision raised(digits);
        const LossScope own;
        const Float scale = fmath::Max(Float(1), fmath::Abs(nu.re));
        const Float h = Div(scale, FloatIntPower(Float(10), stepDigits));
        Complex f[4];
        const int offsets[4] = {-2, -1, 1, 2};
        for (int k = 0; k < 4; ++k) f[k] = OfRealOrder(kind, Add(nu.re, Mul(h, Float(offsets[k]))), z);
        const Complex near = f[1] + f[2], far = f[0] + f[3];
        const Complex f0 = (near * Float(4) - far) * Div(Float(1), Float(6));
        const Complex slope = ((f[2] - f[1]) * Float(8) - (f[3] - f[0])) * Div(Float(1), Mul(Float(12), h));
        const Complex curvature = (near - f0 * Float(2)) * Div(Float(1), Mul(h, h));
        const Float& eps = nu.im;
        value = f0 - curvature * Mul(g_Half, Mul(eps, eps)) + Complex(Float(0), eps) * slope;
        lost = LostDigits();
    }
    RecordLoss(lost - (digits - base));
    return Complex(Trimmed(value.re), Trimmed(value.im));
}

Complex OfComplexOrder(Kind kind, const Complex& nu, const Complex& z) {
    if (z.IsZero()) {
        if (kind == Kind::kY || kind == Kind::kK) throw CannotBeEvaluatedError();
        return AtZero(nu);
    }
    if (kCarriesLostDigits && (kind == Kind::kK || kind == Kind::kY) && Magnitude(nu.im) < -TinyOrderBelow())
        return ByOrderTaylor(kind, nu, z);
    if ((kind == Kind::kJ || kind == Kind::kI) && z.IsReal() && IsNegative(z.re)) {
        // x < 0: e^(i nu pi) f(-x), the turn exact at an integer real part
        // (the series' (z/2)^nu would carry pi's rounding into a small part).
        const Complex turn = CosPi(nu) + ImagUnit() * SinPi(nu);
        return MeteredProduct(turn, OfComplexOrder(kind, nu, -z));
    }
    Complex value;
    switch (kind) {
    case Kind::kJ: value = SeriesChecked(nu, z, false); break;
    case Kind::kI: value = SeriesChecked(nu, z, true); break;
    default: value = ReflectedSecondKind(kind, nu, z); break;
    }
    return value;
}

Value Evaluate(Kind kind, const Value& nu, const Value& z) {
    const Complex order = Complex::Of(nu);
    const Complex arg = Complex::Of(z);
    if (order.IsReal()) return OfRealOrder(kind, order.re, arg).ToValue();
    return OfComplexOrder(kind, order, arg).ToValue();
}

}  // namespace

Value ComplBesselI0(const Value& z) { return OfRealOrder(Kind::kI, Float(0), Complex::Of(z)).ToValue(); }
Value ComplBesselI1(const Value& z) { return OfRealOrder(Kind::kI, Float(1), Complex::Of(z)).ToValue(); }
Value ComplBesselI(const Value& nu, const Value& z) { return Evaluate(Kind::kI, nu, z); }
Value ComplBesselJ(const Value& nu, const Value& z) { return Evaluate(Kind::kJ, nu, z); }
Value ComplBesselK(const Value& nu, const Value& z) { return Evaluate(Kind::kK, nu, z); }
Value ComplBesselY(const Value& nu, const Value& z) { return Evaluate(Kind::kY, nu, z); }

bool WideComplexOrder(ComplexOrderFunction f, const Value& nuValue, const Value& zValue, Value& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        const Complex nu = Complex::Of(nuValue), z = Complex::Of(zValue);
        if (nu.IsReal() || z.IsZero()) return false;
        const bool spherical = f == ComplexOrderFunction::kSphericalJ || f == ComplexOrderFunction::kSphericalY;
        bessel::OrderKind kind = bessel::OrderKind::kJ;
        switch (f) {
        case ComplexOrderFunction::kY:
        case ComplexOrderFunction::kSphericalY: kind = bessel::OrderKind::kY; break;
        case ComplexOrderFunction::kI: kind = bessel::OrderKind::kI; break;
        case ComplexOrderFunction::kK: kind = bessel::OrderKind::kK; break;
        default: break;
        }
        double re = 0, im = 0;
        // Where the wide floats keep too few digits the double's own
        // passes would print noise: refused.
        if (!bessel::QuadComplexOrder(kind, fmath::ToDouble(nu.re), fmath::ToDouble(nu.im), fmath::ToDouble(z.re),
                                      fmath::ToDouble(z.im), spherical, re, im))
            throw CannotBeEvaluatedError();
        out = Complex(Float(re), Float(im)).ToValue();
        return true;
    }
}

// ---- spherical functions ---------------------------------------------------------------

namespace {

// sin z and cos z from e^(iz); `largest` receives the decimal exponent of
// what the closed forms below are made of, |e^(+-iz)| / |z| (one more for
// their sums).
void SinCos(const Complex& z, Complex& s, Complex& c, int& largest) {
    const Complex e = Exp(ImagUnit() * z);
    const Complex inverse = Complex(Float(1)) / e;
    s = (e - inverse) / Complex(Float(0), Float(2));
    c = (e + inverse) * g_Half;
    largest = DecimalExponent(fmath::Max(SeriesSize(e), SeriesSize(inverse))) - DecimalExponent(SeriesSize(z)) + 1;
}

// A closed form's value; beside the real axis a part is far below the
// pieces (sinh of a small Im z), and the meter hears what it lost.
Value ClosedFormValue(const Complex& value, int largest) {
    RecordPartsLoss(largest, value);
    return value.ToValue();
}

// The closed forms for n = 0, 1, 2 hold without cancellation from here on.
constexpr int kClosedFormFrom = 2;

bool ClosedFormOrder(const Complex& n, int& order) {
    if (!n.IsReal()) return false;
    for (order = 0; order <= 2; ++order)
        if (n.re == Float(order)) return true;
    return false;
}

// Orders the power series of j_n below the closed forms' reach takes.
constexpr int kSphericalSeriesMaxOrder = 1000;

// j_n(z) of an integer 0 <= n <= kSphericalSeriesMaxOrder and |z| < 2:
// z^n / (2n+1)!! sum_k (-z^2/2)^k / (k! (2n+3)(2n+5)...(2n+2k+1)), whose
// terms shrink from the first (ratio below 2/3). Made of z^n and z^2 alone,
// its parts keep their zeros exactly on either axis (the route through
// sqrt(z) J_(n+1/2)(z) leaves a rounding there).
Complex SphericalJSeries(int n, const Complex& z) {
    const Complex w = z * z * Float(-0.5);
    // On the driver, each part settled to the working digits (nothing
    // cancels: the terms shrink from the first).
    SumLimits limits;
    limits.settled = WorkDigits();
    const MeteredSum<Complex> sum = SumConvergent(Complex(Float(1)), [&](int k, const Complex& term) {
        return term * w / Float(static_cast<double>(k) * (2.0 * n + 2.0 * k + 1.0));
    }, limits);
    sum.Report();
    // z^n / (2n+1)!! as a product of factors below 1 (no overflow on the way).
    Complex prefactor(Float(1));
    for (int k = 1; k <= n; ++k) prefactor = prefactor * z / Float(2 * k + 1);
    return prefactor * sum.value;
}

// sqrt(pi/2) / sqrt(z), principal.
Complex SphericalFactor(const Complex& z) { return Complex(Sqrt(Mul(g_Half, Pi()))) / Sqrt(z); }

}  // namespace

Value ComplBesselJS(const Value& nValue, const Value& zValue) {
    const Complex n = Complex::Of(nValue), z = Complex::Of(zValue);
    if (z.IsZero()) {
        // j_n(z) behaves as z^n.
        if (n.IsZero()) return Value(Float(1));
        if (IsPositive(n.re)) return Value(Float(0));
        throw CannotBeEvaluatedError();
    }
    int order = 0;
    if (ClosedFormOrder(n, order) && Abs(z) >= Float(kClosedFormFrom)) {
        Complex s, c;
        int largest = 0;
        SinCos(z, s, c, largest);
        const Complex sz = s / z;
        if (order == 0) return ClosedFormValue(sz, largest);
        if (order == 1) return ClosedFormValue((sz - c) / z, largest);
        const Complex t = z * z;
        return ClosedFormValue(sz * (Complex(Float(3)) / t - Complex(Float(1))) - c * Float(3) / t, largest);
    }
    if (n.IsReal() && IsInteger(n.re) && !IsNegative(n.re) && n.re <= Float(kSphericalSeriesMaxOrder) &&
        Abs(z) < Float(kClosedFormFrom))
        return SphericalJSeries(static_cast<int>(fmath::ToDouble(n.re)), z).ToValue();
    const Complex half(Add(n.re, g_Half), n.im);
    const Complex j = half.IsReal() ? OfRealOrder(Kind::kJ, half.re, z) : OfComplexOrder(Kind::kJ, half, z);
    return MeteredProduct(SphericalFactor(z), j).ToValue();
}

Value ComplBesselYS(const Value& nValue, const Value& zValue) {
    const Complex n = Complex::Of(nValue), z = Complex::Of(zValue);
    if (z.IsZero()) throw CannotBeEvaluatedError();
    int order = 0;
    if (ClosedFormOrder(n, order)) {
        Complex s, c;
        int largest = 0;
        SinCos(z, s, c, largest);
        const Complex cz = c / z;
        if (order == 0) return ClosedFormValue(-cz, largest);
        if (order == 1) return ClosedFormValue(-(cz + s) / z, largest);
        const Complex t = z * z;
        return ClosedFormValue(-(cz * (Complex(Float(3)) / t - Complex(Float(1)))) - s * Float(3) / t, largest);
    }
    const Complex half(Add(n.re, g_Half), n.im);
    const Complex y = half.IsReal() ? OfRealOrder(Kind::kY, half.re, z) : OfComplexOrder(Kind::kY, half, z);
    return MeteredProduct(SphericalFactor(z), y).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
