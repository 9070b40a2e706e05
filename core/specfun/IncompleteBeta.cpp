// The incomplete beta function and its regularized form.
//
// Method, real a > 0, b > 0 and 0 <= x <= 1:
//   x < (a+1)/(a+b+2)  the continued fraction of B_x (modified Lentz) times
//                      x^a (1-x)^b / a, the prefactor in logarithms;
//   otherwise          the reflection B(a, b) - B_(1-x)(b, a) (I: 1 - I_(1-x)),
//                      which lands below the switch point (never reflects twice).
// Inverse of I: Newton's method kept inside a shrinking bracket of [0, 1]
// (bisection where a step leaves it), to a relative width of 1e-33 (AP) or
// about 2 ulps (double).
// Complex (or real outside the above) a, b, x, on the principal branches:
//   |x| <= 0.6         B_x = x^a sum (1-b)_n x^n / (n! (a+n));
//   |1 - x| <= 0.6     B(a, b) - B_(1-x)(b, a), the same series;
//   otherwise          analytic continuation of B_t from t = 1/2 along a
//                      path to x: in steps of at most half the distance to
//                      the branch points 0 and 1, the Taylor series of the
//                      integrand t^(a-1) (1-t)^(b-1), whose coefficients
//                      follow a three-term recurrence, is integrated term by
//                      term. Real x < 0 (x > 1) is approached from above
//                      (below), as the principal powers take it.
// No case recurses: there is no reflection window that can cycle.
// Accuracy: AP about 35 digits (the complex path's sums cancel a little
// where |B_x| is much below |x^a|); double build a few ulps on the real path.
#include "specfun/IncompleteBeta.h"

#include <cmath>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "specfun/Complex.h"
#include "specfun/GammaFunctions.h"
#include "specfun/SpecFramework.h"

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
        if (n % 2 == 1) return Trimmed(m * (m_b - m) * m_x / ((m_a + twoM - Float(1)) * (m_a + twoM)));
        return Trimmed(-((m_a + m) * (m_a + m_b + m) * m_x) / ((m_a + twoM) * (m_a + twoM + Float(1))));
    }
private:
    const Float& m_a;
    const Float& m_b;
    const Float& m_x;
};

bool BelowSwitch(const Float& a, const Float& b, const Float& x) {
    return x < Trimmed((a + Float(1)) / (a + b + Float(2)));
}

// ln B(a, b) for a, b > 0.
Float LnBeta(const Float& a, const Float& b) { return Trimmed(LnGamma(a) + LnGamma(b) - LnGamma(a + b)); }

// a ln x + b ln(1 - x) - shift, as an exponential, times the fraction / a.
Float FractionForm(const Float& a, const Float& b, const Float& x, const Float& lnShift) {
    BetaFraction fraction(a, b, x);
    const Float lnPrefactor = a * WorkLn(x) + b * WorkLn(Float(1) - x) - lnShift;
    return Trimmed(WorkExp(Trimmed(lnPrefactor)) * fraction.Evaluate() / a);
}

void CheckRealArguments(const Float& a, const Float& b, const Float& x) {
    if (!IsPositive(a) || !IsPositive(b) || IsNegative(x) || x > Float(1)) throw CannotBeEvaluatedError();
}

}  // namespace

Float BetaI(const Float& a, const Float& b, const Float& x) {
    CheckRealArguments(a, b, x);
    if (IsZero(x)) return Float(0);
    const Float one(1);
    if (x == one) return Beta(a, b);
    if (BelowSwitch(a, b, x)) return FractionForm(a, b, x, Float(0));
    const Float y = one - x;
    if (IsZero(y)) return Beta(a, b);
    return Trimmed(Beta(a, b) - FractionForm(b, a, y, Float(0)));
}

Float BetaR(const Float& a, const Float& b, const Float& x) {
    CheckRealArguments(a, b, x);
    const Float one(1);
    if (IsZero(x)) return Float(0);
    if (x == one) return one;
    const Float lnBeta = LnBeta(a, b);
    if (BelowSwitch(a, b, x)) return FractionForm(a, b, x, lnBeta);
    return Trimmed(one - FractionForm(b, a, one - x, lnBeta));
}

namespace {

// I_x(a, b) as a function of x, with I'(x) = x^(a-1) (1-x)^(b-1) / B(a, b).
class BetaRInX : public ISpecFunctionSlope {
public:
    BetaRInX(const Float& a, const Float& b) : m_a(a), m_b(b), m_lnBeta(LnBeta(a, b)) {}
    Float Evaluate(const Float& x) override { return BetaR(m_a, m_b, x); }
    Float Slope(const Float& x) override {
        const Float one(1);
        return WorkExp(Trimmed((m_a - one) * WorkLn(x) + (m_b - one) * WorkLn(one - x) - m_lnBeta));
    }
private:
    const Float& m_a;
    const Float& m_b;
    const Float m_lnBeta;
};

}  // namespace

