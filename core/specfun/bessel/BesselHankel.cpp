// Bessel functions of a large real argument by Hankel's expansions
// (Abramowitz and Stegun 9.2.5-9.2.10, 9.7.1-9.7.2): with
// a_k(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2k-1)^2) / (k! 8^k),
//   J, Y = sqrt(2 / (pi x)) (P cos chi -+ Q sin chi ...), chi = x - (nu/2 + 1/4) pi,
//   I = e^x / sqrt(2 pi x) sum (-1)^k a_k / x^k,  K = sqrt(pi / (2x)) e^-x sum a_k / x^k.
// The sums stop at a term below the working precision; where the terms grow
// again first (nu^2 large against x) the caller takes another method. At a
// real x the number of terms and the largest term are planned in doubles:
// J and Y (arbitrary-precision build) sum P and Q at the working digits
// plus those the largest term takes, and form P cos chi - Q sin chi again
// with the digits it cancelled beside a zero (or below the order, where P
// and Q far exceed J and Y); the double build sums P and Q in the 128-bit
// binary number where the double would lose digits to the largest term.
// I and K keep to sums that lose at most kCombinationAllowedLoss digits. The
// neglected part of I is e^-2x relative, below the precision from the
// kernels' threshold on. At a complex z the number of terms is planned in
// doubles, and S = sum a_k / z^k and A = sum (-1)^k a_k / z^k come from the
// even and the odd terms, each a polynomial in 1/z^2 with real coefficients
// summed by blocks of powers (about 2 sqrt(N) complex products); a half-
// integer order ends them exactly, at any z. Accuracy: the working digits
// less three for real J and Y (AP), about 34 digits otherwise, the double's
// rounding.
#include "specfun/bessel/Bessel.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "FloatHelpers.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/WideFloat.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

// The sums of the expansion at a real x: P and Q (J, Y: the alternating
// even and odd terms) or S = sum t_k and A = sum (-1)^k t_k (I, K).
enum class HankelPair { kOscillating, kExponential };

struct HankelSums {
    Float first, second;   // P and Q, or S and A
};

// Digits the real sums may carry beyond the working ones (their largest
// term, in the arbitrary-precision build); beyond, another method.
constexpr int kMaxHankelExtraDigits = 250;

// a_k(nu) / x^k from a_(k-1)(nu) / x^(k-1): times (4nu^2 - (2k-1)^2) / (8 k x).
double HankelTermFactor(double mu4, double x, std::int64_t k) {
    const double odd = static_cast<double>(2 * k - 1);
    return std::fabs(mu4 - odd * odd) / (8 * static_cast<double>(k) * x);
}

// Decimal exponent of the largest term of the sums at x, planned in
// doubles; false where the terms grow again (past the order) before they
// fall below 10^-settled.
bool PlanHankel(const Float& nu, const Float& x, int settled, int& largest) {
    const double order = fmath::ToDouble(nu), xd = fmath::ToDouble(x);
    const double mu4 = 4 * order * order;
    double logTerm = 0, previous = 0, top = 0;
    for (LoopGuard guard(kMaxSeriesTerms + 1);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        if (k > kMaxSeriesTerms) return false;   // too many terms: another method
        const double factor = HankelTermFactor(mu4, xd, k);
        if (factor == 0) break;   // a half-integer order ends the sums
        logTerm += std::log10(factor);
        if (logTerm > kMaxHankelExtraDigits) return false;
        if (static_cast<double>(k) > order + 1 && logTerm > previous) return false;
        previous = logTerm;
        top = std::max(top, logTerm);
        if (logTerm < -settled - 2) break;
    }
    largest = static_cast<int>(std::ceil(top));
    return true;
}

