// Jacobi elliptic functions.
//
// Real u, 0 < m < 1: the arithmetic-geometric mean of 1 and sqrt(1 - m)
// carried to the digits kept (Gauss's transformation in Bulirsch's form: one
// sine and cosine, then divisions back through the means), after u is
// reduced to [-K, K] by u = u0 + 2jK (sn and cn change sign with j, the
// amplitude, atan2(sn, cn) there, gains j pi), so no closed approximation is
// used near m = 0 or 1 and a large u keeps its digits. m = 0 and m = 1 in closed form (circular
// and hyperbolic functions). Other real m by the transformations to (0, 1):
// m > 1 the reciprocal modulus (sn(u|m) = sn(u sqrt m | 1/m) / sqrt m, cn and
// dn exchanged), m < 0 the negative parameter (mu = -m/(1-m),
// v = u sqrt(1-m): sn = sd(v|mu) / sqrt(1-m), cn = cd(v|mu), dn = nd(v|mu)).
// Complex u with a real m: the addition formulas on sn(x|m) and sn(y|1-m)
// (Abramowitz and Stegun 16.21). A complex m: sn, cn and dn by the
// descending Landen transformation with complex means (u reduced by the
// periods 4K and, far from the real axis, 2iK' first; see ComplexLanden);
// the amplitude by the lattice sums of Gudermannian functions over the
// periods 4K and 2iK', K and K' = K(1 - m) on the principal branch, after u
// is reduced by multiples of 4K (the terms' e^X and e^(iY) carried from one
// lattice point to the next by products, in real arithmetic), which fix its
// branch; a tiny u by its Taylor series.
// Accuracy: about 40 digits of the working digits (45 by default;
// arbitrary precision) for the real kernels and the complex means, 33
// settled digits for the lattice sums; 1e-15 relative in the double build,
// less for the lattice sums next to u = 0. Beside a zero of sn (u next to
// 2jK) the reduction, beside a zero of cn (the angle |u| AGM next to pi/2)
// the cosine, leave the result as good as the last digit of u, resp. of
// the angle: both record what they lost, and the entry runs the kernel
// again with the digits that keep the shown ones right (the real kernels;
// the double build computes such results again in the 113-bit float,
// JacobiQuad.h).
// A large u: 2K (and u sqrt m, 1/m, -m/(1-m) of the transformations) to the
// working digits after the point of the phase, as many more as it has
// before it (AP; no value beyond 1e900); the double build refuses a phase
// beyond kMaxDoublePhase, and a complex m, reduced at the working digits,
// more than kMaxComplexTurns periods.
#include "specfun/elliptic/JacobiElliptic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Constants.h"
#include "Errors.h"
#include "Host.h"
#include "NumberTraits.h"
#include "specfun/elliptic/EllipticIntegrals.h"
#include "specfun/elliptic/JacobiQuad.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

constexpr int kMaxScaleSteps = 80;

// Periods a complex-parameter reduction (at the working digits) may remove:
// each decade of them costs a digit of the reduced argument.
constexpr double kMaxComplexTurns = 1e10;
// A phase of this size keeps fewer than six digits after the point in a
// double: beyond it no value (the double build).
constexpr double kMaxDoublePhase = 1e10;

// Digits before the point of x (0 for |x| < 1); beyond the sine's argument
// reduction no phase of that size has a value.
int DigitsBefore(const Float& x) {
    if (fmath::IsZero(x)) return 0;
    const int before = DecimalExponent(x) + 1;
    if (before > kMaxAngleExponent) throw CannotBeEvaluatedError();
    return before > 0 ? before : 0;
}

// Digits that keep the working digits after the point of a phase with
// `before` digits before it.
int PhaseDigits(int before) { return WorkDigits() + 2 + before; }

// 2K = pi / AGM(1, sqrt(1 - m)) to `digits`, for m in (0, 1) as given.
Float TwoKTo(const Float& m, int digits) {
    const int places = digits - 1;
    Float a(1), b = Sqrt(Float(1) - m, digits);
    for (int step = 0;; ++step) {
        const Float gap = fmath::Abs(a - b);
        if (fmath::IsZero(gap) || DecimalExponent(a) - DecimalExponent(gap) > places / 2 + 2) break;
        if (step == kMaxScaleSteps) throw CannotBeEvaluatedError();
        CheckCancelled();
        const Float product = Mul(a, b, digits);
        a = Rnd((a + b) * g_Half, digits);
        b = Sqrt(product, digits);
    }
    return Div(PiW(digits + 2), Rnd((a + b) * g_Half, digits), digits);
}

