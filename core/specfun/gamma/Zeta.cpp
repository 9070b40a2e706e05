// The Riemann zeta function.
//
// Method:
//   Re s >= 0       Euler-Maclaurin summation: the terms k^-s for k < N, the
//                   integral N^(1-s) / (s - 1), N^-s / 2 and the corrections
//                   B_2j / (2j)! s (s+1) ... (s+2j-2) N^(-s-2j+1), with
//                   N = 20 (AP at the default digits; 0.4 of the working
//                   digits above them) or 10 (double) plus |Im s| / 2; the powers k^-s
//                   from one exponential per prime. The corrections fall
//                   below 1e-46 (1e-17) within 40 (12) terms.
//   Re s < 0        the functional equation (complex s from Re s < -0.1)
//                   zeta(s) = 2^s pi^(s-1) sin(pi s / 2) Gamma(1 - s) zeta(1 - s),
//                   in logarithms (zeta(-100.5) without any cancellation).
//   integers        zeta(0) = -1/2; zeta(-n) = -B_(n+1) / (n+1), exactly 0 at
//                   the negative even integers; positive ones up to 64
//                   from a table at the default digits, others as above.
//   far out       zeta(s) rounds to 1 (real s); its slope, for a tiny
//                 imaginary part, is -sum ln k / k^s (a few terms).
// The sum's terms are measured part by part: far out a complex sum's
// imaginary parts start at 2^-s, not at the real 1.
// Accuracy: about 40 digits in the AP build (more where the functional
// equation's exponent is small), a few units of the last place in doubles;
// relative beside the negative even integers (the sine of the exactly
// reduced argument carries the zero). Beside the complex zeros the sum
// cancels: its loss against sum |k^-s| is recorded, and the rerun with
// those digits added keeps each part relative.
#include "specfun/gamma/Zeta.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// The terms summed before the corrections (their least, about e^(-2 pi N),
// must lie below the digits: N grows with them), and the corrections kept.
// The least correction, about e^(-2 pi N), below the working digits and
// nine guards: N = 20 at 45 digits (10 in the double build).
constexpr double kTermsPerDigit = 2.302585092994046 / (2 * 3.141592653589793);
constexpr int kBaseTerms = static_cast<int>((kDefaultWorkDigits + 9) * kTermsPerDigit) + 1;
// The corrections fall until j is about pi N.
constexpr int kMaxCorrections = static_cast<int>(3.141592653589793 * kBaseTerms);
constexpr int kRaisedCorrections = 130;   // as far as the Bernoulli numbers' recurrence
int BaseTerms() {
    if (WorkDigits() <= kDefaultWorkDigits) return kBaseTerms;
    return std::max(kBaseTerms, WorkDigits() * 2 / 5 + 2);
}
constexpr int kDigitStep = 50;
int CorrectionDigits() {
    const int digits = WorkDigits();
    return digits <= kDefaultWorkDigits ? kDefaultWorkDigits : (digits + kDigitStep - 1) / kDigitStep * kDigitStep;
}

// B_2j / (2j)!, j = 1 .. kMaxCorrections (more at raised digits), one
// vector a thread and digit step (a number's copies share it through a
// count that is not atomic), never changed once made. At the default
// digits they are read from their text (ZetaTables.inc, written by
// tests/data/gen_zeta_tables.py), not summed from the Bernoulli numbers on a
// first call.
#include "specfun/gamma/ZetaTables.inc"
static_assert(kMaxCorrections <= kZetaCorrectionCount);

std::vector<Float> MakeCorrections(int digits) {
    const WorkPrecision precision(digits);
    const bool fromText = digits == kDefaultWorkDigits;
    const int count = fromText ? kMaxCorrections : kRaisedCorrections;
    std::vector<Float> c;
    c.reserve(count);
    for (int j = 1; j <= count; ++j)
        c.push_back(fromText ? FromText(kZetaCorrections[j - 1]) : Div(BernoulliB(2 * j), FloatFactorial(2 * j)));
    return c;
}

const std::vector<Float>& Corrections() {
    static const ThreadCache<std::vector<Float>> kept;
    return kept.At(CorrectionDigits(), MakeCorrections);
}

// The smallest prime factor of k >= 2.
int SmallestFactor(int k) {
    for (int p = 2; p * p <= k; ++p)
        if (k % p == 0) return p;
    return k;
}

