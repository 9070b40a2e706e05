// The compiler replays ReduceList on a list of symbolic items: a symbol is a
// value (its slot) or an item of the tree not reduced yet. Every step that
// ReduceList takes on an item, the compiler takes on its symbol, recording
// the arithmetic as an instruction; the shape's errors are thrown as
// ReduceList throws them.
#include "expressions/CompiledExpression.h"

#include <iterator>
#include <utility>

#include "Errors.h"
#include "ValueInternals.h"
#include "expressions/CompiledInstructions.h"
#include "expressions/ReductionRules.h"
#include "functions/FunctionTables.h"

namespace ZEL_CORE_NS {

// Runs a functional item's method on its argument list (with the methods).
Value RunFunctional(int code, const ExpressionItem& args, ExpressionItem::CalcContext* ctx);

namespace {

struct Symbol {
    int code;
    int slot;                      // >= 0: a value
    const ExpressionItem* item;    // the tree's item while it is not reduced
};

using Items = ExpressionItem::ItemList;

// A shape left to the reduction.
struct Unsupported {};

int ArgumentCount(const Symbol& s) {
    if (s.slot >= 0) return 1;   // a value has no children
    int count = 1;
    for (const ExpressionItem& item : s.item->GetSubexpressions())
        if (item.GetExpressionType() == etComma) ++count;
    return count;
}

// inf, +inf or -inf: an integral's bound, which the method reads unreduced.
bool IsInfinity(Items::const_iterator first, Items::const_iterator last) {
    if (first != last && (first->GetExpressionType() == etUnaryMinus || first->GetExpressionType() == etUnaryPlus))
        ++first;
    return first != last && first->GetExpressionType() == etInfinity && std::next(first) == last;
}

Items::const_iterator NextComma(Items::const_iterator it, Items::const_iterator end) {
    while (it != end && it->GetExpressionType() != etComma) ++it;
    return it;
}

// An integer to a positive integer power that fits 64 bits: Power's integer.
bool IsPowerIn64Bits(const Value& base, const Value& exponent, std::int64_t& power) {
    return base.GetType() == Value::kInteger && exponent.GetType() == Value::kInteger && exponent.GetInt() > 0 &&
           detail::PowerIn64Bits(base.GetInt(), static_cast<std::uint64_t>(exponent.GetInt()), power);
}

// The sum, difference or product of two integers where it fits 64 bits:
// the integer the Value arithmetic gives, without its Values.
bool IntegerResultIn64Bits(int code, const Value& left, const Value& right, std::int64_t& result) {
    if (left.GetType() != Value::kInteger || right.GetType() != Value::kInteger) return false;
    const std::int64_t a = left.GetInt(), b = right.GetInt();
    switch (code) {
    case etPlus: return !__builtin_add_overflow(a, b, &result);
    case etMinus: return !__builtin_sub_overflow(a, b, &result);
    case etMultiply: return !__builtin_mul_overflow(a, b, &result);
    default: return false;
    }
}

// A real squared, far inside the exponent range: Power's product of the
// two Values without its checks and copies (the same rounded product).
bool IsPlainSquare(const Value& base, const Value& exponent) {
#if ZEL_CORE_IS_AP
    constexpr int kFarInside = MAPM::kMaxExponent / 4;
    if (base.GetType() != Value::kReal || exponent.GetType() != Value::kInteger || exponent.GetInt() != 2) return false;
    const int e = base.GetFloat().exponent();
    return e < kFarInside && e > -kFarInside;
#else
    (void)base;
    (void)exponent;
    return false;   // the double build squares with the library's pow
#endif
}

}  // namespace

class ExpressionCompiler {
public:
    // shapeOnly: only the shape's errors are wanted; nothing is recorded.
    // checkOperands: the functionals' operand lists are checked too.
    ExpressionCompiler(CompiledExpression& program, bool shapeOnly, bool checkOperands)
        : m_program(program), m_shapeOnly(shapeOnly), m_checkOperands(checkOperands) {}

