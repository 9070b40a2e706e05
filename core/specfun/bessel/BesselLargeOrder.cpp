// Bessel functions of a large real order nu >= kLargeOrderFrom at x > 0,
// where the recurrences and continued fractions of the other kernels would
// take about nu or |x - nu| steps. Per region, with u_k(p) Debye's
// polynomials (DLMF 10.41.10, computed here by their recurrence at the
// carried digits):
// - I and K, every x (DLMF 10.41.3-4), z = x/nu, p = 1/sqrt(1 + z^2),
//   eta = sqrt(1 + z^2) + ln(z / (1 + sqrt(1 + z^2))):
//   I = e^(nu eta) / sqrt(2 pi nu sqrt(1 + z^2)) sum u_k(p) / nu^k,
//   K = sqrt(pi / (2 nu sqrt(1 + z^2))) e^(-nu eta) sum (-1)^k u_k(p) / nu^k;
// - J and Y, x < nu (DLMF 10.19.3), s = sqrt(1 - z^2), p = 1/s:
//   J = e^(nu (s - atanh s)) / sqrt(2 pi nu s) sum u_k(p) / nu^k,
//   Y = -e^(nu (atanh s - s)) / sqrt(pi nu s / 2) sum (-1)^k u_k(p) / nu^k;
// - J and Y, x > nu (DLMF 10.19.6), tau = sqrt(z^2 - 1), t = 1/tau,
//   xi = nu (tau - atan tau) - pi/4, u_k(i t) = i^k v_k(t):
//   J = sqrt(2 / (pi nu tau)) (P cos xi + Q sin xi),
//   Y = sqrt(2 / (pi nu tau)) (P sin xi - Q cos xi),
//   P = sum (-1)^k v_2k / nu^2k, Q = sum (-1)^k v_(2k+1) / nu^(2k+1);
// - J and Y beside the turning point, x = nu + a nu^(1/3) (DLMF 10.19.8),
//   J = 2^(1/3) Ai(-2^(1/3) a) / nu^(1/3) (P_0 + ... + P_3 / nu^2)
//     + 2^(2/3) Ai'(-2^(1/3) a) / nu (Q_0 + Q_1 / nu^(2/3) + Q_2 / nu^(4/3)),
//   Y the same with -Bi, -Bi' (DLMF 10.19.9's P_k, Q_k), where the first
//   neglected order, (1 + |a|)^11 nu^(-8/3), is below the working digits
//   (confirmed against Debye's where both serve: 1e-58 at nu = 1e30,
//   a = 300, against the estimate's 2e-53);
// - J and Y where neither serves (arbitrary-precision build; orders from
//   about 1e6 to 4e18 beside the turning point): the uniform expansion
//   (DLMF 10.20.4, 10.20.10), zeta from (2/3) zeta^(3/2) = atanh s - s
//   (z < 1), (2/3) (-zeta)^(3/2) = tau - atan tau (z > 1),
//   J = phi (Ai(nu^(2/3) zeta) / nu^(1/3) sum A_k / nu^2k
//          + Ai'(nu^(2/3) zeta) / nu^(5/3) sum B_k / nu^2k), Y with -Bi, -Bi',
//   phi = (4 zeta / (1 - z^2))^(1/4); each term about nu^-2 / 6 of the one
//   before, up to kMaxUniformTerms of them. A_k and B_k cancel as
//   |zeta|^(-3k-2) beside the turning point: they carry those digits more,
//   and within 10^-(d/2 + 5) of it (d the digits kept) they are the mean of
//   their values at nu (1 +- 10^-(d/2 + 5)), analytic there.
// Each region runs at kDebyeGuard digits above the caller's (a scope of
// raised working digits; its loss, less the guard, goes to the caller's
// meter). The Debye terms are formed down to 10^-(those digits) and summed
// on the metered driver, each sum reporting what it keeps; their error is
// then bounded by a small multiple of the first neglected term (Olver's
// bounds, DLMF 10.41(iv)); a sum whose terms grow first (beside the turning
// point) declines. The exponents and the phase xi carry the digits of their
// size on top of the pass's. Accuracy: the working
// digits less a few (the combination of J and Y beside a zero records its
// loss for the entry's rerun); the double's rounding in the double build,
// where beyond the turning point the phase xi, rounded as a double, keeps
// 16 - log10 |xi| digits: there the continued fractions serve where they
// reach, the expansion beyond them, and from kMaxDoublePhase on nothing.
#include "specfun/bessel/BesselSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FloatHelpers.h"
#include "specfun/bessel/Airy.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

