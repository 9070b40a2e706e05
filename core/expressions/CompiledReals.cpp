// A program of real arithmetic run over numbers rounded to a few digits more
// than asked, each carrying a bound of its relative error: a product or a
// quotient adds its operands' bounds and its own rounding, a sum or a
// difference scales its operands' bounds by their size over the result's
// (the cancellation). A result whose bound passes 10^-digits runs again with
// the digits the cancellation ate (or twice the digits, where a difference
// came out 0 or a function's value lost its digits), up to a thousand; past
// that, or after samples in a row that no digits could vouch for, it is left
// to the run over Values. So a sample of sin(x) - x beside 0 or of atan(x)
// far out keeps the digits asked, more than a Value's if asked.
//
// The functions run as the number type's at the working digits; each adds
// its own error (the rounding and the kernel's, which keeps 11 digits
// beyond those asked: four units are a wide margin) to its argument's scaled
// by the condition number: e^y |y|, sin and cos |x| / |f(x)|, tan
// |x| (1/|tan x| + |tan x|), sinh 1 + |x|, cosh |x|, tanh, atan and asinh 1,
// asin and acos (for |x| <= 1/2 only) 1.2,
// x^c |c|, ln 1 / |ln x| (beside a zero of f the bound grows and the sample
// runs again wider). An argument outside a bounded range (|y| < 1e5 for the
// exponentials, an angle whose integer and working digits stay within the
// 2 200 digits of pi the number reduces it with), a domain edge or a value
// of unknown sign beside one falls back, so Values raise the errors as before.
//
// Where asked, the special functions of one real argument (or of a number
// and the argument) run by their real kernels (numerics/KernelSamples.h)
// with the bound of the kernel's rounding; an argument that carries an error
// adds the change of f between x (1 - d) and x (1 + d), evaluated likewise.
//
// In both builds the same program also runs over intervals (BoundReal,
// numerics/Intervals.h): an enclosure of its values over a piece of the
// variable's range, for the integral's search for its mass; and its shape
// tells whether it is periodic in the variable (RealPeriod).
#include "expressions/CompiledInstructions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "Constants.h"
#include "ValueInternals.h"
#include "numerics/OscillationForm.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {

#if ZEL_CORE_IS_AP

namespace {

using Bound = long double;

constexpr int kGuardDigits = 8;              // working digits beyond those asked
constexpr int kLargestWorkDigits = MAPM::kMaxFunctionPlaces - 10;   // the functions' reach
constexpr int kMaxRuns = 4;                  // runs of one sample at rising digits
constexpr int kGiveUpFailures = 2;           // samples in a row past kLargestWorkDigits: no more retries
constexpr std::int64_t kLargestPower = 64;   // x^n run by squaring up to this n
constexpr std::int64_t kFarInside = MAPM::kMaxExponent / 4;   // no operation leaves the range from here
constexpr int kLargestScale = 1200;          // decades of cancellation a bound may carry
constexpr int kLargestExpExponent = 4;       // e^y, sinh, cosh and tanh for |y| < 1e5: far inside the range
// sin, cos and tan while the angle's integer digits and the working digits
// stay within the digits of pi the number reduces angles with (2 200).
constexpr int kAngleReachDigits = 2000;
constexpr int kBoundExponentSpan = 4000;     // decades a long double bound holds
constexpr Bound kFunctionUnits = 4;          // a function's own error, in roundings
constexpr Bound kLargestArgumentError = 0.01;   // the first-order bounds below hold under it
constexpr Bound kSecondOrder = 1.05;         // the margin for the terms they leave out
constexpr Bound kInverseSineCondition = 1.2;   // asin's and acos's for |x| <= 1/2
constexpr int kDegreesUnit = 1;              // the host's angle units; any other is radians
constexpr int kGradsUnit = 2;

// v^power (v itself by default) lies far inside the range.
bool FarInside(const Float& v, std::int64_t power = 1) {
    const std::int64_t e = (v.exponent() < 0 ? -v.exponent() : v.exponent()) + 1;
    return e * power < kFarInside;
}

// 10^k (k clamped to the span) from two small tables: 10^(k mod 64) and
// 10^(64 j).
Bound PowerOfTen(std::int64_t k) {
    constexpr int kLow = 64;
    constexpr int kHighCount = 2 * (kBoundExponentSpan / kLow + 1) + 1;
    static const auto tables = [] {
        struct Tables {
            std::array<Bound, kLow> low;
            std::array<Bound, kHighCount> high;   // 10^(64 (j - kHighCount / 2))
        } t{};
        for (int i = 0; i < kLow; ++i) t.low[i] = std::pow(10.0L, static_cast<Bound>(i));
        for (int j = 0; j < kHighCount; ++j) t.high[j] = std::pow(10.0L, static_cast<Bound>(kLow * (j - kHighCount / 2)));
        return t;
    }();
    const auto e = std::clamp<std::int64_t>(k, -kBoundExponentSpan, kBoundExponentSpan) + kLow * (kHighCount / 2);
    return tables.high[e / kLow] * tables.low[e % kLow];
}
// Powers of ten above and at most |v| (nonzero), cheaper than its double.
Bound Above(const Float& v) { return PowerOfTen(v.exponent() + 1); }
Bound Below(const Float& v) { return PowerOfTen(v.exponent()); }

// A number and the bound of its relative error.
struct Approximation {
    Float value;
    Bound error;
};

// What a step or a run came to: right within its bound, short of digits (a
// wider run may vouch for it), or outside what the run takes.
enum class Outcome { kDone, kShort, kOutside };

Outcome ShortUnless(bool ok) { return ok ? Outcome::kDone : Outcome::kShort; }

class RealRun {
public:
    explicit RealRun(int workDigits) : m_places(workDigits - 1), m_unit(PowerOfTen(1 - workDigits)) {}

    Bound Unit() const { return m_unit; }

    // v rounded to the working digits.
    Approximation Rounded(Float v, Bound error) const {
        if (v.significant_digits() <= m_places + 1) return {std::move(v), error};
        return {std::move(v).round(m_places), error + m_unit};
    }

