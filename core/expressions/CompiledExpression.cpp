// The compiler replays ReduceList on a list of symbolic items: a symbol is a
// value (its slot) or an item of the tree not reduced yet. Every step that
// ReduceList takes on an item, the compiler takes on its symbol, recording
// the arithmetic as an instruction; the shape's errors are thrown as
// ReduceList throws them.
#include "expressions/CompiledExpression.h"

#include <bitset>
#include <iterator>
#include <list>
#include <utility>

#include "Errors.h"
#include "ValueInternals.h"
#include "expressions/ReductionRules.h"
#include "functions/FunctionTables.h"

namespace ZEL_CORE_NS {

// Runs a functional item's method on its argument list (with the methods).
Value RunFunctional(int code, const ExpressionItem& args, ExpressionItem::CalcContext* ctx);

enum class Op : unsigned char {
    kVariable,    // slot = variable a (0 x, 1 t, 2 z, 3 n, 4 m, 5 k)
    kRegister,    // slot = register a
    kParameter,   // slot = argument a of the user function
    kVector,      // slot = {the slots of operand list a, count b}
    kFunction1,   // slot = one-argument function(a)
    kFunctionN,   // slot = multi-argument function(operand list a)
    kFunctional,  // slot = functional code on the argument list source
    kCall,        // slot = body a run with operand list b (count c)
    kUnary,       // slot = code a
    kBinary,      // slot = a code b
    kAssign,      // slot = register a (code) value b
};

struct CompiledExpression::Instruction {
    Op op;
    int code;
    int slot;
    int a, b, c;
    const void* source;   // the function record or the functional's argument list
};

namespace {

struct Symbol {
    int code;
    int slot;                      // >= 0: a value
    const ExpressionItem* item;    // the tree's item while it is not reduced
};

using Symbols = std::list<Symbol>;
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

bool IsSingleValue(const Symbols& symbols) { return symbols.size() == 1 && symbols.front().slot >= 0; }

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

}  // namespace

class ExpressionCompiler {
public:
    ExpressionCompiler(CompiledExpression& program, bool checkFunctionals)
        : m_program(program), m_checkFunctionals(checkFunctionals) {}

    // The slot of the value of a non-empty list of items.
    int CompileList(Items::const_iterator first, Items::const_iterator last);

private:
    int NewSlot(bool constant) {
        m_program.m_slots.emplace_back();
        m_program.m_constant.push_back(constant);
        return static_cast<int>(m_program.m_slots.size()) - 1;
    }
    int Emit(Op op, int code, int a = 0, int b = 0, int c = 0, const void* source = nullptr) {
        const int slot = NewSlot(false);
        m_program.m_code.push_back({op, code, slot, a, b, c, source});
        return slot;
    }
    Symbol MakeSymbol(const ExpressionItem& item);
    void ReduceOperand(Symbol& s);
    int CompileVector(const ExpressionItem& vector);
    // Compiles the first n arguments of a list as the argument taker takes
    // them; returns the operand list's start.
    int CompileArguments(const ExpressionItem& list, int n);
    void CheckFunctionalArguments(const Symbol& args);

