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
#include <exception>
#include <optional>
#include <vector>

#include "Errors.h"
#include "NumberTraits.h"
#include "Values.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hypergeom {

// ---- an evaluation's digits ------------------------------------------------------
// An evaluation (an entry point, or a kernel called from outside the
// family) keeps the digits of its caller's working digits: its series
// settle TargetDigits() below their sums, one digit beyond what the
// framework's series promise (34 of the default 45, the double's 17). Its
// passes run at the working digits, from StartDigits() = the target and
// kSumGuardDigits on (42), more in a rerun; the target stays the entry's,
// so a rerun sums as far as the first pass did, at more digits. The other
// families' functions it calls (gamma, psi, Bessel) run at the entry's
// digits, their tables' reach.
// The double build's digits are fixed: it keeps none of this state (its
// branches below compile away).
namespace detail {
// The working digits at the open evaluation's entry (0: none is open), and
// those the other families run at.
extern thread_local int t_entryDigits;
extern thread_local int t_familyDigits;
}  // namespace detail
inline int EntryDigits() {
    if constexpr (!kArbitraryPrecision) return kDefaultWorkDigits;
    return detail::t_entryDigits != 0 ? detail::t_entryDigits : WorkDigits();
}
inline int TargetDigits() { return EntryDigits() - kSettleGuardDigits + 1; }
inline int StartDigits() { return TargetDigits() + kSumGuardDigits; }

// Opens an evaluation for its scope where none is open: the entry's digits
// are kept and the working digits set to the start digits; inside an open
// one nothing changes.
class Evaluation {
public:
    Evaluation() {
        if constexpr (!kArbitraryPrecision) return;
        if (detail::t_entryDigits != 0) return;
        detail::t_entryDigits = detail::t_familyDigits = WorkDigits();
        m_opened = true;
        m_start.emplace(StartDigits());
    }
    ~Evaluation() {
        if (m_opened) detail::t_entryDigits = detail::t_familyDigits = 0;
    }
    Evaluation(const Evaluation&) = delete;
    Evaluation& operator=(const Evaluation&) = delete;
private:
    bool m_opened = false;
    std::optional<WorkPrecision> m_start;
};

// Runs f(), a function of another family, as that family's own entry at
// the digits the other families run at: the entry's, or more for a pass
// that raised them (FamilyPrecision).
template <class F>
auto InOwnDigits(F&& f) -> decltype(f()) {
    if constexpr (!kArbitraryPrecision) return f();
    const int entry = detail::t_entryDigits, family = detail::t_familyDigits;
    if (entry == 0) return f();
    struct Closed {
        int entry, family;
        ~Closed() { detail::t_entryDigits = entry, detail::t_familyDigits = family; }
    } restore{entry, family};
    detail::t_entryDigits = detail::t_familyDigits = 0;
    const WorkPrecision at(family);
    return f();
}

// |p + n| of a real or complex parameter, in doubles.
inline double ShiftedSize(const Float& p, double n) { return std::fabs(fmath::ToDouble(p) + n); }
inline double ShiftedSize(const Complex& p, double n) {
    return std::hypot(fmath::ToDouble(p.re) + n, fmath::ToDouble(p.im));
}

// Raises the digits the other families run at to `digits` for its scope
// (never lowers them): a pass whose gammas and psi must follow its sums.
class FamilyPrecision {
public:
    explicit FamilyPrecision(int digits) {
        if constexpr (!kArbitraryPrecision) return;
        m_saved = detail::t_familyDigits;
        if (m_saved != 0) detail::t_familyDigits = std::max(m_saved, digits);
    }
    ~FamilyPrecision() {
        if constexpr (kArbitraryPrecision) detail::t_familyDigits = m_saved;
    }
    FamilyPrecision(const FamilyPrecision&) = delete;
    FamilyPrecision& operator=(const FamilyPrecision&) = delete;
private:
    int m_saved = 0;
};

