// Derivatives of a compiled program by Taylor arithmetic (forward-mode
// differentiation to order n): each slot holds the coefficients of its
// Taylor polynomial in t about the point (x = x0 + t), each with a bound of
// its absolute error. The coefficients are exact sums of exact products
// rounded once to the working digits; every bound adds its operands' bounds
// weighted by the other operand's size and the rounding, so the n-th
// coefficient times n! is the derivative within its bound (rounding only: no
// step, no truncation). A bound is rounded up to six digits and a margin.
//
// Rules (a the operand, r the result, r_k its k-th coefficient):
//   a*b, a/b       Cauchy products, the quotient solved term by term;
//   e^a            r_k = 1/k sum j a_j r_(k-j);
//   sin, cos       s_k = 1/k sum j a_j c_(k-j), c_k = -1/k sum j a_j s_(k-j)
//                  (sinh, cosh alike, both signs +); tan, tanh as s / c;
//   ln, atan, asin, acos, asinh, acosh, atanh   r' = a' g(a) integrated
//                  (g = 1/a, 1/(1+a^2), 1/sqrt(1-a^2), ...);
//   a^c, c^a       e^(c ln a), e^(a ln c), the value at a_0 by the number's pow;
//   abs            the sign of a_0 times a (a_0 away from 0).
// The values at a_0 carry the number's rounding (four units, as the real
// run takes it) plus the argument's bound times the function's slope there.
// A domain end or a pole at a_0, an argument error that the first-order
// slope does not bound, a product or quotient below the range, an overflow
// or anything else in the program (a special function, a user function, a
// register) leaves the derivative to the sampled search. Where the bound
// exceeds the digits asked the run repeats with the digits it lacked.
#include "expressions/CompiledInstructions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Constants.h"
#include "ValueInternals.h"

namespace ZEL_CORE_NS {

#if ZEL_CORE_IS_AP

namespace {

enum class TaylorOp : unsigned char {
    kUnsupported,
    kVariable, kNegate, kKeep,
    kAdd, kSubtract, kMultiply, kDivide,
    kIntegerPower, kReciprocalPower, kRealPower, kExp, kConstantBasePower, kVariablePower,
    kLn, kSin, kCos, kTan, kSinh, kCosh, kTanh,
    kAtan, kAsin, kAcos, kAsinh, kAcosh, kAtanh, kAbs,
};

constexpr int kGuardDigits = 6;               // working digits beyond those asked
constexpr int kLargestWorkDigits = MAPM::kMaxFunctionPlaces - 10;
constexpr int kMaxRuns = 3;                   // runs at rising digits
constexpr std::int64_t kLargestPower = 64;    // x^n by products up to this n
constexpr int kBoundPlaces = 5;               // a bound's digits beyond its first
constexpr int kLargestExpExponent = 4;        // e^y, sinh, cosh for |y| < 1e5
constexpr int kAngleReachDigits = 2000;       // sin, cos: the digits of pi angles are reduced with
constexpr int kDegreesUnit = 1;
constexpr int kGradsUnit = 2;

// The run cannot take the program here (the sampled search decides), or
// its working digits fell short of the bound asked.
struct Outside {};
struct Short {};

// 10^k, exact (one digit word: no text, no per-thread cache).
Float PowerOfTen(int k) { return fmath::ScaledByRadix(Float(1), k); }

// The numbers the bounds are scaled by, made once (a number from a double
// costs a conversion through text).
struct BoundConstants {
    Float firstOrderReach{"0.01"};   // an argument error below which the first-order slopes hold
    Float half{"0.5"};
    Float sqrtCondition{"0.51"};     // sqrt(1 + d) - 1 within 0.51 |d| for |d| <= 0.01
    Float margin1{"1.01"};           // e^d - 1, ln(1 + d) within 1.01 |d| there
    Float margin2{"1.02"};
    Float margin5{"1.05"};
    Float margin10{"1.1"};
};
const BoundConstants& BoundScales() {
    // Every thread copies them: kept for the process, so no copy touches
    // their reference counts.
    static const BoundConstants constants = [] {
        BoundConstants c;
        for (Float* x : {&c.firstOrderReach, &c.half, &c.sqrtCondition, &c.margin1, &c.margin2, &c.margin5,
                         &c.margin10})
            *x = fmath::KeptForProcess(std::move(*x));
        return c;
    }();
    return constants;
}

// The least positive number: a product or quotient below it is 0 within it.
const Float& Smallest() {
    static const Float smallest = fmath::KeptForProcess(PowerOfTen(-static_cast<int>(MAPM::kMaxExponent)));
    return smallest;
}

// v >= 0 rounded up to a bound's digits.
Float Up(const Float& v) {
    if (v.isZero()) return v;
    static const Float margin = fmath::KeptForProcess(Float("1.00002"));
    return v.round(kBoundPlaces) * margin;   // (the product's digits are exact)
}

// a b, where the bottom of the number's range would make it a silent 0.
Float Times(const Float& a, const Float& b) {
    Float p = a * b;
    if (p.isZero() && !a.isZero() && !b.isZero()) throw Outside();
    return p;
}

// A bound of |num| / |den| (den > 0 in size).
Float Ratio(const Float& num, const Float& den) {
    if (num.isZero()) return num;
    const Float q = num.abs().divide(den.abs(), kBoundPlaces + 2);
    if (q.isZero()) throw Outside();   // below the range
    return Up(q);
}

struct Coefficients {
    std::vector<Float> v;   // of t^k
    std::vector<Float> e;   // bounds of their absolute errors
    std::vector<Float> m;   // bounds of |v| + e
    int degree = 0;         // the coefficients past it are exactly 0

