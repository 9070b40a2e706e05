// The generalized hypergeometric series pFq(a; b; z) = sum over k of
// (a_1)_k ... (a_p)_k / ((b_1)_k ... (b_q)_k) z^k / k!.
//
// Method: the terms by their ratio, summed at the start digits (42 at the
// default working digits of the arbitrary-precision build, more in a rerun)
// on the metered driver (SumConvergentWatched), until each part's terms
// fall the target digits (34) below that part of the sum, and no later term
// rises above that again (a lower parameter far below 0, whose factor b + k
// nears 0 ahead: the terms' sizes projected in doubles, on the driver's
// watch, which also holds the divergence guard). The driver keeps the
// largest term of each part: when the sum cancelled more digits than the guard covers
// (alternating series, large |z|; a complex sum counts against its smaller
// part, each part being shown in its own form), the series is summed again
// with that many more digits (up to the number's 240), so the result keeps
// about 30 correct digits; a cancellation beyond reach is refused rather
// than answered with wrong digits. The double build sums in
// doubles (relative 1e-17 stop); a sum that lost more than a digit is summed
// again in the 128-bit binary float of WideFloat.h, which covers about 19
// lost digits, and a sum still losing more than 3 is refused.
// A terminating series (some a_i = 0, -1, -2, ...) ends at its last non-zero
// term, before any pole of a b_j that lies beyond it; a pole reached first
// has no value. The regularized series starts at the first index where every
// 1 / Gamma(b_j + k) is non-zero, which gives its limit at the poles.
// Divergence (p > q + 1, or p = q + 1 off the unit disc): from the 32nd
// term, a term that grew to more than ten times the sum ends the series with
// CannotBeEvaluatedError, as does the term limit (1001 for the language's
// series). With p <= q growing terms are cancellation, never divergence.
// An asymptotic (divergent) 2F0 is summed to its smallest term on the
// metered driver (each part settled against its own size, its errors per
// part returned with the smallest term kept), in the wide float first where
// every part settles there without cancelling.
// Real 0F1 beyond z = -50 and 1e4: Bessel's J and I of order b - 1 (beside a
// zero of J, its argument 2 sqrt|z| carried to the digits the value cancels).
#include "specfun/hypergeom/HypergeometricSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "Host.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/framework/RisingSeries.h"
#include "specfun/framework/WideFloat.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hypergeom {
namespace {

constexpr int kGuardFromTerm = 30;

// Whether the series may diverge (p > q + 1, or p = q + 1 off the unit
// disc): only then do growing terms mean divergence. With p <= q they are
// the cancellation of a convergent sum, which more digits cover.
template <class N>
bool MayDiverge(const std::vector<N>& a, const std::vector<N>& b, const N& z) {
    if (a.size() <= b.size()) return false;
    // A terminating series (a polynomial) has no divergence to detect.
    for (const N& ai : a)
        if (IsNonPositiveIntegerN(ai)) return false;
    if (a.size() > b.size() + 1) return true;
    return Magnitude(z) >= 0;   // |z| >= 1 within a factor of ten: the guard judges
}
// Terms of an asymptotic 2F0 sum: a terminating one whose terms fall slowly
// (1F1 at b - a small, 1 - a a negative integer, a near z: some
// sqrt(2 a ln 10 digits) terms, 13 000 at a = z = 1e6) needs this many.
constexpr int kAsymptoticTerms = 30000;

template <class N>
N AddInt(const N& x, int k) {
    return Add(x, N(Float(k)));
}

// The ratio of term k+1 to term k without z, numerator and denominator,
// for k = start, start + 1, ...: the parameters plus k are kept running.
// Both are exact products of short numbers, so a term costs one rounding,
// one division and one sum at the working digits.
template <class N>
class TermRatios {
public:
    TermRatios(const std::vector<N>& a, const std::vector<N>& b) : m_a(a), m_b(b), m_xa(a), m_xb(b) {}
    // false when the numerator vanishes (the series ends).
    bool Get(int k, N& num, N& den) {
        if (k != m_k) {
            const N kk{Float(k)};
            for (std::size_t i = 0; i < m_a.size(); ++i) m_xa[i] = AddX(m_a[i], kk);
            for (std::size_t j = 0; j < m_b.size(); ++j) m_xb[j] = AddX(m_b[j], kk);
        }
        const N one(1);
        m_k = k + 1;
        num = one;
        bool ends = false;
        for (N& x : m_xa) {
            if (IsZeroN(x)) ends = true;
            num = MulX(num, x);
            x = AddX(x, one);
        }
        den = N(Float(k + 1));
        for (N& x : m_xb) {
            den = MulX(den, x);
            x = AddX(x, one);
        }
        if (ends) return false;
        if (IsZeroN(den)) throw CannotBeEvaluatedError();   // a pole of a b_j before the series ends
        return true;
    }
private:
    const std::vector<N>& m_a;
    const std::vector<N>& m_b;
    std::vector<N> m_xa, m_xb;
    int m_k = 0;
};

// The number gives zero for a result beyond its exponent range: a term that
// vanished although term * z * num / den was above 1 ran out of the range
// (the sum so far is no value), not below it.
template <class N>
void CheckVanishedTerm(const N& term, const N& num, const N& den, const N& z) {
    if (Magnitude(term) + Magnitude(num) + Magnitude(z) - Magnitude(den) > 0) throw ResultBeyondRange();
}

// Carries a term to the next index: term * z * num / den. With real
// parameters (the usual case, also for a complex z) the ratio is one real
// quotient and the complex product two real ones.
template <class N>
class TermStep {
public:
    TermStep(const std::vector<N>& a, const std::vector<N>& b, const N& z) : m_ratios(a, b), m_z(z) {}
    // false when the series ends (the term would be zero).
    bool Next(int k, N& term) {
        N num, den;
        if (!m_ratios.Get(k, num, den)) return false;
        N next = Div(Mul(MulX(term, num), m_z), den);
        if (IsZeroN(next) && !IsZeroN(term)) CheckVanishedTerm(term, num, den, m_z);
        term = std::move(next);
        return true;
    }
private:
    TermRatios<N> m_ratios;
    const N& m_z;
};

template <>
class TermStep<Complex> {
public:
    TermStep(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z)
        : m_ra(Reals(a, b) ? RealParts(a) : std::vector<Float>()),
          m_rb(Reals(a, b) ? RealParts(b) : std::vector<Float>()),
          m_real(Reals(a, b)),
          m_ratios(a, b),
          m_realRatios(m_ra, m_rb),
          m_z(z) {}
    bool Next(int k, Complex& term) {
        if (m_real) {
            Float num, den;
            if (!m_realRatios.Get(k, num, den)) return false;
            const Float ratio = Div(num, den);
            Complex next = IsRealN(m_z) ? Mul(term, Mul(ratio, m_z.re)) : Mul(Mul(m_z, ratio), term);
            if (IsZeroN(next) && !IsZeroN(term)) CheckVanishedTerm(term, Complex(num), Complex(den), m_z);
            term = std::move(next);
            return true;
        }
        Complex num, den;
        if (!m_ratios.Get(k, num, den)) return false;
        Complex next = Div(Mul(MulX(term, num), m_z), den);
        if (IsZeroN(next) && !IsZeroN(term)) CheckVanishedTerm(term, num, den, m_z);
        term = std::move(next);
        return true;
    }
private:
    static bool Reals(const std::vector<Complex>& a, const std::vector<Complex>& b) {
        const auto real = [](const Complex& x) { return IsRealN(x); };
        return std::all_of(a.begin(), a.end(), real) && std::all_of(b.begin(), b.end(), real);
    }
    static std::vector<Float> RealParts(const std::vector<Complex>& v) {
        std::vector<Float> parts;
        for (const Complex& x : v) parts.push_back(x.re);
        return parts;
    }
    const std::vector<Float> m_ra, m_rb;
    const bool m_real;
    TermRatios<Complex> m_ratios;
    TermRatios<Float> m_realRatios;
    const Complex& m_z;
};

bool NearPole(const Float& x) {
    const double re = fmath::ToDouble(x);
    return re < 0.5 && std::fabs(re - std::round(re)) < 1e-4;
}
bool NearPole(const Complex& x) {
    const double re = fmath::ToDouble(x.re), im = fmath::ToDouble(x.im);
    return re < 0.5 && std::hypot(re - std::round(re), im) < 1e-4;
}

// The terms of pFq in the wide float: parameters plus k kept running, the
// ratio of the terms one reciprocal (real parameters) or one complex quotient.
class WideTerms {
public:
    // false where the wide float does not apply (see WideSum).
    template <class N>
    bool Start(const std::vector<N>& a, const std::vector<N>& b, const N& z, int start) {
        using namespace wide;
        m_xa.resize(a.size());
        m_xb.resize(b.size());
        const Wide shift = FromInt(start);
        // A decimal parameter near a pole would show the binary rounding;
        // the double's parameters are binary already.
        constexpr bool checkPoles = kArbitraryPrecision;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if ((checkPoles && NearPole(a[i])) || !ToWide(a[i], m_xa[i])) return false;
            m_xa[i].re = Add(m_xa[i].re, shift);
            m_real = m_real && IsZero(m_xa[i].im);
        }
        for (std::size_t j = 0; j < b.size(); ++j) {
            if ((checkPoles && NearPole(b[j])) || !ToWide(b[j], m_xb[j])) return false;
            m_xb[j].re = Add(m_xb[j].re, shift);
            m_real = m_real && IsZero(m_xb[j].im);
        }
        return ToWide(z, m_z);
    }
    // term k -> term k + 1.
    void Next(int k, wide::WideCx& term) {
        using namespace wide;
        const Wide one = FromInt(1);
        Wide den = FromInt(k + 1);
        if (m_real) {
            Wide num = one;
            for (WideCx& x : m_xa) {
                num = Mul(num, x.re);
                x.re = Add(x.re, one);
            }
            for (WideCx& x : m_xb) {
                den = Mul(den, x.re);
                x.re = Add(x.re, one);
            }
            const Wide ratio = Div(num, den);
            term = IsZero(m_z.im) ? Mul(term, Mul(ratio, m_z.re)) : Mul(term, Mul(m_z, ratio));
            return;
        }
        WideCx num{one, Wide{}}, cden{den, Wide{}};
        for (WideCx& x : m_xa) {
            num = Mul(num, x);
            x.re = Add(x.re, one);
        }
        for (WideCx& x : m_xb) {
            cden = Mul(cden, x);
            x.re = Add(x.re, one);
        }
        term = Mul(term, Div(Mul(num, m_z), cden));
    }
private:
    std::vector<wide::WideCx> m_xa, m_xb;
    wide::WideCx m_z;
    bool m_real = true;
};

