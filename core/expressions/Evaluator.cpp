// Calculate: reduces a parsed tree in place. A list is reduced by a fixed
// sequence of walks over its children: operands first, then the built-in
// functions through the dispatch tables (one-argument functions, then those
// of two, three and four arguments, each table from its last row to its
// first), then functionals, calls and operators in the ascending order of
// their codes. That order is the language's precedence.
#include "CoreConfig.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string>
#include <utility>

#include "Errors.h"
#include "MemoryExhaustion.h"
#include "expressions/ArgumentCursor.h"
#include "expressions/CompiledExpression.h"
#include "expressions/ExpressionItem.h"
#include "expressions/ReductionRules.h"
#include "functions/EntryContract.h"
#include "functions/FunctionTables.h"

namespace ZEL_CORE_NS {

namespace {

bool IsSingleValue(const ExpressionItem::ItemList& items) {
    return items.size() == 1 && items.front().GetExpressionType() == etValue;
}

}  // namespace

void ExpressionItem::Calculate() {
    CalcContext ctx;
    CoreMemory::WithMemoryAsError([&] {
        // A malformed expression is refused before anything in it is evaluated.
        CompiledExpression::CheckShape(*this);
        Calculate(&ctx);
    });
}

void ExpressionItem::Calculate(const Float& x) {
    CalcContext ctx;
    ctx.x = x;
    CoreMemory::WithMemoryAsError([&] { Calculate(&ctx); });
}

void ExpressionItem::Calculate(CalcContext* ctx) {
    switch (m_type) {
    case etVarX: TakeResult(Value(ctx->x)); break;
    case etVarT: TakeResult(Value(ctx->t)); break;
    case etVarZ: TakeResult(Value(ctx->z)); break;
    case etVarN: TakeResult(Value(static_cast<long long>(ctx->n))); break;
    case etVarM: TakeResult(Value(static_cast<long long>(ctx->m))); break;
    case etVarK: TakeResult(Value(static_cast<long long>(ctx->k))); break;
    case etVector: CalcVector(ctx); break;
    case etList:
        if (!m_items.empty()) ReduceList(ctx);
        break;
    default:
        if (IsRegister(m_type)) {
            SetValue(Register(m_type - etRegisterFirst));
        } else if (m_type >= etParameterFirst && m_type <= etParameterLast) {
            const std::size_t i = static_cast<std::size_t>(m_type - etParameterFirst);
            if (i >= ctx->args.size()) ThrowError(msgTooFewParameters);
            SetValue(ctx->args[i]);
        }
        break;
    }
}

void ExpressionItem::CalcVector(CalcContext* ctx) {
    const int count = ArgList_GetCount();
    std::vector<Value> elements;
    elements.reserve(static_cast<std::size_t>(count));
    ArgumentTaker arguments(*this);
    ExpressionItem element;
    for (int i = 0; i < count; ++i) {
        arguments.TakeNext(element);
        element.Calculate(ctx);
        elements.push_back(std::move(static_cast<Value&>(element)));
    }
    m_items.clear();
    SetType(kVector);
    GetVector().swap(elements);
    m_type = etValue;
}

Value ExpressionItem::GetRightOperand(ItemList::iterator it) {
    const auto right = RightOperandOf(it);
    Value v(std::move(static_cast<Value&>(*right)));
    m_items.erase(right);
    return v;
}

int ExpressionItem::GetLValue(ItemList::iterator it) {
    if (it == m_items.begin()) ThrowError(msgAssignNeedsRegister);
    const auto left = std::prev(it);
    if (!IsRegister(left->m_type)) ThrowError(msgAssignNeedsRegister);
    const int index = left->m_type - etRegisterFirst;
    m_items.erase(left);
    return index;
}

bool ExpressionItem::GetArguments(ItemList::iterator it, Value* args, int n, CalcContext* ctx) {
    const auto list = std::next(it);
    if (list == m_items.end()) ThrowError(msgInvalidExpression);
    if (list->ArgList_GetCount() != n) return false;
    ArgumentTaker arguments(*list);
    ExpressionItem argument;
    for (int i = 0; i < n; ++i) {
        arguments.TakeNext(argument);
        argument.Calculate(ctx);
        args[i] = std::move(static_cast<Value&>(argument));
    }
    m_items.erase(list);
    return true;
}

void ExpressionItem::TakeResult(Value&& v) noexcept {
    Value::operator=(std::move(v));
    m_items.clear();   // a call's body
    m_type = etValue;
}

void ExpressionItem::ReduceList(CalcContext* ctx) {
    // 1. Operands: sub-lists, variables, registers, parameters and vectors
    // become values. The argument list after a multi-argument function, a
    // functional or a call stays as it is, and so do a register and the
    // assignment written right after it.
    auto it = m_items.begin();
    if (m_items.size() >= 2 && IsAssignment(std::next(it)->m_type)) std::advance(it, 2);
    for (; it != m_items.end(); ++it) {
        if (IsFunctionalOrMultiargCode(it->m_type) || it->m_type == etCall) {
            if (std::next(it) == m_items.end()) ThrowError(msgInvalidExpression);
            ++it;
        } else {
            it->Calculate(ctx);
        }
    }

    // 2-4. One walk per code present, in the order of the walks: one-argument
    // functions, then multi-argument functions, then functionals, calls and
    // operators. A walk stops early once a single value is left.
    const WalkOrder& order = Order();
    WalkCodes walkCodes;
    for (const ExpressionItem& item : m_items) walkCodes.Add(item.m_type);
    walkCodes.Sort();
    for (int w = 0; w < walkCodes.Count() && !IsSingleValue(m_items); ++w) {
        const int code = walkCodes.Code(w);
        if (const OneArgFunctionRecord* record = order.oneArg[code]) {
            // Functions of one argument take the value on their right.
            for (auto f = m_items.begin(); f != m_items.end(); ++f) {
                if (f->m_type != code) continue;
                Value arg = GetRightOperand(f);
                f->TakeResult(record->function(std::move(arg)));
            }
        } else if (const MultiArgFunctionRecord* record = order.multiArg[code]) {
            // Functions of two to four arguments take the bracketed list on their right.
            const int n = order.arity[code];
            for (auto f = m_items.begin(); f != m_items.end(); ++f) {
                if (f->m_type != code) continue;
                Value args[4];
                if (!GetArguments(f, args, n, ctx)) ThrowArgumentCount(order, code);
                f->TakeResult(record->Call(args));
            }
        } else {
            for (auto op = m_items.begin(); op != m_items.end(); ++op) {
                if (op->m_type != code) continue;
                if (code <= etSumK) ApplyFunctional(op, ctx);
                else if (code == etCall) CallFunction(op, ctx);
                else if (code == etVector) op->CalcVector(ctx);
                else if (IsAssignment(code)) ApplyAssignment(op);
                else ApplyOperator(op, ctx);
            }
        }
    }

    // 5. One value must be left.
    if (!IsSingleValue(m_items)) ThrowError(msgInvalidExpression);
    Value result(std::move(static_cast<Value&>(m_items.front())));
    TakeResult(std::move(result));
}

ExpressionItem::ItemList::iterator ExpressionItem::RightOperandOf(ItemList::iterator it) {
    const auto right = std::next(it);
    if (right == m_items.end() || right->m_type != etValue) ThrowError(msgInvalidExpression);
    return right;
}

ExpressionItem::ItemList::iterator ExpressionItem::LeftOperandOf(ItemList::iterator it) {
    if (it == m_items.begin()) ThrowError(msgInvalidExpression);
    const auto left = std::prev(it);
    if (left->m_type != etValue) ThrowError(msgInvalidExpression);
    return left;
}

void ExpressionItem::ApplyOperator(ItemList::iterator op, CalcContext*) {
    const int code = op->m_type;
    if (code == etBitNot || code == etUnaryMinus || code == etUnaryPlus) {
        const auto right = RightOperandOf(op);
        Value& operand = *right;
        Value result = code == etBitNot ? BitNot(operand) : code == etUnaryMinus ? Negate(operand) : std::move(operand);
        m_items.erase(right);
        op->TakeResult(std::move(result));
        return;
    }
    if (code == etFactorial || code == etFactorial2) {
        const auto left = LeftOperandOf(op);
        Value& operand = *left;
        Value result = code == etFactorial ? Factorial(std::move(operand)) : Factorial2(std::move(operand));
        m_items.erase(left);
        op->TakeResult(std::move(result));
        return;
    }
    // Binary operators take the right operand first.
    const auto right = RightOperandOf(op);
    const auto left = LeftOperandOf(op);
    Value result = ApplyBinary(code, *left, *right);
    m_items.erase(left);
    m_items.erase(right);
    op->TakeResult(std::move(result));
}

void ExpressionItem::ApplyAssignment(ItemList::iterator op) {
    const int index = GetLValue(op);
    const Value v = GetRightOperand(op);
    Value& reg = Register(index);
    switch (op->m_type) {
    case etAssign: reg = v; break;
    case etMulAssign: reg *= v; break;
    case etDivAssign: reg /= v; break;
    case etAddAssign: reg += v; break;
    default: reg -= v; break;
    }
    op->TakeResult(Value(reg));
    Registers().RegisterChanged(index);
}

}  // namespace ZEL_CORE_NS
