// Gamma, log-gamma, gamma ratios and beta.
//
// Method, real x:
//   x = 1, 2        ln Gamma is exactly 0.
//   double build    ln |Gamma(x)| of the double (GammaOfDouble.cpp, to an ulp).
//   beside 1 and 2  ln Gamma(1 + e) = -gamma e + sum (-1)^k zeta(k) e^k / k and
//                   ln Gamma(2 + e) = (1 - gamma) e + sum (-1)^k (zeta(k) - 1) e^k / k,
//                   e exact, |e| < 1e-9 (zeta(k) at the working digits, a few
//                   terms); relative to the result.
//   x >= 25         Stirling's series (x - 1/2) ln x - x + ln(2 pi)/2
//                   + sum B_2k / (2k (2k-1) x^(2k-1)) by Horner's rule, the
//                   number of terms (at most 25) chosen from x; any x, no
//                   per-unit cost (ln Gamma(1e12) at once).
//   0 < x < 25      shifted up: ln Gamma(x) = ln Gamma(x + n) - ln(x (x+1)
//                   ... (x+n-1)), one logarithm of the product.
//   x < 0           reflection Gamma(x) = pi / (sin(pi x) Gamma(1 - x)), the
//                   sine of the exactly reduced argument.
//   Gamma(n), n <= 50 a positive integer: the exact factorial.
// Ratios go through (sign, ln |Gamma|) so that neither overflows before the
// quotient; poles are taken as limits where these are finite.
// Beta: an integer argument m <= 25 gives (m-1)! / (x)_m; arguments above
// -25 are shifted to a + n, b + m >= 25, B(a, b) = B(a + n, b + m)
// (a + b)_(n+m) / ((a)_n (b)_m), and ln B(a + n, b + m) takes one Stirling
// evaluation of its three Gammas (three logarithms, no reflection); the
// rest through (sign, ln |Gamma|). The double build takes ln |Gamma| in long
// double first where the three are small (BetaInLongDouble), and a small
// shape beside one above Stirling's start as Gamma times the large ratio.
// The start 25 is where the default digits' 25 terms reach them: at every
// digit count Stirling's series starts where its table's terms reach the
// digits (StirlingFrom(), derived once per digit count from the table), and
// the loss meter hears of the shift's difference.
// Accuracy: AP build about 40 digits relative (the entry point runs the
// kernel again at more digits where the shift's difference cancels); double
// build: ln Gamma and Gamma about an ulp (in long double, GammaOfDouble.cpp),
// Gamma growing as x ln x for large x (the function's own condition number).
//
// Complex z: the principal log-gamma by the same shift (one logarithm of the
// product, its branch fixed by the sum of the factors' arguments) and
// Stirling's series for Re z >= 25; for Re z < 1/2 the reflection
//   lngamma(z) = ln pi - logsin(pi z) - lngamma(1 - z),
//   logsin(pi z) = -ln 2 + i pi/2 - i pi z + ln(1 - e^(2 pi i z))  (Im z >= 0),
// the analytic branch in the upper half plane, and its conjugate below.
// Gamma(z) within 1/2 of a pole -n (n <= 64): Gamma(1 + u) / (z (z+1) ...
// (z+n-1) u), u = z + n, each factor keeping its parts; ratios and beta
// with an argument there from the values (|Re| < 150, |Im| < 1/2).
// Otherwise Gamma(z) = exp(lngamma(z)), ratios and beta likewise; a part of the result
// far below the other (beside the real axis) comes from the cosine or sine
// of a phase beside a multiple of pi/2 and goes to the loss meter, so that
// the entry point's rerun gives each part its digits.
#include "specfun/gamma/GammaFunctions.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/ThreadCache.h"
#include "specfun/gamma/Zeta.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// B_2k / (2k (2k - 1)), k = 1, 2, ...: 25 of them at the default digits
// (enough at x = 25 and beyond), and at more digits, made at a multiple of
// 50 digits, as many as serve them from the x where the series starts
// (StirlingFrom()): about 0.6 a digit, which puts that start at about half
// the digits, where the shift's products and the series' terms cost about
// the same (130 terms from 37 at 100 digits cost 4.5 times as much to make
// and more a call). One table a thread and digit step (a number's copies
// share it through a count that is not atomic), never changed once made.
constexpr int kDefaultStirlingTerms = 25;
constexpr int kMostStirlingTerms = 130;
constexpr double kStirlingTermsADigit = 0.6;
constexpr int kDigitStep = 50;

struct StirlingTable {
    std::vector<Float> coefficients;
    std::vector<double> inDoubles;   // for the terms a double carries and for counting them
};

// The digits a table is made at: the default ones, or the working digits
// rounded up to a multiple of kDigitStep (a thread keeps one table a step).
int TableDigits() {
    const int digits = WorkDigits();
    return digits <= kDefaultWorkDigits ? kDefaultWorkDigits : (digits + kDigitStep - 1) / kDigitStep * kDigitStep;
}

int StirlingTermsAt(int digits) {
    if (digits == kDefaultWorkDigits) return kDefaultStirlingTerms;
    return std::min(kMostStirlingTerms, static_cast<int>(std::ceil(kStirlingTermsADigit * digits)));
}

StirlingTable MakeStirlingTable(int digits) {
    const WorkPrecision precision(digits);
    const int count = StirlingTermsAt(digits);
    StirlingTable made;
    for (int k = 1; k <= count; ++k) {
        const Float denominator(static_cast<long long>(2 * k) * (2 * k - 1));
        made.coefficients.push_back(Div(BernoulliB(2 * k), denominator));
        made.inDoubles.push_back(fmath::ToDouble(made.coefficients.back()));
    }
    return made;
}