// u sqrt(x), x > 0, a transformed argument: in the AP build to the
// working digits after the point (the digits before it bounded from the
// exponents).
Float PhaseProduct(const Float& u, const Float& x) {
    if constexpr (kCarriesLostDigits) {
        if (fmath::IsZero(u)) return u;
        const int before = std::max(0, DecimalExponent(u) + 2 + std::max(0, DecimalExponent(x) / 2 + 1));
        if (before > kMaxAngleExponent) throw CannotBeEvaluatedError();
        const int digits = PhaseDigits(before);
        return Rnd(u * Sqrt(x, digits + 2), digits);
    } else {
        return u * Sqrt(x);
    }
}

Float Round(const Float& x) { return Floor(x + g_Half); }
bool IsOdd(const Float& j) { return Floor(j * g_Half) * Float(2) != j; }

// 0 < m < 1: the arithmetic-geometric mean of 1 and sqrt(1 - m) (Gauss's
// transformation, in Bulirsch's form): u is reduced to [-K, K] with
// 2K = pi / AGM, then sn, cn and dn of |u| follow from one sine and cosine
// of |u| AGM and a division or two a step back through the means; all
// terms are positive there, so nothing cancels.
// `turns`, when given, receives j; `base` the amplitude before j pi is added.
JacobiValues Landen(const Float& u0, const Float& mGiven, Float* turns = nullptr, Float* base = nullptr) {
    const int digits = WorkDigits();
    // Where u^2 lies below the digits: sn = am = u, cn = dn = 1 (the
    // recurrence's cot-like ratios, about 1/u^2, would leave a double's range).
    if (!fmath::IsZero(u0) && DecimalExponent(u0) < -(digits / 2 + 2)) {
        if (turns) *turns = Float(0);
        if (base) *base = u0;
        return JacobiValues{u0, Float(1), Float(1), u0};
    }
    const Float m = Trimmed(mGiven);
    Float a[kMaxScaleSteps + 1], b[kMaxScaleSteps + 1];
    a[0] = Float(1);
    b[0] = Sqrt(Float(1) - m, digits);
    int steps = 0;
    Float mean = a[0];
    for (;;) {
        mean = Trimmed((a[steps] + b[steps]) * g_Half);
        const Float gap = fmath::Abs(a[steps] - b[steps]);
        // The means settle quadratically: a gap below half the digits kept
        // leaves the mean good to all of them (and a gap at the last digit
        // may never close).
        if (fmath::IsZero(gap) || DecimalExponent(a[steps]) - DecimalExponent(gap) > digits / 2 + 2) break;
        if (steps == kMaxScaleSteps) throw CannotBeEvaluatedError();
        CheckCancelled();
        const Float product = Trimmed(a[steps] * b[steps]);
        ++steps;
        a[steps] = mean;
        b[steps] = Sqrt(product, digits);
    }
    // u = u0 + 2jK with 2K = pi / mean; a large u0 takes 2K to its digits
    // after the point and as many more as j has (the parameter as given).
    Float twoK = Div(PiW(digits + 2), mean, digits);
    Float j = Round(Div(u0, twoK));
    int reductionDigits = digits;   // the digits of 2K
    if constexpr (kCarriesLostDigits) {
        if (DigitsBefore(j) > 0) {
            reductionDigits = PhaseDigits(DigitsBefore(j));
            twoK = TwoKTo(mGiven, reductionDigits);
            j = Round(Div(u0, twoK, DigitsBefore(j) + 5));
        }
    } else {
        if (!(std::fabs(fmath::ToDouble(u0 * mean)) <= kMaxDoublePhase)) throw CannotBeEvaluatedError();
    }
    const Float u = Trimmed(u0 - j * twoK);
    // Beside a zero of sn (u0 next to 2jK) the reduction cancels.
    if (!fmath::IsZero(j)) RecordLoss(u0, u, reductionDigits);
    JacobiValues r;
    // Each by its own series; beside a zero of cn (the angle next to pi/2)
    // the cosine is as good as the angle's last digit.
    const Float angle = Trimmed(fmath::Abs(u) * mean);
    const Float s = SinW(angle, digits), c = CosW(angle, digits);
    RecordLoss(angle, c);
    if (fmath::IsZero(s)) {
        r.sn = Float(0);
        r.cn = r.dn = Float(1);
    } else {
        // Bulirsch's recurrence on cot-like ratios, from the last mean back.
        Float ratio = Div(c, s);
        Float t = Trimmed(mean * ratio);
        Float dn(1);
        for (int i = steps; i >= 0; --i) {
            CheckCancelled();
            ratio = Trimmed(ratio * t);
            t = Trimmed(t * dn);
            dn = Div(b[i] + ratio, a[i] + ratio);
            ratio = Div(t, a[i]);
        }
        const Float magnitude = Div(Float(1), Sqrt(t * t + Float(1), digits));
        r.sn = fmath::Sign(u) < 0 ? -magnitude : magnitude;
        r.cn = Trimmed(t * magnitude);
        r.dn = dn;
    }
    const Float phi = Atan2W(r.sn, r.cn, digits);
    if (turns) *turns = j;
    if (base) *base = phi;
    if (IsOdd(j)) {
        r.sn = -r.sn;
        r.cn = -r.cn;
    }
    r.phi = fmath::IsZero(j) ? phi : Trimmed(phi + j * PiW(digits + DigitsBefore(j)));
    return r;
}

