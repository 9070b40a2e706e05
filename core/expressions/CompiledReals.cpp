// A program of real arithmetic run over numbers rounded to a few digits more
// than asked, each carrying a bound of its relative error: a product or a
// quotient adds its operands' bounds and its own rounding, a sum or a
// difference scales its operands' bounds by their size over the result's
// (the cancellation). A result whose bound passes 10^-digits is left to the
// run over Values, which keeps all of a Value's digits.
//
// e^y, sin, cos (radians only) and ln run as the number type's functions at
// the working digits; each adds its own error (the rounding and the kernel's,
// which keeps 11 digits beyond those asked: four units are a wide margin) to
// its argument's scaled by the condition number: e^y |y|, sin and cos
// |x| / |f(x)| (near a zero of f the bound grows and the sample is left to
// Values), ln 1 / |ln x|. An argument outside a bounded range (|y| < 1e5,
// |x| < 1e7), a domain edge or an exact zero of unknown sign falls back, so
// Values raise the errors as before.
#include "expressions/CompiledInstructions.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "Constants.h"
#include "ValueInternals.h"

namespace ZEL_CORE_NS {

#if ZEL_CORE_IS_AP

namespace {

constexpr int kGuardDigits = 8;              // working digits beyond those asked
constexpr std::int64_t kLargestPower = 64;   // x^n run by squaring up to this n
constexpr std::int64_t kFarInside = MAPM::kMaxExponent / 4;   // no operation leaves the range from here
constexpr int kLargestScale = 300;           // decades of cancellation a bound may carry
constexpr int kLargestExpExponent = 4;       // e^y for |y| < 1e5: far inside the range
constexpr int kLargestAngleExponent = 6;     // sin and cos for |x| < 1e7
constexpr int kSmallestFunctionExponent = -250;   // a function's value whose ratios stay doubles
constexpr double kFunctionUnits = 4;         // a function's own error, in roundings
constexpr double kLargestArgumentError = 0.01;   // the first-order bounds below hold under it
constexpr double kSecondOrder = 1.05;        // the margin for the terms they leave out
constexpr int kDegreesUnit = 1;              // the host's angle units; any other is radians
constexpr int kGradsUnit = 2;

// v^power (v itself by default) lies far inside the range.
bool FarInside(const Float& v, std::int64_t power = 1) {
    const std::int64_t e = (v.exponent() < 0 ? -v.exponent() : v.exponent()) + 1;
    return e * power < kFarInside;
}

// Powers of ten above and at most |v| (nonzero), cheaper than its double.
double Above(const Float& v) { return std::pow(10.0, v.exponent() + 1); }
double Below(const Float& v) { return std::pow(10.0, v.exponent()); }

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

    // e^y.
    bool Exp(const Approximation& y, Approximation& r) const {
        if (y.value.exponent() >= kLargestExpExponent + 1 || !(y.error <= kLargestArgumentError)) return false;
        const double t = Above(y.value) * y.error;   // e^(y (1 + d)) / e^y - 1 <= t + t^2
        if (!(t <= kLargestArgumentError)) return false;
        r = {y.value.exp(m_places), t + t * t + kFunctionUnits * m_unit};
        return true;
    }

    // sin x or cos x in radians.
    bool SinOrCos(const Approximation& x, bool cosine, Approximation& r) const {
        if (x.value.isZero()) {   // exactly 0
            r = {Float(cosine ? 1 : 0), 0};
            return true;
        }
        if (x.value.exponent() >= kLargestAngleExponent + 1 || !(x.error <= kLargestArgumentError)) return false;
        Float f = cosine ? x.value.cos(m_places) : x.value.sin(m_places);
        if (f.isZero() || f.exponent() < kSmallestFunctionExponent) return false;
        // Both have slope at most 1: a change of |x| d moves f by at most that.
        const double moved = Above(x.value) * x.error / Below(f);
        r = {std::move(f), kSecondOrder * moved + kFunctionUnits * m_unit};
        return r.error <= kLargestArgumentError;
    }

