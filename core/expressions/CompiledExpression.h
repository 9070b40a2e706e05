// Internal: an expression list compiled once and evaluated many times. The
// compiler replays the list reduction's walks on the shape of the tree (which
// items are values, which operator takes which neighbour) and records each
// operation in the order the reduction would apply it; a run replays only the
// arithmetic, into value slots that live with the program. So a run gives the
// reduction's value and errors, and the shape's own errors (a missing
// operand, a wrong argument count) are found before anything is evaluated.
#pragma once

#include "CoreConfig.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "expressions/ExpressionItem.h"

namespace ZEL_CORE_NS {
namespace NumMethods {
struct Interval;
struct OscillationForm;
}

// The quotient of two integers a program has not divided: its sign and
// magnitudes, the denominator nonzero and below 2^125.
struct IntegerQuotient {
    std::uint64_t numerator;
    std::uint64_t denominatorHigh;
    std::uint64_t denominatorLow;
    bool negative;
};

// Where a program's value goes: the value, or a last quotient of integers
// not divided.
class TermSink {
public:
    // True where the quotient has been used (the program's value is not made).
    virtual bool Take(const IntegerQuotient& q) = 0;
    virtual void Add(Value&& value) = 0;
protected:
    ~TermSink() = default;
};

class CompiledExpression {
public:
    using CalcContext = ExpressionItem::CalcContext;

    // The program of a list item (a term, an argument, a body). The shape's
    // errors are thrown here, with checkOperands those of the functionals'
    // operand lists (their terms and bounds) too. nullptr for a shape the
    // compiler leaves to the reduction (an empty list, a call or functional
    // whose argument list is itself a computed value). The program reads the
    // argument lists of functionals from list, which must outlive it.
    static std::unique_ptr<CompiledExpression> Compile(const ExpressionItem& list, bool checkOperands = false);

    // Throws the shape's errors of list and of its functionals' operand
    // lists, recording nothing (cheaper than Compile where one run follows).
    static void CheckShape(const ExpressionItem& list);

    CompiledExpression(const CompiledExpression&) = delete;
    CompiledExpression& operator=(const CompiledExpression&) = delete;
    ~CompiledExpression();

    // The value of the list in ctx.
    Value Run(CalcContext* ctx);

    // Run's value into sink, except where the last operation divides an
    // integer by a nonzero integer or by an integer's positive power below
    // 2^125: the quotient goes to sink first, and where sink takes it the run
    // ends there.
    void RunInto(CalcContext* ctx, TermSink& sink);

    // The value at variable (0 x, 1 t, 2 z) = x of a program of real
    // arithmetic (the variable, numbers, signs, + - * /, powers by a small
    // integer or of a positive base by a number, e^y, ln, sin, cos, tan,
    // atan, and asin and acos up to 1/2 in radians, sinh, cosh, tanh and
    // asinh) into out, within 10^-digits of itself (digits up to about a
    // thousand, so beyond a Value's): the working digits grow with the
    // cancellation. False where the program holds anything else, or where no
    // working digits vouch for them, or a number nears the end of the range
    // or a function's domain: Run decides then, with its own errors. With
    // kernels, the special functions of one real argument or of a number and
    // the argument (besj0, erf, gamma, besj(2.5, x), ...) run too, by their
    // real kernels at raised working digits.
    bool RunReal(int variable, const Float& x, int digits, Float& out, bool kernels = false);
    // Whether RunReal takes the program and it holds sin, cos or tan (or,
    // with kernels, an oscillating special function).
    bool RealRunIsPeriodic(int variable, bool kernels = false);
    // Whether the program adds or subtracts results (where a special
    // function's Value may cancel to less than its rounding).
    bool RealRunAdds(int variable);
    // Whether RunReal takes the program only with kernels (it holds a
    // special function) and it adds or subtracts, where a special
    // function's Value may cancel to less than its rounding.
    bool RealRunSumsKernels(int variable);

    // An enclosure of the program's values for variable over [lo, hi] (its
    // ends rounded outward), into out: for a program of real arithmetic as
    // RunReal takes it (abs too; of the special functions only those with
    // known bounds, |besj| <= 1, erf and erfc), angles in radians. False
    // where the program holds anything else, or no finite enclosure is known
    // there (a pole, a logarithm of 0, a value beyond the number's range).
    bool BoundReal(int variable, const Float& lo, const Float& hi, NumMethods::Interval& out);
    // Whether BoundReal takes the program (somewhere).
    bool TakesBounds(int variable);
    // Whether the program's value depends on variable only through sin, cos
    // and tan of one linear argument a x + b (a function of period
    // 2 pi / |a|), angles in radians; frequency is |a| then.
    bool RealPeriod(int variable, Float& frequency);

    // The order-th derivative (order >= 1) at variable = x by Taylor
    // arithmetic over the program (expressions/CompiledTaylor.cpp), within
    // 10^-digits of itself, into out. False where the program holds an
    // operation without a Taylor rule or x lies at a domain end or a kink
    // of it, or the bound does not reach the digits: a sampled search decides.
    bool RunTaylor(int variable, const Float& x, int order, int digits, Float& out);

    // Whether the program's value has the form of NumMethods::OscillationForm
    // in y, x = y or x = -y where reflected (angles in radians).
    bool RealOscillation(int variable, bool reflected, NumMethods::OscillationForm& out);

private:
    friend class ExpressionCompiler;
    friend class TaylorEvaluation;
    struct Instruction;
    struct RealPlan;
    struct BoundPlan;
    enum class QuotientTail : unsigned char { kNone, kDivision, kDivisionByPower };

    CompiledExpression();
    void FindQuotientTail();
    bool QuotientOperands(IntegerQuotient& q) const;
    // Runs instructions [begin, end).
    void Execute(std::vector<Value>& slots, CalcContext* ctx, std::size_t begin, std::size_t end);
    Value TakeResult();
    void PlanRealRun(int variable);
    // One run of the real plan at workDigits: an outcome code, and the value
    // and its bound where it is done.
    int RunRealAt(int workDigits, const Float& x, Float& out, long double& error);
    void PlanBounds(int variable);

    std::vector<Instruction> m_code;
    std::vector<Value> m_slots;        // the constants first, then one per result
    std::vector<bool> m_constant;      // a slot the run must not move from
    std::vector<int> m_operandLists;   // the slots of argument lists and vector elements
    std::vector<std::unique_ptr<CompiledExpression>> m_bodies;   // user functions' bodies
    int m_result = -1;
    QuotientTail m_quotientTail = QuotientTail::kNone;
    std::unique_ptr<RealPlan> m_realPlan;   // RunReal's, made at its first run
    std::unique_ptr<BoundPlan> m_boundPlan;   // BoundReal's, likewise
    bool m_running = false;
};

}  // namespace ZEL_CORE_NS
