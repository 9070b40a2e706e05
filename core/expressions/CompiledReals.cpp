// A program of real arithmetic run over numbers rounded to a few digits more
// than asked, each carrying a bound of its relative error: a product or a
// quotient adds its operands' bounds and its own rounding, a sum or a
// difference scales its operands' bounds by their size over the result's
// (the cancellation). A result whose bound passes 10^-digits is left to the
// run over Values, which keeps all of a Value's digits.
#include "expressions/CompiledInstructions.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "ValueInternals.h"

namespace ZEL_CORE_NS {

#if ZEL_CORE_IS_AP

namespace {

constexpr int kGuardDigits = 8;              // working digits beyond those asked
constexpr std::int64_t kLargestPower = 64;   // x^n run by squaring up to this n
constexpr std::int64_t kFarInside = MAPM::kMaxExponent / 4;   // no operation leaves the range from here
constexpr int kLargestScale = 300;           // decades of cancellation a bound may carry

// v^power (v itself by default) lies far inside the range.
bool FarInside(const Float& v, std::int64_t power = 1) {
    const std::int64_t e = (v.exponent() < 0 ? -v.exponent() : v.exponent()) + 1;
    return e * power < kFarInside;
}

// A number and the bound of its relative error.
struct Approximation {
    Float value;
    double error;
};

class RealRun {
public:
    explicit RealRun(int workDigits) : m_places(workDigits - 1), m_unit(std::pow(10.0, 1 - workDigits)) {}

    // v rounded to the working digits.
    Approximation Rounded(Float v, double error) const {
        if (v.significant_digits() <= m_places + 1) return {std::move(v), error};
        return {std::move(v).round(m_places), error + m_unit};
    }

    bool Sum(const Approximation& a, const Approximation& b, bool subtract, Approximation& r) const {
        Float exact = subtract ? a.value - b.value : a.value + b.value;
        if (exact.isZero()) {
            if (a.error != 0 || b.error != 0) return false;   // its sign and size unknown
            r = {Float(), 0};
            return true;
        }
        double error = 0;
        if (!Scaled(a, exact, error) || !Scaled(b, exact, error)) return false;
        r = Rounded(std::move(exact), error);
        return true;
    }

    Approximation Product(const Approximation& a, const Approximation& b) const {
        return Rounded(a.value * b.value, a.error + b.error + a.error * b.error);
    }

    bool Quotient(const Approximation& a, const Approximation& b, Approximation& r) const {
        if (b.value.isZero() || b.error >= 0.5) return false;
        r = {a.value.divide(b.value, m_places), (a.error + b.error) / (1 - b.error) + m_unit};
        return true;
    }

    Approximation Power(Approximation base, std::int64_t n) const {
        Approximation result{};
        bool haveResult = false;
        for (;;) {
            if (n & 1) {
                result = haveResult ? Product(result, base) : base;
                haveResult = true;
            }
            n >>= 1;
            if (n == 0) return result;
            base = Product(base, base);
        }
    }

private:
    // Adds a's bound scaled by |a| / |sum|.
    static bool Scaled(const Approximation& a, const Float& sum, double& error) {
        if (a.error == 0) return true;
        const std::int64_t scale = a.value.exponent() - sum.exponent() + 1;
        if (scale > kLargestScale) return false;
        error += a.error * std::pow(10.0, static_cast<double>(scale));
        return true;
    }

