// The real-argument Bessel kernels: J, Y, I, K of every real order and the
// spherical j and y. Per region:
// - J alone of an order 0 <= nu <= kLongSeriesMaxOrder below Hankel's reach
//   (arbitrary-precision build): the power series in real arithmetic,
//   carrying the digits its terms cancel (about x / ln 10) beyond those
//   kept, and more beside a zero (a second pass): in binary fixed point
//   (64-bit limbs) where x and nu have at most fifteen decimals, else in
//   decimal, where past the largest term each term carries only the digits
//   that reach the sum and the tail goes on in the 128-bit binary number
//   (WideFloat.h): terms at falling digits, fixed point and a binary tail
//   are not the metered driver's sum at fixed digits, so it stops at the
//   absolute bound its largest term sets (its error by construction) and
//   the second pass measures the loss;
// - J or I alone: the power series (FirstKindSeries) where it keeps the
//   digits;
// - Y or K alone (BesselSecondKind.cpp): integer orders by the logarithmic
//   series of orders 0 and 1 (arbitrary-precision build, x below Hankel's
//   reach for Y, below Steed's fraction for K) and the upward recurrence;
//   half-integer orders by the closed forms of order +-1/2 and the
//   recurrence; other orders by the reflection formulas over the power
//   series of orders +-nu where they keep the digits;
// - x within Hankel's reach (HankelServes): Hankel's expansions, where they
//   settle (orders 0 and 1 with tabulated coefficients, BesselSecondKind.cpp);
// - otherwise Steed's and Temme's method (BesselSteed.cpp), integer orders
//   included;
// - negative orders by reflection: J_-n = (-1)^n J_n, Y_-n = (-1)^n Y_n,
//   I_-n = I_n, K_-nu = K_nu, and for non-integer m > 0 the series of order
//   -m where it keeps the digits, else
//   J_-m = cos(m pi) J_m - sin(m pi) Y_m, Y_-m = cos(m pi) Y_m + sin(m pi) J_m,
//   I_-m = I_m + (2/pi) sin(m pi) K_m;
// - j_n: closed forms for n = 0, 1, 2 from |x| >= 2 (below they cancel);
//   y_n of an integer n >= 0 by y_0, y_1 and the upward recurrence; other
//   orders sqrt(pi / 2x) times J or Y of order n + 1/2.
// - non-integer orders beyond the others' reach (|nu| in the millions) at
//   x^2/4 below |nu|/4: the power series, whose terms fall by a quarter at
//   once, its prefactor e^(nu ln(x/2) - ln|Gamma(nu + 1)|) carried with the
//   digits of its exponent; Y and K from J and I of orders +-nu (one of
//   them far below the other, so nothing cancels);
// - double build: a J, Y, j or y below 1e-2 of its envelope (beside a
//   zero, where the methods above keep an absolute accuracy only) again in
//   the 113-bit float (BesselQuad.h).
// Accuracy as the methods: at least 33 significant digits in the
// arbitrary-precision build, 1e-15 relative in the double build (12 digits
// or more beside the zeros).
#include "specfun/bessel/Bessel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FloatHelpers.h"
#include "specfun/bessel/BesselSecondKind.h"
#include "specfun/bessel/BesselQuad.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/WorkingNumber.h"
#include "specfun/framework/WideFloat.h"
#include "specfun/gamma/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

bool HankelRegion(const Float& x) { return HankelServes(fmath::ToDouble(x)); }

// J_nu(0) and I_nu(0): 1 at order 0, 0 at the other integers and positive
// orders; a negative non-integer order has a pole.
Float AtZero(const Float& nu) {
    if (fmath::IsZero(nu)) return Float(1);
    if (IsInteger(nu) || IsPositive(nu)) return Float(0);
    throw CannotBeEvaluatedError();
}

Float Negated(const Float& value, bool negate) { return negate ? -value : value; }

}  // namespace

namespace {
// J or I alone by the power series where it keeps the digits.
bool FirstKindAlone(const Float& nu, const Float& x, bool modified, Float* out) {
    Complex value;
    if (!FirstKindSeries(nu, Complex(x), modified, value)) return false;
    *out = value.re;
    return true;
}
}  // namespace

