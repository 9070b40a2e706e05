// Interval arithmetic on the core's numbers: each operation's result encloses
// every value of the operation over its operands' intervals, its ends moved
// outward past the rounding. Where no finite enclosure is known (a division
// by an interval holding 0, a logarithm reaching 0, a result beyond the
// number's range) an operation answers false.
#include "CoreNamespace.h"

#include <limits>

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_INTERVALS_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_INTERVALS_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_INTERVALS_H
#else
#define ZEL_DBL_INTERVALS_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

struct Interval {
    static constexpr double kNoTiny = std::numeric_limits<double>::infinity();
    Float lo, hi;
    // Beside [lo, hi]: |value| <= 10^tinyLog10, for a magnitude below the
    // number's range (e^-1e12), where hi holds only the smallest magnitude.
    double tinyLog10 = kNoTiny;

    // log10 of the largest |value|, an upper bound (-inf for [0, 0]).
    double MagnitudeLog10() const;
    bool HasTiny() const { return tinyLog10 != kNoTiny; }
};

namespace Bounds {

Interval Point(const Float& x);
Interval Span(const Float& lo, const Float& hi);

bool Add(const Interval& a, const Interval& b, Interval& r);
bool Subtract(const Interval& a, const Interval& b, Interval& r);
bool Multiply(const Interval& a, const Interval& b, Interval& r);
bool Divide(const Interval& a, const Interval& b, Interval& r);
Interval Negate(const Interval& a);
Interval Abs(const Interval& a);
bool IntegerPower(const Interval& a, long n, Interval& r);   // n >= 1
bool RealPower(const Interval& a, const Float& c, Interval& r);   // a >= 0
bool Exp(const Interval& a, Interval& r);
bool Ln(const Interval& a, Interval& r);
bool Sin(const Interval& a, Interval& r);
bool Cos(const Interval& a, Interval& r);
bool Tan(const Interval& a, Interval& r);
bool Atan(const Interval& a, Interval& r);
bool Asin(const Interval& a, Interval& r);
bool Acos(const Interval& a, Interval& r);
bool Sinh(const Interval& a, Interval& r);
bool Cosh(const Interval& a, Interval& r);
bool Tanh(const Interval& a, Interval& r);
bool Asinh(const Interval& a, Interval& r);
// [lo, hi] itself, for a function known to stay there (|J0| <= 1).
Interval Between(double lo, double hi);

}  // namespace Bounds
}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
