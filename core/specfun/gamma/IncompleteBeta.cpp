// The incomplete beta function and its regularized form.
//
// Method, real a > 0, b > 0 and 0 <= x <= 1:
//   x < (a+1)/(a+b+2)  the continued fraction of B_x (modified Lentz) times
//                      x^a (1-x)^b / a, the prefactor in logarithms;
//   otherwise          the reflection B(a, b) - B_(1-x)(b, a) (I: 1 - I_(1-x)),
//                      which lands below the switch point (never reflects twice);
//                      for b < 0.1, where that difference is far below its
//                      terms, B_x = y^b (e^(g - b ln y) - 1 - b S) / b,
//                      g = ln(b B(a, b)), S a series in y = 1 - x falling
//                      like y^n (a y <= 2 there). A double's 1 - x below
//                      1/2 is rounded: the reflection runs at 1 - (1 - x)
//                      and the slope carries the difference.
// ln B(a, b) once per call (GammaFunctions' shifted form; the double build's
// below a shape of 25 from ln Gammas in long double); from a shape of 25
// the prefactor x^a (1-x)^b / B(a, b) is a binomial term in Loader's
// saddle-point form instead. The double build runs the fraction in long
// double (near the switch point its steps nearly cancel: some 1e-13 for a
// shape of 1e7; beside a shape of 100 or less, within two deviations of
// the switch, that shape's side is a series of positive terms instead),
// takes the power of a tiny x or 1 - x by pow, and takes
// the prefactor, B(a, b) and the b < 0.1 form in the 128-bit float where
// one shape lies 16 or more times below the other and is rounded in a + b
// (BetaPowerQuad.h). The upper tail 1 - I comes from the same evaluation,
// at x itself.
// Inverse of I: Halley's method kept inside a shrinking bracket of [0, 1]
// (bisection where a step leaves it), to the root width of the working
// digits (1e-33 at the default 45) or about 2 ulps (double), from the root
// of the same fraction in doubles (Newton's method there), or for large
// shapes, where that fraction does not settle, from the Cornish-Fisher
// estimate of the beta distribution's quantile: two evaluations where
// either estimate keeps a double's digits. A root beyond 1/2 is found as
// 1 - t with I_t(b, a) = 1 - y, so that t keeps its digits beside 1 (an
// estimate on the other side of 1/2 from the doubles' I_(1/2) is dropped);
// a root below e^-700 is the leading term's, x^a / (a B(a, b)) = y, with
// ln x at the working digits, to the end of the number's range (a double
// build's root below its range is its underflow, 0, and one in its
// subnormals is searched from there). Without a doubles' estimate, or where the smaller of y and
// 1 - y is below 1e-8 and the root lies on the other side of 1/2 (the
// residual would lose its digits): the quantile search (InverseIncompleteBeta).
// Real x outside [0, 1] with an integral b (up to 100): a polynomial in x
// times x^a, exact for an integral a (the decimal sums and products are
// exact: 0 at its decimal zeros), else a finite sum whose cancellation the
// loss meter hears.
// Real a > 0, b < 0 not an integer, 0 < x < 1 (the integrand rises to x):
// x^a (1-x)^b / a times the same fraction, I by B(a, b) from ln |Gamma|
// and the reflection's signs, all in logarithms (their cancellation for
// large shapes to the loss meter; the double refuses beyond 300 in them);
// for -b x >= 1e6 or 1 - x <= 0.1, where that fraction runs long, and a
// not too large (the sum's signs cost (a-1) log10((2-x)/x) digits, at
// most 60),
// B(a, b) - B_(1-x)(b, a) with B_(1-x)(b, a) = (1-x)^b / b times a series
// in 1 - x falling like (1-x)^n.
// Real a = b > 0, Re x = 1/2 (both builds): the real part B(a, a)/2
// exactly (1 - x is the conjugate of x), the imaginary part
// v (1/4 + v^2)^(a-1) times the fraction of B_y(1/2, 1/2 - a),
// y = 4v^2 / (1 + 4v^2), v = Im x: real numbers only.
// Real shapes summing to 1000 or more, complex x with 0 < Re x < 1
// (decimal build): the same fraction in complex numbers, reflected by Re x
// at the switch point; the series below would need far more terms.
// A complex route is good in modulus: where one part of its value lies
// six or more orders below the other, the route runs again at 10 more
// digits, and that part keeps the digits the two passes share (the entry
// reruns at more digits where they are too few: a part thousands of
// orders below the other, beside the line Re x = 1/2, is refused rather
// than printed as the other's rounding noise).
// Complex (or real outside the above) a, b, x, on the principal branches:
//   |x| <= 0.6         B_x = x^a sum (1-b)_n x^n / (n! (a+n)) (its
//                      cancellation for a large b to the meter);
//   |1 - x| <= 0.6     B(a, b) - B_(1-x)(b, a), the same series;
//   otherwise          analytic continuation of B_t from t = 1/2 along a
//                      path to x: in steps of at most half the distance to
//                      the branch points 0 and 1, the Taylor series of the
//                      integrand t^(a-1) (1-t)^(b-1), whose coefficients
//                      follow a three-term recurrence, is integrated term by
//                      term (each step's sums to the meter), from the real
//                      kernel's B_(1/2) for real a, b > 0 (the series at
//                      1/2 cancels for large shapes). Real x < 0 (x > 1) is
//                      approached from above (below), as the principal
//                      powers take it.
// No case recurses: there is no reflection window that can cycle.
// Accuracy: AP about 35 digits, each part of a complex value to its own
// digits (the meter's reruns carry the cancellations); double build a few
// ulps on the real path (some 1e-13 beside the switch point for a shape of
// 1e6 or more, beyond the series' reach) and on the line Re x = 1/2.
#include "specfun/gamma/IncompleteBeta.h"
#include "specfun/gamma/InverseIncompleteBeta.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/QuantileSearch.h"
#include "specfun/gamma/SaddlePointTerms.h"
#include "specfun/gamma/BetaPowerQuad.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// The fraction of B_x(a, b) = x^a (1-x)^b / a * f.
class BetaFraction : public ISpecFunction {
public:
    BetaFraction(const Float& a, const Float& b, const Float& x) : m_a(a), m_b(b), m_x(x) {}
    Float Evaluate() override { return ContinuedFraction(*this); }
    Float FractionDenominator(int n) override { return Float(n == 0 ? 0 : 1); }
    Float FractionNumerator(int n) override {
        if (n == 1) return Float(1);
        const Float m((n - 1) / 2);
        const Float twoM = m + m;
        if (n % 2 == 1) return Div(m * (m_b - m) * m_x, ((m_a + twoM - Float(1)) * (m_a + twoM)));
        return Div(-((m_a + m) * (m_a + m_b + m) * m_x), ((m_a + twoM) * (m_a + twoM + Float(1))));
    }
private:
    const Float& m_a;
    const Float& m_b;
    const Float& m_x;
};

// How the machine-number fraction below stops: after any step where
// |delta - 1| <= tolerance, or only after a whole pair a_(2m+1), a_(2m+2),
// m >= 1, with the first step's a_2 reduced to -(a + b) x / (a + 1) (the
// doubles' first look).
enum class LentzStop { kAnyStep, kWholePairs };

// The same fraction in machine numbers W (double or long double) by the
// modified Lentz method: f = 1 / (1 + a_2 / (1 + a_3 / ...)), from b_0 = 0
// and a_1 = 1 (after that step f = 1, D = 1 and C = 1 / tiny). more(n) is
// asked before step n; false ends the run with NaN.
template <class W, class More>
W BetaFractionLentz(W a, W b, W x, W tolerance, W tiny, LentzStop stop, More&& more) {
    const bool pairs = stop == LentzStop::kWholePairs;
    W c = 1 / tiny, d = 1, f = 1;
    for (int n = 2;; ++n) {
        if (!more(n)) return std::numeric_limits<W>::quiet_NaN();
        const W m = static_cast<W>((n - 1) / 2);
        const W twoM = m + m;
        W numerator;
        if (n % 2 == 1) numerator = m * (b - m) * x / ((a + twoM - 1) * (a + twoM));
        else if (pairs && n == 2) numerator = -((a + b) * x / (a + 1));
        else numerator = -((a + m) * (a + b + m) * x) / ((a + twoM) * (a + twoM + 1));
        d = 1 + numerator * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1 + numerator / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const W delta = c * d;
        f *= delta;
        const bool mayStop = !pairs || (n % 2 == 0 && n >= 4);
        if (mayStop && std::fabs(delta - 1) <= tolerance) return f;
    }
}