namespace {
// J alone by its power series carried to the digits its cancellation needs
// (arbitrary-precision build; the double's digits cannot be raised).
constexpr int kLongSeriesMaxOrder = 60;
// Digits the long series keeps: the working ones but two.
int LongSeriesKept() { return WorkDigits() - 2; }
constexpr int kLongSeriesMargin = 3;
// Beside a zero an argument of all its 101 digits leaves a value 1e-101 of
// the terms, and a pass that saw only noise runs again at twice its digits.
constexpr int kLongSeriesMaxExtra = 300;

// Decimal exponent of the largest term of sum (-x^2/4)^k / (k! (nu + 1)_k).
int LargestJTerm(double nu, double x) {
    const double lw = 2 * std::log10(x / 2);
    double term = 0, largest = 0;
    for (int k = 1; k < kMaxSeriesTerms; ++k) {
        term += lw - std::log10(static_cast<double>(k)) - std::log10(k + nu);
        largest = std::max(largest, term);
        if (k * (k + nu) > x * x / 4) break;
    }
    return static_cast<int>(std::ceil(largest));
}

// k (k + nu), exactly: from integers (scaled by 10^d) where nu has at most
// kMaxScaledDecimals decimals, else as a number grown by 2k + 1 + nu.
constexpr int kMaxScaledDecimals = 9;

class JDivisors {
public:
    explicit JDivisors(const Float& nu) : m_den(nu + Float(1)), m_step(nu + Float(3)) {
        Float scaled = nu;
        for (int d = 0; d <= kMaxScaledDecimals; ++d, m_scale *= 10, scaled = scaled * Float(10)) {
            if (IsInteger(scaled)) {
                m_integral = true;
                m_n = ToInt64(scaled);
                return;
            }
        }
    }
    bool Integral() const { return m_integral; }
    // The factor of the divisors (and of w): 10^d, or 1.
    std::int64_t Scale() const { return m_integral ? m_scale : 1; }
    // The scaled divisor of term k (integral only).
    std::int64_t Scaled(std::int64_t k) const { return k * (k * m_scale + m_n); }
    // The divisor of term k as a number, for k = 1, 2, ... in turn.
    Float Next(std::int64_t k) {
        if (m_integral) return FromInt(Scaled(k));
        if (k > 1) {
            m_den += m_step;
            m_step += Float(2);
        }
        return m_den;
    }
    // Past the largest term: the divisor beyond |w| (both scaled alike).
    bool Falling(std::int64_t k, const Float& divisor, const Float& negW, double negWd) const {
        return m_integral ? static_cast<double>(Scaled(k)) > negWd : divisor > negW;
    }
    const Float& Den() const { return m_den; }
    const Float& Step() const { return m_step; }
private:
    bool m_integral = false;
    std::int64_t m_scale = 1, m_n = 0;
    Float m_den, m_step;
};

// Digits a term may need from which the tail goes on in the 128-bit binary
// number (38 digits, a few lost over the tail's steps).
constexpr int kWideTailDigits = 33;

// The successors of term k - 1 while they reach 10^floor, summed in the binary number.
Float WideTail(const Float& term, const Float& w, std::int64_t k, const JDivisors& divisors, int floor) {
    wide::Wide t, ww, d, st;
    if (!wide::FromFloat(term, t) || !wide::FromFloat(w, ww)) throw CannotBeEvaluatedError();
    const bool integral = divisors.Integral();
    if (!integral) {
        // Den() is already the divisor of term k.
        if (!wide::FromFloat(divisors.Den(), d) || !wide::FromFloat(divisors.Step(), st))
            throw CannotBeEvaluatedError();
    }
    const wide::Wide two = wide::FromInt(2);
    const double smallest = std::pow(10.0, floor);
    wide::Wide sum;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step(), ++k) {
        t = wide::Div(wide::Mul(t, ww), integral ? wide::FromInt(divisors.Scaled(k)) : d);
        sum = wide::Add(sum, t);
        if (std::fabs(wide::ToDouble(t)) < smallest) break;
        if (!integral) {
            d = wide::Add(d, st);
            st = wide::Add(st, two);
        }
    }
    return wide::ToFloat(sum, kWideTailDigits + 4);
}

