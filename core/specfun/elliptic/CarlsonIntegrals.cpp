// Carlson's integrals by the duplication method (Carlson's algorithms as
// Numerical Recipes gives them): each step moves the arguments toward their
// mean by a factor of 4, and once their relative spread is below
// Tolerance() a fifth-order expansion about the mean finishes; its error is
// about Tolerance()^6, a digit below the digits a series settles to. The
// incomplete integrals are F = s RF(c^2, q, 1), E = F - (m/3) s^3 RD(c^2, q, 1) and Pi = F + (n/3) s^3 RJ(c^2, q, 1, p)
// with s = sin phi, c = cos phi, q = c^2 + (1 - m) s^2 = 1 - m s^2 and
// p = c^2 + (1 - n) s^2, written so that nothing cancels next to phi = pi/2;
// they take the parameter m itself, negative ones included. Pi of n below -1
// takes the characteristic m/n (PiFarNegative), where F and the RJ term
// would cancel; a cancellation left in E or Pi goes to the loss meter. Integrals that
// diverge (two zero arguments of RF, a zero p of RJ, q or p below zero) have
// no value. RJ's p + lambda, far apart at m = -1e100000, is rounded before
// its square: the number's exact sum would carry every digit between them.
// An amplitude beyond pi/2 is reduced by whole periods, decided at
// the amplitude's own digits: a hair beyond pi/2 at m = 1 diverges (the
// period's K refuses), it is never read as its mirror below.
#include "specfun/elliptic/CarlsonIntegrals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Constants.h"
#include "Errors.h"
#include "NumberTraits.h"
#include "specfun/elliptic/EllipticIntegrals.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

// The duplications stop once the arguments' relative spread is below this:
// the expansion's error, about its sixth power, one digit below those a
// series settles to (2e-6 at the default 45 digits, 1e-3 in a double).
const Float& Tolerance() {
    static const ThreadCache<Float> tolerance;
    return tolerance.At(WorkDigits(), [](int) {
        // To one significant digit: a short number the spreads compare fast.
        char text[16];
        std::snprintf(text, sizeof text, "%.0e", std::pow(10.0, -(SeriesSettledDigits() + 1) / 6.0));
        return FromText(text);
    });
}
constexpr int kMaxDuplications = 400;

// The series' coefficients p/q, made once and copied by every thread.
Float Ratio(int p, int q) { return fmath::KeptForProcess(Div(Float(p), Float(q))); }
Float Kept(const Float& x) { return fmath::KeptForProcess(x); }

Float Quarter(const Float& x) { return Trimmed(x * g_Quarter); }

bool Negative(const Float& x) { return fmath::Sign(x) < 0; }
int Zeros(const Float& x, const Float& y, const Float& z) {
    return fmath::IsZero(x) + fmath::IsZero(y) + fmath::IsZero(z);
}

// The largest of the relative deviations from the mean.
Float Spread(const Float& a, const Float& b, const Float& c) {
    return fmath::Max(fmath::Abs(a), fmath::Max(fmath::Abs(b), fmath::Abs(c)));
}

}  // namespace

Float CarlsonRC(const Float& x0, const Float& y0) {
    if (Negative(x0) || fmath::Sign(y0) <= 0) throw CannotBeEvaluatedError();
    static const Float c1 = Ratio(3, 10), c2 = Ratio(1, 7), c3 = Ratio(3, 8), c4 = Ratio(9, 22);
    Float x = Trimmed(x0), y = Trimmed(y0), mean, s;
    const Float& tolerance = Tolerance();
    LoopGuard guard(kMaxDuplications);
    for (;;) {
        guard.Step();
        const Float lambda = Trimmed(Float(2) * Sqrt(x) * Sqrt(y) + y);
        x = Quarter(x + lambda);
        y = Quarter(y + lambda);
        mean = Div((x + y + y), Float(3));
        s = Div((y - mean), mean);
        if (fmath::Abs(s) < tolerance) break;
    }
    return Div((Float(1) + s * s * (c1 + s * (c2 + s * (c3 + s * c4)))), Sqrt(mean));
}

