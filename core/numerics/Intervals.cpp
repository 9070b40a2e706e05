// Each end is computed at fmath::kBoundDigits digits and moved outward by
// BoundWidening() of itself (and by BoundWidening() absolutely after the
// functions whose error is absolute near their zeros: ln, sin, cos, atan).
// Sums of ends far apart in size keep the larger end moved outward (the
// smaller one lies within its widening), so no exact sum grows long.
// Monotone functions take their ends; sin and cos look for an extremum
// inside by the signs of their derivatives at the ends (at most one inside
// a width below 3); tan, sinh, cosh and e^y refuse near a pole or the
// range's end. A magnitude below the number's range keeps hi at the
// smallest magnitude the type holds and its true size as a power of ten.
#include "numerics/Intervals.h"

#include <algorithm>
#include <cmath>

#include "NumberTraits.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

constexpr double kLog10E = 0.4342944819032518;
constexpr double kRangeMargin = 8;          // decades kept clear of the range's ends
constexpr int kSinCosReachExponent = 15;    // beyond it an angle's ends are taken anywhere
constexpr double kWideAngle = 3;            // below pi: one extremum of sin or cos at most
constexpr double kPoleClearance = 1e-10;    // cos at a tan end this near 0 is a pole

int Exponent(const Float& x) { return fmath::IsZero(x) ? -(1 << 30) : SpecFunctions::DecimalExponent(x); }

bool Overflows(double e) { return e >= fmath::kMaxLog10 - kRangeMargin; }
bool Underflows(double e) { return e <= -(fmath::kMaxLog10 - kRangeMargin); }

// A result below the number's range: the smallest magnitude, of the sign
// it may take, and its true size as a power of ten.
Interval Underflowed(bool nonnegative, double tinyLog10) {
    const Float& s = fmath::BoundSmallest();
    return {nonnegative ? Float(0) : -s, s, tinyLog10};
}

const Float& ExpReach() {
    static const Float reach = fmath::KeptForProcess(Float(0.99 * fmath::kMaxExpArgument));
    return reach;
}

Float Down(const Float& x) { return fmath::BoundRounded(x - fmath::Abs(x) * fmath::BoundWidening()); }
Float Up(const Float& x) { return fmath::BoundRounded(x + fmath::Abs(x) * fmath::BoundWidening()); }
// Past an absolute error too.
Float DownAbs(const Float& x) { return Down(x - fmath::BoundWidening()); }
Float UpAbs(const Float& x) { return Up(x + fmath::BoundWidening()); }

// x + y moved down (or up), without the exact sum of ends far apart in size.
Float SumEnd(const Float& x, const Float& y, bool down) {
    if (fmath::IsZero(y)) return down ? Down(x) : Up(x);
    if (fmath::IsZero(x)) return down ? Down(y) : Up(y);
    const int ex = Exponent(x), ey = Exponent(y);
    if (ex - ey > fmath::kBoundDigits) return down ? Down(x) : Up(x);
    if (ey - ex > fmath::kBoundDigits) return down ? Down(y) : Up(y);
    return down ? Down(x + y) : Up(x + y);
}

double Magnitude(const Interval& a) { return a.MagnitudeLog10(); }

bool HasTiny(const Interval& a) { return a.tinyLog10 != Interval::kNoTiny; }

// x^n of x >= 0 by squaring, each product moved down (or up).
Float PowerEnd(Float x, long n, bool down) {
    Float result = 1;
    bool first = true;
    for (;;) {
        if (n & 1) {
            result = first ? x : (down ? Down(result * x) : Up(result * x));
            first = false;
        }
        n >>= 1;
        if (n == 0) return result;
        x = down ? Down(x * x) : Up(x * x);
    }
}

const Float& Min(const Float& a, const Float& b) { return b < a ? b : a; }

// tanh beyond it is 1 to far more digits than a bound carries.
constexpr double kTanhSaturates = 50;
// asinh's own sum of squares stays in the range below it.
constexpr double kAsinhReachExponent = fmath::kMaxLog10 / 4;

}  // namespace

double Interval::MagnitudeLog10() const {
    const Float m = fmath::Max(fmath::Abs(lo), fmath::Abs(hi));
    const double own = fmath::IsZero(m) ? -std::numeric_limits<double>::infinity() : Exponent(m) + 1.0;
    return std::min(own, tinyLog10);
}

