// Bessel functions of a large real argument by Hankel's expansions
// (Abramowitz and Stegun 9.2.5-9.2.10, 9.7.1-9.7.2): with
// a_k(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2k-1)^2) / (k! 8^k),
//   J, Y = sqrt(2 / (pi x)) (P cos chi -+ Q sin chi ...), chi = x - (nu/2 + 1/4) pi,
//   I = e^x / sqrt(2 pi x) sum (-1)^k a_k / x^k,  K = sqrt(pi / (2x)) e^-x sum a_k / x^k.
// The real sums stop on the driver's tracker (P and Q against the larger,
// S and A each against its own size); where the terms grow again first
// (nu^2 large against x) the caller takes another method. At a
// real x the number of terms and the largest term are planned in doubles:
// J and Y (arbitrary-precision build) sum P and Q at the working digits
// plus those the largest term takes, and form P cos chi - Q sin chi again
// with the digits it cancelled beside a zero (or below the order, where P
// and Q far exceed J and Y); the double build sums P and Q in the 128-bit
// binary number where the double would lose digits to the largest term
// (a binary loop: it counts its own steps, off the decimal driver).
// I and K keep to sums that lose at most kCombinationAllowedLoss digits. The
// neglected part of I is e^-2x relative, below the precision from the
// kernels' threshold on. At a complex z the number of terms is planned in
// doubles, and S = sum a_k / z^k and A = sum (-1)^k a_k / z^k come from the
// even and the odd terms, each a polynomial in 1/z^2 with real coefficients
// summed by blocks of powers (about 2 sqrt(N) complex products), their
// error from the driver's tracker fed the planned terms (the rounding of
// the largest and the last term summed, which bounds the first left out);
// a half-integer order ends them exactly, at any z. Each part of I and K is judged
// against its own size (A, I's growing sum, by the larger error of its
// parts: its remainder is bounded in modulus, and beside the real axis,
// I's Stokes line, it holds the jump of the recessive part): where the blocks' error (against the terms'
// modulus) leaves a part short, the sums run term by term on the rising
// driver (RisingSeries.h), each part against its own terms; where that too
// falls short, or the terms rise beyond what the working digits spare,
// another method. Accuracy: the working digits less three for real J and Y
// (AP), the digits a result promises in each part at a complex z, the
// double's rounding.
#include "specfun/bessel/Bessel.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "FloatHelpers.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/RisingSeries.h"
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
    const bool oscillating = pair == HankelPair::kOscillating;
    out.first = Float(1);
    out.second = oscillating ? Float(0) : Float(1);
    // The driver's tracker stops the pair, each sum a part: P and Q are
    // judged together against the larger (J and Y need both), S and A each
    // against its own size. The terms fall steadily until the sums settle
    // (the plan declines where they grow first): one quiet term settles.
    SumLimits limits{digits, settled};
    limits.quietTerms = 1;
    detail::PartTracker parts(limits);
    parts.Add(0, oscillating ? kZeroMagnitude : 0, 0, oscillating ? kZeroMagnitude : 0);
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
        if (oscillating) {
            const bool negative = (kOdd ? (k - 1) / 2 : k / 2) % 2 == 1;
            Float& target = kOdd ? out.second : out.first;
            target = negative ? Sub(target, term, digits) : Add(target, term, digits);
        } else {
            out.first = Add(out.first, term, digits);
            out.second = kOdd ? Sub(out.second, term, digits) : Add(out.second, term, digits);
        }
        int first = Magnitude(out.first), second = Magnitude(out.second);
        if (oscillating) first = second = std::max(first, second);
        const int toFirst = oscillating && kOdd ? kZeroMagnitude : size;
        const int toSecond = oscillating && !kOdd ? kZeroMagnitude : size;
        if (parts.Add(toFirst, toSecond, first, second)) break;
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
    if (fmath::kDoubleRoutines && pair == HankelPair::kOscillating) return SumHankelWide(nu, x, largest, sums);
    return false;
}

// Digits the arbitrary-precision J and Y may keep short of the working ones.
constexpr int kHankelMargin = 3;