// The pair of sums at `digits` digits, to 10^-(digits - largest) of 1;
// false where they lose more than that leaves (beside a zero of both).
bool SumHankel(const Float& nu, const Float& x, HankelPair pair, int digits, int largest, HankelSums& out) {
    const Float mu4 = Mul(Mul(Float(4), nu, digits), nu, digits);
    const Float inverse = Div(Float(1), x * Float(8), digits);   // 1 / (8x)
    const int settled = digits - std::max(largest, 0) - 1;
    const double order = fmath::ToDouble(nu);
    Float term(1);
    int previous = 0;
    out.first = Float(1);
    out.second = pair == HankelPair::kOscillating ? Float(0) : Float(1);
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const Float odd = FromInt(2 * k - 1);
        term = Mul(Mul(term, inverse, digits), Div(mu4 - odd * odd, FromInt(k), digits), digits);
        if (fmath::IsZero(term)) break;   // a half-integer order ends the sums
        // Past the order the terms only grow once they diverge.
        const int size = DecimalExponent(term);
        if (static_cast<double>(k) > order + 1 && size > previous) return false;
        previous = size;
        const bool kOdd = k % 2 == 1;
        if (pair == HankelPair::kOscillating) {
            const bool negative = (kOdd ? (k - 1) / 2 : k / 2) % 2 == 1;
            Float& target = kOdd ? out.second : out.first;
            target = negative ? Sub(target, term, digits) : Add(target, term, digits);
        } else {
            out.first = Add(out.first, term, digits);
            out.second = kOdd ? Sub(out.second, term, digits) : Add(out.second, term, digits);
        }
        if (size < -settled) break;
    }
    // The sums keep WorkDigits(): P and Q together (J and Y need both), S and A each.
    const Float least = pair == HankelPair::kOscillating
                            ? fmath::Abs(out.first) + fmath::Abs(out.second)
                            : std::min(fmath::Abs(out.first), fmath::Abs(out.second));
    return !fmath::IsZero(least) && digits - (largest - DecimalExponent(least)) >= WorkDigits() - kCombinationAllowedLoss;
}

// P and Q in the 128-bit binary number (the double build, where the
// double's digits do not reach past the largest term): false where the
// sums would keep fewer than the double's digits.
constexpr int kWideDigits = 38;

bool SumHankelWide(const Float& nu, const Float& x, int largest, HankelSums& out) {
    if (largest > kWideDigits - WorkDigits() - 2) return false;
    const double order = fmath::ToDouble(nu);
    const wide::Wide mu4 = wide::Mul(wide::FromInt(4), wide::Mul(wide::FromDouble(order), wide::FromDouble(order)));
    const wide::Wide inverse = wide::Recip(wide::Mul(wide::FromInt(8), wide::FromDouble(fmath::ToDouble(x))));
    const double smallest = std::pow(10.0, -(WorkDigits() + 3));
    wide::Wide term = wide::FromInt(1), p = term, q;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const wide::Wide odd = wide::FromInt(2 * k - 1);
        const wide::Wide factor = wide::Mul(wide::Sub(mu4, wide::Mul(odd, odd)), inverse);
        term = wide::Div(wide::Mul(term, factor), wide::FromInt(k));
        if (wide::IsZero(term)) break;
        const bool kOdd = k % 2 == 1;
        const bool negative = (kOdd ? (k - 1) / 2 : k / 2) % 2 == 1;
        wide::Wide& target = kOdd ? q : p;
        target = negative ? wide::Sub(target, term) : wide::Add(target, term);
        if (std::fabs(wide::ToDouble(term)) < smallest) break;
    }
    out.first = wide::ToDouble(p);
    out.second = wide::ToDouble(q);
    const double size = std::fabs(fmath::ToDouble(out.first)) + std::fabs(fmath::ToDouble(out.second));
    return size > 0 && largest - std::floor(std::log10(size)) <= kWideDigits - WorkDigits() - 2;
}

