// The working number's functions whose two builds differ in more than a
// spelling: range checks of the elementary functions, exact decimal
// exponents, the exact reduction of sin(pi x), the settled-digit count of a
// series, and the smallest width a root bracket keeps.
#include "specfun/framework/WorkingNumber.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Constants.h"
#include "FloatHelpers.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// ---- the working digits and the loss meter -------------------------------------------------

namespace detail {
// (read by the decimal build only: the double's digits are a constant)
thread_local int t_workDigits = kDefaultWorkDigits;
thread_local int t_lostDigits = 0;
}  // namespace detail

const Float& FractionTolerance() {
    if constexpr (!kArbitraryPrecision) {
        static const Float tolerance = fmath::KeptForProcess(Float(4.5e-16));   // two units in the double's last place
        return tolerance;
    }
    static const ThreadCache<Float> cache;
    return cache.At(WorkDigits(), [](int) {
        const std::string text = "1e-" + std::to_string(SeriesSettledDigits());
        return FromText(text.c_str());
    });
}

void RecordLossOf(const Float& piece, const Float& result, int digitsCarried) {
    if constexpr (!kArbitraryPrecision) return;
    if (fmath::IsZero(piece)) return;
    const int extra = digitsCarried - WorkDigits();
    if (fmath::IsZero(result)) {
        RecordLoss(digitsCarried - extra);
        return;
    }
    RecordLoss(DecimalExponent(piece) - DecimalExponent(result) - extra);
}

Float Ln(const Float& x) {
    if (!IsPositive(x)) throw CannotBeEvaluatedError();
    return Ln(x, WorkDigits());
}

Float Exp(const Float& x) {
    if constexpr (!kArbitraryPrecision) return fmath::Finite(fmath::Exp(x));
    // e^x leaves the number's exponent range beyond about 2.3 kMaxLog10.
    static const double limit = (fmath::kMaxLog10 - 2) * 2.302585092994046;
    const double estimate = fmath::ToDouble(x);
    if (estimate > limit) throw CannotBeEvaluatedError();
    if (estimate < -limit) return Float(0);
    return Exp(x, WorkDigits());
}

Float Sqrt(const Float& x) {
    if (IsNegative(x)) throw CannotBeEvaluatedError();
    return Sqrt(x, WorkDigits());
}

int DecimalExponent(const Float& x) {
    if (fmath::IsZero(x)) return 0;
    if constexpr (kArbitraryPrecision) return Magnitude(x);
    const double a = std::fabs(fmath::ToDouble(x));
    if (!std::isfinite(a)) return 0;
    int e = static_cast<int>(std::floor(std::log10(a)));
    // log10 may land one off next to a power of ten.
    if (std::pow(10.0, e) > a) --e;
    else if (std::pow(10.0, e + 1) <= a) ++e;
    return e;
}

// x - 2 floor(x / 2) is exact in both numbers, in [0, 2).
Float ReduceModTwo(const Float& x) {
    static const Float half = fmath::KeptForProcess(Float(0.5));
    const Float two(2);
    const Float r = x - two * Floor(x * half);
    return r > Float(1) ? r - two : r;
}

Float SinOfPiTimes(const Float& s) {
    const int digits = WorkDigits();
    return SinW(Rnd(PiW(digits + 2) * s, digits + 2), digits);
}

int SettledDigits(const Float& term, const Float& sum) {
    if (fmath::IsZero(term)) return kAllSettled;
    if constexpr (kArbitraryPrecision) return DecimalExponent(sum) - DecimalExponent(term);
    if (fmath::IsZero(sum)) return 0;
    const double ratio = std::fabs(fmath::ToDouble(sum) / fmath::ToDouble(term));
    return std::isfinite(ratio) ? static_cast<int>(std::log10(ratio)) : kAllSettled;
}

const Float& SmallestRootWidth() {
    // (a double's bracket narrows to its neighbours)
    static const Float width = fmath::KeptForProcess(fmath::PerBuild(FromText("1e-400"), Float(0)));
    return width;
}

Float PiW(int digits) {
    const int places = digits - 1;
    if constexpr (!kArbitraryPrecision) return fmath::ConstantPi(places);
    if (digits == kDefaultWorkDigits) {
        // The common case, rounded once per thread.
        static const ThreadCache<Float> pi;
        return pi.Once([places] { return fmath::ConstantPi(places); });
    }
    if (fmath::ConstantHoldsPi(places)) return fmath::ConstantPi(places);
    // Beyond the constant: one long arctangent, made once.
    static const ThreadCache<Float> longPi;
    return Rnd(longPi.Once([] { return Float(fmath::ArcTangentOfOne(fmath::kMaxFunctionPlaces) * Float(4)); }), digits);
}