// A phase the double holds to 13 digits after the point.
constexpr double kDoublePhaseKept = 1e3;
// Terms a Debye sum may take before it declines.
constexpr int kMaxDebyeTerms = 60;
// Terms the uniform expansion takes at most (orders from about 1e8 need 4).
constexpr int kMaxUniformTerms = 4;
// Digits the sums and the pieces carry beyond the working ones.
constexpr int kDebyeGuard = 4;

// Digits the expansions reach: the working ones of the guarded pass (the
// double build, whose digits are not raised, the guard beside them).
int ReachedDigits() { return fmath::PerBuild(WorkDigits(), WorkDigits() + kDebyeGuard); }

// Digits that carry nu times a quantity of size `size` to the pass's
// digits after the point (an exponent or a phase).
int CarriedDigits(const Float& size) { return WorkDigits() + std::max(0, Magnitude(size) + 1); }

// Runs a kernel at kDebyeGuard digits more than the caller's, with its own
// meter: what it lost there, less the guard, is the caller's loss, and its
// outputs are rounded back to the caller's digits.
template <class Kernel>
bool AtGuardDigits(Float* a, Float* b, Kernel&& kernel) {
    Float av, bv;
    int lost = 0;
    {
        const WorkPrecision guarded(WorkDigits() + kDebyeGuard);
        const LossScope meter;
        if (!kernel(a ? &av : nullptr, b ? &bv : nullptr)) return false;
        lost = LostDigits();
    }
    RecordLoss(lost - kDebyeGuard);
    if (a) *a = Trimmed(av);
    if (b) *b = Trimmed(bv);
    return true;
}

// u_0, u_1, ... in turn (coefficients of p^0 .. p^3k):
// u_(k+1)(p) = p^2 (1 - p^2) u_k'(p) / 2 + (1/8) int_0^p (1 - 5 t^2) u_k(t) dt.
class DebyePolynomials {
public:
    DebyePolynomials() : m_c{Float(1)} {}
    const std::vector<Float>& Current() const { return m_c; }
    void Next() {
        std::vector<Float> next(m_c.size() + 3, Float(0));
        for (std::size_t m = 0; m < m_c.size(); ++m) {
            if (fmath::IsZero(m_c[m])) continue;
            const Float half = Div(m_c[m] * FromInt(static_cast<std::int64_t>(m)), Float(2));
            const Float low = Div(m_c[m], FromInt(static_cast<std::int64_t>(8 * (m + 1))));
            const Float high = Div(m_c[m] * Float(5), FromInt(static_cast<std::int64_t>(8 * (m + 3))));
            next[m + 1] = Trimmed(next[m + 1] + half + low);
            next[m + 3] = Trimmed(next[m + 3] - half - high);
        }
        m_c = std::move(next);
    }
private:
    std::vector<Float> m_c;
};

// The terms u_k(p) / nu^k (or, `imaginary`, v_k(p) / nu^k with
// u_k(i p) = i^k v_k(p)) down to 10^-ReachedDigits() of the first; false
// where they grow before they get there.
bool DebyeTerms(const Float& nu, const Float& p, bool imaginary, std::vector<Float>& terms) {
    DebyePolynomials u;
    const Float inverse = Div(Float(1), nu);
    const Float square = Mul(p, p);
    const int reached = ReachedDigits();
    Float scale(1);   // nu^-k
    terms.assign(1, Float(1));
    int previous = 0;
    for (int k = 1; k < kMaxDebyeTerms; ++k) {
        u.Next();
        scale = Mul(scale, inverse);
        // u_k has the powers p^k, p^(k+2), ..., p^3k: Horner in p^2.
        const std::vector<Float>& c = u.Current();
        Float value(0);
        for (int m = 3 * k; m >= k; m -= 2) {
            const bool negate = imaginary && ((m - k) / 2) % 2 == 1;
            value = Add(Mul(value, square), negate ? -c[m] : c[m]);
        }
        const Float term = Trimmed(value * PowIntW(p, k) * scale);
        terms.push_back(term);
        if (fmath::IsZero(term)) return true;
        const int size = Magnitude(term);
        if (size < -reached) return true;
        if (k > 1 && size > previous) return false;
        previous = size;
    }
    return false;
}

