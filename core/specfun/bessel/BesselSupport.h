// Internal to the Bessel and Airy kernels: the sizes and constants they
// share, the elementary functions named alike on reals and complex numbers
// (for the kernels written once over both), and small elementary helpers
// that keep their relative accuracy at small arguments.
#pragma once

#include "CoreConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Constants.h"
#include "Errors.h"
#include "NumberTraits.h"
#include "Values.h"
#include "specfun/bessel/BesselDoubles.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

using fmath::FromInt;

// Whether Hankel's expansions serve at this modulus: their smallest term,
// about e^-2|z| of the first, reaches the working digits less half the
// guard digits (from |z| = 45 at the default digits of the
// arbitrary-precision build, 19.6 in the double build). The one place
// their region, and the ends of the series below it, are decided.
inline bool HankelServes(double modulus) {
    return ExpansionReaches(-2 * modulus * kLog10E, 0, WorkDigits() - kSettleGuardDigits / 2);
}

// Steps a recurrence in the order may take (an order beyond it is refused).
constexpr std::int64_t kMaxRecurrenceSteps = 1000000;

// A product and a sum of complex values whose parts are each right to their
// own digits: each part of the result tells the meter the digits it
// cancelled against the largest of the pieces that formed it (a part far
// below the other keeps only what lies above their rounding).
Complex MeteredProduct(const Complex& u, const Complex& v);
Complex MeteredAdd(const Complex& u, const Complex& v);

// |x|, or |re| + |im|: a size for the series' tests, without a square root.
inline Float SeriesSize(const Float& x) { return fmath::Abs(x); }
inline Float SeriesSize(const Complex& z) { return fmath::Abs(z.re) + fmath::Abs(z.im); }

// Digits lost between a sum's largest term (its decimal exponent) and the
// size of what the sum gave.
inline int SeriesLoss(int largestExponent, const Float& resultSize) {
    if (fmath::IsZero(resultSize)) return WorkDigits();
    return largestExponent - DecimalExponent(resultSize);
}

// Each non-zero part of a complex result formed from pieces of decimal
// exponent `largest` tells the loss meter what it lost: a part far below
// the other (an argument just off a zero on the real axis) keeps only the
// digits between it and the pieces, and the entry reruns for the rest.
inline void RecordPartsLoss(int largest, const Complex& result) {
    if (!fmath::IsZero(result.re)) RecordLoss(largest - DecimalExponent(result.re));
    if (!fmath::IsZero(result.im)) RecordLoss(largest - DecimalExponent(result.im));
}

// A value a method keeps to `kept` digits against its larger part: the
// meter hears what the smaller part keeps against its own size (a part the
// method made exactly zero stays exact). Such a method (Steed's fractions)
// keeps no rounding apart: it is taken as the working digits' rounding of
// the larger part, which leaves the smaller part only what lies above it.
inline void RecordWholeLoss(const Complex& value, int kept) {
    const auto inParts = [&value](int digits) {
        PartErrors errors = ErrorsOfWhole(value, digits);
        if (fmath::IsZero(value.re)) errors.re = kZeroMagnitude;
        if (fmath::IsZero(value.im)) errors.im = kZeroMagnitude;
        return errors;
    };
    RecordPartLoss(value, inParts(kept), inParts(WorkDigits() - kSumRoundingDigits));
}

// |x| or |z| under one name, for the kernels written once over both.
inline Float AbsN(const Float& x) { return fmath::Abs(x); }
inline Float AbsN(const Complex& z) { return Abs(z); }

// I_nu(z), K_nu(z), I'_nu(z) and K'_nu(z) into the outputs that are not
// null, for a real nu >= 0 and z with Re z >= 0, z not 0, by Steed's and
// Temme's method (BesselSteed.cpp; instantiated for Float and Complex). The
// values are not checked for overflow.
template <class N>
void SteedIK(const Float& nu, const N& z, N* i, N* k, N* ip, N* kp);

// Whether Steed's method takes its continued fraction (Temme's CF2) for K
// at a real x rather than Temme's series (BesselSteed.cpp): from there on
// it is the cheapest way to K of any order at the default working digits
// (its loop runs in the 128-bit binary number), so the sums of orders 0
// and 1 and the reflection formulas end there.
bool SteedTakesFraction(const Float& x);

// Constants at (at least) the working digits (pi and 1/pi: Pi(), InvPi()).
const Float& Sqrt3();
// 1/3 and 2/3, the Airy functions' orders.
const Float& Third();
const Float& TwoThirds();
// Relative change at which the loops stop (below the digits the kernels keep).
const Float& Eps();
// What Lentz's method puts in place of a zero: far below the working
// precision (a fraction whose first term is zero keeps it as an absolute
// error).
const Float& LentzFloor();

// x / sin x and sinh x / x, 1 at x = 0, accurate for small x.
Float DivBySinc(const Float& x);
Float SinhOverX(const Float& x);
Complex SinhOverX(const Complex& z);
Float CosHWork(const Float& x);
// sin x and cos x at the working digits; an argument beyond the number's
// argument reduction throws.
void SinCosWork(const Float& x, Float& s, Float& c);

// A phase of this size keeps fewer than six digits after the point in a
// double: the double build refuses the oscillations beyond it.
constexpr double kMaxDoublePhase = 1e10;

// zeta = (2/3) t^(3/2), t > 0, the phase of the Airy functions at -t: to
// the working digits after the point (AP; as many more digits as zeta has
// before it), refused beyond the sine's argument reduction, and in the
// double build beyond kMaxDoublePhase.
Float OscillationPhase(const Float& t);

// Orders from which the large-order expansions serve J, Y, I and K
// (BesselLargeOrder.cpp): the other kernels' recurrences and fractions take
// about nu or |x - nu| steps.
constexpr double kLargeOrderFrom = 1e5;
// I_nu(x), K_nu(x) (J_nu(x), Y_nu(x)) into the outputs that are not null,
// nu >= kLargeOrderFrom, x > 0, by Debye's expansions (and beside the
// turning point of J and Y the transition and the uniform expansions);
// false where they do not reach the working digits.
bool LargeOrderIK(const Float& nu, const Float& x, Float* i, Float* k);
bool LargeOrderJY(const Float& nu, const Float& x, Float* j, Float* y);
// Orders whose J and Y beside the turning point Steed's method no longer
// reaches (it does up to about 1e8): where the large-order expansions
// decline there, a refusal at once.
constexpr double kFractionsMaxOrder = 1e9;

// Most digits the raised-precision complex-order kernels carry (pi's own);
// they serve the arbitrary-precision build (the double's digits cannot be
// raised).
constexpr int kMaxRaisedDigits = 230;

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
