// Internal: the working number of the special-function kernels. A kernel
// computes on Float at the working digits (WorkDigits(), Precision.h),
// which every operation without a digit count rounds to, and on Complex
// (specfun/framework/Complex.h), the one complex type over it.
// This header holds every difference between the two builds' numbers that a
// kernel sees (what its own functions need of the number beyond these
// spellings is in NumberTraits.h): in the arbitrary-precision build a Float is a MAPM decimal
// number and the operations below round to their digits; in the double build
// the digits are ignored and the machine's operations run (the fast path).
// Per-build constants are stated here, as expressions of the working digits.
//
// Spellings (one a operation; the complex number's are the same names):
// - at the working digits (WorkDigits()): Trim/Trimmed, Mul, Add, Sub, Div
//   (which refuses a zero divisor), Exp, Ln, Sqrt (with their range
//   checks), Pow and ScaledExp (with theirs), ExpM1W, Ln1pW, SinCosW;
// - the same names at an explicit digit count, for a step that needs other
//   digits than its pass's (Precision.h's note): also Rnd, HypotW, PowIntW,
//   PowW (the Value layer's), SinCosW, SinW, CosW, ASinW, ACosW, Atan2W;
//   MulX and AddX are exact where the number is;
// - constants at a digit count: PiW, InvPiW, InvSqrtPiW, EulerGammaW,
//   Ln2W, Ln2PiW, SqrtPiW, and at the working digits Pi, InvPi,
//   InvSqrtPi, EulerGamma, Ln2, Ln2Pi, SqrtPi (never the core's
//   fixed-digit g_Pi in a kernel);
// - sizes: Magnitude (floor log10 |x|, kZeroMagnitude for zero),
//   DecimalExponent (the same, 0 for zero), SignificantDigits;
// - conversions: FromText, ScientificText, Floor, ToInt64/TryInt64, Detached.
// The working digits, the loss meter, the allowances and the one rerun
// driver are in specfun/framework/Precision.h (its opening note is the
// design of the kernels' precision; the core's g_ numbers carry 46 digits
// or 240).
// Exact constants every kernel shares (one half, ...) are the core's g_
// numbers (Constants.h); the complex working number is in specfun/framework/Complex.h.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Errors.h"
#include "NumberTraits.h"
#include "Values.h"
#include "specfun/framework/Precision.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

using fmath::kArbitraryPrecision;

// ---- the working digits and the loss meter over Float ---------------------------------
// (the digits, the allowances and the rerun driver: specfun/framework/Precision.h)

// MAPM's places argument for the working digits.
inline int WorkPlaces() { return WorkDigits() - 1; }
// A series stops when the sum's decimal exponent exceeds the term's by this.
inline int SeriesSettledDigits() { return WorkDigits() - kSettleGuardDigits; }
// Digits every part of a kernel's result promises: the settled digits, or
// what a double holds. What a sum or an expansion must reach before a
// kernel takes its value.
inline int ResultDigits() { return fmath::PerBuild(SeriesSettledDigits(), kDoubleResultDigits); }
// A continued fraction stops when |delta - 1| is at most this:
// 10^-SeriesSettledDigits(), or two units in the double's last place (a
// fraction that alternates between neighbours does not run to the cap).
const Float& FractionTolerance();
// Relative width at which a root search stops (the same).
inline const Float& RootRelativeWidth() { return FractionTolerance(); }

// A result formed from a piece of |piece| (a term, a subtrahend) at the
// working digits, or at `digitsCarried` (more than the working digits pay
// for as many lost ones).
void RecordLossOf(const Float& piece, const Float& result, int digitsCarried);
inline void RecordLoss(const Float& piece, const Float& result) {
    if constexpr (kArbitraryPrecision) RecordLossOf(piece, result, WorkDigits());
}
inline void RecordLoss(const Float& piece, const Float& result, int digitsCarried) {
    if constexpr (kArbitraryPrecision) RecordLossOf(piece, result, digitsCarried);
}

