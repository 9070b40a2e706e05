// Bessel and Airy functions at z = x + i eps with eps far below x: the
// Taylor series about the real x,
//   f(x + i eps) = sum over n of c_n (i eps)^n,
// its coefficients from the differential equation, started from c_0 = f(x)
// and c_1 = f'(x) of the real kernels:
//   Bessel (J, Y; I, K with s = -1; spherical a = 2, mu = n(n+1)):
//     x^2 w'' + a x w' + (s x^2 - mu) w = 0,
//   Airy: w'' = x w.
// The even terms make the real part and the odd ones the imaginary part, so
// each part is summed on its own and keeps the working digits against its
// own size, however far below the other it lies (beside a real zero the
// real part is the real kernel's value there plus the terms in eps^2).
// Reach: taken where eps times the local wave number is below
// 10^-kNearDigits, so each term lies that far below the one two before and
// a few terms settle; each coefficient carries the size of the pieces it
// was formed from, and each part settles and is metered on the driver's
// tracker (MeteredSeries.h), its error the rounding of the largest of its
// terms' pieces and its last term. x < 0 (Bessel functions) by the
// continuation formulas at z e^(i pi); eps < 0 by f(conj z) = conj f(z).
// The complex kernels take I and K of a real order here too (where J and Y
// beside the imaginary axis come from them). Sizes are 64-bit: x and eps
// may lie at the two ends of the number's exponent range.
#include "specfun/bessel/BesideAxis.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Constants.h"
#include "FloatHelpers.h"
#include "specfun/bessel/Airy.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// eps times the wave number at most 10^-kNearDigits.
constexpr int kNearDigits = 6;
// Terms a part may take to settle (a few do; more declines).
constexpr int kMaxTerms = 60;
// Decimal exponent below which a power of eps leaves the number's range.
constexpr std::int64_t kLowestExponent = -static_cast<std::int64_t>(fmath::kMaxLog10) + 2;
constexpr std::int64_t kNoSize = INT64_MIN / 4;

// A part whose terms all lie below the number's range.
struct BeyondRange {};

std::int64_t SizeOf(const Float& x) {
    return fmath::IsZero(x) ? kNoSize : static_cast<std::int64_t>(Magnitude(x));
}

bool IsAiry(AxisFunction f) {
    return f == AxisFunction::kAi || f == AxisFunction::kAip || f == AxisFunction::kBi || f == AxisFunction::kBip;
}
bool IsDerivative(AxisFunction f) { return f == AxisFunction::kAip || f == AxisFunction::kBip; }

// A coefficient and the decimal exponent of the largest piece it was formed
// from (its rounding error lies there).
struct Coefficient {
    Float value = Float(0);
    std::int64_t size = kNoSize;
};

Coefficient Known(const Float& value) { return {value, SizeOf(value)}; }

// The sum of pieces, each a factor times a coefficient, over a divisor.
class Combination {
public:
    void Add(const Float& factor, const Coefficient& c) {
        if (fmath::IsZero(factor) || c.size == kNoSize) return;
        m_sum = SpecFunctions::Add(m_sum, Mul(factor, c.value));
        m_size = std::max(m_size, SizeOf(factor) + c.size);
    }
    Coefficient Over(const Float& divisor) const {
        return {Div(m_sum, divisor), m_size == kNoSize ? kNoSize : m_size - SizeOf(divisor)};
    }
private:
    Float m_sum = Float(0);
    std::int64_t m_size = kNoSize;
};

// The Taylor coefficients c_0, c_1, ... about x, one at a time.
class TaylorCoefficients {
public:
    // Bessel family: x^2 w'' + a x w' + (s x^2 - mu) w = 0; airy: w'' = x w.
    TaylorCoefficients(bool airy, int a, int s, const Float& mu, const Float& x, Coefficient f, Coefficient fp)
        : m_airy(airy), m_a(a), m_s(s), m_x(x) {
        m_c[2] = std::move(f);
        m_c[3] = std::move(fp);
        if (!airy) {
            m_x2 = Mul(x, x);
            m_base = Sub(Mul(Float(s), m_x2), mu);
        }
    }