// sum_n (-1)^n terms_(first + n step) (`alternate`; else the plain sum) on
// the metered driver: the meter hears what the sum keeps.
Float SumOfTerms(const std::vector<Float>& terms, std::size_t first, std::size_t step, bool alternate) {
    if (first >= terms.size()) return Float(0);
    const MeteredSum<Float> sum = SumConvergent(terms[first], [&](int n, const Float&) {
        const std::size_t k = first + static_cast<std::size_t>(n) * step;
        if (k >= terms.size()) return Float(0);
        return alternate && n % 2 == 1 ? -terms[k] : terms[k];
    });
    sum.Report();
    return sum.value;
}

bool IKByDebye(const Float& nu, const Float& x, Float* i, Float* k) {
    const int carried = CarriedDigits(fmath::Max(nu, x));
    const Float z = Div(x, nu, carried);
    const Float root = Sqrt(Rnd(Float(1) + z * z, carried), carried);   // sqrt(1 + z^2)
    std::vector<Float> terms;
    if (!DebyeTerms(nu, Div(Float(1), root), false, terms)) return false;
    const Float eta = Rnd(root + Ln(Div(z, Float(1) + root, carried), carried), carried);
    const Float exponent = Mul(nu, eta, carried);
    const Float scale = Mul(nu, root);
    if (i) *i = ScaledExp(Div(SumOfTerms(terms, 0, 1, false), Sqrt(Mul(Mul(scale, Pi()), Float(2)))), exponent);
    if (k) *k = ScaledExp(Mul(SumOfTerms(terms, 0, 1, true), Sqrt(Div(Pi(), scale * Float(2)))), -exponent);
    return true;
}

bool JYBelowTurningPoint(const Float& nu, const Float& x, Float* j, Float* y) {
    const int carried = CarriedDigits(nu);
    // s = sqrt(1 - z^2) from (nu - x)(nu + x), exact.
    const Float s = Sqrt(Div((nu - x) * (nu + x), nu * nu, carried), carried);
    std::vector<Float> terms;
    if (!DebyeTerms(nu, Div(Float(1), s), false, terms)) return false;
    // atanh s = ln((1 + s) / z) (1 - s underflows at small z); nu (s - atanh s)
    // to the pass's digits after the point.
    const Float atanh = Ln(Div(Float(1) + s, Div(x, nu, carried), carried), carried);
    const Float exponent = Mul(nu, Rnd(s - atanh, carried), carried);
    const Float scale = Trimmed(nu * s * Pi());
    if (j) *j = ScaledExp(Div(SumOfTerms(terms, 0, 1, false), Sqrt(scale * Float(2))), exponent);
    if (y) *y = -ScaledExp(Div(SumOfTerms(terms, 0, 1, true), Sqrt(Mul(scale, g_Half))), -exponent);
    return true;
}

// The loss of a sum against its larger piece, for the meter.
Float CombinedWithLoss(const Float& a, const Float& b) {
    const Float sum = Add(a, b);
    RecordLoss(fmath::Max(fmath::Abs(a), fmath::Abs(b)), sum);
    return sum;
}

