// The script runtime's math methods as a table: what each dispatch id is
// called, how many arguments it takes and which double-core function
// computes it. The automation object converts variants around these calls.
#pragma once

#include "DblCore.h"

namespace ScriptRuntime {

constexpr int kFormatDispId = 1;
constexpr int kFirstMathDispId = 2;
constexpr int kLastMathDispId = 139;
constexpr int kMaxArguments = 4;

struct MathMethod {
    int dispId;
    const char* name;
    int arity;                              // 1 .. 4
    const char* argNames[kMaxArguments];
    DblCore::OneArgFunction one;            // only the pointer of `arity` is set
    DblCore::TwoArgFunction two;
    DblCore::ThreeArgFunction three;
    DblCore::FourArgFunction four;

    // args[0 .. arity-1] in the method's order.
    DblCore::Value Call(const DblCore::Value* args) const;
};

// The row of a dispatch id, or null (Format and unknown ids).
const MathMethod* FindMathMethod(int dispId);
// Every row, in dispatch-id order.
const MathMethod* MathMethods(int* count);

}  // namespace ScriptRuntime