// The sum, good to the working digits of its largest term (10^largest):
// past the largest term each term needs only the digits that reach that far.
Float JSum(const Float& nu, const Float& x, int largest) {
    const int digits = WorkDigits();
    JDivisors divisors(nu);
    // -x^2/4, scaled as the divisors.
    const Float w = -(x * x * g_Quarter * FromInt(divisors.Scale()));
    const Float negW = -w;
    const double negWd = fmath::ToDouble(negW);
    Float term(1), sum(1);
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const Float divisor = divisors.Next(k);
        const bool falling = divisors.Falling(k, divisor, negW, negWd);
        const int termDigits =
            falling ? std::min(digits, DecimalExponent(term) - (largest - digits) + kLongSeriesMargin) : digits;
        if (falling && termDigits <= 0) break;
        if constexpr (kWideFastPaths) {
            if (falling && termDigits <= kWideTailDigits) {
                sum += WideTail(term, w, k, divisors, largest - digits - kLongSeriesMargin);
                break;
            }
        }
        term = Div(term * w, divisor, std::max(termDigits, 2));
        sum += term;
        sum = Rnd(std::move(sum), digits);
        if (fmath::IsZero(term)) break;
    }
    return Rnd(std::move(sum), digits);
}

// The sum in binary fixed point where x = X / 10^e and nu = N / 10^d have
// at most kMaxFixedDecimals decimals (arguments typed with 12): then
//   t_k = -t_(k-1) X X 10^d / ((2 10^e)^2 k (k 10^d + N)),
// products and quotients of a number of 64-bit limbs by single limbs, exact
// but for the quotients' truncation (one unit of the last limb each). The
// terms before the largest are at least 1, so a unit's error grows at most
// by 10^largest; the fraction limbs cover digits + kLongSeriesMargin below it.
class FixedJSum {
public:
    static constexpr int kIntLimbs = 4;      // room for t X^2 10^d with t below 2^64
    static constexpr int kMaxFractionLimbs = 6;
    static constexpr int kMaxFixedDecimals = 15;   // 10^d X^2 t below 2^256

    // False where x or nu has more decimals, or the working digits need more limbs.
    bool Setup(const Float& nu, const Float& x) {
        const int digits = WorkDigits();
        if (!Scaled(x, m_x, m_xDecimals) || !Scaled(nu, m_n, m_nuDecimals)) return false;
        if (m_x >= (std::int64_t{1} << 62)) return false;
        const int bits = static_cast<int>((digits + kLongSeriesMargin + 3) * 3.3219280948873623) + 1;
        m_fraction = (bits + 63) / 64;
        if (m_fraction > kMaxFractionLimbs) return false;
        m_limbs = m_fraction + kIntLimbs;
        m_nuScale = Pow10(m_nuDecimals);
        // (2 10^e)^2 as one divisor where it fits a limb (e <= 9), else twice 2 10^e.
        const std::int64_t halfScale = 2 * Pow10(m_xDecimals);
        m_xScale = m_xDecimals <= kOneDivisorDecimals ? halfScale * halfScale : halfScale;
        m_xScaleAgain = m_xDecimals <= kOneDivisorDecimals ? 1 : halfScale;
        return true;
    }

    // The sum to 10^(largest - digits - margin), as a number of the working digits.
    Float Sum(int largest, double negW) {
        const int digits = WorkDigits();
        Limbs t{}, sum{};
        t[m_fraction] = 1;   // t_0 = 1
        sum[m_fraction] = 1;
        bool negative = false;
        const double smallest = std::pow(10.0, largest - digits - kLongSeriesMargin);
        for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
            const std::int64_t k = guard.Steps() + 1;
            // A divisor beyond 63 bits (a long order's scale, many terms): the decimal sum.
            if (static_cast<double>(k) * (static_cast<double>(k) * m_nuScale + m_n) >= kMaxDivisor)
                throw CannotBeEvaluatedError();
            const std::int64_t divisor = k * (k * m_nuScale + m_n);
            MulSmall(t, static_cast<std::uint64_t>(m_x));
            MulSmall(t, static_cast<std::uint64_t>(m_x));
            MulSmall(t, static_cast<std::uint64_t>(m_nuScale));
            DivSmall(t, static_cast<std::uint64_t>(m_xScale));
            if (m_xScaleAgain != 1) DivSmall(t, static_cast<std::uint64_t>(m_xScaleAgain));
            DivSmall(t, static_cast<std::uint64_t>(divisor));
            negative = !negative;
            for (int i = m_fraction + 1; i < m_limbs; ++i)
                if (t[i] != 0) throw CannotBeEvaluatedError();   // a term beyond 2^64: not for this sum
            if (negative) Subtract(sum, t);
            else Add(sum, t);
            const double size = Approximate(t);
            if (size == 0) break;
            if (static_cast<double>(divisor) / static_cast<double>(m_nuScale) > negW && size < smallest) break;
        }
        return ToFloat(sum, digits);
    }

