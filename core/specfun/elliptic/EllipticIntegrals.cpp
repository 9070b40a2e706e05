// Complete elliptic integrals by the arithmetic-geometric mean.
//
// With a0 = 1, b0 = sqrt(1 - m), a(n+1) = (a + b)/2, b(n+1) = sqrt(a b) and
// c(n+1) = c(n)^2 / (4 a(n+1)) (c0^2 = m, a form free of the cancellation in
// (a - b)/2): K = pi / (2 a), E = K (1 - sum 2^(n-1) c(n)^2). The mean
// converges quadratically for every m off the cut [1, infinity): about six
// steps for 45 digits, a few more as m nears 1 or grows large. For complex m
// each square root takes the sign that keeps b(n+1) nearer a(n+1) (the
// "right" choice), which with the principal sqrt(1 - m) gives the principal
// branch everywhere, the circle |m - 1| = 1 (m = 2, 1 + i) included; a real
// m above 1 is taken from below the cut, as the principal square root of the
// negative 1 - m gives it. E(1) = 1; K(1) has no value. An imaginary part
// of m below the working digits beside the real one: E(x) and i eps E'(x).
// Accuracy: the digits carried (45 in the arbitrary-precision build) less
// about log10 K, the cancellation of 1 - sum as m nears 1 (metered; the
// double build takes E's expansion about m = 1 for a complex m within 0.01
// of it).
// K of a real m < 1 at the default digits of the arbitrary-precision build
// takes the same mean in the wide binary number (WideFloat.h), where a step
// costs a few 64-bit products instead of a decimal square root, settled on
// the wide driver by the bound each step proves: the settled digits (33 of
// the default 45) at least; raised digits and arguments beyond its exponent
// range take the decimal mean.
#include "specfun/elliptic/EllipticIntegrals.h"

#include "Constants.h"
#include "Errors.h"
#include "NumberTraits.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/TinyPart.h"
#include "specfun/framework/WideMeteredSeries.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

// The mean has settled once c(n) is below half the digits carried: the next
// c is below all of them.
constexpr int kMaxMeanSteps = 200;

struct RealMean {
    Float k;
    Float e;
};

// m < 1 with m1 = 1 - m (exact).
RealMean RealAgm(const Float& m, const Float& m1) {
    Float a(1);
    Float b = Sqrt(Trimmed(m1));
    Float c = Trimmed(m);   // c0^2
    Float sum = Trimmed(m * g_Half);
    Float weight(0.5);
    bool first = true;
    LoopGuard guard(kMaxMeanSteps);
    for (;;) {
        guard.Step();
        const Float next = Trimmed((a + b) * g_Half);
        const Float c2 = first ? c : Trimmed(c * c);
        c = Div(c2, (next * Float(4)));
        b = Sqrt(Trimmed(a * b));
        a = next;
        weight = weight + weight;
        sum = Trimmed(sum + weight * c * c);
        first = false;
        if (fmath::IsZero(c) || DecimalExponent(a) - DecimalExponent(c) > WorkDigits() / 2 + 1) break;
    }
    a = Trimmed((a + b) * g_Half);
    const Float k = Div(Pi(), a + a);
    // (1 - sum rounded: exact, it would carry all of 1e100000 - 1's digits)
    return RealMean{k, Trimmed(k * Trimmed(Float(1) - sum))};
}

// K = pi / (2 M(1, sqrt(m1))) in the wide number, m1 = 1 - m > 0, on the
// wide driver: a step's a(n+1) lies within a(n+1) - b(n+1) =
// (a - b)^2 / (2 (sqrt a + sqrt b)^2) < (a - b)^2 / (8 b) of the mean. False
// where m1 lies beyond its reach.
bool WideK(const Float& m1, Float& k) {
    using namespace wide;
    constexpr int kEighth = 3;   // the bound's 1/8, a power of two
    Wide b;
    if (!FromFloat(m1, b)) return false;
    b = Sqrt(b);
    Wide a = FromInt(1);
    const MeteredSum<Wide> mean = Iterate([&](int) {
        const Wide next = Half(Add(a, b));
        const Wide gap = Sub(a, b);
        // |gap| < 2^(e + 1), b >= 2^e': the bound below 2^(2 e_gap + 2 - e_b - 3).
        const int bound = IsZero(gap) ? kZeroExponent : 2 * (Exponent(gap) + 1) - Exponent(b) - kEighth;
        b = Sqrt(Mul(a, b));
        a = next;
        return IterationStep{next, bound};
    }, IterationLimits(kMaxMeanSteps));
    static const Wide halfPi = [] {
        Wide pi;
        FromFloat(PiW(kWideDigits + 2), pi);
        return Half(pi);
    }();
    k = ToFloat(Div(halfPi, mean.value), kWideDigits);
    mean.Report();   // K = (pi/2) / M keeps M's relative digits
    return true;
}

struct ComplexMean {
    Complex k;
    Complex e;
};