    Outcome Sum(const Approximation& a, const Approximation& b, bool subtract, Approximation& r) const {
        Float exact = subtract ? a.value - b.value : a.value + b.value;
        if (exact.isZero()) {
            if (a.error != 0 || b.error != 0) return Outcome::kShort;   // its sign and size unknown
            r = {Float(), 0};
            return Outcome::kDone;
        }
        Bound error = 0;
        if (!Scaled(a, exact, error) || !Scaled(b, exact, error)) return Outcome::kShort;
        r = Rounded(std::move(exact), error);
        return Outcome::kDone;
    }

    Approximation Product(const Approximation& a, const Approximation& b) const {
        return Rounded(a.value * b.value, a.error + b.error + a.error * b.error);
    }

    Outcome Quotient(const Approximation& a, const Approximation& b, Approximation& r) const {
        if (b.value.isZero()) return Outcome::kOutside;
        if (b.error >= 0.5) return Outcome::kShort;
        r = {a.value.divide(b.value, m_places), (a.error + b.error) / (1 - b.error) + m_unit};
        return Outcome::kDone;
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

    // x^c for x > 0 and a number c: e^(c ln x) moves by |c| d.
    Outcome RealPower(const Approximation& x, const Float& c, Approximation& r) const {
        if (x.value.sign() <= 0) return Outcome::kOutside;
        if (!(x.error <= kLargestArgumentError)) return Outcome::kShort;
        const Bound t = Above(c) * x.error;
        if (!(t <= kLargestArgumentError)) return Outcome::kShort;
        r = {x.value.pow(c, m_places), kSecondOrder * t + kFunctionUnits * m_unit};
        return Outcome::kDone;
    }

    // e^y.
    Outcome Exp(const Approximation& y, Approximation& r) const {
        if (y.value.exponent() >= kLargestExpExponent + 1) return Outcome::kOutside;
        if (!(y.error <= kLargestArgumentError)) return Outcome::kShort;
        const Bound t = Above(y.value) * y.error;   // e^(y (1 + d)) / e^y - 1 <= t + t^2
        if (!(t <= kLargestArgumentError)) return Outcome::kShort;
        r = {y.value.exp(m_places), t + t * t + kFunctionUnits * m_unit};
        return Outcome::kDone;
    }

    // One of the functions of one argument besides ln and e^y.
    Outcome Function(RealOp op, const Approximation& x, Approximation& r) const {
        if (x.value.isZero()) {   // exactly 0
            if (op == RealOp::kAcos) return Outcome::kOutside;   // pi/2: left to Values
            r = {Float(op == RealOp::kCos || op == RealOp::kCosh ? 1 : 0), 0};
            return Outcome::kDone;
        }
        const bool inverseSine = op == RealOp::kAsin || op == RealOp::kAcos;
        if (inverseSine && fmath::Abs(x.value) > Float(0.5)) return Outcome::kOutside;
        const bool angle = op == RealOp::kSin || op == RealOp::kCos || op == RealOp::kTan;
        const bool exponential = op == RealOp::kSinh || op == RealOp::kCosh || op == RealOp::kTanh;
        if ((angle && x.value.exponent() + m_places >= kAngleReachDigits) ||
            (exponential && x.value.exponent() >= kLargestExpExponent + 1))
            return Outcome::kOutside;
        if (!(x.error <= kLargestArgumentError)) return Outcome::kShort;
        Float f;
        switch (op) {
        case RealOp::kSin: f = x.value.sin(m_places); break;
        case RealOp::kCos: f = x.value.cos(m_places); break;
        case RealOp::kTan: f = x.value.tan(m_places); break;
        case RealOp::kAtan: f = x.value.atan(m_places); break;
        case RealOp::kAsin: f = x.value.asin(m_places); break;
        case RealOp::kAcos: f = x.value.acos(m_places); break;
        case RealOp::kSinh: f = x.value.sinh(m_places); break;
        case RealOp::kCosh: f = x.value.cosh(m_places); break;
        case RealOp::kTanh: f = x.value.tanh(m_places); break;
        default: f = x.value.asinh(m_places); break;
        }
        if (f.isZero()) return Outcome::kShort;
        // the change of f over a change of x of |x| d, relative to f
        Bound moved = 0;
        switch (op) {
        case RealOp::kSin:
        case RealOp::kCos: moved = Above(x.value) * x.error / Below(f); break;   // slope at most 1
        case RealOp::kTan: moved = Above(x.value) * x.error * (1 / Below(f) + Above(f)); break;
        case RealOp::kSinh: moved = (1 + Above(x.value)) * x.error; break;
        case RealOp::kCosh: moved = Above(x.value) * x.error; break;
        case RealOp::kAsin:
        case RealOp::kAcos: moved = kInverseSineCondition * x.error; break;
        default: moved = x.error; break;   // tanh, atan, asinh
        }
        r = {std::move(f), kSecondOrder * moved + kFunctionUnits * m_unit};
        return ShortUnless(r.error <= kLargestArgumentError);
    }

    // ln x, x > 0.
    Outcome Ln(const Approximation& x, Approximation& r) const {
        if (x.value.sign() <= 0) return Outcome::kOutside;
        if (!(x.error <= kLargestArgumentError)) return Outcome::kShort;
        Float l = x.value.log(m_places);
        if (l.isZero()) {   // x is 1
            if (x.error != 0) return Outcome::kShort;
            r = {Float(), 0};
            return Outcome::kDone;
        }
        // ln(x (1 + d)) - ln x lies within d / (1 - d); the kernel's error is
        // taken as both absolute and relative.
        const Bound absolute = kSecondOrder * x.error + kFunctionUnits * m_unit;
        const Bound error = absolute / Below(l) + kFunctionUnits * m_unit;
        r = {std::move(l), error};
        return ShortUnless(r.error <= kLargestArgumentError);
    }

    // A special function's kernel (of `order` where it takes one).
    Outcome Kernel(NumMethods::SampledKernel kernel, const Float& order, const Approximation& x,
                   Approximation& r) const {
        if (!(x.error <= kLargestArgumentError)) return Outcome::kShort;
        const int digits = m_places + 1;
        Float f;
        Bound error = 0;
        if (!NumMethods::SampleKernel(kernel, order, x.value, digits, f, error)) return Outcome::kOutside;
        if (x.error != 0) {
            // x (1 +- d), d a power of ten at least the argument's error
            char text[32];
            std::snprintf(text, sizeof text, "1e%d", static_cast<int>(std::ceil(std::log10(x.error))));
            const Float d = x.value * Float(text);
            Bound moved = 0;
            for (const int side : {-1, 1}) {
                Float g;
                Bound gError = 0;
                if (!NumMethods::SampleKernel(kernel, order, side < 0 ? x.value - d : x.value + d, digits, g, gError))
                    return Outcome::kShort;
                const Float change = g - f;
                const Bound changeBound = (change.isZero() ? 0 : Above(change)) + Above(g) * gError;
                moved = std::max(moved, changeBound / Below(f));
            }
            error += kSecondOrder * moved;
        }
        r = Rounded(std::move(f), error);
        return ShortUnless(r.error <= kLargestArgumentError);
    }

private:
    // Adds a's bound scaled by |a| / |sum|.
    static bool Scaled(const Approximation& a, const Float& sum, Bound& error) {
        if (a.error == 0) return true;
        const std::int64_t scale = static_cast<std::int64_t>(a.value.exponent()) - sum.exponent() + 1;
        if (scale > kLargestScale) return false;
        error += a.error * PowerOfTen(scale);
        return true;
    }

    int m_places;
    Bound m_unit;   // a rounding's bound
};

bool IsRealNumber(const Value& v) { return v.GetType() == Value::kInteger || v.GetType() == Value::kReal; }

RealOp FunctionOp(int code) {
    switch (code) {
    case etSin: return RealOp::kSin;
    case etCos: return RealOp::kCos;
    case etTan: return RealOp::kTan;
    case etATan: return RealOp::kAtan;
    case etASin: return RealOp::kAsin;
    case etACos: return RealOp::kAcos;
    case etSinH: return RealOp::kSinh;
    case etCosH: return RealOp::kCosh;
    case etTanH: return RealOp::kTanh;
    case etASinH: return RealOp::kAsinh;
    case etLn: return RealOp::kLn;
    default: return RealOp::kOther;
    }
}

// J and Y of a real argument.
bool Oscillates(NumMethods::SampledKernel kernel) {
    using K = NumMethods::SampledKernel;
    switch (kernel) {
    case K::kBesselJ0: case K::kBesselY0: case K::kBesselY1: case K::kBesselJ: case K::kBesselY: return true;
    default: return false;
    }
}

bool ReadsAngles(RealOp op) {
    return op == RealOp::kSin || op == RealOp::kCos || op == RealOp::kTan || op == RealOp::kAtan ||
           op == RealOp::kAsin || op == RealOp::kAcos;
}

}  // namespace

void CompiledExpression::PlanRealRun(int variable) {
    auto plan = std::make_unique<RealPlan>();
    plan->variable = variable;
    plan->workDigits = 0;
    plan->supported = true;
    plan->readsAngles = false;
    plan->periodic = false;
    plan->usesKernels = false;
    plan->adds = false;
    plan->sums = false;
    plan->kernels.assign(m_code.size(), NumMethods::SampledKernel::kNone);
    plan->ops.assign(m_code.size(), RealOp::kOther);
    plan->values.resize(m_slots.size());
    plan->errors.resize(m_slots.size());
    const Float e = Value(g_E).GetFloat();   // e as a number in an expression holds it
    const auto constantNumber = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return m_constant[i] && IsRealNumber(m_slots[i]);
    };
    const auto PlanKernel = [&](RealPlan& p, std::size_t k, int arity) {
        const NumMethods::SampledKernel kernel = NumMethods::SampledKernelOf(m_code[k].code, arity);
        if (kernel == NumMethods::SampledKernel::kNone) return;
        p.ops[k] = RealOp::kKernel;
        p.kernels[k] = kernel;
        p.usesKernels = true;
        p.periodic = p.periodic || Oscillates(kernel);
    };
    const auto KernelArgument = [&](const Instruction& in) { return m_operandLists[static_cast<std::size_t>(in.a + in.b - 1)]; };
    for (std::size_t k = 0; k < m_code.size(); ++k) {
        const Instruction& in = m_code[k];
        RealOp& op = plan->ops[k];
        bool supported = false;
        switch (in.op) {
        case Op::kVariable: supported = in.a == variable; break;
        case Op::kUnary: supported = in.code == etUnaryMinus || in.code == etUnaryPlus; break;
        case Op::kFunction1:
            op = FunctionOp(in.code);
            if (op == RealOp::kOther) PlanKernel(*plan, k, 1);
            supported = op != RealOp::kOther;
            plan->readsAngles = plan->readsAngles || ReadsAngles(op);
            plan->periodic = plan->periodic || op == RealOp::kSin || op == RealOp::kCos || op == RealOp::kTan;
            break;
        case Op::kFunctionN: {
            // an order that is a number, then the argument
            const int orderSlot = m_operandLists[static_cast<std::size_t>(in.a)];
            if (in.b == 2 && constantNumber(orderSlot)) PlanKernel(*plan, k, 2);
            supported = op != RealOp::kOther;
            break;
        }
        case Op::kBinary:
            if (in.code == etPower) {
                const auto b = static_cast<std::size_t>(in.b), a = static_cast<std::size_t>(in.a);
                const Value& n = m_slots[b];
                const Value& base = m_slots[a];
                if (m_constant[b] && n.GetType() == Value::kInteger && n.GetInt() >= 1 && n.GetInt() <= kLargestPower)
                    op = RealOp::kIntegerPower;
                else if (m_constant[b] && n.GetType() == Value::kInteger && n.GetInt() <= -1 &&
                         n.GetInt() >= -kLargestPower)
                    op = RealOp::kReciprocalPower;
                else if (m_constant[b] && n.GetType() == Value::kReal && !m_constant[a])
                    op = RealOp::kRealPower;
                else if (m_constant[a] && base.GetType() == Value::kReal && base.GetFloat() == e)
                    op = RealOp::kExp;
                supported = op != RealOp::kOther;
            } else {
                supported = in.code == etPlus || in.code == etMinus || in.code == etMultiply || in.code == etDivide;
                plan->adds = plan->adds || ((in.code == etPlus || in.code == etMinus) &&
                                            !m_constant[static_cast<std::size_t>(in.a)] &&
                                            !m_constant[static_cast<std::size_t>(in.b)]);
                plan->sums = plan->sums || ((in.code == etPlus || in.code == etMinus) &&
                                            !(m_constant[static_cast<std::size_t>(in.a)] &&
                                              m_constant[static_cast<std::size_t>(in.b)]));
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
        if (in.op == Op::kFunctionN && !constantNumber(KernelArgument(in)) &&
            m_constant[static_cast<std::size_t>(KernelArgument(in))])
            plan->supported = false;
        if (in.op == Op::kBinary && m_constant[static_cast<std::size_t>(in.b)] && !constantNumber(in.b))
            plan->supported = false;
    }
    if (m_constant[static_cast<std::size_t>(m_result)] && !constantNumber(m_result)) plan->supported = false;
    m_realPlan = std::move(plan);
}

int CompiledExpression::RunRealAt(int workDigits, const Float& x, Float& out, Bound& error) {
    RealPlan& plan = *m_realPlan;
    const RealRun run(workDigits);
    if (plan.workDigits != workDigits) {   // the constants rounded to these digits
        plan.workDigits = workDigits;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_constant[i] || !IsRealNumber(m_slots[i])) continue;   // an operand no supported instruction reads
            const Approximation c = run.Rounded(m_slots[i].GetFloat(), 0);
            plan.values[i] = c.value;
            plan.errors[i] = c.error;
        }
    }
    // The slots: the constants as the plan rounded them, then the results.
    const auto operand = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return Approximation{plan.values[i], plan.errors[i]};
    };
    for (std::size_t k = 0; k < m_code.size(); ++k) {
        const Instruction& in = m_code[k];
        Approximation r;
        Outcome done = Outcome::kDone;
        switch (in.op) {
        case Op::kVariable: r = run.Rounded(x, 0); break;
        case Op::kUnary: {
            const Approximation a = operand(in.a);
            r = {in.code == etUnaryMinus ? -a.value : a.value, a.error};
            break;
        }
        case Op::kFunction1: {
            const Approximation a = operand(in.a);
            if (!FarInside(a.value)) return static_cast<int>(Outcome::kOutside);
            const RealOp op = plan.ops[k];
            if (op == RealOp::kKernel)
                done = run.Kernel(plan.kernels[k], Float(), a, r);
            else
                done = op == RealOp::kLn ? run.Ln(a, r) : run.Function(op, a, r);
            break;
        }
        case Op::kFunctionN: {   // a kernel of an order and the argument
            const Approximation a = operand(m_operandLists[static_cast<std::size_t>(in.a + 1)]);
            if (!FarInside(a.value)) return static_cast<int>(Outcome::kOutside);
            const Float& order = m_slots[static_cast<std::size_t>(m_operandLists[static_cast<std::size_t>(in.a)])].GetFloat();
            done = run.Kernel(plan.kernels[k], order, a, r);
            break;
        }
        default: {   // a supported binary operation
            const RealOp op = plan.ops[k];
            if (op == RealOp::kExp) {
                done = run.Exp(operand(in.b), r);
                break;
            }
            const Approximation a = operand(in.a);
            if (!FarInside(a.value)) return static_cast<int>(Outcome::kOutside);
            if (op == RealOp::kIntegerPower || op == RealOp::kReciprocalPower) {
                std::int64_t n = m_slots[static_cast<std::size_t>(in.b)].GetInt();
                if (n < 0) n = -n;
                if (!FarInside(a.value, n)) return static_cast<int>(Outcome::kOutside);
                r = run.Power(a, n);
                if (op == RealOp::kReciprocalPower) done = run.Quotient({Float(1), 0}, Approximation(r), r);
                break;
            }
            if (op == RealOp::kRealPower) {
                const Float& c = m_slots[static_cast<std::size_t>(in.b)].GetFloat();
                if (!FarInside(a.value, std::max<std::int64_t>(1, 2 * (c.exponent() + 1)))) return static_cast<int>(Outcome::kOutside);
                done = run.RealPower(a, c, r);
                break;
            }
            const Approximation b = operand(in.b);
            if (!FarInside(b.value)) return static_cast<int>(Outcome::kOutside);
            switch (in.code) {
            case etPlus: done = run.Sum(a, b, false, r); break;
            case etMinus: done = run.Sum(a, b, true, r); break;
            case etMultiply: r = run.Product(a, b); break;
            default: done = run.Quotient(a, b, r); break;
            }
            break;
        }
        }
        if (done != Outcome::kDone) return static_cast<int>(done);
        const auto i = static_cast<std::size_t>(in.slot);
        plan.values[i] = std::move(r.value);
        plan.errors[i] = r.error;
    }
    const auto i = static_cast<std::size_t>(m_result);
    out = plan.values[i];
    error = plan.errors[i];
    return static_cast<int>(Outcome::kDone);
}

