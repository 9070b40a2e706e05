// The Airy functions of complex argument, zeta = (2/3) z^(3/2) (principal
// powers). Arbitrary-precision build, per region:
// - where the expansions' smallest term reaches the digits a result
//   promises (|zeta| from about 37 at 45 digits): the expansions (DLMF
//   9.7.5-9.7.10): Ai, Ai' by the e^-zeta form for |arg z| <= 2 pi/3 and by
//   the oscillating pair (w = -z) beyond, so each form stays away from its
//   anti-Stokes line (arg z = +-pi, resp. +-pi/3) and the forms meet on the
//   Stokes line where both are best. The sums run to the smallest term or
//   below the working digits. Bi, Bi' by one expansion (9.7.7, 9.7.8) where
//   the recessive part lies below the promised digits, else by the
//   connection formulas below (the rotated points have the same |zeta|).
//   Each part of the value is judged against its own size (the error is
//   the term left out against the terms combined); a part short of the
//   digits (beside a zero) declines to the series;
// - otherwise: the Maclaurin pair (f, g or f', g') as polynomials in
//   t = z^3 with real coefficients, summed by the second-order (Goertzel)
//   recurrence at a precision raised by the digits the combination loses
//   (estimated from the largest term and the size e^(-Re zeta) of Ai,
//   e^|Re zeta| of Bi, then measured; one retry with the measured loss).
//   At least the working digits less kSeriesShort survive; up to kSeriesMaxDigits carried.
// - otherwise (beside a zero, where even that precision does not do):
//   the Bessel route below.
// The expansions' and the pair's lengths are planned in doubles beforehand
// (to the smallest term or the working digits; below the largest term by
// the pass's digits) and summed as polynomials by the recurrence, not term
// by term on the metered driver: an expansion's error is its planned first
// term left out, the pair's loss is measured by the rerun driver.
// Double build: the Maclaurin pair where AirySeriesTried (AirySeries.h) and
// the combination keeps the digits in each part (its sums on the metered
// driver), else the Bessel route: functions of
// order 1/3 and 2/3,
//   Re z >= 0:  Ai = sqrt(z/3) K_1/3(zeta) / pi,  Ai' = -z K_2/3(zeta) / (pi sqrt 3);
//   Re z < 0, w = -z:  Ai = (sqrt(w)/3) (J_1/3 + J_-1/3)(zeta_w),
//                      Ai' = (w/3) (J_2/3 - J_-2/3)(zeta_w);
//   Bi(z) = e^(i pi/6) Ai(z omega) + e^(-i pi/6) Ai(z / omega),
//   Bi'(z) = e^(5i pi/6) Ai'(z omega) + e^(-5i pi/6) Ai'(z / omega), omega = e^(2i pi/3)
// (Abramowitz and Stegun 10.4.9, 10.4.14-10.4.16; DLMF 9.2.10).
// Accuracy (AP): at least 36 digits in every region (random samples up to
// |zeta| = 300 against mpmath), absolute beside the zeros; zeta, the phase
// of the expansions, is carried to the working digits after the point, so
// a huge |z| keeps them (refused beyond |zeta| = 1e900).
// Double build: 1e-14 relative; where the rounding of zeta leaves its
// phase fewer than six digits after the point (|zeta| beyond
// kMaxDoublePhase), no value.
#include "specfun/bessel/Airy.h"
#include "specfun/bessel/AirySeries.h"

#include "FloatHelpers.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/ThreadCache.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

// e^(i pi t).
Complex ExpIPi(const Float& t) { return Complex(CosPi(t), SinPi(t)); }

// zeta = (2/3) w^(3/2) for the Bessel route; in the double build no value
// where its rounding leaves the phase too few digits.
Complex RouteZeta(const Complex& w, const Complex& root) {
    const Complex zeta = w * root * TwoThirds();
    if (!(fmath::ToDouble(Norm1(zeta)) <= kMaxDoublePhase)) throw CannotBeEvaluatedError();
    return zeta;
}