// Raises the open evaluation's target by `more` digits for its scope: a
// pass whose result must keep more than the entry's digits relative to its
// modulus (a part far below the other), its sums settling that much
// further. Nothing where no evaluation is open, and in the double build.
class RaisedTarget {
public:
    explicit RaisedTarget(int more) {
        if constexpr (!kArbitraryPrecision) return;
        m_saved = detail::t_entryDigits;
        if (m_saved != 0) detail::t_entryDigits = m_saved + std::max(0, more);
    }
    ~RaisedTarget() {
        if constexpr (kArbitraryPrecision) detail::t_entryDigits = m_saved;
    }
    RaisedTarget(const RaisedTarget&) = delete;
    RaisedTarget& operator=(const RaisedTarget&) = delete;
private:
    int m_saved = 0;
};

// The start digits at the default working digits: as far as the wide binary
// float (WideFloat.h) reaches.
constexpr int kDefaultStartDigits = kDefaultWorkDigits - kSettleGuardDigits + 1 + kSumGuardDigits;
// The most a sum may cancel: the number keeps at most kMaxNumberDigits.
constexpr int kMaxSumDigits = fmath::PerBuild(kMaxNumberDigits - 4, kDefaultWorkDigits);
// What a sum keeps after its loss: the target and two digits, or in the
// double build the double's 16 less kLossWithinGuard (13 asked).
inline int KeptAfterLoss() { return fmath::PerBuild(TargetDigits() + 2, StartDigits() - kLossWithinGuard); }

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

// Digits a sum t1 + t2 cancels, each part against its own size; a part
// cancelled to zero has lost them all.
inline int CancelledDigits(const Float& t1, const Float& t2, const Float& sum) {
    if (IsZeroN(sum)) return IsZeroN(t1) && IsZeroN(t2) ? 0 : TargetDigits();
    return std::max(Magnitude(t1), Magnitude(t2)) - Magnitude(sum);
}
inline int CancelledDigits(const Complex& t1, const Complex& t2, const Complex& sum) {
    if (IsZeroN(sum)) return TargetDigits();
    return std::max(CancelledDigits(t1.re, t2.re, sum.re), CancelledDigits(t1.im, t2.im, sum.im));
}

// How far the smaller non-zero part of v lies below its modulus, in decimal
// orders (0 for a real value): the digits a part keeps short of those a
// product or an exponential carried relative to the modulus.
inline int PartBelowModulus(const Float&) { return 0; }
inline int PartBelowModulus(const Complex& v) {
    if (IsZeroN(v.re) || IsZeroN(v.im)) return 0;
    return std::abs(Magnitude(v.re) - Magnitude(v.im));
}

// factor * s; `loss` receives the digits its weaker part keeps short of the
// working digits where both factors are good to them relative to their
// moduli (a power's parts are): how far the part lies below the product's
// modulus, so that a part the factor's rotation makes small out of large
// parts of s is judged in the product. The double build, which cannot carry
// more, counts only what the part's two products cancel.
inline Float MeteredProduct(const Float& factor, const Float& s, int& loss) {
    loss = 0;
    return Mul(factor, s);
}
inline Complex MeteredProduct(const Complex& factor, const Complex& s, int& loss) {
    loss = 0;
    if constexpr (!kCarriesLostDigits) {
        const Complex first(Mul(factor.re, s.re), Mul(factor.re, s.im));
        const Complex second(-Mul(factor.im, s.im), Mul(factor.im, s.re));
        const Complex product = Add(first, second);
        if (!IsZeroN(product)) loss = CancelledDigits(first, second, product);
        return product;
    } else {
        const Complex product = Mul(factor, s);
        if (IsZeroN(product)) return product;
        const int modulus = Magnitude(factor) + Magnitude(s) + 1;
        // A part that is exactly zero stays so (a real times a real).
        if (!IsZeroN(product.re)) loss = std::max(loss, modulus - Magnitude(product.re) - 1);
        if (!IsZeroN(product.im)) loss = std::max(loss, modulus - Magnitude(product.im) - 1);
        return product;
    }
}