ComplexMean ComplexAgm(const Complex& m) {
    const Complex one(Float(1));
    const Complex m1 = one - m;
    if (m1.IsZero()) throw CannotBeEvaluatedError();
    Complex a = one;
    Complex b = Sqrt(m1);
    Complex c2 = m;   // c(n)^2
    Complex sum = m * g_Half;
    Float weight(0.5);
    LoopGuard guard(kMaxMeanSteps);
    for (;;) {
        guard.Step();
        const Complex next = (a + b) * g_Half;
        if (next.IsZero()) throw CannotBeEvaluatedError();
        const Complex c = c2 / (next * Float(4));
        Complex root = Sqrt(a * b);
        if (Norm1(next - root) > Norm1(next + root)) root = -root;
        b = root;
        a = next;
        c2 = c * c;
        weight = weight + weight;
        sum = sum + c2 * weight;
        if (c.IsZero() || DecimalExponent(Norm1(a)) - DecimalExponent(Norm1(c)) > WorkDigits() / 2 + 1) break;
    }
    a = (a + b) * g_Half;
    const Complex k = Complex(Pi()) / (a + a);
    // For a large |m| the sum is about m/2 and K (1 - sum) a difference of
    // much larger products, each part against its own (the real part of
    // E(1e300) is 1e-300 of the imaginary one): the meter hears it.
    const Complex scaled = k * sum;
    const Complex e = k - scaled;
    // The product's own cross terms, part by part.
    RecordLoss(Complex(Trimmed(k.re * sum.re), Trimmed(k.re * sum.im)), e);
    RecordLoss(Complex(Trimmed(k.im * sum.im), Trimmed(k.im * sum.re)), e);
    RecordLoss(k, e);
    return ComplexMean{k, e};
}

}  // namespace

Float EllipticK(const Float& m) {
    const Float one(1);
    if (m >= one) throw CannotBeEvaluatedError();
    const Float m1 = one - m;
    Float k;
    if (kWideFastPaths && WorkDigits() == kDefaultWorkDigits && WideK(m1, k)) return k;
    return RealAgm(m, m1).k;
}

Float EllipticE(const Float& m) {
    if (m > Float(1)) throw CannotBeEvaluatedError();
    if (m == Float(1)) return Float(1);
    return RealAgm(m, Float(1) - m).e;
}

Complex Reciprocal(const Complex& z) {
    if (z.IsZero()) throw CannotBeEvaluatedError();
    const Float inverse = Div(Float(1), Trimmed(z.re * z.re + z.im * z.im));
    if (fmath::IsZero(inverse)) throw CannotBeEvaluatedError();
    return Complex(Trimmed(z.re * inverse), Trimmed(-(z.im * inverse)));
}

Complex RightHalfSqrt(const Complex& z) {
    const Float t = Trimmed(Sqrt(Trimmed((Sqrt(Trimmed(z.re * z.re + z.im * z.im)) + z.re) * g_Half)));
    return Complex(t, Div(z.im, t + t));
}

// K alone: a(n+1) = (a + b)/2, b(n+1) = +-sqrt(a b), the sign that keeps
// Re(b(n+1) / a(n+1)) > 0 (the "right" choice, decided in doubles: after the
// first step the ratio lies well inside the right half-plane), from a0 = 1,
// b0 = sqrt(1 - m) principal; stopped once a - b is below half the digits
// kept. One product and one square root a step: E's series (ComplexAgm) is
// not needed.
Complex ComplexK(const Complex& m) {
    const Complex one(Float(1));
    const Complex m1 = one - m;
    if (m1.IsZero()) throw CannotBeEvaluatedError();
    Complex a = one, b = Sqrt(m1);
    LoopGuard guard(kMaxMeanSteps);
    for (;;) {
        guard.Step();
        const Complex next = (a + b) * g_Half;
        const Complex gap = a - b;
        if (gap.IsZero() || DecimalExponent(Norm1(next)) - DecimalExponent(Norm1(gap)) > WorkDigits() / 2 + 1) {
            a = next;
            break;
        }
        // Either root of a b will do: its sign is chosen next.
        const Complex product = a * b;
        if (product.IsZero()) throw CannotBeEvaluatedError();
        Complex root;
        if (fmath::Sign(product.re) >= 0) {
            root = RightHalfSqrt(product);
        } else {
            const Complex s = RightHalfSqrt(-product);
            root = Complex(-s.im, s.re);
        }
        const double real = fmath::ToDouble(root.re) * fmath::ToDouble(next.re) +
                            fmath::ToDouble(root.im) * fmath::ToDouble(next.im);
        if (real < 0) root = -root;
        a = next;
        b = root;
    }
    if (a.IsZero()) throw CannotBeEvaluatedError();
    return Complex(Pi()) / (a + a);
}

Value ComplEllipticK(const Value& m) {
    const Complex w = Complex::Of(m);
    if (fmath::IsZero(w.im) && w.re < Float(1)) return Value(EllipticK(w.re));
    return ComplexK(w).ToValue();
}