Float CarlsonRF(const Float& x0, const Float& y0, const Float& z0) {
    if (Negative(x0) || Negative(y0) || Negative(z0) || Zeros(x0, y0, z0) > 1)
        throw CannotBeEvaluatedError();
    static const Float c1 = Ratio(1, 24), c2 = Ratio(1, 10), c3 = Ratio(3, 44), c4 = Ratio(1, 14);
    Float x = Trimmed(x0), y = Trimmed(y0), z = Trimmed(z0), mean, dx, dy, dz;
    const Float& tolerance = Tolerance();
    LoopGuard guard(kMaxDuplications);
    for (;;) {
        guard.Step();
        const Float sx = Sqrt(x), sy = Sqrt(y), sz = Sqrt(z);
        const Float lambda = Trimmed(sx * (sy + sz) + sy * sz);
        x = Quarter(x + lambda);
        y = Quarter(y + lambda);
        z = Quarter(z + lambda);
        mean = Div((x + y + z), Float(3));
        dx = Div((mean - x), mean);
        dy = Div((mean - y), mean);
        dz = Div((mean - z), mean);
        if (Spread(dx, dy, dz) < tolerance) break;
    }
    const Float e2 = Trimmed(dx * dy - dz * dz), e3 = Trimmed(dx * dy * dz);
    return Div((Float(1) + (c1 * e2 - c2 - c3 * e3) * e2 + c4 * e3), Sqrt(mean));
}

Float CarlsonRD(const Float& x0, const Float& y0, const Float& z0) {
    if (Negative(x0) || Negative(y0) || fmath::Sign(z0) <= 0 || Zeros(x0, y0, z0) > 1)
        throw CannotBeEvaluatedError();
    static const Float c1 = Ratio(3, 14), c2 = Ratio(1, 6), c3 = Ratio(9, 22), c4 = Ratio(3, 26);
    static const Float c5 = Kept(Trimmed(c3 * g_Quarter)), c6 = Kept(Trimmed(c4 * Float(1.5)));
    Float x = Trimmed(x0), y = Trimmed(y0), z = Trimmed(z0), mean, dx, dy, dz;
    Float sum(0), fac(1);
    const Float& tolerance = Tolerance();
    LoopGuard guard(kMaxDuplications);
    for (;;) {
        guard.Step();
        const Float sx = Sqrt(x), sy = Sqrt(y), sz = Sqrt(z);
        const Float lambda = Trimmed(sx * (sy + sz) + sy * sz);
        sum = Trimmed(sum + fac / Trimmed(sz * (z + lambda)));
        fac = Quarter(fac);
        x = Quarter(x + lambda);
        y = Quarter(y + lambda);
        z = Quarter(z + lambda);
        mean = Trimmed((x + y + Float(3) * z) * Float(0.2));
        dx = Div((mean - x), mean);
        dy = Div((mean - y), mean);
        dz = Div((mean - z), mean);
        if (Spread(dx, dy, dz) < tolerance) break;
    }
    const Float ea = Trimmed(dx * dy), eb = Trimmed(dz * dz);
    const Float ec = ea - eb, ed = ea - Float(6) * eb, ee = ed + ec + ec;
    const Float series = Trimmed(Float(1) + ed * (-c1 + c5 * ed - c6 * dz * ee) +
                                 dz * (c2 * ee + dz * (-c3 * ec + dz * c4 * ea)));
    return Trimmed(Float(3) * sum + fac * series / Trimmed(mean * Sqrt(mean)));
}

