// U, M, 0F1 and 2F1 of a complex argument in the 113-bit binary float
// (double build only), for results one of whose parts a rotation cancels.
//
// U: a or a - b + 1 = -n: the polynomial z^(-a) 2F0(a, a - b + 1;; -1/z).
//   Otherwise Miller's backward recurrence in a (Temme's method, as the
//   double and decimal kernels take it): f_n = (a)_n (a-b+1)_n / n!
//   U(a+n, b, z) is the minimal solution of a three-term recurrence and
//   sums to z^(-a), so U = z^(-a) f_0 / sum f_n. Started at N where
//   e^(-2 Re sqrt(N z)) lies below the float's digits; a start half as
//   late again must agree. Off the negative axis (Re sqrt z > 0), up to
//   kMostSteps. Where it declines, |z| <= kSeriesUpTo and real a, b (b not
//   an integer): the connection formula through M's series (DLMF 13.2.42).
// M (real a, b): |z| <= kSeriesUpTo its series (Re z < 0 by Kummer's
//   transformation, so no terms alternate through e^|z|); else, Im z != 0,
//   DLMF 13.2.41 with the sign of Im z, s,
//   M / Gamma(b) = e^(s pi i a) U(a, b, z) / Gamma(b - a)
//                + e^(-s pi i (b - a)) e^z U(b - a, b, -z) / Gamma(a),
//   both U by the recurrence (so z keeps off both halves of the real axis).
// 0F1 (real b): e^(-2 sqrt z) M(b - 1/2, 2b - 1, 4 sqrt z); where 2b - 1
//   is a pole, from b + 1 and b + 2 by the contiguous relation.
// 2F1 (real a, b, c, Im z != 0): the series at the smallest of z,
//   z / (z - 1), 1 - z, 1 / z, 1 / (1 - z) below 0.97 (A&S 15.3.4-15.3.8;
//   the two-term forms not where their gammas meet a pole pair).
//
// Accuracy: each operation rounds to 2^-113; the recurrence is stable
// downward and its sum's cancellation is measured, so the modulus keeps
// some 1e-32. Every result carries an absolute error estimate (the
// roundings, a series' terms' sizes, the two starts' difference, the
// cancellation of two terms) and is given only where each non-zero part
// keeps kQuadKeptDigits against it.
#include "specfun/hypergeom/HypergeometricQuad.h"
#include "specfun/framework/QuadFloat.h"

#include <algorithm>
#include <exception>

#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/sin_pi.hpp>
#include <boost/math/special_functions/cos_pi.hpp>

#include "Host.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hypergeom {
namespace {

using Q = QuadFloat;

// Digits each part must keep against its error bound.
constexpr double kQuadKeptDigits = 14;
// The float's unit roundoff, 2^-113.
const Q kEpsilon = ldexp(Q(1), -113);
// Most steps of one recurrence pass (a step some 2 us).
constexpr double kMostSteps = 60000;
// Parameters beyond this size decline (the gammas leave the float's range
// long after, the recurrence's start law grows uncertain before).
constexpr double kLargestParameter = 500;
// Digits the recurrence's start aims at (the float's 34 and a margin).
constexpr double kStartDigits = 36;
// The sequence is scaled down by this factor whenever it passes it.
const Q kRescaleAbove = Q(1e300) * Q(1e300);

struct QC {
    Q re, im;
};

QC operator+(const QC& x, const QC& y) { return {x.re + y.re, x.im + y.im}; }
QC operator-(const QC& x, const QC& y) { return {x.re - y.re, x.im - y.im}; }
QC operator-(const QC& x) { return {-x.re, -x.im}; }
QC operator*(const QC& x, const QC& y) { return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re}; }
QC operator*(const QC& x, const Q& y) { return {x.re * y, x.im * y}; }
QC operator/(const QC& x, const QC& y) {
    const Q norm = y.re * y.re + y.im * y.im;
    return {(x.re * y.re + x.im * y.im) / norm, (x.im * y.re - x.re * y.im) / norm};
}
Q Abs(const QC& x) { return sqrt(x.re * x.re + x.im * x.im); }
bool IsZero(const QC& x) { return x.re == 0 && x.im == 0; }
QC Ln(const QC& x) { return {log(Abs(x)), atan2(x.im, x.re)}; }
QC Exp(const QC& x) {
    const Q e = exp(x.re);
    return {e * cos(x.im), e * sin(x.im)};
}
QC Sqrt(const QC& x) {
    const Q r = Abs(x);
    const Q re = sqrt((r + abs(x.re)) / 2);
    if (re == 0) return {0, 0};
    if (x.re >= 0) return {re, x.im / (2 * re)};
    return {abs(x.im) / (2 * re), x.im < 0 ? -re : re};
}
QC FromDouble(const DoubleCx& x) { return {Q(x.real()), Q(x.imag())}; }

