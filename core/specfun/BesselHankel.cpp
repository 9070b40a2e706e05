// Bessel functions of a large real argument by Hankel's expansions
// (Abramowitz and Stegun 9.2.5-9.2.10, 9.7.1-9.7.2): with
// a_k(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2k-1)^2) / (k! 8^k),
//   J, Y = sqrt(2 / (pi x)) (P cos chi -+ Q sin chi ...), chi = x - (nu/2 + 1/4) pi,
//   I = e^x / sqrt(2 pi x) sum (-1)^k a_k / x^k,  K = sqrt(pi / (2x)) e^-x sum a_k / x^k.
// The sums stop at a term below the working precision; where the terms grow
// again first (nu^2 large against x) the caller takes another method. The
// neglected part of I is e^-2x relative, below the precision from the
// kernels' threshold on. At a complex z the number of terms is planned in
// doubles, and S = sum a_k / z^k and A = sum (-1)^k a_k / z^k come from the
// even and the odd terms, each a polynomial in 1/z^2 with real coefficients
// summed by blocks of powers (about 2 sqrt(N) complex products); a half-
// integer order ends them exactly, at any z. Accuracy: about 34 digits (AP),
// the double's rounding.
#include "specfun/Bessel.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "FloatHelpers.h"
#include "specfun/BesselSupport.h"
#include "specfun/Complex.h"
#include "specfun/ComplexFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

// The four sums of the expansion at z: P, Q (alternating even and odd
// terms), S = sum t_k and A = sum (-1)^k t_k. False when they do not settle.
template <class T>
struct HankelSums {
    T p, q, s, a;
};

// Digits the sums may lose to terms larger than they are.
constexpr int kAllowedLoss = kArbitraryPrecision ? 8 : 2;

Float Modulus(const Float& x) { return fmath::Abs(x); }

// Every sum keeps its digits against the largest term (decimal exponent
// `largest`); else another method is asked for.
template <class T>
bool KeepsDigits(const HankelSums<T>& sums, int largest) {
    const Float pq = Modulus(sums.p) + Modulus(sums.q);
    const Float absA = Modulus(sums.a), absS = Modulus(sums.s);
    const Float least = pq < absA ? pq : absA;
    const Float smallest = least < absS ? least : absS;
    return !fmath::IsZero(smallest) && largest - DecimalExponent(smallest) <= kAllowedLoss;
}

template <class T>
bool SumHankel(const Float& nu, const T& z, HankelSums<T>& out) {
    const Float mu4 = Mul(Mul(Float(4), nu), nu);
    const T inverse = Div(T(Float(1)), Mul(T(Float(8)), z));   // 1 / (8z)
    T term(Float(1));
    Float previous(1);
    int largest = 0;   // decimal exponent of the largest term (the first is 1)
    out.p = T(Float(1));
    out.q = T(Float(0));
    out.s = T(Float(1));
    out.a = T(Float(1));
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const Float odd = FromInt(2 * k - 1);
        term = Mul(Mul(term, inverse), Div(Sub(mu4, Mul(odd, odd)), FromInt(k)));
        const Float size = Modulus(term);
        // A half-integer order ends the sums exactly.
        if (fmath::IsZero(size)) return KeepsDigits(out, largest);
        // A term this large leaves too few digits in sums of size about 1.
        if (DecimalExponent(size) > kAllowedLoss) return false;
        // Past the order the terms only grow once they diverge.
        if (FromInt(k) > nu + Float(1) && size > previous) return false;
        previous = size;
        if (DecimalExponent(size) > largest) largest = DecimalExponent(size);
        const bool kOdd = k % 2 == 1;
        const bool negative = (kOdd ? (k - 1) / 2 : k / 2) % 2 == 1;
        T& target = kOdd ? out.q : out.p;
        target = negative ? Sub(target, term) : Add(target, term);
        out.s = Add(out.s, term);
        out.a = kOdd ? Sub(out.a, term) : Add(out.a, term);
        const Float pq = Modulus(out.p) + Modulus(out.q);
        const Float absA = Modulus(out.a);
        if (Converged(size, fmath::Max(pq, absA))) return KeepsDigits(out, largest);
    }
}

}  // namespace