Float CarlsonRJ(const Float& x0, const Float& y0, const Float& z0, const Float& p0) {
    if (Negative(x0) || Negative(y0) || Negative(z0) || Zeros(x0, y0, z0) > 1 || fmath::Sign(p0) <= 0)
        throw CannotBeEvaluatedError();
    static const Float c1 = Ratio(3, 14), c2 = Ratio(1, 3), c3 = Ratio(3, 22), c4 = Ratio(3, 26);
    static const Float c5 = Kept(Trimmed(c3 * Float(0.75))), c6 = Kept(Trimmed(c4 * Float(1.5)));
    static const Float c7 = Kept(Trimmed(c2 * g_Half)), c8 = Kept(c3 + c3);
    Float x = Trimmed(x0), y = Trimmed(y0), z = Trimmed(z0), p = Trimmed(p0);
    Float mean, dx, dy, dz, dp, sum(0), fac(1);
    const Float& tolerance = Tolerance();
    LoopGuard guard(kMaxDuplications);
    for (;;) {
        guard.Step();
        const Float sx = Sqrt(x), sy = Sqrt(y), sz = Sqrt(z);
        const Float lambda = Trimmed(sx * (sy + sz) + sy * sz);
        const Float alpha0 = Trimmed(p * (sx + sy + sz) + sx * sy * sz);
        // rounded only where p and lambda lie far apart (m = -1e100000), where
        // the decimal number's exact sum would be as long as their distance
        const bool farApart = kExactProducts && std::abs(Magnitude(p) - Magnitude(lambda)) > WorkDigits();
        const Float pl = farApart ? Trimmed(p + lambda) : p + lambda;
        sum = Trimmed(sum + fac * CarlsonRC(Trimmed(alpha0 * alpha0), Trimmed(p * pl * pl)));
        fac = Quarter(fac);
        x = Quarter(x + lambda);
        y = Quarter(y + lambda);
        z = Quarter(z + lambda);
        p = Quarter(pl);
        mean = Trimmed((x + y + z + p + p) * Float(0.2));
        dx = Div((mean - x), mean);
        dy = Div((mean - y), mean);
        dz = Div((mean - z), mean);
        dp = Div((mean - p), mean);
        if (fmath::Max(Spread(dx, dy, dz), fmath::Abs(dp)) < tolerance) break;
    }
    const Float ea = Trimmed(dx * (dy + dz) + dy * dz), eb = Trimmed(dx * dy * dz), ec = Trimmed(dp * dp);
    const Float ed = ea - Float(3) * ec, ee = Trimmed(eb + Float(2) * dp * (ea - ec));
    const Float series = Trimmed(Float(1) + ed * (-c1 + c5 * ed - c6 * ee) + eb * (c7 + dp * (-c8 + dp * c4)) +
                                 dp * ea * (c2 - dp * c3) - c2 * dp * ec);
    return Trimmed(Float(3) * sum + fac * series / Trimmed(mean * Sqrt(mean)));
}

// ---- the incomplete integrals ------------------------------------------------------------