// A value and an absolute error bound of each of its parts.
struct Bounded {
    QC value;
    Q error;
};

bool IsFinite(const Q& x) { return isfinite(x); }

// x times a real factor (a gamma, or its reciprocal).
Bounded Scaled(const Bounded& x, const Q& factor) {
    const QC value = x.value * factor;
    return {value, x.error * abs(factor) + Abs(value) * kEpsilon * 8};
}

// The value as doubles where each non-zero part keeps kQuadKeptDigits.
bool Delivered(const Bounded& r, DoubleCx& out) {
    if (!IsFinite(r.value.re) || !IsFinite(r.value.im) || !IsFinite(r.error)) return false;
    const Q allowed = pow(Q(10), Q(-kQuadKeptDigits));
    for (const Q& part : {r.value.re, r.value.im})
        if (abs(part) * allowed < r.error) return false;
    double re = 0, im = 0;
    if (!ToFiniteDouble(r.value.re, re) || !ToFiniteDouble(r.value.im, im)) return false;
    if ((re == 0) != (r.value.re == 0) || (im == 0) != (r.value.im == 0)) return false;   // below the double's range
    out = DoubleCx(re, im);
    return true;
}

// One pass of the recurrence from n = steps: U and its rounding bound.
bool MillerPass(const QC& a, const QC& b, const QC& z, int steps, Bounded& u) {
    QC next{0, 0}, current{1, 0}, sum{1, 0};
    Q largest = 1, lastLoss = 1;
    const QC twoAMinusBPlusZ = a + a - b + z;
    const QC aMinusB = a - b;
    for (int n = steps; n >= 1; --n) {
        const Q nq(n);
        const QC first = (twoAMinusBPlusZ + QC{2 * nq, 0}) * current;
        const QC second = next * Q(n + 1);
        const QC numerator = (first - second) * nq;
        const QC denominator = (a + QC{nq - 1, 0}) * (aMinusB + QC{nq, 0});
        if (IsZero(denominator)) return false;
        // f_0 keeps what the last step's cancellation leaves.
        if (n == 1) {
            const Q kept = Abs(first - second);
            if (kept == 0) return false;
            lastLoss = (Abs(first) + Abs(second)) / kept;
        }
        next = current;
        current = numerator / denominator;
        sum = sum + current;
        largest = std::max(largest, Abs(current));
        if (largest > kRescaleAbove) {
            const Q down = 1 / kRescaleAbove;
            next = next * down, current = current * down, sum = sum * down, largest = largest * down;
        }
        if ((n & 63) == 0) CheckCancelled();
    }
    const Q sumSize = Abs(sum);
    if (sumSize == 0) return false;
    const QC lnz = Ln(z);
    const QC power = Exp(-(a * lnz));
    u.value = power * (current / sum);
    // Roundings: the steps' (the sequence's largest term against the sum,
    // the last step's cancellation), the power's exponent's.
    const Q exponentSize = Abs(a * lnz) + 1;
    const Q relative = kEpsilon * 8 * (largest / sumSize + lastLoss + sqrt(Q(steps)) + exponentSize);
    u.error = Abs(u.value) * relative;
    return true;
}

// The start for the relative error e^(-2 Re sqrt(N z)) (N |z|)^(max(0, Re(a - b)))
// to lie below 10^-kStartDigits; 0 where it would pass kMostSteps.
int MillerStart(const QC& a, const QC& b, const QC& z) {
    const double rootRe = static_cast<double>(Sqrt(z).re);
    if (!(rootRe > 1e-3)) return 0;
    const double growth = std::max(0.0, static_cast<double>((a - b).re)), size = static_cast<double>(Abs(z));
    const double target = kStartDigits * 2.302585092994046 + 10;
    for (double n = 16; n <= kMostSteps; n *= 1.25)
        if (2 * std::sqrt(n) * rootRe - growth * std::log(std::max(1.0, n * size)) >= target)
            return static_cast<int>(n);
    return 0;
}