// The double build's second pass where its sum cancelled: the same terms in
// the wide float (about 38 digits), kept while the cancellation leaves the
// double's 16 digits and a margin (kWideResumBits); false otherwise.
constexpr int kWideResumBits = 60;
// The digits a double sum may lose before the second pass: one keeps 1e-15.
constexpr int kWideResumFrom = 1;

template <class N>
bool WideResum(const std::vector<N>& a, const std::vector<N>& b, const N& z, int maxTerms, int start,
               const N& first, int notBefore, N& result) {
    using namespace wide;
    WideTerms terms;
    WideCx term;
    if (!terms.Start(a, b, z, start) || !ToWide(first, term)) return false;
    WideCx sum = term;
    int maxExp = Exponent(term);
    for (int k = start, count = 0;; ++k, ++count) {
        terms.Next(k, term);
        sum = Add(sum, term);
        maxExp = std::max(maxExp, Exponent(term));
        if (count >= maxTerms) return false;
        if ((count & 7) == 0) CheckCancelled();
        if (IsZero(term) || (k >= notBefore && Exponent(sum) - Exponent(term) > kWideResumBits)) break;
    }
    if (IsZero(sum) || maxExp - Exponent(sum) > kWideResumBits) return false;
    FromWide(sum, WorkDigits(), result);
    return true;
}