    std::size_t Length() const { return v.size(); }
};

class TaylorRun {
public:
    TaylorRun(int order, int workDigits)
        : m_length(order + 1), m_places(workDigits - 1), m_unit(PowerOfTen(1 - workDigits)),
          m_functionError(PowerOfTen(1 - workDigits) * Float(4)) {}

    Coefficients Constant(const Float& c, std::size_t length) const {
        Coefficients r = Empty(length, 0);
        r.v[0] = c;
        r.m[0] = Up(c.abs());
        return r;
    }

    Coefficients Variable(const Float& x0) const {
        Coefficients r = Constant(x0, m_length);
        if (m_length > 1) {
            r.v[1] = Float(1);
            r.m[1] = Float(1);
            r.degree = 1;
        }
        return r;
    }

    Coefficients Negate(Coefficients a) const {
        for (auto& v : a.v) v = -v;
        return a;
    }

    Coefficients Sum(const Coefficients& a, const Coefficients& b, bool subtract) const {
        Coefficients r = Empty(std::min(a.Length(), b.Length()), std::max(a.degree, b.degree));
        for (std::size_t k = 0; k < r.Length() && static_cast<int>(k) <= r.degree; ++k)
            Finish(r, k, subtract ? a.v[k] - b.v[k] : a.v[k] + b.v[k], a.e[k] + b.e[k]);
        return r;
    }

    Coefficients Product(const Coefficients& a, const Coefficients& b) const {
        Coefficients r = Empty(std::min(a.Length(), b.Length()), a.degree + b.degree);
        for (std::size_t k = 0; k < r.Length() && static_cast<int>(k) <= r.degree; ++k) {
            Float value, error;
            Convolve(a, b, k, 0, value, error);
            Finish(r, k, value, error);
        }
        return r;
    }

    // a / b: r_k = (a_k - sum_(j >= 1) b_j r_(k-j)) / b_0.
    Coefficients Quotient(const Coefficients& a, const Coefficients& b) const {
        const std::size_t length = std::min(a.Length(), b.Length());
        Coefficients r = Empty(length, b.degree == 0 ? a.degree : static_cast<int>(length) - 1);
        for (std::size_t k = 0; k < length && static_cast<int>(k) <= r.degree; ++k) {
            Float value, error;
            Convolve(b, r, k, 1, value, error);
            Divide(r, k, a.v[k] - value, a.e[k] + error, b.v[0], b.e[0]);
        }
        return r;
    }

    // e^a, its value at a_0 given.
    Coefficients Exp(const Coefficients& a, const Float& value, const Float& error) const {
        Coefficients r = Empty(a.Length(), a.degree == 0 ? 0 : static_cast<int>(a.Length()) - 1);
        r.v[0] = value;
        r.e[0] = Up(error);
        r.m[0] = Up(value.abs() + r.e[0]);
        for (std::size_t k = 1; k < r.Length() && static_cast<int>(k) <= r.degree; ++k) {
            Float sum, error;
            Weighted(a, r, k, sum, error);
            Divide(r, k, sum, error, Float(static_cast<int>(k)), Float());
        }
        return r;
    }

