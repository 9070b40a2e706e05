// Y and K of a real order at real x > 0 without Steed's continued
// fractions, the spherical y_n of an integer order, and J, Y, I, K of orders
// 0 and 1 at large x. Per case:
// - orders 0 and 1 (the arbitrary-precision build, x below Hankel's reach
//   for Y, below Steed's fraction for K): the logarithmic series
//   (Abramowitz and Stegun 9.1.13, 9.1.11, 9.6.13, 9.6.11), q = x^2/4,
//     Y0 = (2/pi) [(L + gamma) sum (-q)^k a_k - sum (-q)^k h_k],
//     Y1 = -2/(pi x) + (x/pi) [(L + gamma) sum (-q)^k b_k - sum (-q)^k g_k / 2],
//     K0 = sum q^k h_k - (L + gamma) sum q^k a_k,
//     K1 = 1/x + (x/2) [(L + gamma) sum q^k b_k - sum q^k g_k / 2],
//   L = ln(x/2), a_k = 1/k!^2, h_k = H_k a_k, b_k = 1/(k! (k+1)!),
//   g_k = (H_k + H_(k+1)) b_k, the coefficients tabulated once. The sums
//   grow to about e^x (Y) and e^2x relative to K, so they run at the working
//   digits plus those they lose, over one walk of powers stopped on the
//   driver's tracker (MeteredSeries.h) below the rounding of their largest
//   terms; higher integer orders recur upward (a recurrence, not a series);
// - half an odd integer: Y_-1/2 = sqrt(2/(pi x)) sin x,
//   Y_1/2 = -sqrt(2/(pi x)) cos x, K_+-1/2 = sqrt(pi/(2x)) e^-x, and the
//   upward recurrence;
// - y_n: y_0 = -cos x / x, y_1 = y_0 / x - sin x / x, and the recurrence;
// - other orders, |nu| <= 60 (arbitrary-precision build, x up to 23 for Y,
//   below Steed's fraction, 8, for K): Y = (cos(nu pi) J_nu - J_-nu) / sin(nu pi),
//   K = (pi/2) (I_-nu - I_nu) / sin(nu pi) over the power series of orders
//   +-nu, with 1/Gamma(1 +- nu) from Temme's coefficients; taken where the
//   series and the difference lose at most 11 of the 45 working digits.
// - orders 0 and 1 from the large-argument threshold on: Hankel's
//   expansions (Abramowitz and Stegun 9.2.5-9.2.10, 9.7.1-9.7.2) with the
//   coefficients a_k(n) tabulated, summed by Horner's rule up to the first
//   term below the working precision (a length fixed beforehand from the
//   tabulated sizes, so outside the driver; false where the smallest term,
//   about e^-2x, does not reach 10^-38 in the arbitrary-precision build:
//   ExpansionReaches).
// The upward recurrences are stable for Y and K (the dominant solutions).
// Accuracy: the working digits less one or two for integer and
// half-integer orders, at least 33 digits by the reflection (absolute
// beside the zeros of Y).
#include "specfun/bessel/BesselSecondKind.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

// Orders beyond this take Steed's method (it recurs as far).
constexpr int kMaxOrder = 1000;

// Y and K by sums whose terms outgrow the result (the logarithmic series,
// the reflection formulas) where the build carries the digits they lose;
// the double build keeps Steed's method (the loss would show in its 16
// digits).
constexpr bool kSecondKindBySums = kCarriesLostDigits;

// The logarithmic series serves Y below Hankel's reach (HankelServes) and
// K below Steed's fraction (SteedTakesFraction: its binary loop is cheaper
// than the series' 0.87 x extra digits from there on).
bool LogSeriesServes(const Float& x, bool modified) {
    return modified ? !SteedTakesFraction(x) : !HankelServes(fmath::ToDouble(x));
}
// The most digits the sums lose below those limits (K's, 2 x log10 e, and
// the harmonic numbers' 2).
constexpr int kLogSeriesMostLoss = 24;
// Digits of the tabulated coefficients: the default working digits, the
// most the sums lose and the sum's 2 guards, and 2 more; and a longer
// table, made when first asked, for raised working digits.
constexpr int kTableDigits = kDefaultWorkDigits + kLogSeriesMostLoss + 4;
constexpr int kTableTerms = 140;
constexpr int kLongTableDigits = 300;
constexpr int kLongTableTerms = 260;