// Ai(z), or Ai'(z) when `derivative`.
Complex AiryAi(const Complex& z, bool derivative) {
    if (z.IsZero()) return Complex(derivative ? Aip(Float(0)) : Ai(Float(0)));
    const Float& order = derivative ? TwoThirds() : Third();
    if (!IsNegative(z.re)) {
        const Complex root = Sqrt(z);
        const Complex zeta = RouteZeta(z, root);
        Complex k;
        BesselIKOfOrder(order, zeta, nullptr, &k);
        if (!derivative) return root * k * Div(InvPi(), Sqrt3());
        return -(z * k * Div(InvPi(), Sqrt3()));
    }
    const Complex w = -z;
    const Complex root = Sqrt(w);
    const Complex zeta = RouteZeta(w, root);
    Complex j, y;
    BesselJYOfOrder(order, zeta, &j, &y);
    // J_-nu = cos(nu pi) J_nu - sin(nu pi) Y_nu.
    const Complex reflected = j * CosPi(order) - y * SinPi(order);
    if (!derivative) return root * (j + reflected) * Third();
    return w * (j - reflected) * Third();
}

// z omega, omega = e^(+-2i pi/3). In the AP build to the digits the phase
// zeta of the rotated point needs (PhaseZeta): 1.5 log10 |z| more.
Complex Rotated(const Complex& z, bool up) {
    if constexpr (kCarriesLostDigits) {
        const double modulus = std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im));
        // A modulus past the double's range needs the most digits the phase may take.
        const int before = !(modulus < 1e300) ? kMaxAngleExponent + 1
                           : modulus > 1      ? static_cast<int>(1.5 * std::log10(modulus)) + 1
                                              : 0;
        const int digits = WorkDigits() + 4 + std::min(before, kMaxAngleExponent + 1);
        const Float halfRoot3 = Sqrt(Float(3), digits + 3) * g_Half;
        const Complex omega(-g_Half, up ? halfRoot3 : -halfRoot3);
        const Complex r = Mul(Complex(z.re, z.im), omega, digits);
        return Complex(r.re, r.im);
    } else {
        const Complex omega = ExpIPi(TwoThirds());
        return z * (up ? omega : Complex(omega.re, -omega.im));
    }
}

// Bi or Bi' from Ai or Ai' (by `ai`) at z rotated by +-2 pi/3.
Complex AiryBi(const Complex& z, bool derivative, Complex (*ai)(const Complex&, bool)) {
    const Float turn = derivative ? Div(Float(5), Float(6)) : Div(Float(1), Float(6));
    const Complex plus = ExpIPi(turn), minus(plus.re, -plus.im);
    return plus * ai(Rotated(z, true), derivative) + minus * ai(Rotated(z, false), derivative);
}

// ---- expansions and the raised-precision series (arbitrary-precision build) ----

constexpr double kTwoPiOverThree = 2 * kPiDouble / 3;
// An expansion stops at a term below the working digits (relative to its
// first, 1) or at its smallest term; the tables hold the terms up to there
// (the smallest term is about 10^(-0.9 |zeta|)).
constexpr int kExpansionTerms = 100;
// Digits the series keeps past the loss measured against its largest term,
// and the guard for the rounding of its recurrence.
constexpr int kSeriesShort = 7;   // the series keeps the working digits less these
constexpr int kSeriesGuard = 4;
// Most digits the series is carried at; beyond, the Bessel route.
constexpr int kSeriesMaxDigits = 128;
// Terms the series tables hold (|zeta| < 42 at 128 digits needs about 145).
constexpr int kSeriesTerms = 200;
// The tables come in these precisions (digits), multiples of kClassStep.
constexpr int kClassStep = 16;
constexpr int kClassCount = kSeriesMaxDigits / kClassStep;

// Ai(0) and -Ai'(0) to 130 digits.
const char* const kC1Text =
    "0.35502805388781723926006318600418317639797917419917724058332651030081004245012671295717424605404027168842"
    "0448730349495839758292670446";
const char* const kC2Text =
    "0.25881940379280679840518356018920396347909113835493458221000181385610277267679028065419640582727538431337"
    "1193211789133381275035952168";

// The pair's coefficients in t = z^3: f = F(t), g = z G(t), f' = z^2 E(t),
// g' = H(t) (F_0 = G_0 = H_0 = 1, E_0 = 1/2), at one precision.
enum PairSeries { kF, kG, kE, kH, kPairSeriesCount };

struct SeriesTable {
    std::vector<Float> coefficients[kPairSeriesCount];
    Float c1, c2;
};