// k^-s for k = 1 .. n from one power per prime.
template <class Number, class PrimePower>
std::vector<Number> InversePowers(int n, PrimePower&& primePower) {
    std::vector<Number> power(static_cast<std::size_t>(n) + 1);
    power[1] = Number(Float(1));
    for (int k = 2; k <= n; ++k) {
        const int p = SmallestFactor(k);
        power[k] = p == k ? primePower(k) : Number(power[p] * power[k / p]);
        if (k % 64 == 0) CheckCancelled();
    }
    return power;
}

// The size of a term, part by part: what the corrections and the result
// are measured against. Each part of a complex sum has its own: far out
// (Re s large) the imaginary parts start at 2^-s, not at the real 1.
Float Size(const Float& x) { return fmath::Abs(x); }
Complex Size(const Complex& z) { return Complex(fmath::Abs(z.re), fmath::Abs(z.im)); }

// The sum's cancellation (beside a zero): the terms' size against the
// result, each part of a complex result against its own terms.
void RecordCancellation(const Float& scale, const Float& sum) { RecordLoss(scale, sum); }
void RecordCancellation(const Complex& scale, const Complex& sum) { RecordLoss(scale, sum); }

// Euler-Maclaurin with N terms, for real or complex s.
template <class Number>
Number EulerMaclaurin(const Number& s, const std::vector<Number>& power, int n) {
    const Float one(1);
    const Number oneN{Float(1)};
    Number sum(Float(0));
    // sum |k^-s| (per part): what the corrections are measured against (the sum may cancel)
    Number scale(Float(0));
    for (int k = 1; k < n; ++k) {
        sum = Trimmed(sum + power[k]);
        scale = Trimmed(scale + Size(power[k]));
    }
    const Float count(n);
    const Number& nToMinusS = power[n];
    sum = Trimmed(sum + Div(Trimmed(nToMinusS * count), Trimmed(s - oneN)) + Trimmed(nToMinusS * g_Half));
    const std::vector<Float>& c = Corrections();
    const Float inverseSquare = Div(one, (count * count));
    Number rising = s;                                 // s (s+1) ... (s+2j-2)
    Number nPower = Trimmed(nToMinusS * Div(one, count));   // N^(-s-2j+1)
    // The corrections stop on the driver's tracker, each part settled
    // against the sum of the sizes (the sum itself may cancel). For a real
    // s they fall steadily and one quiet term settles them; a part of a
    // complex one may be small by chance as the terms turn.
    SumLimits limits;
    limits.quietTerms = IsRealN(s) ? 1 : kQuietTerms;
    detail::PartTracker parts(limits);
    for (int j = 1;; ++j) {
        if (j > static_cast<int>(c.size())) throw CannotBeEvaluatedError();
        const Number term = Trimmed(Trimmed(rising * nPower) * c[j - 1]);
        sum = Trimmed(sum + term);
        if (parts.Add(detail::PartMagnitudeRe(term), detail::PartMagnitudeIm(term), detail::PartMagnitudeRe(scale),
                      detail::PartMagnitudeIm(scale))) {
            RecordCancellation(scale, sum);
            return sum;
        }
        const Float next(2 * j - 1);
        rising = Trimmed(Trimmed(rising * Trimmed(s + Number(next))) * Trimmed(s + Number(next + one)));
        nPower = Trimmed(nPower * inverseSquare);
    }
}

// ln k, kept for the k of the real sums (once a thread; MAPM's logarithm
// does not depend on the core's state).
constexpr int kKeptLogarithms = 64;

const Float& KeptLogarithm(int k) {
    static const ThreadCache<std::vector<Float>> table;
    return table.Once([] {
        std::vector<Float> t(kKeptLogarithms + 1);
        for (int i = 2; i <= kKeptLogarithms; ++i) t[i] = Ln(Float(i));
        return t;
    })[k];
}

Float LnOfInteger(int k) {
    if (k <= kKeptLogarithms && WorkDigits() == kDefaultWorkDigits) return KeptLogarithm(k) * Float(1);
    return Ln(Float(k));
}

// Where zeta(s) = 1 + 2^-s + ... rounds to 1.
bool RoundsToOne(const Float& s) {
    return fmath::ToDouble(s) > (WorkDigits() + kSettleGuardDigits) * 3.3219280948873623;
}

Float RealEulerMaclaurin(const Float& s) {
    const int n = BaseTerms();
    const std::vector<Float> power =
        InversePowers<Float>(n, [&](int p) { return Exp(-Trimmed(s * LnOfInteger(p))); });
    return EulerMaclaurin(s, power, n);
}