const StirlingTable& StirlingTableAtWorkDigits() {
    static const ThreadCache<StirlingTable> table;
    return table.At(TableDigits(), MakeStirlingTable);
}

}  // namespace

const std::vector<Float>& StirlingCoefficients() { return StirlingTableAtWorkDigits().coefficients; }

namespace {

// The least x from which the table's series reaches the digits: the query
// ExpansionReaches(its smallest term at x, 0, digits + 2) in closed form
// (term k, |c_k| / x^(2k-1), lies below 10^-(digits + 2) from x =
// 10^((log10 |c_k| + digits + 2) / (2k - 1))), |c_k| from |B_2k| ~
// 2 (2k)! / (2 pi)^2k (the table itself is not made for it): 25 at the
// default digits (its 25 terms).
int StirlingReach(int digits) {
    constexpr double kLog10TwoPi = 0.798179868358115;
    const int terms = StirlingTermsAt(TableDigits());
    double best = 1e300;
    for (int k = 1; k <= terms; ++k) {
        const double log10c = std::log10(2.0) + LnGammaOfDouble(2.0 * k + 1) / std::log(10.0) - 2 * k * kLog10TwoPi -
                              std::log10(2.0 * k * (2 * k - 1));
        best = std::min(best, (log10c + digits + 2) / (2 * k - 1));
    }
    const double from = std::ceil(std::pow(10.0, best));
    // The shift costs one product a unit: beyond this the digits are refused.
    constexpr double kLongestShift = 20000;
    return from > kLongestShift ? 0 : static_cast<int>(from);
}

}  // namespace

int StirlingFrom() {
    const int digits = WorkDigits();
    int from = 0;
    if (digits == kDefaultWorkDigits) {
        static const int atDefault = StirlingReach(kDefaultWorkDigits);   // once: no cost a call
        from = atDefault;
    } else {
        static const ThreadCache<int> reach;
        from = reach.At(digits, StirlingReach);
    }
    if (from == 0) throw CannotBeEvaluatedError();
    // Not below the other kernels' start (where the double build's few
    // digits would let psi's sum begin too soon to settle).
    return std::max(kStirlingFrom, from);
}

