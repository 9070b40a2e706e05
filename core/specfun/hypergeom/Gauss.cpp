// The Gauss hypergeometric function 2F1(a, b; c; z), real and complex.
//
// Method: a = 0, -1, ... or b = 0, -1, ...: the terminating series at any z
// (also on the cut, where the polynomial has its value).
// c - a or c - b a non-positive integer (b = c among them): (1 - z)^(c-a-b)
// times Euler's terminating F(c - a, c - b; c; z), taken right of z = 1 (and
// for b = c everywhere), the power there as (z - 1)^s times the exact turn
// e^(-+i pi s) of the side, so that a part the turn leaves zero keeps its
// own digits (of order Im z beside the cut).
// Otherwise z is mapped to the argument of smallest modulus among the
// standard linear transformations (A&S 15.3.4-15.3.9), each defined off the
// cut [1, infinity):
//   z                direct series
//   z / (z - 1)      Pfaff, (1 - z)^(-a) F(a, c - b; c; w)
//   1 - z            two terms, not when c - a - b is an integer
//   1 / z            two terms, not when a - b is an integer
//   1 / (1 - z)      two terms, not when a - b is an integer
//   1 - 1/z          two terms, not when c - a - b is an integer
// and the series summed there (working precision raised by its
// cancellation). A pole in a denominator gamma makes its term zero (for
// example 2F1(1, 0.5; 1; -10) = 1/sqrt(11)). A two-term form whose terms
// cancel beyond the guard digits (parameters near the excluded integer
// cases) gives way to the next argument. When only the direct or the Pfaff
// series is left (the excluded integer cases), it is summed at |w| < 1 with
// a longer term limit (z = -10 with a - b an integer: Pfaff at 10/11).
// Where no argument has modulus below 0.85 (near e^(+-i pi/3), and the
// integer cases far out), F and F' at the point of modulus 1/2 on the ray to
// z are carried along the ray by Taylor steps of the differential equation,
// each at most half the distance to the nearest singular point (0 or 1), so
// its terms fall as 0.5^n; a ray passing 1 closer than a quarter of |z - 1|
// (z beside 2 with a - b and c - a - b integers) turns at 1 +- i on z's side
// of the cut. The long series at 0.85 <= |w| < 1 are the last resort. A
// step whose sums cancel beyond the guard digits is refused; the double
// build refuses a walk's result whose part lies four orders or more below
// the other (the walk keeps each part to the modulus's digits only).
// The double build evaluates the real forms in long double (64-bit
// significand): gamma quotients from lgamma, or from tgamma where the two
// terms cancel, a cancelling series again in the wide binary float; two terms
// whose error could exceed 1e-13 of their sum give way to the next argument.
// The double build computes a complex result with real parameters again in
// the 113-bit float (HypergeometricQuad.h) where its route refuses it or
// leaves one part far below the other.
// Accuracy: about 30 digits in the arbitrary-precision build at its default
// working digits (the series' target; the gamma coefficients carry about 40),
// more at raised working digits; in the double build near
// the double's rounding where the function is well conditioned (parameters of
// size 25: below 1e-15 at random real points).
#include "specfun/hypergeom/Gauss.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Host.h"
#include "specfun/hypergeom/HypergeometricQuad.h"
#include "specfun/hypergeom/HypergeometricSupport.h"
#include "specfun/hypergeom/HypergeometricSeries.h"
#include "specfun/framework/WideFloat.h"
#include "specfun/gamma/GammaOfDouble.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

using namespace hypergeom;

// Modulus below which a transformed series is summed with the usual limit.
constexpr double kShortSeries = 0.85;

enum class Form {
    kDirect,
    kPfaff,
    kOneMinus,
    kOneMinusLog,
    kInverse,
    kInverseOneMinus,
    kInverseOneMinusLog,
    kOneMinusInverse
};

struct Candidate {
    Form form;
    Complex w;
    double modulus;
    double cost;   // in series terms
};

// The work of a form at |w| = r, counted in series terms: its series (about
// 34 ln 10 / -ln r terms each) and its gamma, psi and power calls, each
// worth about a dozen terms.
double Cost(Form form, double r) {
    constexpr double kCallCost = 12;
    const double terms = r <= 1e-30 ? 1 : r >= 1 ? 1e30 : TargetDigits() * 2.302585 / -std::log(r);
    switch (form) {
    case Form::kDirect: return terms;
    case Form::kPfaff: return terms + kCallCost;
    case Form::kOneMinusLog:
    case Form::kInverseOneMinusLog: return 2 * terms + 6 * kCallCost;   // a slower term, three gammas, two psi, ln
    default: return 2 * terms + 8 * kCallCost;                    // six gammas, sin, a power
    }
}

double ApproxAbs(const Complex& z) { return std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im)); }

// sin(pi x); the product pi x carries extra digits, as x may lie near an
// integer.
Complex SinPiCarried(const Complex& x) {
    const int dd = WorkDigits() + std::max(0, Magnitude(x)) + 4;
    if (IsRealN(x)) {
        Float sine, cosine;
        SinCosW(Rnd(x.re * PiW(dd), dd), sine, cosine);
        return Complex(sine);
    }
    // (e^(i pi x) - e^(-i pi x)) / 2i
    const Complex difference = Sub(ExpIPi(x, dd), ExpIPi(-x, dd), dd);
    return Complex(Trimmed(difference.im / Float(2)), Trimmed(-difference.re / Float(2)));
}

// 1 / Gamma at the arguments of one transformation: an argument an integer
// n (|n| <= kShiftLimit) away from one already evaluated takes that value
// and a product of n shifted arguments, Gamma(x + n) = Gamma(x) (x)_n, in
// place of another gamma call (parameters such as 0.25, 1.25, -0.75 share one).
class RecipGammas {
public:
    Complex operator()(const Complex& x) {
        if (IsNonPositiveIntegerN(x)) return Complex(0);
        const double re = fmath::ToDouble(x.re), im = fmath::ToDouble(x.im);
        for (int i = 0; i < m_count; ++i) {
            const double shift = re - m_re[i];
            if (std::fabs(shift - std::round(shift)) > 1e-9 || std::fabs(im - m_im[i]) > 1e-9) continue;
            const Complex difference = AddX(x, -m_x[i]);
            if (!IsIntegerN(difference) || std::fabs(fmath::ToDouble(difference.re)) > kShiftLimit) continue;
            const int n = ToInt(difference.re);
            // (from)_|n| with from the smaller argument.
            const Complex& from = n > 0 ? m_x[i] : x;
            Complex product(1);
            const int guarded = WorkDigits() + 2;
            for (int j = 0; j < std::abs(n); ++j) product = Mul(product, AddX(from, Complex(Float(j))), guarded);
            return n > 0 ? Div(m_value[i], product) : Mul(m_value[i], product);
        }
        const Complex value = RecipGamma(x);
        if (m_count < kSize) {
            m_x[m_count] = x;
            m_re[m_count] = re;
            m_im[m_count] = im;
            m_value[m_count] = value;
            ++m_count;
        }
        return value;
    }
private:
    static constexpr int kSize = 6;
    static constexpr int kShiftLimit = 16;
    int m_count = 0;
    Complex m_x[kSize], m_value[kSize];
    double m_re[kSize], m_im[kSize];
};

