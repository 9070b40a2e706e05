// Error functions and Dawson's integral.
//
// Real erf and erfc (x >= 0; erf is odd, erfc(-x) = 2 - erfc(x)):
// - erfc, x below kTaylorTo (arbitrary-precision build): the Taylor series
//   about the nearest c = k/8, erfc(c + h) = e^(-c^2) sum d_n h^n with
//   d_0 = e^(c^2) erfc(c) and d_n = (2/sqrt(pi)) (-1)^n H_(n-1)(c) / n!
//   (H the Hermite polynomials), |h| <= 1/16: about 40 short products. Each
//   cell's coefficients are made on first use to kCellDigits and kept:
//   e^(-c^2) and d_0 from generated texts, the rest by the Hermite
//   recurrence (one division a term);
// - x < kFractionFrom: erf = 2x/sqrt(pi) e^(-x^2) sum (2x^2)^n / (2n+1)!!,
//   whose terms are all positive, summed in blocks over a common integer
//   denominator; erfc = 1 - erf by the same series carrying the
//   log10(1/erfc(x)) digits it loses (up to 17 at 6) beyond those kept.
//   Up to 6 this costs less than the fraction (about 100 steps at 3).
// - beyond: erfc = e^(-x^2) / (sqrt(pi) K) with Laplace's continued fraction
//   K = x + (1/2)/(x + 1/(x + (3/2)/(x + ...))), and erf = 1 - erfc; erf is
//   exactly 1 once e^(-x^2) is below the digits carried, and erfc is 0 once
//   it is below the number's range, so no huge exact numbers are built.
// Complex erf and erfc (Re z >= 0; erf is odd), each part of the result
// metered against its own size (an entry's rerun carries what one lacks):
// - Im z below the working digits beside Re z: f(x) + i eps f'(x)
//   - eps^2 f''(x)/2 from the real kernels (relative error eps^2); Re z
//   below them beside Im z likewise from erf(iy) = i erfi(y), erfi by
//   Dawson's integral;
// - where the expansion's smallest term, about e^(-|z|^2), lies three
//   orders below the settled digits (|z| >= 9.15 at the default digits,
//   6.5 in the double build) and it reaches each part of the result:
//   erfc = e^(-z^2)/(z sqrt(pi)) sum (-1)^n (2n-1)!!/(2z^2)^n;
// - Re z >= 1 and |z| >= 2: erfc by Laplace's fraction, which converges
//   there; erf = 1 - erfc by it too where erfc is small (Re z^2 >= 2, and
//   always in the double build): erf's small imaginary part is then
//   -Im erfc whole, where the series would cancel it away;
// - otherwise the Maclaurin series in blocks over a common integer
//   denominator, carrying the digits it cancels away from the imaginary
//   axis (log10 e^(|z|^2 - max(0, Im^2 - Re^2)), at most 37) beyond those kept.
// Inverses: the bracketed Newton search on erf for y <= 1/2 and on erfc
// beyond (so that arguments next to 1, and to 0 or 2 for erfc, keep their
// digits), from a start good to a double's digits: three steps. The erfc
// start is Newton on ln erfc in doubles; below 1e-300 the root of the
// logarithm of erfc's asymptotic series (the double build's answer there,
// where its erfc leaves the range). erfc(x) <= e^(-x^2) bounds the root by
// sqrt(-ln y).
// Dawson's integral: e^(-x^2) sum x^(2n+1) / (n! (2n+1)) (positive terms)
// below AsymptoticFrom() (where the expansion reaches the digits), 1/(2x)
// sum (2n-1)!!/(2x^2)^n beyond.
// At working digits above the default ones (an entry point's rerun) the
// cut-offs follow them (erf = 1 from e^(-x^2) below 10^-(digits + 2), the
// asymptotic start) and erfc takes the series and the fraction, not the
// cells, which carry the default digits.
// Accuracy: SeriesSettledDigits() of the working digits (33 of 45, at least
// 28 correct) in the arbitrary-precision build, about 1e-15 relative in the
// double build; erf, ierf and Dawson's integral are relative beside their
// zero at 0 (no cancellation there).
#include "specfun/errorfn/ErrorFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Constants.h"
#include "Errors.h"
#include "Host.h"
#include "NumberTraits.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/WorkingNumber.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/ComplexRatioSeries.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/TinyPart.h"
#include "specfun/framework/RatioSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

