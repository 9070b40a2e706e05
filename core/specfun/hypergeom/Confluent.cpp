// Kummer's M(a, b, z) = 1F1(a; b; z) and Tricomi's U(a, b, z).
//
// M, by region (real and complex alike):
//   z = 0 or a = 0: 1;  a = b: e^z.
//   real 0 < b <= 100, z > 0, a <= -2000: Tricomi's expansion in Bessel
//             functions (KummerBessel.h), where it settles (z up to a few
//             (b/2 - a)^(1/3)); its cost does not grow with -a. For b up to
//             10 000 it is tried where the series below cannot be summed.
//   a = 0, -1, -2, ...: the terminating series, at every z (a polynomial);
//             where it cancels more than its digits (real b > 0, z > 0, -a
//             up to 200 000), the recurrence in a, stable in that direction.
//   Re z < 0: Kummer's transformation e^z M(b - a, b, -z), so the series
//             below never alternates through e^|z|; where e^z turns a part
//             small, M carries the digits that part lies below the modulus.
//   |z| >= 70 (35 in the double build; the bound grows with the digits):
//             the asymptotic expansion (DLMF 13.7.2), both exponential and
//             algebraic terms, each 2F0 summed to its smallest term on the
//             metered driver; used when each part of the result keeps the
//             target less the guard: the sums' errors carried through their
//             prefactors, the algebraic term's Stokes factor (Berry's
//             smoothing about the positive axis) and the term it leaves out
//             counted against each part.
//             Kummer's e^z joins its exponent, and every exponential is
//             sized first: a result beyond the number's range is refused
//             (ResultBeyondRange), never left to the number's overflow (0).
//   otherwise the convergent series, with the working precision raised by
//             the digits the sum cancels (complex z far from the axis);
//             with a, b, z > 0 (every term positive) as many terms as its
//             peak needs (four times its index).
// M / Gamma(b) at b = -m is the limit (a)_(m+1) z^(m+1) / (m+1)! M(a+m+1, m+2, z).
//
// U, by region:
//   a or a - b + 1 = 0, -1, ...: z^(-a) 2F0(a, a - b + 1; ; -1/z), a finite sum,
//             or the same polynomial in z through M where its terms are smaller.
//   large |z|: the same 2F0 as an asymptotic series (DLMF 13.7.3), when
//             each part of z^(-a) 2F0 keeps the target less the guard
//             (beside the negative axis, against the recessive term the
//             expansion leaves out there);
//   real a >= 12 (0.5 in the double build), a - b + 1 > 0, z > 0: the
//             integral (DLMF 13.4.4) by the trapezoidal rule about its peak,
//             whose positive terms cancel nothing; also where a method
//             below loses more digits than its gammas carry;
//   |z| <= 12 with b not an integer: the connection formula through M
//             (DLMF 13.2.42), when its two terms cancel less than the guard
//             digits, else once more with M and the gammas carrying the
//             lost digits (up to 60, where Miller's recurrence is cheaper);
//   b an integer, |z| <= 6 (1 in the double build): the logarithmic series
//             (DLMF 13.2.9; b <= 0 through z^(1-b) U(a-b+1, 2-b, z));
//   otherwise Miller's backward recurrence in a (Temme's method): the
//             sequence f_n = (a)_n (a-b+1)_n / n! U(a+n, b, z) is the minimal
//             solution of a three-term recurrence and sums to z^(-a), so
//             U = z^(-a) f_0 / sum f_n. Started at N where
//             (N z)^(a-b) e^(-2 sqrt(N z)) (over a few gammas) is below the
//             target, its length grows as 1/|z|. Beyond |a| = 12 a start
//             half as late again must agree to the target (else later, up
//             to the limit, else no value).
//   Re z < 0 where the connection formula cancels a part beyond its reach
//             (a part exponentially small beside the other): across the cut
//             from M and U at -z (DLMF 13.2.41).
//   Re a >= 2 off the negative axis where every route above declines (a
//             large a, |z| of a few units): the ratios U(k+1)/U(k) by the
//             backward recurrence in a from far above a, times U at the
//             small a0 = a - floor(Re a) (TricomiFromSmallA).
// A power or an exponential that turns a part of the result small is judged
// in the product: the pass carries the digits that part lies below the
// modulus (the polynomial, the recurrence, Kummer's transformation).
// Powers of z beside the negative axis split off their multiple of pi
// (Pow), so a part of U far below the other keeps its digits.
// The double build computes a complex result again in the 113-bit float
// (HypergeometricQuad.h) where its routes refuse it or leave one part
// kQuadFromPartBelow orders or more below the other (a rotation cancels it
// out of large parts); the wider result, where its error bound keeps every
// part, replaces the double's.
// Accuracy: about 30 digits in the arbitrary-precision build (the target of
// every series and of the recurrence), near the double's rounding in the
// other.
#include "specfun/hypergeom/Confluent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Host.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/hypergeom/HypergeometricQuad.h"
#include "specfun/hypergeom/HypergeometricSupport.h"
#include "specfun/hypergeom/HypergeometricSeries.h"
#include "specfun/hypergeom/KummerBessel.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

using namespace hypergeom;

constexpr double kLn10 = 2.302585092994046;
// Most steps of the backward recurrence for U (a double step costs little).
constexpr int kMillerSteps = kCheapOperations ? 40000 : 8000;
// Most steps of the later start that checks it.
constexpr int kMillerCheckSteps = 2 * kMillerSteps;
// |a| up to which the recurrence's start (MillerStart) was found ample; beyond,
// a later start checks it.
constexpr double kMillerTrustedUpTo = 12;
// a from which U is taken from its integral (real parameters, z > 0): in the
// double build wherever its left tail, e^(a u), is short enough (the
// connection formula there loses a digit or two); in the other beyond the
// a where the other methods are cheaper.
constexpr double kIntegralFrom = fmath::PerBuild(kMillerTrustedUpTo, 0.5);
// Largest |z| where U is first tried through M (b not an integer).
constexpr double kConnectionUpTo = 12;
// Largest |z| for the logarithmic series (b an integer): its terms grow as
// e^|z| against U, which the double build cannot win back.
constexpr double kLogSeriesUpTo = fmath::PerBuild(6.0, 1.0);

double Approx(const Float& x) { return fmath::ToDouble(x); }
double Approx(const Complex& z) { return std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im)); }


// Digits of the target per unit of |z| beyond which the exponentially small
// term the expansions leave out across a Stokes line (about e^-|z| against
// the sum, as measured) no longer shows: from 2.06 |z| a target digit.
constexpr double kStokesDigitsPerUnit = 17.0 / 35;

// Whether the expansion 2F0(p, q;; +-1/z) reaches the target here: its
// terms, (p)_n (q)_n / (n! z^n), fall below 10^-TargetDigits() before they
// grow, and so does the term left out across a Stokes line (looked at in
// doubles before anything is summed; the sum itself still declines where
// it does not settle).
template <class N>
bool ExpansionReachesTarget(const N& p, const N& q, const N& z) {
    const double r = std::fabs(Approx(z));
    const double stokes = -r * kStokesDigitsPerUnit;
    if (!ExpansionReaches(stokes, 0, TargetDigits())) return false;
    const double smallest = SmallestTermLog10Of(
        [&](int n) { return ShiftedSize(p, n - 1) * ShiftedSize(q, n - 1) / (n * r); }, -TargetDigits() - 1);
    return ExpansionReaches(std::max(smallest, stokes), 0, TargetDigits());
}
double ImD(const Float&) { return 0; }
double ImD(const Complex& x) { return fmath::ToDouble(x.im); }

bool IsRealPositive(const Float& z) { return z > Float(0); }

// The positive axis is the algebraic term's Stokes line: across it its
// factor e^(+-i pi a) switches sides, smoothly over Berry's
// sigma = Im z / sqrt(2 Re z) (the multiplier about erfc(-sigma) / 2). Within
// kStokesMeanWithin the mean of both sides serves (it errs by about
// erf|sigma| of the term), beyond it the side's factor (erfc|sigma|).
constexpr double kStokesMeanWithin = 0.48;

double StokesSigma(const Float&) { return 0; }
double StokesSigma(const Complex& z) {
    const double x = fmath::ToDouble(z.re);
    return x > 0 ? fmath::ToDouble(z.im) / std::sqrt(2 * x) : HUGE_VAL;
}

// log10 of the relative error of the algebraic term's factor there
// (-infinity on the axis itself).
double StokesFactorErrorLog10(double sigma) {
    const double s = std::fabs(sigma);
    if (s == 0) return -HUGE_VAL;
    return std::log10(s < kStokesMeanWithin ? std::erf(s) : std::erfc(s)) + std::log10(2.0);
}

// e^(+-i pi a) z^(-a) of the algebraic asymptotic term, from ln z; beside
// the positive axis (see above) the mean of both sides, cos(pi a) z^(-a).
// At `d` digits: the caller carries the exponents' digits.
template <class N>
N AlgebraicFactor(const N& a, const N& z, const N& lnz, int d);