    // The slot of the value of a non-empty list of items.
    int CompileList(Items::const_iterator first, Items::const_iterator last);

private:
    int NewSlot(bool constant) {
        if (m_shapeOnly) return m_slotCount++;
        m_program.m_slots.emplace_back();
        m_program.m_constant.push_back(constant);
        return static_cast<int>(m_program.m_slots.size()) - 1;
    }
    int Emit(Op op, int code, int a = 0, int b = 0, int c = 0, const void* source = nullptr) {
        const int slot = NewSlot(false);
        if (!m_shapeOnly) m_program.m_code.push_back({op, code, slot, a, b, c, source});
        return slot;
    }
    int AddOperands(const std::vector<int>& slots) {
        const int start = static_cast<int>(m_program.m_operandLists.size());
        if (!m_shapeOnly) m_program.m_operandLists.insert(m_program.m_operandLists.end(), slots.begin(), slots.end());
        return start;
    }
    Symbol MakeSymbol(const ExpressionItem& item);
    // The slot of a sign applied to a constant number, made once here (it
    // cannot fail); -1 for any other operand.
    int FoldedSign(int code, int operand) {
        if (m_shapeOnly || (code != etUnaryMinus && code != etUnaryPlus)) return -1;
        if (!m_program.m_constant[static_cast<std::size_t>(operand)]) return -1;
        Value value = m_program.m_slots[static_cast<std::size_t>(operand)];
        if (value.IsNotNumber()) return -1;
        if (code == etUnaryMinus) value = Negate(value);
        const int slot = NewSlot(true);
        m_program.m_slots[static_cast<std::size_t>(slot)] = std::move(value);
        return slot;
    }
    void ReduceOperand(Symbol& s);
    int CompileVector(const ExpressionItem& vector);
    // Compiles the first n arguments of a list as the argument taker takes
    // them; returns the operand list's start.
    int CompileArguments(const ExpressionItem& list, int n);
    void CheckFunctionalArguments(const Symbol& args);

