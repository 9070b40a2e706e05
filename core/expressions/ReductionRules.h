// Internal: what the list reduction and the compiled form of an expression
// share: the order of the walks, the registers, the operators' arithmetic.
#pragma once

#include "CoreConfig.h"

#include <bitset>

#include "Host.h"
#include "Values.h"
#include "expressions/ExpressionType.h"
#include "functions/FunctionTables.h"

namespace ZEL_CORE_NS {

[[noreturn]] void ThrowError(unsigned id);

inline bool IsAssignment(int type) { return type >= etAssign && type <= etSubAssign; }
inline bool IsRegister(int type) { return type >= etRegisterFirst && type <= etRegisterLast; }
// The codes whose argument list (the next item) is not reduced as an operand.
inline bool IsFunctionalOrMultiargCode(int type) { return type >= etMultiArgFirst && type <= etSumK; }

// The host's registers; no host: Error msgUnexpected.
RegisterEnvironment& Registers();
Value& Register(int index);

// Which walk of the list reduction applies each code: the one-argument
// functions from the last row of their table to the first, then the two-,
// three- and four-argument groups likewise, then codes 205 to 241 in
// ascending order. Codes the reduction does not apply rank kNoWalk.
constexpr int kNoWalk = -1;
constexpr int kCodeCount = 256;

struct WalkOrder {
    short rank[kCodeCount];
    const OneArgFunctionRecord* oneArg[kCodeCount] = {};
    const MultiArgFunctionRecord* multiArg[kCodeCount] = {};
    int arity[kCodeCount] = {};
    // Another row has the same display name ("Besj" of besj and besy).
    bool sharedName[kCodeCount] = {};

    WalkOrder();
};

const WalkOrder& Order();

// Collects the distinct codes a walk applies and gives them in the walk order.
class WalkCodes {
public:
    void Add(int code) {
        if (code < 0 || code >= kCodeCount || m_seen.test(static_cast<std::size_t>(code))) return;
        m_seen.set(static_cast<std::size_t>(code));
        const int rank = Order().rank[code];
        if (rank != kNoWalk) m_keys[m_count++] = rank * kCodeCount + code;
    }
    // Sorts them; the codes are then Code(0) .. Code(Count() - 1).
    void Sort();
    int Count() const { return m_count; }
    int Code(int i) const { return m_keys[i] % kCodeCount; }

private:
    std::bitset<kCodeCount> m_seen;
    int m_keys[kCodeCount];
    int m_count = 0;
};

// A function called with the wrong number of arguments.
[[noreturn]] void ThrowArgumentCount(const WalkOrder& order, int code);

// left op right for the binary operators; the operands are left over
// afterwards (a function that takes its arguments by value gets them moved).
Value ApplyBinary(int code, Value& left, Value& right);
// The prefix (~, -, +) and postfix (!, !!) operators.
Value ApplyUnary(int code, Value& operand);

}  // namespace ZEL_CORE_NS