// The fraction's value. The double build runs it in long double: for
// large shapes near the switch point each step nearly cancels (d = 1 + a_n d
// with a_n d about -1), and over thousands of steps a double's rounding
// grows to 1e-12; the wider significand keeps the result to a few ulps.
Float BetaFractionValue(const Float& a, const Float& b, const Float& x) {
    if constexpr (!fmath::kDoubleRoutines) {
        BetaFraction fraction(a, b, x);
        return fraction.Evaluate();
    } else {
        using Wide = long double;
        LoopGuard guard(kMaxFractionSteps);
        const Wide f = BetaFractionLentz<Wide>(fmath::ToDouble(a), fmath::ToDouble(b), fmath::ToDouble(x),
                                               4 * std::numeric_limits<Wide>::epsilon(), 1e-300L * 1e-300L, LentzStop::kAnyStep,
                                               [&guard](int) {
                                                   guard.Step();
                                                   return true;
                                               });
        return Float(static_cast<double>(f));
    }
}

bool BelowSwitch(const Float& a, const Float& b, const Float& x) {
    return x < Div((a + Float(1)), (a + b + Float(2)));
}

// B(a, b) for a, b > 0 (lopsided shapes: BetaPowerQuad.h).
Float CompleteBeta(const Float& a, const Float& b) {
    Float beta;
    return LopsidedBeta(a, b, beta) ? beta : Beta(a, b);
}

// ln B(a, b) from ln Gammas in long double, the last shapes' kept per
// thread (a search evaluates I at the same shapes again and again).
long double LnBetaLong(double a, double b) {
    struct Last {
        double a = 0, b = 0;
        long double lnBeta = 0;
    };
    thread_local Last last;
    if (a > b) std::swap(a, b);
    if (a != last.a || b != last.b) {
        const long double la = a, lb = b;
        last = {a, b, LnAbsGammaLong(la) + LnAbsGammaLong(lb) - LnAbsGammaLong(la + lb)};
    }
    return last.lnBeta;
}

// ln B(a, b) for the real kernels: the double build's moderate shapes from
// the long double form above (which their prefactor takes again).
Float ShapesLnBeta(const Float& a, const Float& b) {
    if constexpr (fmath::kDoubleRoutines) {
        const double ad = fmath::ToDouble(a), bd = fmath::ToDouble(b);
        if (ad < kStirlingFrom && bd < kStirlingFrom) return Float(static_cast<double>(LnBetaLong(ad, bd)));
    }
    return LnBeta(a, b);
}

// x^a (1-x)^b, or over B(a, b) (regularized, ln B given), 1 - x given. A
// double's e^(a ln x) keeps |a ln x| ulps of it (some 1e-14 at x =
// 1e-300): the power of the smaller of x and 1 - x (exact, or of x itself)
// by pow, which keeps one, where it stays within the normal range; the
// other factor and B in long double, ln B from ln Gammas in long double
// below the saddle-point form's shapes (the shifted ln B keeps some 1e-14).
Float PowerForm(const Float& a, const Float& b, const Float& x, const Float& oneMinusX, bool regularized,
                const Float& lnBeta) {
    if constexpr (fmath::kDoubleRoutines) {
        constexpr double kLeastNormal = 2.2250738585072014e-308;
        const double ad = fmath::ToDouble(a), bd = fmath::ToDouble(b), xd = fmath::ToDouble(x);
        const bool left = xd <= 0.5;
        const double power = left ? std::pow(xd, ad) : std::pow(fmath::ToDouble(oneMinusX), bd);
        if (power >= kLeastNormal && std::isfinite(power)) {
            const long double rest = left ? bd * std::log1p(static_cast<long double>(-xd))
                                          : ad * std::log(static_cast<long double>(xd));
            long double lnShift = 0;
            if (regularized) {
                lnShift = ad < kStirlingFrom && bd < kStirlingFrom ? LnBetaLong(ad, bd)
                                                                  : static_cast<long double>(fmath::ToDouble(lnBeta));
            }
            return Float(static_cast<double>(power * std::exp(rest - lnShift)));
        }
    }
    return Exp(Trimmed(a * Ln(x) + b * Ln(oneMinusX) - (regularized ? lnBeta : Float(0))));
}

// x^a (1-x)^b.
Float PlainPower(const Float& a, const Float& b, const Float& x) {
    Float power;
    if (LopsidedBetaPower(a, b, x, BetaPower::kPlain, power)) return power;
    return PowerForm(a, b, x, Float(1) - x, false, Float(0));
}

// x^a (1-x)^b times the fraction / a.
Float FractionForm(const Float& a, const Float& b, const Float& x) {
    return Div(PlainPower(a, b, x) * BetaFractionValue(a, b, x), a);
}

// The meter hears a sum's cancellation in the working digits (its largest
// term against its value, as the other pieces here), not against the
// settled digits as the driver's own report counts it: the entry's rerun
// then carries every digit the sum cancels.
template <class N>
void RecordCancellation(const N& value, const PartErrors& errors) {
    const int kept = DigitsKept(value, errors);
    if (kept < kAllSettled) RecordLoss(WorkDigits() - kSumRoundingDigits - kept);
}

// The lower side above the switch point for a second shape below
// kSmallShapeBelow, where 1 - I_y(b, a) cancels to it (-log10 b digits):
// B_x = y^b (e^(g - b ln y) - 1 - b S) / b, I_x = y^b (...) / e^g, with
// g = ln(b B(a, b)) and S = sum_(n>=1) (1-a)_n y^n / (n! (n + b)) (a y <= 2
// there); the double build's in the 128-bit float (BetaPowerQuad.h).
Float SmallShapeSeries(const Float& a, const Float& b, const Float& y, bool regularized) {
    const Float one(1);
    const Float lnA = LnGamma(a), lnSum = LnGamma(a + b);
    const Float g = Trimmed(lnA + LnGamma(one + b) - lnSum);
    RecordLoss(fmath::Max(fmath::Abs(lnA), fmath::Abs(lnSum)), g);
    // (A zero coefficient, at an integer a, ends the sum.)
    Float coefficient = Trimmed((one - a) * y);
    const MeteredSum<Float> series =
        SumConvergent(Div(coefficient, Trimmed(one + b)), [&](int k, const Float&) {
            const int n = k + 1;
            coefficient = Div(Trimmed(coefficient * (Float(n) - a)) * y, Float(n));
            return Div(coefficient, Trimmed(Float(n) + b));
        });
    RecordCancellation(series.value, series.errors);
    const Float& sum = series.value;
    const Float lnY = Ln(y);
    const Float grown = ExpM1W(Trimmed(g - b * lnY)), summed = Trimmed(b * sum);
    const Float bracket = Trimmed(grown - summed);
    RecordLoss(fmath::Max(fmath::Abs(grown), fmath::Abs(summed)), bracket);
    const Float value = Trimmed(Exp(Trimmed(b * lnY)) * bracket);
    return regularized ? Div(value, Exp(g)) : Div(value, b);
}

bool SmallShapeLower(const Float& a, const Float& b, const Float& y, bool regularized, Float& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        if (!(b < Float(kSmallShapeBelow))) return false;
        out = SmallShapeSeries(a, b, y, regularized);
        return true;
    } else {
        return SmallShapeLowerSide(a, b, y, regularized, out);
    }
}