template <>
Float AlgebraicFactor(const Float& a, const Float&, const Float& lnz, int d) {
    Float s, c;
    SinCosW(Rnd(a * PiW(d + 4 + std::max(0, Magnitude(a))), d + 4), s, c, d);
    return ScaledExp(c, Mul(-a, lnz, d + 4), d);
}

template <>
Complex AlgebraicFactor(const Complex& a, const Complex& z, const Complex& lnz, int d) {
    const Complex power = Mul(-a, lnz, d + 4);
    if (std::fabs(StokesSigma(z)) < kStokesMeanWithin) {
        const Complex plus = ExpIPi(a, d), minus = ExpIPi(-a, d);
        return ScaledExp(Div(Add(plus, minus, d), Complex(2), d), power, d);
    }
    // (-z)^(-a) = e^(+-i pi a) z^(-a): the term switches sides across the
    // positive axis, where it is smallest against the exponential one.
    const Float pi = PiW(d + 6);
    const Complex ipia = z.im < Float(0) ? Complex(Rnd(a.im * pi, d + 4), Rnd(-a.re * pi, d + 4))
                                    : Complex(Rnd(-a.im * pi, d + 4), Rnd(a.re * pi, d + 4));
    return ScaledExp(Complex(1), Add(power, ipia, d + 4), d);
}

// log10 of the algebraic term of the expansion against the exponential one,
// |(-z)^(-a) / Gamma(b-a)| against |e^z z^(a-b) / Gamma(a)| (real
// parameters, Re z > 0, b - a no pole), estimated in doubles; +infinity
// where no estimate is made (complex parameters).
double AlgebraicTermLog10(double a, double b, double x, double r) {
    const double estimate = (-x + (b - 2 * a) * std::log(r) + LnGammaOfDouble(a) - LnGammaOfDouble(b - a)) / kLn10;
    if (estimate == -HUGE_VAL) return estimate;   // b - a a pole: no such term
    return std::isfinite(estimate) ? estimate : HUGE_VAL;
}

double AlgebraicTermLog10(const Float& a, const Float& b, const Float& z) {
    return AlgebraicTermLog10(fmath::ToDouble(a), fmath::ToDouble(b), fmath::ToDouble(z), fmath::ToDouble(z));
}

double AlgebraicTermLog10(const Complex& a, const Complex& b, const Complex& z) {
    if (!IsRealN(a) || !IsRealN(b)) return HUGE_VAL;
    return AlgebraicTermLog10(fmath::ToDouble(a.re), fmath::ToDouble(b.re), fmath::ToDouble(z.re), Approx(z));
}

// ---- the asymptotic sums, judged in the results they feed -----------------------------
// Each part of factor * 2F0 is judged against its own size: the sum's errors
// (MeteredSeries.h) carried through the factor, whose own rounding at
// `factorDigits` counts as an error of the sum; a part the factor's rotation
// makes small out of a large part of the sum is judged in the product.

// Digits each part of an asymptotic result must keep: the sums settle the
// target, and the guard covers the products' roundings (the double build's
// error bounds lie some three digits above its 1e-16: what it shows, 13).
constexpr int kAsymptoticShortOfTarget = fmath::PerBuild(kLossWithinGuard, 6);
int AsymptoticKeptDigits() { return TargetDigits() - kAsymptoticShortOfTarget; }

// The errors of factor * s: the sum's, and (where a rerun can mend it) the
// factor's rounding at `factorDigits` relative to its modulus; the double
// build takes its factors' parts as good to their own size.
template <class N>
PartErrors ProductErrors(const N& factor, const MeteredSum<N>& s, int factorDigits) {
    PartErrors errors = s.errors;
    if constexpr (kCarriesLostDigits) {
        const int rounding = Magnitude(s.value) - factorDigits + 1;
        errors.re = std::max(errors.re, rounding);
        errors.im = std::max(errors.im, rounding);
    }
    return ErrorsTimes(errors, factor);
}
// An absolute error of decimal exponent `log10` (a term the expansion leaves
// out) in each part.
PartErrors WithAbsolute(PartErrors errors, double log10) {
    if (!(log10 > kZeroMagnitude)) return errors;
    const int e = static_cast<int>(std::ceil(std::min(log10, 1e9)));
    return PartErrors{std::max(errors.re, e), std::max(errors.im, e)};
}

// What a pass of an asymptotic result reports to the rerun driver: the
// digits it lost, or kPassDeclined where the smallest terms alone (which
// more digits do not mend) leave a part short.
template <class N>
int AsymptoticPassLoss(const N& result, const PartErrors& errors, const PartErrors& truncation, int more = 0) {
    if (DigitsKept(result, truncation) < AsymptoticKeptDigits() + more) return kPassDeclined;
    return WorkDigits() - std::min(WorkDigits(), DigitsKept(result, errors));
}

// A pass through the rerun driver, from the start digits on, until each
// part keeps AsymptoticKeptDigits() and `more`.
template <class Pass>
bool AsymptoticByRerun(Pass&& pass, int more = 0) {
    return RerunForDigits(StartDigits() + more, AsymptoticKeptDigits() + more, kMaxSumDigits, pass);
}

// DLMF 13.7.2: e^z z^(a-b) / Gamma(a) 2F0(b-a, 1-a;; 1/z) + (-z)^(-a) /
// Gamma(b-a) 2F0(a, a-b+1;; -1/z), over Gamma(b), times e^shift (Kummer's
// transformation passes its e^z here, so that no exponential leaves the
// number's range on the way). One logarithm of z serves both powers;
// e^(shift + z) z^(a-b) is one exponential, its size judged before it is
// formed. Each part of the sum of the two terms is judged on its own;
// `more`: digits asked beyond the target (a caller that turns the result).
template <class N>
int KummerAsymptoticPass(const N& a, const N& b, const N& z, const N& shift, int more, N& result) {
    // The gammas follow the pass's digits; they keep all but a few of them.
    const FamilyPrecision followsSums(WorkDigits());
    const int d = WorkDigits(), factorDigits = d - kLossWithinGuard;
    AsymptoticSum<N> s1, s2;
    const N one(1);
    if (!SumAsymptotic(std::vector<N>{Sub(b, a), Sub(one, a)}, {}, Div(one, z), s1)) return kPassDeclined;
    // The exponents reach about |z| + |a - b| ln |z|: carry their digits.
    const int dd = d + 4 + std::max({0, Magnitude(z), Magnitude(a), Magnitude(b)});
    const N lnz = Ln(z, dd);
    const N rb = RecipGamma(b);
    const N exponent = Add(Add(shift, z, dd), Mul(Sub(a, b, dd), lnz, dd), dd);
    const N factor1 = ScaledExp(Div(RecipGamma(a), rb), exponent);
    const N t1 = Mul(factor1, s1.sum.value);
    const PartErrors errors1 = ProductErrors(factor1, s1.sum, factorDigits);
    const PartErrors truncation1 = ErrorsTimes(s1.truncation, factor1);
    // The algebraic term left out where it lies below what each part of t1
    // keeps (a part far below the other may need it).
    const double algebraic = AlgebraicTermLog10(a, b, z);
    const PartErrors without = WithAbsolute(truncation1, Magnitude(t1) + 1 + algebraic);
    if (algebraic < -TargetDigits() && DigitsKept(t1, without) >= AsymptoticKeptDigits() + more) {
        result = t1;
        return AsymptoticPassLoss(result, LargerErrors(errors1, without), without, more);
    }
    const N rba = RecipGamma(Sub(b, a));
    if (IsZeroN(rba)) {
        result = t1;
        return AsymptoticPassLoss(result, errors1, truncation1, more);
    }
    if (!SumAsymptotic(std::vector<N>{a, Add(Sub(a, b), one)}, {}, Div(-one, z), s2)) return kPassDeclined;
    N factor2 = Mul(Div(rba, rb), AlgebraicFactor(a, z, lnz, dd));
    if (!IsZeroN(shift)) factor2 = ScaledExp(factor2, shift);
    const N t2 = Mul(factor2, s2.sum.value);
    result = Add(t1, t2);
    // The side's factor (or the mean) errs by the Stokes multiplier's part.
    const double switchError = Magnitude(t2) + 1 + StokesFactorErrorLog10(StokesSigma(z));
    const auto plusOne = [](PartErrors e) {
        if (e.re != kZeroMagnitude) ++e.re;
        if (e.im != kZeroMagnitude) ++e.im;
        return e;
    };
    const PartErrors truncation =
        WithAbsolute(plusOne(LargerErrors(truncation1, ErrorsTimes(s2.truncation, factor2))), switchError);
    const PartErrors rounding = plusOne(LargerErrors(errors1, ProductErrors(factor2, s2.sum, factorDigits)));
    return AsymptoticPassLoss(result, LargerErrors(rounding, truncation), truncation, more);
}