// J and Y from P and Q at the working digits: sqrt(2 / (pi x)) (P cos chi - Q sin chi)
// and (P sin chi + Q cos chi); cos chi and sin chi from x and
// phi = (nu/2 + 1/4) pi separately (x is reduced by the number's own, longer
// pi). `lost`: the digits the combinations lost against |P| + |Q|.
void CombineJY(const Float& nu, const Float& x, const HankelSums& sums, Float* j, Float* y, int& lost) {
    Float sx, cx;
    SinCosW(x, sx, cx);
    const Float phase = Add(Mul(nu, g_Half), g_Quarter);
    const Float cphi = CosPi(phase), sphi = SinPi(phase);
    const Float& p = sums.first;
    const Float& q = sums.second;
    const Float cchi = Add(Mul(cx, cphi), Mul(sx, sphi));
    const Float schi = Sub(Mul(sx, cphi), Mul(cx, sphi));
    const Float factor = Sqrt(Div(Float(2), Mul(Pi(), x)));
    const int size = DecimalExponent(fmath::Abs(p) + fmath::Abs(q));
    lost = 0;
    const auto combine = [&](const Float& a, const Float& b) {
        const Float sum = Add(a, b);
        lost = std::max(lost, fmath::IsZero(sum) ? WorkDigits() : size - DecimalExponent(sum));
        return Mul(factor, sum);
    };
    if (j) *j = combine(Mul(p, cchi), -Mul(q, schi));
    if (y) *y = combine(Mul(p, schi), Mul(q, cchi));
}

}  // namespace

bool HankelJY(const Float& nu, const Float& x, Float* j, Float* y) {
    HankelSums sums;
    if constexpr (!kCarriesLostDigits) {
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

// ---- a complex z -------------------------------------------------------------------

// S = sum a_k / z^k and A = sum (-1)^k a_k / z^k with the decimal exponent
// of the absolute error of each part (MeteredSeries.h).
struct ComplexHankelSums {
    Complex s, a;
    PartErrors sErrors, aErrors;
    PartErrors sRounding, aRounding;   // the part of those errors that is rounding
};

// |z| in doubles, for the plan.
double ModulusOf(const Complex& z) { return std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im)); }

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
        fmath::KeepEachForProcess(t);
    });
    return &tables[n];
}

// The terms planned in doubles: the last one summed, the largest, and each
// part's error from the driver's tracker, fed the planned terms' decimal
// exponents against the leading term 1: the rounding of the largest term
// and the last term summed (the first one left out lies below it, where the
// sum settles and where it diverges first), or the rounding alone where a
// half-integer order ends the sums.
struct HankelPlan {
    int last = 0;
    double largest = 0;
    PartErrors errors, rounding;
    bool ends = false;   // a half-integer order: every term is summed
};

// Digits the terms may rise above the first and still leave the sums the
// digits a result promises at the working digits.
int AllowedRise() { return WorkDigits() - ResultDigits() - kSumRoundingDigits; }

// The blocks round a product more than a term-by-term sum: one more digit.
constexpr int kBlockRoundingDigits = kSumRoundingDigits + 1;

// False where the terms rise beyond AllowedRise() (the sums cannot keep
// the digits asked; another method).
bool PlanComplexHankel(const Float& nu, double modulus, HankelPlan& plan) {
    const double order = fmath::ToDouble(nu);
    const double mu4 = 4 * order * order;
    // The terms are measured in modulus: each part of a sum is charged with
    // the whole term (the sum is about 1).
    detail::PartTracker tracker(SumLimits(), kBlockRoundingDigits);
    const auto add = [&tracker](double logTerm) {
        const int e = static_cast<int>(std::floor(logTerm));
        return tracker.Add(e, e, 0, 0);
    };
    add(0);
    double logTerm = 0;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const int k = guard.Steps() + 1;
        const double odd = 2 * k - 1;
        const double factor = std::fabs(mu4 - odd * odd) / (8 * k * modulus);
        // An order and a modulus both beyond the double's range: the plan
        // cannot see the terms.
        if (std::isnan(factor)) return false;
        // A half-integer order: the sums end (every term after is zero).
        // Past the order the factors grow: the smallest term is the last kept.
        const bool ends = factor == 0;
        if (ends || (k > order + 1 && factor >= 1)) {
            if (ends) tracker.Add(kZeroMagnitude, kZeroMagnitude, 0, 0);
            plan.last = k - 1;
            plan.ends = ends;
            break;
        }
        logTerm += std::log10(factor);
        if (logTerm > AllowedRise()) return false;
        plan.largest = std::max(plan.largest, logTerm);
        add(logTerm);
        if (logTerm < -(SeriesSettledDigits() + 2)) {
            plan.last = k;
            break;
        }
    }
    plan.errors = tracker.Errors();
    plan.rounding = tracker.RoundingErrors();
    return true;
}