// The pair at the working digits (I, K; and J, Y in the double build, or
// in the binary number where the double would lose digits to the largest
// term).
bool HankelPairAt(const Float& nu, const Float& x, HankelPair pair, HankelSums& sums) {
    int largest = 0;
    if (!PlanHankel(nu, x, WorkDigits(), largest)) return false;
    if (largest <= kCombinationAllowedLoss) return SumHankel(nu, x, pair, WorkDigits(), largest, sums);
    if (!kArbitraryPrecision && pair == HankelPair::kOscillating) return SumHankelWide(nu, x, largest, sums);
    return false;
}

// Digits the arbitrary-precision J and Y may keep short of the working ones.
constexpr int kHankelMargin = 3;

// J and Y from P and Q at the working digits: sqrt(2 / (pi x)) (P cos chi - Q sin chi)
// and (P sin chi + Q cos chi); cos chi and sin chi from x and
// phi = (nu/2 + 1/4) pi separately (x is reduced by the number's own, longer
// pi). `lost`: the digits the combinations lost against |P| + |Q|.
void CombineJY(const Float& nu, const Float& x, const HankelSums& sums, Float* j, Float* y, int& lost) {
    const int digits = WorkDigits();
    Float sx, cx;
    SinCosW(x, sx, cx);
    const Float phase = Add(Mul(nu, g_Half, digits), g_Quarter, digits);
    const Float cphi = CosPi(phase), sphi = SinPi(phase);
    const Float& p = sums.first;
    const Float& q = sums.second;
    const Float cchi = Add(Mul(cx, cphi, digits), Mul(sx, sphi, digits), digits);
    const Float schi = Sub(Mul(sx, cphi, digits), Mul(cx, sphi, digits), digits);
    const Float pi = PiW(digits);
    const Float factor = Sqrt(Div(Float(2), Mul(pi, x, digits), digits), digits);
    const int size = DecimalExponent(fmath::Abs(p) + fmath::Abs(q));
    lost = 0;
    const auto combine = [&](const Float& a, const Float& b) {
        const Float sum = Add(a, b, digits);
        lost = std::max(lost, fmath::IsZero(sum) ? digits : size - DecimalExponent(sum));
        return Mul(factor, sum, digits);
    };
    if (j) *j = combine(Mul(p, cchi, digits), -Mul(q, schi, digits));
    if (y) *y = combine(Mul(p, schi, digits), Mul(q, cchi, digits));
}

}  // namespace

bool HankelJY(const Float& nu, const Float& x, Float* j, Float* y) {
    HankelSums sums;
    if constexpr (!kArbitraryPrecision) {
        if (!HankelPairAt(nu, x, HankelPair::kOscillating, sums)) return false;
        int lost = 0;
        CombineJY(nu, x, sums, j, y, lost);
        return true;
    }
    // The sums carry the digits their largest term takes, and the
    // combination those it cancels (beside a zero of J or Y; x below the
    // order, where P and Q are far larger than J and Y).
    // A few digits short of the working ones still keep those the entry
    // promises; the driver runs a pass short of them again at more.
    Float jv, yv;
    if (!RerunForDigits(WorkDigits(), WorkDigits() - kHankelMargin, WorkDigits() + kMaxHankelExtraDigits, [&] {
            // The smallest term (about e^-2x) bounds what the sums reach.
            int largest = 0;
            if (!PlanHankel(nu, x, WorkDigits(), largest) || largest > kMaxHankelExtraDigits)
                return kPassDeclined;
            // The sums carry the pass's digits and those their largest term takes.
            const int digits = WorkDigits() + std::max(largest, 0);
            if (!SumHankel(nu, x, HankelPair::kOscillating, digits, largest, sums)) return kPassDeclined;
            int lost = 0;
            CombineJY(nu, x, sums, j ? &jv : nullptr, y ? &yv : nullptr, lost);
            return lost;
        }))
        return false;
    if (j) *j = Trimmed(jv);
    if (y) *y = Trimmed(yv);
    return true;
}