bool CompiledExpression::RealRunIsPeriodic(int variable, bool kernels) {
    if (!m_realPlan || m_realPlan->variable != variable) PlanRealRun(variable);
    return m_realPlan->supported && (kernels || !m_realPlan->usesKernels) && m_realPlan->periodic;
}

bool CompiledExpression::RealRunAdds(int variable) {
    if (!m_realPlan || m_realPlan->variable != variable) PlanRealRun(variable);
    return m_realPlan->adds;
}

bool CompiledExpression::RealRunSumsKernels(int variable) {
    if (!m_realPlan || m_realPlan->variable != variable) PlanRealRun(variable);
    return m_realPlan->supported && m_realPlan->usesKernels && m_realPlan->sums;
}

bool CompiledExpression::RunReal(int variable, const Float& x, int digits, Float& out, bool kernels) {
    if (digits + kGuardDigits > kLargestWorkDigits || m_running) return false;
    if (!m_realPlan || m_realPlan->variable != variable) PlanRealRun(variable);
    RealPlan& plan = *m_realPlan;
    if (!plan.supported || (plan.usesKernels && !kernels)) return false;
    if (plan.readsAngles && Value::m_pEnvironment != nullptr) {
        const int unit = Value::m_pEnvironment->GetAngleUnit();
        if (unit == kDegreesUnit || unit == kGradsUnit) return false;
    }
    const Bound limit = PowerOfTen(-digits);
    // From the digits the last sample's cancellation needed; up by what this
    // one's bound lacks, or twice the digits where it cannot tell.
    int extra = plan.failures >= kGiveUpFailures ? 0 : plan.extraDigits;
    for (int run = 0; run < kMaxRuns; ++run) {
        const int workDigits = std::min(digits + kGuardDigits + extra, kLargestWorkDigits);
        Bound error = 0;
        const auto outcome = static_cast<Outcome>(RunRealAt(workDigits, x, out, error));
        if (outcome == Outcome::kOutside) return false;
        if (outcome == Outcome::kDone && error <= limit) {
            plan.extraDigits = extra;
            plan.failures = 0;
            return true;
        }
        if (plan.failures >= kGiveUpFailures || workDigits == kLargestWorkDigits) break;
        const int lacking = outcome == Outcome::kDone && std::isfinite(error)
                                ? static_cast<int>(std::ceil(std::log10(error / limit))) + kGuardDigits
                                : workDigits;
        extra += std::max(lacking, kGuardDigits);
    }
    ++plan.failures;
    return false;
}