// The series' coefficients a_k, h_k, b_k, g_k (see the head of the file).
struct LogSeriesTable {
    std::vector<Float> a, h, b, g;
    int digits = 0;
};

LogSeriesTable MakeTable(int tableDigits, int terms) {
    LogSeriesTable t;
    t.digits = tableDigits;
    const int digits = tableDigits + 3;
    Float factorial(1), harmonic(0), next(1);   // k!, H_k, H_(k+1)
    for (int k = 0; k < terms; ++k) {
        const Float kPlus1 = FromInt(k + 1);
        const Float square = Mul(factorial, factorial, digits);
        const Float product = Mul(square, kPlus1, digits);   // k! (k+1)!
        t.a.push_back(Div(Float(1), square, digits));
        t.b.push_back(Div(Float(1), product, digits));
        t.h.push_back(Mul(harmonic, t.a.back(), digits));
        t.g.push_back(Mul(Add(harmonic, next, digits), t.b.back(), digits));
        factorial = Mul(factorial, kPlus1, digits);
        harmonic = next;
        next = Add(next, Div(Float(1), FromInt(k + 2), digits), digits);
    }
    for (std::vector<Float>* column : {&t.a, &t.b, &t.h, &t.g}) fmath::KeepEachForProcess(*column);   // made once, for every thread
    return t;
}

// The table that serves `digits`, or null beyond the longer one.
const LogSeriesTable* Coefficients(int digits) {
    if (digits <= kTableDigits) {
        static const LogSeriesTable table = MakeTable(kTableDigits, kTableTerms);
        return &table;
    }
    if (digits > kLongTableDigits) return nullptr;
    static const LogSeriesTable longTable = MakeTable(kLongTableDigits, kLongTableTerms);
    return &longTable;
}

// Y_0 and Y_1 (K_0 and K_1 when `modified`) at x into the outputs not
// null; false where the series is not the method.
bool LowOrders(const Float& x, bool modified, Float* f0, Float* f1) {
    const double xd = fmath::ToDouble(x);
    if (!kSecondKindBySums || !LogSeriesServes(x, modified)) return false;
    // Digits lost to the sums' growth (and the harmonic numbers), and the
    // size of K against them.
    const int growth = static_cast<int>(std::ceil(xd * kLog10E));
    const int lost = (modified ? 2 * growth : growth) + 2;
    const int digits = WorkDigits() + lost + 2;
    const LogSeriesTable* table = Coefficients(digits);
    if (!table) return false;
    const LogSeriesTable& c = *table;
    const int terms = static_cast<int>(c.a.size());
    const Float half = x * g_Half;   // exact in the decimal build
    const Float q = Mul(half, half, digits);
    const Float w = modified ? q : -q;
    const double qd = xd * xd / 4;
    // Four sums over one walk of powers, stopped on the driver's tracker
    // (each output's pair of sums as the tracker's two parts) where the
    // terms fall below the rounding of the largest at the digits kept: the
    // sums hold the cancellation that follows, and K (e^-2x of them) its
    // own digits. Past the largest term the terms only fall: one quiet
    // term settles a part.
    SumLimits limits;
    limits.digits = WorkDigits() + lost;
    limits.settled = kAllSettled;
    limits.quietTerms = 1;
    detail::PartTracker order0(limits), order1(limits);
    Float power(1);
    Float sa = Detached(c.a[0]), sh(0), sb = Detached(c.b[0]), sg = Detached(c.g[0]);
    for (int k = 1;; ++k) {
        if (k >= terms) return false;
        power = Mul(power, w, digits);
        bool settled = true;
        if (f0) {
            const Float ta = Mul(c.a[k], power, digits), th = Mul(c.h[k], power, digits);
            sa = Add(sa, ta, digits);
            sh = Add(sh, th, digits);
            settled = order0.Add(Magnitude(ta), Magnitude(th), Magnitude(sa), Magnitude(sh));
        }
        if (f1) {
            const Float tb = Mul(c.b[k], power, digits), tg = Mul(c.g[k], power, digits);
            sb = Add(sb, tb, digits);
            sg = Add(sg, tg, digits);
            settled = order1.Add(Magnitude(tb), Magnitude(tg), Magnitude(sb), Magnitude(sg)) && settled;
        }
        // Past the largest term (k^2 > q) the terms only fall.
        if (k * static_cast<double>(k) > qd && settled) break;
    }

    // Euler's constant and pi at the series' digits, kept per thread for the next call.
    static const ThreadCache<Float> eulerCache;
    const Float& euler = eulerCache.At(digits, EulerGammaW);
    const Float pi = PiW(digits);
    const Float lg = Add(Ln(half, digits), euler, digits);
    // Beside a zero of Y the differences cancel: the loss meter hears it.
    if (f0) {
        const Float product = Mul(lg, sa, digits);
        const Float difference = Sub(product, sh, digits);
        if (!modified) RecordLoss(fmath::Abs(product) + fmath::Abs(sh), difference, digits - lost);
        *f0 = Trimmed(modified ? -difference : Div(Add(difference, difference, digits), pi, digits));
    }
    if (f1) {
        const Float bracket = Sub(Mul(lg, sb, digits), Mul(g_Half, sg, digits), digits);
        if (modified) {
            *f1 = Trimmed(Add(Div(Float(1), x, digits), Mul(half, bracket, digits), digits));
        } else {
            const Float inverse = Div(Float(-2), Mul(pi, x, digits), digits);
            const Float scaled = Div(Mul(x, bracket, digits), pi, digits);
            const Float sum = Add(inverse, scaled, digits);
            RecordLoss(fmath::Abs(inverse) + fmath::Abs(scaled), sum, digits - lost);
            *f1 = Trimmed(sum);
        }
    }
    return true;
}