// Below it erfc is 1 - erf, which cancels x^2 log10 e digits (16 at 6): a
// number that carries them sums the series that far, a double takes the
// fraction from 2.
constexpr double kFractionFrom = kCarriesLostDigits ? 6 : 2;
constexpr double kLn10 = 2.302585092994046;
// x^2 from which e^(-x^2) is below 10^-(WorkDigits() + 2): erf is 1 to
// every digit carried.
double ErfIsOneFrom() { return (WorkDigits() + 2) * kLn10; }
// Whether the asymptotic expansion 1/(2z) sum (2n-1)!!/(2z^2)^n reaches
// the result's digits at |z| = r: its smallest term, about e^(-r^2), three
// orders below the settled digits (a double's: one below its last).
bool AsymptoticReaches(double r) {
    const int digits = kCarriesLostDigits ? SeriesSettledDigits() + 3 : kDefaultWorkDigits + 1;
    return ExpansionReaches(SmallestTermLog10(1 / (2 * r * r), 2, -1), 0, digits);
}
// Where it reaches them on the real line (Dawson's integral): about 9.1 at
// the default digits, 6.5 in the double build.
double AsymptoticFrom() {
    static const ThreadCache<double> from;
    return from.At(WorkDigits(), [](int) { return ReachFrom(AsymptoticReaches, 1, 1000); });
}

// Below this |z| the complex expansion is not looked at (its smallest
// term is above every digit a double keeps).
constexpr double kAsymptoticLeast = 5;

// 2/sqrt(pi) at the working digits (the core's constant up to the default
// ones).
Float TwoOverSqrtPi() {
    if (WorkDigits() <= kDefaultWorkDigits) {
        static const ThreadCache<Float> value;
        return value.Once([] { return Trimmed(g_InvSqrtPi + g_InvSqrtPi); });
    }
    return Div(Float(2), SqrtPiW(WorkDigits() + 2));
}

// Digits the erf series settles: all but a few of those carried, so that
// erfc = 1 - erf keeps 28 digits up to the switch to the fraction.
// (A double, which carries no digits beyond those it keeps, settles as
// every series does.)
int ErfSettledDigits() { return kCarriesLostDigits ? WorkDigits() - 4 : SeriesSettledDigits(); }

// x sum (2x^2)^n / (2n+1)!!: term n is term n-1 times 2x^2 / (2n+1).
class ErfSeriesTerms : public IRatioTerms {
public:
    RatioFactors Factors(int n) const override { return {1, 2 * n + 1}; }
};

// Laplace's fraction K with erfc(x) = e^(-x^2) / (sqrt(pi) K).
class ErfcFraction : public ISpecFunction {
public:
    explicit ErfcFraction(const Float& ax) : m_x(ax) {}
    Float Evaluate() override { return ContinuedFraction(*this); }
    Float FractionNumerator(int n) override { return Float(n) * g_Half; }
    Float FractionDenominator(int) override { return m_x; }
private:
    Float m_x;
};

// e^(-x^2), or 0 below the number's range (x^2 itself may lie beyond it).
Float ExpMinusSquare(const Float& ax) {
    if (fmath::ToDouble(ax) > std::sqrt(fmath::kMaxExpArgument)) return Float(0);
    const Float x2 = Trimmed(ax * ax);
    if (fmath::ToDouble(x2) > fmath::kMaxExpArgument) return Float(0);
    return Exp(-x2);
}

// 2/sqrt(pi) and the cells' seeds below as texts (ErfcCells.inc, written by
// tests/data/gen_erfc_cells.py): a first call reads them instead of summing.
#include "specfun/errorfn/ErfcCells.inc"

// 2/sqrt(pi) to more digits than the series below carries: the erfc
// series up to kFractionFrom, and the Taylor cells' seeds beyond; made
// anew beyond the kept ones (raised working digits).
Float LongTwoOverSqrtPi(int digits) {
    constexpr int kDigits = kDefaultWorkDigits + 25;
    constexpr int kMoreDigits = 2 * kDefaultWorkDigits + 25;
    static_assert(kMoreDigits <= kTwoOverSqrtPiTextDigits);
    static const ThreadCache<Float> value, longer;
    const auto make = [](int d) { return Rnd(FromText(kTwoOverSqrtPiText), d); };
    if (digits <= kDigits - 5) return value.At(kDigits, make);
    if (digits <= kMoreDigits - 5) return longer.At(kMoreDigits, make);
    return Div(Float(2), Sqrt(PiW(digits + 4), digits + 4), digits + 2);
}