bool JYAboveTurningPoint(const Float& nu, const Float& x, Float* j, Float* y) {
    const int carried = CarriedDigits(x);
    const Float tau = Sqrt(Div((x - nu) * (x + nu), nu * nu, carried), carried);
    std::vector<Float> terms;
    if (!DebyeTerms(nu, Div(Float(1), tau), true, terms)) return false;
    // P = v_0 - v_2 / nu^2 + ..., Q = v_1 / nu - v_3 / nu^3 + ...
    const Float p = SumOfTerms(terms, 0, 2, true), q = SumOfTerms(terms, 1, 2, true);
    // The phase carries the digits of its size on top of the pass's.
    const Float pi = PiW(carried + 2);
    const Float xi = Rnd(Mul(nu, Rnd(tau - Atan2W(tau, Float(1), carried), carried), carried) -
                             Rnd(pi * g_Quarter, carried),
                         carried);
    if constexpr (!kCarriesLostDigits) {
        // The double keeps 16 - log10 |xi| digits of the phase: beyond
        // kDoublePhaseKept the fractions serve where they reach (x - nu
        // within their steps), the expansion beyond them, and none from
        // kMaxDoublePhase on.
        const double phase = std::fabs(fmath::ToDouble(xi));
        if (phase > kDoublePhaseKept && fmath::ToDouble(x - nu) <= static_cast<double>(kMaxRecurrenceSteps))
            return false;
        if (!(phase < kMaxDoublePhase)) throw CannotBeEvaluatedError();
    }
    Float sine, cosine;
    SinCosW(xi, sine, cosine);
    const Float factor = Sqrt(Div(Float(2), Trimmed(pi * nu * tau)));
    if (j) *j = Mul(factor, CombinedWithLoss(Mul(p, cosine), Mul(q, sine)));
    if (y) *y = Mul(factor, CombinedWithLoss(Mul(p, sine), -Mul(q, cosine)));
    return true;
}

// J = f Ai(w) + g Ai'(w), Y = -(f Bi(w) + g Bi'(w)), into the outputs not
// null; a sum's cancellation beside a zero goes to the meter.
void AiryCombination(const Float& f, const Float& g, const Float& w, Float* j, Float* y) {
    const auto combined = [&](const Float& airy, const Float& derivative) {
        return CombinedWithLoss(Mul(f, airy), Mul(g, derivative));
    };
    if (j) *j = combined(Ai(w), Aip(w));
    if (y) *y = -combined(Bi(w), Bip(w));
}

// Beside the turning point: nu^(-8/3) (1 + |a|)^11 below the digits reached.
bool JYAtTurningPoint(const Float& nu, const Float& x, Float* j, Float* y) {
    const double n = fmath::ToDouble(nu);
    const double cubeRoot = std::cbrt(n);
    const double ad = (fmath::ToDouble(x) - n) / cubeRoot;
    if (!(std::log10(n) * 8 / 3 - 11 * std::log10(1 + std::fabs(ad)) > ReachedDigits())) return false;
    // a = (x - nu) / nu^(1/3), and the powers of nu^(-2/3).
    const Float third = Div(Float(1), Float(3));
    const Float root = Pow(nu, third);
    const Float a = Div(x - nu, root);
    const Float step = Div(Float(1), Mul(root, root));
    // DLMF 10.19.9.
    const auto ratio = [](std::int64_t num, std::int64_t den) { return Div(FromInt(num), FromInt(den)); };
    const auto power = [&](int e) { return PowIntW(a, e); };
    const Float a2 = power(2), a3 = power(3), a4 = power(4), a5 = power(5), a6 = power(6), a7 = power(7);
    const Float p1 = -Mul(a, ratio(1, 5));
    const Float p2 = Trimmed(-Mul(a5, ratio(9, 100)) + Mul(a2, ratio(3, 35)));
    const Float p3 = Trimmed(Mul(a6, ratio(957, 7000)) - Mul(a3, ratio(173, 3150)) - ratio(1, 225));
    const Float q0 = Mul(a2, ratio(3, 10));
    const Float q1 = Trimmed(-Mul(a3, ratio(17, 70)) + ratio(1, 70));
    const Float q2 = Trimmed(-Mul(a7, ratio(9, 1000)) + Mul(a4, ratio(611, 3150)) - Mul(a, ratio(37, 3150)));
    const Float step2 = Mul(step, step);
    const Float sumP = Trimmed(Float(1) + p1 * step + p2 * step2 + p3 * step2 * step);
    const Float sumQ = Trimmed(q0 + q1 * step + q2 * step2);
    const Float cube2 = Pow(Float(2), third);
    const Float w = -Mul(cube2, a);
    const Float first = Div(cube2, root), second = Div(Mul(cube2, cube2), nu);
    AiryCombination(Mul(first, sumP), Mul(second, sumQ), w, j, y);
    return true;
}

// ---- beside the turning point: the uniform expansion ------------------------------