// f_(nu+1) = (2 nu / x) f_nu - f_(nu-1) (Y), + f_(nu-1) (K), from the pair
// (previous, current) at order `from` up `steps` orders; returns the last.
Float RecurUp(Float previous, Float current, const Float& from, std::int64_t steps, const Float& x,
              bool modified) {
    const Float twoOverX = Div(Float(2), x);
    Float order = from;
    for (std::int64_t i = 0; i < steps; ++i) {
        const Float scaled = Mul(Mul(order, twoOverX), current);
        const Float next = modified ? Add(scaled, previous) : Sub(scaled, previous);
        if (!modified) RecordLoss(fmath::Abs(scaled), next);
        previous = current;
        current = next;
        order = order + Float(1);
    }
    return current;
}


// ---- other orders: the reflection formulas over the power series --------------------

// The series of J loses about 0.43 x digits to its growing terms: Y's
// reflection is tried up to this x; K's, whose difference loses 0.87 x
// more, below Steed's fraction (SteedTakesFraction).
constexpr double kReflectionUpToY = 23;
constexpr int kReflectionMaxOrder = 60;
// Digits short of the working ones that Hankel's smallest term may leave:
// about half the guard digits (7 of the default 45; 1 in the double build).
constexpr int kHankelAllowedShort = kSettleGuardDigits / 2 + 1;

// prefactor sum (-+x^2/4)^k / (k! (nu + 1)_k) with prefactor (x/2)^nu / Gamma(1 + nu):
// J_nu(x), or I_nu(x) when `modified`, on the metered driver; returns the
// digits the sum lost to its largest term.
int PowerSeries(const Float& nu, const Float& x, bool modified, const Float& prefactor, Float& out) {
    const Float half = x * g_Half;
    const Float square = Mul(half, half);
    const Float w = modified ? square : -square;
    // Summed to the working digits: the difference of the two orders' sums
    // may cancel some of them.
    SumLimits limits;
    limits.settled = WorkDigits();
    const MeteredSum<Float> sum = SumConvergent(Float(1), [&](int n, const Float& term) {
        const Float k = FromInt(n);
        return Div(Mul(term, w), k * (nu + k));
    }, limits);
    out = Mul(prefactor, sum.value);
    return WorkDigits() - kSumRoundingDigits - sum.Kept();
}

// ---- orders 0 and 1 at large x: Hankel's expansions with tabulated coefficients ----

// a_k(n) = (4n^2 - 1)(4n^2 - 9)...(4n^2 - (2k-1)^2) / (k! 8^k) for n = 0, 1 at
// a few places beyond the working ones, and log10 |a_k| for the count of
// terms.
constexpr int kHankelTerms = 120;

struct HankelTable {
    std::vector<Float> a;
    std::vector<double> log10a;
};