// Above the switch point the value comes from the other side, at y = 1 - x.
// Below 1/2 a double's y is rounded: the reflection then runs at x' = 1 - y
// (exact beside y), and the slope at x' carries shift = x - x' (to first
// order; the second lies beyond the digits). The decimal y is exact.
struct Reflection {
    Float at;      // x'
    Float y;       // 1 - x'
    Float shift;   // x - x'
};

Reflection ReflectionOf(const Float& x) {
    const Float one(1);
    Reflection r;
    r.y = one - x;
    r.at = one - r.y;
    r.shift = x - r.at;
    if (IsZero(r.at)) r.at = x, r.shift = Float(0);   // x below a double's rounding of 1
    return r;
}

void CheckRealArguments(const Float& a, const Float& b, const Float& x) {
    if (!IsPositive(a) || !IsPositive(b) || IsNegative(x) || x > Float(1)) throw CannotBeEvaluatedError();
}

}  // namespace

Float BetaI(const Float& a, const Float& b, const Float& x) {
    CheckRealArguments(a, b, x);
    if (IsZero(x)) return Float(0);
    const Float one(1);
    if (x == one) return CompleteBeta(a, b);
    if (BelowSwitch(a, b, x)) return FractionForm(a, b, x);
    const Reflection r = ReflectionOf(x);
    if (IsZero(r.y)) return CompleteBeta(a, b);
    Float value;
    if (!SmallShapeLower(a, b, r.y, false, value)) {
        const Float whole = CompleteBeta(a, b);
        value = Trimmed(whole - FractionForm(b, a, r.y));
        RecordLoss(whole, value);
    }
    if (IsZero(r.shift)) return value;
    return Trimmed(value + r.shift * Div(PlainPower(a, b, r.at), r.at * r.y));
}

namespace {

// I_x(a, b) for 0 < x < 1, given ln B(a, b), and its prefactor
// x^a (1-x)^b / B(a, b), which gives the slope x^(a-1) (1-x)^(b-1) / B(a, b).
struct Regularized {
    Float value;
    Float complement;   // 1 - I_x(a, b) to its own digits
    Float prefactor;
};

// x^a (1-x)^b / B(a, b). From a shape of kStirlingFrom on it is
// ab/(a+b) times the binomial term b(a; a+b, x) in Loader's saddle-point
// form, which takes no difference of large logarithms (a double keeps its
// digits for large shapes).
Float RegularizedPrefactor(const Float& a, const Float& b, const Float& x, const Float& oneMinusX,
                           const Float& lnBeta) {
    Float lopsided;
    if (LopsidedBetaPower(a, b, x, BetaPower::kRegularized, lopsided)) return lopsided;
    const Float from(kStirlingFrom);
    if (a >= from || b >= from) {
        const Float n = a + b;
        return Trimmed(Div(a * b, n) * BinomialTerm(a, n, x, oneMinusX));
    }
    return PowerForm(a, b, x, oneMinusX, true, lnBeta);
}

// The double build beside the switch point of a shape of kHugeShapeFrom or
// more and one of at most kSeriesSmallShape, where the fraction's long
// double steps keep some 1e-13: the small shape's side p, at t (x, or an
// exact 1 - x), as x^a (1-x)^b / (p B(a, b)) sum (p+q)_n / (p+1)_n t^n, a
// sum of positive terms, where (p+q) t lies within two deviations of p
// above it (that side below about 0.98, so 1 minus it keeps its digits); a
// second shape below kSmallShapeBelow keeps its own form.
constexpr double kHugeShapeFrom = 1e6;
constexpr double kSeriesSmallShape = 100;

bool HugeShapeSeries(const Float& a, const Float& b, const Float& x, const Float& lnBeta, Regularized& r) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        const double ad = fmath::ToDouble(a), bd = fmath::ToDouble(b), xd = fmath::ToDouble(x);
        const bool lowerSide = bd >= kHugeShapeFrom && ad <= kSeriesSmallShape;
        const bool upperSide = ad >= kHugeShapeFrom && bd <= kSeriesSmallShape && bd >= kSmallShapeBelow && xd >= 0.5;
        if (!lowerSide && !upperSide) return false;
        const double p = lowerSide ? ad : bd, q = lowerSide ? bd : ad, t = lowerSide ? xd : 1 - xd;
        const long double s = static_cast<long double>(p) + q;
        if (s * t > p + 2 * std::sqrt(p + 1) + 1) return false;
        long double term = 1, sum = 1;
        LoopGuard guard(kMaxSeriesTerms);
        for (int n = 0; term > sum * 1e-20L; ++n) {
            guard.Step();
            term *= (s + n) * t / (p + 1 + n);
            sum += term;
        }
        r.prefactor = RegularizedPrefactor(a, b, x, Float(1) - x, lnBeta);
        const Float side = Float(static_cast<double>(fmath::ToDouble(r.prefactor) * sum / p));
        r.value = lowerSide ? side : Trimmed(Float(1) - side);
        r.complement = lowerSide ? Trimmed(Float(1) - side) : side;
        return true;
    }
}

Regularized RegularizedAt(const Float& a, const Float& b, const Float& x, const Float& lnBeta) {
    const Float one(1);
    Regularized r;
    if (HugeShapeSeries(a, b, x, lnBeta, r)) return r;
    if (BelowSwitch(a, b, x)) {
        r.prefactor = RegularizedPrefactor(a, b, x, one - x, lnBeta);
        r.value = Div(r.prefactor * BetaFractionValue(a, b, x), a);
        r.complement = Trimmed(one - r.value);
        return r;
    }
    const Reflection at = ReflectionOf(x);
    r.prefactor = RegularizedPrefactor(a, b, at.at, at.y, lnBeta);
    if (SmallShapeLower(a, b, at.y, true, r.value)) {
        r.complement = Trimmed(one - r.value);
    } else {
        r.complement = Div(r.prefactor * BetaFractionValue(b, a, at.y), b);
        r.value = Trimmed(one - r.complement);
        RecordLoss(one, r.value);   // a small second shape leaves I far below 1
    }
    if (!IsZero(at.shift)) {
        const Float moved = Trimmed(at.shift * Div(r.prefactor, at.at * at.y));
        r.value = Trimmed(r.value + moved);
        r.complement = Trimmed(r.complement - moved);
    }
    return r;
}

}  // namespace

Float BetaR(const Float& a, const Float& b, const Float& x) {
    CheckRealArguments(a, b, x);
    const Float one(1);
    if (IsZero(x)) return Float(0);
    if (x == one) return one;
    return RegularizedAt(a, b, x, ShapesLnBeta(a, b)).value;
}

Float BetaRUpper(const Float& a, const Float& b, const Float& x) {
    CheckRealArguments(a, b, x);
    const Float one(1);
    if (IsZero(x)) return one;
    if (x == one) return Float(0);
    return RegularizedAt(a, b, x, ShapesLnBeta(a, b)).complement;
}

// ---- a first estimate of the inverse, in doubles ----

// The same continued fraction as the working one, in doubles.
double BetaRInDoubles(double a, double b, double x) {
    return BetaRInDoubles(a, b, x, LnGammaOfDouble(a) + LnGammaOfDouble(b) - LnGammaOfDouble(a + b));
}

double BetaRInDoubles(double a, double b, double x, double lnBeta) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    const bool reflect = x > (a + 1) / (a + b + 2);
    if (reflect) std::swap(a, b), x = 1 - x;
    // Settled where a pair leaves f as it was, within 2000 pairs.
    constexpr int kLastStep = 4002;
    const double f = BetaFractionLentz<double>(a, b, x, 1e-16, 1e-300, LentzStop::kWholePairs,
                                               [](int n) { return n <= kLastStep; });
    if (std::isnan(f)) return f;
    const double lnFront = a * std::log(x) + b * std::log1p(-x) - lnBeta;
    const double value = std::exp(lnFront) * f / a;
    return reflect ? 1 - value : value;
}