bool IsInteger(const Q& x) { return x == floor(x); }
bool IsNonPositiveInteger(const Q& x) { return x <= 0 && x == floor(x); }
bool IsNonPositiveInteger(const QC& x) { return x.im == 0 && IsNonPositiveInteger(x.re); }

// a or a - b + 1 = -n: z^(-a) 2F0(a, a - b + 1;; -1/z), a polynomial in 1/z,
// its rounding bound from the sum of its terms' sizes.
bool TricomiPolynomial(const QC& a, const QC& b, const QC& z, Bounded& u) {
    const QC second = a - b + QC{1, 0};
    const Q n = -(IsNonPositiveInteger(a) ? a.re : second.re);
    if (n > kMostSteps) return false;
    const QC w = QC{-1, 0} / z;
    QC term{1, 0}, sum{1, 0};
    Q sizes = 1;
    for (int k = 0; k < n; ++k) {
        const Q kq(k);
        term = term * (a + QC{kq, 0}) * (second + QC{kq, 0}) * w * (1 / (kq + 1));
        sum = sum + term;
        sizes += Abs(term);
        if ((k & 63) == 0) CheckCancelled();
    }
    const QC lnz = Ln(z);
    const QC power = Exp(-(a * lnz));
    u.value = power * sum;
    u.error = Abs(power) * kEpsilon * 8 * (sizes * (n + 2) + Abs(sum) * (Abs(a * lnz) + 1));
    return true;
}

// U(a, b, z); later starts until two agree to the rounding bound.
bool Tricomi(const QC& a, const QC& b, const QC& z, Bounded& u) {
    if (IsZero(z) || IsZero(a)) return false;   // (U(0, b, z) = 1 is the double's)
    if (Abs(a) > kLargestParameter || Abs(b) > kLargestParameter) return false;
    if (IsNonPositiveInteger(a) || IsNonPositiveInteger(a - b + QC{1, 0})) return TricomiPolynomial(a, b, z, u);
    int steps = MillerStart(a, b, z);
    if (steps == 0) return false;
    Bounded previous;
    if (!MillerPass(a, b, z, steps, previous)) return false;
    while (true) {
        const int later = steps + steps / 2 + 10;
        if (later > kMostSteps) return false;
        Bounded again;
        if (!MillerPass(a, b, z, later, again)) return false;
        const QC change = again.value - previous.value;
        const Q changeSize = std::max(abs(change.re), abs(change.im));
        if (changeSize <= 16 * again.error) {
            u = {again.value, std::max(again.error, changeSize)};
            return true;
        }
        previous = again;
        steps = later;
    }
}

// 1 / Gamma(x): zero at the poles.
Q RecipGamma(const Q& x) {
    if (IsNonPositiveInteger(x)) return 0;
    return 1 / boost::math::tgamma(x);
}

// e^(s pi i x).
QC TurnByPi(const Q& x, int s) { return {boost::math::cos_pi(x), s * boost::math::sin_pi(x)}; }

// M(a, b, z) / Gamma(b), real a, b, Im z != 0, by DLMF 13.2.41.
bool KummerRegularized(const Q& a, const Q& b, const QC& z, Bounded& m) {
    if (z.im == 0) return false;
    const int s = z.im > 0 ? 1 : -1;
    const Q c = b - a;
    const Q recipC = RecipGamma(c), recipA = RecipGamma(a);
    Bounded sum{{0, 0}, 0};
    if (recipC != 0) {
        Bounded u;
        if (!Tricomi({a, 0}, {b, 0}, z, u)) return false;
        const QC factor = TurnByPi(a, s) * recipC;
        const QC term = factor * u.value;
        sum.value = sum.value + term;
        sum.error += Abs(factor) * u.error * 2 + Abs(term) * kEpsilon * 16;
    }
    if (recipA != 0) {
        Bounded u;
        if (!Tricomi({c, 0}, {b, 0}, -z, u)) return false;
        const QC factor = TurnByPi(c, -s) * Exp(z) * recipA;
        const QC term = factor * u.value;
        sum.value = sum.value + term;
        // e^z's rounding grows with |z|.
        sum.error += Abs(factor) * u.error * 2 + Abs(term) * kEpsilon * (16 + 2 * Abs(z));
    }
    m = sum;
    return true;
}

