// Internal: the three-term recurrences of the orthogonal polynomials, one
// template over the number type (the kernels' Float, the double build's
// 113-bit float). Each step gives P_k from p1 = P_(k-1) and p0 = P_(k-2);
// `over(v, k)` divides by the degree (at the working digits where the type
// rounds). P_0 = 1 for every family; sqrt(1 - x^2) U_(-1) = 0.
#pragma once

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace Recurrences {

// Chebyshev degrees up to this run the recurrence; beyond, the closed forms.
constexpr long long kChebyshevRecurrenceUpTo = 64;

// T_k and sqrt(1 - x^2) U_(k-1) alike; P_1 = x, sqrt(1 - x^2).
template <class T>
T ChebyshevStep(const T& twoX, const T& p1, const T& p0) {
    return twoX * p1 - p0;
}

// Physicists' H_k; H_1 = 2x.
template <class T>
T HermiteStep(long long k, const T& x, const T& p1, const T& p0) {
    return T(2) * (x * p1 - T(k - 1) * p0);
}

// L_k; L_1 = 1 - x. round(2k - 1 - x): the decimal number's exact
// difference would carry every digit between 2k - 1 and a huge x into the
// product.
template <class T, class Over, class Round>
T LaguerreStep(long long k, const T& x, const T& p1, const T& p0, Over&& over, Round&& round) {
    return over(round(T(2 * k - 1) - x) * p1 - T(k - 1) * p0, k);
}
template <class T, class Over>
T LaguerreStep(long long k, const T& x, const T& p1, const T& p0, Over&& over) {
    return LaguerreStep(k, x, p1, p0, over, [](const T& v) { return v; });
}

// P_k; P_1 = x.
template <class T, class Over>
T LegendreStep(long long k, const T& x, const T& p1, const T& p0, Over&& over) {
    return over(T(2 * k - 1) * x * p1 - T(k - 1) * p0, k);
}

// P_n from P_0 and P_1 by step(k, p1, p0), k = 2..n; poll() before each
// step (the host's cancel request).
template <class T, class Step, class Poll>
T RunRecurrence(long long n, T p0, T p1, Step&& step, Poll&& poll) {
    for (long long k = 2; k <= n; ++k) {
        poll();
        T next = step(k, p1, p0);
        p0 = static_cast<T&&>(p1);
        p1 = static_cast<T&&>(next);
    }
    return p1;
}

}  // namespace Recurrences
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