    CompiledExpression& m_program;
    bool m_shapeOnly;
    bool m_checkOperands;
    int m_slotCount = 0;
    std::vector<Symbol> m_stack;   // the symbols of the lists being compiled
};

Symbol ExpressionCompiler::MakeSymbol(const ExpressionItem& item) {
    const int code = item.GetExpressionType();
    if (code != etValue) return {code, -1, &item};
    const int slot = NewSlot(true);
    if (!m_shapeOnly) m_program.m_slots[static_cast<std::size_t>(slot)] = static_cast<const Value&>(item);
    return {etValue, slot, nullptr};
}

// What Calculate does to an item that is an operand.
void ExpressionCompiler::ReduceOperand(Symbol& s) {
    if (s.slot >= 0) return;
    const int code = s.code;
    int slot = -1;
    if (code >= etVarX && code <= etVarK) {
        slot = Emit(Op::kVariable, code, code - etVarX);
    } else if (code == etVector) {
        slot = CompileVector(*s.item);
    } else if (code == etList) {
        const Items& items = s.item->GetSubexpressions();
        if (items.empty()) return;
        slot = CompileList(items.begin(), items.end());
    } else if (IsRegister(code)) {
        slot = Emit(Op::kRegister, code, code - etRegisterFirst);
    } else if (code >= etParameterFirst && code <= etParameterLast) {
        slot = Emit(Op::kParameter, code, code - etParameterFirst);
    } else {
        return;
    }
    s = {etValue, slot, nullptr};
}

int ExpressionCompiler::CompileArguments(const ExpressionItem& list, int n) {
    const Items& items = list.GetSubexpressions();
    std::vector<int> slots;
    slots.reserve(static_cast<std::size_t>(n));
    auto next = items.begin();
    for (int i = 0; i < n; ++i) {
        if (next == items.end()) ThrowError(msgInvalidArguments);
        const auto first = next;
        const auto last = NextComma(std::next(first), items.end());
        // An empty argument (its first item a comma) shares the next one's items.
        if (first->GetExpressionType() == etComma) next = std::next(first);
        else next = last == items.end() ? last : std::next(last);
        slots.push_back(CompileList(first, last));
    }
    return AddOperands(slots);
}

int ExpressionCompiler::CompileVector(const ExpressionItem& vector) {
    const Symbol s{etVector, -1, &vector};
    const int count = ArgumentCount(s);
    const int start = CompileArguments(vector, count);
    return Emit(Op::kVector, etVector, start, count);
}

void ExpressionCompiler::CheckFunctionalArguments(const Symbol& args) {
    if (!m_checkOperands || args.slot >= 0) return;
    const int code = args.code;
    if (code != etList && code != etVector) return;
    const Items& items = args.item->GetSubexpressions();
    // Each argument as ArgList_GetExpression reads it.
    auto first = items.begin();
    while (first != items.end()) {
        const auto last = NextComma(std::next(first), items.end());
        if (!IsInfinity(first, last)) {
            CompiledExpression scratch;
            ExpressionCompiler(scratch, true, true).CompileList(first, last);
        }
        first = last == items.end() ? last : std::next(last);
    }
}

int ExpressionCompiler::CompileList(Items::const_iterator first, Items::const_iterator last) {
    // This list's symbols are the top of the stack: a nested list pushes its
    // own above them and pops them before it returns. Indexes, not
    // references: a push may move the stack.
    const std::size_t base = m_stack.size();
    for (auto it = first; it != last; ++it) m_stack.push_back(MakeSymbol(*it));
    const auto count = [&] { return m_stack.size() - base; };
    const auto at = [&](std::size_t i) -> Symbol& { return m_stack[base + i]; };
    const auto isSingleValue = [&] { return count() == 1 && at(0).slot >= 0; };
    const auto reduceOperand = [&](std::size_t i) {
        Symbol s = at(i);
        ReduceOperand(s);
        at(i) = s;
    };

    // 1. Operands, as ReduceList takes them.
    std::size_t i = count() >= 2 && IsAssignment(at(1).code) ? 2 : 0;
    for (; i < count(); ++i) {
        if (IsFunctionalOrMultiargCode(at(i).code) || at(i).code == etCall) {
            if (i + 1 == count()) ThrowError(msgInvalidExpression);
            ++i;
        } else {
            reduceOperand(i);
        }
    }

    // 2-4. The walks.
    const WalkOrder& order = Order();
    WalkCodes walkCodes;
    for (std::size_t k = 0; k < count(); ++k)
        if (at(k).slot < 0) walkCodes.Add(at(k).code);
    walkCodes.Sort();
    const auto requireValue = [&](std::size_t k, bool exists) {
        if (!exists || at(k).slot < 0) ThrowError(msgInvalidExpression);
    };
    // Each walk reads the symbols left to right and writes the reduced list
    // over them (an operand consumed is skipped, a result written in its
    // operator's or left operand's place): linear in the list's length.
    for (int w = 0; w < walkCodes.Count() && !isSingleValue(); ++w) {
        const int code = walkCodes.Code(w);
        const std::size_t n = count();
        std::size_t out = 0;
        // the last symbol written (a left operand) and the next one read (a right operand)
        const auto requireLeft = [&] { requireValue(out - 1, out > 0); };
        for (std::size_t op = 0; op < n; ++op) {
            if (at(op).slot >= 0 || at(op).code != code) {
                if (out != op) at(out) = at(op);
                ++out;
                continue;
            }
            const bool hasNext = op + 1 < n;
            int slot;
            bool replacesLeft = false;   // the result takes its left operand's place
            if (const OneArgFunctionRecord* record = order.oneArg[code]) {
                requireValue(op + 1, hasNext);
                slot = Emit(Op::kFunction1, code, at(op + 1).slot, 0, 0, record);
                ++op;
            } else if (const MultiArgFunctionRecord* record = order.multiArg[code]) {
                if (!hasNext) ThrowError(msgInvalidExpression);
                const int arity = order.arity[code];
                const Symbol list = at(op + 1);
                if (ArgumentCount(list) != arity) ThrowArgumentCount(order, code);
                const int operands = CompileArguments(*list.item, arity);
                slot = Emit(Op::kFunctionN, code, operands, arity, 0, record);
                ++op;
            } else if (code <= etSumK) {
                if (!hasNext) ThrowError(msgInvalidExpression);
                const Symbol args = at(op + 1);
                if (args.item == nullptr) throw Unsupported();   // a value: the method reads no list
                CheckFunctionalArguments(args);
                slot = Emit(Op::kFunctional, code, 0, 0, 0, args.item);
                ++op;
            } else if (code == etCall) {
                const Items& call = at(op).item->GetSubexpressions();
                if (!hasNext || call.empty()) ThrowError(msgInvalidExpression);
                const Items& bodyItems = call.front().GetSubexpressions();
                if (call.front().GetExpressionType() != etList || bodyItems.empty()) throw Unsupported();
                std::unique_ptr<CompiledExpression> body;
                if (m_shapeOnly) CompileList(bodyItems.begin(), bodyItems.end());
                else if (!(body = CompiledExpression::Compile(call.front(), m_checkOperands))) throw Unsupported();
                const int arguments = ArgumentCount(at(op + 1));
                int start;
                if (arguments < 2) {
                    reduceOperand(op + 1);
                    if (at(op + 1).slot < 0) throw Unsupported();   // the item's own value part
                    start = AddOperands({at(op + 1).slot});
                } else {
                    start = CompileArguments(*at(op + 1).item, arguments);
                }
                m_program.m_bodies.push_back(std::move(body));
                slot = Emit(Op::kCall, code, static_cast<int>(m_program.m_bodies.size()) - 1, start, arguments);
                ++op;
            } else if (code == etVector) {
                slot = CompileVector(*at(op).item);
            } else if (IsAssignment(code)) {
                if (out == 0 || at(out - 1).slot >= 0 || !IsRegister(at(out - 1).code)) ThrowError(msgAssignNeedsRegister);
                const int index = at(out - 1).code - etRegisterFirst;
                requireValue(op + 1, hasNext);
                slot = Emit(Op::kAssign, code, index, at(op + 1).slot);
                replacesLeft = true;
                ++op;
            } else if (code == etBitNot || code == etUnaryMinus || code == etUnaryPlus) {
                requireValue(op + 1, hasNext);
                slot = FoldedSign(code, at(op + 1).slot);
                if (slot < 0) slot = Emit(Op::kUnary, code, at(op + 1).slot);
                ++op;
            } else if (code == etFactorial || code == etFactorial2) {
                requireLeft();
                slot = Emit(Op::kUnary, code, at(out - 1).slot);
                replacesLeft = true;
            } else {
                requireValue(op + 1, hasNext);
                requireLeft();
                slot = Emit(Op::kBinary, code, at(out - 1).slot, at(op + 1).slot);
                replacesLeft = true;
                ++op;
            }
            if (!replacesLeft) ++out;
            at(out - 1) = {etValue, slot, nullptr};
        }
        m_stack.resize(base + out);
    }

    // 5. One value must be left.
    if (!isSingleValue()) ThrowError(msgInvalidExpression);
    const int result = at(0).slot;
    m_stack.resize(base);
    return result;
}

CompiledExpression::CompiledExpression() = default;
CompiledExpression::~CompiledExpression() = default;

std::unique_ptr<CompiledExpression> CompiledExpression::Compile(const ExpressionItem& list, bool checkOperands) {
    const Items& items = list.GetSubexpressions();
    if (list.GetExpressionType() != etList || items.empty()) return nullptr;
    std::unique_ptr<CompiledExpression> program(new CompiledExpression());
    try {
        program->m_result =
            ExpressionCompiler(*program, false, checkOperands).CompileList(items.begin(), items.end());
    } catch (const Unsupported&) {
        return nullptr;
    }
    program->FindQuotientTail();
    return program;
}

void CompiledExpression::CheckShape(const ExpressionItem& list) {
    const Items& items = list.GetSubexpressions();
    if (list.GetExpressionType() != etList || items.empty()) return;
    CompiledExpression scratch;
    try {
        ExpressionCompiler(scratch, true, true).CompileList(items.begin(), items.end());
    } catch (const Unsupported&) {
    }
}

// The result is the last instruction's, a division; its divisor the power
// just before it (a slot of its own: no other instruction reads it).
void CompiledExpression::FindQuotientTail() {
    const std::size_t n = m_code.size();
    if (n == 0) return;
    const Instruction& last = m_code[n - 1];
    if (last.op != Op::kBinary || last.code != etDivide || last.slot != m_result) return;
    m_quotientTail = QuotientTail::kDivision;
    if (n >= 2) {
        const Instruction& power = m_code[n - 2];
        if (power.op == Op::kBinary && power.code == etPower && power.slot == last.b)
            m_quotientTail = QuotientTail::kDivisionByPower;
    }
}

namespace {
std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}
}  // namespace