// Boost's failures (a gamma beyond the range, an evaluation error) decline.
template <class F>
bool Guarded(F&& f) {
    try {
        return f();
    } catch (const std::exception&) {
        return false;
    }
}

bool ParameterInReach(double p) { return std::fabs(p) <= kLargestParameter; }

// 0F1(; b; z), b no pole: e^(-w/2) Gamma(2b - 1) (M / Gamma)(b - 1/2, 2b - 1, w),
// w = 4 sqrt z; where 2b - 1 is a pole, from b + 1 and b + 2 by the
// contiguous relation F(b) = F(b + 1) + z F(b + 2) / (b (b + 1)).
bool ZeroOne(const Q& b, const QC& z, int depth, Bounded& f) {
    const Q c = 2 * b - 1;
    if (IsNonPositiveInteger(c)) {
        Bounded first, second;
        if (depth > 2 || !ZeroOne(b + 1, z, depth + 1, first) || !ZeroOne(b + 2, z, depth + 1, second)) return false;
        const QC factor = z * (1 / (b * (b + 1)));
        const QC term = factor * second.value;
        f.value = first.value + term;
        f.error = first.error + Abs(factor) * second.error * 2 + (Abs(first.value) + Abs(term)) * kEpsilon * 4;
        return true;
    }
    const QC w = Sqrt(z) * Q(4);
    if (w.im == 0) return false;
    Bounded m;
    if (!KummerRegularized(b - Q(0.5), c, w, m)) return false;
    const QC factor = Exp(-(w * Q(0.5))) * boost::math::tgamma(c);
    f.value = factor * m.value;
    f.error = Abs(factor) * m.error * 2 + Abs(f.value) * kEpsilon * (16 + Abs(w));
    return true;
}

// The largest modulus of the series' argument, and its most terms.
constexpr double kGaussReach = 0.97;
constexpr int kMostSeriesTerms = 8000;

// A power series sum t_n, t_0 = 1, t_(n+1) = t_n ratio(n), whose ratios
// tend to 0 or below kGaussReach; its rounding estimate from its terms'
// sizes (the n-th term formed by n products, whose roundings add up as a
// random walk). `settled`: the n past which the ratios no longer grow.
template <class Ratio>
bool SumSeries(Ratio&& ratio, double settled, Bounded& f) {
    QC term{1, 0}, sum{1, 0};
    Q sizes = 1, rounding = 0, tail = 0;
    int n = 0;
    for (;; ++n) {
        if (n > kMostSeriesTerms) return false;
        term = term * ratio(n);
        sum = sum + term;
        const Q size = Abs(term);
        sizes += size;
        rounding += size * (4 * sqrt(Q(n + 1)) + 2);
        if (size == 0) break;   // a terminating series
        // Past `settled` the tail is a few times the last term.
        const Q next = Abs(ratio(n + 1));
        if (n > settled && next < Q(0.95) && size < kEpsilon * sizes * Q(1e-6)) {
            tail = size * next / (1 - next);
            break;
        }
        if ((n & 63) == 0) CheckCancelled();
    }
    f = {sum, kEpsilon * (2 * rounding + 2 * sizes) + tail};
    return true;
}

// ---- M and U at a small |z| by M's series ---------------------------------------------

// Largest |z| where M's series is tried first (its terms reach some e^|z|
// of a result e^(Re z) at least, after Kummer's transformation).
constexpr double kSeriesUpTo = 40;