// m = 0; the sine and cosine of u as given (each by its own series).
JacobiValues Circular(const Float& u) {
    JacobiValues r;
    r.sn = Trimmed(SinW(u));
    r.cn = Trimmed(CosW(u));
    r.dn = Float(1);
    r.phi = Trimmed(u);
    return r;
}

// A count of periods removed at the working digits that would cost the
// reduced argument too many of them: no value.
void CheckTurns(const Float& turns) {
    if (!(std::fabs(fmath::ToDouble(turns)) <= kMaxComplexTurns)) throw CannotBeEvaluatedError();
}

JacobiValues Hyperbolic(const Float& u) {
    JacobiValues r;
    if (fmath::ToDouble(fmath::Abs(u)) > 1.2 * (WorkDigits() + 5)) {
        // sech u is below the digits kept relative to 1; e^-|u| keeps them.
        r.sn = Float(fmath::Sign(u));
        const Float e = fmath::ToDouble(fmath::Abs(u)) > fmath::kMaxExpArgument
                            ? Float(0) : Exp(-fmath::Abs(u));
        r.cn = r.dn = Trimmed(e + e);
        const Float halfPi = Trimmed(Pi() * g_Half);
        r.phi = fmath::Sign(u) < 0 ? -halfPi : halfPi;
        return r;
    }
    const Float e = Exp(u), inv = Div(Float(1), e);
    const Float sum = e + inv;
    r.sn = Trimmed(fmath::TanH(u));
    r.cn = r.dn = Div(Float(2), sum);
    r.phi = Trimmed(fmath::ATan(fmath::SinH(u)));
    return r;
}

// 1/m, and -m/(1 - m), for the transformed argument v: to the digits its
// phase needs (AP).
Float Reciprocal(const Float& m, const Float& v) {
    return Div(Float(1), m, kCarriesLostDigits ? PhaseDigits(DigitsBefore(v)) : WorkDigits());
}
Float NegativeParameter(const Float& m, const Float& v) {
    return Div(-m, Float(1) - m, kCarriesLostDigits ? PhaseDigits(DigitsBefore(v)) : WorkDigits());
}