#else

bool CompiledExpression::RunReal(int, const Float&, int, Float&, bool) {
    return false;   // a double's arithmetic is what a Value holds
}

bool CompiledExpression::RealRunIsPeriodic(int, bool) { return false; }

bool CompiledExpression::RealRunAdds(int) { return false; }

bool CompiledExpression::RealRunSumsKernels(int) { return false; }

#endif

// Bounds over an interval: the same program walked over intervals
// (numerics/Intervals.h) in both builds.
namespace {

constexpr std::int64_t kLargestBoundPower = 64;   // x^n by squaring of the ends up to this n
constexpr int kBoundDegreesUnit = 1;   // the host's angle units; any other is radians
constexpr int kBoundGradsUnit = 2;

BoundOp BoundFunctionOp(int code) {
    switch (code) {
    case etSin: return BoundOp::kSin;
    case etCos: return BoundOp::kCos;
    case etTan: return BoundOp::kTan;
    case etATan: return BoundOp::kAtan;
    case etASin: return BoundOp::kAsin;
    case etACos: return BoundOp::kAcos;
    case etSinH: return BoundOp::kSinh;
    case etCosH: return BoundOp::kCosh;
    case etTanH: return BoundOp::kTanh;
    case etASinH: return BoundOp::kAsinh;
    case etLn: return BoundOp::kLn;
    case etAbs: return BoundOp::kAbs;
    case etBesselJ0:
    case etBesselJ1:
    case etErf: return BoundOp::kUnitBounded;
    case etErfc: return BoundOp::kErfc;
    default: return BoundOp::kUnsupported;
    }
}

bool BoundReadsAngles(BoundOp op) {
    return op == BoundOp::kSin || op == BoundOp::kCos || op == BoundOp::kTan || op == BoundOp::kAtan ||
           op == BoundOp::kAsin || op == BoundOp::kAcos;
}

bool IsRealConstant(const Value& v) { return v.GetType() == Value::kInteger || v.GetType() == Value::kReal; }

}  // namespace