// The divisors d_k (k >= 1) with coefficient_k = coefficient_(k-1) / d_k.
std::int64_t PairDivisor(int series, std::int64_t k) {
    const std::int64_t k3 = 3 * k;
    switch (series) {
    case kF: return (k3 - 1) * k3;
    case kG: return k3 * (k3 + 1);
    case kE: return k3 * (k3 + 2);
    default: return (k3 - 2) * k3;
    }
}

SeriesTable MakeSeriesTable(int digits) {
    SeriesTable table;
    const int inner = digits + 5;
    for (int series = 0; series < kPairSeriesCount; ++series) {
        std::vector<Float>& c = table.coefficients[series];
        c.reserve(kSeriesTerms);
        Float value = series == kE ? Float(0.5) : Float(1);
        c.push_back(value);
        for (int k = 1; k < kSeriesTerms; ++k) {
            value = Div(value, FromInt(PairDivisor(series, k)), inner);
            c.push_back(Rnd(value, digits));
        }
    }
    table.c1 = Rnd(FromText(kC1Text), digits);
    table.c2 = Rnd(FromText(kC2Text), digits);
    return table;
}

// The tables are per thread: a sum may share a coefficient's digits (x + 0
// is a copy of x), and MAPM's sharing count is not atomic.
template <int kClass>
const SeriesTable& SeriesTableOfClass() {
    static const ThreadCache<SeriesTable> table;
    return table.Once([] { return MakeSeriesTable((kClass + 1) * kClassStep); });
}

// The table of the smallest precision class holding `digits` (<= kSeriesMaxDigits).
const SeriesTable& SeriesTableFor(int digits) {
    static_assert(kClassCount == 8, "one case a class");
    switch ((digits - 1) / kClassStep) {
    case 0: return SeriesTableOfClass<0>();
    case 1: return SeriesTableOfClass<1>();
    case 2: return SeriesTableOfClass<2>();
    case 3: return SeriesTableOfClass<3>();
    case 4: return SeriesTableOfClass<4>();
    case 5: return SeriesTableOfClass<5>();
    case 6: return SeriesTableOfClass<6>();
    default: return SeriesTableOfClass<7>();
    }
}

// log10 of the pair's coefficients, to size the sums.
struct SeriesLog10 {
    double values[kPairSeriesCount][kSeriesTerms];
    SeriesLog10() {
        for (int series = 0; series < kPairSeriesCount; ++series) {
            values[series][0] = series == kE ? std::log10(0.5) : 0;
            for (int k = 1; k < kSeriesTerms; ++k)
                values[series][k] =
                    values[series][k - 1] - std::log10(static_cast<double>(PairDivisor(series, k)));
        }
    }
};
const SeriesLog10& SeriesLogs() {
    static const SeriesLog10 logs;
    return logs;
}

// The expansions' coefficients u_k (Ai, Bi) and v_k (the derivatives) at the
// working digits, and their log10.
struct ExpansionTable {
    std::vector<Float> u, v;
    double logU[kExpansionTerms], logV[kExpansionTerms];
    ExpansionTable() {
        Float value(1);
        for (int k = 0; k < kExpansionTerms; ++k) {
            if (k > 0) {
                const std::int64_t k6 = 6 * static_cast<std::int64_t>(k);
                value = Div(value * FromInt((k6 - 5) * (k6 - 3) * (k6 - 1)), FromInt((2 * k - 1) * 216 * k));
            }
            u.push_back(value);
            v.push_back(k == 0 ? Float(1) : -Div(value * FromInt(6 * k + 1), FromInt(6 * k - 1)));
            logU[k] = std::log10(fmath::ToDouble(value));
            logV[k] = std::log10(std::fabs(fmath::ToDouble(v.back())));
        }
    }
};
const ExpansionTable& Expansions() {
    static const ThreadCache<ExpansionTable> table;   // per thread, as the series tables
    return table.Once([] { return ExpansionTable(); });
}