Float IBetaR(const Float& a, const Float& b, const Float& y) {
    const Float one(1);
    if (!IsPositive(a) || !IsPositive(b) || IsNegative(y) || y > one) throw CannotBeEvaluatedError();
    if (IsZero(y)) return Float(0);
    if (y == one) return one;
    BetaRInX f(a, b);
    return NewtonInBracket(f, y, Float(0), one, Float(0.5), true);
}

// ---- complex arguments ----------------------------------------------------------------------

namespace {

constexpr double kSeriesRadius = 0.6;
constexpr int kMaxPathSteps = 2000;
constexpr int kMaxTaylorTerms = 4000;

bool IsNegativeInteger(const Complex& z) { return z.IsReal() && ZEL_CORE_NS::IsNegativeInteger(z.re); }

// x^a sum (1-b)_n x^n / (n! (a+n)) for |x| <= kSeriesRadius.
Complex DirectSeries(const Complex& a, const Complex& b, const Complex& x) {
    if (x.IsZero()) {
        if (!IsPositive(a.re)) throw CannotBeEvaluatedError();
        return Complex();
    }
    const Complex one(Float(1));
    Complex coefficient = one;   // (1-b)_n x^n / n!
    Complex sum;
    LoopGuard guard(kMaxTaylorTerms);
    for (int n = 0;; ++n) {
        guard.Step();
        const Complex term = coefficient / (a + Complex(Float(n)));
        sum += term;
        if (Converged(term, sum)) break;
        coefficient = coefficient * (Complex(Float(n + 1)) - b) * x / Float(n + 1);
    }
    return Pow(x, a) * sum;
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
    int settled = 0;   // consecutive settled terms: a lone zero coefficient does not end the sum
    LoopGuard guard(kMaxTaylorTerms);
    for (int n = 0;; ++n) {
        guard.Step();
        const Complex term = current * hPower / Float(n + 1);
        sum += term;
        settled = Converged(term, sum + scale) ? settled + 1 : 0;
        if (settled >= 3) return sum;
        const Float count(n);
        const Complex next = ((A - qMinusP * count) * current + (Complex(Float(n - 1)) - C) * previous) /
                             (pq * Float(n + 1));
        previous = current;
        current = next;
        hPower *= h;
    }
}

// B_x continued from t = 1/2 through `via` (when given) to x.
Complex Continued(const Complex& a, const Complex& b, const Complex& x, const std::vector<Complex>& via) {
    Complex p(Float(0.5));
    Complex value = DirectSeries(a, b, p);
    const Complex one(Float(1));
    const Float half(0.5);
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
            const Float limit = Trimmed(reach * half);
            const bool last = length <= limit;
            const Complex h = last ? distance : distance * Trimmed(limit / length);
            value += TaylorStep(a, b, p, h, value);
            p = last ? target : p + h;
            if (last) break;
        }
    }
    return value;
}

Complex IncompleteBetaOf(const Complex& a, const Complex& b, const Complex& x) {
    if (IsNegativeInteger(a)) throw CannotBeEvaluatedError();
    if (x.IsZero()) return DirectSeries(a, b, x);
    const Float radius(kSeriesRadius);
    const Complex one(Float(1));
    if (Abs(x) <= radius) return DirectSeries(a, b, x);
    const Complex y = one - x;
    if (Abs(y) <= radius) return Complex::Of(ComplBeta(a.ToValue(), b.ToValue())) - DirectSeries(b, a, y);
    std::vector<Complex> via;
    if (x.IsReal()) {
        // On a cut: approach from above (x < 0) or from below (x > 1).
        const Float side = IsNegative(x.re) ? Float(1) : Float(-1);
        const Float half(0.5);
        via.push_back(Complex(Trimmed((x.re + half) * half), Trimmed(side * (half + fmath::Abs(x.re - half) * half))));
    }
    return Continued(a, b, x, via);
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

Complex RealWhereReal(const Complex& value, const Complex& a, const Complex& b, const Complex& x) {
    return RealValued(a, b, x) ? Complex(value.re) : value;
}

}  // namespace

Value ComplBetaI(const Value& a, const Value& b, const Value& x) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b), cx = Complex::Of(x);
    if (ca.IsReal() && cb.IsReal() && cx.IsReal() && IsPositive(ca.re) && IsPositive(cb.re) &&
        !IsNegative(cx.re) && cx.re <= Float(1))
        return Value(BetaI(ca.re, cb.re, cx.re));
    return RealWhereReal(IncompleteBetaOf(ca, cb, cx), ca, cb, cx).ToValue();
}

Value ComplBetaR(const Value& a, const Value& b, const Value& x) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b), cx = Complex::Of(x);
    if (IsNegativeInteger(cb)) return Value(Float(0));
    if (IsNegativeInteger(ca)) return Value(Float(1));
    if (ca.IsReal() && cb.IsReal() && cx.IsReal() && IsPositive(ca.re) && IsPositive(cb.re) &&
        !IsNegative(cx.re) && cx.re <= Float(1))
        return Value(BetaR(ca.re, cb.re, cx.re));
    const Complex beta = Complex::Of(ComplBeta(a, b));
    if (beta.IsZero()) throw CannotBeEvaluatedError();
    return RealWhereReal(IncompleteBetaOf(ca, cb, cx) / beta, ca, cb, cx).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