bool HankelIK(const Float& nu, const Float& x, Float* i, Float* k) {
    HankelSums sums;
    if (!HankelPairAt(nu, x, HankelPair::kExponential, sums)) return false;
    const Float s = Trimmed(sums.first), a = Trimmed(sums.second);
    const Float root = Sqrt(Mul(Mul(Float(2), Pi()), x));
    if (i) *i = Div(Mul(Exp(x), a), root);
    if (k) *k = Div(Mul(Mul(Pi(), Exp(-x)), s), root);
    return true;
}

namespace {

// The sums at a complex z split by the parity of k: S = even + odd,
// A = even - odd (the real expansions' P and Q are not needed). The tests
// use decimal exponents of the parts. False when the sums do not settle, or
// when S (and A, when `withA`) lost more than kCombinationAllowedLoss digits.
bool SumHankelByParity(const Float& nu, const Complex& z, bool withA, Complex& even, Complex& odd) {
    const Float mu4 = Mul(Mul(Float(4), nu), nu);
    const Complex inverse = Complex(Float(1)) / (z * Float(8));   // 1 / (8z)
    Complex term(Float(1));
    even = Complex(Float(1));
    odd = Complex();
    int previous = 0, largest = 0;   // decimal exponents; the first term is 1
    const auto keeps = [&] {
        const int s = LargerExponent(even + odd);
        if (s == kNoExponent || largest - s > kCombinationAllowedLoss) return false;
        if (!withA) return true;
        const int a = LargerExponent(even - odd);
        return a != kNoExponent && largest - a <= kCombinationAllowedLoss;
    };
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const Float odd2k = FromInt(2 * k - 1);
        term = term * (inverse * Div(Sub(mu4, Mul(odd2k, odd2k)), FromInt(k)));
        const int size = LargerExponent(term);
        // A half-integer order ends the sums exactly.
        if (size == kNoExponent) return keeps();
        // A term this large leaves too few digits in sums of size about 1.
        if (size > kCombinationAllowedLoss) return false;
        // Past the order the terms only grow once they diverge.
        if (FromInt(k) > nu + Float(1) && size > previous) return false;
        previous = size;
        if (size > largest) largest = size;
        Complex& target = k % 2 == 1 ? odd : even;
        target = target + term;
        // Settled against S (and A), which may be far smaller than the two
        // parts; the parts' test first, as it is cheaper and weaker.
        if (std::max(LargerExponent(even), LargerExponent(odd)) - size < SeriesSettledDigits()) continue;
        int sums = LargerExponent(even + odd);
        if (withA) sums = std::min(sums, LargerExponent(even - odd));
        if (sums - size >= SeriesSettledDigits()) return keeps();
    }
}

}  // namespace

// The sums planned in doubles and summed by blocks of powers of 1/z^2 (the
// even and the odd terms apart, each a polynomial with real coefficients).
enum class Planned { kDone, kNotSummed, kDiverges };

// Digits the plan sums beyond the settled ones, for S or A below 1 (a
// build that carries no lost digits has none to spare).
constexpr int kPlanMargin = kCarriesLostDigits ? 2 : 0;
// Orders whose coefficients a_k(nu) are cached, and how many.
constexpr int kCachedOrders = 10;
constexpr int kCachedTerms = 128;

// a_k(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2k-1)^2) / (k! 8^k), k = 0, 1, ...
Float NextCoefficient(const Float& previous, const Float& mu4, std::int64_t k) {
    const Float odd = FromInt(2 * k - 1);
    return Div(Mul(previous, Sub(mu4, Mul(odd, odd))), FromInt(8 * k));
}

// The integer orders' coefficients, each made once when first asked.
const std::vector<Float>* CachedCoefficients(const Float& nu) {
    if (!IsInteger(nu) || IsNegative(nu) || nu >= Float(kCachedOrders) || WorkDigits() != kDefaultWorkDigits)
        return nullptr;
    static std::vector<Float> tables[kCachedOrders];
    static std::once_flag made[kCachedOrders];
    const std::int64_t n = ToInt64(nu);
    std::call_once(made[n], [n] {
        const Float mu4 = FromInt(4 * n * n);
        std::vector<Float>& t = tables[n];
        t.reserve(kCachedTerms);
        t.push_back(Float(1));
        for (std::int64_t k = 1; k < kCachedTerms; ++k) t.push_back(NextCoefficient(t.back(), mu4, k));
    });
    return &tables[n];
}

