// Orthogonal polynomials by their three-term recurrences, run upward (the
// stable direction for these families), each value rounded to the digits
// kept; the loops poll for cancel. Accuracy: relative to the size of the
// terms, about the digits kept less log10 n (absolute next to a zero).
#include "specfun/OrthogonalPolynomials.h"

#include "Errors.h"
#include "NumberTraits.h"
#include "NumberTraits.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

void CheckDegree(long long n) {
    if (n < 1 || n > kMaxPolynomialDegree) throw CannotBeEvaluatedError();
}

// P_1 given; P_k = step(k, P_(k-1), P_(k-2)) for k = 2..n.
template <class Step>
Float Recurrence(long long n, Float p0, Float p1, Step&& step) {
    CheckDegree(n);
    LoopGuard guard(static_cast<int>(kMaxPolynomialDegree));
    for (long long k = 2; k <= n; ++k) {
        guard.Step();
        Float next = fmath::Finite(Trimmed(step(k, p1, p0)));
        p0 = p1;
        p1 = next;
    }
    return p1;
}

}  // namespace

Float Chebyshev(int kind, long long n, const Float& x0) {
    const Float x = Trimmed(x0);
    const Float twoX = x + x;
    auto step = [&](long long, const Float& p1, const Float& p0) { return twoX * p1 - p0; };
    if (kind == 1) return Recurrence(n, Float(1), x, step);
    if (fmath::Abs(x) > Float(1)) throw CannotBeEvaluatedError();
    return Recurrence(n, Float(0), Trimmed(fmath::Sqrt(Float(1) - x * x)), step);
}

Float Hermite(long long n, const Float& x0) {
    const Float x = Trimmed(x0);
    return Recurrence(n, Float(1), x + x, [&](long long k, const Float& p1, const Float& p0) {
        return Float(2) * (x * p1 - Float(k - 1) * p0);
    });
}

Float Laguerre(long long n, const Float& x0) {
    const Float x = Trimmed(x0);
    return Recurrence(n, Float(1), Float(1) - x, [&](long long k, const Float& p1, const Float& p0) {
        return (Float(2 * k - 1) - x) * p1 / Float(k) - Float(k - 1) * p0 / Float(k);
    });
}

Float Legendre(long long n, const Float& x0) {
    const Float x = Trimmed(x0);
    return Recurrence(n, Float(1), x, [&](long long k, const Float& p1, const Float& p0) {
        return (Float(2 * k - 1) * x * p1 - Float(k - 1) * p0) / Float(k);
    });
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