// The coefficients of a two-term transformation, which share Gamma(c) and
// the pair Gamma(x), Gamma(-x) (x not an integer, c no pole):
//   first  = Gamma(c) Gamma(x) / (Gamma(y1) Gamma(u1)),
//   second = Gamma(c) Gamma(-x) / (Gamma(y2) Gamma(u2)),
// with Gamma(-x) = -pi / (x sin(pi x) Gamma(x)).
void Coefficients(const Complex& c, const Complex& x, const Complex& y1, const Complex& u1, const Complex& y2,
                  const Complex& u2, Complex& first, Complex& second) {
    RecipGammas recipGamma;
    const Complex numerator1 = Mul(recipGamma(y1), recipGamma(u1));
    const Complex numerator2 = Mul(recipGamma(y2), recipGamma(u2));
    first = second = Complex(0);
    if (IsZeroN(numerator1) && IsZeroN(numerator2)) return;
    const Complex rc = recipGamma(c), rx = recipGamma(x);
    if (!IsZeroN(numerator1)) first = Div(numerator1, Mul(rc, rx));
    if (!IsZeroN(numerator2)) {
        const Complex gammaMinusX = Div(Mul(rx, Complex(-PiW(WorkDigits() + 2))), Mul(x, SinPiCarried(x)));
        second = Div(Mul(numerator2, gammaMinusX), rc);
    }
}

Complex Series(const Complex& a, const Complex& b, const Complex& c, const Complex& w, int maxTerms) {
    if (IsRealN(a) && IsRealN(b) && IsRealN(c) && IsRealN(w))
        return Complex(PFQ(std::vector<Float>{a.re, b.re}, std::vector<Float>{c.re}, w.re, maxTerms));
    return PFQ(std::vector<Complex>{a, b}, std::vector<Complex>{c}, w, maxTerms);
}

// Two terms that must not cancel beyond the guard digits.
bool Combine(const Complex& t1, const Complex& t2, Complex& result) {
    result = Add(t1, t2);
    const int loss = std::max(Magnitude(t1), Magnitude(t2)) - Magnitude(result);
    return IsZeroN(t1) || IsZeroN(t2) || loss <= kCombinedTermsLoss;
}

// w^n for an integer n (w != 0 when n < 0).
Complex IntPower(const Complex& w, int n) {
    Complex p(1);
    for (int j = 0; j < std::abs(n); ++j) {
        p = Mul(p, w);
        if ((j & 15) == 15) CheckCancelled();
    }
    return n < 0 ? Div(Complex(1), p) : p;
}

// The sum of LogSeriesAtOne below in the wide binary float: false where it
// cancels more than about 3 digits (the decimal loop then decides).
bool WideLogSum(const Complex& am, const Complex& bm, int m, const Complex& w, const Complex& lnw,
                const Complex& psiAB0, const Float& psiN0, const Complex& coefficient0, int maxTerms,
                Complex& result, int& loss) {
    using namespace wide;
    constexpr int kLossBits = 10;
    constexpr int kSettledBits = 120;   // the default target + 2 decimal orders
    WideCx pa, pb, ww, lw, psiAB, psiN, coefficient;
    if (!ToWide(am, pa) || !ToWide(bm, pb) || !ToWide(w, ww) || !ToWide(lnw, lw) || !ToWide(psiAB0, psiAB) ||
        !ToWide(psiN0, psiN) || !ToWide(coefficient0, coefficient))
        return false;
    const WideCx one{FromInt(1), Wide{}};
    WideCx sum{};
    int maxExp = kZeroExponent;
    for (int n = 0;; ++n) {
        if (n > maxTerms) return false;
        const WideCx term = Mul(coefficient, Sub(Add(lw, psiAB), psiN));
        sum = Add(sum, term);
        maxExp = std::max(maxExp, Exponent(term));
        if (n > 0 && Exponent(sum) - Exponent(term) > kSettledBits && Exponent(sum) - Exponent(coefficient) > kSettledBits)
            break;
        const WideCx product = Mul(pa, pb);
        if (IsZero(product)) return false;
        const Wide divisor = FromInt(static_cast<std::int64_t>(n + 1) * (n + m + 1));
        const Wide inverse = Recip(divisor);
        coefficient = Mul(Mul(Mul(coefficient, product), ww), inverse);
        psiAB = Add(psiAB, Div(Add(pa, pb), product));
        psiN = Add(psiN, WideCx{Mul(FromInt(2 * n + m + 2), inverse), Wide{}});
        pa = Add(pa, one);
        pb = Add(pb, one);
        if ((n & 15) == 0) CheckCancelled();
    }
    if (IsZero(sum) || maxExp - Exponent(sum) > kLossBits) return false;
    loss = (maxExp - Exponent(sum)) * 3 / 10;
    FromWide(sum, WorkDigits(), result);
    return true;
}