Planned SumHankelByBlocks(const Float& nu, const Complex& z, bool withA, Complex& s, Complex& a) {
    const double order = fmath::ToDouble(nu);
    const double mu4 = 4 * order * order;
    const double modulus = std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im));
    double logTerm = 0, previous = 0, largest = 0;
    int last = 0;
    bool exact = false;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const int k = guard.Steps() + 1;
        const double odd = 2 * k - 1;
        const double factor = std::fabs(mu4 - odd * odd) / (8 * k * modulus);
        if (factor == 0) {   // a half-integer order: the sums end
            last = k - 1;
            exact = true;
            break;
        }
        logTerm += std::log10(factor);
        if (logTerm > kCombinationAllowedLoss) return Planned::kDiverges;
        if (k > order + 1 && logTerm > previous) return Planned::kDiverges;
        previous = logTerm;
        if (logTerm > largest) largest = logTerm;
        if (logTerm < -(SeriesSettledDigits() + kPlanMargin)) {
            last = k;
            break;
        }
    }
    const Complex inverse = Complex(Float(1)) / z;
    const BlockPowers powers(inverse * inverse, last / 2);
    BlockSum even(powers), odd(powers);
    const std::vector<Float>* cached = last < kCachedTerms ? CachedCoefficients(nu) : nullptr;
    const Float mu4f = Mul(Mul(Float(4), nu), nu);
    Float c(1);
    for (int k = 0; k <= last; ++k) {
        if (k > 0 && !cached) c = NextCoefficient(c, mu4f, k);
        const Float& coefficient = cached ? (*cached)[k] : c;
        if (k % 2 == 0) even.Add(coefficient);
        else odd.Add(coefficient);
    }
    const Complex e = even.Total(), o = odd.Total() * inverse;
    s = e + o;
    a = e - o;
    // Every kept sum keeps its digits against the largest term, and the
    // terms left out are below its settled digits.
    const int top = static_cast<int>(std::floor(largest + 0.16));
    int least = LargerExponent(s);
    if (withA) least = std::min(least, LargerExponent(a));
    if (least == kNoExponent || top - least > kCombinationAllowedLoss) return Planned::kDiverges;
    if (!exact && least < -kPlanMargin) return Planned::kNotSummed;
    return Planned::kDone;
}

bool HankelIK(const Float& nu, const Complex& z, Complex* i, Complex* k) {
    Complex s, a;
    const Planned planned = SumHankelByBlocks(nu, z, i != nullptr, s, a);
    if (planned == Planned::kDiverges) return false;
    if (planned == Planned::kNotSummed) {
        Complex even, odd;
        if (!SumHankelByParity(nu, z, i != nullptr, even, odd)) return false;
        s = even + odd;
        a = even - odd;
    }
    // sqrt(2 pi z), principal.
    const Complex root = Sqrt(z * Mul(Float(2), Pi()));
    // e^-z and e^z from one sine and cosine of Im z.
    const Complex turn = Exp(Complex(Float(0), z.im));
    const Complex decaying = Complex(turn.re, -turn.im) * Exp(-z.re) / root;
    if (k) *k = decaying * s * Pi();
    if (i) {
        // e^z / sqrt(2 pi z) A, and the recessive part +- i e^(+- i nu pi) e^-z / sqrt(2 pi z) S
        // on the side of the real axis z lies on.
        const bool upper = !IsNegative(z.im);
        const Complex rotation(-SinPi(nu), CosPi(nu));   // i e^(i nu pi)
        const Complex recessive = upper ? rotation : Complex(rotation.re, -rotation.im);
        *i = turn * Exp(z.re) / root * a + recessive * decaying * s;
    }
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