const HankelTable& HankelCoefficients(int n) {
    static const std::vector<HankelTable> tables = [] {
        std::vector<HankelTable> t(2);
        for (int order = 0; order < 2; ++order) {
            const int mu4 = 4 * order * order;
            Float a(1);
            double log10a = 0;
            for (int k = 0; k < kHankelTerms; ++k) {
                t[order].a.push_back(a);
                t[order].log10a.push_back(log10a);
                const std::int64_t odd = 2 * k + 1;
                const double factor = static_cast<double>(mu4 - odd * odd) / (8.0 * (k + 1));
                a = Div(Mul(a, FromInt(mu4 - odd * odd), kDefaultWorkDigits + 5), FromInt(8 * (k + 1)), kDefaultWorkDigits + 5);
                log10a += std::log10(std::fabs(factor));
            }
            fmath::KeepEachForProcess(t[order].a);   // made once, for every thread
        }
        return t;
    }();
    return tables[n];
}

// sum c_(first + step m) v^m by Horner's rule over m = 0 .. count - 1.
Float HornerEvery(const std::vector<Float>& c, int first, int step, int count, const Float& v) {
    Float sum(0);
    for (int m = count - 1; m >= 0; --m) sum = Add(Mul(sum, v), c[first + step * m]);
    return sum;
}

}  // namespace

bool HankelLowOrder(const Float& nu, const Float& x, bool modified, Float* first, Float* second) {
    // The table serves the default digits (raised ones take HankelJY).
    if (!(nu == Float(0) || nu == Float(1)) || WorkDigits() != kDefaultWorkDigits) return false;
    const int n = nu == Float(0) ? 0 : 1;
    const HankelTable& table = HankelCoefficients(n);
    // Terms to take: up to the first below the working precision; the
    // smallest term (about e^-2x) bounds the accuracy.
    const double log10x = std::log10(fmath::ToDouble(x));
    int count = 0;
    double smallest = 0;
    for (int k = 1; k < kHankelTerms; ++k) {
        const double size = table.log10a[k] - k * log10x;
        if (size > smallest) break;   // the terms grow again
        smallest = size;
        count = k + 1;
        if (size < -(WorkDigits() + 1)) break;
    }
    if (!ExpansionReaches(smallest, 0, WorkDigits() - kHankelAllowedShort)) return false;
    const Float u = Div(Float(1), x);
    if (modified) {
        // K = sqrt(pi/(2x)) e^-x sum a_k u^k, I = e^x / sqrt(2 pi x) sum (-u)^k a_k.
        const Float root = Sqrt(Mul(Mul(Float(2), Pi()), x));
        if (first) *first = Div(Mul(Exp(x), HornerEvery(table.a, 0, 1, count, -u)), root);
        if (second) *second = Div(Mul(Mul(Pi(), Exp(-x)), HornerEvery(table.a, 0, 1, count, u)), root);
        return true;
    }
    // P = sum (-1)^m a_2m u^2m, Q = sum (-1)^m a_(2m+1) u^(2m+1), and with
    // chi = x - (n/2 + 1/4) pi, sqrt 2 cos chi = c, sqrt 2 sin chi = s:
    // J = (P c - Q s) / sqrt(pi x), Y = (P s + Q c) / sqrt(pi x).
    const Float v = -Mul(u, u);
    const Float p = HornerEvery(table.a, 0, 2, (count + 1) / 2, v);
    const Float q = Mul(u, HornerEvery(table.a, 1, 2, count / 2, v));
    Float sx, cx;
    SinCosWork(x, sx, cx);
    const Float c = n == 0 ? Add(cx, sx) : Sub(sx, cx);
    const Float s = n == 0 ? Sub(sx, cx) : -Add(sx, cx);
    const Float jSum = first ? Sub(Mul(p, c), Mul(q, s)) : Float(1);
    const Float ySum = second ? Add(Mul(p, s), Mul(q, c)) : Float(1);
    // Beside a zero the combination cancels: HankelJY carries the digits
    // (arbitrary-precision build).
    if constexpr (kCarriesLostDigits) {
        const int size = DecimalExponent(fmath::Abs(p) + fmath::Abs(q));
        for (const Float* sum : {&jSum, &ySum})
            if (fmath::IsZero(*sum) || size - DecimalExponent(*sum) > kHankelAllowedShort) return false;
    }
    const Float root = Sqrt(Mul(Pi(), x));
    if (first) *first = Div(jSum, root);
    if (second) *second = Div(ySum, root);
    return true;
}