void CompiledExpression::PlanBounds(int variable) {
    auto plan = std::make_unique<BoundPlan>();
    plan->variable = variable;
    plan->supported = true;
    plan->readsAngles = false;
    plan->ops.assign(m_code.size(), BoundOp::kUnsupported);
    plan->slots.resize(m_slots.size());
    const auto constantNumber = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return m_constant[i] && IsRealConstant(m_slots[i]);
    };
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (constantNumber(static_cast<int>(i))) plan->slots[i] = NumMethods::Bounds::Point(m_slots[i].GetFloat());
    const Float e = Value(g_E).GetFloat();   // e as a number in an expression holds it
    for (std::size_t k = 0; k < m_code.size(); ++k) {
        const Instruction& in = m_code[k];
        BoundOp op = BoundOp::kUnsupported;
        switch (in.op) {
        case Op::kVariable:
            if (in.a == variable) op = BoundOp::kVariable;
            break;
        case Op::kUnary:
            if (in.code == etUnaryMinus) op = BoundOp::kNegate;
            else if (in.code == etUnaryPlus) op = BoundOp::kKeep;
            break;
        case Op::kFunction1: op = BoundFunctionOp(in.code); break;
        case Op::kFunctionN: {
            // J of a number >= 0 as its order
            const int orderSlot = m_operandLists[static_cast<std::size_t>(in.a)];
            if (in.code == etBesselJn && in.b == 2 && constantNumber(orderSlot) &&
                m_slots[static_cast<std::size_t>(orderSlot)].GetFloat() >= Float(0))
                op = BoundOp::kUnitBounded;
            break;
        }
        case Op::kBinary: {
            const auto a = static_cast<std::size_t>(in.a), b = static_cast<std::size_t>(in.b);
            if (in.code == etPower) {
                const Value& n = m_slots[b];
                if (m_constant[b] && n.GetType() == Value::kInteger && n.GetInt() >= 1 && n.GetInt() <= kLargestBoundPower)
                    op = BoundOp::kIntegerPower;
                else if (m_constant[b] && n.GetType() == Value::kInteger && n.GetInt() <= -1 &&
                         n.GetInt() >= -kLargestBoundPower)
                    op = BoundOp::kReciprocalPower;
                else if (constantNumber(in.b) && !m_constant[a])
                    op = BoundOp::kRealPower;
                else if (constantNumber(in.a) && m_slots[a].GetFloat() == e)
                    op = BoundOp::kExp;
                else if (constantNumber(in.a) && m_slots[a].GetFloat() > Float(0) && !m_constant[b])
                    op = BoundOp::kConstantBasePower;
            } else if (in.code == etPlus) {
                op = BoundOp::kAdd;
            } else if (in.code == etMinus) {
                op = BoundOp::kSubtract;
            } else if (in.code == etMultiply) {
                op = BoundOp::kMultiply;
            } else if (in.code == etDivide) {
                op = BoundOp::kDivide;
            }
            break;
        }
        default: break;
        }
        plan->ops[k] = op;
        plan->readsAngles = plan->readsAngles || BoundReadsAngles(op);
        if (op == BoundOp::kUnsupported) plan->supported = false;
        // every operand read is the variable, a number or a result
        if (in.op == Op::kUnary || in.op == Op::kBinary || in.op == Op::kFunction1)
            if (m_constant[static_cast<std::size_t>(in.a)] && !constantNumber(in.a)) plan->supported = false;
        if (in.op == Op::kBinary && m_constant[static_cast<std::size_t>(in.b)] && !constantNumber(in.b))
            plan->supported = false;
    }
    if (m_constant[static_cast<std::size_t>(m_result)] && !constantNumber(m_result)) plan->supported = false;
    m_boundPlan = std::move(plan);
}

