// Internal to the hypergeometric kernels: their digit counts, the parameter
// tests (integers, poles), 1/Gamma and psi on reals and complex numbers, the
// conversions between Value and the working numbers, and the digits a
// cancelling sum needs. The arithmetic itself is the working number's
// (WorkingNumber.h, Complex.h): one spelling on Float and Complex, so that
// one template serves both.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Errors.h"
#include "NumberTraits.h"
#include "Values.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hypergeom {

// Relative size of the last term a series keeps (10^-TargetDigits()) and the
// digits carried beyond it (kSumGuardDigits, Precision.h), from the working
// digits: a series settles one digit beyond what the framework's series
// promise (34 and 42 digits at the default working digits, the double's 17),
// so a rerun at more working digits sums to more.
inline int TargetDigits() { return SeriesSettledDigits() + 1; }
inline int StartDigits() { return TargetDigits() + kSumGuardDigits; }
// The start digits at the default working digits: as far as the wide binary
// float (WideFloat.h) reaches.
constexpr int kDefaultStartDigits = kDefaultWorkDigits - kSettleGuardDigits + 1 + kSumGuardDigits;
// The most a sum may cancel: the number keeps at most kMaxNumberDigits.
constexpr int kMaxSumDigits = kCarriesLostDigits ? kMaxNumberDigits - 4 : kDefaultWorkDigits;
// What a sum keeps after its loss: the target and two digits, or in the
// double build the double's 16 less kLossWithinGuard (13 asked).
inline int KeptAfterLoss() { return kCarriesLostDigits ? TargetDigits() + 2 : StartDigits() - kLossWithinGuard; }

// The magnitude a result's digits are counted against: each part of a
// complex one is shown in its own form, so its smaller non-zero part (the
// double build, which cannot win such digits back, its larger part).
inline int SmallerPart(const Float& x) { return Magnitude(x); }
inline int SmallerPart(const Complex& z) {
    if (!kArbitraryPrecision) return Magnitude(z);
    if (IsZeroN(z.re)) return Magnitude(z.im);
    if (IsZeroN(z.im)) return Magnitude(z.re);
    return std::min(Magnitude(z.re), Magnitude(z.im));
}

// ---- parameter tests --------------------------------------------------------------------
bool IsNonPositiveIntegerN(const Float& x);
bool IsNonPositiveIntegerN(const Complex& x);
bool IsIntegerN(const Float& x);
bool IsIntegerN(const Complex& x);
// The integer a Float holding one (within the int range) stands for.
int ToInt(const Float& x);

// 1 / Gamma(x), zero at the poles, good to `digits` (as far as the gamma
// kernels reach).
Float RecipGamma(const Float& x, int digits);
Complex RecipGamma(const Complex& x, int digits);

// psi(x), x no pole; psi(n) for an integer n >= 1 (the digamma kernels'
// precision, about 40 digits).
Float Psi(const Float& x);
Complex Psi(const Complex& x);
Float PsiOfInteger(int n);

// ---- conversions ---------------------------------------------------------------------------
Complex ToCx(const Value& v);          // integer, real or complex
Value ToValue(const Complex& z);       // real when the imaginary part is zero; rounded
Value ToValue(const Float& x);

// A sum through the rerun driver (Precision.h): pass(d, loss) sums at d
// digits and sets the digits it lost; from `digits` on, until a pass keeps
// KeptAfterLoss() + `more`. CannotBeEvaluatedError where the number cannot
// carry the digits (or the double build lost more than kLossWithinGuard).
template <class N, class Pass>
N SumCovered(int digits, int more, Pass&& pass) {
    N sum{};
    const bool kept = RerunForDigits(digits, KeptAfterLoss() + more, kMaxSumDigits, [&](int d) {
        int loss = 0;
        sum = pass(d, loss);
        return loss;
    });
    if (!kept) throw CannotBeEvaluatedError();
    return sum;
}

}  // namespace hypergeom
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