namespace {

constexpr int kExactFactorialUpTo = 50;

bool IsExactFactorial(const Float& x) { return IsPositiveInteger(x) && x <= Float(kExactFactorialUpTo); }

Float HalfLn2Pi() { return Trimmed(Ln2Pi() * g_Half); }

const std::vector<double>& StirlingCoefficientsInDoubles() { return StirlingTableAtWorkDigits().inDoubles; }

// The number of Stirling terms that reach the working digits at x >=
// StirlingFrom(), less those below 10^-(WorkDigits() - 2 - spareDigits) of the sum (about
// 1/(12 x)).
int StirlingTermCount(double x, int available, int spareDigits) {
    const std::vector<double>& c = StirlingCoefficientsInDoubles();
    if (!(x < 1e300)) return 1;
    const double lnx = std::log10(x);
    const double floor = -std::log10(12 * x) - (WorkDigits() - 2 - spareDigits);
    int count = 1;
    while (count < available && count < static_cast<int>(c.size()) &&
           std::log10(std::fabs(c[count])) - (2 * count + 1) * lnx >= floor)
        ++count;
    return count;
}

// Digits a double keeps of the small terms it sums.
constexpr int kDoubleDigits = 15;

// The sum of Stirling's correction terms at x >= StirlingFrom(), by
// Horner's rule in 1/x^2 over the terms the working digits need; the terms
// below a double's digits of the sum are summed in doubles. Nearer the
// origin the table's terms stop short of the digits: refused, never cut.
Float StirlingSum(const Float& x) {
    const std::vector<Float>& c = StirlingCoefficients();
    const double xd = fmath::ToDouble(x);
    if (xd < StirlingFrom()) throw CannotBeEvaluatedError();
    const int count = StirlingTermCount(xd, static_cast<int>(c.size()), 0);
    const int exact = StirlingTermCount(xd, count, kDoubleDigits);
    const Float inverse = Div(Float(1), x);
    const Float inverseSquare = Trimmed(inverse * inverse);
    Float sum = c[exact - 1];
    if (count > exact) {
        // c_(exact+1) + c_(exact+2) t + ... in doubles, t = 1/x^2.
        const std::vector<double>& d = StirlingCoefficientsInDoubles();
        const double t = 1 / (xd * xd);
        double tail = d[count - 1];
        for (int k = count - 2; k >= exact; --k) tail = tail * t + d[k];
        sum = Trimmed(sum + Trimmed(Float(tail) * inverseSquare));
    }
    for (int k = exact - 2; k >= 0; --k) sum = Trimmed(sum * inverseSquare) + c[k];
    return Trimmed(sum * inverse);
}

// ln Gamma(x) for x >= StirlingFrom().
Float StirlingLnGamma(const Float& x) {
    return Trimmed((x - g_Half) * Ln(x) - x + HalfLn2Pi() + StirlingSum(x));
}

// The shift n that brings x into the Stirling range, and the product
// x (x + 1) ... (x + n - 1).
int ShiftCount(const Float& x) {
    const double d = fmath::ToDouble(x);
    // A decimal number beyond a double's range needs none (Stirling's
    // series is its first term there); an infinity or NaN (the double
    // build past its range) has no shift.
    if (fmath::kBeyondDoubleRange && std::isinf(d) && IsPositive(x)) return 0;
    if (!std::isfinite(d)) throw CannotBeEvaluatedError();
    const int from = StirlingFrom();
    return d >= from ? 0 : static_cast<int>(std::ceil(from - d));
}

// x = p / 10^d with |p| < 10^9 and d <= 4 (a number as typed, like 0.37).
bool AsShortDecimal(const Float& x, std::int64_t& p, int& d) {
    static const Float powers[] = {fmath::KeptForProcess(Float(1)), fmath::KeptForProcess(Float(10)),
                                   fmath::KeptForProcess(Float(100)), fmath::KeptForProcess(Float(1000)),
                                   fmath::KeptForProcess(Float(10000))};
    static const Float limit = fmath::KeptForProcess(Float(1e9));
    if (!(fmath::Abs(x) < limit)) return false;
    for (d = 0; d < 5; ++d) {
        const Float scaled = d == 0 ? x : x * powers[d];
        if (fmath::IsIntegral(scaled)) {
            p = std::llround(fmath::ToDouble(scaled));
            return true;
        }
    }
    return false;
}

Float RisingProduct(const Float& x, int n) {
    std::int64_t p = 0;
    int d = 0;
    // Only the decimal number gains: a double multiplies as fast, and its
    // power of ten would add a rounding.
    if (!kCheapOperations && n > 1 && AsShortDecimal(x, p, d) && d * n <= 280) {
        // The factors p + j 10^d, several at a time in 64-bit integers; then 10^(-d n).
        static const std::int64_t steps[] = {1, 10, 100, 1000, 10000};
        constexpr std::int64_t kLargest = std::int64_t(1) << 62;
        Float product(1);
        std::int64_t group = 1;
        for (int j = 0; j < n; ++j) {
            const std::int64_t factor = p + j * steps[d];
            std::int64_t next = 0;
            if (__builtin_mul_overflow(group, factor, &next) || next > kLargest || next < -kLargest) {
                product = Trimmed(product * fmath::FromInt(group));
                next = factor;
            }
            group = next;
        }
        product = Trimmed(product * fmath::FromInt(group));
        return d == 0 ? product : Div(product, FloatIntPower(Float(10), d * n));
    }
    Float product(1);
    Float factor = x;
    const Float one(1);
    for (int j = 0; j < n; ++j) {
        product = Trimmed(product * factor);
        factor += one;
    }
    return product;
}

// ln(1 + t) to the working precision relative to the result, also for small t.
Float LnOnePlus(const Float& t) {
    if constexpr (fmath::kFunctionsTakeMorePlaces) {
        const int lost = IsZero(t) ? 0 : -DecimalExponent(t);
        return Trimmed(Ln(Float(1) + t, WorkDigits() + (lost > 0 ? lost : 0)));
    } else {
        return fmath::Log1p(t);
    }
}

// ln(Gamma(a) / Gamma(a + b)) for a and a + b >= StirlingFrom(), as
// -(a - 1/2) ln(1 + b/a) - b ln(a + b) + b + S(a) - S(a + b), with S the
// Stirling sums: no cancellation of the two logarithms of size a ln a.
Float LnRatioOfLarge(const Float& a, const Float& b) {
    const Float sum = a + b;
    return Trimmed(-(a - g_Half) * LnOnePlus(Div(b, a)) - b * Ln(sum) + b + StirlingSum(a) - StirlingSum(sum));
}

// zeta(k) - 1, k = 2 ... 26, in doubles.
constexpr double kZetaMinusOne[] = {
    6.4493406684822644e-1, 2.0205690315959429e-1, 8.2323233711138192e-2,
    3.6927755143369926e-2, 1.7343061984449140e-2, 8.3492773819228268e-3,
    4.0773561979443394e-3, 2.0083928260822144e-3, 9.9457512781808534e-4,
    4.9418860411946456e-4, 2.4608655330804830e-4, 1.2271334757848915e-4,
    6.1248135058704829e-5, 3.0588236307020494e-5, 1.5282259408651872e-5,
    7.6371976378997623e-6, 3.8172932649998399e-6, 1.9082127165539389e-6,
    9.5396203387279611e-7, 4.7693298678780646e-7, 2.3845050272773299e-7,
    1.1921992596531107e-7, 5.9608189051259480e-8, 2.9803503514652280e-8,
    1.4901554828365041e-8,
};
constexpr int kLastZeta = 26;

// The arbitrary-precision build within 1e-9 of 1 or 2 (e = x - 1 or x - 2,
// exact): the same series with zeta(k) at the working digits, a few terms
// (each 1e-9 below the last), so no digit is lost however close x lies.
// At the default digits, whose coefficients (-1)^k zeta(k) / k and
// (-1)^k (zeta(k) - 1) / k are stored digits (LnGammaZeroSeries.inc, written
// by tests/data/gen_lngamma_zero_series.py), within 1e-3 (up to 14 terms:
// cheaper than the shifted Stirling sum there, and no rerun).
#include "specfun/gamma/LnGammaZeroSeries.inc"

struct BesideZerosSeries {
    std::vector<Float> besideOne, besideTwo;   // index k - 2
};

const BesideZerosSeries& SeriesAtDefaultDigits() {
    static const BesideZerosSeries series = [] {
        BesideZerosSeries made;
        for (int i = 0; i < kLnGammaZeroTerms; ++i) {
            made.besideOne.push_back(FromText(kBesideOneText[i]));
            made.besideTwo.push_back(FromText(kBesideTwoText[i]));
        }
        fmath::KeepEachForProcess(made.besideOne);
        fmath::KeepEachForProcess(made.besideTwo);
        return made;
    }();
    return series;
}

std::optional<Float> LnGammaBesideExactZeros(const Float& x) {
    constexpr int kCloseMagnitude = -9;
    constexpr double kTabledReach = 1e-3;
    const bool tabled = WorkDigits() <= kDefaultWorkDigits;
    // A double's look first: ordinary arguments pay no exact differences.
    const double xd = fmath::ToDouble(x);
    const double reach = tabled ? kTabledReach : 1e-8;
    if (!(std::fabs(xd - 1) < reach || std::fabs(xd - 2) < reach)) return std::nullopt;
    const Float one(1), two(2);
    const bool nearOne = tabled ? std::fabs(xd - 1) < reach : Magnitude(x - one) < kCloseMagnitude;
    const Float e = nearOne ? x - one : x - two;
    if (!nearOne && !tabled && !(Magnitude(e) < kCloseMagnitude)) return std::nullopt;
    const Float gamma = EulerGamma();
    const Float first = Trimmed(e * (nearOne ? -gamma : one - gamma));
    Float power = e;
    SumLimits limits;
    if (tabled) {
        const std::vector<Float>& c = nearOne ? SeriesAtDefaultDigits().besideOne : SeriesAtDefaultDigits().besideTwo;
        limits.maxTerms = kLnGammaZeroTerms + 1;   // a sum unsettled there is refused
        const MeteredSum<Float> s = SumConvergent(first, [&](int n, const Float&) {
            power = Trimmed(power * e);
            return Trimmed(c[n - 1] * power);
        }, limits);
        s.Report();
        return s.value;
    }
    const MeteredSum<Float> s = SumConvergent(first, [&](int n, const Float&) {
        const int k = n + 1;
        power = Trimmed(power * e);
        const Float zeta = nearOne ? ZetaInteger(k) : Trimmed(ZetaInteger(k) - one);
        return Div(Trimmed(zeta * power), Float(k % 2 == 0 ? k : -k));
    });
    s.Report();
    return s.value;
}

}  // namespace