    int m_places;
    double m_unit;   // a rounding's bound
};

bool IsRealNumber(const Value& v) { return v.GetType() == Value::kInteger || v.GetType() == Value::kReal; }

}  // namespace

bool CompiledExpression::RunReal(int variable, const Float& x, int digits, Float& out) {
    const int workDigits = digits + kGuardDigits;
    if (workDigits >= kValueDigits || m_running) return false;
    const RealRun run(workDigits);
    if (!m_realPlan || m_realPlan->variable != variable || m_realPlan->workDigits != workDigits) {
        auto plan = std::make_unique<RealPlan>();
        plan->variable = variable;
        plan->workDigits = workDigits;
        plan->errorLimit = std::pow(10.0, -digits);
        plan->supported = true;
        plan->values.resize(m_slots.size());
        plan->errors.resize(m_slots.size());
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_constant[i]) continue;
            if (!IsRealNumber(m_slots[i])) continue;   // an operand no supported instruction reads
            const Approximation c = run.Rounded(m_slots[i].GetFloat(), 0);
            plan->values[i] = c.value;
            plan->errors[i] = c.error;
        }
        const auto constantNumber = [&](int slot) {
            const auto i = static_cast<std::size_t>(slot);
            return m_constant[i] && IsRealNumber(m_slots[i]);
        };
        for (const Instruction& in : m_code) {
            bool supported = false;
            switch (in.op) {
            case Op::kVariable: supported = in.a == variable; break;
            case Op::kUnary: supported = in.code == etUnaryMinus || in.code == etUnaryPlus; break;
            case Op::kBinary:
                if (in.code == etPower) {
                    const Value& n = m_slots[static_cast<std::size_t>(in.b)];
                    supported = m_constant[static_cast<std::size_t>(in.b)] && n.GetType() == Value::kInteger &&
                                n.GetInt() >= 1 && n.GetInt() <= kLargestPower;
                } else {
                    supported = in.code == etPlus || in.code == etMinus || in.code == etMultiply || in.code == etDivide;
                }
                break;
            default: break;
            }
            plan->supported = plan->supported && supported;
        }
        // Every operand read is the variable, a number or a result.
        for (const Instruction& in : m_code) {
            if (in.op == Op::kUnary || in.op == Op::kBinary)
                if (m_constant[static_cast<std::size_t>(in.a)] && !constantNumber(in.a)) plan->supported = false;
            if (in.op == Op::kBinary && m_constant[static_cast<std::size_t>(in.b)] && !constantNumber(in.b))
                plan->supported = false;
        }
        if (m_constant[static_cast<std::size_t>(m_result)] && !constantNumber(m_result)) plan->supported = false;
        m_realPlan = std::move(plan);
    }
    RealPlan& plan = *m_realPlan;
    if (!plan.supported) return false;

    // The slots: the constants as the plan rounded them, then the results.
    const auto operand = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return Approximation{plan.values[i], plan.errors[i]};
    };
    for (const Instruction& in : m_code) {
        Approximation r;
        switch (in.op) {
        case Op::kVariable: r = run.Rounded(x, 0); break;
        case Op::kUnary: {
            const Approximation a = operand(in.a);
            r = {in.code == etUnaryMinus ? -a.value : a.value, a.error};
            break;
        }
        default: {   // a supported binary operation
            const Approximation a = operand(in.a);
            if (!FarInside(a.value)) return false;
            if (in.code == etPower) {
                const std::int64_t n = m_slots[static_cast<std::size_t>(in.b)].GetInt();
                if (!FarInside(a.value, n)) return false;
                r = run.Power(a, n);
                break;
            }
            const Approximation b = operand(in.b);
            if (!FarInside(b.value)) return false;
            bool done = true;
            switch (in.code) {
            case etPlus: done = run.Sum(a, b, false, r); break;
            case etMinus: done = run.Sum(a, b, true, r); break;
            case etMultiply: r = run.Product(a, b); break;
            default: done = run.Quotient(a, b, r); break;
            }
            if (!done) return false;
            break;
        }
        }
        const auto i = static_cast<std::size_t>(in.slot);
        plan.values[i] = std::move(r.value);
        plan.errors[i] = r.error;
    }
    const auto i = static_cast<std::size_t>(m_result);
    if (!(plan.errors[i] <= plan.errorLimit)) return false;
    out = plan.values[i];
    return true;
}

#else

bool CompiledExpression::RunReal(int, const Float&, int, Float&) {
    return false;   // a double's arithmetic is what a Value holds
}

#endif

}  // namespace ZEL_CORE_NS