// F(a, b; a + b + m; z), m = 0, 1, ..., about z = 1 in w = 1 - z (A&S
// 15.3.10-11): a finite sum of m terms and a series with ln w and psi terms,
//   (m-1)! G(c) / (G(a+m) G(b+m)) sum_(n<m) (a)_n (b)_n / (n! (1-m)_n) w^n
//   - (-w)^m G(c) / (G(a) G(b)) sum_n (a+m)_n (b+m)_n / (n! (n+m)!) w^n
//         (ln w - psi(n+1) - psi(n+m+1) + psi(a+m+n) + psi(b+m+n)).
// a and b are no poles (terminating series come first), so neither is any
// psi argument. `loss`: the digits the series cancelled.
bool LogSeriesAtOne(const Complex& a, const Complex& b, int m, const Complex& w, int maxTerms, int& loss,
                    Complex& result) {
    const Complex mm{Float(m)};
    const Complex am = Add(a, mm), bm = Add(b, mm);
    RecipGammas recipGamma;
    // 1 / (G(a) G(b)); G(a+m) G(b+m) = G(a) G(b) (a)_m (b)_m.
    const Complex rab = Mul(recipGamma(a), recipGamma(b));
    const Complex rc = recipGamma(Add(Add(a, b), mm));
    Complex finite(0);
    if (m > 0) {
        Complex t(1), s(1), rising(1);
        for (int n = 0; n < m; ++n) {
            const Complex nn{Float(n)};
            const Complex ab = Mul(Add(a, nn), Add(b, nn));
            rising = Mul(rising, ab);
            if ((n & 15) == 15) CheckCancelled();
            if (n + 1 == m) break;
            t = Div(Mul(Mul(t, ab), w), Complex(Float((n + 1) * (n + 1 - m))));
            s = Add(s, t);
        }
        Float factorial(1);
        for (int j = 2; j < m; ++j) {
            factorial = Trimmed(factorial * Float(j));
            if ((j & 15) == 0) CheckCancelled();
        }
        finite = Div(Mul(Mul(s, rab), Complex(factorial)), Mul(rising, rc));
    }
    const Complex lnw = Ln(w);
    Complex psiAB = Add(Psi(am), Psi(bm));                             // psi(a+m+n) + psi(b+m+n)
    Float psiN = Trimmed(PsiOfInteger(1) + PsiOfInteger(m + 1));      // psi(n+1) + psi(n+m+1)
    Float mFactorial(1);
    for (int j = 2; j <= m; ++j) {
        mFactorial = Trimmed(mFactorial * Float(j));
        if ((j & 15) == 0) CheckCancelled();
    }
    Complex coefficient(Div(Float(1), mFactorial)), sum(0);
    if constexpr (kWideFastPaths) {
        if (WorkDigits() <= kDefaultStartDigits &&
            WideLogSum(am, bm, m, w, lnw, psiAB, psiN, coefficient, maxTerms, sum, loss)) {
            Complex front = Div(rab, rc);
            front = Mul(front, IntPower(-w, m));
            return Combine(finite, -Mul(front, sum), result);
        }
    }
    const auto bracket = [&] { return Sub(Add(lnw, psiAB), Complex(psiN)); };
    CoefficientWatch<Complex> watch{coefficient, TargetDigits() + 2, Magnitude};
    const SumLimits limits = LogSeriesLimits(maxTerms);
    const MeteredSum<Complex> s = SumConvergentWatched(Mul(coefficient, bracket()), [&](int k, const Complex&) {
        const Complex nn{Float(k - 1)};
        const Complex pa = AddX(am, nn), pb = AddX(bm, nn);
        const Complex product = MulX(pa, pb);
        const Float divisor = Float(k) * Float(k + m);
        coefficient = Div(Mul(MulX(coefficient, product), w), Complex(divisor));
        psiAB = Add(psiAB, Div(AddX(pa, pb), product));
        psiN = Trimmed(psiN + Div(Float(2 * k + m), divisor));
        return Mul(coefficient, bracket());
    }, watch, limits);
    sum = s.value;
    loss = IsZeroN(sum) ? 0 : LargestTerm(s) - Magnitude(sum);
    Complex front = Div(rab, rc);
    front = Mul(front, IntPower(-w, m));
    return Combine(finite, -Mul(front, sum), result);
}

// F(a, b; c; z) with c - a - b = m an integer, about z = 1; m < 0 through
// Euler's transformation w^m F(c - a, c - b; c; z). w = 1 - z is the
// caller's, formed where it has no cancellation (1 / (1 - x) for the
// argument z = x / (x - 1) near 1).
bool OneMinusLog(const Complex& a, const Complex& b, const Complex& c, const Complex& z, const Complex& w,
                 int maxTerms, Complex& result) {
    if (IsNonPositiveIntegerN(a) || IsNonPositiveIntegerN(b)) {
        result = PFQ(std::vector<Complex>{a, b}, std::vector<Complex>{c}, z, kLongSeriesTerms);
        return true;
    }
    const int m = ToInt(Re(Sub(Sub(c, a), b)));
    if (std::abs(m) > kSeriesTerms) return false;
    if (m < 0) {
        const Complex ca = Sub(c, a), cb = Sub(c, b);
        Complex inner;
        if (IsNonPositiveIntegerN(ca) || IsNonPositiveIntegerN(cb))
            inner = PFQ(std::vector<Complex>{ca, cb}, std::vector<Complex>{c}, z, kLongSeriesTerms);
        else if (!OneMinusLog(ca, cb, c, z, w, maxTerms, inner))
            return false;
        result = Mul(IntPower(w, m), inner);
        return true;
    }
    bool combined = false;
    const bool covered = RerunForDigits(StartDigits(), KeptAfterLoss(), kMaxSumDigits, [&] {
        int loss = 0;
        combined = LogSeriesAtOne(a, b, m, w, maxTerms, loss, result);
        return loss;
    });
    if (!covered) throw CannotBeEvaluatedError();
    return combined;
}

// Powers base^w of one base (not zero) from one logarithm.
class Powers {
public:
    // `extra`: digits the logarithm carries beyond the working ones.
    Powers(const Complex& base, int extra) : m_dd(WorkDigits() + extra), m_ln(Ln(base, m_dd)) {}
    Complex operator()(const Complex& w) const {
        if (IsZeroN(w)) return Complex(1);
        return ScaledExp(Complex(1), Mul(w, m_ln, m_dd));
    }
private:
    int m_dd;
    Complex m_ln;
};

// e^(-i pi s side): exact where 2s is an integer (1, -i, -1, i on the upper
// side), so that a part such a turn leaves zero stays zero, not the
// rounding of pi.
Complex TurnByPi(const Complex& s, int side) {
    if (!IsRealN(s)) return ExpIPi(Mul(s, Complex(Float(-side))));
    const Float r = fmath::Rem(s.re, Float(2));   // exact, in (-2, 2)
    const Float twice = r * Float(2);
    if (!fmath::IsIntegral(twice)) return ExpIPi(Complex(Float(-side) * r));
    const int quarter = ((static_cast<int>(fmath::ToDouble(twice)) * side) % 4 + 4) % 4;
    constexpr int kQuarterTurns = 4;
    const Complex turns[kQuarterTurns] = {Complex(1), Complex(Float(0), Float(-1)), Complex(-1), Complex(Float(0), Float(1))};
    return turns[quarter];
}

// (1 - z)^s, on the side `side` of the cut (the sign of Im z; +1 for the
// upper side of a real z > 1). Right of z = 1 it is (z - 1)^s e^(-+i pi s):
// ln(1 - z) would hold the small angle off the negative axis only beside
// pi, whose digits swallow it, and a part the turn makes small would be
// their noise. The exponent carries the digits of s ln(1 - z) for every
// size of s.
Complex PowerOfOneMinus(const Complex& z, const Complex& s, int side) {
    const Complex one(1);
    const int dd = WorkDigits() + std::max(0, Magnitude(Abs(s))) + 2;
    if (z.re <= Float(1)) return ScaledExp(one, Mul(s, Ln(Sub(one, z), dd), dd));
    const Complex power = ScaledExp(one, Mul(s, Ln(Sub(z, one), dd), dd));
    return Mul(power, TurnByPi(s, side == 0 ? 1 : side));
}