namespace {
}  // namespace

bool SecondKindOfOrder(const Float& nu, const Float& x, bool modified, Float& out) {
    if (IsNegative(nu) || nu > FromInt(kMaxOrder) || !IsPositive(x)) return false;
    const Float twice = nu + nu;
    if (!IsInteger(twice)) return false;
    if (IsInteger(nu)) {
        const std::int64_t n = ToInt64(nu);
        Float f0, f1;
        if (!LowOrders(x, modified, n == 1 ? nullptr : &f0, n == 0 ? nullptr : &f1)) return false;
        out = fmath::Finite(n == 0 ? f0 : n == 1 ? f1 : RecurUp(f0, f1, Float(1), n - 1, x, modified));
        return true;
    }
    // Half an odd integer: the closed forms of order -1/2 and 1/2.
    const std::int64_t steps = ToInt64(nu - g_Half);
    Float minusHalf, plusHalf;
    if (modified) {
        plusHalf = Mul(Sqrt(Div(Mul(g_Half, Pi()), x)), Exp(-x));
        minusHalf = plusHalf;
    } else {
        Float s, c;
        SinCosWork(x, s, c);
        const Float factor = Sqrt(Div(Mul(Float(2), InvPi()), x));
        minusHalf = Mul(factor, s);
        plusHalf = -Mul(factor, c);
    }
    out = fmath::Finite(steps == 0 ? plusHalf : RecurUp(minusHalf, plusHalf, Float(0.5), steps, x, modified));
    return true;
}

bool SphericalYOfOrder(const Float& n, const Float& x, Float& out) {
    if (IsNegative(n) || n > FromInt(kMaxOrder) || !IsInteger(n) || !IsPositive(x)) return false;
    const std::int64_t order = ToInt64(n);
    Float s, c;
    SinCosWork(x, s, c);
    const Float y0 = -Div(c, x);
    const Float sx = Div(s, x);
    const Float y1 = Sub(Div(y0, x), sx);
    if (order == 1) RecordLoss(fmath::Abs(sx), y1);
    // y_(n+1) = ((2n + 1)/x) y_n - y_(n-1): the cylinder recurrence at n + 1/2.
    out = fmath::Finite(order == 0 ? y0 : order == 1 ? y1 : RecurUp(y0, y1, FromText("1.5"), order - 1, x, false));
    return true;
}

bool SecondKindByReflection(const Float& nu, const Float& x, bool modified, Float& out) {
    const double xd = fmath::ToDouble(x);
    if (!kSecondKindBySums || IsInteger(nu) || fmath::Abs(nu) > FromInt(kReflectionMaxOrder) || !IsPositive(x) ||
        (modified ? SteedTakesFraction(x) : xd > kReflectionUpToY))
        return false;
    Float recipPlus, recipMinus;
    RecipGammaPair(nu, &recipPlus, &recipMinus);
    const Float power = Exp(Mul(nu, Ln(x * g_Half)));   // (x/2)^nu
    Float plus, minus;
    const int lossPlus = PowerSeries(nu, x, modified, Mul(power, recipPlus), plus);
    if (lossPlus > kReflectionAllowedLoss) return false;
    const int lossMinus = PowerSeries(-nu, x, modified, Div(recipMinus, power), minus);
    const Float first = modified ? plus : Mul(CosPi(nu), plus);
    const Float difference = modified ? Sub(minus, first) : Sub(first, minus);
    if (std::max(lossPlus, lossMinus) > kReflectionAllowedLoss) return false;
    // Y's difference cancels beside its zeros: the loss meter hears it (K has none).
    const Float piece = fmath::Max(fmath::Abs(first), fmath::Abs(minus));
    if (modified) {
        if (fmath::IsZero(difference) ||
            std::max(lossPlus, lossMinus) + DecimalExponent(piece) - DecimalExponent(difference) > kReflectionAllowedLoss)
            return false;
    } else {
        RecordLoss(piece, difference, WorkDigits() - std::max(lossPlus, lossMinus));
    }
    const Float sine = SinPi(nu);
    out = modified ? Div(Mul(Mul(g_Half, Pi()), difference), sine) : Div(difference, sine);
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