// The sums by blocks of powers of 1/z^2 (the even and the odd terms apart,
// each a polynomial with real coefficients): about 2 sqrt(N) complex
// products. Each part's error is the plan's, against the terms' modulus:
// right for parts of about the terms' size.
ComplexHankelSums SumHankelByBlocks(const Float& nu, const Complex& z, const HankelPlan& plan) {
    const Complex inverse = Complex(Float(1)) / z;
    const BlockPowers powers(inverse * inverse, plan.last / 2);
    BlockSum even(powers), odd(powers);
    const std::vector<Float>* cached = plan.last < kCachedTerms ? CachedCoefficients(nu) : nullptr;
    const Float mu4 = Mul(Mul(Float(4), nu), nu);
    Float c(1);
    for (int k = 0; k <= plan.last; ++k) {
        if (k > 0 && !cached) c = NextCoefficient(c, mu4, k);
        const Float& coefficient = cached ? (*cached)[k] : c;
        if (k % 2 == 0) even.Add(coefficient);
        else odd.Add(coefficient);
    }
    const Complex e = even.Total(), o = odd.Total() * inverse;
    return {e + o, e - o, plan.errors, plan.errors, plan.rounding, plan.rounding};
}

// The sums term by term on the rising driver: each part's error against the
// largest term of that part (a z beside an axis keeps its small parts).
ComplexHankelSums SumHankelByTerms(const Float& nu, const Complex& z, bool withA) {
    const Float mu4 = Mul(Mul(Float(4), nu), nu);
    const Complex inverse = Complex(Float(1)) / z;
    const auto sum = [&](bool alternating) {
        return SumRising(Complex(Float(1)), [&](int k, const Complex& term) {
            const Float odd = FromInt(2 * k - 1);
            const Float factor = Div(Sub(mu4, Mul(odd, odd)), FromInt(8 * k));
            const Complex next = term * inverse * factor;
            return alternating ? -next : next;
        });
    };
    ComplexHankelSums out;
    const MeteredSum<Complex> s = sum(false);
    out.s = s.value;
    out.sErrors = s.errors;
    out.sRounding = s.rounding;
    if (withA) {
        const MeteredSum<Complex> a = sum(true);
        out.a = a.value;
        out.aErrors = a.errors;
        out.aRounding = a.rounding;
    }
    return out;
}

// I and K from the sums, each with its errors part by part.
struct ComplexHankelValues {
    Complex i, k;
    PartErrors iErrors, kErrors;
    PartErrors iRounding, kRounding;   // the part of those errors that is rounding
};

// Digits of the prefactors' moduli that their few roundings leave (each
// part of a prefactor is right against the modulus only: its parts come
// from cos and sin of Im z and a complex product and quotient).
int PrefactorDigits() { return WorkDigits() - kSumRoundingDigits - 1; }

// The errors of factor * sums: those of the sums, part by part, and the
// prefactor's rounding against the product's modulus (a part the
// prefactor's rotation makes small holds only what lies above it).
// A part that is exactly zero (z on an axis: no rotation) stays exact.
PartErrors ProductErrors(const Complex& product, const PartErrors& sumErrors, const Complex& factor) {
    PartErrors rounding = ErrorsOfWhole(product, PrefactorDigits());
    if (fmath::IsZero(product.re)) rounding.re = kZeroMagnitude;
    if (fmath::IsZero(product.im)) rounding.im = kZeroMagnitude;
    return LargerErrors(ErrorsTimes(sumErrors, factor), rounding);
}