// erf of x >= 0 below kFractionFrom, carrying `extraDigits` beyond the
// working digits; the result keeps them.
Float ErfBySeries(const Float& ax, int extraDigits = 0) {
    if (fmath::IsZero(ax)) return Float(0);
    const int digits = WorkDigits() + extraDigits;
    const Float sum =
        SumRatioSeries(ax, ax * ax * Float(2), ErfSeriesTerms(), ErfSettledDigits() + extraDigits, digits);
    const Float e = extraDigits == 0 ? ExpMinusSquare(ax) : Exp(-(ax * ax), digits);
    return Rnd(Rnd(LongTwoOverSqrtPi(digits) * e, digits) * sum, digits);
}

// erfc of x >= 0 below kFractionFrom: 1 - erf with the digits it cancels.
Float ErfcBySeries(const Float& ax) {
    const double x = fmath::ToDouble(ax);
    const int lost = kCarriesLostDigits ? static_cast<int>(x * x * 0.4342944819032518) + 1 : 0;
    return Trimmed(Float(1) - ErfBySeries(ax, lost));
}

// erfc of x >= kFractionFrom.
Float ErfcByFraction(const Float& ax) {
    const Float e = ExpMinusSquare(ax);
    if (fmath::IsZero(e)) return Float(0);
    ErfcFraction fraction(ax);
    return Div(e * InvSqrtPi(), fraction.Evaluate());
}

bool Large(const Float& ax, double from) { return fmath::ToDouble(ax) >= from; }

// The Taylor cells serve the arbitrary-precision build only.
constexpr int kCellsPerUnit = 8;
constexpr double kTaylorTo = 10;
constexpr int kCellCount = static_cast<int>(kTaylorTo) * kCellsPerUnit + 1;
// Digits of the coefficients and of the sum (the sum's terms reach about
// 4 times the result at c = 10, h = -1/16).
constexpr int kCellDigits = kDefaultWorkDigits + 6;
// Digits the Hermite recurrence carries beyond them.
constexpr int kRecurrenceGuard = 12;

struct ErfcCell {
    Float scale;              // e^(-c^2)
    std::vector<Float> d;     // d_0 ... d_N
};

// (The double build makes no cells.)
static_assert(kTabledCells == kCellCount && (kCheapOperations || kTabledCellDigits == kCellDigits));

// The coefficients about c = k / kCellsPerUnit: e^(-c^2) and d_0 tabled,
// the rest by the Hermite recurrence.
ErfcCell MakeCell(int k) {
    const int digits = kCellDigits + kRecurrenceGuard;
    const Float c = Div(Float(k), Float(kCellsPerUnit), digits);
    ErfcCell cell;
    cell.scale = FromText(kCellScaleText[k]);
    cell.d.push_back(FromText(kCellSeedText[k]));
    // w_m = (2/sqrt(pi)) H_m(c) / (m+1)!: w_0 = 2/sqrt(pi), w_1 = c w_0,
    // w_(m+1) = (2c (m+1) w_m - 2m w_(m-1)) / ((m+1)(m+2)) (2c = k/4 exact);
    // d_n = (-1)^n w_(n-1).
    const Float twoOverSqrtPi = LongTwoOverSqrtPi(digits);
    const Float twoC = Div(Float(k), Float(kCellsPerUnit / 2), digits);
    // Terms below this (with h^n at |h| = 1/16) no longer reach the sum's digits.
    const double negligible = std::pow(10.0, -(kCellDigits + 2)) * fmath::ToDouble(cell.d[0]);
    Float before = Rnd(twoOverSqrtPi, digits), now = Rnd(c * twoOverSqrtPi, digits);
    cell.d.push_back(Rnd(-twoOverSqrtPi, kCellDigits));
    int small = 0;
    LoopGuard guard(kMaxSeriesTerms);
    for (int m = 1; small < 2; ++m) {
        guard.Step();
        const Float next = Div(Rnd(twoC * Float(m + 1) * now, digits) - Float(2 * m) * before,
                               Float(static_cast<long long>(m + 1) * (m + 2)), digits);
        const Float dn = Rnd(now, kCellDigits);
        cell.d.push_back(m % 2 == 0 ? -dn : dn);
        const double size = std::fabs(fmath::ToDouble(dn)) * std::pow(1.0 / (2 * kCellsPerUnit), m + 1);
        small = size < negligible ? small + 1 : 0;
        before = now;
        now = next;
    }
    return cell;
}