    // e^a from a_0.
    Coefficients Exp(const Coefficients& a) const {
        if (a.v[0].exponent() >= kLargestExpExponent + 1) throw Outside();
        if (!(a.e[0] <= BoundScales().firstOrderReach)) throw Short();
        const Float value = a.v[0].exp(m_places);
        NonZero(value);
        return Exp(a, value, Times(value.abs(), a.e[0] * BoundScales().margin1 + m_functionError));
    }

    // sin and cos (hyperbolic: sinh and cosh) of a; the last coefficient
    // of only those asked (the other's is read by none).
    void SinCos(const Coefficients& a, bool hyperbolic, bool needSine, bool needCosine, Coefficients& s,
                Coefficients& c) const {
        const Float& a0 = a.v[0];
        if (!(a.e[0] <= BoundScales().firstOrderReach)) throw Short();
        Float s0, c0, slopeError;
        if (hyperbolic) {
            if (a0.exponent() >= kLargestExpExponent + 1) throw Outside();
            s0 = a0.sinh(m_places);
            c0 = a0.cosh(m_places);
            slopeError = Times(c0, a.e[0]) * BoundScales().margin2;   // |sinh'| = cosh >= |cosh'|, cosh varies by e^d
        } else {
            if (a0.exponent() + m_places >= kAngleReachDigits) throw Outside();
            a0.sincos(s0, c0, m_places);
            slopeError = a.e[0];
        }
        const int degree = a.degree == 0 ? 0 : static_cast<int>(a.Length()) - 1;
        s = Empty(a.Length(), degree);
        c = Empty(a.Length(), degree);
        Start(s, s0, slopeError + Times(s0.abs(), m_functionError));
        Start(c, c0, slopeError + Times(c0.abs(), m_functionError));
        for (std::size_t k = 1; k < a.Length() && static_cast<int>(k) <= degree; ++k) {
            Float sum, error;
            const bool last = k + 1 == a.Length();
            if (needSine || !last) {
                Weighted(a, c, k, sum, error);
                Divide(s, k, sum, error, Float(static_cast<int>(k)), Float());
            }
            if (needCosine || !last) {
                Weighted(a, s, k, sum, error);
                Divide(c, k, hyperbolic ? sum : -sum, error, Float(static_cast<int>(k)), Float());
            }
        }
    }

    // sqrt(a), a_0 > 0: r_k = (a_k - sum_(0<j<k) r_j r_(k-j)) / (2 r_0).
    Coefficients Sqrt(const Coefficients& a) const {
        if (a.v[0].sign() <= 0) throw Outside();
        const Float d = Ratio(a.e[0], a.v[0]);
        if (!(d <= BoundScales().firstOrderReach)) throw Short();
        Coefficients r = Empty(a.Length(), a.degree == 0 ? 0 : static_cast<int>(a.Length()) - 1);
        const Float r0 = a.v[0].sqrt(m_places);
        Start(r, r0, Times(r0, d * BoundScales().sqrtCondition + m_functionError));
        const Float twice = r0 * Float(2);
        const Float twiceError = r.e[0] * Float(2);
        for (std::size_t k = 1; k < r.Length() && static_cast<int>(k) <= r.degree; ++k) {
            Float value, error;
            Convolve(r, r, k, 1, value, error, k - 1);
            Divide(r, k, a.v[k] - value, a.e[k] + error, twice, twiceError);
        }
        return r;
    }

    // The derivative in t: one coefficient fewer.
    Coefficients Derivative(const Coefficients& a) const {
        if (a.Length() < 2) throw Outside();
        Coefficients r = Empty(a.Length() - 1, std::max(a.degree - 1, 0));
        for (std::size_t k = 0; k < r.Length(); ++k) {
            const Float w(static_cast<int>(k + 1));
            r.v[k] = a.v[k + 1] * w;
            r.e[k] = a.e[k + 1] * w;
            r.m[k] = a.m[k + 1] * w;
        }
        return r;
    }

    // r with r' = q and r(0) = value (within error): one coefficient more.
    Coefficients Integral(const Coefficients& q, const Float& value, const Float& error) const {
        Coefficients r = Empty(q.Length() + 1, q.degree + 1);
        Start(r, value, error);
        for (std::size_t k = 1; k < r.Length(); ++k)
            Divide(r, k, q.v[k - 1], q.e[k - 1], Float(static_cast<int>(k)), Float());
        return r;
    }

