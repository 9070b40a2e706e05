// Internal: the instructions a compiled program records (shared by its
// runs over Values and over reals).
#pragma once

#include "expressions/CompiledExpression.h"
#include "numerics/Intervals.h"
#include "numerics/KernelSamples.h"

#include <vector>

namespace ZEL_CORE_NS {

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

// What RunReal does for an instruction.
enum class RealOp : unsigned char {
    kOther,     // the variable, a sign or + - * /
    kIntegerPower,
    kReciprocalPower,   // x^-n
    kRealPower,         // x^c, c a number not an integer
    kExp,       // e^y
    kSin,
    kCos,
    kTan,
    kAtan,
    kAsin,      // |x| <= 1/2
    kAcos,
    kSinh,
    kCosh,
    kTanh,
    kAsinh,
    kLn,
    kKernel,    // a special function's real kernel (RealPlan::kernels)
};

// RunReal's slots: each a number and a bound of its relative error (a long
// double: the bounds of a thousand digits lie below a double's range).
struct CompiledExpression::RealPlan {
    int variable;
    int workDigits;          // the digits of this run: those asked, a guard and any cancellation's
    bool supported;
    bool readsAngles;        // runs only while angles are in radians
    bool periodic;           // holds sin, cos or tan, or an oscillating kernel
    bool usesKernels;        // holds a special function's kernel
    bool adds;               // adds or subtracts two results
    bool sums;               // adds or subtracts a result (a number to it too)
    std::vector<RealOp> ops;   // one per instruction
    std::vector<NumMethods::SampledKernel> kernels;   // one per instruction (kKernel's)
    std::vector<Float> values;
    std::vector<long double> errors;
    int extraDigits = 0;     // the cancellation the last sample needed: where the next starts
    int failures = 0;        // samples in a row no working digits could vouch for
};

// What BoundReal does for an instruction.
enum class BoundOp : unsigned char {
    kUnsupported,
    kVariable, kNegate, kKeep,   // a unary plus
    kAdd, kSubtract, kMultiply, kDivide,
    kIntegerPower, kReciprocalPower, kRealPower, kExp, kConstantBasePower,
    kLn, kSin, kCos, kTan, kAtan, kAsin, kAcos, kSinh, kCosh, kTanh, kAsinh, kAbs,
    kUnitBounded,   // |f| <= 1: J of an order >= 0, erf
    kErfc,          // within [0, 2]
};

struct CompiledExpression::BoundPlan {
    int variable;
    bool supported;
    bool readsAngles;
    std::vector<BoundOp> ops;   // one per instruction
    std::vector<NumMethods::Interval> slots;   // the constants as points, then the results
};

}  // namespace ZEL_CORE_NS