// u and m as given: the phase of a large u needs all their digits.
JacobiValues RealKernels(const Float& u, const Float& m0) {
    const Float m = Trimmed(m0);
    if (fmath::IsZero(m)) return Circular(u);
    if (m == Float(1)) return Hyperbolic(Trimmed(u));
    if (m > Float(1)) {
        const Float k = Sqrt(m);
        const Float v = PhaseProduct(u, m0);
        const JacobiValues t = RealKernels(v, Reciprocal(m0, v));
        JacobiValues r;
        r.sn = Div(t.sn, k);
        r.cn = t.dn;
        r.dn = t.cn;
        r.phi = Atan2W(r.sn, r.cn);
        return r;
    }
    if (fmath::Sign(m) < 0) {
        const Float m1 = Float(1) - m0;
        const Float k = Sqrt(m1);
        const Float v = PhaseProduct(u, m1);
        Float j, phi0;
        const JacobiValues t = Landen(v, NegativeParameter(m0, v), &j, &phi0);
        JacobiValues r;
        r.sn = Div(t.sn, (k * t.dn));
        r.cn = Div(t.cn, t.dn);
        r.dn = Div(Float(1), t.dn);
        // tan am(u|m) = tan am(v|mu) / k, on the same branch.
        Float s, c;
        SinAndCos(phi0, s, c);
        const Float phi = Atan2W(Trimmed(s), Trimmed(k * c));
        r.phi = fmath::IsZero(j) ? phi : Trimmed(phi + j * PiW(WorkDigits() + DigitsBefore(j)));
        return r;
    }
    return Landen(u, m0);
}

// Double build: sn, cn and dn beside a zero of one of them again in the
// 113-bit float. Their envelopes: 1, but 1/sqrt m for sn at m > 1 and
// 1/sqrt(1 - m) at m < 0. Below a phase u sqrt(spread) of 1 sn has no zero
// but u = 0, where it keeps its digits.
void RescueBesideZero(const Float& u, const Float& m, JacobiValues& r) {
    if constexpr (!kCarriesLostDigits) {
        const double md = fmath::ToDouble(m), ud = fmath::ToDouble(u), sn = fmath::ToDouble(r.sn);
        if (md == 0 || md == 1) return;   // closed forms
        const double spread = md > 1 ? md : md < 0 ? 1 - md : 1;
        if (!((sn * sn * spread < kJacobiBesideZeroShare * kJacobiBesideZeroShare && ud * ud * spread > 1) ||
              std::fabs(fmath::ToDouble(r.cn)) < kJacobiBesideZeroShare ||
              std::fabs(fmath::ToDouble(r.dn)) < kJacobiBesideZeroShare))
            return;
        double s, c, d;
        if (!QuadJacobi(ud, md, s, c, d)) return;
        r.sn = Float(s);
        r.cn = Float(c);
        r.dn = Float(d);
    }
}

}  // namespace

JacobiValues JacobiElliptic(const Float& u, const Float& m) {
    JacobiValues r = RealKernels(u, m);
    RescueBesideZero(u, m, r);
    return r;
}

// ---- complex arguments -------------------------------------------------------------------