// ---- parameter tests --------------------------------------------------------------------
bool IsNonPositiveIntegerN(const Float& x);
bool IsNonPositiveIntegerN(const Complex& x);
bool IsIntegerN(const Float& x);
bool IsIntegerN(const Complex& x);
// The integer a Float holding one (within the int range) stands for.
int ToInt(const Float& x);

// 1 / Gamma(x), zero at the poles, as far as the gamma kernels reach at
// their digits (InOwnDigits).
Float RecipGamma(const Float& x);
Complex RecipGamma(const Complex& x);

// psi(x), x no pole; psi(n) for an integer n >= 1 (the digamma kernels'
// precision, about 40 digits).
Float Psi(const Float& x);
Complex Psi(const Complex& x);
Float PsiOfInteger(int n);

// ---- conversions ---------------------------------------------------------------------------
Complex ToCx(const Value& v);          // integer, real or complex
Value ToValue(const Complex& z);       // real when the imaginary part is zero; rounded
Value ToValue(const Float& x);

// A sum through the rerun driver (Precision.h): pass(loss) sums at the
// working digits and sets the digits it lost; from the start digits and
// `more` on, until a pass keeps KeptAfterLoss() + `more`.
// CannotBeEvaluatedError where the number cannot carry the digits (or the
// double build lost more than kLossWithinGuard).
template <class N, class Pass>
N SumCovered(int more, Pass&& pass) {
    N sum{};
    const bool kept = RerunForDigits(StartDigits() + more, KeptAfterLoss() + more, kMaxSumDigits, [&] {
        int loss = 0;
        sum = pass(loss);
        return loss;
    });
    if (!kept) throw CannotBeEvaluatedError();
    return sum;
}

// ---- the double build's second try in the 113-bit float ------------------------------
// A double result whose smaller part lies this many orders or more below
// the other is computed again there (HypergeometricQuad.h).
constexpr int kQuadFromPartBelow = 2;
// Where that route declines, a result off the real axis whose part lies
// this many orders below the other is refused (the double's routes keep
// some 1e-16 of the modulus in each part: 12 digits of such a part at most).
constexpr int kQuadRefusedFromPartBelow = 4;
// z off the real axis by more than a hundredth of its modulus (beside the
// axis a part is small because Im z is, and the routes keep it).
inline bool OffTheRealAxis(const Complex& z) {
    const double re = fmath::ToDouble(z.re), im = fmath::ToDouble(z.im);
    return std::fabs(im) > 0.01 * std::hypot(re, im);
}

// The double build: viaDouble(), or where it refuses or leaves a part
// kQuadFromPartBelow orders or more below the other (a rotation may have
// cancelled it out of large parts), or none at all at a z off the real
// axis, viaQuad(out) where that route keeps every part; else the double's
// refusal, or its result unless a part off the axis lies
// kQuadRefusedFromPartBelow orders below the other. The other build carries the digits a part needs:
// viaDouble() alone.
template <class ViaDouble, class ViaQuad>
Complex WithQuadRescue(const Complex& z, ViaDouble&& viaDouble, ViaQuad&& viaQuad) {
    if constexpr (kCarriesLostDigits) {
        return viaDouble();
    } else {
        Complex result;
        std::exception_ptr refusal;
        try {
            result = viaDouble();
        } catch (const CannotBeEvaluatedError&) {
            refusal = std::current_exception();
        }
        const bool partMissing = !IsRealN(z) && (IsZeroN(result.re) || IsZeroN(result.im)) && !IsZeroN(result);
        if (!refusal && !partMissing && PartBelowModulus(result) < kQuadFromPartBelow) return result;
        Complex wider;
        if (viaQuad(wider)) return wider;
        if (refusal) std::rethrow_exception(refusal);
        // Off the real axis a part this far below the other is what a
        // rotation left of large parts: the double's digits there are noise.
        if (OffTheRealAxis(z) && PartBelowModulus(result) >= kQuadRefusedFromPartBelow) throw CannotBeEvaluatedError();
        return result;
    }
}

}  // namespace hypergeom
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