// A lower parameter with a negative real part makes its factor b + k small
// as k nears -Re b: the terms that fell before grow again there (and on
// until k outgrows |z|), so a sum that looks settled before must go on.
// The index up to which some term would still rise above 10^floorLog10,
// projected in doubles from term k of size 10^termLog10; k where none does
// (no such parameter ahead, or every term there stays below).
template <class N>
int LastTermAbove(const std::vector<N>& a, const std::vector<N>& b, const N& z, int k, double termLog10,
                  double floorLog10) {
    double pole = -1;
    for (const N& bj : b) pole = std::max(pole, -fmath::ToDouble(Re(bj)));
    if (!(pole >= k)) return k;
    constexpr double kMostProjected = 4e6;   // beyond any series' term limit
    const double log10z = std::log10(ShiftedSize(z, 0));
    int last = k;
    double t = termLog10;
    for (double i = k; i < k + kMostProjected; ++i) {
        double ratio = log10z - std::log10(i + 1);
        for (const N& aj : a) {
            const double s = ShiftedSize(aj, i);
            if (s == 0) return last;   // the series ends
            ratio += std::log10(s);
        }
        for (const N& bj : b) ratio -= std::log10(std::max(ShiftedSize(bj, i), 1e-300));
        t += ratio;
        if (t > floorLog10) last = static_cast<int>(i) + 1;
        if (i > pole + 1 && ratio < 0 && t < floorLog10) return last;   // past every pole, falling for good
    }
    return std::numeric_limits<int>::max();
}