template <class N>
bool KummerAsymptotic(const N& a, const N& b, const N& z, const N& shift, N& result, int more = 0) {
    return AsymptoticByRerun([&] { return KummerAsymptoticPass(a, b, z, shift, more, result); }, more);
}

// Real z > 0, a large negative a and b > 0 up to maxB (KummerBesselApplies):
// Tricomi's expansion in Bessel functions (KummerBessel.h), whose cost does
// not grow with -a; false outside its region.
bool BesselExpansion(const Float& a, const Float& b, const Float& z, Float& result,
                     double maxB = kKummerBesselFirstUpToB) {
    // (the cheap tests first: this runs on every real M)
    if (fmath::Sign(a) >= 0 || Magnitude(a) < 3 || fmath::Sign(z) <= 0) return false;
    if (Approx(b) > maxB || !KummerBesselApplies(Approx(a), Approx(b))) return false;
    return RerunForDigits(StartDigits(), KeptAfterLoss(), kMaxSumDigits, [&] {
        int lost = 0;
        return KummerBessel(a, b, z, result, lost) ? lost : kPassDeclined;
    });
}
bool BesselExpansion(const Complex&, const Complex&, const Complex&, Complex&, double = 0) { return false; }

// Most steps of the recurrence in a below (some 1.5 us a step in the decimal
// build).
constexpr long long kMaxRecurrenceInA = 200000;

// a = -n, real b > 0 and z > 0, where the terminating series cancels more
// than its digits: the three-term recurrence in a (DLMF 13.3.1),
// M(a-1) = (a M(a+1) - (2a - b + z) M(a)) / (b - a), from M(0) = 1 and
// M(-1) = 1 - z/b, the direction in which M(-n) = L_n^(b-1)(z) n!/(b)_n
// is computed stably (Laguerre's polynomials upward). Its last step's
// cancellation is the loss reported; false beyond kMaxRecurrenceInA steps.
bool RecurrenceInA(const Float& a, const Float& b, const Float& z, Float& result) {
    const double n = -Approx(a);
    if (n > kMaxRecurrenceInA || !(b > Float(0)) || !(z > Float(0))) return false;
    const long long steps = static_cast<long long>(n);
    return RerunForDigits(StartDigits(), KeptAfterLoss(), kMaxSumDigits, [&] {
        Float previous(1), current = Sub(Float(1), Div(z, b));
        int lost = 0;
        for (long long k = 1; k < steps; ++k) {
            if ((k & 63) == 0) CheckCancelled();
            const Float ak(-k);
            const Float first = Mul(ak, previous), second = Mul(ak + ak - b + z, current);
            Float next = Div(Sub(first, second), b - ak);
            if (k + 1 == steps) {
                const int larger = std::max(Magnitude(first), Magnitude(second)) - Magnitude(b - ak);
                lost = fmath::IsZero(next) ? WorkDigits() : std::max(0, larger - Magnitude(next));
            }
            previous = std::move(current);
            current = std::move(next);
        }
        result = current;
        return lost;
    });
}
bool RecurrenceInA(const Complex&, const Complex&, const Complex&, Complex&) { return false; }

// Terms M's series may take. With real a, b > 0 and z > 0 every term is
// positive and the terms peak where (a + n) z = (b + n)(n + 1), far beyond
// the usual budget for large parameters (n about 37 000 at a = 50 000,
// b = 10 000, z = 20 000); past the peak they fall at least as fast as
// beside it, so four times the peak reaches the target. Nothing cancels:
// the only cost is the terms'.
constexpr double kMostPositiveTerms = 2e6;

int SeriesTermsFor(const Float& a, const Float& b, const Float& z) {
    const double x = Approx(a), y = Approx(b), w = Approx(z);
    if (!(x > 0 && y > 0 && w > 0)) return kLongSeriesTerms;
    // n^2 + (b + 1 - z) n + b - a z = 0, the larger root.
    const double p = y + 1 - w, q = y - x * w;
    const double peak = (-p + std::sqrt(std::max(0.0, p * p - 4 * q))) / 2;
    return static_cast<int>(std::min(kMostPositiveTerms, std::max<double>(kLongSeriesTerms, 4 * peak + 1000)));
}
int SeriesTermsFor(const Complex& a, const Complex& b, const Complex& z) {
    if (!IsRealN(a) || !IsRealN(b) || !IsRealN(z)) return kLongSeriesTerms;
    return SeriesTermsFor(a.re, b.re, z.re);
}

template <class N>
N Kummer(const N& a, const N& b, const N& z, int more = 0);

// Kummer's transformation e^z M(c, b, -z), c = b - a, Re z < 0: e^z turns
// M's parts by Im z, and a part it makes small out of large ones keeps what
// its pass carries beyond its distance below the modulus; a pass short of
// that runs again with M carrying more (the double build cannot: one pass).
template <class N>
N KummerTransformed(const N& c, const N& b, const N& z, int more) {
    N result;
    const bool kept = RerunForDigits(StartDigits() + more, KeptAfterLoss() + more, kMaxSumDigits, [&] {
        result = ScaledExp(Kummer(c, b, -z, WorkDigits() - StartDigits()), z);
        return fmath::PerBuild(PartBelowModulus(result), 0);
    });
    if (!kept) throw CannotBeEvaluatedError();
    return Rnd(result, StartDigits() + more);
}

// `more`: digits settled beyond the target, for the connection formula of U
// (at small |z|), whose pass carries them.
template <class N>
N Kummer(const N& a, const N& b, const N& z, int more) {
    if (IsZeroN(z) || IsZeroN(a)) return N(1);
    if (IsZeroN(Sub(a, b))) return ScaledExp(N(1), z);
    const std::vector<N> as{a}, bs{b};
    if (N expanded; more == 0 && BesselExpansion(a, b, z, expanded)) return expanded;
    // A terminating series, or a pole of b before its end (which throws).
    if (IsNonPositiveIntegerN(a)) {
        try {
            return PFQ(as, bs, z, kLongSeriesTerms, more);
        } catch (const CannotBeEvaluatedError&) {
            if (N r; more == 0 && (BesselExpansion(a, b, z, r, kKummerBesselMaxB) || RecurrenceInA(a, b, z, r)))
                return r;
            throw;
        }
    }
    if (IsNonPositiveIntegerN(b)) throw CannotBeEvaluatedError();
    N result;
    if (Re(z) < Float(0)) {
        const N c = Sub(b, a, WorkDigits() + 2);
        if (ExpansionReachesTarget(a, Sub(N(1), c), z) && KummerAsymptotic(c, b, -z, z, result, more)) return result;
        return KummerTransformed(c, b, z, more);
    }
    if (ExpansionReachesTarget(Sub(b, a), Sub(N(1), a), z) && KummerAsymptotic(a, b, z, N(0), result, more))
        return result;
    try {
        return PFQ(as, bs, z, SeriesTermsFor(a, b, z), more);
    } catch (const CannotBeEvaluatedError&) {
        if (more == 0 && BesselExpansion(a, b, z, result, kKummerBesselMaxB)) return result;
        throw;
    }
}

template <class N>
N KummerRegularized(const N& a, const N& b, const N& z) {
    if (!IsNonPositiveIntegerN(b)) return Mul(Kummer(a, b, z), RecipGamma(b));
    // The limit at b = -m: (a)_(m+1) z^(m+1) / (m+1)! M(a + m + 1, m + 2, z).
    const int n = 1 - ToInt(Re(b));
    N c(1);
    for (int k = 0; k < n; ++k) {
        c = Div(Mul(Mul(c, Add(a, N(Float(k)))), z), N(Float(k + 1)));
        CheckCancelled();
    }
    if (IsZeroN(c)) return N(0);
    return Mul(c, Kummer(Add(a, N(Float(n))), N(Float(n + 1)), z));
}

// ---- U ----------------------------------------------------------------------------------

// f_n of the backward recurrence, n = steps down to 0; U = z^(-a) f_0 / sum.
template <class N>
N TricomiMiller(const N& a, const N& b, const N& z, int steps, int& loss) {
    N next(0), current(1), sum(1);   // f_(N+1), f_N
    int maxMag = 0, lastLoss = 0;
    const N twoAMinusBPlusZ = Add(Sub(Add(a, a), b), z);
    const N aMinusB = Sub(a, b);
    for (int n = steps; n >= 1; --n) {
        const Float nf(n);
        // f_(n-1) = ((2a + 2n + z - b) f_n - (n + 1) f_(n+1)) n / ((a + n - 1)(a - b + n))
        const N coefficient = Add(twoAMinusBPlusZ, N(Float(2 * n)));
        const N first = Mul(coefficient, current), second = Mul(next, Float(n + 1));
        N numerator = Sub(first, second);
        // Beside a zero of U the last step cancels: f_0 keeps what it leaves
        // (the double build cannot win it back and keeps the digits left).
        if (kArbitraryPrecision && n == 1)
            lastLoss = IsZeroN(numerator) ? WorkDigits() : std::max(Magnitude(first), Magnitude(second)) - SmallerPart(numerator);
        numerator = Mul(numerator, nf);
        const N denominator = Mul(Add(a, N(Float(n - 1))), Add(aMinusB, N(nf)));
        next = current;
        current = Div(numerator, denominator);
        sum = Add(sum, current);
        maxMag = std::max(maxMag, Magnitude(current));
        if ((n & 15) == 0) CheckCancelled();
    }
    int productLoss = 0;
    const N result = MeteredProduct(Pow(z, -a), Div(current, sum), productLoss);
    loss = std::max({maxMag - SmallerPart(sum), lastLoss, productLoss});
    return result;
}