// sum_(k < count) c[first + stride k] t^k for real c and complex t, every
// step rounded to `digits`: b_k = c_k + r b_(k+1) - s b_(k+2), r = 2 Re t,
// s = |t|^2, and the sum is c_0 + t b_1 - s b_2 (two real products a step).
Complex RealPolynomial(const std::vector<Float>& c, int first, int stride, int count, const Complex& t,
                       int digits = WorkDigits()) {
    const Float r = Rnd(t.re + t.re, digits);
    const Float s = Rnd(t.re * t.re + t.im * t.im, digits);
    Float b1(0), b2(0);
    LoopGuard guard(kMaxSeriesTerms);   // polls the host
    for (int k = count - 1; k >= 1; --k) {
        guard.Step();
        Float b = Rnd(c[first + stride * k] + r * b1 - s * b2, digits);
        b2 = std::move(b1);
        b1 = std::move(b);
    }
    return Complex(Rnd(c[first] + t.re * b1 - s * b2, digits), Rnd(t.im * b1, digits));
}

Complex MulAt(const Complex& a, const Complex& b, int digits) {
    return Complex(Rnd(a.re * b.re - a.im * b.im, digits), Rnd(a.re * b.im + a.im * b.re, digits));
}

// Terms an expansion in 1/zeta takes for the coefficients of log10 `logs`,
// and log10 of the first term it leaves out (relative to the first, 1).
int ExpansionCount(const double* logs, double logZeta, double& omitted) {
    int k = 2;
    for (; k < kExpansionTerms; ++k) {
        const double term = logs[k] - k * logZeta;
        omitted = term;
        if (term < -(WorkDigits() + 1)) break;
        if (term > logs[k - 1] - (k - 1) * logZeta) {   // past the smallest term
            omitted = logs[k - 1] - (k - 1) * logZeta;
            break;
        }
    }
    return k;
}

// log10 of |zeta| at a point of modulus `modulus`.
double LogZeta(double modulus) { return std::log10((2.0 / 3.0) * modulus * std::sqrt(modulus)); }

// Whether the expansions reach the digits a result promises at a point of
// modulus `modulus`: their smallest term against their first.
bool ExpansionServes(double modulus, bool derivative) {
    const ExpansionTable& table = Expansions();
    const double* logs = derivative ? table.logV : table.logU;
    const double logZeta = LogZeta(modulus);
    double smallest = 0;
    for (int k = 1; k < kExpansionTerms; ++k) smallest = std::min(smallest, logs[k] - k * logZeta);
    return ExpansionReaches(smallest, 0, ResultDigits());
}

// An expansion's value and the decimal exponents of its absolute error (in
// either part): the term it left out, or the rounding of its sums, against
// the size of the terms it combined; and of that rounding alone.
struct Expanded {
    Complex value;
    int error = 0;
    int rounding = 0;
};

// Digits below the working ones that the expansions' sums and products round.
constexpr int kExpansionRoundingDigits = 2;

// The expansion of value `value` whose sum has relative error 10^omitted
// (at least the working digits' rounding), scaled to an envelope of decimal
// exponent `envelope`.
Expanded ExpandedOf(const Complex& value, double omitted, int envelope) {
    const int rounding = kExpansionRoundingDigits - WorkDigits();
    return {value, envelope + 1 + std::max(static_cast<int>(std::ceil(omitted)), rounding), envelope + 1 + rounding};
}

// Each part of an expansion's value keeps the digits a result promises,
// judged against its own size (the meter hears what it keeps).
bool EachPartReaches(const Expanded& e) {
    // A part the expansion made exactly zero stays exact.
    const auto inParts = [&e](int error) {
        return PartErrors{fmath::IsZero(e.value.re) ? kZeroMagnitude : error,
                          fmath::IsZero(e.value.im) ? kZeroMagnitude : error};
    };
    const PartErrors errors = inParts(e.error);
    if (DigitsKept(e.value, errors) < ResultDigits()) return false;
    RecordPartLoss(e.value, errors, inParts(e.rounding));
    return true;
}

// zeta = (2/3) w^(3/2) to the working digits after the point, as many more
// as it has before it: its parts are the phases of e^(+-zeta), which an
// argument of 1e30 turns some 1e45 times. Beyond the sine's argument
// reduction, no value.
Complex PhaseZeta(const Complex& w, double modulus) {
    const double size = (2.0 / 3.0) * modulus * std::sqrt(modulus);
    if (!(size < 1e300)) throw CannotBeEvaluatedError();
    const int before = size >= 1 ? static_cast<int>(std::log10(size)) + 1 : 0;
    if (before > kMaxAngleExponent) throw CannotBeEvaluatedError();
    const int digits = WorkDigits() + 2 + before;
    const Complex at(w.re, w.im);
    const Complex power = Mul(at, Sqrt(at, digits + 2), digits + 2);
    const Float twoThirds = Div(Float(2), Float(3), digits + 3);
    const Complex zeta = Mul(power, twoThirds, digits);
    return Complex(zeta.re, zeta.im);
}