// c - a = -n or c - b = -n (n = 0, 1, ...): Euler's transformation
// (1 - z)^(c-a-b) F(c-a, c-b; c; z) ends after n + 1 terms, a power times a
// polynomial whose only cut is the power's. false where the polynomial is
// longer than a series (the transformations then decide).
bool PowerTimesPolynomial(const Complex& a, const Complex& b, const Complex& c, const Complex& z, int side,
                          Complex& result) {
    const Complex ca = Sub(c, a), cb = Sub(c, b);
    const bool endsA = IsNonPositiveIntegerN(ca), endsB = IsNonPositiveIntegerN(cb);
    if (!endsA && !endsB) return false;
    // the series ends at the first of the two
    const Float degree = -(endsA && (!endsB || ca.re > cb.re) ? ca.re : cb.re);
    if (degree > Float(kSeriesTerms)) return false;
    const Complex power = PowerOfOneMinus(z, Sub(Sub(c, a), b), side);
    if (fmath::IsZero(degree)) {
        result = power;
        return true;
    }
    result = Mul(power, PFQ(std::vector<Complex>{ca, cb}, std::vector<Complex>{c}, z, kLongSeriesTerms));
    return true;
}

// ---- the double build's real forms in long double -----------------------------
// In doubles, the rounded derived parameters (c - b, c - a - b, ...), the
// rounded argument w, the powers and up to six gamma factors, each good to
// about 1e-15 and amplified by parameters of size 20, leave only 11.5-13
// digits. Where long double has a 64-bit significand (x87), the whole real
// form is carried in it, which costs about what the double one does and keeps
// the result to about 1e-17 times the form's own cancellation.
namespace extended {

using Ld = long double;

constexpr bool kAvailable = std::numeric_limits<Ld>::digits >= 64;
// A term this far below the sum ends a series.
constexpr Ld kSettled = 1e-19L;
// The most a series may cancel (largest term against the sum) before it is
// summed again in the wide float: three of the 19 digits.
constexpr Ld kAllowedGrowth = 1e3L;
// The relative error of a term apart from its gamma factors (power, series)
// and of a gamma factor from tgamma; the most the error of two combined terms
// may reach relative to their sum (four cancelled digits at kTermError).
constexpr Ld kTermError = 1e-17L;
constexpr Ld kGammaError = 1e-18L;
constexpr Ld kCombineError = 1e-13L;
// The absolute error of lgamma, in units of its size.
constexpr Ld kLnGammaError = 1e-18L;

bool IsPole(Ld x) { return x <= 0 && x == std::floor(x); }

// The sum again in the wide binary float, with w = num / den formed there
// from the exact num and den: a sum that cancels many digits is as
// sensitive to the rounding of w as to that of its terms. false where it
// still cancels more than kWideLossBits or runs long.
bool WideSeries(Ld a, Ld b, Ld c, Ld num, Ld den, int maxTerms, Ld& result) {
    using namespace wide;
    constexpr int kWideLossBits = 70;   // about 21 digits of the 38
    constexpr int kWideSettledBits = 80;
    const Wide wa = FromLongDouble(a), wb = FromLongDouble(b), wc = FromLongDouble(c);
    const Wide w = Div(FromLongDouble(num), FromLongDouble(den));
    const Ld pastNegatives = std::max({Ld(0), -a, -b, -c});
    Wide term = FromInt(1), sum = term;
    int maxExp = Exponent(term);
    for (int k = 0;; ++k) {
        if (k > maxTerms) return false;
        const Wide kk = FromInt(k);
        const Wide denominator = Mul(Add(wc, kk), FromInt(k + 1));
        if (IsZero(denominator)) return false;
        const Wide ratio = Mul(Div(Mul(Add(wa, kk), Add(wb, kk)), denominator), w);
        term = Mul(term, ratio);
        sum = Add(sum, term);
        maxExp = std::max(maxExp, Exponent(term));
        if (IsZero(term)) break;
        if (k + 1 > pastNegatives && Exponent(ratio) < 0 && Exponent(sum) - Exponent(term) > kWideSettledBits) break;
        if ((k & 15) == 0) CheckCancelled();
    }
    if (IsZero(sum) || maxExp - Exponent(sum) > kWideLossBits) return false;
    result = ToLongDouble(sum);
    return true;
}

// F(a, b; c; num / den), num and den exact; false where it cancels more than
// the wide float covers, meets a pole of c, overflows or runs beyond
// maxTerms.
bool Series(Ld a, Ld b, Ld c, Ld num, Ld den, int maxTerms, Ld& sum) {
    const Ld w = num / den;
    // Past every negative parameter the ratios keep their sign and tend to w,
    // so a small term there is the tail's size.
    const Ld pastNegatives = std::max({Ld(0), -a, -b, -c});
    Ld term = 1, largest = 1;
    sum = 1;
    for (int k = 0;; ++k) {
        if (k > maxTerms) return false;
        const Ld denominator = (c + k) * (k + 1);
        if (denominator == 0) return false;
        const Ld ratio = (a + k) * (b + k) / denominator * w;
        term *= ratio;
        sum += term;
        largest = std::max(largest, std::fabs(term));
        if (!std::isfinite(sum)) return false;
        if (term == 0) break;
        if (k + 1 > pastNegatives && std::fabs(ratio) < 1 && std::fabs(term) <= kSettled * std::fabs(sum)) break;
        if ((k & 15) == 0) CheckCancelled();
    }
    if (sum != 0 && largest <= kAllowedGrowth * std::fabs(sum)) return true;
    return WideSeries(a, b, c, num, den, maxTerms, sum);
}

// The sign of Gamma(x), x no pole.
Ld GammaSign(Ld x) { return x > 0 || static_cast<long long>(std::floor(x)) % 2 == 0 ? 1 : -1; }

// Gamma(p) Gamma(q) / (Gamma(r) Gamma(s)), p and q no poles, and its relative
// error. The quick way is one exp of four lgamma values (about a tenth of
// four tgamma calls), whose error grows with their size; the precise way
// takes tgamma's products. false on overflow.
bool GammaQuotient(bool precise, Ld p, Ld q, Ld r, Ld s, Ld& out, Ld& error) {
    error = 0;
    if (IsPole(r) || IsPole(s)) {
        out = 0;
        return true;
    }
    if (precise) {
        out = std::tgamma(p) * std::tgamma(q) / std::tgamma(r) / std::tgamma(s);
        error = 4 * kGammaError;
    } else {
        const Ld lp = LnAbsGammaLong(p), lq = LnAbsGammaLong(q), lr = LnAbsGammaLong(r), ls = LnAbsGammaLong(s);
        out = GammaSign(p) * GammaSign(q) * GammaSign(r) * GammaSign(s) * std::exp(lp + lq - lr - ls);
        error = kLnGammaError * (std::fabs(lp) + std::fabs(lq) + std::fabs(lr) + std::fabs(ls) + 1);
    }
    return std::isfinite(out);
}

// x^y, x > 0: exp(y ln x) keeps about 1e-18 at the exponents of the forms,
// at a fraction of powl's time.
Ld Power(Ld x, Ld y) { return std::exp(y * std::log(x)); }

// t1 + t2, whose coefficients have relative errors e1 and e2; false where
// the sum's error could exceed kCombineError.
bool Combine(Ld t1, Ld e1, Ld t2, Ld e2, Ld& result) {
    result = t1 + t2;
    const Ld error = (e1 + kTermError) * std::fabs(t1) + (e2 + kTermError) * std::fabs(t2);
    return std::isfinite(result) && result != 0 && error <= kCombineError * std::fabs(result);
}

// coefficient * power * F(a, b; c; num / den), zero without a sum where the
// coefficient is.
bool Term(Ld coefficient, Ld power, Ld a, Ld b, Ld c, Ld num, Ld den, int maxTerms, Ld& out) {
    out = 0;
    if (coefficient == 0) return true;
    Ld sum;
    if (!Series(a, b, c, num, den, maxTerms, sum)) return false;
    out = coefficient * power * sum;
    return std::isfinite(out);
}

// The form at real a, b, c and z; false where it does not apply here (the
// decimal route then decides).
bool Evaluate(Form form, bool precise, Ld a, Ld b, Ld c, Ld z, int maxTerms, Ld& result) {
    const Ld oneMinusZ = 1 - z;
    const Ld cab = c - a - b, bma = b - a;
    Ld first, second, t1, t2, e1, e2;
    switch (form) {
    case Form::kDirect: return Series(a, b, c, z, 1, maxTerms, result);
    case Form::kPfaff: {
        Ld sum;
        if (!Series(a, c - b, c, z, z - 1, maxTerms, sum)) return false;
        result = Power(oneMinusZ, -a) * sum;
        return std::isfinite(result);
    }
    case Form::kOneMinus:
        return GammaQuotient(precise, c, cab, c - a, c - b, first, e1) && GammaQuotient(precise, c, -cab, a, b, second, e2) &&
               Term(first, 1, a, b, 1 - cab, oneMinusZ, 1, maxTerms, t1) &&
               Term(second, Power(oneMinusZ, cab), c - a, c - b, cab + 1, oneMinusZ, 1, maxTerms, t2) &&
               Combine(t1, e1, t2, e2, result);
    case Form::kOneMinusInverse:
        if (z <= 0) return false;
        return GammaQuotient(precise, c, cab, c - a, c - b, first, e1) && GammaQuotient(precise, c, -cab, a, b, second, e2) &&
               Term(first, Power(z, -a), a, a - c + 1, 1 - cab, z - 1, z, maxTerms, t1) &&
               Term(second, Power(oneMinusZ, cab) * Power(z, a - c), c - a, 1 - a, cab + 1, z - 1, z, maxTerms, t2) &&
               Combine(t1, e1, t2, e2, result);
    case Form::kInverse:
        if (z >= 0) return false;
        return GammaQuotient(precise, c, bma, b, c - a, first, e1) && GammaQuotient(precise, c, -bma, a, c - b, second, e2) &&
               Term(first, Power(-z, -a), a, a - c + 1, 1 - bma, 1, z, maxTerms, t1) &&
               Term(second, Power(-z, -b), b, b - c + 1, 1 + bma, 1, z, maxTerms, t2) && Combine(t1, e1, t2, e2, result);
    case Form::kInverseOneMinus:
        return GammaQuotient(precise, c, bma, b, c - a, first, e1) && GammaQuotient(precise, c, -bma, a, c - b, second, e2) &&
               Term(first, Power(oneMinusZ, -a), a, c - b, 1 - bma, 1, oneMinusZ, maxTerms, t1) &&
               Term(second, Power(oneMinusZ, -b), b, c - a, 1 + bma, 1, oneMinusZ, maxTerms, t2) &&
               Combine(t1, e1, t2, e2, result);
    default: return false;   // the integer cases keep their decimal forms
    }
}

}  // namespace extended