    // f(a) where f' = g(a), f(a_0) = value and |g(a_0)| <= slope: the value's
    // bound, where the argument's error moves f by at most 1.1 slope times it.
    Float ValueBound(const Float& value, const Float& argumentError, const Float& slope) const {
        // (g changes by under 10 % there: |g'/g| <= 1 + g + g^2 for these g)
        const Float reach = argumentError * (Float(1) + slope + slope * slope);
        if (!(reach <= BoundScales().firstOrderReach)) throw Short();
        return Times(argumentError, slope) * BoundScales().margin10 + Times(value.abs(), m_functionError);
    }

    int Places() const { return m_places; }
    const Float& Unit() const { return m_unit; }
    std::size_t Length() const { return m_length; }

private:
    Coefficients Empty(std::size_t length, int degree) const {
        Coefficients r;
        r.v.assign(length, Float());
        r.e.assign(length, Float());
        r.m.assign(length, Float());
        r.degree = std::min(degree, static_cast<int>(length) - 1);
        return r;
    }

    static void NonZero(const Float& v) {
        if (v.isZero()) throw Outside();   // below the range
    }

    void Start(Coefficients& r, const Float& value, const Float& error) const {
        r.v[0] = value;
        r.e[0] = Up(error);
        r.m[0] = Up(value.abs() + r.e[0]);
    }

    // Coefficient k of r: value rounded to the working digits.
    void Finish(Coefficients& r, std::size_t k, Float value, Float error) const {
        if (value.significant_digits() > m_places + 1) {
            value = std::move(value).round(m_places);
            error += Times(value.abs(), m_unit);
        }
        r.e[k] = Up(error);
        r.m[k] = Up(value.abs() + r.e[k]);
        r.v[k] = std::move(value);
    }

    // sum_(j = from..last) a_j b_(k-j) exactly, and its error's bound.
    static void Convolve(const Coefficients& a, const Coefficients& b, std::size_t k, std::size_t from, Float& value,
                         Float& error, std::size_t last = static_cast<std::size_t>(-1)) {
        value = Float();
        error = Float();
        last = std::min({last, k, static_cast<std::size_t>(a.degree)});
        for (std::size_t j = from; j <= last; ++j) {
            const std::size_t i = k - j;
            if (static_cast<int>(i) > b.degree) continue;
            if (!a.v[j].isZero() && !b.v[i].isZero()) {
                const Float p = a.v[j] * b.v[i];
                if (p.isZero()) error += Smallest();   // below the range
                value += p;
            }
            if (!a.e[j].isZero()) error += Times(a.e[j], b.m[i]);
            if (!b.e[i].isZero()) error += Times(a.m[j], b.e[i]);
        }
    }

    // sum_(j = 1..k) j a_j r_(k-j) and its error's bound.
    static void Weighted(const Coefficients& a, const Coefficients& r, std::size_t k, Float& value, Float& error) {
        value = Float();
        error = Float();
        const std::size_t last = std::min(k, static_cast<std::size_t>(a.degree));
        for (std::size_t j = 1; j <= last; ++j) {
            const std::size_t i = k - j;
            const Float w(static_cast<int>(j));
            if (!a.v[j].isZero() && !r.v[i].isZero()) {
                const Float p = a.v[j] * r.v[i];
                if (p.isZero()) error += Smallest() * w;   // below the range
                value += p * w;
            }
            Float termError;
            if (!a.e[j].isZero()) termError += Times(a.e[j], r.m[i]);
            if (!r.e[i].isZero()) termError += Times(a.m[j], r.e[i]);
            if (!termError.isZero()) error += termError * w;
        }
    }

    // Coefficient k of r: num / den, each within its bound.
    void Divide(Coefficients& r, std::size_t k, const Float& num, const Float& numError, const Float& den,
                const Float& denError) const {
        if (den.isZero()) throw Outside();
        static const Float one = fmath::KeptForProcess(Float(1));
        if (denError.isZero() && den == one) {   // the first term of a recurrence
            Finish(r, k, num, numError);
            return;
        }
        const Float t = Ratio(denError, den);
        if (!(t <= BoundScales().half)) throw Short();
        Float q = num.isZero() ? Float() : num.divide(den, m_places);
        // |N*/D* - N/D| <= (eN + |N| t) (1 + 2 t) / |D|, then the quotient's rounding
        Float error = numError;
        if (!t.isZero()) error += Times(num.abs(), t);
        error = Ratio(error, den) * (Float(1) + t * Float(2)) + Times(q.abs(), m_unit);
        if (q.isZero() && !num.isZero()) error += Smallest();   // below the range
        r.e[k] = Up(error);
        r.m[k] = Up(q.abs() + r.e[k]);
        r.v[k] = std::move(q);
    }