namespace {

// The quantile of the beta distribution from its first four moments
// (Cornish-Fisher), or NaN outside (0, 1): for large shapes, where the
// doubles' fraction does not settle; its error falls like (a + b)^(-3/2)
// standard deviations (1e-14 of one at a + b = 2e9).
double CornishFisherEstimate(double a, double b, double y) {
    const double s = a + b;
    const double mean = a / s;
    const double deviation = std::sqrt(a * b / (s * s * (s + 1)));
    const double skewness = 2 * (b - a) * std::sqrt(s + 1) / ((s + 2) * std::sqrt(a * b));
    const double excess = 6 * ((a - b) * (a - b) * (s + 1) - a * b * (s + 2)) / (a * b * (s + 2) * (s + 3));
    const double z = y < 0.5 ? -NormalTailEstimate(std::log(y))
                             : NormalTailEstimate(std::log1p(-y));
    const double zz = z * z;
    const double w = z + (zz - 1) * skewness / 6 + z * (zz - 3) * excess / 24 -
                     z * (2 * zz - 5) * skewness * skewness / 36;
    const double x = mean + deviation * w;
    return x > 0 && x < 1 ? x : std::nan("");
}

// x with I_x(a, b) = y in doubles (Newton in a bracket; the moments'
// estimate where the fraction does not settle), or NaN where the shapes or
// y leave the doubles' reach.
double InverseInDoubles(double a, double b, double y) {
    if (!(y > 1e-300 && y < 1) || !(a > 1e-300 && a < 1e15) || !(b > 1e-300 && b < 1e15)) return std::nan("");
    const double lnBeta = LnGammaOfDouble(a) + LnGammaOfDouble(b) - LnGammaOfDouble(a + b);
    double lo = 0, hi = 1, x = a / (a + b);
    for (int i = 0; i < 200; ++i) {
        const double r = BetaRInDoubles(a, b, x, lnBeta) - y;
        if (std::isnan(r)) return CornishFisherEstimate(a, b, y);
        if (r > 0) hi = x;
        else lo = x;
        const double slope = std::exp((a - 1) * std::log(x) + (b - 1) * std::log1p(-x) - lnBeta);
        double next = slope > 0 && std::isfinite(slope) ? x - r / slope : x;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        const bool done = std::fabs(next - x) <= 1e-15 * x || hi - lo <= 1e-15 * hi;
        x = next;
        if (done) return x;
    }
    return x;
}

}  // namespace

namespace {

// ln x of the root where it is tiny: there I_x(a, b) = x^a / (a B(a, b)) to
// a relative (1 - b) a x / (a + 1), so ln x = (ln y + ln a + ln B) / a; in
// doubles, from ln y as a double (any y of the number's range).
double TinyRootLn(double a, double lnY, double lnBeta) { return (lnY + std::log(a) + lnBeta) / a; }

// Below this ln x the leading term above is the root to every digit carried
// (the next term's share, b x, is beyond them); beyond it the doubles' own
// search does better.
constexpr double kTinyRootLnBelow = -700.0;
// A power of ten beyond the orders the kernels' e^x leaves out at the
// end of the number's range.
constexpr double kEdgeScale = 1e20;
// The root x with I_x(a, b) = y, 0 < y < 1, nearer 0 than 1 (the caller
// reflects), from a first estimate in doubles: Halley's method in a
// shrinking bracket of [0, 1]. I' = x^(a-1) (1-x)^(b-1) / B(a, b) and
// I'' / I' = (a-1)/x - (b-1)/(1-x). Two evaluations from a double's digits.
Float InverseFrom(const Float& a, const Float& b, const Float& y, const Float& lnBeta, const Float& start) {
    const Float one(1);
    Float lo(0), hi = one;
    Float x = start;
    const Float& tolerance = RootRelativeWidth();
    LoopGuard guard(kMaxBisectionSteps);
    for (;;) {
        guard.Step();
        const Regularized at = RegularizedAt(a, b, x, lnBeta);
        const Float residual = Trimmed(at.value - y);
        if (IsZero(residual)) return x;
        if (IsPositive(residual)) hi = x;
        else lo = x;
        const Float oneMinusX = one - x;
        const Float slope = Div(at.prefactor, x * oneMinusX);
        Float next = x;
        if (IsPositive(slope)) {
            const Float newton = Div(residual, slope);
            const Float curvature = Div(a - one, x) - Div(b - one, oneMinusX);
            const Float denominator = Trimmed(one - Trimmed(newton * curvature) * g_Half);
            // Halley where its correction is small, Newton otherwise.
            const Float step = fmath::Abs(denominator - one) < g_Half ? Div(newton, denominator) : newton;
            // Settled, also where x - step rounds back to x (an end of the bracket).
            if (fmath::Abs(step) <= tolerance * x) return x;
            next = Trimmed(x - step);
        }
        if (!(next > lo && next < hi)) next = Trimmed((lo + hi) * g_Half);
        const Float step = fmath::Abs(next - x);
        x = next;
        if (step <= tolerance * x || hi - lo <= tolerance * hi) return x;
    }
}

// The root nearer 0: the doubles' root, or where it is beyond a double's
// reach (below its range), the tiny root's leading term. A double build
// gives its underflow, 0, for a root below its range.
Float InverseNearZero(const Float& a, const Float& b, const Float& y, const Float& lnBeta, double estimate) {
    // ln y in doubles (from the number's own logarithm below their range).
    const double yd = fmath::ToDouble(y);
    const double lnY = yd > 1e-300 ? std::log(yd) : LnAsDouble(y);
    const double lnTiny = TinyRootLn(fmath::ToDouble(a), lnY, fmath::ToDouble(lnBeta));
    if (lnTiny < kTinyRootLnBelow) {
        if constexpr (!fmath::kRangeTestedFirst) {
            if (lnTiny < fmath::kLnUnderflow) return Float(0);
            return InverseFrom(a, b, y, lnBeta, Exp(Float(lnTiny)));   // a subnormal: the search's ulps
        }
        if (!(lnTiny > -fmath::kMaxExpArgument)) return Float(0);   // below the number's range
        // The leading term's root itself, ln x at the working digits: x
        // keeps as many fewer digits as |ln x| has before the point. (Halley's
        // steps from it may leave the number's range near its edge.)
        const Float lnX = Div(Trimmed(Ln(y) + Ln(a) + lnBeta), a);
        RecordLoss(lnX, Float(1));
        // (The kernels' e^x stops a few orders short of the range's end:
        // those orders through a power of ten.)
        const Float scale(kEdgeScale);
        return Div(Exp(Trimmed(lnX + Ln(scale))), scale);
    }
    const Float start = estimate > 0 && estimate < 1 ? Trimmed(Float(estimate)) : Detached(g_Half);
    return InverseFrom(a, b, y, lnBeta, start);
}

}  // namespace

// A tail below which the root must lie on its own side of 1/2 for the
// Halley residual (beyond, 1 - tail costs more than the guard digits).
constexpr double kSmallTailAcross = 1e-8;