Complex ComplexEulerMaclaurin(const Complex& s) {
    const double height = std::fabs(fmath::ToDouble(s.im));
    if (height > 1e7) throw CannotBeEvaluatedError();   // beyond reasonable work
    const int n = BaseTerms() + static_cast<int>(std::ceil(height / 2));
    const std::vector<Complex> power =
        InversePowers<Complex>(n, [&](int p) { return Exp(-(s * LnOfInteger(p))); });
    return EulerMaclaurin(s, power, n);
}

// zeta(-n) for n >= 0.
Float AtNonPositiveInteger(std::int64_t n) {
    if (n == 0) return Float(-0.5);
    if (n % 2 == 0) return Float(0);
    return Div(-BernoulliB(n + 1), Float(static_cast<long long>(n + 1)));
}

Float Reflected(const Float& s) {
    // |zeta(s)| = 2^s pi^(s-1) |sin(pi s/2)| Gamma(1-s) zeta(1-s), 1 - s > 1.
    const Float one(1);
    const Float oneMinus = one - s;
    const Float sine = SinPi(Trimmed(s * g_Half));
    // ln Gamma(1 - s) serves as an addend of a logarithm: its absolute
    // error counts, not its relative loss beside its zeros at 1 and 2.
    Float lnGamma;
    {
        const LossScope absoluteOnly;
        lnGamma = LnGamma(oneMinus);
    }
    const int digits = WorkDigits();
    const Float lnMagnitude = s * Ln2W(digits) + (s - one) * Ln(PiW(digits)) + Ln(fmath::Abs(sine)) +
                              lnGamma + Ln(RealEulerMaclaurin(oneMinus));
    const Float magnitude = Exp(Trimmed(lnMagnitude));
    return IsNegative(sine) ? -magnitude : magnitude;
}

Complex Reflected(const Complex& s) {
    const Float one(1);
    const Complex oneMinus = Complex(one) - s;
    const int digits = WorkDigits();
    Complex lnGamma;
    {
        const LossScope absoluteOnly;   // an addend of a logarithm, as above
        lnGamma = Complex::Of(ComplLnGamma(oneMinus.ToValue()));
    }
    const Complex lnScale = s * Ln2W(digits) + (s - Complex(one)) * Ln(PiW(digits)) + lnGamma;
    return Exp(lnScale) * SinPi(s * g_Half) * ComplexEulerMaclaurin(oneMinus);
}

}  // namespace

Float ZetaInteger(std::int64_t n) {
    if (n == 1) throw CannotBeEvaluatedError();
    if (n <= 0) return AtNonPositiveInteger(-n);
    // The series of ln Gamma and of the harmonic numbers beside their zeros
    // take these at every call.
    if (n <= kLastTabledZeta && WorkDigits() <= kDefaultWorkDigits)
        return Trimmed(Float(1) + FromText(kZetaMinusOneAt[n - 2]));
    return RealEulerMaclaurin(Float(static_cast<long long>(n)));
}

Float Zeta(const Float& s) {
    const Float one(1);
    if (s == one) throw CannotBeEvaluatedError();
    if (IsInteger(s) && IsNegativeOrZero(s)) {
        // The trivial zeros, however far out (beyond 64 bits too).
        if (IsNegative(s) && fmath::IsEvenIntegral(s)) return Float(0);
        const std::int64_t n = ToInt64(s);
        return AtNonPositiveInteger(-n);
    }
    if (IsNegative(s)) return Reflected(s);
    // zeta(s) = 1 + 2^-s + ...: far out the rest lies below the working digits
    // (and its powers beyond the number's range).
    if (RoundsToOne(s)) return Float(1);
    return RealEulerMaclaurin(s);
}

std::optional<Float> ZetaSlopeFarOut(const Float& s) {
    if (!RoundsToOne(s)) return std::nullopt;
    // Each term lies below the one before by (k/(k+1))^s: a few settle.
    const auto term = [&](int k) { return -Trimmed(LnOfInteger(k) * Exp(-Trimmed(s * LnOfInteger(k)))); };
    const MeteredSum<Float> sum = SumConvergent(term(2), [&](int n, const Float&) { return term(n + 2); });
    sum.Report();
    return sum.value;
}

// Complex s left of this take the functional equation. Beside 0 its two
// products' small imaginary parts cancel (by -log10 |Re s| digits, as
// zeta(1 - s) nears its pole), while the sum loses less than two.
constexpr double kComplexReflectionBelow = -0.1;

Value ComplZeta(const Value& s) {
    const Complex z = Complex::Of(s);
    if (z.IsReal()) return Value(Zeta(z.re));
    if (z.re < Float(kComplexReflectionBelow)) return Reflected(z).ToValue();
    return ComplexEulerMaclaurin(z).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