    std::size_t m_length;
    int m_places;
    Float m_unit;            // a rounding's bound, relative
    Float m_functionError;   // a function value's, relative
};

TaylorOp TaylorFunctionOp(int code) {
    switch (code) {
    case etSin: return TaylorOp::kSin;
    case etCos: return TaylorOp::kCos;
    case etTan: return TaylorOp::kTan;
    case etSinH: return TaylorOp::kSinh;
    case etCosH: return TaylorOp::kCosh;
    case etTanH: return TaylorOp::kTanh;
    case etATan: return TaylorOp::kAtan;
    case etASin: return TaylorOp::kAsin;
    case etACos: return TaylorOp::kAcos;
    case etASinH: return TaylorOp::kAsinh;
    case etACosH: return TaylorOp::kAcosh;
    case etATanH: return TaylorOp::kAtanh;
    case etLn: return TaylorOp::kLn;
    case etAbs: return TaylorOp::kAbs;
    default: return TaylorOp::kUnsupported;
    }
}

bool TaylorReadsAngles(TaylorOp op) {
    return op == TaylorOp::kSin || op == TaylorOp::kCos || op == TaylorOp::kTan || op == TaylorOp::kAtan ||
           op == TaylorOp::kAsin || op == TaylorOp::kAcos;
}

bool IsRealNumber(const Value& v) { return v.GetType() == Value::kInteger || v.GetType() == Value::kReal; }

}  // namespace

// The program's instructions as Taylor arithmetic takes them (a friend of
// the program).
class TaylorEvaluation {
public:
    // One op per instruction; false where the program holds anything else.
    static bool Plan(const CompiledExpression& p, int variable, std::vector<TaylorOp>& ops, bool& readsAngles);
    // The result's coefficient of t^order at the run's digits, and its bound;
    // false where the program's result is no series of that length.
    static bool RunAt(CompiledExpression& p, const std::vector<TaylorOp>& ops, int workDigits, const Float& x,
                      int order, Float& coefficient, Float& error);
};

bool TaylorEvaluation::Plan(const CompiledExpression& p, int variable, std::vector<TaylorOp>& ops, bool& readsAngles) {
    using Instruction = CompiledExpression::Instruction;
    const auto& m_code = p.m_code;
    const auto& m_slots = p.m_slots;
    const auto& m_constant = p.m_constant;
    bool supported = true;
    readsAngles = false;
    ops.assign(m_code.size(), TaylorOp::kUnsupported);
    const auto constantNumber = [&](int slot) {
        const auto i = static_cast<std::size_t>(slot);
        return m_constant[i] && IsRealNumber(m_slots[i]);
    };
    const auto computed = [&](int slot) { return !m_constant[static_cast<std::size_t>(slot)]; };
    const Float e = Value(g_E).GetFloat();   // e as a number in an expression holds it
    for (std::size_t k = 0; k < m_code.size(); ++k) {
        const Instruction& in = m_code[k];
        TaylorOp op = TaylorOp::kUnsupported;
        switch (in.op) {
        case Op::kVariable:
            if (in.a == variable) op = TaylorOp::kVariable;
            break;
        case Op::kUnary:
            if (in.code == etUnaryMinus) op = TaylorOp::kNegate;
            else if (in.code == etUnaryPlus) op = TaylorOp::kKeep;
            break;
        case Op::kFunction1: op = TaylorFunctionOp(in.code); break;
        case Op::kBinary: {
            const auto a = static_cast<std::size_t>(in.a), b = static_cast<std::size_t>(in.b);
            if (in.code == etPower) {
                const Value& n = m_slots[b];
                if (m_constant[b] && n.GetType() == Value::kInteger && n.GetInt() >= 1 && n.GetInt() <= kLargestPower)
                    op = TaylorOp::kIntegerPower;
                else if (m_constant[b] && n.GetType() == Value::kInteger && n.GetInt() <= -1 &&
                         n.GetInt() >= -kLargestPower)
                    op = TaylorOp::kReciprocalPower;
                else if (m_constant[b] && n.GetType() == Value::kReal && computed(in.a))
                    op = TaylorOp::kRealPower;
                else if (constantNumber(in.a) && m_slots[a].GetFloat() == e && computed(in.b))
                    op = TaylorOp::kExp;
                else if (constantNumber(in.a) && m_slots[a].GetFloat() > Float(0) && computed(in.b))
                    op = TaylorOp::kConstantBasePower;
                else if (computed(in.a) && computed(in.b))
                    op = TaylorOp::kVariablePower;
            } else if (in.code == etPlus) {
                op = TaylorOp::kAdd;
            } else if (in.code == etMinus) {
                op = TaylorOp::kSubtract;
            } else if (in.code == etMultiply) {
                op = TaylorOp::kMultiply;
            } else if (in.code == etDivide) {
                op = TaylorOp::kDivide;
            }
            break;
        }
        default: break;
        }
        ops[k] = op;
        readsAngles = readsAngles || TaylorReadsAngles(op);
        if (op == TaylorOp::kUnsupported) supported = false;
        // every operand read is the variable, a number or a result
        if (in.op == Op::kUnary || in.op == Op::kBinary || in.op == Op::kFunction1)
            if (m_constant[static_cast<std::size_t>(in.a)] && !constantNumber(in.a)) supported = false;
        if (in.op == Op::kBinary && m_constant[static_cast<std::size_t>(in.b)] && !constantNumber(in.b))
            supported = false;
    }
    if (m_constant[static_cast<std::size_t>(p.m_result)] && !constantNumber(p.m_result)) supported = false;
    return supported;
}

namespace {

// One run of the program's Taylor coefficients at the run's digits: the
// result's coefficient of t^order, and its bound.
class TaylorProgram {
public:
    TaylorProgram(const TaylorRun& run, std::size_t slots) : m_run(run), m_series(slots), m_ready(slots, false) {}