bool Evaluate(const Candidate& k, const Complex& a, const Complex& b, const Complex& c, const Complex& z,
              int maxTerms, Complex& result) {
    if constexpr (!kArbitraryPrecision) {
        if (extended::kAvailable && IsRealN(a) && IsRealN(b) && IsRealN(c) && IsRealN(z)) {
            using extended::Ld;
            Ld value;
            // The quick gamma factors first, tgamma's where their error shows.
            for (const bool precise : {false, true}) {
                if (extended::Evaluate(k.form, precise, fmath::ToDouble(a.re), fmath::ToDouble(b.re),
                                       fmath::ToDouble(c.re), fmath::ToDouble(z.re), maxTerms, value) &&
                    std::isfinite(static_cast<double>(value))) {
                    result = Complex(Float(static_cast<double>(value)));
                    return true;
                }
                if (k.form == Form::kDirect || k.form == Form::kPfaff) break;
            }
        }
    }
    const Complex one(1);
    const Complex oneMinusZ = Sub(one, z);
    const Complex cab = Sub(Sub(c, a), b);   // c - a - b
    // Digits for the logarithms of the powers, whose exponents are parameters.
    const int extra = 2 + std::max({0, Magnitude(a), Magnitude(b), Magnitude(c)});
    switch (k.form) {
    case Form::kDirect:
        result = Series(a, b, c, z, maxTerms);
        return true;
    case Form::kPfaff:
        result = Mul(Pow(oneMinusZ, -a), Series(a, Sub(c, b), c, k.w, maxTerms));
        return true;
    case Form::kOneMinus: {
        Complex t1, t2;
        Coefficients(c, cab, Sub(c, a), Sub(c, b), a, b, t1, t2);
        if (!IsZeroN(t1)) t1 = Mul(t1, Series(a, b, Sub(one, cab), k.w, maxTerms));
        if (!IsZeroN(t2))
            t2 = Mul(Mul(t2, Pow(oneMinusZ, cab)),
                     Series(Sub(c, a), Sub(c, b), Add(cab, one), k.w, maxTerms));
        return Combine(t1, t2, result);
    }
    case Form::kOneMinusLog:
        return OneMinusLog(a, b, c, z, oneMinusZ, maxTerms, result);
    case Form::kInverseOneMinusLog: {
        // Pfaff's F(a, c - b; c; z / (z - 1)) about its 1: c - a - (c - b) = b - a.
        Complex inner;
        if (!OneMinusLog(a, Sub(c, b), c, Div(z, Sub(z, one)), Div(one, oneMinusZ), maxTerms, inner))
            return false;
        result = Mul(Pow(oneMinusZ, -a), inner);
        return true;
    }
    case Form::kInverse:
    case Form::kInverseOneMinus: {
        const bool inverse = k.form == Form::kInverse;
        const Powers power(inverse ? -z : oneMinusZ, extra);
        const Complex bma = Sub(b, a);
        Complex t1, t2;
        Coefficients(c, bma, b, Sub(c, a), a, Sub(c, b), t1, t2);
        if (!IsZeroN(t1))
            t1 = Mul(Mul(t1, power(-a)),
                     inverse ? Series(a, Add(Sub(a, c), one), Sub(one, bma), k.w, maxTerms)
                             : Series(a, Sub(c, b), Sub(one, bma), k.w, maxTerms));
        if (!IsZeroN(t2))
            t2 = Mul(Mul(t2, power(-b)),
                     inverse ? Series(b, Add(Sub(b, c), one), Add(one, bma), k.w, maxTerms)
                             : Series(b, Sub(c, a), Add(one, bma), k.w, maxTerms));
        return Combine(t1, t2, result);
    }
    case Form::kOneMinusInverse: {
        Complex t1, t2;
        Coefficients(c, cab, Sub(c, a), Sub(c, b), a, b, t1, t2);
        const Powers power(z, extra);
        if (!IsZeroN(t1))
            t1 = Mul(Mul(t1, power(-a)), Series(a, Add(Sub(a, c), one), Sub(one, cab), k.w, maxTerms));
        if (!IsZeroN(t2))
            t2 = Mul(Mul(Mul(t2, Pow(oneMinusZ, cab)), Pow(z, Sub(a, c))),
                     Series(Sub(c, a), Sub(one, a), Add(cab, one), k.w, maxTerms));
        return Combine(t1, t2, result);
    }
    }
    return false;
}