private:
    using Limbs = std::uint64_t[kIntLimbs + kMaxFractionLimbs];
    static constexpr double kMaxDivisor = 9.0e18;
    static constexpr int kOneDivisorDecimals = 9;

    static std::int64_t Pow10(int n) {
        std::int64_t p = 1;
        for (int i = 0; i < n; ++i) p *= 10;
        return p;
    }
    static bool Scaled(const Float& v, std::int64_t& out, int& decimals) {
        Float scaled = v;
        for (decimals = 0; decimals <= kMaxFixedDecimals; ++decimals, scaled = scaled * Float(10)) {
            if (IsInteger(scaled)) {
                if (scaled >= Float(9.0e18)) return false;
                out = ToInt64(scaled);
                return true;
            }
        }
        return false;
    }
    void MulSmall(Limbs& a, std::uint64_t b) const {
        wide128::U128 carry = 0;
        for (int i = 0; i < m_limbs; ++i) {
            const wide128::U128 p = static_cast<wide128::U128>(a[i]) * b + carry;
            a[i] = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        if (carry != 0) throw CannotBeEvaluatedError();
    }
    // (high 2^64 + low) / b and its remainder, high < b.
    static std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t b, std::uint64_t& rest) {
#if defined(__x86_64__)
        std::uint64_t quotient;
        __asm__("divq %4" : "=a"(quotient), "=d"(rest) : "a"(low), "d"(high), "rm"(b));
        return quotient;
#else
        return wide128::DivideWord(high, low, b, rest);
#endif
    }
    void DivSmall(Limbs& a, std::uint64_t b) const {
        int i = m_limbs;
        while (i > 0 && a[i - 1] == 0) --i;
        std::uint64_t rest = 0;
        while (i-- > 0) a[i] = DivideWide(rest, a[i], b, rest);
    }
    void Add(Limbs& s, const Limbs& a) const {
        wide128::U128 carry = 0;
        for (int i = 0; i < m_limbs; ++i) {
            const wide128::U128 v = static_cast<wide128::U128>(s[i]) + a[i] + carry;
            s[i] = static_cast<std::uint64_t>(v);
            carry = v >> 64;
        }
    }
    void Subtract(Limbs& s, const Limbs& a) const {
        std::uint64_t borrow = 0;
        for (int i = 0; i < m_limbs; ++i) {
            const std::uint64_t ai = a[i] + borrow;
            const bool under = ai < borrow || s[i] < ai;
            s[i] -= ai;
            borrow = under ? 1 : 0;
        }
    }
    // |a| as a double (a unsigned).
    double Approximate(const Limbs& a) const {
        for (int i = m_limbs; i-- > 0;)
            if (a[i] != 0) return std::ldexp(static_cast<double>(a[i]), 64 * (i - m_fraction));
        return 0;
    }
    // The two's complement sum as a number of `digits` digits.
    Float ToFloat(Limbs& s, int digits) const {
        const bool negative = (s[m_limbs - 1] >> 63) != 0;
        if (negative) {
            Limbs zero{};
            Subtract(zero, s);
            for (int i = 0; i < m_limbs; ++i) s[i] = zero[i];
        }
        return wide::BinaryToFloat(s, m_limbs, -64 * m_fraction, negative, digits);
    }

    std::int64_t m_x = 0, m_n = 0, m_nuScale = 1, m_xScale = 4, m_xScaleAgain = 1;
    int m_xDecimals = 0, m_nuDecimals = 0, m_fraction = 0, m_limbs = 0;
};