    Coefficient Next() {
        Coefficient out = m_c[2];
        const int k = m_n++;
        Combination next;
        Float divisor;
        if (m_airy) {
            next.Add(m_x, m_c[2]);
            next.Add(Float(1), m_c[1]);
            divisor = Float((k + 1) * (k + 2));
        } else {
            next.Add(-Mul(m_x, Float(std::int64_t(k + 1) * (2 * k + m_a))), m_c[3]);
            next.Add(-Add(m_base, Float(std::int64_t(k) * (k - 1 + m_a))), m_c[2]);
            next.Add(-Mul(m_x, Float(2 * m_s)), m_c[1]);
            next.Add(Float(-m_s), m_c[0]);
            divisor = Mul(m_x2, Float(std::int64_t(k + 1) * (k + 2)));
        }
        for (int i = 0; i < 3; ++i) m_c[i] = std::move(m_c[i + 1]);
        m_c[3] = next.Over(divisor);
        return out;
    }

private:
    bool m_airy;
    int m_a, m_s;
    Float m_x, m_x2 = Float(0), m_base = Float(0);
    int m_n = 0;
    Coefficient m_c[4];   // c_(n-2), c_(n-1), c_n, c_(n+1)
};

// A part's sizes as the driver's tracker takes them: against the part's
// first nonzero term. Sizes at the two ends of the number's exponent range
// differ by more than an int holds; a term further below its part's first
// than an int's quarter lies below any digits either way.
class PartFrame {
public:
    int Term(std::int64_t size) {
        if (size == kNoSize) return kZeroMagnitude;
        if (!m_set) {
            m_base = size;
            m_set = true;
        }
        return Clamped(size - m_base);
    }
    int Part(const Float& part) const {
        return fmath::IsZero(part) ? kZeroMagnitude : Clamped(SizeOf(part) - m_base);
    }

private:
    static int Clamped(std::int64_t size) {
        constexpr std::int64_t kBound = INT_MAX / 4;
        return static_cast<int>(std::clamp(size, -kBound, kBound));
    }
    std::int64_t m_base = 0;
    bool m_set = false;
};

// sum c_n (i eps)^n for eps > 0 (of the derivative when `derivative`: the
// coefficients (n + 1) c_(n+1)), each part summed on its own and stopped and
// metered by the driver's tracker: an even and an odd term make one step,
// each sized by the pieces its coefficient was formed from (so a part that
// cancels beside a zero counts its loss). Two zero coefficients in a row
// end the recurrence: every later term is zero. False where it does not
// settle.
bool SumBesideAxis(TaylorCoefficients& series, bool derivative, const Float& eps, Complex& out) {
    if (derivative) series.Next();
    const std::int64_t epsSize = SizeOf(eps);
    Float part[2] = {Float(0), Float(0)}, power(1);
    std::int64_t powerSize = 0;
    detail::PartTracker tracker{SumLimits()};
    PartFrame frame[2];
    bool done = false, belowRange = false;
    for (int n = 0; n < kMaxTerms && !done; n += 2) {
        int sizes[2] = {kZeroMagnitude, kZeroMagnitude};
        for (int p = 0; p < 2; ++p) {
            const int m = n + p;
            Coefficient c = series.Next();
            if (derivative) {
                c.value = Mul(c.value, Float(m + 1));
                if (c.size != kNoSize) c.size += SizeOf(Float(m + 1));
            }
            if (m > 0) {
                if (powerSize + epsSize < kLowestExponent) {
                    // The rest lies below the number's range: a part still
                    // zero has no digits the number holds.
                    if (kCarriesLostDigits && (fmath::IsZero(part[0]) || fmath::IsZero(part[1])))
                        throw BeyondRange();
                    belowRange = true;
                    break;
                }
                power = Mul(power, eps);
                powerSize += epsSize;
            }
            Float term = Mul(c.value, power);
            if ((m / 2) % 2 == 1) term = -term;
            part[p] = Add(part[p], term);
            sizes[p] = frame[p].Term(c.size == kNoSize ? kNoSize : c.size + powerSize);
        }
        done = tracker.Add(sizes[0], sizes[1], frame[0].Part(part[0]), frame[1].Part(part[1]));
        if (belowRange) {
            // Every term left out is below the number's range: the sum ends,
            // its errors the roundings alone.
            tracker.Add(kZeroMagnitude, kZeroMagnitude, 0, 0);
            done = true;
        }
    }
    if (!done) return false;
    // The meter hears what each part keeps against its own size.
    const PartErrors errors = tracker.Errors();
    const int kept = std::min(DigitsKept(frame[0].Part(part[0]), errors.re), DigitsKept(frame[1].Part(part[1]), errors.im));
    if (kept < kAllSettled) RecordLoss(SeriesSettledDigits() - kept);
    out = Complex(part[0], part[1]);
    return true;
}