// ---- continuation along the differential equation ----------------------------------
// z(1-z) F'' + (c - (a+b+1) z) F' - ab F = 0. With u_n = F^(n)(z0) h^n / n!,
// u_(n+2) = ((n+a)(n+b) h^2 u_n - ((1-2 z0) n + c - (a+b+1) z0)(n+1) h u_(n+1))
//           / (z0 (1-z0) (n+1)(n+2)).

constexpr int kTaylorTerms = 2000;
constexpr int kMaxSteps = 200;
// A step covers at most this part of the distance to the nearest singular
// point (0 or 1): the Taylor terms then fall at least as 0.5^n.
constexpr double kStepShare = 0.5;
// The start point's modulus (the direct series converges as 0.5^n there).
constexpr double kStartModulus = 0.5;
// Digits the steps carry beyond the start digits, for their own rounding.
constexpr int kStepExtraDigits = kSumGuardDigits / 2;

// The step in the wide binary float: false (and f, df untouched) where its
// sums cancel more than about 3 digits or run long; the decimal step then
// decides.
bool WideTaylorStep(const Complex& a, const Complex& b, const Complex& c, const Complex& z0, const Complex& h,
                    Complex& f, Complex& df) {
    using namespace wide;
    constexpr int kLossBits = 10;
    constexpr int kSettledBits = 120;   // the default target + 2 decimal orders
    const int d = WorkDigits();
    if (d > kDefaultStartDigits + kStepExtraDigits) return false;
    WideCx wa, wb, wc, wz, wh, u0, du;
    if (!ToWide(a, wa) || !ToWide(b, wb) || !ToWide(c, wc) || !ToWide(z0, wz) || !ToWide(h, wh) || !ToWide(f, u0) ||
        !ToWide(df, du))
        return false;
    const Wide one = FromInt(1);
    const WideCx cone{one, Wide{}};
    const WideCx denominator = Mul(wz, Sub(cone, wz));
    if (IsZero(denominator)) return false;
    const WideCx p1 = Sub(cone, Add(wz, wz));
    // ((1 - 2 z0) n + c - (a+b+1) z0) runs up by p1; (n+a), (n+b) by one.
    WideCx pq = Sub(wc, Mul(Add(Add(wa, wb), cone), wz));
    WideCx na = wa, nb = wb;
    const WideCx h2d = Div(Mul(wh, wh), denominator), hd = Div(wh, denominator);
    WideCx previous = u0, current = Mul(du, wh);
    WideCx sum = Add(previous, current), dsum = current;
    int maxExp = std::max(Exponent(previous), Exponent(current)), maxDExp = Exponent(current);
    for (int n = 0;; ++n) {
        if (n > kTaylorTerms) return false;
        const Wide n1 = FromInt(n + 1);
        const WideCx grow = Mul(Mul(Mul(na, nb), h2d), previous);
        const WideCx drift = Mul(Mul(Mul(pq, n1), hd), current);
        const WideCx next = Mul(Sub(grow, drift), Recip(FromInt(static_cast<std::int64_t>(n + 1) * (n + 2))));
        sum = Add(sum, next);
        const WideCx scaled = Mul(next, FromInt(n + 2));
        dsum = Add(dsum, scaled);
        const int e = Exponent(next);
        maxExp = std::max(maxExp, e);
        maxDExp = std::max(maxDExp, Exponent(scaled));
        const int previousExp = Exponent(current);
        previous = current;
        current = next;
        na = Add(na, cone);
        nb = Add(nb, cone);
        pq = Add(pq, p1);
        if ((n & 15) == 0) CheckCancelled();
        const int small = std::min(Exponent(sum), Exponent(dsum)) - kSettledBits;
        if (n > 2 && previousExp < small && e < small) break;
    }
    if (IsZero(sum) || IsZero(dsum) || maxExp - Exponent(sum) > kLossBits || maxDExp - Exponent(dsum) > kLossBits)
        return false;
    FromWide(sum, d, f);
    FromWide(Div(dsum, wh), d, df);
    return true;
}

