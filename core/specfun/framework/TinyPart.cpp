// The first-order rule for a part below the working digits.
#include "specfun/framework/TinyPart.h"

#include <algorithm>

#include "Constants.h"
#include "NumberTraits.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

bool BelowWorkingDigits(const Float& small, const Float& large) {
    // Beside a zero part there is nothing to carry it beside (z = i eps is
    // no point beside the axis: it may be a singular point of f).
    if (fmath::IsZero(small) || fmath::IsZero(large)) return false;
    const int scale = std::max(0, Magnitude(large));
    return Magnitude(small) < scale - WorkDigits();
}

namespace {

// a + b at the working digits; a piece far below the other is left out
// before the number would form their exact sum (a 1e-999999999 beside 1).
Float AddPart(const Float& a, const Float& b) {
    if (fmath::IsZero(a)) return Trimmed(b);
    if (fmath::IsZero(b)) return Trimmed(a);
    const int gap = Magnitude(a) - Magnitude(b);
    if (gap > WorkDigits() + 2) return Trimmed(a);
    if (-gap > WorkDigits() + 2) return Trimmed(b);
    return Trimmed(a + b);
}

Complex AddParts(const Complex& a, const Complex& b) { return Complex(AddPart(a.re, b.re), AddPart(a.im, b.im)); }

}  // namespace

Complex ShiftByJet(const Jet<Complex>& jet, const Complex& d) {
    // The products are exact where the number is; each part is rounded once.
    Complex sum = AddParts(jet.value, MulX(d, jet.slope));
    // d^2 below the number's range is below every digit too.
    const bool squareInRange = 2.0 * Magnitude(d) > -(fmath::kMaxLog10 - 10);
    if (jet.hasCurvature && squareInRange) sum = AddParts(sum, MulX(MulX(d, d), Mul(jet.curvature, g_Half)));
    return sum;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