// What the expansions at one point share: zeta (of w), w^(1/4), 1/zeta and
// the coefficients with the number of terms to take.
struct ExpansionPoint {
    Complex zeta, quarter, inverse;
    const std::vector<Float>* coefficients;
    int count;
    double omitted = 0;   // log10 of the first term left out
    ExpansionPoint(const Complex& w, bool derivative) {
        const ExpansionTable& table = Expansions();
        coefficients = derivative ? &table.v : &table.u;
        const double modulus = std::hypot(fmath::ToDouble(w.re), fmath::ToDouble(w.im));
        const Complex root = Sqrt(w);
        zeta = PhaseZeta(w, modulus);
        quarter = Sqrt(root);
        inverse = Complex(Float(1)) / zeta;
        count = ExpansionCount(derivative ? table.logV : table.logU, LogZeta(modulus), omitted);
    }
};

// Ai(z), or Ai'(z), by the asymptotic expansions where they serve (ExpansionServes).
Expanded AiryAiExpansion(const Complex& z, bool derivative) {
    const double zr = fmath::ToDouble(z.re), zi = fmath::ToDouble(z.im);
    const bool oscillating = std::fabs(std::atan2(zi, zr)) > kTwoPiOverThree;
    // The e^-zeta form at z, or the oscillating pair at w = -z.
    const ExpansionPoint at(oscillating ? -z : z, derivative);
    const std::vector<Float>& c = *at.coefficients;
    const Complex &zeta = at.zeta, &quarter = at.quarter, &inverse = at.inverse;
    const int count = at.count;
    if (!oscillating) {
        // Ai ~ e^-zeta / (2 sqrt(pi) z^(1/4)) sum u_k (-1/zeta)^k,
        // Ai' ~ -z^(1/4) e^-zeta / (2 sqrt(pi)) sum v_k (-1/zeta)^k.
        const Complex sum = RealPolynomial(c, 0, 1, count, -inverse);
        const Complex scaled = Exp(-zeta) * sum * Mul(g_Half, InvSqrtPi());
        const Complex value = derivative ? -(scaled * quarter) : scaled / quarter;
        return ExpandedOf(value, at.omitted, Magnitude(value));
    }
    // Ai(-w) ~ (cos(xi - pi/4) sum u_2k y^k + sin(xi - pi/4) sum u_(2k+1) y^k / xi) / (sqrt(pi) w^(1/4)),
    // Ai'(-w) ~ w^(1/4) (sin(xi - pi/4) sum v_2k y^k - cos(xi - pi/4) sum v_(2k+1) y^k / xi) / sqrt(pi),
    // xi = zeta(w), y = -1/xi^2.
    const Complex y = -(inverse * inverse);
    const Complex even = RealPolynomial(c, 0, 2, (count + 1) / 2, y);
    const Complex odd = RealPolynomial(c, 1, 2, count / 2, y) * inverse;
    const Complex phase(zeta.re - Mul(g_Quarter, Pi()), zeta.im);
    const Complex e = Exp(Complex(-phase.im, phase.re));   // e^(i phase)
    const Complex eInverse = Complex(Float(1)) / e;
    const Complex cosine = (e + eInverse) * g_Half;
    const Complex difference = e - eInverse;
    const Complex sine = Complex(difference.im, -difference.re) * g_Half;
    // The envelope: the larger of cosine and sine times the factor.
    const int envelope = std::max(Magnitude(cosine), Magnitude(sine)) + (derivative ? 1 : -1) * Magnitude(quarter);
    const Complex value = derivative ? (sine * even - cosine * odd) * quarter * InvSqrtPi()
                                     : (cosine * even + sine * odd) * InvSqrtPi() / quarter;
    return ExpandedOf(value, at.omitted, envelope);
}