bool CompiledExpression::QuotientOperands(IntegerQuotient& q) const {
    const Instruction& division = m_code.back();
    const Value& numerator = m_slots[static_cast<std::size_t>(division.a)];
    if (numerator.GetType() != Value::kInteger) return false;
    bool negativeDenominator;
    if (m_quotientTail == QuotientTail::kDivisionByPower) {
#ifdef __SIZEOF_INT128__
        const Instruction& power = m_code[m_code.size() - 2];
        const Value& base = m_slots[static_cast<std::size_t>(power.a)];
        const Value& exponent = m_slots[static_cast<std::size_t>(power.b)];
        if (base.GetType() != Value::kInteger || exponent.GetType() != Value::kInteger || exponent.GetInt() <= 0)
            return false;
        const std::uint64_t n = static_cast<std::uint64_t>(exponent.GetInt());
        unsigned __int128 p = 0;
        if (!detail::PowerIn128Bits(base.GetInt(), n, p) || p == 0 || p >> 125 != 0) return false;
        q.denominatorHigh = static_cast<std::uint64_t>(p >> 64);
        q.denominatorLow = static_cast<std::uint64_t>(p);
        negativeDenominator = base.GetInt() < 0 && (n & 1) != 0;
#else
        return false;
#endif
    } else {
        const Value& denominator = m_slots[static_cast<std::size_t>(division.b)];
        if (denominator.GetType() != Value::kInteger || denominator.GetInt() == 0) return false;
        q.denominatorHigh = 0;
        q.denominatorLow = Magnitude(denominator.GetInt());
        negativeDenominator = denominator.GetInt() < 0;
    }
    q.numerator = Magnitude(numerator.GetInt());
    q.negative = (numerator.GetInt() < 0) != negativeDenominator;
    return true;
}