// The same sum in the wide binary float (WideFloat.h), at the start digits.
// false where it does not apply: a parameter within 1e-4 of a pole or a zero
// of the ratio (its binary rounding would show there), an argument out of
// range, terms that may diverge, or a sum cancelling more than about 3
// digits; the decimal loop then decides. A sum that cancels more comes back
// with a loss that makes the caller sum again with more digits at once.
constexpr int kWideLossBits = 10;   // about 3 decimal digits
constexpr int kWideSettledBits = 113;   // the default target's decimal orders
constexpr int kForcedLoss = kSumGuardDigits - 1;   // a pass at the start digits that lost it runs again

int BitLength(int n) { return 32 - __builtin_clz(static_cast<unsigned>(n)); }

// The exponent of the smaller non-zero part (see SmallerPart).
int SmallerExponent(const wide::WideCx& z) {
    using namespace wide;
    if (IsZero(z.re)) return Exponent(z.im);
    if (IsZero(z.im)) return Exponent(z.re);
    return std::min(Exponent(z.re), Exponent(z.im));
}

// `weighted`, when given, receives sum k t_k (z times the derivative of the
// plain series) under the same checks.
template <class N>
bool WideSum(const std::vector<N>& a, const std::vector<N>& b, const N& z, int& loss, int maxTerms, int start,
             const N& first, N& result, N* weighted = nullptr) {
    using namespace wide;
    const int d = WorkDigits();
    if (d > kDefaultStartDigits) return false;
    WideTerms terms;
    WideCx term;
    if (!terms.Start(a, b, z, start) || !ToWide(first, term)) return false;
    const Wide shift = FromInt(start);
    WideCx sum = term, weightedSum = Mul(term, shift);
    const bool mayDiverge = MayDiverge(a, b, z);
    int maxExp = Exponent(term), prevExp = maxExp, maxWeightedExp = Exponent(weightedSum);
    int notBefore = start;   // the index a settled sum must pass (LastTermAbove)
    for (int k = start, count = 0;; ++k, ++count) {
        terms.Next(k, term);
        const int termExp = Exponent(term);
        const int sumExp = Exponent(sum);
        if (mayDiverge && count > kGuardFromTerm && termExp > prevExp && termExp > sumExp)
            return false;   // the decimal loop judges
        prevExp = termExp;
        sum = Add(sum, term);
        maxExp = std::max(maxExp, termExp);
        if (weighted != nullptr) {
            const WideCx weightedTerm = Mul(term, FromInt(k + 1));
            weightedSum = Add(weightedSum, weightedTerm);
            maxWeightedExp = std::max(maxWeightedExp, Exponent(weightedTerm));
        }
        if (count >= maxTerms) throw CannotBeEvaluatedError();
        if ((count & 7) == 0) CheckCancelled();
        // The weighted terms (k t_k) settle later than the plain ones.
        const bool settled = weighted == nullptr || Exponent(weightedSum) - Exponent(term) - BitLength(k + 1) >
                                                        kWideSettledBits;
        if (IsZero(term)) break;
        if (SmallerExponent(sum) - termExp > kWideSettledBits && settled && k >= notBefore) {
            constexpr double kLog10Two = 0.3010299956639812;
            notBefore = LastTermAbove(a, b, z, k + 1, termExp * kLog10Two,
                                      (SmallerExponent(sum) - kWideSettledBits) * kLog10Two);
            if (notBefore <= k + 1) break;
        }
    }
    if (IsZero(sum)) return false;
    if (maxExp - SmallerExponent(sum) > kWideLossBits) {
        // The caller sums again in decimals, at more than the start digits
        // (at least kForcedLoss counted lost) and at once at the digits a
        // larger loss asks.
        if (weighted != nullptr) return false;
        loss = std::max(kForcedLoss, (maxExp - SmallerExponent(sum)) * 3 / 10 + 1);
        FromWide(sum, d, result);
        return true;
    }
    if (weighted != nullptr) {
        if (IsZero(weightedSum) || maxWeightedExp - Exponent(weightedSum) > kWideLossBits) return false;
        FromWide(weightedSum, d, *weighted);
    }
    loss = (maxExp - SmallerExponent(sum)) * 3 / 10;
    FromWide(sum, d, result);
    return true;
}