// The cells made so far. A reader takes its cell's pointer under the lock
// and holds it while it reads: clearing (a new InitCore) drops the table's
// pointers, never a cell a reader still holds. A cell's numbers are only
// read, never copied (the number's copies share digits through a count
// that is not atomic).
using SharedCell = std::shared_ptr<const ErfcCell>;
std::mutex g_cellLock;
std::vector<SharedCell> g_cells;

// The cell of k, made on first use.
SharedCell Cell(int k) {
    std::lock_guard<std::mutex> lock(g_cellLock);
    if (g_cells.empty()) g_cells.resize(kCellCount);
    SharedCell& cell = g_cells[k];
    if (!cell) cell = std::make_shared<const ErfcCell>(MakeCell(k));
    return cell;
}

}  // namespace

void ClearErfcCells() {
    std::vector<SharedCell> dropped;
    {
        std::lock_guard<std::mutex> lock(g_cellLock);
        dropped.swap(g_cells);
    }
    // (freed here, outside the lock, where no reader holds them)
}

namespace {

const bool g_clearsOnInit = (AddInitHook(ClearErfcCells), true);

// erfc of 0 <= x < kTaylorTo + 1/16 by the Taylor series of its cell.
Float ErfcByTaylor(const Float& ax) {
    const int k = static_cast<int>(std::floor(fmath::ToDouble(ax) * kCellsPerUnit + 0.5));
    const SharedCell held = Cell(k);
    const ErfcCell& cell = *held;
    const Float h = Rnd(ax - Div(Float(k), Float(kCellsPerUnit), kCellDigits + 2), kCellDigits);
    const std::vector<Float>& d = cell.d;
    // At a cell's centre a sum with h = 0 would hand back the shared
    // coefficient itself, whose count other threads move too.
    if (fmath::IsZero(h)) return Trimmed(Detached(cell.scale) * Detached(d[0]));
    Float sum = Rnd(d.back() * h + d[d.size() - 2], kCellDigits);
    for (std::size_t n = d.size() - 2; n-- > 0;) sum = Rnd(sum * h + d[n], kCellDigits);
    return Trimmed(cell.scale * sum);
}

}  // namespace

Float Erf(const Float& x) {
    const Float ax = Trimmed(fmath::Abs(x));
    Float r;
    if (!Large(ax, kFractionFrom)) {
        r = Trimmed(ErfBySeries(ax));
    } else {
        const double x2 = fmath::ToDouble(ax) * fmath::ToDouble(ax);
        r = x2 > ErfIsOneFrom() ? Float(1) : Float(1) - ErfcByFraction(ax);
    }
    return fmath::Sign(x) < 0 ? -r : r;
}

Float Erfc(const Float& x) {
    const Float ax = Trimmed(fmath::Abs(x));
    if (fmath::Sign(x) < 0) return Float(1) + Erf(ax);
    // The cells spare the decimal number's costly series, at the default digits only.
    if (!kCheapOperations && !Large(ax, kTaylorTo) && WorkDigits() == kDefaultWorkDigits) return ErfcByTaylor(ax);
    if (!Large(ax, kFractionFrom)) return ErfcBySeries(ax);
    return ErfcByFraction(ax);
}