// Moves (f, df) = (F, F') from z0 to z0 + h; false when the sums cancel
// beyond the guard digits.
bool TaylorStep(const Complex& a, const Complex& b, const Complex& c, const Complex& z0, const Complex& h, Complex& f,
                Complex& df) {
    if constexpr (kWideFastPaths) {
        if (WideTaylorStep(a, b, c, z0, h, f, df)) return true;
    }
    const Complex one(1);
    const Complex denominator = Mul(z0, Sub(one, z0));
    const Complex p1 = Sub(one, Add(z0, z0));
    const Complex q0 = Sub(c, Mul(Add(Add(a, b), one), z0));
    const Complex h2 = Mul(h, h);
    Complex previous = f, current = Mul(df, h);
    Complex sum = Add(previous, current), dsum = current;
    int maxMag = std::max(Magnitude(previous), Magnitude(current)), maxDMag = Magnitude(current);
    for (int n = 0;; ++n) {
        if (n > kTaylorTerms) return false;
        const Complex nn{Float(n)};
        const Complex grow = Mul(Mul(Add(nn, a), Add(nn, b)), Mul(h2, previous));
        const Complex drift = Mul(Mul(Add(Mul(p1, nn), q0), Complex(Float(n + 1))), Mul(h, current));
        const Complex next = Div(Sub(grow, drift), Mul(denominator, Complex(Float((n + 1) * (n + 2)))));
        sum = Add(sum, next);
        dsum = Add(dsum, Mul(next, Complex(Float(n + 2))));
        const int mag = Magnitude(next);
        maxMag = std::max(maxMag, mag);
        maxDMag = std::max(maxDMag, mag + Magnitude(Float(n + 2)));
        previous = current;
        current = next;
        if ((n & 15) == 0) CheckCancelled();
        const int small = std::min(Magnitude(sum), Magnitude(dsum)) - TargetDigits() - 2;
        if (n > 2 && Magnitude(previous) < small && mag < small) break;
    }
    f = sum;
    df = Div(dsum, h);
    return maxMag - Magnitude(sum) <= kLossWithinGuard && maxDMag - Magnitude(dsum) <= kLossWithinGuard;
}

// z scaled by a short decimal at most `share` (0 < share < 1).
Complex Scaled(const Complex& z, double share) {
    const double q = std::max(1.0, std::floor(share * 1e9));
    return Mul(z, Float(fmath::FromInt(static_cast<std::int64_t>(q)) / fmath::FromInt(1000000000)));
}

// Where the ray to z (right of z = 1) passes 1 closer than this share of
// |z - 1|, the walk turns at kDetour above (or below) 1 on z's side of the
// cut: the steps beside 1 would shrink with the distance the ray keeps,
// and z = 2 + i eps with a - b and c - a - b integers has no transformed
// argument below modulus 1.
constexpr double kDetourBelow = 0.25;
constexpr int kDetourHeight = 1;

// (f, df) carried from `point` to `target` in steps of at most `share` of
// the distance to the nearer singular point.
bool Walk(const Complex& a, const Complex& b, const Complex& c, Complex& point, const Complex& target, double share,
          Complex& f, Complex& df) {
    const Complex one(1);
    for (int step = 0;; ++step) {
        if (step >= kMaxSteps) return false;
        const Complex rest = Sub(target, point);
        const double restLength = ApproxAbs(rest);
        const double reach = share * std::min(ApproxAbs(point), ApproxAbs(Sub(one, point)));
        const bool last = restLength <= reach;
        const Complex h = last ? rest : Scaled(rest, reach / restLength);
        if (!TaylorStep(a, b, c, point, h, f, df)) return false;
        point = last ? target : Add(point, h);
        if (last) return true;
    }
}

// F at z from F and F' at a point of modulus 1/2 on the ray to z (or to the
// turning point beside 1), stepped along it (off the cut, which the ray
// meets only at 0).
bool ContinuedWith(const Complex& a, const Complex& b, const Complex& c, const Complex& z, double share,
                   Complex& result) {
    const WorkPrecision steps(StartDigits() + kStepExtraDigits);
    const Complex one(1);
    const bool detour = z.re > Float(1) &&
                        ApproxAbs(Complex(z.im)) < kDetourBelow * ApproxAbs(z) * ApproxAbs(Sub(z, one));
    const Complex turn(Float(1), Float(fmath::Sign(z.im) < 0 ? -kDetourHeight : kDetourHeight));
    const Complex& first = detour ? turn : z;
    Complex point = Scaled(first, kStartModulus / ApproxAbs(first));
    Complex f, df;
    if (PFQWithWeighted(std::vector<Complex>{a, b}, std::vector<Complex>{c}, point, kSeriesTerms, f, df)) {
        df = Div(df, point);
    } else {
        f = Series(a, b, c, point, kSeriesTerms);
        df = Mul(Div(Mul(a, b), c), Series(Add(a, one), Add(b, one), Add(c, one), point, kSeriesTerms));
    }
    if (detour && !Walk(a, b, c, point, turn, share, f, df)) return false;
    if (!Walk(a, b, c, point, z, share, f, df)) return false;
    result = f;
    return true;
}

// The double build cannot see rounding that the equation's other solution
// amplifies along the way: a second walk with shorter steps must agree.
bool Continued(const Complex& a, const Complex& b, const Complex& c, const Complex& z, Complex& result) {
    if (!ContinuedWith(a, b, c, z, kStepShare, result)) return false;
    if constexpr (kArbitraryPrecision) return true;
    constexpr double kCheckShare = 0.3;
    constexpr int kAgreedDigits = 14;
    Complex again;
    if (!ContinuedWith(a, b, c, z, kCheckShare, again)) return false;
    const Complex difference = Sub(again, result);
    return IsZeroN(difference) || Magnitude(again) - Magnitude(difference) >= kAgreedDigits;
}

