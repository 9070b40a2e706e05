// The item codes of a parsed expression. The numbers are fixed: the built-in
// function codes key the dispatch tables, and the evaluator applies
// functionals, calls and operators in the ascending order of their codes.
#include "CoreNamespace.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_EXPRESSIONTYPE_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_EXPRESSIONTYPE_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_EXPRESSIONTYPE_H
#else
#define ZEL_DBL_EXPRESSIONTYPE_H
#endif

namespace ZEL_CORE_NS {

enum ExpressionType : int {
    etEmpty = 0,
    etList = 1,            // bracketed group, argument list, function body, the root
    etValue = 2,
    etVarX = 3, etVarT = 4, etVarZ = 5,   // real variables
    etVarN = 6, etVarM = 7, etVarK = 8,   // integer variables
    etRegisterFirst = 9,   // register index = code - 9 (a, b, c, d, f, g, h, p, q, r, s)
    etRegisterLast = 19,
    etParameterFirst = 20, // parameter index = code - 20
    etParameterLast = 29,  // 30-49: later parameters, unknown to the evaluator
    etOneArgFirst = 50,    // built-in functions of one argument
    etOneArgLast = 115,
    etMultiArgFirst = 116, // built-in functions of two to four arguments
    etMultiArgLast = 204,
#define ZEL_FUNCTION_CODE(name, code) name = code,
#include "expressions/FunctionCodes.inc"
#undef ZEL_FUNCTION_CODE
    etIntX = 205, etIntT = 206, etIntZ = 207,
    etDerX = 208, etDerT = 209, etDerZ = 210,
    etProdN = 211, etProdM = 212, etProdK = 213,
    etSumN = 214, etSumM = 215, etSumK = 216,
    etCall = 217,          // user-function call; its one child is the parsed body
    etPolar = 218,         // ":"  modulus : argument
    etVector = 219,        // "{...}"; children are the elements and commas
    etBitNot = 220,        // "~"
    etFactorial = 221,     // "!"
    etFactorial2 = 222,    // "!!"
    etPower = 223,         // "^"
    etRoot = 224,          // "\"
    etDivide = 225,        // "/"
    etMultiply = 226,      // "*"
    etRemainder = 227,     // "%"
    etUnaryMinus = 228,
    etUnaryPlus = 229,
    etMinus = 230,
    etPlus = 231,
    etShiftLeft = 232,     // "<<" or "<"
    etShiftRight = 233,    // ">>" or ">"
    etBitAnd = 234,        // "&"
    etBitXor = 235,        // "||"
    etBitOr = 236,         // "|"
    etAssign = 237,        // "="
    etMulAssign = 238,     // "*="
    etDivAssign = 239,     // "/="
    etAddAssign = 240,     // "+="
    etSubAssign = 241,     // "-="
    etComma = 242,
    etInfinity = 243,      // "inf", a bound of an integral
};

}  // namespace ZEL_CORE_NS

#endif