namespace {

// erf (complement: erfc) and its slope, for the Newton search.
class ErfTarget : public ISpecFunctionSlope {
public:
    explicit ErfTarget(bool complement) : m_complement(complement) {}
    Float Evaluate(const Float& x) override { return m_complement ? Erfc(x) : Erf(x); }
    Float Slope(const Float& x) override {
        const Float slope = Trimmed(TwoOverSqrtPi() * ExpMinusSquare(fmath::Abs(x)));
        return m_complement ? -slope : slope;
    }
private:
    bool m_complement;
};

// A start for erf(x) = t, 0 < t <= 1/2, good to about a double's digits.
Float ErfRootStart(const Float& t) {
    const double td = fmath::ToDouble(t);
    // erf(x) = 2x/sqrt(pi) (1 - x^2/3 + ...): below 1e-150 the first term is exact.
    if (td < 1e-150) return Div(t * SqrtPi(), Float(2));
    double x = td * 0.886226925452758;
    for (int i = 0; i < 6; ++i) x -= (std::erf(x) - td) / (1.1283791670955126 * std::exp(-x * x));
    return Float(x);
}

// Below this ln y the root of erfc(x) = y is past 26, where erfc's
// asymptotic series settles to a double's digits in a few terms (and a
// double's erfc leaves its normal range).
constexpr double kTailRootLnY = -690;

// The root of -ln erfc(x) = x^2 + ln(x sqrt(pi)) - ln S(x) = -ln y, with
// S = sum (-1)^k (2k-1)!! / (2x^2)^k, by Newton's method in doubles: good to
// a few ulps for ln y < kTailRootLnY.
double TailRoot(double lnY) {
    double x = std::sqrt(-lnY);
    for (int i = 0; i < 8; ++i) {
        const double u = 1 / (2 * x * x);
        double term = 1, sum = 1;
        for (int k = 1; k < 12; ++k) {
            term *= -(2 * k - 1) * u;
            sum += term;
        }
        const double g = x * x + std::log(x * 1.7724538509055160) - std::log(sum) + lnY;
        const double step = g / (2 * x + 1 / x);
        x -= step;
        if (std::fabs(step) <= 1e-17 * x) break;
    }
    return x;
}

// A start for erfc(x) = y, 0 < y < 1/2, from ln y (y may lie below a double's range).
Float ErfcRootStart(const Float& y) {
    const double yd = fmath::ToDouble(y);
    const double lnY = yd > 1e-300 ? std::log(yd) : fmath::ToDouble(Ln(y));
    double x = lnY < kTailRootLnY ? TailRoot(lnY) : std::sqrt(-lnY);
    for (int i = 0; i < 6 && lnY >= kTailRootLnY; ++i) {
        // x^2 + ln(x sqrt(pi)) - ln(1 - 1/(2x^2) + 3/(4x^4)) = -ln y for a large x.
        const double u = 1 / (2 * x * x);
        const double x2 = -lnY - std::log(x * 1.7724538509055160) + std::log1p(-u + 3 * u * u);
        if (x2 <= 0.04) break;
        x = std::sqrt(x2);
    }
    if (yd > 1e-300) {
        // Newton on ln erfc(x) = ln y, inside a bracket of the root: ln erfc
        // is concave and nearly straight against x^2, so steps on the
        // probability itself would crawl (e^(-x^2) / erfc(x) ~ 2x).
        double lo = 0, hi = std::max(2 * x, 30.0);
        if (!(x > lo && x < hi)) x = 1;
        for (int i = 0; i < 60; ++i) {
            const double e = std::erfc(x);
            if (!(e > 0)) {
                hi = x;
                x = (lo + hi) / 2;
                continue;
            }
            const double r = std::log(e) - lnY;
            if (r > 0) lo = x;
            else hi = x;
            // d ln erfc / dx = -2/sqrt(pi) e^(-x^2) / erfc(x).
            double next = x + r * e / (1.1283791670955126 * std::exp(-x * x));
            if (!(next > lo && next < hi)) next = (lo + hi) / 2;
            const bool settled = std::fabs(next - x) <= 1e-15 * x;
            x = next;
            if (settled) break;
        }
    }
    return Float(x);
}

// x >= 0 with erf(x) = t, 0 < t <= 1/2 (so x < 1/2).
Float ErfRoot(const Float& t) {
    ErfTarget erf(false);
    return NewtonInBracket(erf, t, Float(0), Float(0.5), ErfRootStart(t), true);
}

// x > 0 with erfc(x) = y, 0 < y < 1/2 (so x > 0.47).
Float ErfcRoot(const Float& y) {
    ErfTarget erfc(true);
    const Float start = ErfcRootStart(y);
    // A double's erfc underflows there: the tail root is the answer.
    if (!fmath::kRangeTestedFirst && fmath::ToDouble(y) < 1e-300) return start;
    // erfc(x) <= e^(-x^2): the root lies below sqrt(-ln y).
    const Float hi = Trimmed(Sqrt(-Ln(y)) + Float(0.01));
    return NewtonInBracket(erfc, y, Float(0.47), hi, start < hi ? start : Trimmed(hi * g_Half), false);
}

}  // namespace

