// Orthogonal polynomials.
//
// Chebyshev, degree up to kChebyshevRecurrenceUpTo: the three-term
// recurrence; beyond, the closed forms, constant time for any degree:
//   |x| <= 1   T_n = cos(n t), sqrt(1 - x^2) U_(n-1) = sin(n t), t = arccos |x|
//              (t = 2 arcsin sqrt((1 - |x|)/2) beside 1), with
//              T_n(-x) = (-1)^n T_n(x) and sin(n arccos(-x)) = (-1)^(n+1) sin(n t);
//   |x| > 1    T_n = (sign x)^n cosh(n u), u = ln(|x| + sqrt((|x|-1)(|x|+1))).
//   n magnifies the angle's error n times: t and u are taken with log10 n
//   (and log10 n u) digits beyond those kept, and the product n t is exact;
//   the double build takes them in long double. x = 0 and +-1/2 (t = pi/2,
//   pi/3) give their exact values.
// Hermite, Laguerre, Legendre: from degree kLargeDegreeFrom the expansions
// of LargeDegree.h where they reach the digits; else the recurrences
// (PolynomialRecurrences.h), run upward (the stable direction for these
// families), each value rounded to the digits kept, up to
// kMaxRecurrenceDegree (beyond: no value rather than a long run); the
// double build runs those beyond degree kDoubleRecurrenceUpTo in the
// 113-bit float.
// Accuracy: relative to the size of the terms, about the digits kept less
// log10 n; the closed forms the digits kept relative to the angle. Beside a
// zero the result is a small difference: the recurrence's last step, and
// the closed form's angle, record what it lost, and the entry runs the
// kernel again at the digits that keeps (arbitrary precision); the double
// build computes such a result again in the 113-bit float (PolynomialQuad.h).
#include "specfun/polynomials/OrthogonalPolynomials.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "Errors.h"
#include "NumberTraits.h"
#include "specfun/polynomials/LargeDegree.h"
#include "specfun/polynomials/PolynomialQuad.h"
#include "specfun/polynomials/PolynomialRecurrences.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

using Recurrences::kChebyshevRecurrenceUpTo;

// The double build runs Hermite, Laguerre and Legendre recurrences longer
// than this in the 113-bit float: a double's rounding, which each step
// carries on, costs Laguerre's some 1e-14 of the value by degree 32 and
// 3e-7 by a million.
constexpr long long kDoubleRecurrenceUpTo = 16;

// P_n by the recurrence in the 113-bit float (the double build, beyond
// kDoubleRecurrenceUpTo); false where it does not run there.
[[maybe_unused]] bool WideRecurrence(PolynomialFamily family, long long n, const Float& x, Float& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        if (n <= kDoubleRecurrenceUpTo) return false;
        double value = 0;
        if (!QuadPolynomial(family, n, fmath::ToDouble(x), value)) return false;
        out = value;
        return true;
    }
}

// v / k at the working digits.
Float OverDegree(const Float& v, long long k) { return Div(v, Float(k)); }

void CheckDegree(long long n, long long limit) {
    if (n < 1 || n > limit) throw CannotBeEvaluatedError();
}

// Decimal exponent of a product of factors with these exponents (one more
// for the carry); kZeroMagnitude where a factor is zero.
int ProductMagnitude(int a, int b) {
    if (a == kZeroMagnitude || b == kZeroMagnitude) return kZeroMagnitude;
    return a + b + 1;
}
int MagnitudeOf(long long v) {
    if (v <= 0) return kZeroMagnitude;
    int e = 0;
    for (; v >= 10; v /= 10) ++e;
    return e;
}

// P_1 given; P_k = step(k, P_(k-1), P_(k-2)) for k = 2..n. Beside a zero
// of P_n its last step cancels: the decimal exponent of the larger of the
// two pieces it subtracts, largest(n, P_(n-1), P_(n-2)) (about
// kZeroMagnitude where both are zero), against P_n's is what the result lost (the
// rounding of the steps before is of the pieces' size). The double build
// compares the result with that piece itself, piece(n, P_(n-1), P_(n-2)),
// and computes a result below kPolynomialBesideZeroShare of it again.
template <class Step, class Largest, class Piece>
Float Recurrence(PolynomialFamily family, long long n, const Float& x, Float p0, Float p1, Step&& step,
                 Largest&& largest, Piece&& piece) {
    CheckDegree(n, kMaxRecurrenceDegree);
    LoopGuard guard(static_cast<int>(kMaxRecurrenceDegree));
    [[maybe_unused]] bool besideZero = false;
    for (long long k = 2; k <= n; ++k) {
        guard.Step();
        Float next = fmath::Finite(Trimmed(step(k, p1, p0)));
        if constexpr (!kCarriesLostDigits) {
            if (k == n) besideZero = fmath::Abs(next) < Float(kPolynomialBesideZeroShare) * piece(k, p1, p0);
        } else {
            if (k == n) {
                const int larger = largest(k, p1, p0);
                if (larger > kZeroMagnitude / 2) RecordLoss(fmath::IsZero(next) ? WorkDigits() : larger - Magnitude(next));
            }
        }
        p0 = p1;
        p1 = next;
    }
    if constexpr (!kCarriesLostDigits) {
        double rescued = 0;
        if (besideZero && QuadPolynomial(family, n, fmath::ToDouble(x), rescued)) return Float(rescued);
    }
    return p1;
}

