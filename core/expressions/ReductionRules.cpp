// The walks' order, the registers and the operators of the list reduction.
#include "expressions/ReductionRules.h"

#include <algorithm>
#include <string>

#include "Errors.h"
#include "expressions/ExpressionItem.h"
#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

// Ranks run from 0 up to one less than the number of ranked entries. With fewer than 256 of them,
// every key rank * kCodeCount + code stays below 256 * 256: rank 255 with code 255 gives 65535.
static_assert(kOneArgFunctionCount + kMultiArgFunctionCount + (etSubAssign - etIntX + 1) < kCodeCount,
              "a walk key (rank, code) must fit 16 bits");

// Only the message id is carried; the error gets no text of its own.
void ThrowError(unsigned id) { throw Error(id, static_cast<const char*>(nullptr)); }

RegisterEnvironment& Registers() {
    RegisterEnvironment* registers = g_pRegisterEnvironment;
    // The environment is read anew on each call, so one set after startup is seen; none set throws
    // msgUnexpected.
    if (registers == nullptr) ThrowError(msgUnexpected);
    return *registers;
}

Value& Register(int index) {
    Value* reg = Registers().GetRegister(index);
    // A null register for the index is msgUnexpected as well, so callers use the reference without
    // a check of their own.
    if (reg == nullptr) ThrowError(msgUnexpected);
    return *reg;
}

WalkOrder::WalkOrder() {
    for (short& r : rank) r = kNoWalk;
    short next = 0;
    for (int row = kOneArgFunctionCount - 1; row >= 0; --row) {
        const OneArgFunctionRecord& record = OneArgFunctionTable[row];
        // Walking from the last row, a code found in several rows keeps the rank and record of the
        // last such row; codes of 256 and above are skipped.
        if (record.code < kCodeCount && rank[record.code] == kNoWalk) {
            rank[record.code] = next++;
            oneArg[record.code] = &record;
        }
    }
    const int groups[][3] = {   // first row, end row, arity
        {kTwoArgRowsBegin, kThreeArgRowsBegin, 2},
        {kThreeArgRowsBegin, kFourArgRowsBegin, 3},
        {kFourArgRowsBegin, kMultiArgFunctionCount, 4},
    };
    for (const auto& group : groups) {
        // Each group is walked from its end row down. A code already ranked, by the one-argument
        // table or an earlier group, keeps that rank and gets no multi-argument record or arity.
        for (int row = group[1] - 1; row >= group[0]; --row) {
            const MultiArgFunctionRecord& record = MultiArgFunctionTable[row];
            if (record.code < kCodeCount && rank[record.code] == kNoWalk) {
                rank[record.code] = next++;
                multiArg[record.code] = &record;
                arity[record.code] = group[2];
            }
        }
    }
    // These codes are ranked after every function and without the kNoWalk test, so they take the
    // last ranks.
    for (int code = etIntX; code <= etSubAssign; ++code) rank[code] = next++;
    std::string names[kMultiArgFunctionCount];
    for (int a = 0; a < kMultiArgFunctionCount; ++a)
        names[a] = CAdvString(MultiArgFunctionTable[a].nameId).GetString();
    // The comparison is pairwise over all rows, once per process; both rows of a shared name set
    // the flag, each for its own code.
    for (int a = 0; a < kMultiArgFunctionCount; ++a)
        for (int b = 0; b < kMultiArgFunctionCount; ++b)
            if (a != b && names[a] == names[b] && MultiArgFunctionTable[a].code < kCodeCount)
                sharedName[MultiArgFunctionTable[a].code] = true;
}

const WalkOrder& Order() {
    // Built on the first call; the function-local static's initialization is thread-safe.
    static const WalkOrder order;
    return order;
}

// A function called with the wrong number of arguments: its display name,
// ": " and the reason. Where rows share a display name, the error names the
// function as the language does ("Besy", not "Besj").
void ThrowArgumentCount(const WalkOrder& order, int code) {
    // Indexed by the arity, so for the multi-argument groups only entries 2 to 4 are read.
    static const unsigned kReasons[5] = {0, 0, msgHasTwoArguments, msgHasThreeArguments, msgHasFourArguments};
    const MultiArgFunctionRecord& record = *order.multiArg[code];
    const unsigned reason = kReasons[order.arity[code]];
    if (!order.sharedName[code]) throw Error(record.nameId, reason);
    std::string text;
    for (const BuiltinName& entry : BuiltinNameTable) {
        if (entry.type == code) {
            text = entry.name;
            break;
        }
    }
    // Only an ASCII lowercase first letter is raised, as "besy" becomes "Besy"; the reason text
    // then follows ": ".
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += ": ";
    text += CAdvString(reason).GetString();
    throw Error(text.c_str(), static_cast<const char*>(nullptr));
}

// Keys sort by rank first: rank 3 with code 40 is key 808 and comes before rank 4 with code 10,
// key 1034.
void WalkCodes::Sort() { std::sort(m_keys, m_keys + m_count); }

// left op right for the binary operators; the operands are left over
// afterwards (a function that takes its arguments by value gets them moved).
Value ApplyBinary(int code, Value& left, Value& right) {
    switch (code) {
    case etPolar: {
        const auto isNumber = [](const Value& v) {
            return v.GetType() == Value::kInteger || v.GetType() == Value::kReal;
        };
        // Only integers and reals are taken, and both are made real before the complex value is
        // built.
        if (!isNumber(left) || !isNumber(right)) ThrowError(msgPolarNeedsReals);
        left.Cast(Value::kReal);
        right.Cast(Value::kReal);
        // An angle beyond the argument reduction fails as its sine does.
        return Guarded(NamedByText("sin"), [&] { return Value(left.CA(), right.CA(), true); });
    }
    // Power and Root take their operands by value, so left and right are moved from here; the
    // other operators get them by reference.
    case etPower: return Power(std::move(left), std::move(right));
    case etRoot: return Root(std::move(left), std::move(right));
    case etDivide: return left / right;
    case etMultiply: return left * right;
    case etRemainder: return IntRemainder(left, right);
    case etMinus: return left - right;
    case etPlus: return left + right;
    case etShiftLeft: return ShiftLeft(left, right);
    case etShiftRight: return ShiftRight(left, right);
    case etBitAnd: return BitAnd(left, right);
    case etBitXor: return BitXor(left, right);
    case etBitOr: return BitOr(left, right);
    // A code with no operator here is msgInvalidExpression.
    default: ThrowError(msgInvalidExpression);
    }
}

Value ApplyUnary(int code, Value& operand) {
    switch (code) {
    case etBitNot: return BitNot(operand);
    case etUnaryMinus: return Negate(operand);
    // Unary plus hands back the operand itself, moved.
    case etUnaryPlus: return std::move(operand);
    case etFactorial: return Factorial(std::move(operand));
    case etFactorial2: return Factorial2(std::move(operand));
    default: ThrowError(msgInvalidExpression);
    }
}

}  // namespace ZEL_CORE_NS