// What the main sum's driver is told past each term: the divergence guard
// (from the kGuardFromTerm-th term, a term that grew and exceeds ten times
// the sum before it, where the series may diverge), and where a settled sum
// must go on because a later term rises again (LastTermAbove).
template <class N>
class SeriesWatch {
public:
    SeriesWatch(const std::vector<N>& a, const std::vector<N>& b, const N& z, int start, int settled, const N& first)
        : m_a(a), m_b(b), m_z(z), m_start(start), m_settled(settled), m_mayDiverge(MayDiverge(a, b, z)),
          m_notBefore(start), m_previous(Magnitude(first)) {}
    void Term(int n, const N& term, const N& sumBefore) {
        const int size = Magnitude(term);
        if (m_mayDiverge && n > kGuardFromTerm + 1 && size > m_previous && size > Magnitude(sumBefore) + 1)
            throw CannotBeEvaluatedError();   // diverging
        m_previous = size;
    }
    bool RisesAgain(int n, const N& term, const N& sum) {
        const int index = m_start + n;
        if (index <= m_notBefore) return true;
        m_notBefore = LastTermAbove(m_a, m_b, m_z, index, Magnitude(term), SmallerPart(sum) - m_settled);
        return m_notBefore > index;
    }
    // The index a settled sum had to pass.
    int NotBefore() const { return m_notBefore; }
private:
    const std::vector<N>& m_a;
    const std::vector<N>& m_b;
    const N& m_z;
    int m_start, m_settled;
    bool m_mayDiverge;
    int m_notBefore, m_previous;
};