// (kZeroMagnitude, the decimal exponent standing for zero: NumberTraits.h)

// ---- the binary fast path (WideFloat.h) ----------------------------------------------
// The wide binary float exists in both builds: the double build sums in it
// where a sum cancels more digits than the double keeps; the decimal build
// sums a series there first, at its default digits (a decimal operation
// allocates), and keeps the result where it did not cancel.
constexpr bool kWideFastPaths = kArbitraryPrecision;

// ---- the number's own operations at a digit count ----------------------------------------
// Everything that differs between the builds (Rnd, Div, Exp, Ln, Sqrt,
// SinCosW, Atan2W, Magnitude, FromText, Floor, ToInt64, Detached, ExpM1W,
// Ln1pW, ASinW, ACosW, TryInt64, kMaxAngleExponent, SignificantDigits, SinW,
// CosW, HypotW, ScientificText, PowIntW, PowW at a digit count) is in
// NumberTraits.h, the one place for the two builds; the rest of the header
// and the kernels are written once over these.

inline Float ExpM1W(const Float& x) { return ExpM1W(x, WorkDigits()); }
inline void SinCosW(const Float& x, Float& s, Float& c) { SinCosW(x, s, c, WorkDigits()); }
inline Float Ln1pW(const Float& x) { return Ln1pW(x, WorkDigits()); }
inline Float SinW(const Float& x) { return SinW(x, WorkDigits()); }
inline Float CosW(const Float& x) { return CosW(x, WorkDigits()); }
inline Float ASinW(const Float& x) { return ASinW(x, WorkDigits()); }
inline Float ACosW(const Float& x) { return ACosW(x, WorkDigits()); }
inline Float Atan2W(const Float& y, const Float& x) { return Atan2W(y, x, WorkDigits()); }
inline Float HypotW(const Float& a, const Float& b) { return HypotW(a, b, WorkDigits()); }
inline Float PowIntW(const Float& x, int n) { return PowIntW(x, n, WorkDigits()); }
inline Float PowW(const Float& x, const Float& y) { return PowW(x, y, WorkDigits()); }

// pi to `digits`, beyond the number's own constant too: the kernels' one
// spelling of pi (Pi() at the working digits), and of 1/pi.
Float PiW(int digits);
inline Float Pi() { return PiW(WorkDigits()); }
Float InvPiW(int digits);
inline Float InvPi() { return InvPiW(WorkDigits()); }
// Constants at `digits` (the core's g_ numbers carry 46 digits only): up to
// the default digits the core's own, beyond them made once per thread.
Float EulerGammaW(int digits);
Float Ln2W(int digits);
Float Ln2PiW(int digits);
Float SqrtPiW(int digits);
Float InvSqrtPiW(int digits);
// The same at the working digits.
inline Float EulerGamma() { return EulerGammaW(WorkDigits()); }
inline Float Ln2() { return Ln2W(WorkDigits()); }
inline Float Ln2Pi() { return Ln2PiW(WorkDigits()); }
inline Float SqrtPi() { return SqrtPiW(WorkDigits()); }
inline Float InvSqrtPi() { return InvSqrtPiW(WorkDigits()); }

// ---- operations at a digit count, over the above --------------------------------------

inline Float Mul(const Float& a, const Float& b, int digits) { return Rnd(a * b, digits); }
inline Float Add(const Float& a, const Float& b, int digits) { return Rnd(a + b, digits); }
inline Float Sub(const Float& a, const Float& b, int digits) { return Rnd(a - b, digits); }
// Exact where the number is (short operands: parameters plus an index).
inline Float MulX(const Float& a, const Float& b) { return a * b; }
inline Float AddX(const Float& a, const Float& b) { return a + b; }

// The same names on reals and complex numbers, for templates over both.
inline bool IsZeroN(const Float& x) { return fmath::IsZero(x); }
inline Float Re(const Float& x) { return x; }
inline bool IsRealN(const Float&) { return true; }
inline Float Conj(const Float& x) { return x; }