// The start of the recurrence. Started at N, f_0 carries a relative error
// of about (N z)^(a-b) e^(-2 sqrt(N z)) Gamma(b) Gamma(2-b) / (Gamma(a)
// Gamma(a-b+1)) (measured over a, b, z): s = sqrt(N z) solves
// 2 s - 2 max(0, a-b) ln s = the target's digits and a margin, less the
// gammas' help (positive logarithms only; none for complex parameters).
double PositiveLnGamma(double x) { return x > 0 ? std::max(0.0, LnGammaOfDouble(x)) : 0.0; }

int MillerStart(double rootZ, double aMinusB, double gammaHelp, int extra) {
    constexpr double kMargin = 10;
    const double target = (StartDigits() + extra + 4) * 2.302585 + kMargin - gammaHelp;
    // The law holds from N z of about (a - b)^2 on: the larger root.
    const double p = std::max(0.0, aMinusB);
    double s = std::max({p, target / 2, 1.0});
    for (int i = 0; i < 60; ++i) s = std::max({p, target / 2 + p * std::log(std::max(s, 1.0)), 1.0});
    const double root = s / rootZ;
    return static_cast<int>(std::min(1e9, root * root)) + 10;
}

// `extra`: digits beyond the start digits (a pass that carries more).
int MillerSteps(const Float& a, const Float& b, const Float& z, int extra = 0) {
    const double x = fmath::ToDouble(a), y = fmath::ToDouble(b);
    const double help = PositiveLnGamma(x) + PositiveLnGamma(x - y + 1) - PositiveLnGamma(y) - PositiveLnGamma(2 - y);
    return MillerStart(std::sqrt(fmath::ToDouble(z)), x - y, help, extra);
}

int MillerSteps(const Complex& a, const Complex& b, const Complex& z, int extra = 0) {
    // Re sqrt(z) sets the contrast between the two solutions.
    const double x = fmath::ToDouble(z.re), y = fmath::ToDouble(z.im);
    const double r = std::sqrt((std::hypot(x, y) + x) / 2);
    if (r < 1e-6) return kMillerSteps + 1;
    if (IsRealN(a) && IsRealN(b) && IsRealN(z)) return MillerSteps(a.re, b.re, z.re, extra);
    return MillerStart(r, fmath::ToDouble(a.re) - fmath::ToDouble(b.re),
                       -PositiveLnGamma(fmath::ToDouble(b.re)) - PositiveLnGamma(2 - fmath::ToDouble(b.re)), extra);
}

// The recurrence with the working precision raised by its cancellation; a
// raised pass starts as much later as its digits ask (where a part of U lies
// far below the other, the start's error must lie below that part).
template <class N>
N TricomiMillerCovered(const N& a, const N& b, const N& z, int steps) {
    return SumCovered<N>(0, [&](int& loss) {
        const int extra = WorkDigits() - StartDigits();
        const int later = extra > 0 ? std::max(steps, std::min(MillerSteps(a, b, z, extra), kMillerCheckSteps)) : steps;
        return TricomiMiller(a, b, z, later, loss);
    });
}

// U = Gamma(1-b)/Gamma(a-b+1) M(a,b,z) + Gamma(b-1)/Gamma(a) z^(1-b) M(a-b+1, 2-b, z),
// b not an integer; `loss` receives the digits the two terms cancel. The
// parameters carry four guard digits, M's series the digits of the pass.
template <class N>
N TricomiConnectionAt(const N& a, const N& b, const N& z, int& loss) {
    const int d = WorkDigits(), more = d - StartDigits();
    const FamilyPrecision followsSums(d);
    const N one(1), two(2);
    const N apb = Add(Sub(a, b, d + 4), one, d + 4);
    const N t2 = Mul(Div(RecipGamma(apb), RecipGamma(Sub(one, b, d + 4))), Kummer(a, b, z, more));
    const N t1 = Mul(Mul(Div(RecipGamma(a), RecipGamma(Sub(b, one, d + 4))), Pow(z, Sub(one, b, d + 4))),
                     Kummer(apb, Sub(two, b, d + 4), z, more));
    const N result = Add(t1, t2);
    loss = CancelledDigits(t1, t2, result);
    return result;
}

// The gamma kernels keep about 40 digits (36 for a complex argument), so a
// cancellation of up to this many digits still leaves 30 once the series
// carry the digits it needs; the double build cannot raise its digits.
constexpr int kConnectionReach = fmath::PerBuild(10, kCombinedTermsLoss);
constexpr int kComplexConnectionReach = fmath::PerBuild(6, kCombinedTermsLoss);
// The connection formula's own gammas follow its pass's digits, so there
// the series and the gammas carry a larger cancellation (a part that a
// rotation leaves far below the other), up to where another route is cheaper.
constexpr int kConnectionFollowingReach = fmath::PerBuild(60, kCombinedTermsLoss);

// The connection formula; where its terms cancel beyond kCombinedTermsLoss,
// again with the series carrying the lost digits, within the gammas'
// reach. false when the cancellation is beyond it.
template <class N>
bool TricomiConnection(const N& a, const N& b, const N& z, N& result) {
    const int reach = kConnectionFollowingReach;
    return RerunForDigits(StartDigits(), StartDigits() - kCombinedTermsLoss, kMaxSumDigits, [&] {
        int loss = 0;
        result = Rnd(TricomiConnectionAt(a, b, z, loss), StartDigits());
        return loss > reach ? kPassDeclined : loss;
    });
}

template <class N>
N Tricomi(const N& a, const N& b, const N& z);

// e^(-s pi i a): exact zeros of its parts at the integers and half-integers
// for a real a.
Complex TurnBy(const Complex& a, const Float& side) {
    if (IsRealN(a)) return Complex(CosPi(a.re), -side * SinPi(a.re));
    return ExpIPi(Complex(-side * a.re, -side * a.im));
}

// Across the negative axis: with x = -z (Re x > 0) and s the side of z
// (+1 on the axis itself),
//   U(a,b,z) = Gamma(b-a) e^(-x) e^(-s pi i a) [M(b-a,b,x)/Gamma(b) - e^(-s pi i (b-a)) U(b-a,b,x)/Gamma(a)]
// (DLMF 13.2.41). Where a part of U is exponentially small beside the
// other, the connection formula cancels it out of large terms; here it
// comes from U(b-a,b,x) with no cancellation. Each part of each product
// is judged against its own size.
bool TricomiAcrossCut(const Float&, const Float&, const Float&, Float&) { return false; }
bool TricomiAcrossCut(const Complex& a, const Complex& b, const Complex& z, Complex& result) {
    if (!(z.re < Float(0))) return false;
    const int d0 = WorkDigits();
    if (IsNonPositiveIntegerN(Sub(b, a, d0 + 4))) return false;
    const Float side(z.im < Float(0) ? -1 : 1);
    const int reach = IsRealN(a) && IsRealN(b) ? kConnectionReach : kComplexConnectionReach;
    return RerunForDigits(StartDigits(), StartDigits() - kCombinedTermsLoss, kMaxSumDigits, [&] {
        const int d = WorkDigits();
        const Complex x = -z, bMinusA = Sub(b, a, d + 4);
        const Complex p = Mul(TurnBy(a, side), KummerRegularized(bMinusA, b, x));
        const Complex q = -Mul(Mul(TurnBy(b, side), RecipGamma(a)), Tricomi(bMinusA, b, x));
        const Complex sum = Add(p, q);
        // e^z sum, its parts formed apart to see what each cancels.
        const Complex e = Exp(z);
        const Float reFirst = Mul(e.re, sum.re), reSecond = -Mul(e.im, sum.im);
        const Float imFirst = Mul(e.re, sum.im), imSecond = Mul(e.im, sum.re);
        const Complex scaled(Add(reFirst, reSecond), Add(imFirst, imSecond));
        const int loss = std::max({CancelledDigits(p, q, sum), CancelledDigits(Complex(reFirst, imFirst),
                                                                               Complex(reSecond, imSecond), scaled)});
        if (loss > reach) return kPassDeclined;
        result = Rnd(Div(scaled, RecipGamma(bMinusA)), StartDigits());
        return loss;
    });
}