    // ln x, x > 0.
    bool Ln(const Approximation& x, Approximation& r) const {
        if (x.value.sign() <= 0 || !(x.error <= kLargestArgumentError)) return false;
        Float l = x.value.log(m_places);
        if (l.isZero()) {   // x is 1
            if (x.error != 0) return false;
            r = {Float(), 0};
            return true;
        }
        if (l.exponent() < kSmallestFunctionExponent) return false;
        // ln(x (1 + d)) - ln x lies within d / (1 - d); the kernel's error is
        // taken as both absolute and relative.
        const double absolute = kSecondOrder * x.error + kFunctionUnits * m_unit;
        const double error = absolute / Below(l) + kFunctionUnits * m_unit;
        r = {std::move(l), error};
        return r.error <= kLargestArgumentError;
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
        plan->readsAngles = false;
        plan->ops.assign(m_code.size(), RealOp::kOther);
        plan->values.resize(m_slots.size());
        plan->errors.resize(m_slots.size());
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_constant[i]) continue;
            if (!IsRealNumber(m_slots[i])) continue;   // an operand no supported instruction reads
            const Approximation c = run.Rounded(m_slots[i].GetFloat(), 0);
            plan->values[i] = c.value;
            plan->errors[i] = c.error;
        }
        const Float e = Value(g_E).GetFloat();   // e as a number in an expression holds it
        const auto constantNumber = [&](int slot) {
            const auto i = static_cast<std::size_t>(slot);
            return m_constant[i] && IsRealNumber(m_slots[i]);
        };
        for (std::size_t k = 0; k < m_code.size(); ++k) {
            const Instruction& in = m_code[k];
            RealOp& op = plan->ops[k];
            bool supported = false;
            switch (in.op) {
            case Op::kVariable: supported = in.a == variable; break;
            case Op::kUnary: supported = in.code == etUnaryMinus || in.code == etUnaryPlus; break;
            case Op::kFunction1:
                switch (in.code) {
                case etSin: op = RealOp::kSin; break;
                case etCos: op = RealOp::kCos; break;
                case etLn: op = RealOp::kLn; break;
                default: break;
                }
                supported = op != RealOp::kOther;
                plan->readsAngles = plan->readsAngles || op == RealOp::kSin || op == RealOp::kCos;
                break;
            case Op::kBinary:
                if (in.code == etPower) {
                    const Value& n = m_slots[static_cast<std::size_t>(in.b)];
                    const Value& base = m_slots[static_cast<std::size_t>(in.a)];
                    if (m_constant[static_cast<std::size_t>(in.b)] && n.GetType() == Value::kInteger &&
                        n.GetInt() >= 1 && n.GetInt() <= kLargestPower)
                        op = RealOp::kIntegerPower;
                    else if (m_constant[static_cast<std::size_t>(in.a)] && base.GetType() == Value::kReal &&
                             base.GetFloat() == e)
                        op = RealOp::kExp;
                    supported = op != RealOp::kOther;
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
            if (in.op == Op::kUnary || in.op == Op::kBinary || in.op == Op::kFunction1)
                if (m_constant[static_cast<std::size_t>(in.a)] && !constantNumber(in.a)) plan->supported = false;
            if (in.op == Op::kBinary && m_constant[static_cast<std::size_t>(in.b)] && !constantNumber(in.b))
                plan->supported = false;
        }
        if (m_constant[static_cast<std::size_t>(m_result)] && !constantNumber(m_result)) plan->supported = false;
        m_realPlan = std::move(plan);
    }
    RealPlan& plan = *m_realPlan;
    if (!plan.supported) return false;
    if (plan.readsAngles && Value::m_pEnvironment != nullptr) {
        const int unit = Value::m_pEnvironment->GetAngleUnit();
        if (unit == kDegreesUnit || unit == kGradsUnit) return false;
    }

    // The slots: the constants as the plan rounded them, then the results.
    const auto operand = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return Approximation{plan.values[i], plan.errors[i]};
    };
    for (std::size_t k = 0; k < m_code.size(); ++k) {
        const Instruction& in = m_code[k];
        Approximation r;
        bool done = true;
        switch (in.op) {
        case Op::kVariable: r = run.Rounded(x, 0); break;
        case Op::kUnary: {
            const Approximation a = operand(in.a);
            r = {in.code == etUnaryMinus ? -a.value : a.value, a.error};
            break;
        }
        case Op::kFunction1: {   // sin, cos or ln
            const Approximation a = operand(in.a);
            if (!FarInside(a.value)) return false;
            const RealOp op = plan.ops[k];
            done = op == RealOp::kLn ? run.Ln(a, r) : run.SinOrCos(a, op == RealOp::kCos, r);
            break;
        }
        default: {   // a supported binary operation
            if (plan.ops[k] == RealOp::kExp) {
                const Approximation y = operand(in.b);
                done = run.Exp(y, r);
                break;
            }
            const Approximation a = operand(in.a);
            if (!FarInside(a.value)) return false;
            if (plan.ops[k] == RealOp::kIntegerPower) {
                const std::int64_t n = m_slots[static_cast<std::size_t>(in.b)].GetInt();
                if (!FarInside(a.value, n)) return false;
                r = run.Power(a, n);
                break;
            }
            const Approximation b = operand(in.b);
            if (!FarInside(b.value)) return false;
            switch (in.code) {
            case etPlus: done = run.Sum(a, b, false, r); break;
            case etMinus: done = run.Sum(a, b, true, r); break;
            case etMultiply: r = run.Product(a, b); break;
            default: done = run.Quotient(a, b, r); break;
            }
            break;
        }
        }
        if (!done) return false;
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