namespace {
struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    ~RunningFlag() { flag = false; }
};
}  // namespace

// The result of a constant alone stays for the next run.
Value CompiledExpression::TakeResult() {
    Value& result = m_slots[static_cast<std::size_t>(m_result)];
    if (m_constant[static_cast<std::size_t>(m_result)]) return result;
    return std::move(result);
}

Value CompiledExpression::Run(CalcContext* ctx) {
    if (m_running) {
        // A run inside a run of the same program: slots of its own.
        std::vector<Value> slots(m_slots);
        Execute(slots, ctx, 0, m_code.size());
        return std::move(slots[static_cast<std::size_t>(m_result)]);
    }
    RunningFlag running(m_running);
    Execute(m_slots, ctx, 0, m_code.size());
    return TakeResult();
}

void CompiledExpression::RunInto(CalcContext* ctx, TermSink& sink) {
    if (m_quotientTail == QuotientTail::kNone || m_running) {
        sink.Add(Run(ctx));
        return;
    }
    RunningFlag running(m_running);
    const std::size_t stop = m_code.size() - (m_quotientTail == QuotientTail::kDivisionByPower ? 2 : 1);
    Execute(m_slots, ctx, 0, stop);
    IntegerQuotient q;
    if (QuotientOperands(q) && sink.Take(q)) return;
    Execute(m_slots, ctx, stop, m_code.size());
    sink.Add(TakeResult());
}