Complex Gauss(const Complex& a, const Complex& b, const Complex& c, const Complex& z) {
    if (IsZeroN(z)) return Complex(1);
    const std::vector<Complex> as{a, b}, cs{c};
    if (IsNonPositiveIntegerN(a) || IsNonPositiveIntegerN(b)) return PFQ(as, cs, z, kLongSeriesTerms);
    if (IsNonPositiveIntegerN(c)) throw CannotBeEvaluatedError();
    // The cut [1, infinity) has no value of its own.
    if (IsRealN(z) && z.re >= Float(1)) throw CannotBeEvaluatedError();
    const Complex one(1);
    const Complex oneMinusZ = Sub(one, z);
    // F(a, b; b; z) = (1 - z)^-a, and right of z = 1 every power times a
    // polynomial (c - a or c - b a non-positive integer).
    Complex closed;
    if ((IsZeroN(Sub(c, b)) || IsZeroN(Sub(c, a)) || z.re > Float(1)) &&
        PowerTimesPolynomial(a, b, c, z, fmath::Sign(z.im), closed))
        return closed;
    const bool abInteger = IsIntegerN(Sub(a, b));
    const bool cabInteger = IsIntegerN(Sub(Sub(c, a), b));
    std::vector<Candidate> candidates;
    auto add = [&](Form form, const Complex& w) {
        const double r = ApproxAbs(w);
        candidates.push_back({form, w, r, Cost(form, r)});
    };
    add(Form::kDirect, z);
    add(Form::kPfaff, Div(z, Sub(z, one)));
    if (cabInteger) add(Form::kOneMinusLog, oneMinusZ);
    if (!cabInteger) {
        add(Form::kOneMinus, oneMinusZ);
        add(Form::kOneMinusInverse, Sub(one, Div(one, z)));
    }
    if (abInteger) add(Form::kInverseOneMinusLog, Div(one, oneMinusZ));
    if (!abInteger) {
        add(Form::kInverse, Div(one, z));
        add(Form::kInverseOneMinus, Div(one, oneMinusZ));
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.cost < y.cost; });
    // Short series first, then the continuation, then the long series.
    const auto tryCandidates = [&](double from, double below, int maxTerms, Complex& result) {
        for (const Candidate& k : candidates) {
            if (k.modulus <= from || k.modulus >= below) continue;
            try {
                if (Evaluate(k, a, b, c, z, maxTerms, result)) return true;
            } catch (const CannotBeEvaluatedError&) {
                // too long or cancelling: the next argument
            }
        }
        return false;
    };
    Complex result;
    if (tryCandidates(-1, kShortSeries, kSeriesTerms, result)) return result;
    if (Continued(a, b, c, z, result)) {
        // The walk keeps each part to the digits of the modulus: the double
        // build, which cannot carry more, has only noise in a part far below
        // the other (2F1(1, 1; 2; 2 + i eps), whose real part is of order eps).
        if (!kCarriesLostDigits && PartBelowModulus(result) >= kQuadRefusedFromPartBelow) throw CannotBeEvaluatedError();
        return result;
    }
    if (tryCandidates(kShortSeries - 1e-9, 1, kLongSeriesTerms, result)) return result;
    throw CannotBeEvaluatedError();
}

Complex GaussRegularized(const Complex& a, const Complex& b, const Complex& c, const Complex& z) {
    if (!IsNonPositiveIntegerN(c)) return Mul(Gauss(a, b, c, z), RecipGamma(c));
    // The limit at c = -m: (a)_(m+1) (b)_(m+1) z^(m+1) / (m+1)! F(a+m+1, b+m+1; m+2; z).
    const int n = 1 - ToInt(c.re);
    Complex factor(1);
    for (int k = 0; k < n; ++k) {
        const Complex kk{Float(k)};
        factor = Mul(Mul(factor, Add(a, kk)), Add(b, kk));
        factor = Div(Mul(factor, z), Complex(Float(k + 1)));
        CheckCancelled();
    }
    if (IsZeroN(factor)) return Complex(0);
    const Complex nn{Float(n)};
    return Mul(factor, Gauss(Add(a, nn), Add(b, nn), Complex(Float(n + 1)), z));
}

Complex C(const Value& v) { return ToCx(v); }

// A part that a power's or the two terms' rotation makes small keeps what
// its pass carries beyond its distance below the modulus: where that falls
// short of the target, the pass runs again with the digits and the target
// raised by that distance (the double build: one pass).
Complex GaussEachPart(const Complex& a, const Complex& b, const Complex& c, const Complex& z, bool regularized) {
    const auto evaluate = [&] { return regularized ? GaussRegularized(a, b, c, z) : Gauss(a, b, c, z); };
    if constexpr (!kCarriesLostDigits) {
        return evaluate();
    } else {
        const int base = StartDigits();
        Complex result;
        const bool kept = RerunForDigits(base, KeptAfterLoss(), kMaxSumDigits, [&] {
            const RaisedTarget raised(WorkDigits() - base);
            const FamilyPrecision followsSums(WorkDigits());
            result = evaluate();
            return PartBelowModulus(result);
        });
        if (!kept) throw CannotBeEvaluatedError();
        return Rnd(result, base);
    }
}

// Complex arguments: the double build's second try in the 113-bit float
// (real parameters) where a part cancels.
Complex GaussOfValues(const Value& a, const Value& b, const Value& c, const Value& z, bool regularized) {
    const Complex ca = C(a), cb = C(b), cc = C(c), cz = C(z);
    return WithQuadRescue(cz, [&] { return GaussEachPart(ca, cb, cc, cz, regularized); },
                          [&](Complex& out) {
                              DoubleCx q;
                              return IsRealN(ca) && IsRealN(cb) && IsRealN(cc) &&
                                     FromQuad(QuadGauss(fmath::ToDouble(ca.re), fmath::ToDouble(cb.re),
                                                        fmath::ToDouble(cc.re), ToDoubleCx(cz), regularized, q),
                                              q, out);
                          });
}

Float RealResult(const Complex& r) {
    if (!IsRealN(r)) throw CannotBeEvaluatedError();
    return r.re;
}

// The cut [1, infinity) has no value, but a polynomial has one everywhere.
bool OnTheCut(const Float& a, const Float& b, const Float& z) {
    return z >= Float(1) && !IsNonPositiveIntegerN(a) && !IsNonPositiveIntegerN(b);
}

}  // namespace

Float HG2F1(const Float& a, const Float& b, const Float& c, const Float& z) {
    if (OnTheCut(a, b, z)) throw CannotBeEvaluatedError();
    const Evaluation evaluation;
    return RealResult(Gauss(Complex(a), Complex(b), Complex(c), Complex(z)));
}

Value ComplHG2F1(const Value& a, const Value& b, const Value& c, const Value& z) {
    const Evaluation evaluation;
    return ToValue(GaussOfValues(a, b, c, z, false));
}

Float HG2F1Regularized(const Float& a, const Float& b, const Float& c, const Float& z) {
    if (OnTheCut(a, b, z)) throw CannotBeEvaluatedError();
    const Evaluation evaluation;
    return RealResult(GaussRegularized(Complex(a), Complex(b), Complex(c), Complex(z)));
}

Value ComplHG2F1Regularized(const Value& a, const Value& b, const Value& c, const Value& z) {
    const Evaluation evaluation;
    return ToValue(GaussOfValues(a, b, c, z, true));
}

bool HG2F1AboveCut(const Float& a, const Float& b, const Float& c, const Float& x, bool regularized, Value& out) {
    if (!(x > Float(1)) || IsNonPositiveIntegerN(a) || IsNonPositiveIntegerN(b) || IsNonPositiveIntegerN(c))
        return false;
    const Evaluation evaluation;
    const int kUpperSide = 1;
    Complex result;
    if (!PowerTimesPolynomial(Complex(a), Complex(b), Complex(c), Complex(x), kUpperSide, result)) return false;
    out = ToValue(regularized ? Mul(result, RecipGamma(Complex(c))) : result);
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