namespace {

// The Taylor series to u^5 serves |u| below this: its first omitted term
// against the lattice sums' loss beside u = 0, which grows as |u| falls
// (1e-9 at 45 digits, 1e-2 at a double's 17).
double TaylorBelow() { return std::pow(10.0, -(WorkDigits() - 9) / 4.0); }

// Beyond this |X| the lattice terms at X + iY are settled: sech is below the
// digits kept and atan(tanh) is +-pi/4.
double HyperbolicBeyond() { return 2.4 * (WorkDigits() + 5); }

// The lattice terms at the points X + iY = z0 + t delta, t = 0, d, 2d, ...
// (d = +1 or -1): sinh X, cosh X, sin Y and cos Y carried from one point to
// the next by products (e^X times e^dX, a rotation by dY), so a term costs
// an arctangent and an inverse hyperbolic tangent.
class LatticeWalk {
public:
    LatticeWalk(const Complex& z0, const Complex& delta, int direction)
        : m_x(z0.re), m_step(direction > 0 ? delta.re : -delta.re), m_xd(fmath::ToDouble(m_x)),
          m_stepd(fmath::ToDouble(m_step)) {
        SinAndCos(z0.im, m_sin, m_cos);
        SinAndCos(direction > 0 ? delta.im : -delta.im, m_stepSin, m_stepCos);
        m_stepExp = Exp(m_step);
        Place(false);
    }
    void Next() {
        const bool carried = m_within;
        m_x = Trimmed(m_x + m_step);
        m_xd += m_stepd;
        const Float c = Trimmed(m_cos * m_stepCos - m_sin * m_stepSin);
        m_sin = Trimmed(m_sin * m_stepCos + m_cos * m_stepSin);
        m_cos = c;
        Place(carried);
    }
    // atan(tanh w) with 2w = X + iY: (atan2(sinh X, cos Y) + i atanh(sin Y / cosh X)) / 2,
    // odd by construction so that symmetric pairs cancel exactly.
    Complex Gudermann() const {
        if (!m_within) return Complex(fmath::Sign(m_x) < 0 ? -QuarterPi() : QuarterPi());
        const bool negate = fmath::Sign(m_sinh) < 0 || (fmath::IsZero(m_sinh) && fmath::Sign(m_sin) < 0);
        const Float sinh = negate ? -m_sinh : m_sinh, sin = negate ? -m_sin : m_sin;
        using std::atan2;
        const Complex g(Trimmed(atan2(sinh, m_cos) * g_Half), Trimmed(fmath::ATanH(Div(sin, m_cosh)) * g_Half));
        return negate ? -g : g;
    }
    // sech(X + iY) = (cosh X cos Y - i sinh X sin Y) / (sinh^2 X + cos^2 Y).
    Complex SecH() const {
        if (!m_within) return Complex(Float(0));
        const Float denominator = Trimmed(m_sinh * m_sinh + m_cos * m_cos);
        if (fmath::IsZero(denominator)) throw CannotBeEvaluatedError();
        return Complex(Div(m_cosh * m_cos, denominator), Div(-(m_sinh * m_sin), denominator));
    }
private:
    static Float QuarterPi() {
        return Trimmed(Pi() * g_Quarter);
    }
    void Place(bool carried) {
        m_within = std::fabs(m_xd) <= HyperbolicBeyond();
        if (!m_within) return;
        m_exp = carried ? Trimmed(m_exp * m_stepExp) : Exp(m_x);
        const Float inverse = Div(Float(1), m_exp);
        // Beside X = 0 the difference would lose the sine's leading digits.
        m_sinh = std::fabs(m_xd) < 0.1 ? Trimmed(fmath::SinH(m_x)) : Trimmed((m_exp - inverse) * g_Half);
        m_cosh = Trimmed((m_exp + inverse) * g_Half);
    }
    Float m_x, m_step;
    double m_xd, m_stepd;   // X and its step as doubles, for the region tests
    Float m_stepExp, m_stepSin, m_stepCos;
    Float m_exp, m_sinh, m_cosh, m_sin, m_cos;
    bool m_within = false;
};

// sn, cn, dn and am of a complex u and a complex m by the lattice sums.
ComplJacobiValues Lattice(const Complex& u, const Complex& m) {
    const Complex k = ComplexK(m), kp = ComplexK(Complex(Float(1)) - m);
    Complex v = u / (k + k);
    // u = u' + 4jK: the functions keep their values, the amplitude gains 2 j pi.
    const Float j = Round(Trimmed(v.re * g_Half));
    CheckTurns(j);
    v = v - Complex(j + j);
    const Float pi = Pi();
    const Complex alpha = k * pi / (kp + kp);
    const Complex beta = alpha + alpha;

    // The Gudermann terms at alpha (v -+ n) and the sech terms at beta (v -+ n)
    // share their points X + iY = beta (v -+ n).
    LatticeWalk up(beta * v, beta, 1), down(beta * v, beta, -1);
    Complex s = up.Gudermann();
    Complex d = up.SecH();
    // Two sums over one walk of the lattice: one loop, each stopping on its
    // own on the driver's tracker (each part against its own size, or below
    // the rounding of its largest term).
    LoopGuard guard(kMaxSeriesTerms);
    detail::PartTracker phiParts{SumLimits()}, dnParts{SumLimits()};
    const auto settles = [](detail::PartTracker& parts, const Complex& term, const Complex& sum) {
        return parts.Add(Magnitude(term.re), Magnitude(term.im), Magnitude(sum.re), Magnitude(sum.im));
    };
    // (A term zero in both parts ends its sum: at v = 0 the Gudermann
    // terms cancel in pairs, and phi is 0.)
    bool phiDone = settles(phiParts, s, s), dnDone = settles(dnParts, d, d);
    for (int n = 1; !(phiDone && dnDone); ++n) {
        guard.Step();
        up.Next();
        down.Next();
        if (!phiDone) {
            const Complex term = down.Gudermann() + up.Gudermann();
            s = s + term;
            phiDone = settles(phiParts, term, s);
        }
        if (!dnDone) {
            const Complex term = down.SecH() + up.SecH();
            d = d + term;
            dnDone = settles(dnParts, term, d);
        }
    }
    ComplJacobiValues r;
    const Complex phi = s + s;
    r.sn = Sin(phi);
    r.cn = Cos(phi);
    r.dn = d * Trimmed(pi * g_Half) / kp;
    r.phi = phi + Complex(Trimmed((j + j) * pi));
    return r;
}

// The Taylor series about 0 (|u| tiny): terms to u^5.
ComplJacobiValues Taylor(const Complex& u, const Complex& m) {
    const Complex one(Float(1));
    const Complex u2 = u * u, u3 = u2 * u, u4 = u2 * u2, u5 = u4 * u;
    const Complex m2 = m * m;
    const Complex fourPlusM = Complex(Float(4)) + m;
    ComplJacobiValues r;
    r.sn = u - (one + m) * u3 / Float(6) + (one + m * Float(14) + m2) * u5 / Float(120);
    r.cn = one - u2 / Float(2) + (one + m * Float(4)) * u4 / Float(24);
    r.dn = one - m * u2 / Float(2) + m * fourPlusM * u4 / Float(24);
    r.phi = u - m * u3 / Float(6) + m * fourPlusM * u5 / Float(120);
    return r;
}

// sin z and cos z from one sine and cosine and one exponential.
void ComplexSinAndCos(const Complex& z, Complex& sin, Complex& cos) {
    Float s, c;
    SinAndCos(z.re, s, c);
    const Float y = Trimmed(z.im);
    if (fmath::ToDouble(fmath::Abs(y)) > fmath::kMaxExpArgument) throw CannotBeEvaluatedError();
    const Float e = Exp(y), inverse = Div(Float(1), e);
    const Float ch = Trimmed((e + inverse) * g_Half);
    // Beside 0 the difference would lose the sine's leading digits.
    const Float sh = fmath::Abs(y) < g_Half ? Trimmed(fmath::SinH(y)) : Trimmed((e - inverse) * g_Half);
    sin = Complex(Trimmed(s * ch), Trimmed(c * sh));
    cos = Complex(Trimmed(c * ch), Trimmed(-(s * sh)));
}

// Beyond this |Im v| (v = u pi / 2K) u is first reduced by the period 2iK'
// (a second mean, for K'); below it the few more steps of the mean that a
// large sine asks for cost less.
constexpr double kReduceImaginaryFrom = 20;

// sn, cn and dn of a complex u and a complex m by the descending Landen
// (Gauss) transformation with complex means. In the ratios x(n) = b(n)/a(n)
// of the means: x0 = sqrt(1 - m) (principal, Re x0 > 0), t = 1 / (1 + x(n)),
// x(n+1) = 2 t sqrt x(n) (Re x stays positive: the "right" root of the mean),
// and the modulus of the next step k(n+1) = (k(n) t)^2 (k0^2 = m), free of
// the cancellation in (1 - x)/(1 + x); k(n) shrinks quadratically, the means
// a(n+1) = a(n) (1 + x(n)) / 2 tend to pi / 2K. Each step is an algebraic
// identity, so no branch can go wrong: with s, c, d the functions of step n
// at u a(n),
//   sn = (1 + k) s / (1 + k s^2), cn = c d / (1 + k s^2),
//   dn = (1 - k s^2) / (1 + k s^2)   at step n - 1 (1 + k(n) = 2 t(n-1)).
// u is first reduced by the period 4K = 2 pi / a(infinity) and, far from
// the real axis, by the period 2iK' (cn and dn change sign). The last step's
// parameter mu = k^2 is taken once mu^2 e^(4 |Im v|) is 5 digits below
// those settled (v = u a(N)): sin, cos and 1 to first order in mu there
// (Abramowitz and Stegun 16.13). 900 random points (|Re u|, |Im u| < 6,
// 1e-5 < |m| < 100, m beside both cuts) agree with mpmath to 40 digits.
class ComplexLandenScale {
public:
    // The parameter m and the principal sqrt(1 - m) (for K' of m, sqrt m
    // itself, not sqrt(1 - (1 - m)), which would lose the digits of a small m).
    ComplexLandenScale(const Complex& m, const Complex& root) : m_m(m), m_x(root) { m_a[0] = Complex(Float(1)); }
    // One more mean.
    void Step() {
        if (m_steps == kMaxScaleSteps) throw CannotBeEvaluatedError();
        CheckCancelled();
        const Complex sum = Complex(Float(1)) + m_x;
        const Complex t = Reciprocal(sum);
        const Complex kt = m_steps == 0 ? Complex() : m_k[m_steps] * t;
        ++m_steps;
        m_k[m_steps] = m_steps == 1 ? m_m * (t * t) : kt * kt;
        m_grow[m_steps] = t + t;
        m_a[m_steps] = m_a[m_steps - 1] * sum * g_Half;
        m_x = RightHalfSqrt(m_x) * m_grow[m_steps];
    }
    // mu^2 e^(4 y) 5 digits below those settled, with y the size of Im v.
    bool Settled(double y) const {
        if (m_steps == 0) return false;
        const Complex& k = m_k[m_steps];
        return k.IsZero() || 4.0 * (DecimalExponent(Norm1(k)) + 1) + 4.0 * y / std::log(10.0) < -(SeriesSettledDigits() + 5);
    }
    int Steps() const { return m_steps; }
    const Complex& Mean(int n) const { return m_a[n]; }
    const Complex& Modulus(int n) const { return m_k[n]; }
    // 1 + k(n).
    const Complex& Growth(int n) const { return m_grow[n]; }
    // The limit of the means: once Settled, 1 - x is below 1e-19 and the
    // factors left differ from 1 by about (1 - x)^2 / 16, so about 40 digits.
    Complex Limit() const { return m_a[m_steps] * (Complex(Float(1)) + m_x) * g_Half; }
private:
    Complex m_a[kMaxScaleSteps + 1], m_k[kMaxScaleSteps + 1], m_grow[kMaxScaleSteps + 1];
    Complex m_m, m_x;
    int m_steps = 0;
};

double ImaginarySize(const Complex& u, const Complex& mean) {
    return std::fabs(fmath::ToDouble(u.re) * fmath::ToDouble(mean.im) + fmath::ToDouble(u.im) * fmath::ToDouble(mean.re));
}

ComplJacobiValues ComplexLanden(const Complex& u0, const Complex& m) {
    const Complex one(Float(1));
    const Complex m1 = one - m;
    if (m1.IsZero()) throw CannotBeEvaluatedError();
    ComplexLandenScale scale(m, Sqrt(m1));
    do scale.Step();
    while (!scale.Settled(std::min(ImaginarySize(u0, scale.Mean(scale.Steps())), kReduceImaginaryFrom)));

    // u = u' + l 2iK' + j 4K.
    Complex u = u0;
    const Complex limit = scale.Limit();
    bool flip = false;   // cn and dn change sign with each period 2iK'
    if (ImaginarySize(u, limit) > kReduceImaginaryFrom) {
        // 2iK' = i pi / a'(infinity), the means of 1 and sqrt m.
        ComplexLandenScale dual(m1, Sqrt(m));
        do dual.Step();
        while (!dual.Settled(0));
        const Complex period = Complex(Float(0), Pi()) / dual.Limit();
        const Complex w = u * limit, pv = period * limit;
        const Float l = Round(Div(w.im, pv.im));
        CheckTurns(l);
        u = u - period * l;
        flip = IsOdd(l);
    }
    const Float twoPi = Trimmed(Pi() * Float(2));
    const Float turns = Round(Div((u * limit).re, twoPi));
    CheckTurns(turns);
    if (!fmath::IsZero(turns)) u = u - Complex(Trimmed(turns * twoPi)) / limit;
    const double y = ImaginarySize(u, limit);
    while (!scale.Settled(y)) scale.Step();

    const int steps = scale.Steps();
    const Complex v = u * scale.Mean(steps);
    Complex sn, cn;
    ComplexSinAndCos(v, sn, cn);
    Complex dn;
    {
        // First order in mu = k^2: sn - mu/4 (v - sin cos) cos, cn + mu/4 (v - sin cos) sin,
        // dn = 1 - mu/2 sin^2.
        const Complex mu = scale.Modulus(steps) * scale.Modulus(steps);
        const Complex w = mu * g_Quarter * (v - sn * cn);
        const Complex s2 = sn * sn;
        const Complex s = sn - w * cn;
        cn = cn + w * sn;
        sn = s;
        dn = one - mu * g_Half * s2;
    }
    for (int n = steps; n >= 1; --n) {
        CheckCancelled();
        const Complex ks2 = scale.Modulus(n) * (sn * sn);
        const Complex inverse = Reciprocal(one + ks2);
        sn = scale.Growth(n) * sn * inverse;
        cn = cn * dn * inverse;
        dn = (one - ks2) * inverse;
    }
    if (flip) {
        cn = -cn;
        dn = -dn;
    }
    return ComplJacobiValues{sn, cn, dn, Complex()};
}

// x + iy with a real m: Abramowitz and Stegun 16.21 on sn(x|m) and sn(y|1-m).
ComplJacobiValues AdditionFormulas(const Float& x, const Float& y, const Float& m, bool amplitude) {
    const JacobiValues a = JacobiElliptic(x, m);
    const JacobiValues b = JacobiElliptic(y, Float(1) - m);
    const Float den = Trimmed(b.cn * b.cn + m * a.sn * a.sn * b.sn * b.sn);
    if (fmath::IsZero(den)) throw CannotBeEvaluatedError();
    ComplJacobiValues r;
    r.sn = Complex(Trimmed(a.sn * b.dn), Trimmed(a.cn * a.dn * b.sn * b.cn)) / den;
    r.cn = Complex(Trimmed(a.cn * b.cn), Trimmed(-(a.sn * a.dn * b.sn * b.dn))) / den;
    r.dn = Complex(Trimmed(a.dn * b.cn * b.dn), Trimmed(-(m * a.sn * a.cn * b.sn))) / den;
    // dn(u|0) = 1 and dn(u|1) = cn(u|1) = sech u exactly: their quotients
    // are exact, not the roundings of two products.
    if (fmath::IsZero(m)) r.dn = Complex(Float(1));
    else if (m == Float(1)) r.dn = r.cn;
    if (!amplitude) return r;
    // am = -i ln(cn + i sn), on the branch next to am(x).
    const Complex w = Ln(r.cn + Complex(-r.sn.im, r.sn.re));
    Complex phi(w.im, -w.re);
    // Im am = -ln |cn + i sn|, |cn + i sn| beside 1 for a small y.
    RecordLoss(Float(1), phi.im);
    const Float twoPi = Trimmed(Pi() * Float(2));
    const Float turns = Round(Div((a.phi - phi.re), twoPi));
    phi.re = Trimmed(phi.re + turns * twoPi);
    r.phi = phi;
    return r;
}

}  // namespace

ComplJacobiValues ComplJacobiElliptic(const Value& uValue, const Value& mValue, bool amplitude) {
    const Complex u = Complex::Of(uValue), m = Complex::Of(mValue);
    if (fmath::IsZero(m.im)) {
        if (fmath::IsZero(u.im)) {
            const JacobiValues r = JacobiElliptic(u.re, m.re);
            return ComplJacobiValues{Complex(r.sn), Complex(r.cn), Complex(r.dn), Complex(r.phi)};
        }
        return AdditionFormulas(u.re, u.im, m.re, amplitude);
    }
    if (u.IsZero()) return ComplJacobiValues{Complex(Float(0)), Complex(Float(1)), Complex(Float(1)), Complex(Float(0))};
    if (std::hypot(fmath::ToDouble(u.re), fmath::ToDouble(u.im)) < TaylorBelow()) return Taylor(u, m);
    // The lattice sums fix the amplitude's branch; the functions alone take the means.
    if (amplitude) return Lattice(u, m);
    return ComplexLanden(u, m);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