BetaRoot IBetaRRoot(const Float& a, const Float& b, const Float& y) {
    const Float one(1);
    if (!IsPositive(a) || !IsPositive(b) || IsNegative(y) || y > one) throw CannotBeEvaluatedError();
    if (IsZero(y)) return BetaRoot{Float(0), one};
    if (y == one) return BetaRoot{one, Float(0)};
    const double da = fmath::ToDouble(a), db = fmath::ToDouble(b);
    const double yd = fmath::ToDouble(y);
    double estimate = InverseInDoubles(da, db, yd);
    // An estimate at an end on the other side of 1/2 from the doubles' own
    // I_(1/2) is no estimate: a root within a double's rounding of 1 (a
    // tiny b) leaves their search at its other end.
    constexpr double kEndEstimate = 1e-8;
    if (estimate < kEndEstimate || estimate > 1 - kEndEstimate) {
        const double atHalf = BetaRInDoubles(da, db, 0.5);
        if (!std::isnan(atHalf) && (estimate > 0.5) != (atHalf < yd)) estimate = std::nan("");
    }
    // A root beyond 1/2 is 1 - t with I_t(b, a) = 1 - y: the search keeps
    // t's digits, which x beside 1 would lose.
    bool reflect = estimate > 0.5;
    if (std::isnan(estimate)) reflect = BetaR(a, b, g_Half) < y;
    const Float q = one - y;
    // The residual I - y keeps a small tail's digits only where the root
    // lies on that tail's side of 1/2; else (and without the doubles'
    // estimate, where the Halley steps may start far off) the search.
    static const Float smallTail = fmath::KeptForProcess(Float(kSmallTailAcross));
    const bool across = reflect ? y < smallTail : q < smallTail;
    if (std::isnan(estimate) || across) return InverseBetaBySearch(a, b, y, estimate);
    if (!reflect) {
        const Float x = InverseNearZero(a, b, y, ShapesLnBeta(a, b), estimate);
        return BetaRoot{x, Trimmed(one - x)};
    }
    static const Float near = fmath::KeptForProcess(Float(0.999));
    const double reflected = estimate < fmath::ToDouble(near) ? 1 - estimate : InverseInDoubles(db, da, fmath::ToDouble(q));
    const Float t = InverseNearZero(b, a, q, ShapesLnBeta(b, a), reflected);
    return BetaRoot{Trimmed(one - t), t};
}

Float IBetaR(const Float& a, const Float& b, const Float& y) { return IBetaRRoot(a, b, y).x; }

// ---- complex arguments ----------------------------------------------------------------------