// (x/2)^nu / Gamma(nu + 1): 1 / Gamma(1 + mu) from Temme's coefficients,
// divided by (mu + 1) ... (mu + n), nu = mu + n.
Float JPrefactor(const Float& nu, const Float& x) {
    if (fmath::IsZero(nu)) return Float(1);
    const Float n = Floor(nu + g_Half);
    const Float mu = nu - n;
    Float gam1, gam2, recip, gammi;
    TemmeGammas(mu, &gam1, &gam2, &recip, &gammi);
    for (std::int64_t i = 1, count = ToInt64(n); i <= count; ++i) recip = Div(recip, mu + FromInt(i));
    const Float half = Mul(g_Half, x);
    const Float power =
        IsInteger(nu) ? FloatIntPower(half, static_cast<int>(ToInt64(nu))) : Exp(Mul(nu, Ln(half)));
    return Mul(Trimmed(power), recip);
}

// The sum in fixed point where the arguments allow, else in decimal.
Float Sum(const Float& nu, const Float& x, int largest) {
    if constexpr (kWideFastPaths) {
        FixedJSum fixed;
        if (fixed.Setup(nu, x)) {
            try {
                return fixed.Sum(largest, fmath::ToDouble(x) * fmath::ToDouble(x) / 4);
            } catch (const CannotBeEvaluatedError&) {
                // a term beyond the fixed point's room: the decimal sum
            }
        }
    }
    return JSum(nu, x, largest);
}

// J_nu(x), 0 <= nu <= kLongSeriesMaxOrder, 0 < x below Hankel's reach, by the series
// carrying the digits it cancels; false where it would need too many.
bool JByLongSeries(const Float& nu, const Float& x, Float& value) {
    const double nud = fmath::ToDouble(nu), xd = fmath::ToDouble(x);
    const int largest = LargestJTerm(nud, xd);
    // The sum is J over (x/2)^nu / Gamma(nu + 1), and J about sqrt(2 / (pi x)) past x = nu.
    const double envelope = xd > nud ? 0.5 * std::log10(2 / (kPiDouble * xd)) : 0;
    const double expected = envelope - (nud * std::log10(xd / 2) - LnGammaOfDouble(nud + 1) / kLn10);
    const int extra = largest - static_cast<int>(std::floor(std::min(0.0, expected))) + 1 + kLongSeriesMargin;
    // Beside a zero the driver runs it again with the digits a pass lost.
    Float sum;
    const int kept = LongSeriesKept();
    if (!RerunForDigits(kept + extra, kept, kept + kLongSeriesMaxExtra, [&] {
            sum = Sum(nu, x, largest);
            return fmath::IsZero(sum) ? WorkDigits() : largest - DecimalExponent(sum);
        }))
        return false;
    value = Mul(JPrefactor(nu, x), Trimmed(sum));
    return true;
}

// Within Hankel's reach the series serves where Hankel's expansions, whose
// smallest term is about e^-2x, do not reach the digits beside a zero.
constexpr int kLongSeriesUpTo = 150;

bool JAloneByLongSeries(const Float& nu, const Float& x, Float* j) {
    if (!kCarriesLostDigits || IsNegative(nu) || nu > Float(kLongSeriesMaxOrder) || x > Float(kLongSeriesUpTo))
        return false;
    return JByLongSeries(nu, x, *j);
}

// Below this x, the two kinds asked together come each by its own route:
// Steed's method starts its recurrences from 1/x, which there leaves the
// number's range.
constexpr double kEachOnItsOwnBelow = 1e-20;

bool EachOnItsOwn(const Float& nu, const Float& x, bool modified, Float& first, Float& second) {
    if (!(fmath::ToDouble(x) < kEachOnItsOwnBelow)) return false;
    Float a, b;
    if (!FirstKindAlone(nu, x, modified, &a)) return false;
    if (!SecondKindOfOrder(nu, x, modified, b) && !SecondKindByReflection(nu, x, modified, b)) return false;
    first = a;
    second = b;
    return true;
}
}  // namespace