void CompiledExpression::Execute(std::vector<Value>& slots, CalcContext* ctx, std::size_t begin, std::size_t end) {
    // A constant is copied where the operation takes its operand by value.
    const auto owned = [&](int slot) -> Value {
        Value& v = slots[static_cast<std::size_t>(slot)];
        return m_constant[static_cast<std::size_t>(slot)] ? Value(v) : std::move(v);
    };
    for (std::size_t at = begin; at < end; ++at) {
        const Instruction& in = m_code[at];
        Value& out = slots[static_cast<std::size_t>(in.slot)];
        switch (in.op) {
        case Op::kVariable:
            switch (in.a) {
            case 0: out = Value(ctx->x); break;
            case 1: out = Value(ctx->t); break;
            case 2: out = Value(ctx->z); break;
            case 3: out.Set(ctx->n); break;
            case 4: out.Set(ctx->m); break;
            default: out.Set(ctx->k); break;
            }
            break;
        case Op::kRegister: out = Register(in.a); break;
        case Op::kParameter:
            if (static_cast<std::size_t>(in.a) >= ctx->args.size()) ThrowError(msgTooFewParameters);
            out = ctx->args[static_cast<std::size_t>(in.a)];
            break;
        case Op::kVector: {
            std::vector<Value> elements;
            elements.reserve(static_cast<std::size_t>(in.b));
            for (int i = 0; i < in.b; ++i) elements.push_back(owned(m_operandLists[static_cast<std::size_t>(in.a + i)]));
            Value v;
            v.SetType(Value::kVector);
            v.GetVector().swap(elements);
            out = std::move(v);
            break;
        }
        case Op::kFunction1:
            out = static_cast<const OneArgFunctionRecord*>(in.source)->function(owned(in.a));
            break;
        case Op::kFunctionN: {
            Value args[4];
            for (int i = 0; i < in.b; ++i) args[i] = owned(m_operandLists[static_cast<std::size_t>(in.a + i)]);
            out = static_cast<const MultiArgFunctionRecord*>(in.source)->Call(args);
            break;
        }
        case Op::kFunctional:
            out = RunFunctional(in.code, *static_cast<const ExpressionItem*>(in.source), ctx);
            break;
        case Op::kCall: {
            CalcContext callee(*ctx);   // the caller's variables, no arguments
            callee.args.reserve(static_cast<std::size_t>(in.c));
            for (int i = 0; i < in.c; ++i) callee.args.push_back(owned(m_operandLists[static_cast<std::size_t>(in.b + i)]));
            out = m_bodies[static_cast<std::size_t>(in.a)]->Run(&callee);
            break;
        }
        case Op::kUnary: {
            Value operand = owned(in.a);
            out = ApplyUnary(in.code, operand);
            break;
        }
        case Op::kBinary: {
            Value& left = slots[static_cast<std::size_t>(in.a)];
            Value& right = slots[static_cast<std::size_t>(in.b)];
            std::int64_t power = 0, integer = 0;
            if (in.code == etPower && IsPowerIn64Bits(left, right, power)) {
                out.Set(power);   // what Power gives, without its Values
            } else if (in.code == etPower && IsPlainSquare(left, right)) {
                Value base = left;
                base.Round();   // as Power rounds its operands
                out = base * base;
            } else if (IntegerResultIn64Bits(in.code, left, right, integer)) {
                out.Set(integer);
            } else if (in.code == etPower || in.code == etRoot || in.code == etPolar) {
                // The power and the root take their operands, the polar form casts them.
                Value l = owned(in.a), r = owned(in.b);
                out = ApplyBinary(in.code, l, r);
            } else {
                out = ApplyBinary(in.code, left, right);
            }
            break;
        }
        case Op::kAssign: {
            const Value& v = slots[static_cast<std::size_t>(in.b)];
            Value& reg = Register(in.a);
            switch (in.code) {
            case etAssign: reg = v; break;
            case etMulAssign: reg *= v; break;
            case etDivAssign: reg /= v; break;
            case etAddAssign: reg += v; break;
            default: reg -= v; break;
            }
            out = reg;
            Registers().RegisterChanged(in.a);
            break;
        }
        }
    }
}

}  // namespace ZEL_CORE_NS
