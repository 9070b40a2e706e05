#include "numerics/ProgramSamples.h"

#include "Host.h"
#include "expressions/CompiledExpression.h"
#include "numerics/OscillationForm.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

ProgramSamples::ProgramSamples(int variable, const ExpressionItem& expr, CalcContext* ctx, KernelUse kernels)
    : m_variable(variable), m_target(variable == 0 ? &ctx->x : variable == 1 ? &ctx->t : &ctx->z), m_expr(expr),
      m_kernels(kernels) {}

ProgramSamples::~ProgramSamples() = default;

CompiledExpression* ProgramSamples::Program() {
    if (!m_compiled) {   // at the first use: a derivative may never ask
        m_compiled = true;
        try {
            m_program = CompiledExpression::Compile(m_expr);
        } catch (const Error&) {
            // the samples by Values throw the shape's error
        }
    }
    return m_program.get();
}

bool ProgramSamples::MayOscillate() {
    CompiledExpression* program = Program();
    return program && program->RealRunIsPeriodic(m_variable, m_kernels != KernelUse::kNever);
}

bool ProgramSamples::Bound(const Float& lo, const Float& hi, Interval& out) {
    CompiledExpression* program = Program();
    return program && program->BoundReal(m_variable, lo, hi, out);
}

bool ProgramSamples::Bounded() {
    CompiledExpression* program = Program();
    return program && program->TakesBounds(m_variable);
}

bool ProgramSamples::Periodic(Float& frequency) {
    CompiledExpression* program = Program();
    return program && program->RealPeriod(m_variable, frequency);
}

bool ProgramSamples::Oscillates(bool reflected, OscillationForm& form) {
    CompiledExpression* program = Program();
    return program && program->RealOscillation(m_variable, reflected, form);
}

bool ProgramSamples::SumsKernels() {
    CompiledExpression* program = Program();
    return m_kernels != KernelUse::kNever && program && program->RealRunSumsKernels(m_variable);
}

bool ProgramSamples::Evaluate(const Float& x, int digits, Float& out) {
    if (!Program()) return false;
    CheckCancelled();
    // (at a Value's digits a special function's Value, its kernel at the
    // default working digits, is cheaper and right to the digits shown,
    // except where a sum cancels them: psi(x) - ln(x) far out)
    const bool kernels =
        m_kernels == KernelUse::kAlways || (m_kernels == KernelUse::kBeyondValuesOrInSums &&
                                            (digits > kValueDigits || m_program->RealRunAdds(m_variable)));
    if (!m_program->RunReal(m_variable, x, digits, out, kernels)) return false;
    *m_target = x;
    return true;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