// M(a, b, z) by its series, b no pole; Re z < 0 by Kummer's transformation
// e^z M(b - a, b, -z), so that its terms do not alternate through e^|z|.
bool KummerSeries(const Q& a, const Q& b, const QC& z, Bounded& m) {
    if (IsNonPositiveInteger(b)) return false;
    const bool turned = z.re < 0;
    const Q p = turned ? b - a : a;
    const QC w = turned ? -z : z;
    const double settled = static_cast<double>(2 * (abs(p) + abs(b) + Abs(w)) + 10);
    if (!SumSeries([&](int n) { return w * ((p + n) / ((b + n) * (n + 1))); }, settled, m)) return false;
    if (turned) {
        const QC e = Exp(z);
        m.value = e * m.value;
        m.error = Abs(e) * m.error * 2 + Abs(m.value) * kEpsilon * (8 + Abs(z));
    }
    return true;
}

// U = Gamma(1-b)/Gamma(a-b+1) M(a, b, z) + Gamma(b-1)/Gamma(a) z^(1-b) M(a-b+1, 2-b, z)
// (DLMF 13.2.42), real a and b not an integer; the bound shows what the
// two terms cancel.
bool TricomiConnection(const Q& a, const Q& b, const QC& z, Bounded& u) {
    if (IsInteger(b)) return false;
    Bounded m1, m2;
    const Q second = a - b + 1;
    if (!KummerSeries(a, b, z, m1) || !KummerSeries(second, 2 - b, z, m2)) return false;
    const Q c1 = boost::math::tgamma(1 - b) * RecipGamma(second);
    const QC exponent = Ln(z) * (1 - b);
    const QC c2 = Exp(exponent) * (boost::math::tgamma(b - 1) * RecipGamma(a));
    const QC t1 = m1.value * c1, t2 = c2 * m2.value;
    u.value = t1 + t2;
    u.error = abs(c1) * m1.error + Abs(c2) * m2.error * 2 +
              (Abs(t1) + Abs(t2) * (4 + Abs(exponent))) * kEpsilon * 8;
    return true;
}

// ---- 2F1 ----------------------------------------------------------------------------------


// F(a, b; c; w), |w| <= kGaussReach, c no pole.
bool GaussSeries(const Q& a, const Q& b, const Q& c, const QC& w, Bounded& f) {
    const double settled = static_cast<double>(2 * (abs(a) + abs(b) + abs(c)) + 10);
    return SumSeries([&](int n) { return w * ((a + n) * (b + n) / ((c + n) * (n + 1))); }, settled, f);
}

// Gamma(p) Gamma(q) / (Gamma(r) Gamma(s)), p and q no poles.
Q GammaQuotient(const Q& p, const Q& q, const Q& r, const Q& s) {
    return boost::math::tgamma(p) * boost::math::tgamma(q) * RecipGamma(r) * RecipGamma(s);
}

// One term coefficient * power * F(a, b; c; w), power = e^exponent; its bound.
bool GaussTerm(const Q& coefficient, const QC& exponent, const Q& a, const Q& b, const Q& c, const QC& w,
               Bounded& t) {
    if (coefficient == 0) {
        t = {{0, 0}, 0};
        return true;
    }
    Bounded f;
    if (IsNonPositiveInteger(c) || !GaussSeries(a, b, c, w, f)) return false;
    const QC factor = Exp(exponent) * coefficient;
    t.value = factor * f.value;
    t.error = Abs(factor) * f.error * 2 + Abs(t.value) * kEpsilon * (16 + Abs(exponent));
    return true;
}

Bounded Sum(const Bounded& x, const Bounded& y) {
    return {x.value + y.value, x.error + y.error + (Abs(x.value) + Abs(y.value)) * kEpsilon * 2};
}