double ZetaMinusOne(int k) { return k >= 2 && k <= kLastZeta ? kZetaMinusOne[k - 2] : 0; }

Float LnGamma(const Float& x) {
    if (!IsPositive(x)) throw CannotBeEvaluatedError();
    if constexpr (fmath::kDoubleRoutines) return Float(LnGammaOfDouble(fmath::ToDouble(x)));   // to an ulp
    const Float one(1), two(2);
    if (x == one || x == two) return Float(0);
    // Beside the zeros the decimal number carries the zeta series' digits.
    if (const auto nearZero = LnGammaBesideExactZeros(x)) return *nearZero;
    const int n = ShiftCount(x);
    if (n == 0) return StirlingLnGamma(x);
    const Float large = StirlingLnGamma(x + Float(n));
    const Float result = Trimmed(large - Ln(RisingProduct(x, n)));
    RecordLoss(large, result);
    return result;
}

Float LnAbsGamma(const Float& x, int& sign) {
    if (IsNonPositiveInteger(x)) throw CannotBeEvaluatedError();
    if (IsPositive(x)) {
        sign = 1;
        return LnGamma(x);
    }
    if constexpr (fmath::kDoubleRoutines) return Float(LnGammaOfDouble(fmath::ToDouble(x), sign));
    // |Gamma(x)| = pi / (|sin(pi x)| Gamma(1 - x)).
    const Float sine = SinPi(x);
    sign = fmath::Sign(sine);
    return Trimmed(Ln(Pi()) - Ln(fmath::Abs(sine)) - LnGamma(Float(1) - x));
}

Float Gamma(const Float& x) {
    if (IsNonPositiveInteger(x)) throw CannotBeEvaluatedError();
    if (IsExactFactorial(x)) {
        return FloatFactorial(static_cast<int>(ToInt64(x) - 1));
    }
    // The double's: e^(ln Gamma) in long double, within about an ulp (a
    // double's e^(ln Gamma(x + n)) would keep |ln Gamma(x + n)| ulps of it).
    if constexpr (fmath::kDoubleRoutines) return fmath::Finite(Float(GammaOfDouble(fmath::ToDouble(x))));
    if (IsNegative(x)) {
        const Float oneMinus = Float(1) - x;
        return Div(Pi(), (SinPi(x) * Gamma(oneMinus)));
    }
    const int n = ShiftCount(x);
    if (n == 0) return Trimmed(Exp(StirlingLnGamma(x)));
    return Div(Exp(StirlingLnGamma(x + Float(n))), RisingProduct(x, n));
}

Float GammaRatio(const Float& a, const Float& b) {
    const bool aPole = IsNonPositiveInteger(a);
    const bool bPole = IsNonPositiveInteger(b);
    if (aPole && bPole) {
        // The limit (-1)^(a-b) (-b)! / (-a)!.
        const Float one(1);
        const Float magnitude = GammaRatio(one - b, one - a);
        return IsOdd(a - b) ? -magnitude : magnitude;
    }
    if (bPole) return Float(0);
    if (aPole) throw CannotBeEvaluatedError();
    if (IsExactFactorial(a) && IsExactFactorial(b)) return Div(Gamma(a), Gamma(b));
    // Both large: no difference of two logarithms of size x ln x (the
    // double's would keep only 1e-16 x ln x of the ratio's). Large for the
    // digits in force: a rerun's series starts further out.
    const Float from(StirlingFrom());
    if (a >= from && b >= from) return Exp(-LnRatioOfLarge(b, Trimmed(a - b)));
    int signA = 1, signB = 1;
    const Float lnA = LnAbsGamma(a, signA);
    const Float lnB = LnAbsGamma(b, signB);
    const Float magnitude = Exp(lnA - lnB);
    return signA == signB ? magnitude : -magnitude;
}