// The coefficients of the uniform expansion at z = x/nu (DLMF 10.20.10, 10.20.4):
// phi = (4 zeta / (1 - z^2))^(1/4), SA = sum A_k / nu^2k, SB = sum B_k / nu^2k.
struct UniformSums {
    Float phi, a, b;
};

// Beside the turning point A_k and B_k are differences of terms of about
// |zeta|^(-3k - 1): the caller raises the working digits by that much.
class UniformExpansion {
public:
    UniformExpansion(const Float& nu, int terms) : m_nu(nu), m_terms(terms) {
        DebyePolynomials u;
        for (int k = 0; k <= 2 * terms; ++k, u.Next()) m_u.push_back(u.Current());
        // lambda_s = (2s+1)(2s+3)...(6s-1) / (216^s s!), mu_s = -(6s+1)/(6s-1) lambda_s.
        Float lambda(1);
        m_lambda.push_back(lambda);
        m_mu.push_back(lambda);
        Float den(1);   // 216^s s!
        for (int s = 1; s <= 2 * terms + 1; ++s) {
            Float num(1);
            for (int t = 2 * s + 1; t <= 6 * s - 1; t += 2) num = num * FromInt(t);
            den = den * FromInt(216 * s);
            lambda = Div(num, den);
            m_lambda.push_back(lambda);
            m_mu.push_back(-Div(lambda * FromInt(6 * s + 1), FromInt(6 * s - 1)));
        }
    }

    // zeta at z: (2/3) zeta^(3/2) = atanh s - s (z < 1, s = sqrt(1 - z^2)),
    // (2/3) (-zeta)^(3/2) = tau - atan tau (z > 1, tau = sqrt(z^2 - 1)).
    Float Zeta(const Float& x) const {
        const Float gap = Div((m_nu - x) * (m_nu + x), m_nu * m_nu);   // 1 - z^2
        if (fmath::IsZero(gap)) return Float(0);
        const bool below = IsPositive(gap);
        const Float root = Sqrt(fmath::Abs(gap));
        const Float phase = below ? Sub(Ln(Div(Float(1) + root, Div(x, m_nu))), root)
                                  : Sub(root, Atan2W(root, Float(1)));
        const Float size = Pow(Trimmed(phase * Float(3) * g_Half), Div(Float(2), Float(3)));
        return below ? size : -size;
    }

    // The sums at x (not the turning point).
    UniformSums At(const Float& x) const {
        const Float gap = Div((m_nu - x) * (m_nu + x), m_nu * m_nu);
        const bool below = IsPositive(gap);
        const Float zeta = Zeta(x);
        // r = |zeta|, t = 1/sqrt|1 - z^2|; the real forms of the principal branches.
        const Float r = fmath::Abs(zeta);
        const Float t = Div(Float(1), Sqrt(fmath::Abs(gap)));
        const Float r32 = Div(Float(1), Mul(r, Sqrt(r)));   // r^(-3/2)
        const Float inverseSquare = Div(Float(1), Mul(m_nu, m_nu));
        Float a(0), b(0), scale(1);
        for (int k = 0; k < m_terms; ++k) {
            Float ak(0), bk(0), power(1);   // power = (3/2)^j r^(-3j/2)
            for (int j = 0; j <= 2 * k + 1; ++j) {
                const bool flip = !below && (k + j) % 2 == 1;
                if (j <= 2 * k) {
                    const Float term = Trimmed(m_mu[j] * power * Polynomial(2 * k - j, t, !below));
                    ak = flip ? Sub(ak, term) : Add(ak, term);
                }
                const Float term = Trimmed(m_lambda[j] * power * Polynomial(2 * k + 1 - j, t, !below));
                bk = flip ? Sub(bk, term) : Add(bk, term);
                power = Trimmed(power * r32 * Float(3) * g_Half);
            }
            // B_k = -zeta^(-1/2) sum (z < 1), r^(-1/2) sum (z > 1).
            bk = Div(bk, Sqrt(r));
            if (below) bk = -bk;
            a = Trimmed(a + ak * scale);
            b = Trimmed(b + bk * scale);
            scale = Mul(scale, inverseSquare);
        }
        const Float phi = Sqrt(Sqrt(Div(Float(4) * r, fmath::Abs(gap))));
        return {phi, a, b};
    }

private:
    // U_m(p) at p = t (real), or v with U_m(-i t) = (-i)^m V_m(t) (`imaginary`).
    Float Polynomial(int m, const Float& t, bool imaginary) const {
        const std::vector<Float>& c = m_u[m];
        const Float square = Mul(t, t);
        Float value(0);
        for (int q = 3 * m; q >= m; q -= 2) {
            const bool negate = imaginary && ((q - m) / 2) % 2 == 1;
            value = Add(Mul(value, square), negate ? -c[q] : c[q]);
        }
        return Mul(value, PowIntW(t, m));
    }