void BesselJYOfOrder(const Float& nu, const Float& x, Float* j, Float* y) {
    if (LargeOrderJY(nu, x, j, y)) return;
    if (j && y && EachOnItsOwn(nu, x, false, *j, *y)) return;
    // Beside the turning point of these orders the fractions would run
    // for a second before they refuse.
    if (nu > Float(kFractionsMaxOrder)) throw CannotBeEvaluatedError();
    if (j && !y && !HankelRegion(x) && JAloneByLongSeries(nu, x, j)) return;
    if (j && !y && FirstKindAlone(nu, x, false, j)) return;
    if (y && !j && (SecondKindOfOrder(nu, x, false, *y) || SecondKindByReflection(nu, x, false, *y))) return;
    if (HankelRegion(x) && (HankelLowOrder(nu, x, false, j, y) || HankelJY(nu, x, j, y))) return;
    if (j && !y && HankelRegion(x) && JAloneByLongSeries(nu, x, j)) return;
    BesselJY(x, nu, j, y, nullptr, nullptr);
}

void BesselIKOfOrder(const Float& nu, const Float& x, Float* i, Float* k) {
    if (LargeOrderIK(nu, x, i, k)) return;
    if (i && k && EachOnItsOwn(nu, x, true, *i, *k)) return;
    if (i && !k && FirstKindAlone(nu, x, true, i)) return;
    if (k && !i && (SecondKindOfOrder(nu, x, true, *k) || SecondKindByReflection(nu, x, true, *k))) return;
    if (HankelRegion(x) && (HankelLowOrder(nu, x, true, i, k) || HankelIK(nu, x, i, k))) return;
    BesselIK(x, nu, i, k, nullptr, nullptr);
}

namespace {
Float JOfRealOrder(const Float& nu, const Float& x) {
    if (fmath::IsZero(x)) return AtZero(nu);
    if (IsNegative(x)) throw CannotBeEvaluatedError();
    Float j, y;
    if (!IsNegative(nu)) {
        BesselJYOfOrder(nu, x, &j, nullptr);
        return j;
    }
    const Float m = -nu;
    if (IsInteger(m)) {
        BesselJYOfOrder(m, x, &j, nullptr);
        return Negated(j, IsOdd(m));
    }
    if (FirstKindAlone(nu, x, false, &j)) return j;
    BesselJYOfOrder(m, x, &j, &y);
    return Sub(Mul(CosPi(m), j), Mul(SinPi(m), y));
}

Float YOfRealOrder(const Float& nu, const Float& x) {
    if (!IsPositive(x)) throw CannotBeEvaluatedError();
    Float j, y;
    if (!IsNegative(nu)) {
        BesselJYOfOrder(nu, x, nullptr, &y);
        return y;
    }
    const Float m = -nu;
    if (IsInteger(m)) {
        BesselJYOfOrder(m, x, nullptr, &y);
        return Negated(y, IsOdd(m));
    }
    if (SecondKindByReflection(nu, x, false, y)) return y;
    BesselJYOfOrder(m, x, &j, &y);
    return Add(Mul(CosPi(m), y), Mul(SinPi(m), j));
}

// Double build: a J or Y beside a zero again in the 113-bit float.
Float RescuedBesideZero(Float value, const Float& nu, const Float& x, bool second) {
    if constexpr (!fmath::kDoubleRoutines) {
        return value;
    } else {
        const double n = fmath::ToDouble(nu), xd = fmath::ToDouble(x);
        double rescued = 0;
        if (BesideCylinderZero(fmath::ToDouble(value), n, xd) &&
            (second ? QuadBesselY(n, xd, rescued) : QuadBesselJ(n, xd, rescued)))
            return Float(rescued);
        return value;
    }
}
}  // namespace