namespace {

// Beta's arguments above this are shifted by rising products, not reflected.
constexpr int kShiftedFrom = -kStirlingFrom;
// A positive integer argument up to this gives beta as (m-1)! / (x)_m.
constexpr int kIntegerFormUpTo = kStirlingFrom;

// ln B(a, b) for a, b >= 25: one Stirling evaluation for the smaller and
// the ratio of the larger's Gammas, without the large logarithms that cancel.
Float LnBetaOfLarge(const Float& a, const Float& b) {
    const Float& larger = a > b ? a : b;
    const Float& smaller = a > b ? b : a;
    return Trimmed(StirlingLnGamma(smaller) + LnRatioOfLarge(larger, smaller));
}

// B(a, b) as B(a + n, b + m) (a + b)_(n+m) / ((a)_n (b)_m) with a + n and
// b + m at least 25, split into ln B(a + n, b + m) and the products' ratio as
// numerator and denominator: one Stirling evaluation of the three Gammas
// (the reflection is not needed above kShiftedFrom). No argument is a pole.
struct ShiftedBeta {
    Float lnLarge;
    Float numerator;
    Float denominator;
};

ShiftedBeta ShiftBeta(const Float& a, const Float& b) {
    const int n = ShiftCount(a), m = ShiftCount(b);
    ShiftedBeta r;
    r.lnLarge = LnBetaOfLarge(a + Float(n), b + Float(m));
    r.numerator = RisingProduct(a + b, n + m);
    r.denominator = Trimmed(RisingProduct(a, n) * RisingProduct(b, m));
    return r;
}

bool Shiftable(const Float& a, const Float& b) {
    const Float from(kShiftedFrom);
    static const Float beyondDoubles = fmath::KeptForProcess(Float(1e300));   // ShiftCount reads the arguments as doubles
    return a > from && b > from && a < beyondDoubles && b < beyondDoubles;
}

// The double build's B(a, b) from ln |Gamma| in long double, where the
// three logarithms are small enough that their sum keeps a double's digits:
// its error, about 2^-64 of their sizes, is the result's relative one (at
// most about 2 units of the double's last place); none beyond.
std::optional<Float> BetaInLongDouble(const Float& a, const Float& b) {
    constexpr long double kLargestLnSizes = 8192;
    const long double la = fmath::ToDouble(a), lb = fmath::ToDouble(b);
    int signA = 1, signB = 1, signSum = 1;
    const long double lnA = LnAbsGammaLong(la, signA), lnB = LnAbsGammaLong(lb, signB),
                      lnSum = LnAbsGammaLong(la + lb, signSum);
    if (!(std::fabs(lnA) + std::fabs(lnB) + std::fabs(lnSum) < kLargestLnSizes)) return std::nullopt;
    return fmath::Finite(Float(static_cast<double>(signA * signB * signSum * std::exp(lnA + lnB - lnSum))));
}

// The positive integer argument of beta that the integer form takes, or 0.
int IntegerArgument(const Float& a, const Float& b) {
    const Float limit(kIntegerFormUpTo);
    const bool aInteger = IsPositiveInteger(a) && a <= limit;
    const bool bInteger = IsPositiveInteger(b) && b <= limit;
    if (!aInteger && !bInteger) return 0;
    const Float& m = aInteger && (!bInteger || a <= b) ? a : b;
    return static_cast<int>(std::lround(fmath::ToDouble(m)));
}

}  // namespace