namespace {

// Real m from kBeyondOneFrom on, below the cut, by mu = 1/m (dE/dmu gives
// E(mu) - (1 - mu) K(mu) = (pi/4) mu (1 - mu) 2F1(3/2, 3/2; 2; mu)):
//   Re E(m) = (pi/4) (1 - mu) / sqrt(m) 2F1(3/2, 3/2; 2; mu),
//   Im E(m) = sqrt(m) (E(1 - mu) - mu K(1 - mu)),
// the real part without the mean's cancellation (1e-300 of the imaginary
// one at m = 1e300), the series' terms falling like mu^n.
constexpr double kBeyondOneFrom = 2.0;

Float DerivativeSeries(const Float& mu) {
    const MeteredSum<Float> s = SumConvergent(Float(1), [&](int n, const Float& t) {
        const Float a = Float(n) + g_Half;
        return Div(Trimmed(Trimmed(t * a) * a) * mu, Float(n + 1) * Float(n));
    });
    s.Report();
    return s.value;
}

Complex BeyondOneE(const Float& m) {
    const Float one(1);
    const Float mu = Div(one, m);
    const Float root = Sqrt(m);
    const Float re = Div(Trimmed(Trimmed(Pi() * Float(0.25)) * (one - mu)) * DerivativeSeries(mu), root);
    const Float complement = Trimmed(one - mu);
    // Below the digits carried E(1 - mu) = 1 and mu K(1 - mu) vanishes.
    if (complement == one) return Complex(re, root);
    return Complex(re, Trimmed(root * Trimmed(EllipticE(complement) - Trimmed(mu * EllipticK(complement)))));
}

// m = x + i eps with eps below the working digits beside x and 1 - x: E(x) from the
// side of eps (E(conj m) = conj E(m)) and i eps E'(x), E' = (E - K) / (2m);
// the mean's parts would keep only the digits its cancellation leaves. On
// the cut only from kBeyondOneFrom on (BeyondOneE); false elsewhere.
bool EBesideRealAxis(const Complex& m, Complex& result) {
    if (fmath::IsZero(m.im) || fmath::IsZero(m.re) || !BelowWorkingDigits(m.im, m.re)) return false;
    const Float x = m.re;
    // as far below the branch point's distance 1 - x (E' grows like ln(1 - x))
    const Float gap = Float(1) - x;
    if (fmath::IsZero(gap) || Magnitude(m.im) >= Magnitude(gap) - WorkDigits()) return false;
    Complex e, k;
    if (x < Float(1)) {
        e = Complex(EllipticE(x));
        k = Complex(EllipticK(x));
    } else if (x >= Float(kBeyondOneFrom)) {
        // below the cut, as a real m takes it
        e = BeyondOneE(x);
        k = ComplexK(Complex(x));
        if (fmath::Sign(m.im) > 0) {
            e = Conj(e);
            k = Conj(k);
        }
    } else {
        return false;
    }
    const Complex slope = (e - k) / Complex(Trimmed(x + x));
    result = ShiftByJet(Jet<Complex>{e, slope, Complex(), false}, Complex(Float(0), m.im));
    return true;
}

// The double build beside the branch point: E = 1 + (1/2) sum c(j) m1^(j+1)
// (L + d(j) - 1/((2j+1)(2j+2))), m1 = 1 - m, L = -ln(m1)/2, c(j) =
// (1/2)_j (3/2)_j / ((2)_j j!), d(j) = psi(1+j) - psi(1/2+j) (DLMF 19.12.2),
// where the mean's 1 - sum cancels (Im E(1 + 1e-20i), about 1e-19, was
// noise). The terms fall like |m1|^j: 1e-16 after eight below kBesideOne.
constexpr double kBesideOne = 0.01;
constexpr int kBesideOneTerms = 10;

bool EBesideOne(const Complex& m, Complex& result) {
    if (kCarriesLostDigits || fmath::IsZero(m.im)) return false;   // the mean carries its loss
    const Complex m1 = Complex(Float(1)) - m;
    if (!(fmath::ToDouble(Abs(m1)) < kBesideOne)) return false;
    const Complex logTerm = Ln(m1) * Float(-0.5);
    Float c(1), d = Trimmed(Float(2) * Ln(Float(2)));
    Complex power = m1, sum;
    for (int j = 0; j < kBesideOneTerms; ++j) {
        const Float shift = d - Div(Float(1), Float((2 * j + 1) * (2 * j + 2)));
        sum += power * c * (logTerm + Complex(shift));
        c = Div(c * Float(j + 0.5) * Float(j + 1.5), Float((j + 2) * (j + 1)));
        d = d + Div(Float(1), Float(j + 1)) - Div(Float(2), Float(2 * j + 1));
        power = power * m1;
    }
    result = Complex(Float(1)) + sum * g_Half;
    return true;
}

}  // namespace

Value ComplEllipticE(const Value& m) {
    const Complex w = Complex::Of(m);
    if (fmath::IsZero(w.im) && w.re <= Float(1)) return Value(EllipticE(w.re));
    if (fmath::IsZero(w.im) && w.re >= Float(kBeyondOneFrom)) return BeyondOneE(w.re).ToValue();
    Complex beside;
    if (EBesideRealAxis(w, beside)) return beside.ToValue();
    if (EBesideOne(w, beside)) return beside.ToValue();
    return ComplexAgm(w).e.ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