// `extra`: digits settled beyond the target, for a caller that asked for more.
template <class N>
N SumSeriesT(const std::vector<N>& a, const std::vector<N>& b, const N& z, int& loss, int maxTerms, int start,
             const N& first, int extra = 0) {
    if constexpr (kWideFastPaths) {
        N fast;
        if (WideSum(a, b, z, loss, maxTerms, start, first, fast)) return fast;
    }
    const int settled = TargetDigits() + extra;
    TermStep<N> step(a, b, z);
    SeriesWatch<N> watch(a, b, z, start, settled, first);
    SumLimits limits;
    limits.settled = settled + 1;   // the term more than `settled` below the sum
    limits.maxTerms = maxTerms + 1;   // the first term and maxTerms more
    // A real term falls below the target only by falling (a factor that
    // vanishes ends the series; a regrowth is on the watch): one quiet term
    // settles it. A part of a complex one may be small by chance as the
    // terms turn.
    if constexpr (std::is_same_v<N, Float>) limits.quietTerms = 1;
    const MeteredSum<N> s = SumConvergentWatched(first, [&](int n, const N& previous) {
        N term = previous;
        if (!step.Next(start + n - 1, term)) term = N(0);   // the series ends
        return term;
    }, watch, limits);
    const N& sum = s.value;
    loss = CancelledIn(s);
    if constexpr (!kArbitraryPrecision) {
        N wideSum;
        if (loss > kWideResumFrom && WideResum(a, b, z, maxTerms, start, first, watch.NotBefore(), wideSum)) {
            loss = 0;
            return wideSum;
        }
    }
    return sum;
}

template <class N>
N PFQT(const std::vector<N>& a, const std::vector<N>& b, const N& z, int maxTerms, int more) {
    if (IsZeroN(z)) return N(1);
    const Evaluation evaluation;
    return SumCovered<N>(more, [&](int& loss) { return SumSeriesT(a, b, z, loss, maxTerms, 0, N(1), more); });
}

template <class N>
N PFQRegularizedT(const std::vector<N>& a, const std::vector<N>& b, const N& z, int maxTerms) {
    // First index with every b_j + k off the poles.
    int start = 0;
    for (const N& bj : b)
        if (IsNonPositiveIntegerN(bj)) start = std::max(start, 1 - ToInt(Re(bj)));
    if (start > maxTerms) throw CannotBeEvaluatedError();
    if (start > 0 && IsZeroN(z)) return N(0);
    const Evaluation evaluation;
    return SumCovered<N>(0, [&](int& loss) {
        // Term `start`: (a)_start z^start / start! / prod Gamma(b_j + start).
        N first(1);
        for (int k = 0; k < start; ++k) {
            for (const N& ai : a) first = Mul(first, AddInt(ai, k));
            first = Div(Mul(first, z), N(Float(k + 1)));
            CheckCancelled();
        }
        if (IsZeroN(first)) {
            loss = 0;
            return N(0);
        }
        // b_j + start carries two guard digits.
        for (const N& bj : b) first = Mul(first, RecipGamma(Add(bj, N(Float(start)), WorkDigits() + 2)));
        return SumSeriesT(a, b, z, loss, maxTerms, start, first);
    });
}

// Decimal orders of a binary exponent (2^e lies within 10^(that) and 10^(that + 1)).
int DecimalOrder(int binaryExponent) {
    return binaryExponent == wide::kZeroExponent ? kZeroMagnitude
                                                  : static_cast<int>(std::floor(binaryExponent * 0.30102999566398120));
}

// Whether a part of the wide sum is settled against its own size (or has no terms).
bool WidePartSettled(const wide::Wide& sum, const wide::Wide& term) {
    using namespace wide;
    return IsZero(term) || (!IsZero(sum) && Exponent(sum) - Exponent(term) > kWideSettledBits);
}