bool CompiledExpression::TakesBounds(int variable) {
    if (!m_boundPlan || m_boundPlan->variable != variable) PlanBounds(variable);
    if (!m_boundPlan->supported) return false;
    if (m_boundPlan->readsAngles && Value::m_pEnvironment != nullptr) {
        const int unit = Value::m_pEnvironment->GetAngleUnit();
        if (unit == kBoundDegreesUnit || unit == kBoundGradsUnit) return false;
    }
    return true;
}

bool CompiledExpression::BoundReal(int variable, const Float& lo, const Float& hi, NumMethods::Interval& out) {
    namespace B = NumMethods::Bounds;
    using NumMethods::Interval;
    if (m_running) return false;
    if (!TakesBounds(variable)) return false;
    BoundPlan& plan = *m_boundPlan;
    const auto slot = [&](int i) -> const Interval& { return plan.slots[static_cast<std::size_t>(i)]; };
    for (std::size_t k = 0; k < m_code.size(); ++k) {
        const Instruction& in = m_code[k];
        Interval r;
        bool ok = true;
        switch (plan.ops[k]) {
        case BoundOp::kUnsupported: return false;
        case BoundOp::kVariable: r = B::Span(lo, hi); break;
        case BoundOp::kNegate: r = B::Negate(slot(in.a)); break;
        case BoundOp::kKeep: r = slot(in.a); break;
        case BoundOp::kAdd: ok = B::Add(slot(in.a), slot(in.b), r); break;
        case BoundOp::kSubtract: ok = B::Subtract(slot(in.a), slot(in.b), r); break;
        case BoundOp::kMultiply: ok = B::Multiply(slot(in.a), slot(in.b), r); break;
        case BoundOp::kDivide: ok = B::Divide(slot(in.a), slot(in.b), r); break;
        case BoundOp::kIntegerPower:
            ok = B::IntegerPower(slot(in.a), static_cast<long>(m_slots[static_cast<std::size_t>(in.b)].GetInt()), r);
            break;
        case BoundOp::kReciprocalPower: {
            Interval p;
            ok = B::IntegerPower(slot(in.a), static_cast<long>(-m_slots[static_cast<std::size_t>(in.b)].GetInt()), p) &&
                 B::Divide(B::Point(Float(1)), p, r);
            break;
        }
        case BoundOp::kRealPower: ok = B::RealPower(slot(in.a), m_slots[static_cast<std::size_t>(in.b)].GetFloat(), r); break;
        case BoundOp::kExp: ok = B::Exp(slot(in.b), r); break;
        case BoundOp::kConstantBasePower: {   // c^y = e^(y ln c)
            Interval lnBase, y;
            ok = B::Ln(slot(in.a), lnBase) && B::Multiply(slot(in.b), lnBase, y) && B::Exp(y, r);
            break;
        }
        case BoundOp::kLn: ok = B::Ln(slot(in.a), r); break;
        case BoundOp::kSin: ok = B::Sin(slot(in.a), r); break;
        case BoundOp::kCos: ok = B::Cos(slot(in.a), r); break;
        case BoundOp::kTan: ok = B::Tan(slot(in.a), r); break;
        case BoundOp::kAtan: ok = B::Atan(slot(in.a), r); break;
        case BoundOp::kAsin: ok = B::Asin(slot(in.a), r); break;
        case BoundOp::kAcos: ok = B::Acos(slot(in.a), r); break;
        case BoundOp::kSinh: ok = B::Sinh(slot(in.a), r); break;
        case BoundOp::kCosh: ok = B::Cosh(slot(in.a), r); break;
        case BoundOp::kTanh: ok = B::Tanh(slot(in.a), r); break;
        case BoundOp::kAsinh: ok = B::Asinh(slot(in.a), r); break;
        case BoundOp::kAbs: r = B::Abs(slot(in.a)); break;
        case BoundOp::kUnitBounded: r = B::Between(-1, 1); break;
        case BoundOp::kErfc: r = B::Between(0, 2); break;
        }
        if (!ok) return false;
        plan.slots[static_cast<std::size_t>(in.slot)] = std::move(r);
    }
    out = slot(m_result);
    return true;
}

// What each slot is as a function of the variable, for RealPeriod: a
// constant, a x + b, or periodic through trigonometric functions of a x + b.
namespace {
enum class Shape : unsigned char { kConstant, kLinear, kPeriodic, kOther };
struct SlotShape {
    Shape shape = Shape::kConstant;
    Float a = 0;   // the coefficient of the variable (linear) or of the angle (periodic), exact
};
}  // namespace