namespace {

// ---- huge orders at small arguments --------------------------------------------------

// Orders from which the series below may serve where the other methods
// refuse, and its reach in x: x^2/4 at most |nu| / kHugeOrderRatio.
constexpr double kHugeOrderFrom = 1000;
constexpr double kHugeOrderRatio = 4;

bool HugeOrderSeriesApplies(const Float& nu, const Float& x) {
    const double order = std::fabs(fmath::ToDouble(nu)), xd = fmath::ToDouble(x);
    return order >= kHugeOrderFrom && !IsInteger(nu) && IsPositive(x) && xd * xd / 4 <= order / kHugeOrderRatio;
}

// J_nu(x) (I_nu(x) when `modified`) by the power series, where
// HugeOrderSeriesApplies; beyond the number's range ResultBeyondRange, below
// it 0.
Float HugeOrderSeries(const Float& nu, const Float& x, bool modified) {
    // nu ln(x/2) reaches 10^Magnitude(nu): its digits after the point too.
    const int carried = WorkDigits() + std::max(0, Magnitude(nu)) + 4;
    int sign = 1;
    Float lnGamma;
    {
        const WorkPrecision at(carried);
        const LossScope absoluteOnly;   // an addend of the exponent
        lnGamma = LnAbsGamma(Add(nu, Float(1)), sign);
    }
    const Float exponent = Sub(Mul(nu, Ln(Div(x, Float(2), carried), carried), carried), lnGamma, carried);
    const Float w = Mul(Mul(x, x), g_Quarter);
    const Float step = modified ? w : -w;
    const MeteredSum<Float> series = SumConvergent(Float(1), [&](int n, const Float& term) {
        const Float k = FromInt(n);
        return Div(Mul(term, step), Mul(k, Add(nu, k)));
    });
    series.Report();
    return ScaledExp(sign < 0 ? -series.value : series.value, exponent);
}

// Y_nu = (J_nu cos(nu pi) - J_-nu) / sin(nu pi), K_nu = (pi/2) (I_-nu - I_nu) / sin(nu pi).
Float HugeOrderSecondKind(const Float& nu, const Float& x, bool modified) {
    const Float plus = HugeOrderSeries(nu, x, modified), minus = HugeOrderSeries(-nu, x, modified);
    const Float sine = SinPi(nu);
    if (modified) return Div(Mul(Sub(minus, plus), Mul(g_Half, Pi())), sine);
    return Div(Sub(Mul(plus, CosPi(nu)), minus), sine);
}

// kernel(), or where it gives no value (the double build: NaN, from a
// product of 0 and infinity beyond its range) and the series applies, huge().
template <class Kernel, class Huge>
Float OrHugeOrder(const Float& nu, const Float& x, Kernel&& kernel, Huge&& huge) {
    try {
        const Float value = kernel();
        if (!std::isnan(fmath::ToDouble(value))) return value;
    } catch (const CannotBeEvaluatedError&) {
        if (!HugeOrderSeriesApplies(nu, x)) throw;
    }
    if (!HugeOrderSeriesApplies(nu, x)) throw CannotBeEvaluatedError();
    return huge();
}

}  // namespace

Float BesselJ(const Float& nu, const Float& x) {
    // J_n(-x) = (-1)^n J_n(x); other orders are complex there.
    if (IsNegative(x)) {
        if (!IsInteger(nu)) throw CannotBeEvaluatedError();
        return Negated(BesselJ(nu, -x), IsOdd(nu));
    }
    return OrHugeOrder(
        nu, x, [&] { return RescuedBesideZero(JOfRealOrder(nu, x), nu, x, false); },
        [&] { return HugeOrderSeries(nu, x, false); });
}
Float BesselY(const Float& nu, const Float& x) {
    return OrHugeOrder(
        nu, x, [&] { return RescuedBesideZero(YOfRealOrder(nu, x), nu, x, true); },
        [&] { return HugeOrderSecondKind(nu, x, false); });
}

namespace {
Float IOfRealOrder(const Float& nu, const Float& x) {
    Float i, k;
    if (!IsNegative(nu) || IsInteger(nu)) {
        BesselIKOfOrder(fmath::Abs(nu), x, &i, nullptr);
        return i;
    }
    if (FirstKindAlone(nu, x, true, &i)) return i;
    const Float m = -nu;
    BesselIKOfOrder(m, x, &i, &k);
    return Add(i, Mul(Mul(Mul(Float(2), InvPi()), SinPi(m)), k));
}
}  // namespace

Float BesselI(const Float& nu, const Float& x) {
    if (fmath::IsZero(x)) return AtZero(nu);
    if (IsNegative(x)) throw CannotBeEvaluatedError();
    return OrHugeOrder(nu, x, [&] { return IOfRealOrder(nu, x); }, [&] { return HugeOrderSeries(nu, x, true); });
}

Float BesselK(const Float& nu, const Float& x) {
    if (!IsPositive(x)) throw CannotBeEvaluatedError();
    return OrHugeOrder(
        nu, x,
        [&] {
            Float k;
            BesselIKOfOrder(fmath::Abs(nu), x, nullptr, &k);
            return k;
        },
        [&] { return HugeOrderSecondKind(nu, x, true); });
}