    const Coefficients& Slot(int slot, const std::vector<Value>& values) {
        const auto i = static_cast<std::size_t>(slot);
        if (!m_ready[i]) {   // a number
            m_series[i] = m_run.Constant(values[i].GetFloat(), m_run.Length());
            m_ready[i] = true;
        }
        return m_series[i];
    }

    void Set(int slot, Coefficients&& r) {
        const auto i = static_cast<std::size_t>(slot);
        m_series[i] = std::move(r);
        m_ready[i] = true;
    }

private:
    const TaylorRun& m_run;
    std::vector<Coefficients> m_series;
    std::vector<bool> m_ready;
};

}  // namespace

bool TaylorEvaluation::RunAt(CompiledExpression& p, const std::vector<TaylorOp>& ops, int workDigits, const Float& x,
                             int order, Float& coefficient, Float& error) {
    using Instruction = CompiledExpression::Instruction;
    const auto& m_code = p.m_code;
    const auto& m_slots = p.m_slots;
    const TaylorRun run(order, workDigits);
    TaylorProgram program(run, m_slots.size());
    const auto slot = [&](int i) -> const Coefficients& { return program.Slot(i, m_slots); };
    const auto number = [&](int i) -> Float { return m_slots[static_cast<std::size_t>(i)].GetFloat(); };
    const Float one(1);
    for (std::size_t k = 0; k < m_code.size(); ++k) {
        const Instruction& in = m_code[k];
        Coefficients r;
        switch (ops[k]) {
        case TaylorOp::kUnsupported: return false;
        case TaylorOp::kVariable: r = run.Variable(x); break;
        case TaylorOp::kNegate: r = run.Negate(slot(in.a)); break;
        case TaylorOp::kKeep: r = slot(in.a); break;
        case TaylorOp::kAdd: r = run.Sum(slot(in.a), slot(in.b), false); break;
        case TaylorOp::kSubtract: r = run.Sum(slot(in.a), slot(in.b), true); break;
        case TaylorOp::kMultiply: r = run.Product(slot(in.a), slot(in.b)); break;
        case TaylorOp::kDivide: r = run.Quotient(slot(in.a), slot(in.b)); break;
        case TaylorOp::kIntegerPower:
        case TaylorOp::kReciprocalPower: {
            std::int64_t n = m_slots[static_cast<std::size_t>(in.b)].GetInt();
            if (n < 0) n = -n;
            Coefficients base = slot(in.a);
            bool have = false;
            for (;;) {
                if (n & 1) {
                    r = have ? run.Product(r, base) : base;
                    have = true;
                }
                n >>= 1;
                if (n == 0) break;
                base = run.Product(base, base);
            }
            if (ops[k] == TaylorOp::kReciprocalPower) r = run.Quotient(run.Constant(one, r.Length()), r);
            break;
        }
        case TaylorOp::kRealPower: {   // a^c = e^(c ln a), its value by pow
            const Coefficients& a = slot(in.a);
            const Float c = number(in.b);
            if (a.v[0].sign() <= 0) throw Outside();
            const Float d = Ratio(a.e[0], a.v[0]);
            const Float t = Times(d, c.abs());
            if (!(t <= BoundScales().firstOrderReach)) throw Short();
            const Float value = a.v[0].pow(c, run.Places());
            if (value.isZero()) throw Outside();
            const Coefficients q = run.Quotient(run.Derivative(a), a);
            const Coefficients y = run.Integral(run.Product(q, run.Constant(c, q.Length())), Float(), Float());
            r = run.Exp(y, value, Times(value.abs(), t * BoundScales().margin5 + run.Unit() * Float(4)));
            break;
        }
        case TaylorOp::kExp: r = run.Exp(slot(in.b)); break;
        case TaylorOp::kConstantBasePower: {   // c^a = e^(a ln c)
            const Float lnc = number(in.a).log(run.Places());
            Coefficients lnCoefficients = run.Constant(lnc, slot(in.b).Length());
            lnCoefficients.e[0] = Up(Times(lnc.abs(), run.Unit()) * Float(4));
            lnCoefficients.m[0] = Up(lnc.abs() + lnCoefficients.e[0]);
            r = run.Exp(run.Product(slot(in.b), lnCoefficients));
            break;
        }
        case TaylorOp::kVariablePower: {   // a^b = e^(b ln a), a_0 > 0
            const Coefficients& a = slot(in.a);
            if (a.v[0].sign() <= 0) throw Outside();
            const Float d = Ratio(a.e[0], a.v[0]);
            if (!(d <= BoundScales().firstOrderReach)) throw Short();
            const Float l = a.v[0].log(run.Places());
            const Float lError = d * BoundScales().margin1 + Times(l.abs(), run.Unit()) * Float(4);
            const Coefficients lnA = run.Integral(run.Quotient(run.Derivative(a), a), l, lError);
            r = run.Exp(run.Product(slot(in.b), lnA));
            break;
        }
        case TaylorOp::kLn: {
            const Coefficients& a = slot(in.a);
            if (a.v[0].sign() <= 0) throw Outside();
            const Float d = Ratio(a.e[0], a.v[0]);
            if (!(d <= BoundScales().firstOrderReach)) throw Short();
            const Float l = a.v[0].log(run.Places());
            r = run.Integral(run.Quotient(run.Derivative(a), a), l, d * BoundScales().margin1 + Times(l.abs(), run.Unit()) * Float(4));
            break;
        }
        case TaylorOp::kSin:
        case TaylorOp::kCos:
        case TaylorOp::kTan:
        case TaylorOp::kSinh:
        case TaylorOp::kCosh:
        case TaylorOp::kTanh: {
            const TaylorOp op = ops[k];
            const bool hyperbolic = op == TaylorOp::kSinh || op == TaylorOp::kCosh || op == TaylorOp::kTanh;
            Coefficients s, c;
            const bool sine = op == TaylorOp::kSin || op == TaylorOp::kSinh;
            const bool cosine = op == TaylorOp::kCos || op == TaylorOp::kCosh;
            run.SinCos(slot(in.a), hyperbolic, !cosine, !sine, s, c);
            if (op == TaylorOp::kSin || op == TaylorOp::kSinh) r = std::move(s);
            else if (op == TaylorOp::kCos || op == TaylorOp::kCosh) r = std::move(c);
            else r = run.Quotient(s, c);
            break;
        }
        case TaylorOp::kAtan:
        case TaylorOp::kAsin:
        case TaylorOp::kAcos:
        case TaylorOp::kAsinh:
        case TaylorOp::kAcosh:
        case TaylorOp::kAtanh: {
            // r' = a' g(a): g = 1 / w, w = 1 + a^2, sqrt(1 - a^2), sqrt(1 + a^2), sqrt(a^2 - 1), 1 - a^2
            const TaylorOp op = ops[k];
            const Coefficients& a = slot(in.a);
            const Float& a0 = a.v[0];
            const Coefficients square = run.Product(a, a);
            const Coefficients unit = run.Constant(one, square.Length());
            Coefficients w;
            Float value;
            switch (op) {
            case TaylorOp::kAtan:
                w = run.Sum(unit, square, false);
                value = a0.atan(run.Places());
                break;
            case TaylorOp::kAsin:
            case TaylorOp::kAcos:
                if (!(a0.abs() < one)) throw Outside();
                w = run.Sqrt(run.Sum(unit, square, true));
                value = op == TaylorOp::kAsin ? a0.asin(run.Places()) : a0.acos(run.Places());
                break;
            case TaylorOp::kAsinh:
                w = run.Sqrt(run.Sum(square, unit, false));
                value = a0.asinh(run.Places());
                break;
            case TaylorOp::kAcosh:
                if (!(a0 > one)) throw Outside();
                w = run.Sqrt(run.Sum(square, unit, true));
                value = a0.acosh(run.Places());
                break;
            default:   // atanh
                if (!(a0.abs() < one)) throw Outside();
                w = run.Sum(unit, square, true);
                value = a0.atanh(run.Places());
                break;
            }
            if (w.v[0].sign() <= 0 || !(w.e[0] * Float(2) < w.v[0])) throw Short();
            const Float slope = Ratio(one, w.v[0] - w.e[0]);
            Coefficients q = run.Quotient(run.Derivative(a), w);
            if (op == TaylorOp::kAcos) q = run.Negate(std::move(q));
            r = run.Integral(q, value, run.ValueBound(value, a.e[0], slope));
            break;
        }
        case TaylorOp::kAbs: {
            const Coefficients& a = slot(in.a);
            if (a.v[0].isZero() || !(a.e[0] < a.v[0].abs())) throw Outside();   // a kink may lie there
            r = a.v[0].sign() < 0 ? run.Negate(a) : a;
            break;
        }
        }
        program.Set(in.slot, std::move(r));
    }
    const Coefficients& result = slot(p.m_result);
    if (static_cast<std::size_t>(order) >= result.Length()) return false;
    coefficient = result.v[static_cast<std::size_t>(order)];
    error = result.e[static_cast<std::size_t>(order)];
    return true;
}

bool CompiledExpression::RunTaylor(int variable, const Float& x, int order, int digits, Float& out) {
    if (m_running || order < 1 || digits + kGuardDigits > kLargestWorkDigits) return false;
    std::vector<TaylorOp> ops;
    bool readsAngles = false;
    if (!TaylorEvaluation::Plan(*this, variable, ops, readsAngles)) return false;
    if (readsAngles && Value::m_pEnvironment != nullptr) {
        const int unit = Value::m_pEnvironment->GetAngleUnit();
        if (unit == kDegreesUnit || unit == kGradsUnit) return false;
    }
    const Float limit = PowerOfTen(-digits);
    Float factorial(1);
    for (int k = 2; k <= order; ++k) factorial *= Float(k);
    // (x's own digits are carried exactly: the coefficients are of f about x itself)
    int workDigits = digits + kGuardDigits + order;
    for (int runs = 0; runs < kMaxRuns; ++runs) {
        Float c, error;
        try {
            const fmath::ExceptionalResultsThrow overflowThrows;
            if (!TaylorEvaluation::RunAt(*this, ops, workDigits, x, order, c, error)) return false;
        } catch (const Outside&) {
            return false;
        } catch (const Short&) {
            c = Float();
            error = Float(1);
        } catch (const fmath::ExceptionalResult&) {
            return false;
        } catch (const fmath::DigitCeilingError&) {
            return false;
        }
        if (error.isZero()) {   // exact: a polynomial's coefficient, 0 among them
            out = c * factorial;
            return true;
        }
        if (!c.isZero() && error <= c.abs() * limit) {
            out = (c * factorial).round(digits + kGuardDigits);
            return true;
        }
        if (workDigits >= kLargestWorkDigits) break;
        // the digits the bound lacks, or twice the digits where it cannot tell
        int lacking = workDigits;
        if (!c.isZero()) {
            const Float ratio = Ratio(error, c);
            lacking = std::max(ratio.exponent() + digits + kGuardDigits, kGuardDigits);
        }
        workDigits = std::min(workDigits + lacking, kLargestWorkDigits);
    }
    return false;
}

#else

bool CompiledExpression::RunTaylor(int, const Float&, int, int, Float&) {
    return false;   // the double build's samples serve
}

#endif

}  // namespace ZEL_CORE_NS