bool CompiledExpression::RealPeriod(int variable, Float& frequency) {
    const bool trigonometric = std::any_of(m_code.begin(), m_code.end(), [](const Instruction& in) {
        return in.op == Op::kFunction1 && (in.code == etSin || in.code == etCos || in.code == etTan);
    });
    if (!trigonometric) return false;
    if (Value::m_pEnvironment != nullptr) {
        const int unit = Value::m_pEnvironment->GetAngleUnit();
        if (unit == kBoundDegreesUnit || unit == kBoundGradsUnit) return false;
    }
    std::vector<SlotShape> shapes(m_slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (!m_constant[i]) shapes[i].shape = Shape::kOther;
        else if (!IsRealConstant(m_slots[i])) shapes[i].shape = Shape::kOther;
    const auto isNumber = [&](int slot) {
        return shapes[static_cast<std::size_t>(slot)].shape == Shape::kConstant;
    };
    // two operands combined: periodic ones of one frequency stay periodic
    const auto combine = [](const SlotShape& x, const SlotShape& y) -> SlotShape {
        if (x.shape == Shape::kOther || y.shape == Shape::kOther) return {Shape::kOther, 0};
        if (x.shape == Shape::kConstant) return y.shape == Shape::kLinear ? SlotShape{Shape::kOther, 0} : y;
        if (y.shape == Shape::kConstant) return x.shape == Shape::kLinear ? SlotShape{Shape::kOther, 0} : x;
        if (x.shape == Shape::kPeriodic && y.shape == Shape::kPeriodic && x.a == y.a) return x;
        return {Shape::kOther, 0};
    };
    for (const Instruction& in : m_code) {
        SlotShape r{Shape::kOther, 0};
        const auto at = [&](int slot) -> const SlotShape& { return shapes[static_cast<std::size_t>(slot)]; };
        switch (in.op) {
        case Op::kVariable:
            if (in.a == variable) r = {Shape::kLinear, Float(1)};
            break;
        case Op::kUnary:
            if (in.code == etUnaryMinus || in.code == etUnaryPlus) {
                r = at(in.a);
                if (in.code == etUnaryMinus && r.shape == Shape::kLinear) r.a = -r.a;
            }
            break;
        case Op::kFunction1: {
            const SlotShape& x = at(in.a);
            const bool trig = in.code == etSin || in.code == etCos || in.code == etTan;
            if (x.shape == Shape::kLinear && trig && !fmath::IsZero(x.a)) r = {Shape::kPeriodic, fmath::Abs(x.a)};
            else if (x.shape == Shape::kPeriodic || x.shape == Shape::kConstant) r = x;
            break;
        }
        case Op::kBinary: {
            const SlotShape& x = at(in.a);
            const SlotShape& y = at(in.b);
            const bool linear = x.shape == Shape::kLinear || y.shape == Shape::kLinear;
            if (linear && (in.code == etPlus || in.code == etMinus) && x.shape != Shape::kPeriodic &&
                y.shape != Shape::kPeriodic && x.shape != Shape::kOther && y.shape != Shape::kOther) {
                const Float ya = y.shape == Shape::kLinear ? y.a : Float(0);
                const Float xa = x.shape == Shape::kLinear ? x.a : Float(0);
                r = {Shape::kLinear, in.code == etPlus ? xa + ya : xa - ya};
            } else if (linear && in.code == etMultiply && (isNumber(in.a) || isNumber(in.b))) {
                const bool left = x.shape == Shape::kLinear;
                const Float& c = m_slots[static_cast<std::size_t>(left ? in.b : in.a)].GetFloat();
                r = {Shape::kLinear, (left ? x.a : y.a) * c};
            } else if (!linear && (in.code == etPlus || in.code == etMinus || in.code == etMultiply ||
                                   in.code == etDivide || in.code == etPower)) {
                r = combine(x, y);
            }
            break;
        }
        default: break;
        }
        shapes[static_cast<std::size_t>(in.slot)] = r;
    }
    const SlotShape& result = shapes[static_cast<std::size_t>(m_result)];
    if (result.shape != Shape::kPeriodic) return false;
    frequency = result.a;
    return true;
}


// What each slot is as a function of y, for RealOscillation.
namespace {
// Digits of a coefficient divided by a number: the angle's error stays far
// below the integral's tolerance over ten-digit ranges.
constexpr int kFormDigits = 2 * kValueDigits + 20;

// kGrowing: the reciprocal of a completely monotone factor that decays
// ((a y + b)^p, p > 0, a > 0; e^(c y), c > 0; their products).
enum class Form : unsigned char { kNumber, kLinear, kMonotone, kGrowing, kTrig, kOscillating, kOther };
struct SlotForm {
    Form form = Form::kOther;
    Float a = 0, b = 0;       // a number b, a y + b, or the angle a y + b of sin (cos)
    bool cosine = false;
    int sign = 1;             // of a completely monotone factor
    bool bounded = false;     // that factor is completely monotone for y > from only
    Float from = 0;
    bool decays = false;      // and tends to 0
};

SlotForm Other() { return {}; }

SlotForm Number(const Float& c) {
    SlotForm r;
    r.form = Form::kNumber;
    r.b = c;
    return r;
}

SlotForm Linear(const Float& a, const Float& b) {
    if (fmath::IsZero(a)) return Number(b);
    SlotForm r;
    r.form = Form::kLinear;
    r.a = a;
    r.b = b;
    return r;
}

SlotForm Growing(bool bounded, const Float& from) {
    SlotForm r;
    r.form = Form::kGrowing;
    r.bounded = bounded;
    r.from = from;
    r.decays = true;   // its reciprocal does
    return r;
}

// A completely monotone factor (a nonzero number is one that keeps its size).
bool IsFactor(const SlotForm& x) {
    return x.form == Form::kMonotone || (x.form == Form::kNumber && !fmath::IsZero(x.b));
}

SlotForm AsFactor(const SlotForm& x) {
    if (x.form != Form::kNumber) return x;
    SlotForm r;
    r.form = Form::kMonotone;
    r.sign = fmath::Sign(x.b);
    return r;
}

// 1 / (a y + b): of a's sign, completely monotone beyond its pole.
SlotForm ReciprocalOfLinear(const SlotForm& l, int sign) {
    SlotForm r;
    r.form = Form::kMonotone;
    r.sign = sign;
    r.bounded = true;
    r.from = SpecFunctions::Div(-l.b, l.a, kFormDigits);
    r.decays = true;
    return r;
}

void MergeDomains(SlotForm& r, const SlotForm& x, const SlotForm& y) {
    r.bounded = x.bounded || y.bounded;
    if (x.bounded && y.bounded) r.from = x.from > y.from ? x.from : y.from;
    else r.from = x.bounded ? x.from : y.from;
}

SlotForm Product(const SlotForm& x, const SlotForm& y) {
    if (x.form == Form::kNumber && y.form == Form::kNumber) return Number(x.b * y.b);
    if (x.form == Form::kGrowing || y.form == Form::kGrowing) {
        const SlotForm& other = x.form == Form::kGrowing ? y : x;
        const bool positive = other.form == Form::kGrowing || (other.form == Form::kNumber && other.b > Float(0));
        if (!positive) return Other();
        SlotForm r = Growing(false, Float(0));
        MergeDomains(r, x, y);
        return r;
    }
    if (x.form == Form::kLinear && y.form == Form::kNumber) return Linear(x.a * y.b, x.b * y.b);
    if (y.form == Form::kLinear && x.form == Form::kNumber) return Linear(y.a * x.b, y.b * x.b);
    const bool xWaves = x.form == Form::kTrig || x.form == Form::kOscillating;
    const bool yWaves = y.form == Form::kTrig || y.form == Form::kOscillating;
    if (xWaves && yWaves) return Other();
    if (!(xWaves || IsFactor(x)) || !(yWaves || IsFactor(y))) return Other();
    const SlotForm& wave = xWaves ? x : y;
    const SlotForm f = AsFactor(xWaves ? y : x), g = AsFactor(wave);
    SlotForm r = xWaves || yWaves ? wave : f;
    if (xWaves || yWaves) r.form = Form::kOscillating;
    else r.sign = f.sign * g.sign;
    MergeDomains(r, f, g);
    r.decays = f.decays || g.decays;
    return r;
}

SlotForm Quotient(const SlotForm& x, const SlotForm& y) {
    if (y.form == Form::kGrowing && x.form != Form::kLinear && x.form != Form::kGrowing) {
        SlotForm reciprocal = y;
        reciprocal.form = Form::kMonotone;
        return Product(x, reciprocal);
    }
    if (y.form == Form::kNumber) {
        if (fmath::IsZero(y.b)) return Other();
        return Product(x, Number(SpecFunctions::Div(Float(1), y.b, kFormDigits)));
    }
    if (y.form == Form::kLinear && x.form != Form::kLinear) return Product(x, ReciprocalOfLinear(y, fmath::Sign(y.a)));
    return Other();
}

// -x (the sign of a sine or cosine leaves its zeros where they are).
SlotForm Negated(const SlotForm& x) {
    SlotForm r = x;
    if (x.form == Form::kNumber || x.form == Form::kLinear) {
        r.a = -x.a;
        r.b = -x.b;
    } else if (x.form == Form::kMonotone) {
        r.sign = -x.sign;
    }
    return r;
}

SlotForm Sum(const SlotForm& x, const SlotForm& y, bool subtract) {
    if (y.form == Form::kTrig || y.form == Form::kOscillating) return Other();
    const SlotForm z = subtract ? Negated(y) : y;
    if (x.form == Form::kNumber && z.form == Form::kNumber) return Number(x.b + z.b);
    const bool xAffine = x.form == Form::kNumber || x.form == Form::kLinear;
    const bool zAffine = z.form == Form::kNumber || z.form == Form::kLinear;
    if (xAffine && zAffine) {
        const Float xa = x.form == Form::kLinear ? x.a : Float(0), za = z.form == Form::kLinear ? z.a : Float(0);
        return Linear(xa + za, x.b + z.b);
    }
    if (!IsFactor(x) || !IsFactor(z)) return Other();
    const SlotForm f = AsFactor(x), g = AsFactor(z);
    if (f.sign != g.sign) return Other();
    SlotForm r = f;
    MergeDomains(r, f, g);
    r.decays = f.decays && g.decays;
    return r;
}

SlotForm Power(const SlotForm& x, const SlotForm& y, const Float& e) {
    if (y.form == Form::kNumber) {
        const Float& c = y.b;
        if (x.form == Form::kLinear && c < Float(0)) {
            if (x.a > Float(0)) return ReciprocalOfLinear(x, 1);
            if (!fmath::IsIntegral(c)) return Other();   // a negative base
            const bool odd = !fmath::IsIntegral(c * Float(0.5));
            return ReciprocalOfLinear(x, odd ? -1 : 1);
        }
        if (x.form == Form::kMonotone && x.sign > 0 && fmath::IsIntegral(c) && c > Float(0)) return x;
        if (x.form == Form::kLinear && c > Float(0) && x.a < Float(0) && fmath::IsIntegral(c * Float(0.5)))
            return Power(Negated(x), y, e);   // an even power
        if (x.form == Form::kLinear && c > Float(0) && x.a > Float(0)) {
            // (a y + b)^c with a real c: where the base is positive
            return Growing(true, SpecFunctions::Div(-x.b, x.a, kFormDigits));
        }
        if (x.form == Form::kGrowing && c > Float(0)) return x;
        return Other();
    }
    if (x.form == Form::kNumber && y.form == Form::kLinear && x.b > Float(0)) {
        // c^(a y + b) = e^(a ln(c) y + ...): completely monotone where it decays
        const Float one = 1;
        if (x.b == one) return Other();
        const bool decays = x.b == e ? y.a < Float(0) : (x.b > one) == (y.a < Float(0));
        if (!decays) return Growing(false, Float(0));
        SlotForm r;
        r.form = Form::kMonotone;
        r.decays = true;
        return r;
    }
    return Other();
}
}  // namespace

bool CompiledExpression::RealOscillation(int variable, bool reflected, NumMethods::OscillationForm& out) {
    const bool trigonometric = std::any_of(m_code.begin(), m_code.end(), [](const Instruction& in) {
        return in.op == Op::kFunction1 && (in.code == etSin || in.code == etCos);
    });
    if (!trigonometric) return false;
    if (Value::m_pEnvironment != nullptr) {
        const int unit = Value::m_pEnvironment->GetAngleUnit();
        if (unit == kBoundDegreesUnit || unit == kBoundGradsUnit) return false;
    }
    const Float e = Value(g_E).GetFloat();   // e as a number in an expression holds it
    std::vector<SlotForm> forms(m_slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_constant[i] && IsRealConstant(m_slots[i])) forms[i] = Number(m_slots[i].GetFloat());
    for (const Instruction& in : m_code) {
        SlotForm r;
        const auto at = [&](int slot) -> const SlotForm& { return forms[static_cast<std::size_t>(slot)]; };
        switch (in.op) {
        case Op::kVariable:
            if (in.a == variable) r = Linear(Float(reflected ? -1 : 1), Float(0));
            break;
        case Op::kUnary:
            if (in.code == etUnaryPlus) r = at(in.a);
            else if (in.code == etUnaryMinus) r = Negated(at(in.a));
            break;
        case Op::kFunction1:
            if ((in.code == etSin || in.code == etCos) && at(in.a).form == Form::kLinear) {
                r = at(in.a);
                r.form = Form::kTrig;
                r.cosine = in.code == etCos;
            }
            break;
        case Op::kBinary: {
            const SlotForm &x = at(in.a), &y = at(in.b);
            switch (in.code) {
            case etPlus: r = Sum(x, y, false); break;
            case etMinus: r = Sum(x, y, true); break;
            case etMultiply: r = Product(x, y); break;
            case etDivide: r = Quotient(x, y); break;
            case etPower: r = Power(x, y, e); break;
            default: break;
            }
            break;
        }
        default: break;
        }
        forms[static_cast<std::size_t>(in.slot)] = r;
    }
    const SlotForm& result = forms[static_cast<std::size_t>(m_result)];
    if (result.form != Form::kOscillating) return false;
    out.alpha = result.a;
    out.beta = result.b;
    out.cosine = result.cosine;
    out.bounded = result.bounded;
    out.from = result.from;
    out.decays = result.decays;
    return true;
}

}  // namespace ZEL_CORE_NS