// U(a, n+1, z), n = 0, 1, ..., by its logarithmic series (DLMF 13.2.9):
//   (-1)^(n+1) / (n! Gamma(a-n)) sum_k (a)_k z^k / ((n+1)_k k!)
//       (ln z + psi(a+k) - psi(1+k) - psi(n+k+1))
//   + 1/Gamma(a) sum_(k=1..n) (k-1)! (1-a+k)_(n-k) / (n-k)! z^(-k),
// times z^zPowers (n for U(a-n, 1-n, z) = z^n U(a, n+1, z), else 0).
// a and a - n are no poles (the finite cases come first). Both sums stop
// at their last term that counts, so a large n costs no more than a small one.


// (-1)^(n+1) / (n! Gamma(a-n)): a short n by its products; beyond, where
// n! and Gamma(a-n) leave the double's range, reflected as
// -sin(pi a) / pi Gamma(n+1-a) / n!.
constexpr int kLogFrontProductsUpTo = 150;

Float GammaRatioOf(const Float& x, const Float& y) {
    return InOwnDigits([&] { return GammaRatio(x, y); });
}
Complex GammaRatioOf(const Complex& x, const Complex& y) {
    if (IsRealN(x) && IsRealN(y)) return Complex(GammaRatioOf(x.re, y.re));
    // The complex ratio is a difference of log-gammas: the double keeps 12
    // digits of it up to logarithms of about 1500.
    constexpr double kDoubleLnGammaReach = 1500;
    if (!kArbitraryPrecision && LnGammaOfDouble(std::max(Approx(x), Approx(y))) > kDoubleLnGammaReach)
        throw CannotBeEvaluatedError();
    return InOwnDigits([&] { return ToCx(ComplGammaRatio(ToValue(x), ToValue(y))); });
}

template <class N>
N TricomiLogFront(const N& a, int n) {
    if (n > kLogFrontProductsUpTo) {
        const N sinPiA = InOwnDigits([&] { return SinPi(a); });
        if (IsZeroN(sinPiA)) return N(0);
        const N ratio = GammaRatioOf(Sub(N(Float(n + 1)), a), N(Float(n + 1)));
        return Div(Mul(-sinPiA, ratio), N(PiW(WorkDigits() + 2)));
    }
    N front = RecipGamma(Sub(a, N(Float(n))));
    for (int j = 2; j <= n; ++j) {
        front = Div(front, N(Float(j)));
        if ((j & 15) == 0) CheckCancelled();
    }
    return n % 2 == 0 ? -front : front;
}

// Log10 of a bound on the terms after r_j, against |r_j|, of the finite part
// below: its ratios q_i = |n-a-i| |z| / ((n-i-1)(i+1)) are at most
// (1 + |1-a| / (n-i-1)) |z| / (i+1), whose product over the tail is below
// 2 e^(|1-a| (1 + ln n)) once |z| / (j+1) <= 1/2, and at most
// max(|a-n|, 1) |z| / (n-i-1), whose sums of products stay below e^(max(|a-n|, 1) |z|).
double FiniteTailBound(int j, double z, double oneMinusA, double aMinusN, int n) {
    double bound = std::max(aMinusN, 1.0) * z;
    if (z <= (j + 1) / 2.0) bound = std::min(bound, std::log(2.0) + oneMinusA * (1 + std::log(n)));
    return bound / kLn10 + 1;
}

// The finite part, (n-1)! z^(zPowers-n) / Gamma(a) sum_j r_j from its
// largest power of 1/z down: r_0 = 1, r_(j+1) = r_j (n-a-j) z / ((n-j-1)(j+1)).
// `loss` receives the digits the sum cancels.
template <class N>
N TricomiFinitePart(const N& a, int n, const N& z, const N& lnz, int zPowers, int& loss) {
    const double zAbs = std::fabs(Approx(z)), oneMinusA = std::fabs(Approx(Sub(N(1), a))),
                 aMinusN = std::fabs(Approx(Sub(a, N(Float(n)))));
    const N nMinusA = Sub(N(Float(n)), a);
    N term(1), sum(1);
    int maxMag = 0;
    for (int j = 0; j + 1 < n; ++j) {
        const Float divisor = fmath::FromInt(static_cast<std::int64_t>(n - j - 1) * (j + 1));
        term = Div(Mul(Mul(term, Sub(nMinusA, N(Float(j)))), z), N(divisor));
        sum = Add(sum, term);
        maxMag = std::max(maxMag, Magnitude(term));
        if ((j & 15) == 0) CheckCancelled();
        if (IsZeroN(term) ||
            Magnitude(term) + FiniteTailBound(j + 1, zAbs, oneMinusA, aMinusN, n) < SmallerPart(sum) - TargetDigits() - 2)
            break;
    }
    loss = IsZeroN(sum) ? TargetDigits() : std::max(0, maxMag - SmallerPart(sum));
    if (zPowers == n) return Mul(GammaRatioOf(N(Float(n)), a), sum);
    // (n-1)! z^(-n) in one exponential, sized before it is formed.
    const int guarded = WorkDigits() + 2;
    const N lnFactorial(InOwnDigits([n] { return LnGamma(Float(n)); }));
    const N exponent = Sub(lnFactorial, Mul(N(Float(n - zPowers)), lnz, guarded), guarded);
    return ScaledExp(Mul(RecipGamma(a), sum), exponent);
}

// Whether the logarithmic part, |sum z^zPowers / (n! Gamma(a-n))|, lies below
// the target beside `finite`. |1 / Gamma(a-n)| is at most e^(pi |Im a| / 2) /
// Gamma(Re a - n) for Re a - n >= 1/2, else (reflected) at most
// e^(pi |Im a|) Gamma(n+1-Re a) / pi.
template <class N>
bool LogPartNegligible(const N& a, int n, const N& z, int zPowers, const N& sum, const N& finite) {
    if (IsZeroN(sum)) return true;
    if (IsZeroN(finite)) return false;
    constexpr double kPi = 3.1415926535897932;
    const double x = fmath::ToDouble(Re(a)) - n, y = std::fabs(ImD(a));
    const double lnRecipGamma = x >= 0.5 ? kPi * y / 2 - LnGammaOfDouble(x) : kPi * y + LnGammaOfDouble(1 - x);
    const double lnPart = lnRecipGamma - LnGammaOfDouble(n + 1.0) + zPowers * std::log(std::fabs(Approx(z)));
    return lnPart / kLn10 + Magnitude(sum) + 2 < Magnitude(finite) - TargetDigits() - 2;
}

template <class N>
N TricomiLogSeries(const N& a, int n, const N& z, int zPowers, int& loss) {
    const N one(1);
    const N lnz = Ln(z);
    int finiteLoss = 0;
    const N finite = n > 0 ? TricomiFinitePart(a, n, z, lnz, zPowers, finiteLoss) : N(0);
    N psiA = Psi(a);
    Float psiK = PsiOfInteger(1), psiNK = PsiOfInteger(n + 1);
    N coefficient(1);
    const auto bracket = [&] { return Sub(Add(lnz, psiA), N(Trimmed(psiK + psiNK))); };
    CoefficientWatch<N> watch{coefficient, TargetDigits() + 2, SmallerPart};
    const SumLimits limits = LogSeriesLimits(kLongSeriesTerms);
    const MeteredSum<N> s = SumConvergentWatched(Mul(coefficient, bracket()), [&](int k, const N&) {
        // (a)_k z^k / ((n+1)_k k!) to the next k; the psi values by their recurrences.
        const N ak = Add(a, N(Float(k - 1)));
        const Float divisor = fmath::FromInt(static_cast<std::int64_t>(n + k) * k);
        coefficient = Div(Mul(Mul(coefficient, ak), z), N(divisor));
        psiA = Add(psiA, Div(one, ak));
        psiK = Trimmed(psiK + Div(Float(1), Float(k)));
        psiNK = Trimmed(psiNK + Div(Float(1), Float(n + k)));
        return Mul(coefficient, bracket());
    }, watch, limits);
    const N& sum = s.value;
    if (n > 0 && LogPartNegligible(a, n, z, zPowers, sum, finite)) {
        loss = finiteLoss;
        return finite;
    }
    const int sumLoss = CancelledIn(s);
    N logPart = Mul(TricomiLogFront(a, n), sum);
    if (zPowers > 0) logPart = Mul(logPart, Pow(z, N(Float(zPowers))));
    const N result = Add(logPart, finite);
    const int partMag = std::max(Magnitude(logPart), Magnitude(finite));
    loss = std::max({0, sumLoss, finiteLoss}) + (IsZeroN(result) ? 0 : std::max(0, partMag - SmallerPart(result)));
    return result;
}