// Bi or Bi' by the connection formula from the expansions of Ai or Ai' at
// z rotated by +-2 pi/3: the error is the larger of the two pieces'.
Expanded AiryBiConnected(const Complex& z, bool derivative) {
    const Float turn = derivative ? Div(Float(5), Float(6)) : Div(Float(1), Float(6));
    const Complex plus = ExpIPi(turn), minus(plus.re, -plus.im);
    const Expanded up = AiryAiExpansion(Rotated(z, true), derivative);
    const Expanded down = AiryAiExpansion(Rotated(z, false), derivative);
    return {plus * up.value + minus * down.value, std::max(up.error, down.error) + 1,
            std::max(up.rounding, down.rounding) + 1};
}

// Bi(z), or Bi'(z), where the expansions serve. Where the recessive e^-zeta
// part, e^(-2 Re zeta) of the value, lies below the digits a result
// promises, one sum does (its error counts that part too):
// Bi ~ e^zeta / (sqrt(pi) z^(1/4)) sum u_k zeta^-k,
// Bi' ~ z^(1/4) e^zeta / sqrt(pi) sum v_k zeta^-k; elsewhere the connection formula.
Expanded AiryBiExpansion(const Complex& z, bool derivative) {
    const double zr = fmath::ToDouble(z.re), zi = fmath::ToDouble(z.im);
    const std::complex<double> zd(zr, zi);
    const double recessiveLog10 = -2 * ((2.0 / 3.0) * zd * std::sqrt(zd)).real() / kLn10;
    if (!(recessiveLog10 < -ResultDigits())) return AiryBiConnected(z, derivative);
    const ExpansionPoint at(z, derivative);
    const Complex sum = RealPolynomial(*at.coefficients, 0, 1, at.count, at.inverse);
    const Complex scaled = Exp(at.zeta) * sum * InvSqrtPi();
    const Complex value = derivative ? scaled * at.quarter : scaled / at.quarter;
    return ExpandedOf(value, std::max(at.omitted, recessiveLog10), Magnitude(value));
}

// Ai, Bi (or Ai', Bi' when `derivative`) by the Maclaurin pair, a pass of
// the rerun driver at the digits the largest term asks (and again at those
// the measured loss asks); false where that needs more than
// kSeriesMaxDigits digits or kSeriesTerms terms.
bool ByRaisedSeries(const Complex& z, bool bi, bool derivative, Complex& value) {
    const double zr = fmath::ToDouble(z.re), zi = fmath::ToDouble(z.im);
    const std::complex<double> zd(zr, zi);
    // (A modulus below the double's range counts as 1e-300: the terms are as
    // small, the sums as short.)
    const double modulus = std::abs(zd);
    const double logX = modulus > 1e-300 ? std::log10(modulus) : -300, logT = 3 * logX;
    const int seriesA = derivative ? kE : kF, seriesB = derivative ? kH : kG;
    // The first is multiplied by z^2 (f') or 1, the second by z (g) or 1.
    const double logXa = derivative ? 2 * logX : 0, logXb = derivative ? 0 : logX;
    const SeriesLog10& logs = SeriesLogs();
    auto termA = [&](int k) { return logs.values[seriesA][k] + k * logT + logXa; };
    auto termB = [&](int k) { return logs.values[seriesB][k] + k * logT + logXb; };
    // The largest term: the terms rise, then fall.
    double largest = std::max(termA(0), termB(0));
    int peak = 1;
    for (; peak < kSeriesTerms; ++peak) {
        const double a = termA(peak), b = termB(peak);
        largest = std::max(largest, std::max(a, b));
        if (a < termA(peak - 1) && b < termB(peak - 1)) break;
    }
    // The size of the value: e^(-Re zeta) (Ai) or e^|Re zeta| (Bi), over
    // 2 sqrt(pi) z^(1/4) (Ai), sqrt(pi) z^(1/4) (Bi), times z^(1/2) for the derivatives.
    const std::complex<double> zeta = (2.0 / 3.0) * zd * std::sqrt(zd);
    const double exponent = bi ? std::fabs(zeta.real()) : -zeta.real();
    // (Near 0 all four are 0.25 to 0.62.)
    const double estimate =
        modulus < 1 ? -1 : exponent / kLn10 + (derivative ? 0.25 : -0.25) * logX - (bi ? 0.25 : 0.55);
    const int kept = WorkDigits() - kSeriesShort;
    const int first = std::max(kept + kSeriesGuard + static_cast<int>(std::ceil(std::max(0.0, largest - estimate))),
                               WorkDigits());
    Complex combined;
    const bool enough = RerunForDigits(first, kept, kSeriesMaxDigits, [&] {
        const int digits = WorkDigits();
        // Terms past the peak until both are below the largest by the pass's digits + 1.
        int count = peak;
        while (count < kSeriesTerms &&
               (termA(count) > largest - digits - 1 || termB(count) > largest - digits - 1))
            ++count;
        if (count >= kSeriesTerms) return kPassDeclined;
        const SeriesTable& table = SeriesTableFor(digits);
        const Complex x(Rnd(z.re, digits), Rnd(z.im, digits));
        const Complex x2 = MulAt(x, x, digits);
        const Complex t = MulAt(x2, x, digits);
        Complex a = RealPolynomial(table.coefficients[seriesA], 0, 1, count + 1, t, digits);
        Complex b = RealPolynomial(table.coefficients[seriesB], 0, 1, count + 1, t, digits);
        if (derivative) a = MulAt(a, x2, digits);
        else b = MulAt(b, x, digits);
        const Complex ca(Rnd(a.re * table.c1, digits), Rnd(a.im * table.c1, digits));
        const Complex cb(Rnd(b.re * table.c2, digits), Rnd(b.im * table.c2, digits));
        combined = Complex(Rnd(bi ? ca.re + cb.re : ca.re - cb.re, digits),
                           Rnd(bi ? ca.im + cb.im : ca.im - cb.im, digits));
        if (combined.IsZero()) return kPassDeclined;
        // Digits lost, measured: the largest term against the smaller
        // non-zero part (each part is printed to its own digits; just off a
        // real zero one is far below the other).
        const Float re = fmath::Abs(combined.re), im = fmath::Abs(combined.im);
        const Float& smaller = fmath::IsZero(re) ? im : fmath::IsZero(im) || re < im ? re : im;
        return static_cast<int>(std::ceil(largest)) - DecimalExponent(smaller);
    });
    if (!enough) return false;
    const Complex rounded(Trimmed(combined.re), Trimmed(combined.im));
    value = bi ? rounded * Sqrt3() : rounded;
    return true;
}