Float BesselJ0(const Float& x) { return BesselJ(Float(0), x); }
Float BesselJ1(const Float& x) { return BesselJ(Float(1), x); }
Float BesselY0(const Float& x) { return BesselY(Float(0), x); }
Float BesselY1(const Float& x) { return BesselY(Float(1), x); }
Float BesselI0(const Float& x) { return BesselI(Float(0), fmath::Abs(x)); }
Float BesselI1(const Float& x) { return Negated(BesselI(Float(1), fmath::Abs(x)), IsNegative(x)); }
Float BesselK0(const Float& x) { return BesselK(Float(0), x); }
Float BesselK1(const Float& x) { return BesselK(Float(1), x); }

// ---- spherical functions ----------------------------------------------------------

namespace {

// The closed forms hold without cancellation from here on.
constexpr int kClosedFormFrom = 2;

bool IsClosedFormOrder(const Float& n) { return n == Float(0) || n == Float(1) || n == Float(2); }

// sqrt(pi / (2x)), x > 0.
Float SphericalFactor(const Float& x) { return Sqrt(Div(Mul(g_Half, Pi()), x)); }

Float JSClosed(const Float& n, const Float& x) {
    Float s, c;
    SinCosWork(x, s, c);
    const Float sx = Div(s, x);
    if (n == Float(0)) return sx;
    // Beside a zero the differences cancel: the loss meter hears it.
    if (n == Float(1)) {
        const Float difference = Sub(sx, c);
        RecordLoss(fmath::Max(fmath::Abs(sx), fmath::Abs(c)), difference);
        return Div(difference, x);
    }
    const Float t = Mul(x, x);
    const Float first = Mul(sx, Sub(Div(Float(3), t), Float(1))), second = Div(Mul(Float(3), c), t);
    const Float difference = Sub(first, second);
    RecordLoss(fmath::Max(fmath::Abs(first), fmath::Abs(second)), difference);
    return difference;
}

// Double build: j_n or y_n (x > 0) beside a zero again in the 113-bit float,
// as sqrt(pi / 2x) times J or Y of order n + 1/2.
Float SphericalRescued(Float value, const Float& n, const Float& x, bool second) {
    if constexpr (!fmath::kDoubleRoutines) {
        return value;
    } else {
        const double nu = fmath::ToDouble(n) + 0.5, xd = fmath::ToDouble(x);
        const double factor = std::sqrt(kPiDouble / 2 / xd);
        double rescued = 0;
        if (BesideCylinderZero(fmath::ToDouble(value) / factor, nu, xd) &&
            (second ? QuadBesselY(nu, xd, rescued) : QuadBesselJ(nu, xd, rescued)))
            return Float(factor * rescued);
        return value;
    }
}

}  // namespace

bool SphericalIsReal(const Float& n, const Float& x) { return IsInteger(n) || !IsNegative(x); }

Float BesselJS(const Float& n, const Float& x) {
    const bool integer = IsInteger(n);
    if (fmath::IsZero(x)) {
        // j_n(x) behaves as x^n: 1 at n = 0, 0 for n > 0, a pole for n < 0.
        if (fmath::IsZero(n)) return Float(1);
        if (IsPositive(n)) return Float(0);
        throw CannotBeEvaluatedError();
    }
    if (IsNegative(x)) {
        if (!integer) throw CannotBeEvaluatedError();
        return Negated(BesselJS(n, -x), IsOdd(n));
    }
    if (integer && IsClosedFormOrder(n) && x >= Float(kClosedFormFrom))
        return SphericalRescued(JSClosed(n, x), n, x, false);
    return Mul(BesselJ(Add(n, g_Half), x), SphericalFactor(x));
}

Float BesselYS(const Float& n, const Float& x) {
    if (fmath::IsZero(x)) throw CannotBeEvaluatedError();
    const bool integer = IsInteger(n);
    if (IsNegative(x)) {
        if (!integer) throw CannotBeEvaluatedError();
        return Negated(BesselYS(n, -x), IsEven(n));
    }
    Float y;
    if (SphericalYOfOrder(n, x, y)) return SphericalRescued(std::move(y), n, x, true);
    return Mul(BesselY(Add(n, g_Half), x), SphericalFactor(x));
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