// U with an integer b by the logarithmic series; b <= 0 through
// U(a, b, z) = z^(1-b) U(a-b+1, 2-b, z).
// `loss` receives the digits the series lost.
template <class N>
N TricomiIntegerB(const N& a, const N& b, const N& z, int& loss) {
    const int bi = ToInt(Re(b));
    const N shifted = bi >= 1 ? a : Add(Sub(a, b), N(1));
    const int n = bi >= 1 ? bi - 1 : 1 - bi;
    const N value = SumCovered<N>(0, [&](int& lost) {
        // psi(a) and the gammas at the digits of the sums (beside a zero of U).
        const FamilyPrecision followsSums(WorkDigits());
        const N sum = TricomiLogSeries(shifted, n, z, bi >= 1 ? 0 : n, lost);
        loss = lost;
        return sum;
    });
    return Rnd(value, StartDigits());   // a rerun's sums carried more
}

// ---- U by its integral ----------------------------------------------------------------
// U(a, b, z) = 1/Gamma(a) int_0^inf e^(-z t) t^(a-1) (1+t)^(b-a-1) dt (a > 0, z > 0).
// With t = e^u the integrand is e^psi(u), psi(u) = a u - (a-b+1) ln(1 + e^u) - z e^u,
// concave when a - b + 1 > 0: one peak, at the positive root t of
// z t^2 + (1 - b + z) t - a = 0, of width sigma = 1 / sqrt(-psi''). Over
// v = (u - u_peak) / sigma the integrand is near a Gaussian and analytic in
// a wide strip, so the trapezoidal rule's error falls as e^(-c / h^2): the
// step is halved until two sums agree to half the target, which leaves the
// finer one good to all of it. Every term is positive: nothing cancels, and
// the double build keeps its 13 digits here too.

// The most nodes of all levels (the first step in v is 1/2).
constexpr int kIntegralMostNodes = 6000;
// Digits on which two levels agree before the finer is taken.
int IntegralAgreement() { return TargetDigits() / 2 + 2; }

struct TricomiIntegrand {
    Float a, c, z, zt, sigma, tRatio;   // c = a - b + 1, zt = z t, tRatio = t / (1 + t)
    // psi(u_peak + sigma v) - psi(u_peak), each term from e^(sigma v) - 1 (small near the peak).
    Float LogAt(const Float& v) const {
        const Float x = Mul(sigma, v);
        const Float e = ExpM1W(x);
        const Float lnRatio = Ln1pW(Mul(tRatio, e));   // ln((1 + t e^x) / (1 + t))
        return Sub(Sub(Mul(a, x), Mul(c, lnRatio)), Mul(zt, e));
    }
};

// Adds the integrand at v = sign (k + offset) h, k = 0, 1, ..., to `sum` until the
// rest lies below the target: past the peak the terms of a log-concave function
// fall at least as fast as the last ratio. false past the most nodes.
bool SumIntegrandSide(const TricomiIntegrand& f, const Float& h, const Float& offset, int sign, Float& sum,
                      int& nodes) {
    const double cut = -(TargetDigits() + 3) * kLn10;
    double previous = 0;
    for (int k = 0;; ++k) {
        if (++nodes > kIntegralMostNodes) return false;
        const Float v = Mul(Add(Float(k), offset), h);
        const Float logValue = f.LogAt(sign < 0 ? -v : v);
        const double l = fmath::ToDouble(logValue);
        if (l > cut) sum = Add(sum, Exp(logValue));
        if (k > 0 && l < previous && l - std::log(-std::expm1(l - previous)) < cut) return true;
        previous = l;
        if ((k & 15) == 0) CheckCancelled();
    }
}

// U by the integral, for a > 0, z > 0; false if the rule has not settled
// within its nodes. With a - b + 1 <= 0 (b large) the integrand is not
// log-concave left of its peak, but its tail there still falls at least as
// e^(a u): cut at the target's digits and 3 more, what it leaves is below
// the target.
bool TricomiIntegral(const Float& a, const Float& b, const Float& z, Float& result) {
    // psi's terms reach about a and a - b + 1: carry their digits beside the target's.
    const Float c = Add(Sub(a, b, kMaxSumDigits), Float(1), kMaxSumDigits);
    const int start = StartDigits();
    const WorkPrecision carried(start + 2 + std::max({0, Magnitude(a), Magnitude(c)}));
    const Float one(1), half = Div(one, Float(2));
    const Float p = Add(Sub(one, b), z);
    const Float root = Sqrt(Add(Mul(p, p), Mul(Mul(Float(4), a), z)));
    // The root without cancellation: 2a / (p + root), or (root - p) / 2z for p <= 0.
    const Float t = p > Float(0) ? Div(Add(a, a), Add(p, root)) : Div(Sub(root, p), Add(z, z));
    const Float onePlusT = Add(one, t);
    const Float zt = Mul(z, t);
    const Float curvature = Add(Div(Mul(c, t), Mul(onePlusT, onePlusT)), zt);
    const TricomiIntegrand f{a, c, z, zt, Div(one, Sqrt(curvature)), Div(t, onePlusT)};
    Float h = half, sum(0);
    int nodes = 0;
    if (!SumIntegrandSide(f, h, Float(0), 1, sum, nodes) || !SumIntegrandSide(f, h, one, -1, sum, nodes)) return false;
    Float integral = Mul(h, sum);
    for (;;) {
        Float middle(0);
        if (!SumIntegrandSide(f, h, half, 1, middle, nodes) || !SumIntegrandSide(f, h, half, -1, middle, nodes))
            return false;
        const Float finer = Mul(Add(integral, Mul(h, middle)), half);
        const bool settled = Magnitude(Sub(finer, integral)) < Magnitude(finer) - IntegralAgreement();
        integral = finer;
        h = Mul(h, half);
        if (settled) break;
    }
    // psi at the peak: -a ln(1 + 1/t) + (b - 1) ln(1 + t) - z t, small against its terms.
    const Float peak = Sub(Add(Mul(-a, Ln1pW(Div(one, t))), Mul(Sub(b, one), Ln1pW(t))), zt);
    const Float scale = Mul(f.sigma, integral);
    // 1/Gamma(a) as a factor while Gamma(a) lies in the number's range, else by its logarithm.
    if (LnGammaOfDouble(fmath::ToDouble(a)) / kLn10 < fmath::kMaxLog10 - 10)
        result = ScaledExp(Mul(scale, RecipGamma(a)), peak, start);
    else
        result = ScaledExp(scale, Sub(peak, InOwnDigits([&] { return LnGamma(a); })), start);
    return true;
}

// The integral wherever its conditions hold: a > 0, z > 0 and, as a first
// choice, a - b + 1 > 0 (its integrand log-concave); `anyB` where the
// other methods failed.
bool TricomiByIntegral(const Float& a, const Float& b, const Float& z, Float& result, bool anyB = false) {
    if (!(a > Float(0)) || !IsRealPositive(z)) return false;
    if (!anyB && !(Add(Sub(a, b), Float(1)) > Float(0))) return false;
    return TricomiIntegral(a, b, z, result);
}

bool TricomiByIntegral(const Complex& a, const Complex& b, const Complex& z, Complex& result, bool anyB = false) {
    if (!IsRealN(a) || !IsRealN(b) || !IsRealN(z)) return false;
    Float value;
    if (!TricomiByIntegral(a.re, b.re, z.re, value, anyB)) return false;
    result = Complex(value);
    return true;
}

// M's series at z loses about (|z| - Re z) / ln 10 digits; the double build
// cannot win them back, so it takes the recurrence beyond two.
template <class N>
bool SeriesKeepsDigits(const N& z) {
    if constexpr (kArbitraryPrecision) return true;
    else return (Approx(z) - fmath::ToDouble(Re(z))) / 2.302585 <= 2;
}

// ---- U a polynomial ----------------------------------------------------------------------
// a or a - b + 1 = -n: z^(-a) 2F0(a, a - b + 1; ; -1/z), a polynomial in 1/z,
// or (DLMF 13.2.7 with U(a, b, z) = z^(1-b) U(a-b+1, 2-b, z)) the same
// polynomial in z, (-1)^n (beta)_n M(-n, beta, z): of the two the one whose
// largest term is the smaller, which cancels less (the first at large |z|,
// the second at small |z|). The sizes are estimated in doubles.

// Most n for the form in z: the double build's (beta)_n gathers a rounding per factor.
constexpr int kPolynomialInZUpTo = fmath::PerBuild(kLongSeriesTerms, 200);

double ArgD(const Float& x) { return x < Float(0) ? 3.141592653589793 : 0; }
double ArgD(const Complex& x) { return std::atan2(fmath::ToDouble(x.im), fmath::ToDouble(x.re)); }

// ln |x + k|.
double LnAbsShifted(double re, double im, int k) { return 0.5 * std::log((re + k) * (re + k) + im * im); }