// 2F1 at z off the real axis, real parameters, c no pole: the form of the
// smallest argument below kGaussReach.
bool Gauss(const Q& a, const Q& b, const Q& c, const QC& z, Bounded& f) {
    if (z.im == 0 || IsNonPositiveInteger(c)) return false;
    const QC one{1, 0}, oneMinusZ = one - z;
    const bool abInteger = IsInteger(a - b), cabInteger = IsInteger(c - a - b);
    enum { kDirect, kPfaff, kOneMinus, kInverse, kInverseOneMinus } form = kDirect;
    QC w = z;
    const auto consider = [&](bool allowed, decltype(form) which, const QC& argument) {
        if (allowed && Abs(argument) < Abs(w)) form = which, w = argument;
    };
    consider(true, kPfaff, z / (z - one));
    consider(!cabInteger, kOneMinus, oneMinusZ);
    consider(!abInteger, kInverse, one / z);
    consider(!abInteger, kInverseOneMinus, one / oneMinusZ);
    if (Abs(w) > Q(kGaussReach)) return false;
    const QC lnOneMinusZ = Ln(oneMinusZ);
    Bounded first, second;
    switch (form) {
    case kDirect: return GaussSeries(a, b, c, w, f);
    case kPfaff:
        if (!GaussTerm(1, -(lnOneMinusZ * a), a, c - b, c, w, f)) return false;
        return true;
    case kOneMinus:
        if (!GaussTerm(GammaQuotient(c, c - a - b, c - a, c - b), {0, 0}, a, b, a + b - c + 1, w, first) ||
            !GaussTerm(GammaQuotient(c, a + b - c, a, b), lnOneMinusZ * (c - a - b), c - a, c - b, c - a - b + 1, w,
                       second))
            return false;
        break;
    case kInverse: {
        const QC lnMinusZ = Ln(-z);
        if (!GaussTerm(GammaQuotient(c, b - a, b, c - a), -(lnMinusZ * a), a, a - c + 1, a - b + 1, w, first) ||
            !GaussTerm(GammaQuotient(c, a - b, a, c - b), -(lnMinusZ * b), b, b - c + 1, b - a + 1, w, second))
            return false;
        break;
    }
    case kInverseOneMinus:
        if (!GaussTerm(GammaQuotient(c, b - a, b, c - a), -(lnOneMinusZ * a), a, c - b, a - b + 1, w, first) ||
            !GaussTerm(GammaQuotient(c, a - b, a, c - b), -(lnOneMinusZ * b), b, c - a, b - a + 1, w, second))
            return false;
        break;
    }
    f = Sum(first, second);
    return true;
}

}  // namespace

bool QuadTricomi(DoubleCx a, DoubleCx b, DoubleCx z, DoubleCx& out) {
    return Guarded([&] {
        Bounded u;
        if (Tricomi(FromDouble(a), FromDouble(b), FromDouble(z), u) && Delivered(u, out)) return true;
        return a.imag() == 0 && b.imag() == 0 && std::abs(z) <= kSeriesUpTo && ParameterInReach(a.real()) &&
               ParameterInReach(b.real()) && TricomiConnection(Q(a.real()), Q(b.real()), FromDouble(z), u) &&
               Delivered(u, out);
    });
}

bool QuadKummer(double a, double b, DoubleCx z, bool regularized, DoubleCx& out) {
    if (!ParameterInReach(a) || !ParameterInReach(b)) return false;
    return Guarded([&] {
        const Q qb(b);
        if (!regularized && IsNonPositiveInteger(qb)) return false;
        Bounded m;
        if (std::abs(z) <= kSeriesUpTo && KummerSeries(Q(a), qb, FromDouble(z), m)) {
            if (regularized) m = Scaled(m, RecipGamma(qb));
            if (Delivered(m, out)) return true;
        }
        if (!KummerRegularized(Q(a), qb, FromDouble(z), m)) return false;
        if (!regularized) m = Scaled(m, boost::math::tgamma(qb));
        return Delivered(m, out);
    });
}

bool QuadZeroOne(double b, DoubleCx z, bool regularized, DoubleCx& out) {
    if (!ParameterInReach(2 * b) || IsNonPositiveInteger(Q(b))) return false;
    return Guarded([&] {
        Bounded f;
        if (!ZeroOne(Q(b), FromDouble(z), 0, f)) return false;
        if (regularized) f = Scaled(f, 1 / boost::math::tgamma(Q(b)));
        return Delivered(f, out);
    });
}

bool QuadGauss(double a, double b, double c, DoubleCx z, bool regularized, DoubleCx& out) {
    if (!ParameterInReach(a) || !ParameterInReach(b) || !ParameterInReach(c)) return false;
    return Guarded([&] {
        Bounded f;
        if (!Gauss(Q(a), Q(b), Q(c), FromDouble(z), f)) return false;
        if (regularized) f = Scaled(f, RecipGamma(Q(c)));
        return Delivered(f, out);
    });
}

}  // namespace hypergeom
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