namespace {

constexpr double kSeriesRadius = 0.6;
constexpr int kMaxPathSteps = 2000;
constexpr int kMaxTaylorTerms = 4000;

bool IsNegativeInteger(const Complex& z) { return z.IsReal() && ZEL_CORE_NS::IsNegativeInteger(z.re); }

// Each part's larger size of the two: what a sum's rounding in that part
// is relative to, for the loss meter.
Complex LargerParts(const Complex& p, const Complex& q) {
    return Complex(fmath::Max(fmath::Abs(p.re), fmath::Abs(q.re)), fmath::Max(fmath::Abs(p.im), fmath::Abs(q.im)));
}

// The sum over n of (1-b)_n w^n / n! / (shift + n) on the metered driver;
// the terms may alternate and cancel: each part's loss against its own
// largest term goes to the meter.
Complex ShiftedBinomialSum(const Complex& shift, const Complex& b, const Complex& w) {
    Complex coefficient(Float(1));   // (1-b)_n w^n / n!
    SumLimits limits;
    limits.maxTerms = kMaxTaylorTerms;
    const MeteredSum<Complex> s = SumConvergent(
        coefficient / shift,
        [&](int n, const Complex&) {
            coefficient = coefficient * (Complex(Float(n)) - b) * w / Float(n);
            return coefficient / (shift + Complex(Float(n)));
        },
        limits);
    s.Report();
    return s.value;
}

// x^a sum (1-b)_n x^n / (n! (a+n)) for |x| <= kSeriesRadius. For large b
// the terms alternate and cancel (the sum is about (1-x)^(b-1)): each
// part's loss against its largest term goes to the meter.
Complex DirectSeries(const Complex& a, const Complex& b, const Complex& x) {
    if (x.IsZero()) {
        if (!IsPositive(a.re)) throw CannotBeEvaluatedError();
        return Complex();
    }
    return Pow(x, a) * ShiftedBinomialSum(a, b, x);
}

// The integral of t^(a-1) (1-t)^(b-1) from p to p + h, |h| at most half the
// distance from p to 0 and 1, by the Taylor series of the integrand at p.
Complex TaylorStep(const Complex& a, const Complex& b, const Complex& p, const Complex& h, const Complex& scale) {
    const Complex one(Float(1));
    const Complex q = one - p;
    const Complex pq = p * q;
    const Complex shiftA = a - one, shiftB = b - one;
    const Complex A = shiftA * q - shiftB * p;
    const Complex C = shiftA + shiftB;
    const Complex qMinusP = q - p;
    Complex previous;                                        // g_(n-1)
    Complex current = Pow(p, shiftA) * Pow(q, shiftB);        // g_n
    Complex hPower = h;                                       // h^(n+1)
    Complex sum;
    // The driver's tracker, each part settled against the value continued
    // (scale + sum) and its error from the largest of scale and the terms;
    // three quiet terms in a row. A term zero in both parts is passed over
    // (the recurrence's next coefficient need not be zero) unless three
    // come in a row: the integrand is a polynomial, and the rest are zero.
    constexpr int kQuietSteps = 3;
    SumLimits limits;
    limits.quietTerms = kQuietSteps;
    detail::PartTracker parts(limits);
    parts.Holds(Magnitude(scale.re), Magnitude(scale.im));
    int zeros = 0;
    LoopGuard guard(kMaxTaylorTerms);
    for (int n = 0;; ++n) {
        guard.Step();
        const Complex term = current * hPower / Float(n + 1);
        sum += term;
        const Complex continued = sum + scale;
        zeros = IsZeroN(term) ? zeros + 1 : 0;
        // (the tracker takes the last of the zeros as the sum's end: its
        // errors are then the roundings alone)
        const bool done = zeros >= kQuietSteps ? parts.Add(kZeroMagnitude, kZeroMagnitude, kZeroMagnitude, kZeroMagnitude)
                          : zeros == 0 && parts.Add(Magnitude(term.re), Magnitude(term.im), Magnitude(continued.re),
                                                    Magnitude(continued.im));
        if (done) {
            RecordCancellation(continued, parts.Errors());
            return sum;
        }
        const Float count(n);
        const Complex next = ((A - qMinusP * count) * current + (Complex(Float(n - 1)) - C) * previous) /
                             (pq * Float(n + 1));
        previous = current;
        current = next;
        hPower *= h;
    }
}

// B_(1/2)(a, b), where the continuation starts: real positive shapes take
// the real kernel (the series alternates and cancels for a large b).
Complex ValueAtHalf(const Complex& a, const Complex& b) {
    if (a.IsReal() && b.IsReal() && IsPositive(a.re) && IsPositive(b.re)) return Complex(BetaI(a.re, b.re, g_Half));
    return DirectSeries(a, b, Complex(Detached(g_Half)));
}

// B_x continued from t = 1/2 through `via` (when given) to x.
Complex Continued(const Complex& a, const Complex& b, const Complex& x, const std::vector<Complex>& via) {
    Complex p(Detached(g_Half));
    Complex value = ValueAtHalf(a, b);
    const Complex one(Float(1));
    LoopGuard guard(kMaxPathSteps);
    std::vector<Complex> targets = via;
    targets.push_back(x);
    for (const Complex& target : targets) {
        for (;;) {
            const Complex distance = target - p;
            const Float length = Abs(distance);
            if (IsZero(length)) break;
            guard.Step();
            const Float reach = Abs(p) < Abs(one - p) ? Abs(p) : Abs(one - p);
            const Float limit = Trimmed(reach * g_Half);
            const bool last = length <= limit;
            const Complex h = last ? distance : distance * Div(limit, length);
            value += TaylorStep(a, b, p, h, value);
            p = last ? target : p + h;
            if (last) break;
        }
    }
    return value;
}

// |x| >= kFarFrom with a + b not an integer: 2F1's connection to 1/x,
//   B_x = e^(i s pi a) Gamma(a) Gamma(1-a-b) / Gamma(1-b)
//         - x^(a+b-1) e^(-i s pi (b-1)) sum (1-b)_n x^-n / (n! (n+1-a-b)),
// s = +1 above the real axis (and on x < 0, approached from above), -1
// below it (and on x > 1, approached from below); the terms fall like
// |x|^-n, where the path's steps would grow only geometrically.
constexpr double kFarFrom = 2.0;

bool FarFromBranchPoints(const Complex& a, const Complex& b, const Complex& x) {
    if (a.IsZero() || Abs(x) < Float(kFarFrom)) return false;
    const Complex sum = a + b;
    return !(sum.IsReal() && IsInteger(sum.re));
}

Complex FarSeries(const Complex& a, const Complex& b, const Complex& x) {
    const Complex one(Float(1));
    const bool above = IsPositive(x.im) || (IsZero(x.im) && IsNegative(x.re));
    const Complex side(Float(above ? 1 : -1));
    const Complex c = one - a - b;
    const Complex sum = ShiftedBinomialSum(c, b, one / x);
    const Complex tail = Exp(-(Ln(x) * c)) * ExpIPi(-(side * (b - one))) * sum;
    const Complex whole = ExpIPi(side * a) * Complex::Of(ComplGamma(a.ToValue())) *
                          Complex::Of(ComplGammaRatio(c.ToValue(), (one - b).ToValue()));
    const Complex value = whole - tail;
    RecordLoss(LargerParts(whole, tail), value);
    return value;
}

// The fraction of BetaFraction at a complex x.
class ComplexBetaFraction : public IComplSpecFunction {
public:
    ComplexBetaFraction(const Float& a, const Float& b, const Complex& x) : m_a(a), m_b(b), m_x(x) {}
    Complex Evaluate() override { return ContinuedFraction(*this); }
    Complex FractionDenominator(int n) override { return Complex(Float(n == 0 ? 0 : 1)); }
    Complex FractionNumerator(int n) override {
        if (n == 1) return Complex(Float(1));
        const Float m((n - 1) / 2);
        const Float twoM = m + m;
        if (n % 2 == 1) return m_x * Div(m * (m_b - m), (m_a + twoM - Float(1)) * (m_a + twoM));
        return m_x * Div(-((m_a + m) * (m_a + m_b + m)), (m_a + twoM) * (m_a + twoM + Float(1)));
    }
private:
    const Float& m_a;
    const Float& m_b;
    const Complex& m_x;
};

// Real shapes from this sum on, a complex x with 0 < Re x < 1: the series
// and the path's Taylor steps need far more terms than they are allowed,
// while the fraction settles as on the real axis.
constexpr double kLargeShapeSum = 1000.0;

bool LargeShapesOffAxis(const Complex& a, const Complex& b, const Complex& x) {
    if constexpr (!fmath::kBeyondDoubleRange) return false;   // beyond the double's range there
    if (!a.IsReal() || !b.IsReal() || x.IsReal()) return false;
    if (!IsPositive(a.re) || !IsPositive(b.re) || a.re + b.re < Float(kLargeShapeSum)) return false;
    return IsPositive(x.re) && x.re < Float(1);
}

// x^a (1-x)^b / a times the fraction, the power from logarithms.
Complex FractionFormOffAxis(const Float& a, const Float& b, const Complex& x) {
    const Complex one(Float(1));
    const Complex lnPrefactor = Ln(x) * a + Ln(one - x) * b;
    ComplexBetaFraction fraction(a, b, x);
    return Exp(lnPrefactor) * fraction.Evaluate() / a;
}

// B_x, reflected as on the real axis where Re x passes the switch point.
Complex LargeShapesBetaPass(const Float& a, const Float& b, const Complex& x) {
    if (BelowSwitch(a, b, x.re)) return FractionFormOffAxis(a, b, x);
    return Complex(Beta(a, b)) - FractionFormOffAxis(b, a, Complex(Float(1)) - x);
}

// A part this many orders or more below the modulus is checked by a
// second pass; a part nearer keeps the modulus' digits less the orders.
constexpr int kPartCheckedFrom = 6;
// The second pass carries this many more digits.
constexpr int kPartCheckDigits = 10;

int OrdersBelow(const Float& part, int modulus) {
    return IsZero(part) ? kTotalLoss : modulus - Magnitude(part);
}

// Digits a part of the first pass shares with the same part of a finer one.
int AgreedDigits(const Float& coarse, const Float& fine) {
    const Float difference = coarse - fine;
    if (IsZero(difference)) return kTotalLoss;
    return IsZero(fine) ? 0 : Magnitude(fine) - Magnitude(difference);
}

// A complex route is good in modulus: a part far below it is what its
// complex steps (and the fraction's prefactor's phase, a arg x + b arg(1-x),
// thousands of radians for large shapes) left after cancelling, or else a
// part small by its nature (x beside the axis, where every step keeps it
// relative). Which of the two cannot be read from one pass: such a part
// keeps the digits it shares with a pass at more digits (the meter hears
// the rest), and the finer pass is the result.
template <class Pass>
Complex WithCheckedParts(Pass&& pass) {
    const Complex value = pass();
    if constexpr (!kCarriesLostDigits) return value;
    const int modulus = Magnitude(value);
    const int below = std::max(OrdersBelow(value.re, modulus), OrdersBelow(value.im, modulus));
    // At the most digits there is no finer pass: the part keeps what the
    // modulus' digits leave it.
    const int finerDigits = std::min(WorkDigits() + kPartCheckDigits, kMaxWorkDigits);
    if (below < kPartCheckedFrom || finerDigits <= WorkDigits()) {
        RecordLoss(below);
        return value;
    }
    Complex finer;
    {
        const LossScope own;
        const WorkPrecision raised(finerDigits);
        finer = pass();
    }
    const int kept = std::min(AgreedDigits(value.re, finer.re), AgreedDigits(value.im, finer.im));
    RecordLoss(SeriesSettledDigits() - kept);
    return Trimmed(finer);
}

Complex LargeShapesBeta(const Float& a, const Float& b, const Complex& x) {
    return WithCheckedParts([&] { return LargeShapesBetaPass(a, b, x); });
}

// ---- the line Re x = 1/2 with a = b ------------------------------------------------
//
// Real a = b > 0, x = 1/2 + iv: B_x(a, a) + B_(1-x)(a, a) = B(a, a) with 1 - x
// the conjugate of x, so the real part is B(a, a)/2 exactly; along the line
// t (1 - t) = 1/4 + s^2 is real, so the imaginary part is
//   int_0^v (1/4 + s^2)^(a-1) ds = v (1/4 + v^2)^(a-1) F,
// F the fraction of B_y(1/2, 1/2 - a) at y = 4v^2 / (1 + 4v^2) (w = 2s,
// w^2 = y / (1 - y)): real numbers throughout, where the complex routes
// cancel the real part away (for large shapes, all of it).
bool OnSymmetryLine(const Complex& a, const Complex& b, const Complex& x) {
    return a.IsReal() && b.IsReal() && IsPositive(a.re) && a.re == b.re && !x.IsReal() && x.re == g_Half;
}

Complex SymmetricBeta(const Float& a, const Float& v, bool regularized) {
    const Float one(1);
    const Float vv = Trimmed(v * v);
    const Float fourVV = Trimmed(vv * Float(4));
    const Float y = Div(fourVV, one + fourVV);
    const Float power = Trimmed((a - one) * Ln(Trimmed(vv + g_Quarter)));
    const Float lnShift = regularized ? LnBeta(a, a) : Float(0);
    const Float lnScale = Trimmed(power - lnShift);
    // e^lnScale keeps the digits its exponent's pieces leave after the point.
    RecordLoss(fmath::Max(fmath::Abs(power), fmath::Abs(lnShift)), one);
    const Float imaginary = Trimmed(v * Exp(lnScale) * BetaFractionValue(g_Half, Trimmed(g_Half - a), y));
    const Float real = regularized ? Detached(g_Half) : Trimmed(Beta(a, a) * g_Half);
    return Complex(real, imaginary);
}

Complex IncompleteBetaOf(const Complex& a, const Complex& b, const Complex& x) {
    if (IsNegativeInteger(a)) throw CannotBeEvaluatedError();
    if (x.IsZero()) return DirectSeries(a, b, x);
    const Float radius(kSeriesRadius);
    const Complex one(Float(1));
    if (Abs(x) <= radius) return DirectSeries(a, b, x);
    const Complex y = one - x;
    if (Abs(y) <= radius) return Complex::Of(ComplBeta(a.ToValue(), b.ToValue())) - DirectSeries(b, a, y);
    if (FarFromBranchPoints(a, b, x)) return FarSeries(a, b, x);
    std::vector<Complex> via;
    if (x.IsReal()) {
        // On a cut: approach from above (x < 0) or from below (x > 1).
        const Float side = IsNegative(x.re) ? Float(1) : Float(-1);
        via.push_back(Complex(Trimmed((x.re + g_Half) * g_Half), Trimmed(side * (g_Half + fmath::Abs(x.re - g_Half) * g_Half))));
    }
    return Continued(a, b, x, via);
}

// Positive integers a and b, a + b up to kLongestExactPolynomial, off
// [0, 1]: B_x(a, b) = x^a sum_k C(b-1, k) (-x)^k / (a + k) is a polynomial,
// summed exactly over the common denominator L = a (a+1) ... (a+b-1) (the
// AP build's sums and products are exact): exact at its zeros, and every
// digit beside them. I_x = x^a S / (b-1)!, S the sum times L.
constexpr int kLongestExactPolynomial = 100;

bool ExactPolynomial(const Complex& a, const Complex& b, const Complex& x) {
    if constexpr (!kExactProducts) return false;
    if (!a.IsReal() || !b.IsReal() || !x.IsReal()) return false;
    if (!IsPositiveInteger(a.re) || !IsPositiveInteger(b.re)) return false;
    return fmath::ToDouble(a.re) + fmath::ToDouble(b.re) <= kLongestExactPolynomial;
}

// x^a times the sum times L, exactly.
Float ScaledPolynomial(int a, int b, const Float& x) {
    // Row b-1 of Pascal's triangle.
    std::vector<Float> binomial(static_cast<std::size_t>(b), Float(0));
    binomial[0] = Float(1);
    for (int n = 1; n < b; ++n)
        for (int k = n; k > 0; --k) binomial[k] = binomial[k] + binomial[k - 1];
    const Float minusX = -x;
    Float sum(0);
    for (int k = b - 1; k >= 0; --k) {
        Float coefficient = binomial[k];   // C(b-1, k) L / (a + k)
        for (int j = a; j < a + b; ++j)
            if (j != a + k) coefficient = coefficient * Float(j);
        sum = sum * minusX + coefficient;
    }
    Float power(1);
    for (int j = 0; j < a; ++j) power = power * x;
    return power * sum;
}

Float PolynomialBeta(const Complex& a, const Complex& b, const Complex& x, bool regularized) {
    const int na = static_cast<int>(fmath::ToDouble(a.re)), nb = static_cast<int>(fmath::ToDouble(b.re));
    const Float scaled = ScaledPolynomial(na, nb, x.re);
    Float denominator(1);   // L, or (b-1)! for I
    if (regularized) {
        for (int j = 2; j < nb; ++j) denominator = denominator * Float(j);
    } else {
        for (int j = na; j < na + nb; ++j) denominator = denominator * Float(j);
    }
    return Div(scaled, denominator);
}

// A positive integer b up to kLongestExactPolynomial and a real x > 1 (any
// other real a): B_x(a, b) = x^a sum_k C(b-1, k) (-x)^k / (a + k), a real
// finite sum, its cancellation beside its zeros to the loss meter.
bool FiniteBeyondOne(const Complex& a, const Complex& b, const Complex& x) {
    if (!a.IsReal() || !b.IsReal() || !x.IsReal() || !(x.re > Float(1))) return false;
    return IsPositiveInteger(b.re) && fmath::ToDouble(b.re) <= kLongestExactPolynomial;
}

Float FiniteBeta(const Float& a, const Float& b, const Float& x) {
    const int nb = static_cast<int>(fmath::ToDouble(b));
    const Float minusX = -x;
    Float coefficient(1);   // C(b-1, k) (-x)^k
    Float sum(0), largest(0);
    for (int k = 0; k < nb; ++k) {
        const Float piece = Div(coefficient, Trimmed(a + Float(k)));
        sum = Trimmed(sum + piece);
        largest = std::max(largest, fmath::Abs(piece));
        coefficient = Div(Trimmed(coefficient * minusX) * Float(nb - 1 - k), Float(k + 1));
    }
    RecordLoss(largest, sum);
    return Trimmed(Pow(x, a) * sum);
}

// Real a, b and x whose B_x is real: x^a is real for x >= 0 or an integral
// a, (1 - x)^b for x <= 1 or an integral b. The continuation's rounding may
// leave a trace of an imaginary part there; it is not part of the value.
bool RealValued(const Complex& a, const Complex& b, const Complex& x) {
    if (!a.IsReal() || !b.IsReal() || !x.IsReal()) return false;
    const bool left = !IsNegative(x.re) || IsInteger(a.re);
    const bool right = x.re <= Float(1) || IsInteger(b.re);
    return left && right;
}

// Real a, b and x < 0: B_x is e^(i pi a) times a real R, so a part the
// line makes zero (a half-integral a) is zero, not the other part's
// rounding, and each part keeps R's digits. Up to |x| = kPfaffUpTo, R by
// Pfaff's transformation, R = z^a sum (a+b)_n z^n / (n! (a+n)) with
// z = -x / (1 - x) in (0, 1): a real series with terms falling like z^n;
// beyond it, R from the other routes' value, turned onto the line.
constexpr double kPfaffUpTo = 4.0;

bool OnNegativeAxis(const Complex& a, const Complex& b, const Complex& x) {
    return a.IsReal() && b.IsReal() && x.IsReal() && IsNegative(x.re);
}

Complex NegativeAxisBeta(const Complex& a, const Complex& b, const Complex& x) {
    const Float cosine = CosPi(a.re), sine = SinPi(a.re);
    Float size;
    if (-x.re <= Float(kPfaffUpTo)) {
        const Complex z(Div(-x.re, Float(1) - x.re));
        size = DirectSeries(a, Complex(Float(1)) - a - b, z).re;
    } else {
        const Complex value = IncompleteBetaOf(a, b, x);
        size = Trimmed(value.re * cosine + value.im * sine);
    }
    return Complex(Trimmed(size * cosine), Trimmed(size * sine));
}

// B_x on the general route: a real value without the trace, a complex one
// with its parts checked.
Complex GeneralBeta(const Complex& a, const Complex& b, const Complex& x) {
    if (RealValued(a, b, x)) return Complex(IncompleteBetaOf(a, b, x).re);
    if (OnNegativeAxis(a, b, x)) return NegativeAxisBeta(a, b, x);
    return WithCheckedParts([&] { return IncompleteBetaOf(a, b, x); });
}

// Real a > 0, b < 0 not an integer, a + b not a pole, 0 < x < 1: the
// integrand rises to x, and B_x = x^a (1-x)^b / a times the same fraction
// (2F1(a+b, 1; a+1; x), which settles there); the power from logarithms,
// whose large terms cancel for large shapes (the meter hears). A double
// keeps too few digits for that: it refuses where those terms pass
// kDoubleLogsUpTo (below it, about 1e-13 relative).
bool NegativeSecondShape(const Complex& a, const Complex& b, const Complex& x) {
    if (!a.IsReal() || !b.IsReal() || !x.IsReal()) return false;
    if (!IsPositive(a.re) || !IsNegative(b.re) || IsInteger(b.re) || IsNonPositiveInteger(a.re + b.re)) return false;
    return IsPositive(x.re) && x.re < Float(1);
}

constexpr double kDoubleLogsUpTo = 300.0;

// The double build's refusal where logarithms of this size cancel.
void CheckDoubleCancellation(const Float& largest) {
    if constexpr (!kCarriesLostDigits) {
        if (largest > Float(kDoubleLogsUpTo)) throw CannotBeEvaluatedError();
    }
}

// ln(x^a (1-x)^b / a) - lnShift.
Float LnNegativeShapePrefactor(const Float& a, const Float& b, const Float& x, const Float& lnShift) {
    const Float left = a * Ln(x), right = b * Ln(Float(1) - x), lnA = Ln(a);
    const Float sum = Trimmed(Trimmed(left + right) - lnA - lnShift);
    const Float largest = fmath::Max(fmath::Max(fmath::Abs(left), fmath::Abs(right)), fmath::Abs(lnShift));
    CheckDoubleCancellation(largest);
    RecordLoss(largest, sum);
    return sum;
}

// ln |B(a, b)| from ln |Gamma| and its sign.
struct SignedLn {
    Float ln;
    int sign;
};

SignedLn LnSignedBeta(const Float& a, const Float& b) {
    int signA = 1, signB = 1, signSum = 1;
    const Float lnA = LnAbsGamma(a, signA), lnB = LnAbsGamma(b, signB), lnSum = LnAbsGamma(a + b, signSum);
    const Float ln = Trimmed(lnA + lnB - lnSum);
    const Float largest = fmath::Max(fmath::Abs(lnA), fmath::Max(fmath::Abs(lnB), fmath::Abs(lnSum)));
    CheckDoubleCancellation(largest);
    RecordLoss(largest, ln);
    return {ln, signA * signB * signSum};
}

// The fraction's steps grow with -b x (beyond its step limit at a = 0.001,
// b = -1e8, x = 0.1) and like 1 / sqrt(1 - x) beside 1 (beyond it at
// x = 1 - 1e-6); from -b x = kLongFractionFrom on, or 1 - x within
// kNearOneWithin, where the sum's cancellation stays within
// kReflectedSumLoss digits, B_x = B(a, b) - B_(1-x)(b, a) is summed
// instead: the signs of (1-a)_n cost about (a - 1) log10((1+y)/(1-y))
// digits (none for a <= 1), which the meter hears and the entry's rerun
// carries.
constexpr double kLongFractionFrom = 1e6;
constexpr double kNearOneWithin = 0.1;
constexpr double kReflectedSumLoss = 60;

bool FractionTooLong(const Float& a, const Float& b, const Float& x) {
    const double ad = fmath::ToDouble(a), xd = fmath::ToDouble(x);
    if (-fmath::ToDouble(b) * xd < kLongFractionFrom && 1 - xd > kNearOneWithin) return false;
    return ad <= 1 || (ad - 1) * std::log10((2 - xd) / xd) <= kReflectedSumLoss;
}

// B_y(b, a) = y^b / b sum_n b / (b + n) (1-a)_n y^n / n!, y = 1 - x: the
// sum, whose terms (positive while n < -b) fall like y^n, so it suits the
// x where the fraction is long, not a y beside 1.
Float ReflectedSum(const Float& a, const Float& b, const Float& y) {
    Float coefficient(1);   // (1-a)_n y^n / n!
    const MeteredSum<Float> sum = SumConvergent(Float(1), [&](int n, const Float&) {
        coefficient = Div(Trimmed(coefficient * (Float(n) - a)) * y, Float(n));
        return Div(coefficient * b, Trimmed(b + Float(n)));
    });
    RecordCancellation(sum.value, sum.errors);
    return sum.value;
}

// e^x whose exponent keeps the working digits of |pieces|: the result
// keeps as many fewer relative ones.
Float ExpOfPieces(const Float& x, const Float& pieces) {
    CheckDoubleCancellation(pieces);
    RecordLoss(pieces, Float(1));
    return Exp(x);
}

// B_x = B(a, b) + |y^b / b| S, or I_x = 1 + |y^b / b| S / B(a, b).
Float ReflectedNegativeShapeBeta(const Float& a, const Float& b, const Float& x, bool regularized) {
    const SignedLn beta = LnSignedBeta(a, b);
    const Float y = Float(1) - x;
    const Float lnPower = Trimmed(b * Ln(y) - Ln(-b));
    const Float sum = ReflectedSum(a, b, y);
    Float whole, part;
    if (regularized) {
        whole = Float(1);
        part = Trimmed(ExpOfPieces(Trimmed(lnPower - beta.ln), fmath::Max(fmath::Abs(lnPower), fmath::Abs(beta.ln))) * sum);
        if (beta.sign < 0) part = -part;
    } else {
        whole = ExpOfPieces(beta.ln, fmath::Abs(beta.ln));
        if (beta.sign < 0) whole = -whole;
        part = Trimmed(ExpOfPieces(lnPower, fmath::Abs(lnPower)) * sum);
    }
    const Float value = Trimmed(whole + part);
    RecordLoss(fmath::Max(fmath::Abs(whole), fmath::Abs(part)), value);
    return value;
}

// B_x, or with regularized I_x = B_x / B(a, b), B(a, b) from ln |Gamma| and signs.
Float NegativeShapeBeta(const Float& a, const Float& b, const Float& x, bool regularized) {
    if (FractionTooLong(a, b, x)) return ReflectedNegativeShapeBeta(a, b, x, regularized);
    SignedLn shift{Float(0), 1};
    if (regularized) shift = LnSignedBeta(a, b);
    const Float value = Exp(LnNegativeShapePrefactor(a, b, x, shift.ln)) * BetaFractionValue(a, b, x);
    return Trimmed(shift.sign < 0 ? -value : value);
}

}  // namespace