bool HankelJY(const Float& nu, const Float& x, Float* j, Float* y) {
    HankelSums<Float> sums;
    if (!SumHankel(nu, x, sums)) return false;
    // cos chi and sin chi from x and phi = (nu/2 + 1/4) pi separately: x is
    // reduced by the number's own, longer pi.
    Float sx, cx;
    SinCosWork(x, sx, cx);
    const Float phase = Add(Mul(nu, g_Half), g_Quarter);
    const Float cphi = CosPi(phase), sphi = SinPi(phase);
    const Float cchi = Add(Mul(cx, cphi), Mul(sx, sphi));
    const Float schi = Sub(Mul(sx, cphi), Mul(cx, sphi));
    const Float factor = WorkSqrt(Div(Mul(Float(2), g_InvPi), x));
    if (j) *j = Mul(factor, Sub(Mul(sums.p, cchi), Mul(sums.q, schi)));
    if (y) *y = Mul(factor, Add(Mul(sums.p, schi), Mul(sums.q, cchi)));
    return true;
}

bool HankelIK(const Float& nu, const Float& x, Float* i, Float* k) {
    HankelSums<Float> sums;
    if (!SumHankel(nu, x, sums)) return false;
    const Float root = WorkSqrt(Mul(Mul(Float(2), Pi()), x));
    if (i) *i = Div(Mul(WorkExp(x), sums.a), root);
    if (k) *k = Div(Mul(Mul(Pi(), WorkExp(-x)), sums.s), root);
    return true;
}

namespace {

// The sums at a complex z split by the parity of k: S = even + odd,
// A = even - odd (the real expansions' P and Q are not needed). The tests
// use decimal exponents of the parts. False when the sums do not settle, or
// when S (and A, when `withA`) lost more than kAllowedLoss digits.
bool SumHankelByParity(const Float& nu, const Complex& z, bool withA, Complex& even, Complex& odd) {
    const Float mu4 = Mul(Mul(Float(4), nu), nu);
    const Complex inverse = Complex(Float(1)) / (z * Float(8));   // 1 / (8z)
    Complex term(Float(1));
    even = Complex(Float(1));
    odd = Complex();
    int previous = 0, largest = 0;   // decimal exponents; the first term is 1
    const auto keeps = [&] {
        const int s = LargerExponent(even + odd);
        if (s == kNoExponent || largest - s > kAllowedLoss) return false;
        if (!withA) return true;
        const int a = LargerExponent(even - odd);
        return a != kNoExponent && largest - a <= kAllowedLoss;
    };
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const Float odd2k = FromInt(2 * k - 1);
        term = term * (inverse * Div(Sub(mu4, Mul(odd2k, odd2k)), FromInt(k)));
        const int size = LargerExponent(term);
        // A half-integer order ends the sums exactly.
        if (size == kNoExponent) return keeps();
        // A term this large leaves too few digits in sums of size about 1.
        if (size > kAllowedLoss) return false;
        // Past the order the terms only grow once they diverge.
        if (FromInt(k) > nu + Float(1) && size > previous) return false;
        previous = size;
        if (size > largest) largest = size;
        Complex& target = k % 2 == 1 ? odd : even;
        target = target + term;
        // Settled against S (and A), which may be far smaller than the two
        // parts; the parts' test first, as it is cheaper and weaker.
        if (std::max(LargerExponent(even), LargerExponent(odd)) - size < kSettledDigits) continue;
        int sums = LargerExponent(even + odd);
        if (withA) sums = std::min(sums, LargerExponent(even - odd));
        if (sums - size >= kSettledDigits) return keeps();
    }
}

}  // namespace

// The sums planned in doubles and summed by blocks of powers of 1/z^2 (the
// even and the odd terms apart, each a polynomial with real coefficients).
enum class Planned { kDone, kNotSummed, kDiverges };

// Digits the plan sums beyond the settled ones, for S or A below 1.
constexpr int kPlanMargin = kArbitraryPrecision ? 2 : 0;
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
    if (!IsInteger(nu) || IsNegative(nu) || nu >= Float(kCachedOrders)) return nullptr;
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
        if (logTerm > kAllowedLoss) return Planned::kDiverges;
        if (k > order + 1 && logTerm > previous) return Planned::kDiverges;
        previous = logTerm;
        if (logTerm > largest) largest = logTerm;
        if (logTerm < -(kSettledDigits + kPlanMargin)) {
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
    if (least == kNoExponent || top - least > kAllowedLoss) return Planned::kDiverges;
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
    const Complex decaying = Complex(turn.re, -turn.im) * WorkExp(-z.re) / root;
    if (k) *k = decaying * s * Pi();
    if (i) {
        // e^z / sqrt(2 pi z) A, and the recessive part +- i e^(+- i nu pi) e^-z / sqrt(2 pi z) S
        // on the side of the real axis z lies on.
        const bool upper = !IsNegative(z.im);
        const Complex rotation(-SinPi(nu), CosPi(nu));   // i e^(i nu pi)
        const Complex recessive = upper ? rotation : Complex(rotation.re, -rotation.im);
        *i = turn * WorkExp(z.re) / root * a + recessive * decaying * s;
    }
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
