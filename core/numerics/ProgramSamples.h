// An integrand's or a derivative's operand run by its compiled program over
// reals at the digits a sample asks (CompiledExpression::RunReal), where it
// is plain arithmetic and a few elementary functions (with kernels, the
// special functions of one real argument too, at more digits than a
// Value's).
#include "CoreNamespace.h"

#include <memory>

#include "numerics/BoundedPieces.h"
#include "numerics/GslFunction.h"
#include "numerics/NumMethods.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_PROGRAMSAMPLES_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_PROGRAMSAMPLES_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_PROGRAMSAMPLES_H
#else
#define ZEL_DBL_PROGRAMSAMPLES_H
#endif

namespace ZEL_CORE_NS {
class CompiledExpression;

namespace NumMethods {
struct OscillationForm;

// Where the special functions' kernels run: never (the program then takes
// plain arithmetic and elementary functions only); beyond a Value's digits
// and in sums, where a Value of a special function may cancel to less than
// its rounding; or at every digits.
enum class KernelUse { kNever, kBeyondValuesOrInSums, kAlways };

// The variable keeps the last sample, as the samples by Values leave it.
class ProgramSamples final : public DigitSamples, public RangeBounds {
public:
    ProgramSamples(int variable, const ExpressionItem& expr, CalcContext* ctx, KernelUse kernels = KernelUse::kNever);
    ~ProgramSamples();
    bool Evaluate(const Float& x, int digits, Float& out) override;
    bool MayOscillate() override;
    bool Bound(const Float& lo, const Float& hi, Interval& out) override;
    bool Bounded() override;
    // Whether the function is periodic as RealPeriod says, with that frequency.
    bool Periodic(Float& frequency);
    // Whether the function oscillates as RealOscillation says, in x or -x.
    bool Oscillates(bool reflected, OscillationForm& form);
    // Whether the program runs, holds a special function and adds or
    // subtracts (where samples by kernels may keep digits the Values lose).
    bool SumsKernels();
    // The same program, its kernels from now on where `kernels` says.
    void UseKernels(KernelUse kernels) { m_kernels = kernels; }

private:
    int m_variable;
    Float* m_target;
    const ExpressionItem& m_expr;
    KernelUse m_kernels;
    bool m_compiled = false;
    std::unique_ptr<CompiledExpression> m_program;
    CompiledExpression* Program();
};

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