// The value in the arbitrary-precision build.
Value EvaluateRaised(const Value& argument, bool bi, bool derivative) {
    const Complex z = Complex::Of(argument);
    if (z.IsZero()) return (bi ? AiryBi(z, derivative, AiryAi) : AiryAi(z, derivative)).ToValue();
    const double modulus = std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im));
    if (ExpansionServes(modulus, derivative)) {
        const Expanded e = bi ? AiryBiExpansion(z, derivative) : AiryAiExpansion(z, derivative);
        if (EachPartReaches(e)) return e.value.ToValue();
    }
    Complex value;
    if (ByRaisedSeries(z, bi, derivative, value)) return value.ToValue();
    return (bi ? AiryBi(z, derivative, AiryAi) : AiryAi(z, derivative)).ToValue();
}
// ---- the double build: the Maclaurin pair or the Bessel route ------------------------

// Ai, Bi (or Ai', Bi' when `derivative`) by the series; false where it
// loses too many digits.
bool BySeries(const Complex& z, bool bi, bool derivative, Complex& value) {
    Complex combined;
    if (!AiryCombined(AiryMaclaurin(z, derivative), bi, combined)) return false;
    value = bi ? combined * Sqrt3() : combined;
    return true;
}

Value EvaluateDouble(const Value& argument, bool bi, bool derivative) {
    const Complex z = Complex::Of(argument);
    Complex value;
    if (!z.IsZero() && AirySeriesTried(fmath::ToDouble(z.re), fmath::ToDouble(z.im)) &&
        BySeries(z, bi, derivative, value))
        return value.ToValue();
    return (bi ? AiryBi(z, derivative, AiryAi) : AiryAi(z, derivative)).ToValue();
}

Value Evaluate(const Value& argument, bool bi, bool derivative) {
    // The raised route carries the digits its sums lose; the double's cannot.
    if constexpr (kCarriesLostDigits) return EvaluateRaised(argument, bi, derivative);
    else return EvaluateDouble(argument, bi, derivative);
}

}  // namespace

Value ComplAi(const Value& z) { return Evaluate(z, false, false); }
Value ComplAip(const Value& z) { return Evaluate(z, false, true); }
Value ComplBi(const Value& z) { return Evaluate(z, true, false); }
Value ComplBip(const Value& z) { return Evaluate(z, true, true); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