Float Beta(const Float& a, const Float& b) {
    const Float sum = a + b;
    const bool aPole = IsNonPositiveInteger(a);
    const bool bPole = IsNonPositiveInteger(b);
    if (aPole && bPole) throw CannotBeEvaluatedError();
    // One pole: finite only with a pole of a + b, Gamma(b) Gamma(a) / Gamma(a + b).
    if (aPole) return Trimmed(Gamma(b) * GammaRatio(a, sum));
    if (bPole) return Trimmed(Gamma(a) * GammaRatio(b, sum));
    if (IsNonPositiveInteger(sum)) return Float(0);
    const int m = IntegerArgument(a, b);
    if constexpr (fmath::kDoubleRoutines) {
        // (Two integers keep the integer form: one rounding of an exact quotient.)
        if (m == 0 || !IsInteger(sum))
            if (const std::optional<Float> beta = BetaInLongDouble(a, b)) return *beta;
    }
    if (m != 0) {
        // B(x, m) = (m-1)! / (x (x+1) ... (x+m-1)).
        const Float& x = IsPositiveInteger(a) && a == Float(m) ? b : a;
        return Div(FloatFactorial(m - 1), RisingProduct(x, m));
    }
    if constexpr (fmath::kDoubleRoutines) {
        // A positive shape below Stirling's start beside one at or above it
        // (B(1e-300, 1e200) = 1e300, B(2.5, 1e100)): Gamma of the small one
        // times the large one's ratio, which leaves no digit of ln B to an
        // exponential (|ln B| ulps) and forms no rising product beyond the
        // double's range.
        const Float& larger = a > b ? a : b;
        const Float& smaller = a > b ? b : a;
        if (IsPositive(smaller) && smaller < Float(kStirlingFrom) && larger >= Float(StirlingFrom()))
            return fmath::Finite(Trimmed(Gamma(smaller) * Exp(LnRatioOfLarge(larger, smaller))));
    }
    if (Shiftable(a, b)) {
        const ShiftedBeta s = ShiftBeta(a, b);
        const Float direct = Trimmed(Exp(s.lnLarge) * Div(s.numerator, s.denominator));
        const double size = fmath::ToDouble(direct);
        if (fmath::kRangeTestedFirst || (std::isfinite(size) && size != 0)) return direct;
        // The double's products left its range (B(1e-300, 1e5) = 1e300 is
        // 1e-101 1e125 / 1e-277): the same by logarithms.
        const int sign = fmath::Sign(s.numerator) * fmath::Sign(s.denominator);
        const Float magnitude = Exp(Trimmed(s.lnLarge + Ln(fmath::Abs(s.numerator)) - Ln(fmath::Abs(s.denominator))));
        return sign > 0 ? magnitude : -magnitude;
    }
    const Float& larger = a > b ? a : b;
    const Float& smaller = a > b ? b : a;
    const Float stirlingFrom(StirlingFrom());
    if (IsNegative(smaller) && larger >= stirlingFrom && Float(1) - smaller >= stirlingFrom && sum < -smaller) {
        // A large negative b beside a large a: Gamma(b) = pi / (sin(pi b)
        // Gamma(1 - b)) makes B = Gamma(a) / Gamma(1 - b) pi / (sin(pi b)
        // Gamma(a + b)), its large Gammas one ratio (1 - b = a + (1 - a - b)
        // lies near a), where ln Gamma(a) + ln |Gamma(b)| would cancel.
        int sign = 1;
        const Float lnMagnitude = Trimmed(LnRatioOfLarge(larger, Float(1) - sum) - LnAbsGamma(sum, sign));
        const Float value = Div(Trimmed(Pi() * Exp(lnMagnitude)), SinPi(smaller));
        return sign > 0 ? value : -value;
    }
    if (larger >= stirlingFrom && sum >= stirlingFrom) {
        // Gamma(smaller) Gamma(larger) / Gamma(larger + smaller), the ratio without
        // forming the two large logarithms.
        int sign = 1;
        const Float magnitude = Exp(Trimmed(LnAbsGamma(smaller, sign) + LnRatioOfLarge(larger, smaller)));
        return sign > 0 ? magnitude : -magnitude;
    }
    int signA = 1, signB = 1, signSum = 1;
    const Float ln = LnAbsGamma(a, signA) + LnAbsGamma(b, signB) - LnAbsGamma(sum, signSum);
    const Float magnitude = Trimmed(Exp(ln));
    return signA * signB * signSum > 0 ? magnitude : -magnitude;
}

Float LnBeta(const Float& a, const Float& b) {
    if (!IsPositive(a) || !IsPositive(b)) throw CannotBeEvaluatedError();
    if (!Shiftable(a, b)) return Trimmed(LnGamma(a) + LnGamma(b) - LnGamma(a + b));
    const ShiftedBeta s = ShiftBeta(a, b);
    const Float ratio = Div(s.numerator, s.denominator);
    // The ratio leaves the double's range only for arguments near its least.
    const double d = fmath::ToDouble(ratio);
    if (d > 0 && d < 1e300 && d > 1e-300) return Trimmed(s.lnLarge + Ln(ratio));
    return Trimmed(s.lnLarge + Ln(s.numerator) - Ln(s.denominator));
}

// ---- complex arguments ------------------------------------------------------------------

namespace {

Complex StirlingLnGamma(const Complex& w) {
    const std::vector<Float>& c = StirlingCoefficients();
    const Complex inverse = Complex(Float(1)) / w;
    const Complex inverseSquare = inverse * inverse;
    Complex power = inverse;
    const MeteredSum<Complex> sum = SumConvergent(power * c[0], [&](int k, const Complex&) {
        if (k >= static_cast<int>(c.size())) return Complex();
        power *= inverseSquare;
        return power * c[static_cast<std::size_t>(k)];
    });
    sum.Report();
    return (w - Complex(Float(0.5))) * Ln(w) - w + Complex(HalfLn2Pi()) + sum.value;
}

// ln of x (x+1) ... (x+n-1) on the branch of the sum of the factors' logarithms.
Complex LnRisingProduct(const Complex& z, int n) {
    Complex product(Float(1));
    double argumentSum = 0;
    const double x = fmath::ToDouble(z.re), y = fmath::ToDouble(z.im);
    for (int j = 0; j < n; ++j) {
        product *= z + Complex(Float(j));
        argumentSum += std::atan2(y, x + j);
    }
    Complex ln = Ln(product);
    const double turns = std::round((argumentSum - fmath::ToDouble(ln.im)) / (2 * 3.14159265358979323846));
    if (turns != 0) ln.im = Trimmed(ln.im + Float(2 * turns) * Pi());
    return ln;
}

Complex Conjugate(const Complex& z) { return {z.re, -z.im}; }

bool IsPole(const Complex& z) { return z.IsReal() && IsNonPositiveInteger(z.re); }

// c_k = (-1)^k zeta(k) / k for k = 2, 3, ...: ln Gamma(1 + u) = -gamma u + sum c_k u^k;
// enough terms for |u| <= kNearOne at `digits`; once a thread and digit step.
std::vector<Float> MakeLnGammaOnePlusCoefficients(int digits) {
    const WorkPrecision precision(digits);
    std::vector<Float> c;
    for (int k = 2; k <= digits + 3; ++k) {
        const Float term = Div(ZetaInteger(k), Float(k));
        c.push_back(k % 2 == 0 ? term : -term);
    }
    return c;
}

}  // namespace

const std::vector<Float>& LnGammaOnePlusCoefficients() {
    static const ThreadCache<std::vector<Float>> table;
    return table.At(TableDigits(), MakeLnGammaOnePlusCoefficients);
}