    CompiledExpression& m_program;
    bool m_checkFunctionals;
};

Symbol ExpressionCompiler::MakeSymbol(const ExpressionItem& item) {
    const int code = item.GetExpressionType();
    if (code != etValue) return {code, -1, &item};
    const int slot = NewSlot(true);
    m_program.m_slots[static_cast<std::size_t>(slot)] = static_cast<const Value&>(item);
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
    const int start = static_cast<int>(m_program.m_operandLists.size());
    m_program.m_operandLists.insert(m_program.m_operandLists.end(), slots.begin(), slots.end());
    return start;
}

int ExpressionCompiler::CompileVector(const ExpressionItem& vector) {
    const Symbol s{etVector, -1, &vector};
    const int count = ArgumentCount(s);
    const int start = CompileArguments(vector, count);
    return Emit(Op::kVector, etVector, start, count);
}

void ExpressionCompiler::CheckFunctionalArguments(const Symbol& args) {
    if (!m_checkFunctionals || args.slot >= 0) return;
    const int code = args.code;
    if (code != etList && code != etVector) return;
    const Items& items = args.item->GetSubexpressions();
    // Each argument as ArgList_GetExpression reads it.
    auto first = items.begin();
    while (first != items.end()) {
        const auto last = NextComma(std::next(first), items.end());
        if (!IsInfinity(first, last)) {
            CompiledExpression scratch;
            ExpressionCompiler(scratch, true).CompileList(first, last);
        }
        first = last == items.end() ? last : std::next(last);
    }
}

int ExpressionCompiler::CompileList(Items::const_iterator first, Items::const_iterator last) {
    Symbols symbols;
    for (auto it = first; it != last; ++it) symbols.push_back(MakeSymbol(*it));

    // 1. Operands, as ReduceList takes them.
    auto it = symbols.begin();
    if (symbols.size() >= 2 && IsAssignment(std::next(it)->code)) std::advance(it, 2);
    for (; it != symbols.end(); ++it) {
        if (IsFunctionalOrMultiargCode(it->code) || it->code == etCall) {
            if (std::next(it) == symbols.end()) ThrowError(msgInvalidExpression);
            ++it;
        } else {
            ReduceOperand(*it);
        }
    }

    // 2-4. The walks.
    const WalkOrder& order = Order();
    std::bitset<kCodeCount> present;
    for (const Symbol& s : symbols)
        if (s.slot < 0 && s.code >= 0 && s.code < kCodeCount) present.set(static_cast<std::size_t>(s.code));
    int codes[kCodeCount];
    const int walks = SortedWalkCodes(present, codes);
    const auto rightValue = [&](Symbols::iterator op) {
        const auto right = std::next(op);
        if (right == symbols.end() || right->slot < 0) ThrowError(msgInvalidExpression);
        return right;
    };
    const auto leftValue = [&](Symbols::iterator op) {
        if (op == symbols.begin() || std::prev(op)->slot < 0) ThrowError(msgInvalidExpression);
        return std::prev(op);
    };
    for (int w = 0; w < walks && !IsSingleValue(symbols); ++w) {
        const int code = codes[w];
        for (auto op = symbols.begin(); op != symbols.end(); ++op) {
            if (op->slot >= 0 || op->code != code) continue;
            int slot;
            if (const OneArgFunctionRecord* record = order.oneArg[code]) {
                const auto right = rightValue(op);
                slot = Emit(Op::kFunction1, code, right->slot, 0, 0, record);
                symbols.erase(right);
            } else if (const MultiArgFunctionRecord* record = order.multiArg[code]) {
                const auto list = std::next(op);
                if (list == symbols.end()) ThrowError(msgInvalidExpression);
                const int n = order.arity[code];
                if (ArgumentCount(*list) != n) ThrowArgumentCount(order, code);
                slot = Emit(Op::kFunctionN, code, CompileArguments(*list->item, n), n, 0, record);
                symbols.erase(list);
            } else if (code <= etSumK) {
                const auto args = std::next(op);
                if (args == symbols.end()) ThrowError(msgInvalidExpression);
                if (args->item == nullptr) throw Unsupported();   // a value: the method reads no list
                CheckFunctionalArguments(*args);
                slot = Emit(Op::kFunctional, code, 0, 0, 0, args->item);
                symbols.erase(args);
            } else if (code == etCall) {
                const auto args = std::next(op);
                const Items& call = op->item->GetSubexpressions();
                if (args == symbols.end() || call.empty()) ThrowError(msgInvalidExpression);
                std::unique_ptr<CompiledExpression> body = CompiledExpression::Compile(call.front());
                if (!body) throw Unsupported();
                const int count = ArgumentCount(*args);
                int start;
                if (count < 2) {
                    ReduceOperand(*args);
                    if (args->slot < 0) throw Unsupported();   // the item's own value part
                    start = static_cast<int>(m_program.m_operandLists.size());
                    m_program.m_operandLists.push_back(args->slot);
                } else {
                    start = CompileArguments(*args->item, count);
                }
                m_program.m_bodies.push_back(std::move(body));
                slot = Emit(Op::kCall, code, static_cast<int>(m_program.m_bodies.size()) - 1, start, count);
                symbols.erase(args);
            } else if (code == etVector) {
                slot = CompileVector(*op->item);
            } else if (IsAssignment(code)) {
                if (op == symbols.begin()) ThrowError(msgAssignNeedsRegister);
                const auto left = std::prev(op);
                if (left->slot >= 0 || !IsRegister(left->code)) ThrowError(msgAssignNeedsRegister);
                const int index = left->code - etRegisterFirst;
                symbols.erase(left);
                const auto right = rightValue(op);
                slot = Emit(Op::kAssign, code, index, right->slot);
                symbols.erase(right);
            } else if (code == etBitNot || code == etUnaryMinus || code == etUnaryPlus) {
                const auto right = rightValue(op);
                slot = Emit(Op::kUnary, code, right->slot);
                symbols.erase(right);
            } else if (code == etFactorial || code == etFactorial2) {
                const auto left = leftValue(op);
                slot = Emit(Op::kUnary, code, left->slot);
                symbols.erase(left);
            } else {
                const auto right = rightValue(op);
                const auto left = leftValue(op);
                slot = Emit(Op::kBinary, code, left->slot, right->slot);
                symbols.erase(left);
                symbols.erase(right);
            }
            *op = {etValue, slot, nullptr};
        }
    }

    // 5. One value must be left.
    if (!IsSingleValue(symbols)) ThrowError(msgInvalidExpression);
    return symbols.front().slot;
}

CompiledExpression::CompiledExpression() = default;
CompiledExpression::~CompiledExpression() = default;

std::unique_ptr<CompiledExpression> CompiledExpression::Compile(const ExpressionItem& list) {
    const Items& items = list.GetSubexpressions();
    if (list.GetExpressionType() != etList || items.empty()) return nullptr;
    std::unique_ptr<CompiledExpression> program(new CompiledExpression());
    try {
        program->m_result = ExpressionCompiler(*program, false).CompileList(items.begin(), items.end());
    } catch (const Unsupported&) {
        return nullptr;
    }
    return program;
}

void CompiledExpression::CheckShape(const ExpressionItem& list) {
    const Items& items = list.GetSubexpressions();
    if (list.GetExpressionType() != etList || items.empty()) return;
    CompiledExpression scratch;
    try {
        ExpressionCompiler(scratch, true).CompileList(items.begin(), items.end());
    } catch (const Unsupported&) {
    }
}

Value CompiledExpression::Run(CalcContext* ctx) {
    if (m_running) {
        // A run inside a run of the same program: slots of its own.
        std::vector<Value> slots(m_slots);
        Execute(slots, ctx);
        return std::move(slots[static_cast<std::size_t>(m_result)]);
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_running);
    Execute(m_slots, ctx);
    // The result of a constant alone stays for the next run.
    if (m_constant[static_cast<std::size_t>(m_result)]) return m_slots[static_cast<std::size_t>(m_result)];
    return std::move(m_slots[static_cast<std::size_t>(m_result)]);
}

void CompiledExpression::Execute(std::vector<Value>& slots, CalcContext* ctx) {
    // A constant is copied where the operation takes its operand by value.
    const auto owned = [&](int slot) -> Value {
        Value& v = slots[static_cast<std::size_t>(slot)];
        return m_constant[static_cast<std::size_t>(slot)] ? Value(v) : std::move(v);
    };
    for (const Instruction& in : m_code) {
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
            std::int64_t power;
            if (in.code == etPower && IsPowerIn64Bits(left, right, power)) {
                out.Set(power);   // what Power gives, without its Values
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