Complex Conjugate(const Complex& z) { return Complex(z.re, -z.im); }

// The wave number's decimal exponent: how fast f changes about x. Sizes
// are 64-bit: x and its wave number may each be near the number's largest
// exponent.
std::int64_t WaveSize(AxisFunction f, const Float& order, const Float& x) {
    const std::int64_t xSize = SizeOf(x);
    if (IsAiry(f)) return std::max<std::int64_t>(0, (xSize + 1) / 2);
    const std::int64_t orderSize = fmath::IsZero(order) ? 0 : SizeOf(order) + 1;
    return std::max<std::int64_t>({0, orderSize - xSize, 1 - xSize});
}

// Whether x + i eps (eps > 0) lies close enough to the axis for the series:
// eps times the wave number at most 10^-kNearDigits (and, for the Bessel
// functions, x not 0 and that far above eps).
bool NearAxis(AxisFunction f, const Float& order, const Float& x, const Float& eps) {
    const bool airy = IsAiry(f);
    if (!airy && fmath::IsZero(x)) return false;
    const std::int64_t room = fmath::IsZero(x) ? 0 : SizeOf(x) - SizeOf(eps);
    if (!airy && room < kNearDigits) return false;
    return SizeOf(eps) + WaveSize(f, order, x) <= -kNearDigits;
}

// f(x) and f'(x) of a Bessel-family function at x > 0, the equation's a
// and s, and the derivative's pieces sized.
struct Start {
    Coefficient f, fp;
    int a = 1, s = 1;
    Float mu = Float(0);
};

Start BesselStart(AxisFunction f, const Float& nu, const Float& x) {
    using Kernel = Float (*)(const Float&, const Float&);
    Start start;
    start.mu = Mul(nu, nu);
    const Float below = nu - Float(1), above = nu + Float(1);
    Kernel kernel = nullptr;
    int sign = 0;   // f' = (f_(nu-1) + sign f_(nu+1)) / 2, negated for K
    switch (f) {
    case AxisFunction::kJ: kernel = BesselJ; sign = -1; break;
    case AxisFunction::kY: kernel = BesselY; sign = -1; break;
    case AxisFunction::kI: kernel = BesselI; sign = 1; start.s = -1; break;
    case AxisFunction::kK: kernel = BesselK; sign = 1; start.s = -1; break;
    default: break;
    }
    if (kernel) {
        start.f = Known(kernel(nu, x));
        const Float lower = kernel(below, x), upper = kernel(above, x);
        Float fp = Mul(sign > 0 ? Add(lower, upper) : Sub(lower, upper), g_Half);
        if (f == AxisFunction::kK) fp = -fp;
        start.fp = {fp, std::max(SizeOf(lower), SizeOf(upper))};
        return start;
    }
    // Spherical: w' = w_(n-1) - (n + 1) w / x.
    const Kernel spherical = f == AxisFunction::kSphericalJ ? BesselJS : BesselYS;
    start.a = 2;
    start.mu = Mul(nu, above);
    start.f = Known(spherical(nu, x));
    const Float lower = spherical(below, x), scaled = Div(Mul(above, start.f.value), x);
    start.fp = {Sub(lower, scaled), std::max(SizeOf(lower), SizeOf(scaled))};
    return start;
}

// f(x + i eps) of a Bessel-family function at x > 0, eps > 0.
bool BesselBeside(AxisFunction f, const Float& nu, const Float& x, const Float& eps, Complex& out) {
    Start start = BesselStart(f, nu, x);
    TaylorCoefficients series(false, start.a, start.s, start.mu, x, start.f, start.fp);
    return SumBesideAxis(series, false, eps, out);
}

