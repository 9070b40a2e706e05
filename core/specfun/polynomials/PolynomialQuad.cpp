// Orthogonal polynomials of a double argument in the 113-bit binary float
// (GCC's __float128 through Boost.Multiprecision): the double kernels' own
// recurrences (PolynomialRecurrences.h) run upward in the wider type, and
// for Chebyshev degrees beyond the recurrence cos(n t) and sin(n t), t =
// arccos |x|. Error: some 1e-33 of the terms summed (of the angle n t), so a
// double result keeps its digits beside a zero and over long recurrences.
#include "specfun/polynomials/PolynomialQuad.h"
#include "specfun/framework/QuadFloat.h"
#include "specfun/polynomials/PolynomialRecurrences.h"
#include "specfun/framework/SpecFramework.h"

#include <cmath>


namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using Recurrences::kChebyshevRecurrenceUpTo;

QuadFloat OverDegree(const QuadFloat& v, long long k) { return v / QuadFloat(k); }

// Polls the host every few steps of a long recurrence.
class Poll {
public:
    void operator()() { m_guard.Step(); }
private:
    LoopGuard m_guard{static_cast<int>(kMaxQuadRecurrenceDegree)};
};

QuadFloat Chebyshev(bool second, long long n, const QuadFloat& x) {
    if (n > kChebyshevRecurrenceUpTo) {
        // sin(n arccos(-x)) = (-1)^(n+1) sin(n arccos x), cos likewise (-1)^n.
        const QuadFloat ax = abs(x);
        const QuadFloat t = ax > QuadFloat(0.5) ? 2 * asin(sqrt((1 - ax) / 2)) : acos(ax);
        const QuadFloat angle = t * QuadFloat(n);
        const bool odd = n % 2 == 1;
        if (second) return x < 0 && !odd ? -sin(angle) : sin(angle);
        return x < 0 && odd ? -cos(angle) : cos(angle);
    }
    const QuadFloat twoX = x + x;
    return Recurrences::RunRecurrence(n, second ? QuadFloat(0) : QuadFloat(1), second ? sqrt(1 - x * x) : x,
                                      [&](long long, const QuadFloat& p1, const QuadFloat& p0) {
                                          return Recurrences::ChebyshevStep(twoX, p1, p0);
                                      },
                                      Poll());
}

}  // namespace

bool QuadPolynomial(PolynomialFamily family, long long n, double xd, double& out) {
    const bool closedForm = n > kChebyshevRecurrenceUpTo &&
                            (family == PolynomialFamily::kChebyshev1 || family == PolynomialFamily::kChebyshev2);
    if (n < 1 || (n > kMaxQuadRecurrenceDegree && !closedForm)) return false;
    const QuadFloat x(xd);
    QuadFloat value;
    switch (family) {
    case PolynomialFamily::kChebyshev1: value = Chebyshev(false, n, x); break;
    case PolynomialFamily::kChebyshev2: value = Chebyshev(true, n, x); break;
    case PolynomialFamily::kHermite:
        value = Recurrences::RunRecurrence(n, QuadFloat(1), x + x, [&](long long k, const QuadFloat& p1, const QuadFloat& p0) {
            return Recurrences::HermiteStep(k, x, p1, p0);
        }, Poll());
        break;
    case PolynomialFamily::kLaguerre:
        value = Recurrences::RunRecurrence(n, QuadFloat(1), 1 - x, [&](long long k, const QuadFloat& p1, const QuadFloat& p0) {
            return Recurrences::LaguerreStep(k, x, p1, p0, OverDegree);
        }, Poll());
        break;
    case PolynomialFamily::kLegendre:
        value = Recurrences::RunRecurrence(n, QuadFloat(1), x, [&](long long k, const QuadFloat& p1, const QuadFloat& p0) {
            return Recurrences::LegendreStep(k, x, p1, p0, OverDegree);
        }, Poll());
        break;
    }
    return ToFiniteDouble(value, out);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