namespace {

// sin and cos of the amplitude, with all the amplitude's digits (so that
// cos phi keeps its own digits next to pi/2).
struct Amplitude {
    Float s;
    Float c2;   // cos^2 phi
    Float s2;   // sin^2 phi
};

Amplitude SinCos(const Float& phi) {
    // cos phi next to pi/2 is phi's distance from it: work at the amplitude's
    // own digits and the working digits beyond them (each by its own series).
    const int digits = std::min(SignificantDigits(phi) + WorkDigits(), kMaxNumberDigits + 1);
    const Float s = SinW(phi, digits), c = CosW(phi, digits);
    Amplitude a;
    a.s = Trimmed(s);
    a.c2 = Trimmed(Trimmed(c) * Trimmed(c));
    a.s2 = Trimmed(a.s * a.s);
    return a;
}

// c^2 + (1 - m) s^2, which is 1 - m s^2 without the cancellation.
Float OneMinus(const Float& m, const Amplitude& a) { return Trimmed(a.c2 + Trimmed(Float(1) - m) * a.s2); }

// Below this |phi| no reduction is needed (a short decimal under pi/2).
constexpr double kSurelyWithinRightAngle = 1.57;

// phi = phi' + j pi with |phi'| <= pi/2; returns j (0 when already there),
// a whole number of any size: each period adds 2 K (2 E, 2 Pi). pi carries
// the digits phi - j pi cancels beyond the working ones, and all of phi's
// own: an amplitude a hair beyond pi/2 is beyond it (where F diverges at
// m = 1, the period's K refuses), never read as its mirror below.
Float Reduce(Float& phi) {
    const Float size = fmath::Abs(phi);
    if (size < Float(kSurelyWithinRightAngle)) return Float(0);
    const int digits = std::min(std::max(WorkDigits() + std::max(0, DecimalExponent(phi)) + 2, SignificantDigits(phi) + 4),
                                kMaxWorkDigits);
    const Float pi = PiW(digits);
    if (size <= pi * g_Half) return Float(0);
    const Float j = Floor(Div(phi + pi * g_Half, pi, digits));
    phi = phi - j * pi;
    return j;
}

Float FKernel(const Float& phi, const Float& m) {
    const Amplitude a = SinCos(phi);
    if (fmath::IsZero(a.s)) return Float(0);
    return Trimmed(a.s * CarlsonRF(a.c2, OneMinus(m, a), Float(1)));
}

Float EKernel(const Float& phi, const Float& m) {
    const Amplitude a = SinCos(phi);
    if (fmath::IsZero(a.s)) return Float(0);
    const Float q = OneMinus(m, a);
    const Float f = Trimmed(a.s * CarlsonRF(a.c2, q, Float(1)));
    if (fmath::IsZero(m)) return f;
    const Float e = Trimmed(f - m / Float(3) * Trimmed(a.s * a.s2) * CarlsonRD(a.c2, q, Float(1)));
    RecordLoss(f, e);
    return e;
}

// Beyond this -n (and twice |m|) Pi takes the characteristic m/n instead.
constexpr int kFarNegativeN = 1;

// Pi(n) for n < -1 from the characteristic w = m/n of the pair n w = m:
// Pi(n) + Pi(w) = F + s RC(c^2 q, p pw), so Pi(n) = s RC(c^2 q, p pw) -
// (w/3) s^3 RJ(c^2, q, 1, pw), pw = 1 - w s^2. F + (n/3) s^3 RJ cancels
// about log10 sqrt(-n) digits (all of them in a double at n = -1e32);
// here the two terms differ by about 1/sqrt(-n) of the first.
Float PiFarNegative(const Float& n, const Amplitude& a, const Float& m, const Float& q) {
    const Float p = OneMinus(n, a);
    const Float w = Div(m, n);
    const Float pw = OneMinus(w, a);
    const Float rc = Trimmed(a.s * CarlsonRC(Trimmed(a.c2 * q), Trimmed(p * pw)));
    if (fmath::IsZero(w)) return rc;
    return Trimmed(rc - w / Float(3) * Trimmed(a.s * a.s2) * CarlsonRJ(a.c2, q, Float(1), pw));
}

Float PiKernel(const Float& n, const Amplitude& a, const Float& m) {
    if (fmath::IsZero(a.s)) return Float(0);
    const Float q = OneMinus(m, a);
    if (n < Float(-kFarNegativeN) && fmath::Abs(m + m) < fmath::Abs(n)) return PiFarNegative(n, a, m, q);
    const Float f = Trimmed(a.s * CarlsonRF(a.c2, q, Float(1)));
    if (fmath::IsZero(n)) return f;
    const Float p = OneMinus(n, a);
    const Float pi = Trimmed(f + n / Float(3) * Trimmed(a.s * a.s2) * CarlsonRJ(a.c2, q, Float(1), p));
    RecordLoss(f, pi);
    return pi;
}

Float Periods(const Float& j, const Float& halfPeriod) { return Trimmed(Float(2) * j * halfPeriod); }

}  // namespace

Float IElli1(const Float& phi0, const Float& m) {
    Float phi = phi0;
    const Float j = Reduce(phi);
    const Float f = FKernel(phi, m);
    return fmath::IsZero(j) ? f : Trimmed(Periods(j, EllipticK(m)) + f);
}

Float IElli2(const Float& phi0, const Float& m) {
    Float phi = phi0;
    const Float j = Reduce(phi);
    const Float e = EKernel(phi, m);
    return fmath::IsZero(j) ? e : Trimmed(Periods(j, EllipticE(m)) + e);
}

Float EllIntPi(const Float& n, const Float& m) {
    Amplitude a;
    a.s = Float(1);
    a.s2 = Float(1);
    a.c2 = Float(0);
    return PiKernel(n, a, m);
}

Float IElli3(const Float& n, const Float& phi0, const Float& m) {
    Float phi = phi0;
    const Float j = Reduce(phi);
    const Float pi = PiKernel(n, SinCos(phi), m);
    return fmath::IsZero(j) ? pi : Trimmed(Periods(j, EllIntPi(n, m)) + pi);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