// The same at x < 0 through w = -x + i0 (z = w e^(i pi) above the cut).
bool BesselBesideNegative(AxisFunction f, const Float& nu, const Float& x, const Float& eps, Complex& out) {
    const Float w = -x;
    Complex value;
    if (f == AxisFunction::kSphericalJ || f == AxisFunction::kSphericalY) {
        // j_n(-z) = (-1)^n j_n(z), y_n(-z) = (-1)^(n+1) y_n(z), n an integer.
        if (!IsInteger(nu) || !BesselBeside(f, nu, w, eps, value)) return false;
        std::int64_t n = 0;
        const bool odd = TryInt64(nu, n) ? (n % 2 != 0) : false;
        out = Conjugate(value);
        if (odd != (f == AxisFunction::kSphericalY)) out = -out;
        return true;
    }
    // J, I: e^(i nu pi) f(w); Y: e^(-i nu pi) Y(w) + 2i cos(nu pi) J(w);
    // K: e^(-i nu pi) K(w) - i pi I(w); f(w - i eps) = conj f(w + i eps).
    if (!BesselBeside(f, nu, w, eps, value)) return false;
    const Float c = CosPi(nu), s = SinPi(nu);
    const bool first = f == AxisFunction::kJ || f == AxisFunction::kI;
    out = bessel::MeteredProduct(Complex(c, first ? s : -s), Conjugate(value));
    if (first) return true;
    Complex partner;
    const AxisFunction other = f == AxisFunction::kY ? AxisFunction::kJ : AxisFunction::kI;
    if (!BesselBeside(other, nu, w, eps, partner)) return false;
    const Float imaginary = f == AxisFunction::kY ? Mul(Float(2), c) : -Pi();
    const Complex factor(Float(0), imaginary);
    out = bessel::MeteredAdd(out, bessel::MeteredProduct(factor, Conjugate(partner)));
    return true;
}

bool AiryBeside(AxisFunction f, const Float& x, const Float& eps, Complex& out) {
    const bool bi = f == AxisFunction::kBi || f == AxisFunction::kBip;
    TaylorCoefficients series(true, 0, 0, Float(), x, Known(bi ? Bi(x) : Ai(x)), Known(bi ? Bip(x) : Aip(x)));
    return SumBesideAxis(series, IsDerivative(f), eps, out);
}

}  // namespace

bool BesideRealAxis(AxisFunction f, const Float& order, const Value& z, Value& out) {
    if (z.GetType() != Value::kComplex || fmath::IsZero(z.CB())) return false;
    const Float& x = z.CA();
    const Float eps = fmath::Abs(z.CB());
    if (!NearAxis(f, order, x, eps)) return false;
    Complex value;
    try {
        bool done;
        if (IsAiry(f)) done = AiryBeside(f, x, eps, value);
        else if (IsNegative(x)) done = BesselBesideNegative(f, order, x, eps, value);
        else done = BesselBeside(f, order, x, eps, value);
        if (!done) return false;
    } catch (const CannotBeEvaluatedError&) {
        return false;
    } catch (const BeyondRange&) {
        throw CannotBeEvaluatedError();
    }
    if (IsNegative(z.CB())) value = Conjugate(value);
    out = value.ToValue();
    return true;
}

bool ModifiedBesideRealAxis(const Float& nu, const Complex& z, Complex* i, Complex* k) {
    if (fmath::IsZero(z.im) || !IsPositive(z.re)) return false;
    const Float eps = fmath::Abs(z.im);
    if ((i && !NearAxis(AxisFunction::kI, nu, z.re, eps)) || (k && !NearAxis(AxisFunction::kK, nu, z.re, eps)))
        return false;
    Complex iv, kv;
    try {
        if (i && !BesselBeside(AxisFunction::kI, nu, z.re, eps, iv)) return false;
        if (k && !BesselBeside(AxisFunction::kK, nu, z.re, eps, kv)) return false;
    } catch (const CannotBeEvaluatedError&) {
        return false;
    } catch (const BeyondRange&) {
        throw CannotBeEvaluatedError();
    }
    const bool below = IsNegative(z.im);
    if (i) *i = below ? Conjugate(iv) : iv;
    if (k) *k = below ? Conjugate(kv) : kv;
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