// Decimal digits of a positive double's integer part, at least 1.
int DigitsOf(double v) { return v < 10 ? 1 : static_cast<int>(std::log10(v)) + 1; }

// cos(n t) (sine: sin(n t)) with t = arccos ax, 0 <= ax <= 1.
Float TrigonometricForm(long long n, const Float& ax, bool sine) {
    if constexpr (kCarriesLostDigits) {
        const int digits = WorkDigits() + DigitsOf(static_cast<double>(n)) + 2;
        // Beside 1 arccos loses the digits of 1 - x: 2 arcsin sqrt((1 - x)/2).
        const Float t = ax > g_Half ? Float(2) * ASinW(Sqrt((Float(1) - ax) * g_Half, digits), digits)
                                    : ACosW(ax, digits);
        const Float angle = t * Float(static_cast<long long>(n));
        // Each by its own series: the one beside its zero keeps its digits.
        const Float value = sine ? SinW(angle, digits) : CosW(angle, digits);
        // Beside a zero the result is as good as the angle's last digit.
        RecordLoss(angle, value, digits);
        return Trimmed(value);
    } else {
        using Wide = long double;
        const Wide x = fmath::ToDouble(ax);
        const Wide t = x > 0.5L ? 2 * std::asin(std::sqrt((1 - x) * 0.5L)) : std::acos(x);
        const Wide angle = t * static_cast<Wide>(n);
        const double value = static_cast<double>(sine ? std::sin(angle) : std::cos(angle));
        // Beside a zero the angle's rounding is what is left: again in the wide float.
        double rescued = value;
        if (std::fabs(value) < kPolynomialBesideZeroShare)
            QuadPolynomial(sine ? PolynomialFamily::kChebyshev2 : PolynomialFamily::kChebyshev1, n, fmath::ToDouble(ax),
                           rescued);
        return Float(rescued);
    }
}

// cosh(n u) with u = arccosh ax, ax > 1; beyond the number's range no value.
Float HyperbolicForm(long long n, const Float& ax) {
    // arccosh x = ln 2x for an x beyond a double's range.
    static const Float huge = fmath::KeptForProcess(Float(1e300));
    const double ud = ax < huge ? std::acosh(fmath::ToDouble(ax))
                                : fmath::ApproxLog10Abs(ax) * 2.302585092994046 + 0.6931471805599453;
    const double nu = ud * static_cast<double>(n);
    if (nu > fmath::kMaxExpArgument) throw CannotBeEvaluatedError();
    if constexpr (kCarriesLostDigits) {
        const int digits = WorkDigits() + DigitsOf(nu) + 2;
        const Float one(1);
        const Float root = Sqrt((ax - one) * (ax + one), digits);
        const Float u = Ln(ax + root, digits);
        const Float v = u * Float(static_cast<long long>(n));
        // cosh v = (e^v + e^-v) / 2.
        const Float e = Exp(v, digits);
        return Trimmed((e + Div(one, e, digits)) * g_Half);
    } else {
        using Wide = long double;
        const Wide x = fmath::ToDouble(ax);
        const Wide u = std::log(x + std::sqrt((x - 1) * (x + 1)));
        return fmath::Finite(Float(static_cast<double>(std::cosh(u * static_cast<Wide>(n)))));
    }
}

Float ChebyshevClosedForm(int kind, long long n, const Float& x) {
    const Float ax = fmath::Abs(x);
    const bool negative = fmath::Sign(x) < 0;
    const bool odd = n % 2 == 1;
    if (fmath::IsZero(ax)) {
        // cos(n pi/2) and sin(n pi/2), exactly.
        if (odd == (kind == 1)) return Float(0);
        return Float((kind == 1 ? n / 2 : (n - 1) / 2) % 2 == 0 ? 1 : -1);
    }
    if (ax == g_Half) {
        // t = pi/3: cos(n pi/3) = c/2 and sin(n pi/3) = s sqrt(3)/2, exactly.
        static constexpr int kTwiceCos[6] = {2, 1, -1, -2, -1, 1};
        static constexpr int kSinSign[6] = {0, 1, 1, 0, -1, -1};
        const int sixth = static_cast<int>(n % 6);
        if (kind == 1) {
            const Float c = Float(kTwiceCos[sixth]) * g_Half;
            return negative && odd ? -c : c;
        }
        if (kSinSign[sixth] == 0) return Float(0);
        const Float s = Trimmed(Sqrt(Float(3)) * g_Half * Float(kSinSign[sixth]));
        return negative && !odd ? -s : s;
    }
    if (kind != 1) {
        if (ax > Float(1)) throw CannotBeEvaluatedError();
        const Float s = TrigonometricForm(n, ax, true);
        return negative && !odd ? -s : s;
    }
    const Float c = ax > Float(1) ? HyperbolicForm(n, ax) : TrigonometricForm(n, ax, false);
    return negative && odd ? -c : c;
}

}  // namespace