namespace {

// ln Gamma(1 + u) for |u| <= kNearOne: -gamma u + sum_{k>=2} c_k u^k,
// terms falling like |u|^k, each part summed on its own (ln Gamma(1 +
// 1e-60 i) has a real part of -8.2e-121, which Stirling's sum after the
// shift cancels away); a part's cancellation to the meter.
constexpr double kNearOne = 0.1;

Complex LnGammaOnePlus(const Complex& u) {
    const std::vector<Float>& c = LnGammaOnePlusCoefficients();
    Complex power = u;
    const MeteredSum<Complex> sum = SumConvergent(-(u * EulerGamma()), [&](int k, const Complex&) {
        if (k > static_cast<int>(c.size())) return Complex();
        power = power * u;
        return power * c[static_cast<std::size_t>(k - 1)];
    });
    sum.Report();
    return sum.value;
}

Complex LnGammaOf(const Complex& z);

// The reflection's e^(pi |Im z|) within the number's range (both builds:
// the double's reaches e^709, where Stirling's sum has long served).
constexpr double kReflectionImaginaryBelow = 1e8;

// Stirling's sum after shifting z up past StirlingFrom().
Complex ShiftedLnGamma(const Complex& z) {
    if (Abs(z) >= Float(StirlingFrom())) return StirlingLnGamma(z);
    const int n = ShiftCount(z.re);
    const Complex large = StirlingLnGamma(z + Complex(Float(n)));
    const Complex result = large - LnRisingProduct(z, n);
    RecordLoss(large, result);
    return result;
}

// ln Gamma(z), z = 1 + u: the series where the zeta kernel reaches the
// working digits (a few hundred), the shifted sum beyond.
Complex LnGammaNearOne(const Complex& u, const Complex& z) {
    try {
        return LnGammaOnePlus(u);
    } catch (const CannotBeEvaluatedError&) {
        return ShiftedLnGamma(z);
    }
}

Complex LnGammaOf(const Complex& z) {
    if (IsPole(z)) throw CannotBeEvaluatedError();
    if (z.IsReal() && IsPositive(z.re)) return Complex(LnGamma(z.re));
    {
        const Complex u = z - Complex(Float(1));
        if (Abs(u) <= Float(kNearOne)) return LnGammaNearOne(u, z);
    }
    // Beside the origin lngamma(1 + z) - ln z: no part cancels (the
    // reflection's phases would cancel to a small imaginary part).
    if (Abs(z) <= Float(kNearOne)) return LnGammaNearOne(z, z + Complex(Float(1))) - Ln(z);
    // Far up the imaginary direction the reflection's e^(pi |Im z|) leaves
    // the number's range (lngamma(1e100000i)); Stirling's sum serves there
    // on either side, its terms falling like 1/|z|.
    if (fmath::ToDouble(fmath::Abs(z.im)) > kReflectionImaginaryBelow) return ShiftedLnGamma(z);
    if (z.re < g_Half) {
        if (IsNegative(z.im)) return Conjugate(LnGammaOf(Conjugate(z)));
        // ln pi - logsin(pi z) - lngamma(1 - z), with
        // logsin(pi z) = -ln 2 + i pi/2 - i pi z + ln(1 - e^(2 pi i z)), and
        // 1 - e^(2 pi i z) = -2i e^(i pi z) sin(pi z) formed without cancellation.
        const Float decay = Exp(-Trimmed(Pi() * z.im));
        const Complex halfTurn(Trimmed(decay * SpecFunctions::CosPi(z.re)), Trimmed(decay * SpecFunctions::SinPi(z.re)));
        const Complex oneMinusTurn = Complex(Float(0), Float(-2)) * halfTurn * SinPi(z);
        const Complex minusIPiZ(Trimmed(Pi() * z.im), Trimmed(-(Pi() * z.re)));
        const Complex logSin = Complex(-Ln2(), Trimmed(Pi() * g_Half)) + minusIPiZ + Ln(oneMinusTurn);
        const Complex reflected = LnGammaOf(Complex(Float(1)) - z);
        const Complex result = Complex(Ln(Pi())) - logSin - reflected;
        RecordLoss(reflected, result);
        return result;
    }
    return ShiftedLnGamma(z);
}

// e^w of a sum w of log-gammas, whose result's parts are the cosine and the
// sine of the phase Im w: a part far below the modulus comes from a phase
// beside a multiple of pi/2, whose absolute error, |Im w| of the last
// digit, that part loses. Each part's loss against the modulus (the larger
// part) times |Im w| goes to the meter; an exactly zero part is a real
// result's (conjugate arguments: Im w cancelled exactly).
void RecordPartsLoss(const Complex& result, const Complex& w) {
    Float size = std::max(fmath::Abs(result.re), fmath::Abs(result.im));
    const Float phase = fmath::Abs(w.im);
    if (phase > Float(1)) size = Trimmed(size * phase);
    RecordLoss(Complex(IsZero(result.re) ? Float(0) : size, IsZero(result.im) ? Float(0) : size), result);
}


}  // namespace

Complex ExpOfLnGammas(const Complex& w) {
    const Complex result = Exp(w);
    RecordPartsLoss(result, w);
    return result;
}

Value ComplLnGamma(const Value& z) { return LnGammaOf(Complex::Of(z)).ToValue(); }

Complex LnGammaComplex(const Complex& z) { return LnGammaOf(z); }

// Poles -n up to which Gamma beside them is taken by the product below.
constexpr int kPoleProductUpTo = 64;