Value ComplBetaI(const Value& a, const Value& b, const Value& x) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b), cx = Complex::Of(x);
    if (ca.IsReal() && cb.IsReal() && cx.IsReal() && IsPositive(ca.re) && IsPositive(cb.re) &&
        !IsNegative(cx.re) && cx.re <= Float(1))
        return Value(BetaI(ca.re, cb.re, cx.re));
    if (NegativeSecondShape(ca, cb, cx)) return Value(NegativeShapeBeta(ca.re, cb.re, cx.re, false));
    if (OnSymmetryLine(ca, cb, cx)) return SymmetricBeta(ca.re, cx.im, false).ToValue();
    if (ExactPolynomial(ca, cb, cx)) return Value(PolynomialBeta(ca, cb, cx, false));
    if (FiniteBeyondOne(ca, cb, cx)) return Value(FiniteBeta(ca.re, cb.re, cx.re));
    if (LargeShapesOffAxis(ca, cb, cx)) return LargeShapesBeta(ca.re, cb.re, cx).ToValue();
    return GeneralBeta(ca, cb, cx).ToValue();
}

Value ComplBetaR(const Value& a, const Value& b, const Value& x) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b), cx = Complex::Of(x);
    if (IsNegativeInteger(cb)) return Value(Float(0));
    if (IsNegativeInteger(ca)) return Value(Float(1));
    if (ca.IsReal() && cb.IsReal() && cx.IsReal() && IsPositive(ca.re) && IsPositive(cb.re) &&
        !IsNegative(cx.re) && cx.re <= Float(1))
        return Value(BetaR(ca.re, cb.re, cx.re));
    if (NegativeSecondShape(ca, cb, cx)) return Value(NegativeShapeBeta(ca.re, cb.re, cx.re, true));
    if (OnSymmetryLine(ca, cb, cx)) return SymmetricBeta(ca.re, cx.im, true).ToValue();
    if (ExactPolynomial(ca, cb, cx)) return Value(PolynomialBeta(ca, cb, cx, true));
    const Complex beta = Complex::Of(ComplBeta(a, b));
    if (beta.IsZero()) throw CannotBeEvaluatedError();
    if (FiniteBeyondOne(ca, cb, cx)) return Value(Div(FiniteBeta(ca.re, cb.re, cx.re), beta.re));
    if (LargeShapesOffAxis(ca, cb, cx)) return (LargeShapesBeta(ca.re, cb.re, cx) / beta).ToValue();
    return (GeneralBeta(ca, cb, cx) / beta).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