    Float m_nu;
    int m_terms;
    std::vector<std::vector<Float>> m_u;
    std::vector<Float> m_lambda, m_mu;
};

// The uniform expansion (arbitrary-precision build: it carries the digits
// its coefficients cancel beside the turning point). Within 10^-(d/2 + 5)
// of it (d the pass's digits) the coefficients, analytic there, are the
// mean of those at nu (1 +- 10^-(d/2 + 5)).
bool JYUniform(const Float& nu, const Float& x, Float* j, Float* y) {
    if constexpr (!kCarriesLostDigits) return false;
    const int d = WorkDigits();
    const double logNu = std::log10(fmath::ToDouble(nu));
    // Each term about nu^-2 / 6 of the one before.
    const int terms = static_cast<int>(std::ceil((d + 1) / (2 * logNu + 0.7)));
    if (terms > kMaxUniformTerms) return false;
    const int near = d / 2 + 5;
    // |zeta| is about 2^(1/3) |z - 1| there (z - 1 from the exact difference,
    // to a double's digits).
    constexpr int kEstimateDigits = 20;
    const double zetaSize = std::fabs(fmath::ToDouble(Div(x - nu, nu, kEstimateDigits))) * 1.26;
    const int below = zetaSize > 0 ? static_cast<int>(std::ceil(-std::log10(zetaSize))) : near;
    const int lost = std::max(0, std::min(below, near));
    const int carried = d + (3 * terms + 2) * lost + kDebyeGuard + std::max(0, Magnitude(nu));
    if (carried > kMaxWorkDigits) return false;
    UniformSums sums;
    Float w;
    {
        // The coefficients and the Airy functions' argument at the digits they cancel.
        const WorkPrecision cancelled(carried);
        const UniformExpansion expansion(nu, terms);
        if (below < near) {
            sums = expansion.At(x);
        } else {
            const Float shift = Trimmed(nu * FromText("1e-1") * Pow(Float(10), FromInt(1 - near)));
            const UniformSums up = expansion.At(nu + shift), down = expansion.At(nu - shift);
            sums = {Mul(up.phi + down.phi, g_Half), Mul(up.a + down.a, g_Half), Mul(up.b + down.b, g_Half)};
        }
        w = Trimmed(Pow(nu, Div(Float(2), Float(3))) * expansion.Zeta(x));
    }
    Trim(w);
    const Float third = Pow(nu, Div(Float(-1), Float(3)));
    const Float first = Mul(sums.phi, third);
    const Float second = Mul(first, Div(sums.b, Trimmed(nu * nu * third * third)));   // phi nu^(-5/3) SB
    AiryCombination(Mul(first, sums.a), second, w, j, y);
    return true;
}

}  // namespace

namespace bessel {

bool LargeOrderIK(const Float& nu, const Float& x, Float* i, Float* k) {
    if (!(nu >= Float(kLargeOrderFrom)) || !IsPositive(x)) return false;
    return AtGuardDigits(i, k, [&](Float* iv, Float* kv) { return IKByDebye(nu, x, iv, kv); });
}

bool LargeOrderJY(const Float& nu, const Float& x, Float* j, Float* y) {
    if (!(nu >= Float(kLargeOrderFrom)) || !IsPositive(x)) return false;
    return AtGuardDigits(j, y, [&](Float* jv, Float* yv) {
        if (JYAtTurningPoint(nu, x, jv, yv)) return true;
        if (x < nu ? JYBelowTurningPoint(nu, x, jv, yv) : x > nu && JYAboveTurningPoint(nu, x, jv, yv)) return true;
        return JYUniform(nu, x, jv, yv);
    });
}

}  // namespace bessel

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