// The polynomial at the working digits, its series carrying `more` digits
// beyond the target; `loss` receives what its products cost a part.
template <class N>
N TricomiPolynomialAt(const N& a, const N& b, const N& z, int more, int& loss) {
    const N one(1);
    const N second = Add(Sub(a, b), one);   // a - b + 1
    const bool aEnds = IsNonPositiveIntegerN(a);
    const N m = aEnds ? a : second;                 // -n
    const N beta = aEnds ? b : Sub(N(2), b);
    const double n = -fmath::ToDouble(Re(m));
    if (n <= kPolynomialInZUpTo && !IsNonPositiveIntegerN(beta)) {
        const int terms = static_cast<int>(n);
        const double lnZ = std::log(Approx(z)), argZ = ArgD(z);
        const double aRe = fmath::ToDouble(Re(a)), aIm = ImD(a), sRe = fmath::ToDouble(Re(second)),
                     sIm = ImD(second), betaRe = fmath::ToDouble(Re(beta)), betaIm = ImD(beta);
        // ln |z^(-a)| and the largest term of the polynomial in 1/z.
        double term = -aRe * lnZ + aIm * argZ, inverseLargest = term;
        for (int k = 0; k < terms; ++k) {
            term += LnAbsShifted(aRe, aIm, k) + LnAbsShifted(sRe, sIm, k) - std::log(k + 1.0) - lnZ;
            inverseLargest = std::max(inverseLargest, term);
        }
        // ln |z^(1-b) (beta)_n| and the largest term of the polynomial in z.
        const double bRe = fmath::ToDouble(Re(b)), bIm = ImD(b);
        double pochhammer = 0;
        for (int k = 0; k < terms; ++k) pochhammer += LnAbsShifted(betaRe, betaIm, k);
        // (beta)_n itself must lie in the number's range.
        const bool frontInRange = pochhammer / kLn10 < fmath::kMaxLog10 - 2;
        term = pochhammer + (aEnds ? 0 : (1 - bRe) * lnZ + bIm * argZ);
        double directLargest = term;
        for (int k = 0; k < terms; ++k) {
            term += std::log(n - k) - LnAbsShifted(betaRe, betaIm, k) - std::log(k + 1.0) + lnZ;
            directLargest = std::max(directLargest, term);
        }
        // Within a digit the form in z: the other's growing terms look like divergence.
        if (frontInRange && directLargest < inverseLargest + kLn10) {
            N front(terms % 2 == 0 ? 1 : -1);   // (-1)^n (beta)_n
            for (int k = 0; k < terms; ++k) {
                front = Mul(front, Add(beta, N(Float(k))));
                if ((k & 15) == 0) CheckCancelled();
            }
            N value = MeteredProduct(front, PFQ(std::vector<N>{m}, {beta}, z, kLongSeriesTerms, more), loss);
            if (aEnds) return value;
            int powerLoss = 0;
            value = MeteredProduct(Pow(z, Sub(one, b)), value, powerLoss);
            loss = std::max(loss, powerLoss);
            return value;
        }
    }
    return MeteredProduct(Pow(z, -a), PFQ(std::vector<N>{a, second}, {}, Div(-one, z), kLongSeriesTerms, more), loss);
}

// The polynomial with the working digits raised by what its products cost
// a part (a power's rotation may make a part small).
template <class N>
N TricomiPolynomial(const N& a, const N& b, const N& z) {
    N result;
    const bool kept = RerunForDigits(StartDigits(), KeptAfterLoss(), kMaxSumDigits, [&] {
        int loss = 0;
        result = TricomiPolynomialAt(a, b, z, WorkDigits() - StartDigits(), loss);
        return loss;
    });
    if (!kept) throw CannotBeEvaluatedError();
    return Rnd(result, StartDigits());
}

// From this degree on, a polynomial U with a - b + 1 = -n (b large) goes the
// general way: the connection formula's one term or the logarithmic series
// stop at their last term that counts, where the polynomial's forms take
// all n terms.
constexpr double kLongPolynomialFrom = 5000;

// Digits the logarithmic series may lose before the integral, where it
// holds, is taken instead (its positive terms cancel nothing; the series
// itself carries the digits it lost, psi and the gammas too).
constexpr int kLogSeriesReach = fmath::PerBuild(6, kLossWithinGuard);

// The logarithmic series; the integral instead where the series lost beyond
// its reach or gave up, and the integral holds.
template <class N>
N TricomiIntegerBOrIntegral(const N& a, const N& b, const N& z) {
    int loss = 0;
    N value, result;
    try {
        value = TricomiIntegerB(a, b, z, loss);
    } catch (const CannotBeEvaluatedError&) {
        if (TricomiByIntegral(a, b, z, result, true)) return result;
        throw;
    }
    if (loss > kLogSeriesReach && TricomiByIntegral(a, b, z, result, true)) return result;
    return value;
}

bool IsFiniteN(const Float& x) { return std::isfinite(fmath::ToDouble(x)) || kArbitraryPrecision; }
bool IsFiniteN(const Complex& x) { return IsFiniteN(x.re) && IsFiniteN(x.im); }

// The recurrence; false where its cancellation is beyond the number's reach,
// where the double's f_n leave its range (b large), or where, beyond the a
// for which its start is known to suffice, a start half as late again does
// not agree (else later still, up to the limit).
template <class N>
bool TricomiByRecurrence(const N& a, const N& b, const N& z, int steps, N& result) {
    try {
        result = TricomiMillerCovered(a, b, z, steps);
        if (!IsFiniteN(result)) return false;
        if (std::fabs(Approx(a)) <= kMillerTrustedUpTo) return true;
        for (int later = steps + steps / 2; later <= kMillerCheckSteps; later += later / 2) {
            const N again = TricomiMillerCovered(a, b, z, later);
            if (!IsFiniteN(again)) return false;
            if (Magnitude(Sub(again, result)) < Magnitude(again) - TargetDigits() + 4) {
                result = again;
                return true;
            }
            result = again;
        }
    } catch (const ResultBeyondRange&) {
        throw;
    } catch (const CannotBeEvaluatedError&) {
    }
    return false;
}

// ---- U at a large a off the real axis ---------------------------------------------------
// The ratios r_k = U(k+1, b, z) / U(k, b, z) satisfy, by the recurrence in a
// (DLMF 13.3.7),
//   r_(k-1) = 1 / (2k - b + z - k (k - b + 1) r_k),
// and U is the recurrence's minimal solution as k grows: the other grows
// against it as e^(4 Re sqrt(k z)). Started from r = 0 at a top T above a,
// the ratios settle downward (Miller's backward recurrence) to a relative
// error of about e^(-4 Re sqrt z (sqrt T - sqrt k)), and
//   U(a) = U(a0) r_(a0) r_(a0+1) ... r_(a-1),  a0 = a - n, 0 <= Re a0 < 1,
// from the small a0 that the other routes reach (U(0) = 1). A top half as
// far again must agree; each step's cancellation, part by part, is the
// loss its pass reports. Off the negative axis only (Re sqrt z > 0), and
// for |b| up to Re a.

// Most steps from the top down (a decimal step some 5 us).
constexpr int kRatioRecurrenceSteps = kCheapOperations ? 400000 : 60000;
// The smallest Re a that goes this way (below it the other routes serve).
constexpr double kRatioRecurrenceFrom = 2;

// The product r_(a0) ... r_(a-1) from the top a0 + top; `loss` receives
// the digits the steps at and below a cancelled.
Complex TricomiRatioProduct(const Complex& a0, const Complex& b, const Complex& z, int n, int top, int& loss) {
    Complex r(0), product(1);
    loss = 0;
    for (int j = top; j >= 1; --j) {
        const Complex k = Add(a0, Complex(Float(j)));
        const Complex first = Sub(Add(k, k), Sub(b, z));                 // 2k - b + z
        const Complex second = Mul(Mul(k, Add(Sub(k, b), Complex(1))), r);   // k (k - b + 1) r_k
        const Complex denominator = Sub(first, second);
        if (IsZeroN(denominator)) throw CannotBeEvaluatedError();
        r = Div(Complex(1), denominator);                                  // r_(k-1), k - 1 = a0 + j - 1
        if (j <= n) {
            loss = std::max(loss, CancelledDigits(first, second, denominator));
            product = Mul(product, r);
        }
        if ((j & 63) == 0) CheckCancelled();
    }
    return product;
}

// The top for the ratios at a to settle to the pass's digits and a margin.
int RatioRecurrenceTop(const Complex& a, double rootRe) {
    const double digits = WorkDigits() + 5;
    const double root = std::sqrt(std::max(1.0, Approx(a))) + digits * kLn10 / (4 * rootRe);
    return static_cast<int>(std::min<double>(kRatioRecurrenceSteps + 1, root * root)) + 10;
}