Float InvErfc(const Float& y) {
    if (fmath::Sign(y) <= 0 || y >= Float(2)) throw CannotBeEvaluatedError();
    if (y > Float(1)) return -InvErfc(Float(2) - y);
    if (y == Float(1)) return Float(0);
    if (y >= g_Half) return ErfRoot(Float(1) - y);
    return ErfcRoot(y);
}

Float InvErf(const Float& y) {
    if (fmath::Abs(y) >= Float(1)) throw CannotBeEvaluatedError();
    if (fmath::Sign(y) < 0) return -InvErf(-y);
    if (fmath::IsZero(y)) return Float(0);
    if (y <= g_Half) return ErfRoot(y);
    return InvErfc(Float(1) - y);
}

// ---- complex arguments ---------------------------------------------------------------

namespace {

// A loss of digits no working digits carry.
constexpr double kLossBeyondAnyDigits = 1e6;

// erf(z) = 2/sqrt(pi) sum t(n), t(0) = z, t(n) = t(n-1) (-z^2) (2n-1) / (n (2n+1)),
// in blocks of up to eight terms over a common integer denominator (one
// division a block), carrying the digits the series cancels beyond those
// kept: its largest terms are about e^(|z|^2), erf about max(1, e^(Im^2 - Re^2)).
class MaclaurinTerms : public IRatioTerms {
public:
    RatioFactors Factors(int n) const override { return {2 * n - 1, static_cast<std::int64_t>(n) * (2 * n + 1)}; }
};

MeteredSum<Complex> ComplErfSeriesSum(const Complex& z) {
    const double re = fmath::ToDouble(z.re), im = fmath::ToDouble(z.im);
    const double lost = (re * re + im * im - std::max(0.0, im * im - re * re)) * 0.4343;
    // (also a |z| beyond a double's range, whose loss is not a number)
    if (!(lost < kLossBeyondAnyDigits)) throw CannotBeEvaluatedError();
    const int digits = WorkDigits() + static_cast<int>(std::ceil(lost)) + 2;
    // -z^2 exactly (the number's products are exact), rounded to the digits carried there.
    const Complex minusZ2(z.im * z.im - z.re * z.re, -((z.re + z.re) * z.im));
    return SumComplexRatioSeries(z, minusZ2, MaclaurinTerms(), SeriesSettledDigits() + 2, digits);
}

Complex ComplErfSeries(const Complex& z) {
    const MeteredSum<Complex> sum = ComplErfSeriesSum(z);
    const Float scale = TwoOverSqrtPi();
    const Complex result = sum.value * scale;
    sum.ReportIn(result, scale);
    return result;
}

// erfc(z) by its asymptotic expansion, Re z >= 0:
// e^(-z^2)/(z sqrt(pi)) sum (2n-1)!! (-1/(2z^2))^n. false where it does not
// reach every part's digits here (the caller takes the fraction or the series).
// Beyond |arg z| = pi/4 the remainder is bounded by the first term left out
// times csc(2 arg z) = |z|^2 / (2 Re z |Im z|) only: it grows toward the
// imaginary axis, where erfc's 1 lies beyond the expansion.
bool ComplErfcAsymptotic(const Complex& z, Complex& result) {
    const double re = fmath::ToDouble(z.re), im = std::fabs(fmath::ToDouble(z.im));
    if (!(re > 0)) return false;
    const Complex z2 = z * z;
    const Complex w = Complex(Float(-0.5)) / z2;
    MeteredSum<Complex> sum = SumAsymptotic(Complex(Float(1)), [&](int n, const Complex& t) {
        return t * (w * Float(2 * n - 1));
    });
    if (im > re) {
        // log10 csc(2 arg z) = log10(|z|^2 / (2 Re z |Im z|)), formed apart
        // where |z|^2 or the quotient would leave a double's range.
        const double ratio = re / im;
        const double cscLog10 = std::log10(im) - std::log10(2 * re) + std::log1p(ratio * ratio) / 2.302585092994046;
        if (!(cscLog10 < kLossBeyondAnyDigits)) return false;
        sum.Widen(static_cast<int>(std::ceil(cscLog10)));
    }
    const Complex factor = Exp(-z2) * InvSqrtPi() / z;
    result = factor * sum.value;
    if (!sum.ReachesIn(result, factor, ResultDigits())) return false;
    sum.ReportIn(result, factor);
    return true;
}

// Laplace's fraction on complex z with Re z >= 1: erfc(z).
class ComplErfcFraction : public IComplSpecFunction {
public:
    explicit ComplErfcFraction(const Complex& z) : m_z(z) {}
    Complex Evaluate() override { return ContinuedFraction(*this); }
    Complex FractionNumerator(int n) override { return Complex(Float(n) * g_Half); }
    Complex FractionDenominator(int) override { return m_z; }
private:
    Complex m_z;
};

// Each part of the fraction settles against its own size; the meter hears
// what each part of the result keeps (and a rerun carries what one lacks).
Complex ComplErfcByFraction(const Complex& z) {
    ComplErfcFraction fraction(z);
    const MeteredSum<Complex> k = MeteredFraction(fraction);
    const Complex reciprocal = Complex(Float(1)) / k.value;
    const Complex factor = Exp(-(z * z)) * InvSqrtPi();
    const Complex result = factor * reciprocal;
    ReportReciprocalIn(result, k, reciprocal, factor);
    return result;
}

enum class Method { Series, Fraction, Asymptotic };

// Re z >= 0. The fraction serves erfc always, and erf = 1 - erfc where erfc
// is small (|e^(-z^2)| below e^-2: its parts then give erf's small
// imaginary part whole, where the series would cancel it away).
Method Choose(const Complex& z, bool forErfc) {
    const double re = fmath::ToDouble(z.re), im = fmath::ToDouble(z.im);
    const double r = std::hypot(re, im);
    if (std::isnan(r)) throw CannotBeEvaluatedError();   // the double build's NaN parts
    if (r >= kAsymptoticLeast && AsymptoticReaches(r)) return Method::Asymptotic;
    const bool erfcSmall = re * re - im * im >= 2;
    if (re >= 1 && r >= 2 && (forErfc || !kCarriesLostDigits || erfcSmall)) return Method::Fraction;
    return Method::Series;
}

// 1 + sign f, its cancellation beside the zeros of erf and erfc recorded
// (the real part of 1 against that of the result).
Complex OnePlus(const Complex& f, int sign) {
    const Complex one(Float(1));
    const Complex result = sign > 0 ? one + f : one - f;
    RecordLoss(one, result);
    return result;
}

Complex ErfcByFractionOrSeries(const Complex& z, bool forErfc) {
    const double re = fmath::ToDouble(z.re);
    if (re >= 1) return forErfc ? ComplErfcByFraction(z) : OnePlus(ComplErfcByFraction(z), -1);
    return forErfc ? OnePlus(ComplErfSeries(z), -1) : ComplErfSeries(z);
}

// Re z >= 0 so far out that |e^(-z^2)| <= e^(-3/4 Re^2) lies below the
// number's range (|Im z| <= Re z / 2): erfc is 0 there, as e^(-x) is.
bool ErfcBelowRange(const Complex& z) {
    const double re = fmath::ToDouble(z.re), im = std::fabs(fmath::ToDouble(z.im));
    return re > 2 * std::sqrt(fmath::kMaxExpArgument) && im <= re / 2;
}

Complex ErfcRightHalf(const Complex& z) {
    if (ErfcBelowRange(z)) return Complex(Float(0));
    switch (Choose(z, true)) {
    case Method::Asymptotic: {
        Complex result;
        if (ComplErfcAsymptotic(z, result)) return result;
        return ErfcByFractionOrSeries(z, true);
    }
    case Method::Fraction: return ComplErfcByFraction(z);
    default: return OnePlus(ComplErfSeries(z), -1);
    }
}

Complex ErfRightHalf(const Complex& z) {
    if (ErfcBelowRange(z)) return Complex(Float(1));
    switch (Choose(z, false)) {
    case Method::Asymptotic: {
        Complex result;
        if (ComplErfcAsymptotic(z, result)) return OnePlus(result, -1);
        return ErfcByFractionOrSeries(z, false);
    }
    case Method::Fraction: return OnePlus(ComplErfcByFraction(z), -1);
    default: return ComplErfSeries(z);
    }
}

// erf and erfc at x + i eps with eps below the working digits beside x:
// f'(x) = -+2/sqrt(pi) e^(-x^2), f''(x) = -2x f'(x).
Jet<Float> ErfJet(const Float& x, bool complement) {
    const Float slope = Trimmed(TwoOverSqrtPi() * ExpMinusSquare(fmath::Abs(x)));
    const Float signedSlope = complement ? -slope : slope;
    // (2x itself may lie beyond the number's range where the slope is 0.)
    const Float curvature = fmath::IsZero(slope) ? Float(0) : Trimmed(-(x + x) * signedSlope);
    return Jet<Float>{complement ? Erfc(x) : Erf(x), signedSlope, curvature, true};
}

// The same at eps + iy with eps below the working digits beside y:
// erf(iy) = i erfi(y), erfi(y) = 2/sqrt(pi) e^(y^2) D(y) (D Dawson's integral),
// f'(iy) = -+2/sqrt(pi) e^(y^2), f''(iy) = -2iy f'(iy). The kernels would
// hold eps only to the digits their route keeps of it. false where e^(y^2)
// lies beyond the number's range.
bool ErfBesideImaginaryAxis(const Complex& z, bool complement, Complex& result) {
    const double y2 = fmath::ToDouble(z.im) * fmath::ToDouble(z.im);
    if (!(y2 < fmath::kMaxExpArgument)) return false;
    return ByTinyRealPart(z, [&](const Complex& iy) {
        const Float y = iy.im;
        const Float growth = Trimmed(TwoOverSqrtPi() * Exp(Trimmed(y * y)));
        const Float erfi = Trimmed(growth * Dawson(y));
        const Float slope = complement ? -growth : growth;
        const Complex value = complement ? Complex(Float(1), -erfi) : Complex(Float(0), erfi);
        return Jet<Complex>{value, Complex(slope), Complex(Float(0), Trimmed(-(y + y) * slope)), true};
    }, result);
}

}  // namespace

