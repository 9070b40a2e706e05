// M(a, b, z) with h = b/2 - a large, real b > 0 and z > 0, by Tricomi's
// expansion in Bessel functions (A&S 13.3.7):
//   M(a, b, z) = Gamma(b) e^(z/2) (h z)^((1-b)/2) sum_k A_k c^k J_(b-1+k)(X),
//   X = 2 sqrt(h z), c = sqrt(z/h) / 2,
//   A_0 = 1, A_1 = 0, A_2 = b/2, (k+1) A_(k+1) = (k+b-1) A_(k-1) + (2a-b) A_(k-2).
// The J: J_(b-1)(X) and J_b(X) from the Bessel kernel, the higher orders by
// the upward recurrence while the order stays below X (where it is
// stable), beyond by the kernel itself, where they fall fast.
// Error bound: with B_k = |A_k| c^k and |J_nu(X)| <= 1 (nu >= 0; beyond X
// J_nu(X) is positive and falls with nu, so |J| <= the last one computed),
// B_(k+1) <= q_k max(B_(k-1), B_(k-2)), q_k = (z/4h)(k+b-1)/(k+1) +
// z^(3/2) / (4 sqrt(h) (k+1)). The sum stops where q_k <= 1/2 and three
// majorants in a row lie below 10^-(digits+1) of it: the tail is below
// 6 10^-(digits+1) of the sum.
// Region: the terms first grow about as z^(k/2) (2h)^(-k/6) / (k!)^(1/3),
// so the expansion reaches the working digits up to z of a few h^(1/3); the
// largest term against the sum is the loss reported (the caller reruns at
// more digits or refuses), and a sum not settled within kMaxTerms declines.
// Its cost does not grow with h.
#include "specfun/hypergeom/KummerBessel.h"

#include <cmath>

#include "Constants.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/hypergeom/HypergeometricSupport.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

using hypergeom::FamilyPrecision;
using hypergeom::InOwnDigits;

// Terms after which the expansion declines.
constexpr int kMaxTerms = 1500;

// J_nu(X) at the working digits, as the Bessel family's own entry; its
// loss beside a zero is its own (only its absolute error counts here).
Float J(const Float& nu, const Float& x) {
    const FamilyPrecision digits(WorkDigits());
    const LossScope own;
    return InOwnDigits([&] { return BesselJ(nu, x); });
}

// The orders b - 1 + k in turn: upward by the recurrence below X, by the
// kernel beyond.
class BesselOrders {
public:
    BesselOrders(const Float& b, const Float& x)
        : m_x(x), m_nu(b - Float(1)), m_cur(J(m_nu, x)), m_next(J(b, x)), m_xd(fmath::ToDouble(x)) {}
    // J of the current order.
    const Float& Current() const { return m_cur; }
    bool BeyondX() const { return fmath::ToDouble(m_nu) > m_xd; }
    void Advance() {
        const Float nu = m_nu + Float(1);
        if (fmath::ToDouble(nu) + 1 < m_xd) {
            // J_(nu+1) = (2 nu / X) J_nu - J_(nu-1).
            const Float after = Sub(Div(Mul(nu + nu, m_next), m_x), m_cur);
            m_cur = m_next;
            m_next = after;
        } else {
            m_cur = m_next;
            m_next = J(nu + Float(1), m_x);
        }
        m_nu = nu;
    }
private:
    Float m_x, m_nu, m_cur, m_next;
    double m_xd;
};

}  // namespace

bool KummerBessel(const Float& a, const Float& b, const Float& z, Float& result, int& lost) {
    const Float h = b * g_Half - a;
    const double hd = fmath::ToDouble(h), zd = fmath::ToDouble(z), bd = fmath::ToDouble(b);
    const Float hz = h * z;
    // X's phase carries its own size in digits.
    const int xDigits = WorkDigits() + std::max(0, Magnitude(hz)) / 2 + 3;
    const Float x = Rnd(Sqrt(Float(4) * hz, xDigits), xDigits);
    const Float c = Sqrt(Div(z, Float(4) * h));
    const Float twoAMinusB = a + a - b;
    const double qCubic = std::pow(zd, 1.5) / (4 * std::sqrt(hd)), qSquare = zd / (4 * hd);

    BesselOrders j(b, x);
    Float aPrev2(1), aPrev1(0), aCur(1);   // A_(k-2), A_(k-1), A_k at k = 0
    Float power(1);                        // c^k
    Float sum = j.Current();
    Float largest = fmath::Abs(sum);
    int small = 0;
    LoopGuard guard(kMaxTerms);
    for (int k = 1; k < kMaxTerms; ++k) {
        guard.Step();
        // A_k from A_(k-1), A_(k-2), A_(k-3).
        Float next;
        if (k == 1) {
            next = Float(0);
        } else if (k == 2) {
            next = b * g_Half;
        } else {
            next = Div(Float(k - 2) + b, Float(k)) * aPrev1 + Div(twoAMinusB * aPrev2, Float(k));
            next = Trimmed(next);
        }
        aPrev2 = aPrev1;
        aPrev1 = aCur;
        aCur = next;
        power = Mul(power, c);
        j.Advance();
        const Float majorant = Mul(fmath::Abs(aCur), power);
        const Float term = Mul(Mul(aCur, power), j.Current());
        sum = Add(sum, term);
        if (fmath::Abs(term) > largest) largest = fmath::Abs(term);
        const Float bound = j.BeyondX() ? Mul(majorant, fmath::Abs(j.Current())) : majorant;
        const double q = qSquare * (k + bd - 1) / (k + 1) + qCubic / (k + 1);
        if (q <= 0.5 && !fmath::IsZero(sum) && Magnitude(sum) - Magnitude(bound) > WorkDigits() + 1) {
            if (++small == 3) {
                lost = fmath::IsZero(sum) ? WorkDigits() : std::max(0, Magnitude(largest) - Magnitude(sum));
                Float front = Exp(z * g_Half);
                if (b != Float(1))
                    front = Mul(front, Mul(InOwnDigits([&] { return Gamma(b); }),
                                           Pow(hz, (Float(1) - b) * g_Half)));
                result = Mul(front, sum);
                return true;
            }
        } else {
            small = 0;
        }
    }
    return false;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