// SumAsymptoticT below in the wide float: false where it does not apply, or
// where its terms stop falling before each part is settled, or a part of
// its sum cancels (the decimal loop then decides).
template <class N>
bool WideAsymptotic(const std::vector<N>& a, const std::vector<N>& b, const N& z, AsymptoticSum<N>& result) {
    using namespace wide;
    const int d = WorkDigits();
    if (d > kDefaultStartDigits) return false;
    WideTerms terms;
    if (!terms.Start(a, b, z, 0)) return false;
    WideCx term{FromInt(1), Wide{}};
    WideCx sum = term;
    int prevExp = 0, maxExp = 0;
    for (int k = 0; k < kAsymptoticTerms; ++k) {
        terms.Next(k, term);
        const int termExp = Exponent(term);
        if (k > 0 && termExp > prevExp) return false;
        prevExp = termExp;
        sum = Add(sum, term);
        maxExp = std::max(maxExp, termExp);
        if ((k & 7) == 0) CheckCancelled();
        if (!WidePartSettled(sum.re, term.re) || !WidePartSettled(sum.im, term.im)) continue;
        // Each part against the largest term (a term's parts carry its rounding).
        const auto lost = [&](const Wide& part) { return !IsZero(part) && maxExp - Exponent(part) > kWideLossBits; };
        if (IsZero(sum) || lost(sum.re) || lost(sum.im)) return false;
        FromWide(sum, d, result.sum.value);
        const int rounding = DecimalOrder(maxExp - kWideSettledBits);
        const auto error = [&](const Wide& part, const Wide& last) {
            if (IsZero(part) && IsZero(last)) return kZeroMagnitude;
            return std::max(rounding, DecimalOrder(Exponent(last)) + 1);
        };
        result.sum.errors = PartErrors{error(sum.re, term.re), error(sum.im, term.im)};
        const auto roundingOf = [&](const Wide& part, const Wide& last) {
            return IsZero(part) && IsZero(last) ? kZeroMagnitude : rounding;
        };
        result.sum.rounding = PartErrors{roundingOf(sum.re, term.re), roundingOf(sum.im, term.im)};
        result.sum.terms = k + 2;
        result.truncation = PartErrors{DecimalOrder(Exponent(term.re)) + 1, DecimalOrder(Exponent(term.im)) + 1};
        if (IsZero(term.re)) result.truncation.re = kZeroMagnitude;
        if (IsZero(term.im)) result.truncation.im = kZeroMagnitude;
        return true;
    }
    return false;
}

template <class N>
PartErrors PartErrorsOf(const N& term) {
    return PartErrors{SpecFunctions::detail::PartMagnitudeRe(term), SpecFunctions::detail::PartMagnitudeIm(term)};
}

// The decimal sum on the metered driver (RisingSeries.h: its terms may rise
// before they fall, a part's size its modulus), each part settled against
// its own size; false past its terms.
template <class N>
bool SumAsymptoticT(const std::vector<N>& a, const std::vector<N>& b, const N& z, AsymptoticSum<N>& result) {
    const Evaluation evaluation;
    if constexpr (kWideFastPaths) {
        if (WideAsymptotic(a, b, z, result)) return true;
    }
    TermStep<N> step(a, b, z);
    // The smallest term kept is the last formed or, where the sum stopped
    // before a larger one, the one before it.
    N last(1), beforeLast(1);
    try {
        result.sum = SumRising(N(1), [&](int n, const N& previous) {
            N term = previous;
            if (!step.Next(n - 1, term)) term = N(0);
            beforeLast = std::move(last);
            last = term;
            return term;
        }, SumLimits{WorkDigits(), TargetDigits(), kAsymptoticTerms});
    } catch (const CannotBeEvaluatedError&) {
        return false;   // past its terms
    }
    result.truncation = PartErrorsOf(result.sum.truncated ? beforeLast : last);
    return true;
}

}  // namespace

bool PFQWithWeighted(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int maxTerms,
                     Complex& f, Complex& weighted) {
    if constexpr (!kWideFastPaths) return false;
    const Evaluation evaluation;
    const WorkPrecision start(StartDigits());   // a caller's steps may carry more
    int loss = 0;
    return !IsZeroN(z) && WideSum(a, b, z, loss, maxTerms, 0, Complex(1), f, &weighted);
}
Float PFQ(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z, int maxTerms, int more) {
    return PFQT(a, b, z, maxTerms, more);
}
Complex PFQ(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int maxTerms, int more) {
    return PFQT(a, b, z, maxTerms, more);
}
Float PFQRegularized(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z, int maxTerms) {
    return PFQRegularizedT(a, b, z, maxTerms);
}
Complex PFQRegularized(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int maxTerms) {
    return PFQRegularizedT(a, b, z, maxTerms);
}
bool SumAsymptotic(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z,
                   AsymptoticSum<Float>& sum) {
    return SumAsymptoticT(a, b, z, sum);
}
bool SumAsymptotic(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z,
                   AsymptoticSum<Complex>& sum) {
    return SumAsymptoticT(a, b, z, sum);
}

}  // namespace hypergeom