Float InvPiW(int digits) {
    if (digits == kDefaultWorkDigits) {
        static const ThreadCache<Float> inverse;
        return inverse.Once([] { return Div(Float(1), PiW(kDefaultWorkDigits + 2), kDefaultWorkDigits); });
    }
    return Div(Float(1), PiW(digits + 2), digits);
}

// ---- constants at a digit count -------------------------------------------------------------

namespace {

// Euler's gamma to 1000 digits (the most a working precision reaches).
const char kEulerGammaDigits[] =
    "0.5772156649015328606065120900824024310421593359399235988057672348848677267776646709369470632917"
    "467495146314472498070824809605040144865428362241739976449235362535003337429373377376739427925952"
    "582470949160087352039481656708532331517766115286211995015079847937450857057400299213547861466940"
    "296043254215190587755352673313992540129674205137541395491116851028079842348775872050384310939973"
    "613725530608893312676001724795378367592713515772261027349291394079843010341777177808815495706610"
    "750101619166334015227893586796549725203621287922655595366962817638879272680132431010476505963703"
    "947394957638906572967929601009015125195950922243501409349871228247949747195646976318506676129063"
    "811051824197444867836380861749455169892792301877391072945781554316005002182844096053772434203285"
    "478367015177394398700302370339518328690001558193988042707411542227819716523011073565833967348717"
    "650491941812300040654693142999297779569303100503086303418569803231083691640025892970890985486825"
    "777364288253954925873629596133298574739302";

// A constant made at some digits and kept, per thread, at the most asked.
using KeptConstant = ThreadCache<Float>;

template <class Make>
Float Kept(const KeptConstant& kept, int digits, Make&& make) {
    return Rnd(kept.AtLeast(digits, [&make](int d) { return make(d + 2); }), digits);
}

// Up to the default digits the core's own constant (kept for the process:
// every thread copies it).
bool CoreConstantServes(int digits) { return !kArbitraryPrecision || digits <= kDefaultWorkDigits; }

}  // namespace

Float EulerGammaW(int digits) {
    if (CoreConstantServes(digits)) return g_EulerGamma;
    static const KeptConstant kept;
    return Kept(kept, digits, [](int) { return FromText(kEulerGammaDigits); });
}

Float Ln2W(int digits) {
    if (CoreConstantServes(digits)) return g_Ln2;
    static const KeptConstant kept;
    return Kept(kept, digits, [](int d) { return Ln(Float(2), d); });
}

Float Ln2PiW(int digits) {
    if (CoreConstantServes(digits)) return g_Ln2Pi;
    static const KeptConstant kept;
    return Kept(kept, digits, [](int d) { return Ln(Float(2) * PiW(d), d); });
}

Float SqrtPiW(int digits) {
    if (CoreConstantServes(digits)) return g_SqrtPi;
    static const KeptConstant kept;
    return Kept(kept, digits, [](int d) { return Sqrt(PiW(d), d); });
}
Float InvSqrtPiW(int digits) {
    if (CoreConstantServes(digits)) return g_InvSqrtPi;
    static const KeptConstant kept;
    return Kept(kept, digits, [](int d) { return Div(Float(1), Sqrt(PiW(d), d), d); });
}

// ---- elementary functions at a digit count -----------------------------------------------

Float ScaledExp(const Float& c, const Float& x, int d) { return ScaledExpOf(c, x, d); }

namespace {
// Whether x^y surely lies inside the number's range (|x| of any size), with
// eight decimal orders to spare.
bool PowerInRange(const Float& x, const Float& y) {
    constexpr double kSpareOrders = 8;
    const double orders = (std::fabs(static_cast<double>(Magnitude(x))) + 1) * std::fabs(fmath::ToDouble(y));
    return orders < fmath::kMaxLog10 - kSpareOrders;
}
}  // namespace

Float Pow(const Float& x, const Float& y, int d) {
    if (!IsZeroN(x) && !PowerInRange(x, y)) {
        // The exponent reaches 10^(digits of y + 10): carry them.
        const int dd = d + 14 + std::max(0, Magnitude(y));
        const Float r = ScaledExp(Float(1), Mul(y, Ln(fmath::Abs(x), dd), dd), d);
        // A negative base comes with an integer y (the callers' rule).
        return x < Float(0) && !fmath::IsIntegral(Rnd(y / Float(2), dd)) ? -r : r;
    }
    if constexpr (!kArbitraryPrecision) return fmath::Pow(x, y);
    // A short integer power by products; else e^(y ln x).
    constexpr int kLongestIntegerPower = 9;   // decimal digits
    if (fmath::IsIntegral(y) && DecimalExponent(y) < kLongestIntegerPower)
        return Rnd(PowIntW(x, static_cast<int>(fmath::ToDouble(y)), d + 5), d);
    const int extra = std::max(0, Magnitude(y) + 2);
    return Rnd(Exp(Rnd(y * Ln(x, d + extra), d + extra), d + extra), d);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
