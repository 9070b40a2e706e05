// The elementary functions of APCore::MAPM: argument checks, precision
// choice and the final rounding around the kernels; and the constants.
#include "MAPMImpl.h"
#include "MAPMKernels.h"
#include "MAPMFixed.h"
#include "MAPMWideFixed.h"

#include <cmath>

namespace APCore {

using namespace mapm_detail;

namespace {

const Dec& D(const MAPM& x) { return MAPMAccess::dec(x); }

// Rounds a kernel result to places + 1 digits.
MAPM finish(Dec r, int places) {
    roundDigits(r, places + 1);
    return MAPMAccess::make(std::move(r));
}

int work(int places) { return limbsFor(places + 1); }

// Limbs of ln |x| for a power in the wide fixed point: 2^-448 below the
// point of y ln |x| up to |y ln |x|| = 1e9.
constexpr int kWideLnLimbs = 19;

MAPM overflowed(const char* function) {
    std::string text = std::string("'") + function + "', result too large; 0 returned";
    warn(text.c_str());
    return MAPM();
}

Dec one() { return Dec(1u); }

}  // namespace

// ---- square root, cube root, exponential, logarithms, power ----------------

MAPM MAPM::sqrt() const { return sqrt(defaultPlaces(*this)); }
MAPM MAPM::sqrt(int places) const {
    if (sign() < 0) {
        warn("'sqrt', Negative argument; 0 returned");
        return MAPM();
    }
    if (isZero()) return MAPM();
    places = clampPlaces(places);
    return finish(squareRoot(D(*this), work(places)), places);
}

MAPM MAPM::cbrt() const { return cbrt(defaultPlaces(*this)); }
MAPM MAPM::cbrt(int places) const {
    if (isZero()) return MAPM();
    places = clampFunctionPlaces(places);
    const int p = work(places) + 1;
    Dec third = lnKernel(absolute(D(*this)), p);
    divSmall(third, 3, p);
    bool overflow = false;
    Dec r = expKernel(third, p, overflow);
    if (sign() < 0) r.negate();
    return finish(r, places);
}

MAPM MAPM::exp() const { return exp(defaultPlaces(*this)); }
MAPM MAPM::exp(int places) const {
    places = clampFunctionPlaces(places);
    bool overflow = false;
    Dec r = expKernel(D(*this), work(places), overflow);
    if (overflow) return overflowed("exp");
    return finish(r, places);
}

MAPM MAPM::log() const { return log(defaultPlaces(*this)); }
MAPM MAPM::log(int places) const {
    if (sign() <= 0) {
        warn(isZero() ? "'log', Argument is zero; 0 returned" : "'log', Negative argument; 0 returned");
        return MAPM();
    }
    places = clampFunctionPlaces(places);
    return finish(lnKernel(D(*this), work(places)), places);
}

MAPM MAPM::log10() const { return log10(defaultPlaces(*this)); }
MAPM MAPM::log10(int places) const {
    if (sign() <= 0) {
        warn(isZero() ? "'log10', Argument is zero; 0 returned" : "'log10', Negative argument; 0 returned");
        return MAPM();
    }
    places = clampFunctionPlaces(places);
    const int p = work(places);
    // An exact power of ten gives its exponent exactly.
    if (significant_digits() == 1 && D(*this).data()[0] == kPow10[limbDigits(D(*this).data()[0]) - 1])
        return MAPM(exponent());
    return finish(mapm_detail::divide(lnKernel(D(*this), p), decLn10(), p), places);
}

MAPM MAPM::pow(const MAPM& y) const { return pow(y, defaultPlaces(*this, y)); }
MAPM MAPM::pow(const MAPM& y, int places) const {
    if (y.isZero()) return MAPM(1);
    if (isZero()) return MAPM();
    places = clampFunctionPlaces(places);
    std::int64_t n = 0;
    if (y.toInt64(n) && n >= -2147483647 && n <= 2147483647) return ipow(static_cast<int>(n), places);
    const bool integerY = y.is_integer();
    if (sign() < 0 && !integerY) {
        warn("'pow', Negative base with a fractional exponent; 0 returned");
        return MAPM();
    }
    // Digits of y ln x above the point are lost to the relative precision.
    int p = work(places);
    // y ln |x| in doubles from the leading limbs (any exponent; near 1 from
    // |x| - 1); an infinite y keeps every limb.
    const Dec ax = absolute(D(*this));
    // |x| - 1 (exact) only where |x| may be within 0.1 of 1.
    const bool nearOne = order(ax) >= -1 && order(ax) <= 0 && std::fabs(approx(ax) - 1) < 0.2;
    const Dec below = nearOne ? minus(ax, one()) : Dec();
    const double lnX = nearOne && order(below) < -1 ? std::log1p(approx(below)) : log10Abs(ax) * 2.302585092994046;
    const double magnitude = std::fabs(approx(D(y)) * lnX);
    constexpr int kMostLimbs = kConstantLimbs - 4;
    if (!(magnitude <= 1e300)) p = kMostLimbs;
    else if (magnitude > 1) p = std::min(kMostLimbs, p + static_cast<int>(std::log10(magnitude)) / 8 + 1);
    PowerLogCache& last = powerLogCache();
#ifdef __SIZEOF_INT128__
    // Up to kFixedLimbs, e^(y ln |x|) in fixed point: its absolute precision
    // holds the digits above the point that the decimal kernels add limbs for.
    Fx yf;
    if (work(places) <= kFixedLimbs && magnitude <= 1e9 && decToFx(D(y), 0, yf)) {
        bool have = last.hasFixed && last.base.compare(ax) == 0;
        if (!have) {
            // Invalid until complete: an allocation may fail on the way.
            last.hasFixed = false;
            last.hasWide = false;
            last.limbs = -1;
            if (fxLn(ax, last.lnFixed)) {
                last.base = ax;
                last.hasFixed = have = true;
            }
        }
        if (have) {
            std::int64_t k = 0;
            Dec r = fxToDec(fxExp(fxMul(yf, last.lnFixed), k));
            shift10(r, k);
            if (sign() < 0 && y.is_odd()) r.negate();
            return finish(r, places);
        }
    }
    // Up to kWideLimbs likewise in the wide fixed point, from ln |x| at a
    // fixed length: y ln |x| must be right to 2^-448 below its point.
    if (work(places) <= kWideLimbs && magnitude <= 1e9) {
        if (last.limbs != kWideLnLimbs || !last.hasWide || last.base.compare(ax) != 0) {
            last.limbs = -1;
            last.hasFixed = false;
            last.hasWide = false;
            last.ln = lnKernel(ax, kWideLnLimbs);
            last.hasWide = decToWx(last.ln, 0, last.lnWide);
            last.base = ax;
            last.limbs = kWideLnLimbs;
        }
        // y ln |x| from y in the wide point where |y| <= 2^20 (ln |x| is
        // then held to 2^-428 of it), else from the decimal product.
        Wx z;
        bool haveZ = last.hasWide && std::fabs(approx(D(y))) <= 1048576.0 && decToWx(D(y), 0, z);
        if (haveZ)
            z = wxMul(z, last.lnWide);
        else
            haveZ = decToWx(mul(D(y), last.ln, kWideLnLimbs), 0, z);
        if (haveZ) {
            std::int64_t k = 0;
            Dec r = wxToDec(wxExp(z, k));
            shift10(r, k);
            if (sign() < 0 && y.is_odd()) r.negate();
            return finish(r, places);
        }
    }
#endif
    if (last.limbs != p || last.base.compare(ax) != 0) {
        last.limbs = -1;
        last.hasFixed = false;
        last.hasWide = false;
        last.ln = lnKernel(ax, p);
        last.base = ax;
        last.limbs = p;
        last.hasFixed = false;
    }
    const Dec z = mul(D(y), last.ln, p);
    bool overflow = false;
    Dec r = expKernel(z, p, overflow);
    if (overflow) return overflowed("pow");
    if (sign() < 0 && y.is_odd()) r.negate();
    return finish(r, places);
}

// ---- circular functions ---------------------------------------------------------------

MAPM MAPM::sin() const { return sin(defaultPlaces(*this)); }
namespace {
// Whether x is beyond the reach of the argument reduction (and warns so).
bool trigArgumentTooLarge(const MAPM& x, const char* name) {
    if (x.exponent() <= MAPM::kMaxTrigExponent) return false;
    warn((std::string("'") + name + "', Argument too large; 0 returned").c_str());
    return true;
}
}  // namespace

MAPM MAPM::sin(int places) const {
    if (trigArgumentTooLarge(*this, "sin")) return MAPM();
    places = clampFunctionPlaces(places);
    Dec s;
    sinCosKernel(D(*this), work(places), &s, nullptr);
    return finish(s, places);
}

MAPM MAPM::cos() const { return cos(defaultPlaces(*this)); }
MAPM MAPM::cos(int places) const {
    if (trigArgumentTooLarge(*this, "cos")) return MAPM();
    places = clampFunctionPlaces(places);
    Dec c;
    sinCosKernel(D(*this), work(places), nullptr, &c);
    return finish(c, places);
}

void MAPM::sincos(MAPM& s, MAPM& c) const { sincos(s, c, defaultPlaces(*this)); }
void MAPM::sincos(MAPM& s, MAPM& c, int places) const {
    if (trigArgumentTooLarge(*this, "sincos")) {
        s = MAPM();
        c = MAPM();
        return;
    }
    places = clampFunctionPlaces(places);
    Dec sd, cd;
    sinCosKernel(D(*this), work(places), &sd, &cd);
    s = finish(sd, places);
    c = finish(cd, places);
}

MAPM MAPM::tan() const { return tan(defaultPlaces(*this)); }
MAPM MAPM::tan(int places) const {
    if (trigArgumentTooLarge(*this, "tan")) return MAPM();
    places = clampFunctionPlaces(places);
    const int p = work(places);
    return finish(tanKernel(D(*this), p), places);
}

namespace {

// sqrt(1 - x^2) for |x| < 1, from the exact (1 - x)(1 + x) so that |x| near 1
// keeps its digits.
Dec cofactor(const Dec& x, int p) {
    return squareRoot(mul(minus(one(), x), plus(one(), x), p + 2), p);
}

#ifdef __SIZEOF_INT128__
// |x| and sqrt(1 - x^2) in fixed point for 1e-8 <= |x| <= 1 - 1e-8 (where
// 1 - |x| keeps its digits) and p <= kFixedLimbs; false elsewhere.
bool fixedCofactor(const Dec& x, int p, Fx& ax, Fx& root) {
    if (p > kFixedLimbs) return false;
    const double ad = std::fabs(approx(x));
    if (!(ad >= 1e-8 && ad <= 1 - 1e-8) || !decToFx(x, 0, ax)) return false;
    ax = fxAbs(ax);
    const Fx square = fxMul(fxSub(fxInt(1), ax), fxAdd(fxInt(1), ax));
    root = fxMul(square, fxInverseSqrt(square));
    return true;
}
#endif

// asin x = atan(x / sqrt(1 - x^2)).
Dec asinKernel(const Dec& x, int p) {
#ifdef __SIZEOF_INT128__
    Fx a, root;
    if (fixedCofactor(x, p, a, root)) {
        const Fx r = fxAtanRatio(a, root);
        return fxToDec(x.isneg() ? fxNegated(r) : r);
    }
#endif
    const Dec ax = absolute(x);
    Dec r = ax.compare(one()) == 0 ? decHalfPi() : atanRatio(ax, cofactor(x, p), p);
    if (x.isneg()) r.negate();
    return r;
}

}  // namespace

MAPM MAPM::asin() const { return asin(defaultPlaces(*this)); }
MAPM MAPM::asin(int places) const {
    if (abs() > MAPM(1)) {
        warn("'asin', |Argument| > 1; 0 returned");
        return MAPM();
    }
    places = clampFunctionPlaces(places);
    return finish(asinKernel(D(*this), work(places)), places);
}

MAPM MAPM::acos() const { return acos(defaultPlaces(*this)); }
MAPM MAPM::acos(int places) const {
    if (abs() > MAPM(1)) {
        warn("'acos', |Argument| > 1; 0 returned");
        return MAPM();
    }
    places = clampFunctionPlaces(places);
    const int p = work(places);
    const Dec& x = D(*this);
    const Dec ax = absolute(x);
    // acos x = atan(sqrt(1 - x^2) / x), from pi for negative x.
    if (ax.compare(one()) == 0) return x.isneg() ? finish(decPi(), places) : MAPM();
#ifdef __SIZEOF_INT128__
    Fx a, root;
    if (fixedCofactor(x, p, a, root)) {
        const Fx r = fxAtanRatio(root, a);
        return finish(fxToDec(x.isneg() ? fxSub(fxPi(), r) : r), places);
    }
#endif
    Dec r = atanRatio(cofactor(x, p), ax, p);
    if (x.isneg()) r = add(decPi(), negated(r), p);
    return finish(r, places);
}

MAPM MAPM::atan() const { return atan(defaultPlaces(*this)); }
MAPM MAPM::atan(int places) const {
    places = clampFunctionPlaces(places);
    return finish(atanKernel(D(*this), work(places)), places);
}

MAPM MAPM::atan2(const MAPM& x) const { return atan2(x, defaultPlaces(*this, x)); }
MAPM MAPM::atan2(const MAPM& x, int places) const {
    places = clampFunctionPlaces(places);
    const int p = work(places);
    if (x.isZero()) {
        if (isZero()) return MAPM();
        Dec r(decHalfPi());
        if (sign() < 0) r.negate();
        return finish(r, places);
    }
    if (isZero()) return x.sign() > 0 ? MAPM() : finish(decPi(), places);
    Dec r = atanRatio(absolute(D(*this)), absolute(D(x)), p);
    if (x.sign() < 0) r = add(decPi(), negated(r), p);
    if (sign() < 0) r.negate();
    return finish(r, places);
}

// ---- hyperbolic functions ---------------------------------------------------------------

MAPM MAPM::sinh() const { return sinh(defaultPlaces(*this)); }
MAPM MAPM::sinh(int places) const {
    if (isZero()) return MAPM();
    places = clampFunctionPlaces(places);
    const int p = work(places);
    bool overflow = false;
    const Dec& x = D(*this);
    if (std::fabs(approx(x)) < 1.0) {
        // sinh x = m (m + 2) / (2 (m + 1)) with m = e^x - 1
        const Dec m = expm1Kernel(x, p, overflow);
        Dec den = plus(m, one());
        mulSmall(den, 2);
        return finish(mapm_detail::divide(mul(m, plus(m, Dec(2u)), p), den, p), places);
    }
    const Dec e = expKernel(x, p, overflow);
    if (overflow || isZeroDec(e)) return overflowed("sinh");
    Dec r = minus(e, reciprocal(e, p));
    divSmall(r, 2, p);
    return finish(r, places);
}

MAPM MAPM::cosh() const { return cosh(defaultPlaces(*this)); }
MAPM MAPM::cosh(int places) const {
    if (isZero()) return MAPM(1);
    places = clampFunctionPlaces(places);
    const int p = work(places);
    bool overflow = false;
    const Dec e = expKernel(absolute(D(*this)), p, overflow);
    if (overflow) return overflowed("cosh");
    Dec r = plus(e, reciprocal(e, p));
    divSmall(r, 2, p);
    return finish(r, places);
}

MAPM MAPM::tanh() const { return tanh(defaultPlaces(*this)); }
MAPM MAPM::tanh(int places) const {
    if (isZero()) return MAPM();
    places = clampFunctionPlaces(places);
    if (std::fabs(approx(D(*this))) > 1200) return MAPM(sign());   // 1 - tanh < 10^-1040
    const int p = work(places);
    bool overflow = false;
    Dec twice(D(*this));
    mulSmall(twice, 2);
    // tanh x = m / (m + 2) with m = e^2x - 1
    const Dec m = expm1Kernel(twice, p, overflow);
    return finish(mapm_detail::divide(m, plus(m, Dec(2u)), p), places);
}

MAPM MAPM::asinh() const { return asinh(defaultPlaces(*this)); }
MAPM MAPM::asinh(int places) const {
    if (isZero()) return MAPM();
    places = clampFunctionPlaces(places);
    const int p = work(places);
    // asinh a = log1p(a + a^2 / (1 + sqrt(1 + a^2))) for a = |x|
    const Dec a = absolute(D(*this));
    const Dec a2 = mul(a, a, p);
    const Dec root = squareRoot(plus(one(), a2), p);
    Dec r = log1pKernel(plus(a, mapm_detail::divide(a2, plus(one(), root), p)), p);
    if (sign() < 0) r.negate();
    return finish(r, places);
}

MAPM MAPM::acosh() const { return acosh(defaultPlaces(*this)); }
MAPM MAPM::acosh(int places) const {
    if (*this < MAPM(1)) {
        warn("'acosh', Argument < 1; 0 returned");
        return MAPM();
    }
    places = clampFunctionPlaces(places);
    const int p = work(places);
    // acosh x = log1p(t + sqrt(t (t + 2))) for t = x - 1
    const Dec t = minus(D(*this), one());
    if (isZeroDec(t)) return MAPM();
    const Dec root = squareRoot(mul(t, plus(t, Dec(2u)), p + 2), p);
    return finish(log1pKernel(plus(t, root), p), places);
}

MAPM MAPM::atanh() const { return atanh(defaultPlaces(*this)); }
MAPM MAPM::atanh(int places) const {
    if (abs() >= MAPM(1)) {
        warn("'atanh', |Argument| >= 1; 0 returned");
        return MAPM();
    }
    if (isZero()) return MAPM();
    places = clampFunctionPlaces(places);
    const int p = work(places);
    // atanh a = log1p(2a / (1 - a)) / 2 for a = |x|: with a near 1 the
    // argument is large, not near -1, and keeps its digits.
    const Dec a = absolute(D(*this));
    Dec twice(a);
    mulSmall(twice, 2);
    Dec r = log1pKernel(mapm_detail::divide(twice, minus(one(), a), p), p);
    divSmall(r, 2, p);
    if (sign() < 0) r.negate();
    return finish(r, places);
}

// ---- constants -----------------------------------------------------------------------------

namespace {
// Every thread copies the constants.
MAPM kept(MAPM x) {
    x.keepForProcess();
    return x;
}
}  // namespace

const MAPM& MAPM::pi() {
    static const MAPM value = kept(finish(decPi(), kConstantDigits - 1));
    return value;
}

const MAPM& MAPM::halfPi() {
    static const MAPM value = kept(finish(decHalfPi(), kConstantDigits - 1));
    return value;
}

const MAPM& MAPM::twoPi() {
    static const MAPM value = [] {
        Dec v(decPi());
        mulSmall(v, 2);
        return kept(finish(v, kConstantDigits - 1));
    }();
    return value;
}

const MAPM& MAPM::e() {
    static const MAPM value = kept(finish(decE(), kConstantDigits - 1));
    return value;
}

const MAPM& MAPM::ln2() {
    static const MAPM value = kept(finish(decLn2(), kConstantDigits - 1));
    return value;
}

const MAPM& MAPM::ln10() {
    static const MAPM value = kept(finish(decLn10(), kConstantDigits - 1));
    return value;
}

const MAPM& MAPM::log10e() {
    static const MAPM value = kept(finish(reciprocal(decLn10(), limbsFor(kConstantDigits)), kConstantDigits - 1));
    return value;
}

}  // namespace APCore