bool TricomiFromSmallA(const Float&, const Float&, const Float&, Float&) { return false; }
bool TricomiFromSmallA(const Complex& a, const Complex& b, const Complex& z, Complex& result) {
    const double re = fmath::ToDouble(a.re);
    if (!(re >= kRatioRecurrenceFrom) || re > kRatioRecurrenceSteps) return false;
    // The start's law holds where a outgrows b (a large b: the other routes).
    if (!(Approx(b) <= re)) return false;
    const double x = fmath::ToDouble(z.re), y = fmath::ToDouble(z.im);
    const double rootRe = std::sqrt((std::hypot(x, y) + x) / 2);   // Re sqrt z
    if (!(rootRe > 1e-6)) return false;
    const int n = static_cast<int>(std::floor(re));
    const Complex a0 = Sub(a, Complex(Float(n)));
    const Complex start = IsZeroN(a0) ? Complex(1) : Tricomi(a0, b, z);
    int top = RatioRecurrenceTop(a, rootRe);
    if (top > kRatioRecurrenceSteps) return false;
    Complex previous;
    for (bool first = true; top <= kRatioRecurrenceSteps; top += top / 2, first = false) {
        Complex product;
        const bool kept = RerunForDigits(StartDigits(), KeptAfterLoss(), kMaxSumDigits, [&] {
            int loss = 0;
            product = Rnd(TricomiRatioProduct(a0, b, z, n, top, loss), StartDigits());
            return loss;
        });
        if (!kept) return false;
        const Complex change = Sub(product, previous);
        if (!first && DigitsKept(product, PartErrors{Magnitude(change.re), Magnitude(change.im)}) >= TargetDigits()) {
            int loss = 0;
            result = MeteredProduct(start, product, loss);
            return loss <= kLossWithinGuard;
        }
        previous = product;
    }
    return false;
}

// ---- U by its asymptotic expansion ------------------------------------------------------
// z^(-a) 2F0(a, a-b+1;; -1/z) (DLMF 13.7.3). Beside the negative axis (the
// Stokes line at arg z = +-pi) the expansion leaves out the recessive
// 2 pi i e^z z^(a-b) / (Gamma(a) Gamma(a-b+1)) 2F0(...) (DLMF 13.7.10-11,
// switched on across it): a part of U (the imaginary part on the cut) may
// be no larger than it. Its size, log10, as an absolute error of each part;
// -infinity for Re z >= 0, where it is far below the terms the sum stops at.
double OmittedRecessiveLog10(const Float&, const Float&, const Float&) { return -HUGE_VAL; }
double OmittedRecessiveLog10(const Complex& a, const Complex& b, const Complex& z) {
    const double x = fmath::ToDouble(z.re);
    if (!(x < 0)) return -HUGE_VAL;
    const double ar = fmath::ToDouble(a.re), br = fmath::ToDouble(b.re);
    const double arg = std::atan2(fmath::ToDouble(z.im), x);
    const double imAMinusB = fmath::ToDouble(a.im) - fmath::ToDouble(b.im);
    // 1/|Gamma(x + iy)| is at most e^(pi |y| / 2) / |Gamma(x)| (about): the
    // bound takes the real parts and that allowance.
    constexpr double kPi = 3.141592653589793;
    const double allowance = kPi / 2 * (std::fabs(fmath::ToDouble(a.im)) + std::fabs(imAMinusB));
    const double lnSize = std::log(2 * kPi) + x + (ar - br) * std::log(Approx(z)) + std::fabs(imAMinusB * arg) +
                          allowance - LnGammaOfDouble(ar) - LnGammaOfDouble(ar - br + 1);
    if (std::isnan(lnSize)) return HUGE_VAL;
    return lnSize / kLn10;   // -infinity at a pole of a gamma: no such term
}

template <class N>
bool TricomiAsymptotic(const N& a, const N& second, const N& z, N& result) {
    const N b = Add(Sub(a, second), N(1));
    const double omitted = OmittedRecessiveLog10(a, b, z);
    return AsymptoticByRerun([&] {
        AsymptoticSum<N> s;
        if (!SumAsymptotic(std::vector<N>{a, second}, {}, Div(N(-1), z), s)) return kPassDeclined;
        const N factor = Pow(z, -a);
        result = Mul(factor, s.sum.value);
        return AsymptoticPassLoss(result, WithAbsolute(ProductErrors(factor, s.sum, WorkDigits()), omitted),
                                  WithAbsolute(ErrorsTimes(s.truncation, factor), omitted));
    });
}

template <class N>
N Tricomi(const N& a, const N& b, const N& z) {
    if (IsZeroN(z)) throw CannotBeEvaluatedError();
    if (IsZeroN(a)) return N(1);
    const N one(1);
    const N second = Add(Sub(a, b), one);   // a - b + 1
    if (IsNonPositiveIntegerN(a) || (IsNonPositiveIntegerN(second) && -Approx(Re(second)) < kLongPolynomialFrom))
        return TricomiPolynomial(a, b, z);
    N result;
    if (ExpansionReachesTarget(a, second, z) && TricomiAsymptotic(a, second, z, result)) return result;
    if (Approx(a) >= kIntegralFrom && TricomiByIntegral(a, b, z, result)) return result;
    // Near the origin the connection formula cancels little and is cheap.
    if (!IsIntegerN(b) && Approx(z) <= kConnectionUpTo && SeriesKeepsDigits(z) && TricomiConnection(a, b, z, result))
        return result;
    if (IsIntegerN(b) && Approx(z) <= kLogSeriesUpTo) return TricomiIntegerBOrIntegral(a, b, z);
    const int steps = MillerSteps(a, b, z);
    if (steps <= kMillerSteps && TricomiByRecurrence(a, b, z, steps, result)) return result;
    // Near the origin or the negative axis M is not exponentially large;
    // farther out, at a large a, the logarithmic series cancels beyond its
    // gammas' digits: the recurrence in a from a small a first.
    if (IsIntegerN(b)) {
        if (TricomiFromSmallA(a, b, z, result)) return result;
        // Beside the negative axis the cut's exponentially small part comes
        // whole from the other side; the logarithmic series cancels it.
        if (Approx(z) > kLogSeriesUpTo && TricomiAcrossCut(a, b, z, result)) return result;
        return TricomiIntegerBOrIntegral(a, b, z);
    }
    if (TricomiConnection(a, b, z, result) || TricomiByIntegral(a, b, z, result, true) ||
        TricomiAcrossCut(a, b, z, result) || TricomiFromSmallA(a, b, z, result))
        return result;
    throw CannotBeEvaluatedError();
}

Complex C(const Value& v) { return ToCx(v); }

DoubleCx D(const Complex& x) { return ToDoubleCx(x); }

Complex KummerOfValues(const Value& a, const Value& b, const Value& z, bool regularized) {
    const Complex ca = C(a), cb = C(b), cz = C(z);
    return WithQuadRescue(cz, [&] { return regularized ? KummerRegularized(ca, cb, cz) : Kummer(ca, cb, cz); },
                          [&](Complex& out) {
                              DoubleCx q;
                              return IsRealN(ca) && IsRealN(cb) &&
                                     FromQuad(QuadKummer(fmath::ToDouble(ca.re), fmath::ToDouble(cb.re), D(cz),
                                                          regularized, q), q, out);
                          });
}

}  // namespace

Float HG1F1(const Float& a, const Float& b, const Float& z) {
    const Evaluation evaluation;
    return Kummer(a, b, z);
}
Value ComplHG1F1(const Value& a, const Value& b, const Value& z) {
    const Evaluation evaluation;
    return ToValue(KummerOfValues(a, b, z, false));
}
Float HG1F1Regularized(const Float& a, const Float& b, const Float& z) {
    const Evaluation evaluation;
    return KummerRegularized(a, b, z);
}
Value ComplHG1F1Regularized(const Value& a, const Value& b, const Value& z) {
    const Evaluation evaluation;
    return ToValue(KummerOfValues(a, b, z, true));
}

Float HGU(const Float& a, const Float& b, const Float& z) {
    if (!IsRealPositive(z)) throw CannotBeEvaluatedError();
    const Evaluation evaluation;
    return Tricomi(a, b, z);
}
Value ComplHGU(const Value& a, const Value& b, const Value& z) {
    const Evaluation evaluation;
    const Complex ca = C(a), cb = C(b), cz = C(z);
    return ToValue(WithQuadRescue(cz, [&] { return Tricomi(ca, cb, cz); }, [&](Complex& out) {
        DoubleCx q;
        return FromQuad(QuadTricomi(D(ca), D(cb), D(cz), q), q, out);
    }));
}

Value ComplHG0F1(const Value& b, const Value& z, bool regularized) {
    const Complex cb = C(b), cz = C(z);
    const auto series = [&] {
        const std::vector<Complex> none, bs{cb};
        return regularized ? PFQRegularized(none, bs, cz, kLongSeriesTerms) : PFQ(none, bs, cz, kLongSeriesTerms);
    };
    return ToValue(WithQuadRescue(cz, series, [&](Complex& out) {
        DoubleCx q;
        return IsRealN(cb) && FromQuad(QuadZeroOne(fmath::ToDouble(cb.re), D(cz), regularized, q), q, out);
    }));
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