// Gamma(z) for z within 1/2 of a pole -n (0 <= n <= kPoleProductUpTo):
// Gamma(1 + u) / (z (z+1) ... (z+n-1) u), u = z + n. The reflection would
// give Gamma(-n + iy) the phase -pi/2 - ... , whose cosine (the real part)
// keeps only the digits of the phase beyond pi/2: 15 of them at y = 1e-30,
// and none in doubles; the product's factors keep each part.
// With `anyU` any z left of 1/2 with |Im z| < 1/2 (u is then
// within 1/2 of the real segment [-1/2, 1/2]).
std::optional<Complex> GammaBesidePole(const Complex& z, bool anyU = false) {
    if (!(z.re < g_Half)) return std::nullopt;
    const Float pole = Floor(Trimmed(g_Half - z.re));   // n
    if (pole > Float(kPoleProductUpTo)) return std::nullopt;
    const Complex u = z + Complex(pole);
    if (anyU ? !(fmath::Abs(u.im) < g_Half) : !(Abs(u) < g_Half)) return std::nullopt;
    const Complex one(Float(1));
    const bool nearOne = Abs(u) <= Float(kNearOne);
    const Complex w = nearOne ? LnGammaNearOne(u, one + u) : LnGammaOf(one + u);
    // u last: its square may lie below the double's range while the other
    // factors' small parts, of the size of Im u, do not.
    Complex divisor(Float(1));
    const int n = static_cast<int>(fmath::ToDouble(pole));
    for (int k = 0; k < n; ++k) divisor = divisor * (z + Complex(Float(k)));
    const Complex result = Exp(w) / divisor / u;
    // Near 1 ln Gamma's series in u keeps each part (psi has no zero there),
    // so e^w's phase is as good as its own small part.
    if (!nearOne) RecordPartsLoss(result, w);
    return result;
}

// Gamma(z) itself, for ratios with an argument beside a pole: their
// logarithms' phases lie beside multiples of pi/2, whose cosine or sine
// keeps no digit of a small part (the double's) or only after a rerun at
// the digits of the part (the decimal build's: 300 of them at 1e-300).
// Within the range where the values themselves serve.
constexpr double kDirectGammaUpTo = 150;
std::optional<Complex> GammaDirect(const Complex& z) {
    if (!(fmath::Abs(z.re) < Float(kDirectGammaUpTo)) || !(fmath::Abs(z.im) < g_Half)) return std::nullopt;
    if (z.IsReal()) return Complex(Gamma(z.re));
    if (auto beside = GammaBesidePole(z, true)) return beside;
    return ExpOfLnGammas(LnGammaOf(z));
}

bool BesidePole(const Complex& z) {
    if (!(z.re < g_Half) || z.IsReal()) return false;
    const Float nearest = Floor(Trimmed(z.re + g_Half));
    return Abs(z - Complex(nearest)) < g_Half;
}

// Gamma(a) / Gamma(b), or Gamma(a) Gamma(b) / Gamma(c), from the values
// where an argument lies beside a pole; else nothing.
std::optional<Complex> RatioBesidePoles(const Complex& a, const Complex& b, const Complex* c = nullptr) {
    if (!BesidePole(a) && !BesidePole(b) && !(c && BesidePole(*c))) return std::nullopt;
    const auto ga = GammaDirect(a), gb = GammaDirect(b);
    if (!ga || !gb) return std::nullopt;
    if (!c) return *ga / *gb;
    const auto gc = GammaDirect(*c);
    if (!gc) return std::nullopt;
    return *ga * *gb / *gc;
}

Complex GammaComplex(const Complex& c) {
    if (c.IsReal()) return Complex(Gamma(c.re));
    if (auto beside = GammaBesidePole(c)) return *beside;
    return ExpOfLnGammas(LnGammaOf(c));
}

Value ComplGamma(const Value& z) { return GammaComplex(Complex::Of(z)).ToValue(); }

Value ComplGammaRatio(const Value& a, const Value& b) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b);
    const bool aPole = IsPole(ca), bPole = IsPole(cb);
    if (aPole && !bPole) throw CannotBeEvaluatedError();
    if (aPole || (ca.IsReal() && cb.IsReal())) return Value(GammaRatio(ca.re, cb.re));
    if (bPole) return Value(Float(0));
    if (auto ratio = RatioBesidePoles(ca, cb)) return ratio->ToValue();
    return ExpOfLnGammas(LnGammaOf(ca) - LnGammaOf(cb)).ToValue();
}

Value ComplBeta(const Value& a, const Value& b) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b);
    if (ca.IsReal() && cb.IsReal()) return Value(Beta(ca.re, cb.re));
    const Complex sum = ca + cb;
    const bool aPole = IsPole(ca), bPole = IsPole(cb);
    if (aPole || bPole) {
        // The other argument is not real, so a + b is no pole: infinite.
        throw CannotBeEvaluatedError();
    }
    if (IsPole(sum)) return Value(Float(0));
    // A positive integer m: (m-1)! / (x)_m, a product of factors that keeps
    // each part (x and x + m may both lie beside poles, where the logarithms
    // of their Gammas cancel).
    const Float noInteger(0);
    if (const int m = IntegerArgument(ca.IsReal() ? ca.re : noInteger, cb.IsReal() ? cb.re : noInteger)) {
        const Complex& x = ca.IsReal() && ca.re == Float(m) ? cb : ca;
        Complex product(Float(1));
        for (int j = 0; j < m; ++j) product *= x + Complex(Float(j));
        return (Complex(FloatFactorial(m - 1)) / product).ToValue();
    }
    if (auto ratio = RatioBesidePoles(ca, cb, &sum)) return ratio->ToValue();
    return ExpOfLnGammas(LnGammaOf(ca) + LnGammaOf(cb) - LnGammaOf(sum)).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
