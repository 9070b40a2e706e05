// Harmonic numbers, binomial coefficients and Bernoulli numbers, with the
// framework's process-wide caches.
//
// Harmonic H_n: n below 40 (0.4 times the working digits, where the
// expansion's least term, about e^(-2 pi n), must stay below them) summed
// term by term; beyond by
//   H_n = ln n + gamma + 1/(2n) - sum_k B_2k / (2k n^2k),
// whose terms fall below 1e-36 within 14 terms there (both builds at full
// working precision, any 64-bit n, constant time).
// Binomial C(n, k): n <= 140 from a cached Pascal triangle (exact sums);
// otherwise the product of min(k, n-k) ratios (relative error about
// k 1e-45, resp. k 1e-16), and beyond 5000 ratios
// exp(ln G(n+1) - ln G(k+1) - ln G(n-k+1)) with Stirling's series (about
// 1e-45 n ln n absolute in the exponent; the double build overflows there).
// Bernoulli B_n: n <= 10 from the core's table; even 12 <= n <= 260 by the
// recurrence
//   B_2m = -(sum_{j<m} C(m+1, j) (m+1+j) B_(m+j)) / ((m+1)(2m+1)),
// which is stable (emulated at 45 digits: relative error below 2e-45 up to
// n = 260), cached; larger n by B_2m = (-1)^(m+1) 2 (2m)! zeta(2m) / (2 pi)^2m
// with zeta(2m) = 1 to the working precision, the factorial through
// Stirling's series. Beyond the number's range: CannotBeEvaluatedError.
//
// The Bernoulli cache is made at the working digits and made anew when
// more are asked (what leaves it is rounded to the digits asked).
// The caches are filled under a lock (a program and a graph may evaluate in
// two threads at once), and what leaves them is a detached copy.
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "NumberTraits.h"
#include "specfun/gamma/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

constexpr std::int64_t kHarmonicSummedBelow = 40;
constexpr std::int64_t kPascalRows = 140;
constexpr std::int64_t kMaxBinomialProduct = 5000;
// The recurrence serves B_n up to 260 where its pieces (a binomial times
// B_(m+j), up to about 1e315 there) stay within the number's range; a
// double's, which does not hold them, stops it at B_120 (pieces of 1e108).
constexpr double kRecurrenceSumsLog10 = 316;
constexpr std::int64_t kBernoulliRecurrenceMax = fmath::kMaxLog10 >= kRecurrenceSumsLog10 ? 260 : 120;

std::mutex g_cacheLock;
std::vector<std::vector<Float>> g_pascal;   // row r holds C(r, 0..r)
std::vector<Float> g_bernoulli;             // entry i holds B_(2i+12)
int g_bernoulliDigits = 0;                  // the digits they carry

void FillPascalRows(std::int64_t n) {
    while (static_cast<std::int64_t>(g_pascal.size()) <= n) {
        const std::size_t r = g_pascal.size();
        std::vector<Float> row(r + 1, Float(1));
        for (std::size_t k = 1; k < r; ++k) row[k] = g_pascal[r - 1][k - 1] + g_pascal[r - 1][k];
        g_pascal.push_back(std::move(row));
    }
}