Float HG2F0(const Float& a, const Float& b, const Float& z) {
    return HypergeometricPFQ(FloatVector(a, b), FloatVector(), z);
}

Value ComplHG2F0(const Value& a, const Value& b, const Value& z) {
    const std::vector<Complex> params{hypergeom::ToCx(a), hypergeom::ToCx(b)};
    return hypergeom::ToValue(hypergeom::PFQ(params, {}, hypergeom::ToCx(z)));
}

namespace {

// Where 0F1 leaves its series for Bessel's functions: below kBesselBelow the
// alternating series cancels about 0.87 sqrt|z| digits, above kBesselAbove
// it needs about 3 sqrt z terms.
constexpr double kBesselBelow = -50;
constexpr double kBesselAbove = 1e4;

// 0F1(; b; z) / Gamma(b) = (x/2)^(1-b) J_(b-1)(x) for z < 0, I_(b-1)(x) for
// z > 0, x = 2 sqrt|z|, for every b; false where the series serves or the
// Bessel kernels give no value.
bool ZeroOneByBessel(const Float& b, const Float& z, Float& regularized) {
    using namespace hypergeom;
    const double approx = fmath::ToDouble(z);
    if (approx > kBesselBelow && approx < kBesselAbove) return false;
    const Evaluation evaluation;
    const int d = WorkDigits();
    const Float r = fmath::Abs(z);
    const Float nu = Rnd(b - Float(1), d + 2);
    try {
        // Beside a zero of J its value is far below its envelope
        // sqrt(2 / (pi x)): x then carries the digits that cancel (J itself
        // is relative to its argument), through the rerun driver. J's zeros
        // lie beyond nu.
        Float bessel(0);
        RerunForDigits(d + 2, d + 2 - kLossWithinGuard, std::max(kMaxSumDigits, d + 2), [&] {
            const int xDigits = WorkDigits();
            const Float x = Rnd(Sqrt(r, xDigits) * Float(2), xDigits);
            bessel = InOwnDigits([&] { return approx < 0 ? BesselJ(nu, x) : BesselI(nu, x); });
            if (!kArbitraryPrecision || approx > 0 || fmath::IsZero(bessel) || !(x > nu)) return 0;
            return -DecimalExponent(bessel) - static_cast<int>(std::log10(fmath::ToDouble(x))) / 2;
        });
        regularized = Mul(Pow(r, Div(-nu, Float(2), d + 2)), bessel);
        return true;
    } catch (const CannotBeEvaluatedError&) {
        return false;
    }
}

}  // namespace

Float HG0F1(const Float& b, const Float& z) {
    const hypergeom::Evaluation evaluation;
    Float regularized;
    if (!hypergeom::IsNonPositiveIntegerN(b) && ZeroOneByBessel(b, z, regularized))
        return Div(regularized, hypergeom::RecipGamma(b));
    return hypergeom::PFQ({}, std::vector<Float>{b}, z, hypergeom::kLongSeriesTerms);
}

Float HG0F1Regularized(const Float& b, const Float& z) {
    Float regularized;
    if (ZeroOneByBessel(b, z, regularized)) return regularized;
    return hypergeom::PFQRegularized({}, std::vector<Float>{b}, z, hypergeom::kLongSeriesTerms);
}

Value ComplHG0F1(const Value& b, const Value& z) {
    return hypergeom::ToValue(
        hypergeom::PFQ({}, std::vector<Complex>{hypergeom::ToCx(b)}, hypergeom::ToCx(z), hypergeom::kLongSeriesTerms));
}

}  // namespace SpecFunctions

Float HypergeometricPFQ(const FloatVector& a, const FloatVector& b, const Float& z) {
    return SpecFunctions::hypergeom::PFQ(a, b, z);
}

Float HypergeometricPFQRegularized(const FloatVector& a, const FloatVector& b, const Float& z) {
    return SpecFunctions::hypergeom::PFQRegularized(a, b, z);
}

}  // namespace ZEL_CORE_NS