ComplexHankelValues CombineIK(const Float& nu, const Complex& z, const ComplexHankelSums& sums, bool withI,
                              bool withK) {
    ComplexHankelValues out;
    // sqrt(2 pi z), principal.
    const Complex root = Sqrt(z * Mul(Float(2), Pi()));
    // e^-z and e^z from one sine and cosine of Im z.
    const Complex turn = Exp(Complex(Float(0), z.im));
    const Complex decaying = Complex(turn.re, -turn.im) * Exp(-z.re) / root;
    if (withK) {
        const Complex kFactor = decaying * Pi();
        out.k = kFactor * sums.s;
        out.kErrors = ProductErrors(out.k, sums.sErrors, kFactor);
        out.kRounding = ProductErrors(out.k, sums.sRounding, kFactor);
    }
    if (withI) {
        // e^z / sqrt(2 pi z) A, and the recessive part +- i e^(+- i nu pi) e^-z / sqrt(2 pi z) S
        // on the side of the real axis z lies on.
        const bool upper = !IsNegative(z.im);
        const Complex rotation(-SinPi(nu), CosPi(nu));   // i e^(i nu pi)
        const Complex recessive = (upper ? rotation : Complex(rotation.re, -rotation.im)) * decaying;
        const Complex growing = turn * Exp(z.re) / root;
        const Complex growingPart = growing * sums.a, recessivePart = recessive * sums.s;
        out.i = growingPart + recessivePart;
        // The growing sum's remainder is bounded in modulus only: beside the
        // real axis, I's Stokes line, it holds the jump of the recessive
        // part, which the side's full multiplier above overstates there. So
        // both parts of A carry the larger error, and a part of I far below
        // the other (beside that axis) is left to another method.
        const PartErrors aErrors{sums.aErrors.Larger(), sums.aErrors.Larger()};
        out.iErrors = LargerErrors(ProductErrors(growingPart, aErrors, growing),
                                   ProductErrors(recessivePart, sums.sErrors, recessive));
        // Rounding is each part's own, the Stokes jump aside.
        out.iRounding = LargerErrors(ProductErrors(growingPart, sums.aRounding, growing),
                                     ProductErrors(recessivePart, sums.sRounding, recessive));
    }
    return out;
}

// Each value asked keeps the digits a result promises, part by part.
bool Reach(const ComplexHankelValues& v, Complex* i, Complex* k) {
    return (!i || DigitsKept(v.i, v.iErrors) >= ResultDigits()) && (!k || DigitsKept(v.k, v.kErrors) >= ResultDigits());
}

}  // namespace

bool FiniteHankelServes(const Float& nu, const Complex& z) {
    HankelPlan plan;
    return PlanComplexHankel(nu, ModulusOf(z), plan) && plan.ends;
}

bool HankelIK(const Float& nu, const Complex& z, Complex* i, Complex* k) {
    HankelPlan plan;
    if (!PlanComplexHankel(nu, ModulusOf(z), plan)) return false;
    ComplexHankelValues values = CombineIK(nu, z, SumHankelByBlocks(nu, z, plan), i != nullptr, k != nullptr);
    // A part far below the terms (z beside an axis, S or A beside a zero)
    // is judged against its own terms, summed one by one.
    if (!Reach(values, i, k)) {
        values = CombineIK(nu, z, SumHankelByTerms(nu, z, i != nullptr), i != nullptr, k != nullptr);
        if (!Reach(values, i, k)) return false;
    }
    if (i) {
        RecordPartLoss(values.i, values.iErrors, values.iRounding);
        *i = values.i;
    }
    if (k) {
        RecordPartLoss(values.k, values.kErrors, values.kRounding);
        *k = values.k;
    }
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