namespace Bounds {

Interval Point(const Float& x) { return {x, x}; }
Interval Span(const Float& lo, const Float& hi) { return {lo, hi}; }
Interval Between(double lo, double hi) { return {Float(lo), Float(hi)}; }

bool Add(const Interval& a, const Interval& b, Interval& r) {
    if (Overflows(std::max(Magnitude(a), Magnitude(b)) + 1)) return false;
    Interval s{SumEnd(a.lo, b.lo, true), SumEnd(a.hi, b.hi, false)};
    if (HasTiny(a) || HasTiny(b)) s.tinyLog10 = std::max(Magnitude(a), Magnitude(b)) + 0.302;   // log10 2
    r = s;
    return true;
}

bool Subtract(const Interval& a, const Interval& b, Interval& r) { return Add(a, Negate(b), r); }

bool Multiply(const Interval& a, const Interval& b, Interval& r) {
    const double ma = Magnitude(a), mb = Magnitude(b);
    if (std::isinf(ma) && ma < 0) { r = Point(Float(0)); return true; }
    if (std::isinf(mb) && mb < 0) { r = Point(Float(0)); return true; }
    const double e = Exponent(fmath::Max(fmath::Abs(a.lo), fmath::Abs(a.hi))) +
                     Exponent(fmath::Max(fmath::Abs(b.lo), fmath::Abs(b.hi))) + 2.0;
    if (Overflows(e)) return false;
    if (Underflows(e)) {
        const bool nonnegative = (a.lo >= Float(0) && b.lo >= Float(0)) || (a.hi <= Float(0) && b.hi <= Float(0));
        r = Underflowed(nonnegative, ma + mb);
        return true;
    }
    const Float p[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
    const Float& least = *std::min_element(p, p + 4);
    const Float& most = *std::max_element(p, p + 4);
    Interval s{Down(least), Up(most)};
    if (HasTiny(a) || HasTiny(b)) s.tinyLog10 = ma + mb;
    r = s;
    return true;
}

bool Divide(const Interval& a, const Interval& b, Interval& r) {
    if (b.lo <= Float(0) && Float(0) <= b.hi) return false;
    const Float smallest = Min(fmath::Abs(b.lo), fmath::Abs(b.hi));
    const double ma = Magnitude(a);
    if (std::isinf(ma) && ma < 0) { r = Point(Float(0)); return true; }
    const int ea = Exponent(fmath::Max(fmath::Abs(a.lo), fmath::Abs(a.hi)));
    const double e = ea - Exponent(smallest) + 2.0;
    if (Overflows(e)) return false;
    if (Underflows(e)) {
        const bool nonnegative = (a.lo >= Float(0) && b.lo > Float(0)) || (a.hi <= Float(0) && b.hi < Float(0));
        r = Underflowed(nonnegative, ma - Exponent(smallest));
        return true;
    }
    const Float q[4] = {fmath::BoundDivide(a.lo, b.lo), fmath::BoundDivide(a.lo, b.hi),
                        fmath::BoundDivide(a.hi, b.lo), fmath::BoundDivide(a.hi, b.hi)};
    Interval s{Down(*std::min_element(q, q + 4)), Up(*std::max_element(q, q + 4))};
    if (HasTiny(a)) s.tinyLog10 = ma - Exponent(smallest);
    r = s;
    return true;
}

Interval Negate(const Interval& a) { return {-a.hi, -a.lo, a.tinyLog10}; }

Interval Abs(const Interval& a) {
    if (a.lo >= Float(0)) return a;
    if (a.hi <= Float(0)) return Negate(a);
    return {Float(0), fmath::Max(-a.lo, a.hi), a.tinyLog10};
}

bool IntegerPower(const Interval& a, long n, Interval& r) {
    const Float m = fmath::Max(fmath::Abs(a.lo), fmath::Abs(a.hi));
    if (fmath::IsZero(m)) { r = Point(Float(0)); return true; }
    const double e = (Exponent(m) + 1.0) * static_cast<double>(n);
    if (Overflows(e)) return false;
    if (Underflows(e)) {
        r = Underflowed(n % 2 == 0 || a.lo >= Float(0), Magnitude(a) * static_cast<double>(n));
        return true;
    }
    Interval s;
    if (n % 2 == 0) {
        const Interval b = Abs(a);
        s = {PowerEnd(b.lo, n, true), PowerEnd(b.hi, n, false)};
    } else {
        s.lo = a.lo >= Float(0) ? PowerEnd(a.lo, n, true) : -PowerEnd(-a.lo, n, false);
        s.hi = a.hi >= Float(0) ? PowerEnd(a.hi, n, false) : -PowerEnd(-a.hi, n, true);
    }
    if (HasTiny(a)) s.tinyLog10 = Magnitude(a) * static_cast<double>(n);
    r = s;
    return true;
}

bool RealPower(const Interval& a, const Float& c, Interval& r) {
    if (a.lo < Float(0)) return false;
    if (fmath::IsZero(a.hi)) {
        if (c <= Float(0)) return false;
        r = Point(Float(0));
        return true;
    }
    // e^(c ln x) over the positive part; 0^c = 0 for c > 0
    const bool fromZero = fmath::IsZero(a.lo);
    if (fromZero && c <= Float(0)) return false;
    Interval l, p;
    if (!Ln(Span(fromZero ? a.hi : a.lo, a.hi), l) || !Multiply(l, Point(c), p) || !Exp(p, r)) return false;
    if (fromZero) r.lo = 0;
    return true;
}

bool Exp(const Interval& a, Interval& r) {
    if (a.hi > ExpReach()) return false;
    Interval s;
    if (a.hi < -ExpReach()) {
        s = {Float(0), fmath::BoundSmallest(), fmath::ToDouble(a.hi) * kLog10E};
    } else {
        s.hi = Up(fmath::BoundExp(a.hi));
        s.lo = a.lo < -ExpReach() ? Float(0) : fmath::Max(Float(0), Down(fmath::BoundExp(a.lo)));
    }
    r = s;
    return true;
}

bool Ln(const Interval& a, Interval& r) {
    if (a.lo <= Float(0)) return false;
    r = {DownAbs(fmath::BoundLn(a.lo)), UpAbs(fmath::BoundLn(a.hi))};
    return true;
}

namespace {

bool SinOrCos(const Interval& a, bool cosine, Interval& r) {
    const Float m = fmath::Max(fmath::Abs(a.lo), fmath::Abs(a.hi));
    if (a.hi - a.lo >= Float(kWideAngle) || Exponent(m) > kSinCosReachExponent) {
        r = Between(-1, 1);
        return true;
    }
    Float s0, c0, s1, c1;
    fmath::BoundSinCos(a.lo, s0, c0);
    fmath::BoundSinCos(a.hi, s1, c1);
    const Float& v0 = cosine ? c0 : s0;
    const Float& v1 = cosine ? c1 : s1;
    // the derivative's sign at each end
    const int d0 = cosine ? -fmath::Sign(s0) : fmath::Sign(c0);
    const int d1 = cosine ? -fmath::Sign(s1) : fmath::Sign(c1);
    Float lo = DownAbs(v0 < v1 ? v0 : v1);
    Float hi = UpAbs(v0 < v1 ? v1 : v0);
    if (d0 > 0 && d1 < 0) hi = 1;
    if (d0 < 0 && d1 > 0) lo = -1;
    r = {fmath::Max(lo, Float(-1)), Min(hi, Float(1))};
    return true;
}

}  // namespace

bool Sin(const Interval& a, Interval& r) { return SinOrCos(a, false, r); }
bool Cos(const Interval& a, Interval& r) { return SinOrCos(a, true, r); }

bool Tan(const Interval& a, Interval& r) {
    const Float m = fmath::Max(fmath::Abs(a.lo), fmath::Abs(a.hi));
    if (a.hi - a.lo >= Float(kWideAngle) || Exponent(m) > kSinCosReachExponent) return false;
    Float s0, c0, s1, c1;
    fmath::BoundSinCos(a.lo, s0, c0);
    fmath::BoundSinCos(a.hi, s1, c1);
    const Float clearance(kPoleClearance);
    if (fmath::Sign(c0) != fmath::Sign(c1) || fmath::Abs(c0) < clearance || fmath::Abs(c1) < clearance) return false;
    r = {DownAbs(fmath::BoundTan(a.lo)), UpAbs(fmath::BoundTan(a.hi))};
    return true;
}

bool Atan(const Interval& a, Interval& r) {
    r = {DownAbs(fmath::BoundAtan(a.lo)), UpAbs(fmath::BoundAtan(a.hi))};
    return true;
}

bool Asin(const Interval& a, Interval& r) {
    if (a.lo < Float(-1) || a.hi > Float(1)) return false;
    r = {DownAbs(fmath::BoundAsin(a.lo)), UpAbs(fmath::BoundAsin(a.hi))};
    return true;
}

bool Acos(const Interval& a, Interval& r) {
    if (a.lo < Float(-1) || a.hi > Float(1)) return false;
    r = {DownAbs(fmath::BoundAcos(a.hi)), UpAbs(fmath::BoundAcos(a.lo))};
    return true;
}

bool Sinh(const Interval& a, Interval& r) {
    if (a.hi > ExpReach() || a.lo < -ExpReach()) return false;
    r = {DownAbs(fmath::BoundSinh(a.lo)), UpAbs(fmath::BoundSinh(a.hi))};
    return true;
}

bool Cosh(const Interval& a, Interval& r) {
    const Interval b = Abs(a);
    if (b.hi > ExpReach()) return false;
    r = {fmath::Max(Float(1), Down(fmath::BoundCosh(b.lo))), Up(fmath::BoundCosh(b.hi))};
    return true;
}

bool Tanh(const Interval& a, Interval& r) {
    // ends clamped to +-kTanhSaturates: tanh there still bounds it beyond
    const Float reach(kTanhSaturates);
    const Float lo = a.lo < -reach ? Float(-1) : DownAbs(fmath::BoundTanh(Min(a.lo, reach)));
    const Float hi = a.hi > reach ? Float(1) : UpAbs(fmath::BoundTanh(fmath::Max(a.hi, -reach)));
    r = {fmath::Max(Float(-1), lo), Min(Float(1), hi)};
    return true;
}

bool Asinh(const Interval& a, Interval& r) {
    if (Exponent(fmath::Max(fmath::Abs(a.lo), fmath::Abs(a.hi))) > kAsinhReachExponent) return false;
    r = {DownAbs(fmath::BoundAsinh(a.lo)), UpAbs(fmath::BoundAsinh(a.hi))};
    return true;
}

}  // namespace Bounds
}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
