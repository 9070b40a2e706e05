// Orthogonal polynomials of a double argument in the 113-bit binary float
// (GCC's __float128 through Boost.Multiprecision): the same three-term
// recurrences as the double kernels, run upward, and for Chebyshev degrees
// beyond the recurrence cos(n t) and sin(n t), t = arccos |x|. Error: some
// 1e-33 of the terms summed (of the angle n t), so a double result beside a
// zero keeps its digits. Only those results come here.
#include "specfun/polynomials/PolynomialQuad.h"
#include "specfun/framework/QuadFloat.h"

#include <cmath>


namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// Chebyshev degrees up to this run the recurrence (as in the double kernel).
constexpr long long kChebyshevRecurrenceUpTo = 64;

template <class Step>
Quad Recurrence(long long n, Quad p0, Quad p1, Step step) {
    for (long long k = 2; k <= n; ++k) {
        const Quad next = step(k, p1, p0);
        p0 = p1;
        p1 = next;
    }
    return p1;
}

Quad Chebyshev(bool second, long long n, const Quad& x) {
    if (n > kChebyshevRecurrenceUpTo) {
        // sin(n arccos(-x)) = (-1)^(n+1) sin(n arccos x), cos likewise (-1)^n.
        const Quad ax = abs(x);
        const Quad t = ax > Quad(0.5) ? 2 * asin(sqrt((1 - ax) / 2)) : acos(ax);
        const Quad angle = t * Quad(n);
        const bool odd = n % 2 == 1;
        if (second) return x < 0 && !odd ? -sin(angle) : sin(angle);
        return x < 0 && odd ? -cos(angle) : cos(angle);
    }
    const Quad twoX = x + x;
    return Recurrence(n, second ? Quad(0) : Quad(1), second ? sqrt(1 - x * x) : x,
                      [&](long long, const Quad& p1, const Quad& p0) { return twoX * p1 - p0; });
}

}  // namespace

bool QuadPolynomial(PolynomialFamily family, long long n, double xd, double& out) {
    const bool closedForm = n > kChebyshevRecurrenceUpTo &&
                            (family == PolynomialFamily::kChebyshev1 || family == PolynomialFamily::kChebyshev2);
    if (n < 1 || (n > kMaxQuadRecurrenceDegree && !closedForm)) return false;
    const Quad x(xd);
    Quad value;
    switch (family) {
    case PolynomialFamily::kChebyshev1: value = Chebyshev(false, n, x); break;
    case PolynomialFamily::kChebyshev2: value = Chebyshev(true, n, x); break;
    case PolynomialFamily::kHermite:
        value = Recurrence(n, Quad(1), x + x, [&](long long k, const Quad& p1, const Quad& p0) {
            return 2 * (x * p1 - Quad(k - 1) * p0);
        });
        break;
    case PolynomialFamily::kLaguerre:
        value = Recurrence(n, Quad(1), 1 - x, [&](long long k, const Quad& p1, const Quad& p0) {
            return ((Quad(2 * k - 1) - x) * p1 - Quad(k - 1) * p0) / Quad(k);
        });
        break;
    case PolynomialFamily::kLegendre:
        value = Recurrence(n, Quad(1), x, [&](long long k, const Quad& p1, const Quad& p0) {
            return (Quad(2 * k - 1) * x * p1 - Quad(k - 1) * p0) / Quad(k);
        });
        break;
    }
    return ToFiniteDouble(value, out);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