Float Chebyshev(int kind, long long n, const Float& x0) {
    CheckDegree(n, kMaxPolynomialDegree);
    static const Float minusHalf = fmath::KeptForProcess(Float(-0.5));
    if (n > kChebyshevRecurrenceUpTo || x0 == g_Half || x0 == minusHalf) return ChebyshevClosedForm(kind, n, x0);
    const Float x = Trimmed(x0);
    const Float twoX = x + x;
    auto step = [&](long long, const Float& p1, const Float& p0) { return Recurrences::ChebyshevStep(twoX, p1, p0); };
    auto largest = [&](long long, const Float& p1, const Float& p0) {
        return std::max(ProductMagnitude(Magnitude(twoX), Magnitude(p1)), Magnitude(p0));
    };
    auto piece = [&](long long, const Float& p1, const Float& p0) {
        return std::max(fmath::Abs(twoX * p1), fmath::Abs(p0));
    };
    if (kind == 1) return Recurrence(PolynomialFamily::kChebyshev1, n, x, Float(1), x, step, largest, piece);
    if (fmath::Abs(x) > Float(1)) throw CannotBeEvaluatedError();
    return Recurrence(PolynomialFamily::kChebyshev2, n, x, Float(0), Sqrt(Float(1) - x * x), step, largest,
                      piece);
}

Float Hermite(long long n, const Float& x0) {
    const Float x = Trimmed(x0);
    Float wide;
    if (n >= kLargeDegreeFrom && HermiteLargeDegree(n, x, wide)) return wide;
    if (WideRecurrence(PolynomialFamily::kHermite, n, x, wide)) return wide;
    return Recurrence(
        PolynomialFamily::kHermite, n, x, Float(1), x + x,
        [&](long long k, const Float& p1, const Float& p0) { return Recurrences::HermiteStep(k, x, p1, p0); },
        [&](long long k, const Float& p1, const Float& p0) {
            // (the factor 2: one more)
            return 1 + std::max(ProductMagnitude(Magnitude(x), Magnitude(p1)),
                                ProductMagnitude(MagnitudeOf(k - 1), Magnitude(p0)));
        },
        [&](long long k, const Float& p1, const Float& p0) {
            return Float(2) * std::max(fmath::Abs(x * p1), fmath::Abs(Float(k - 1) * p0));
        });
}

Float Laguerre(long long n, const Float& x0) {
    const Float x = Trimmed(x0);
    Float wide;
    if (n >= kLargeDegreeFrom && LaguerreLargeDegree(n, x, wide)) return wide;
    if (WideRecurrence(PolynomialFamily::kLaguerre, n, x, wide)) return wide;
    return Recurrence(
        PolynomialFamily::kLaguerre, n, x, Float(1), Trimmed(Float(1) - x),
        [&](long long k, const Float& p1, const Float& p0) {
            return Recurrences::LaguerreStep(k, x, p1, p0, OverDegree, [](const Float& v) { return Trimmed(v); });
        },
        [&](long long k, const Float& p1, const Float& p0) {
            return std::max(ProductMagnitude(Magnitude(Float(2 * k - 1) - x), Magnitude(p1)),
                            ProductMagnitude(MagnitudeOf(k - 1), Magnitude(p0))) - MagnitudeOf(k);
        },
        [&](long long k, const Float& p1, const Float& p0) {
            return std::max(fmath::Abs((Float(2 * k - 1) - x) * p1), fmath::Abs(Float(k - 1) * p0)) / Float(k);
        });
}

Float Legendre(long long n, const Float& x0) {
    const Float x = Trimmed(x0);
    Float wide;
    if (n >= kLargeDegreeFrom && LegendreLargeDegree(n, x, wide)) return wide;
    if (WideRecurrence(PolynomialFamily::kLegendre, n, x, wide)) return wide;
    return Recurrence(
        PolynomialFamily::kLegendre, n, x, Float(1), x,
        [&](long long k, const Float& p1, const Float& p0) {
            return Recurrences::LegendreStep(k, x, p1, p0, OverDegree);
        },
        [&](long long k, const Float& p1, const Float& p0) {
            return std::max(ProductMagnitude(ProductMagnitude(MagnitudeOf(2 * k - 1), Magnitude(x)), Magnitude(p1)),
                            ProductMagnitude(MagnitudeOf(k - 1), Magnitude(p0))) - MagnitudeOf(k);
        },
        [&](long long k, const Float& p1, const Float& p0) {
            return std::max(fmath::Abs(Float(2 * k - 1) * x * p1), fmath::Abs(Float(k - 1) * p0)) / Float(k);
        });
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