Value ComplErf(const Value& z) {
    if (z.IsReal()) return Value(Erf(z.GetFloat()));
    const Complex w = Complex::Of(z);
    Complex shifted;
    if (ByTinyImaginaryPart(w, [](const Float& x) { return ErfJet(x, false); }, shifted)) return shifted.ToValue();
    if (ErfBesideImaginaryAxis(w, false, shifted)) return shifted.ToValue();
    if (fmath::Sign(w.re) < 0) return (-ErfRightHalf(-w)).ToValue();
    return ErfRightHalf(w).ToValue();
}

Value ComplErfc(const Value& z) {
    if (z.IsReal()) return Value(Erfc(z.GetFloat()));
    const Complex w = Complex::Of(z);
    Complex shifted;
    if (ByTinyImaginaryPart(w, [](const Float& x) { return ErfJet(x, true); }, shifted)) return shifted.ToValue();
    if (ErfBesideImaginaryAxis(w, true, shifted)) return shifted.ToValue();
    if (fmath::Sign(w.re) < 0) return OnePlus(ErfRightHalf(-w), 1).ToValue();
    return ErfcRightHalf(w).ToValue();
}

// ---- Dawson's integral ------------------------------------------------------------------

namespace {

// sum x^(2n+1) / (n! (2n+1)): term n is term n-1 times x^2 (2n-1) / (n (2n+1)).
class DawsonSeriesTerms : public IRatioTerms {
public:
    RatioFactors Factors(int n) const override { return {2 * n - 1, static_cast<std::int64_t>(n) * (2 * n + 1)}; }
};

// 1/(2x) sum (2n-1)!! / (2x^2)^n.
Float DawsonAsymptotic(const Float& ax) {
    // Past 10^WorkDigits() the terms after 1 lie below the digits (and 2x^2
    // may lie beyond the number's range).
    if (Magnitude(ax) > WorkDigits()) return Div(Div(Float(1), ax), Float(2));
    const Float w = Div(Float(1), (Float(2) * ax * ax));
    const MeteredSum<Float> sum = SumToSmallestTerm(w, 2, -1);
    sum.Report();
    return Div(sum.value, (ax + ax));
}

}  // namespace

Float Dawson(const Float& x) {
    if (fmath::IsZero(x)) return Float(0);
    const Float ax = Trimmed(fmath::Abs(x));
    Float r;
    if (Large(ax, AsymptoticFrom())) {
        r = DawsonAsymptotic(ax);
    } else {
        const Float sum = SumRatioSeries(ax, ax * ax, DawsonSeriesTerms(), SeriesSettledDigits());
        r = Trimmed(ExpMinusSquare(ax) * sum);
    }
    return fmath::Sign(x) < 0 ? -r : r;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