// C(n, k) from the triangle; the lock is held.
const Float& PascalEntry(std::int64_t n, std::int64_t k) {
    FillPascalRows(n);
    return g_pascal[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// B0..B10 (B1 = +1/2) at the working digits (the core's table is at the
// number's default division).
Float SmallBernoulli(std::int64_t n) {
    static constexpr int kNumerators[] = {1, 1, 1, 0, -1, 0, 1, 0, -1, 0, 5};
    static constexpr int kDenominators[] = {1, 2, 6, 1, 30, 1, 42, 1, 30, 1, 66};
    return Div(Float(kNumerators[n]), Float(kDenominators[n]));
}

// B_n for even 12 <= n <= kBernoulliRecurrenceMax; the lock is held.
// Made at the working digits; more digits than they carry remake them all.
const Float& CachedBernoulli(std::int64_t n) {
    if (g_bernoulliDigits < WorkDigits()) {
        g_bernoulli.clear();
        g_bernoulliDigits = WorkDigits();
    }
    const std::size_t index = static_cast<std::size_t>((n - 12) / 2);
    LoopGuard guard(kBernoulliRecurrenceMax * kBernoulliRecurrenceMax);
    while (g_bernoulli.size() <= index) {
        const std::int64_t m = static_cast<std::int64_t>(g_bernoulli.size()) + 6;
        Float sum(0);
        for (std::int64_t j = 0; j < m; ++j) {
            const std::int64_t b = m + j;
            if (b > 1 && (b & 1) != 0) continue;   // odd B above B_1 are zero
            guard.Step();
            const Float bernoulli = b <= 10 ? SmallBernoulli(b) : g_bernoulli[(b - 12) / 2];
            sum += Trimmed(PascalEntry(m + 1, j) * Float(static_cast<long long>(m + 1 + j)) * bernoulli);
        }
        const Float denominator(static_cast<long long>((m + 1) * (2 * m + 1)));
        g_bernoulli.push_back(Div(-sum, denominator));
    }
    return g_bernoulli[index];
}

// zeta(n) - 1 = 2^-n + 3^-n + ... to `digits` (n > 1): no term at all where
// 2^-n is below them (every n above the recurrence at the default digits).
Float ZetaExcess(std::int64_t n, int digits) {
    Float excess(0);
    for (long long k = 2;; ++k) {
        if (static_cast<double>(n) * std::log10(static_cast<double>(k)) > digits + 2) return excess;
        excess = Add(excess, Div(Float(1), PowIntW(Float(k), static_cast<int>(n), digits + 2), digits + 2), digits + 2);
    }
}

// |B_n| = 2 n! zeta(n) / (2 pi)^n for even n above the recurrence's range.
Float LargeBernoulli(std::int64_t n) {
    Float magnitude;
    if constexpr (fmath::kRangeTestedFirst) {
        // The core's ln 2 pi carries 46 digits: the constants at the working
        // digits, ln 2 pi with one more for the product.
        const int digits = WorkDigits();
        const Float count(static_cast<long long>(n));
        const Float lnMagnitude = Ln2W(digits) + LnGamma(count + Float(1)) - count * Ln2PiW(digits + 1);
        if (fmath::ToDouble(lnMagnitude) / 2.302585092994046 > fmath::kMaxLog10 - 2)
            throw CannotBeEvaluatedError();
        magnitude = Exp(lnMagnitude, digits);
        const Float excess = ZetaExcess(n, digits);
        if (!IsZero(excess)) magnitude = Mul(magnitude, Float(1) + excess, digits);
    } else {
        // The product of k / (2 pi) keeps the double's accuracy; it overflows
        // (and throws) within a few steps beyond B_260.
        const double twoPi = 2 * fmath::ToDouble(g_Pi);
        double product = 2;
        for (std::int64_t k = 1; k <= n && std::isfinite(product); ++k) product *= static_cast<double>(k) / twoPi;
        magnitude = fmath::Finite(Float(product));
    }
    return (n / 2) % 2 == 0 ? -magnitude : magnitude;
}

}  // namespace

void ClearCaches() {
    std::lock_guard<std::mutex> lock(g_cacheLock);
    g_pascal.clear();
    g_bernoulli.clear();
    g_bernoulliDigits = 0;
}

namespace {
const bool g_clearsOnInit = (AddInitHook(ClearCaches), true);
}  // namespace

Float Harmonic(std::int64_t n) {
    if (n < 1) throw CannotBeEvaluatedError();
    const Float one(1);
    // The expansion's least term is about e^(-2 pi n): summed below 0.4
    // times the digits.
    if (n < std::max<std::int64_t>(kHarmonicSummedBelow, WorkDigits() * 2 / 5)) {
        Float sum(1);
        for (std::int64_t i = 2; i <= n; ++i) sum = Trimmed(sum + Div(one, Float(static_cast<long long>(i))));
        return sum;
    }
    const Float x(static_cast<long long>(n));
    const Float inverseSquare = Div(one, (x * x));
    Float power = inverseSquare;
    // ln n + gamma + 1/(2n) - sum B_2k / (2k n^2k).
    const MeteredSum<Float> sum = SumConvergent(Trimmed(Ln(x) + EulerGamma() + Div(one, x + x)),
                                                [&](int k, const Float&) {
        const Float term = Div(BernoulliB(2 * k) * power, Float(2 * k));
        power = Trimmed(power * inverseSquare);
        return -term;
    });
    sum.Report();
    return sum.value;
}

Float BinomialCoefficient(std::int64_t n, std::int64_t k) {
    if (k < 0 || n < k) throw CannotBeEvaluatedError();
    if (n <= kPascalRows) {
        std::lock_guard<std::mutex> lock(g_cacheLock);
        return Detached(PascalEntry(n, k));
    }
    const std::int64_t fewer = k < n - k ? k : n - k;
    if (fewer <= kMaxBinomialProduct) {
        LoopGuard guard(kMaxBinomialProduct + 1);
        Float product(1);
        const std::int64_t base = n - fewer;
        for (std::int64_t i = 1; i <= fewer; ++i) {
            guard.Step();
            product = Div(product * Float(static_cast<long long>(base + i)), Float(static_cast<long long>(i)));
            fmath::Finite(product);
        }
        return product;
    }
    const Float one(1);
    const Float lnValue = LnGamma(Float(static_cast<long long>(n)) + one) -
                          LnGamma(Float(static_cast<long long>(k)) + one) -
                          LnGamma(Float(static_cast<long long>(n - k)) + one);
    if (fmath::ToDouble(lnValue) / 2.302585092994046 > fmath::kMaxLog10 - 2) throw CannotBeEvaluatedError();
    return fmath::Finite(Exp(lnValue));
}

Float BernoulliB(std::int64_t n) {
    if (n < 0) throw CannotBeEvaluatedError();
    if (n < kSmallBernoulliCount) return SmallBernoulli(n);
    if (n % 2 != 0) return Float(0);
    if (n <= kBernoulliRecurrenceMax) {
        std::lock_guard<std::mutex> lock(g_cacheLock);
        return Detached(Trimmed(CachedBernoulli(n)));
    }
    return LargeBernoulli(n);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