// ---- operations at the default working digits -------------------------------------------

// Rounds x to the working digits; an unshared number is rounded in place.
inline void Trim(Float& x) { x = Rnd(std::move(x), WorkDigits()); }
inline Float Trimmed(const Float& x) { return Rnd(x, WorkDigits()); }
inline Float Trimmed(Float&& x) { return Rnd(std::move(x), WorkDigits()); }

inline Float Mul(const Float& a, const Float& b) { return Mul(a, b, WorkDigits()); }
inline Float Add(const Float& a, const Float& b) { return Add(a, b, WorkDigits()); }
inline Float Sub(const Float& a, const Float& b) { return Sub(a, b, WorkDigits()); }
// a / b rounded to the working digits, and divided at that precision (the
// operands may be long exact products, whose digits would otherwise set the
// division's own precision). A zero divisor throws CannotBeEvaluatedError.
inline Float Div(const Float& a, const Float& b) {
    if (fmath::IsZero(b)) throw CannotBeEvaluatedError();
    return Div(a, b, WorkDigits());
}

// Elementary functions at the working precision (the double's own in the
// double build). Ln of x <= 0, Sqrt of x < 0 and an overflowing Exp throw
// CannotBeEvaluatedError; Exp underflows to 0.
Float Ln(const Float& x);
Float Exp(const Float& x);
Float Sqrt(const Float& x);

// floor(log10 |x|), exact at powers of ten; 0 for x = 0.
int DecimalExponent(const Float& x);

// r = x - 2 round(x / 2), in [-1, 1]: exact for decimals and doubles alike.
Float ReduceModTwo(const Float& x);
// sin(pi s) at the working digits for |s| <= 1/2.
Float SinOfPiTimes(const Float& s);

// Digits of a series' sum that a term no longer changes; a zero term
// settles kAllSettled.
constexpr int kAllSettled = 100000;
int SettledDigits(const Float& term, const Float& sum);

// Below this width the bracket of a root at zero stops shrinking.
const Float& SmallestRootWidth();

// ---- elementary functions at a digit count -----------------------------------------------
// (with their range checks; the complex ones are in Complex.h)

// A result whose size lies beyond the number's exponent range: no value,
// and the entry points say why.
class ResultBeyondRange : public CannotBeEvaluatedError {
public:
    ResultBeyondRange() noexcept {}
};

Float Pow(const Float& x, const Float& y, int digits);   // x > 0, or an integer y
inline Float Pow(const Float& x, const Float& y) { return Pow(x, y, WorkDigits()); }

// c e^x, its size judged first: beyond the number's range ResultBeyondRange
// (the number's own exponential would give 0), below it 0.
Float ScaledExp(const Float& c, const Float& x, int digits);
inline Float ScaledExp(const Float& c, const Float& x) { return ScaledExp(c, x, WorkDigits()); }

// The one body of ScaledExp over Float and Complex.
template <class N>
N ScaledExpOf(const N& c, const N& x, int d) {
    constexpr double kLn10 = 2.302585092994046;
    constexpr double kRangeMargin = 2;   // decimal orders kept clear of the range's ends
    if (IsZeroN(c)) return N(0);
    const double re = fmath::ToDouble(Re(x));
    const double size = re / kLn10 + Magnitude(c);
    if (size > fmath::kMaxLog10 - kRangeMargin) throw ResultBeyondRange();
    if (size < -(fmath::kMaxLog10 - kRangeMargin)) return N(0);
    // e^x alone may leave the range where c brings it back: two halves.
    if (std::fabs(re) / kLn10 > fmath::kMaxLog10 - kRangeMargin) {
        const N half = Div(x, N(2), d + 2);
        return Mul(Mul(c, Exp(half, d + 2), d + 2), Exp(half, d + 2), d);
    }
    if (IsRealN(c) && Re(c) == Float(1)) return Exp(x, d);
    return Mul(c, Exp(x, d + 2), d);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
