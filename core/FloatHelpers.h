// Shared helpers on Float and Value: sign and integer tests, the elementary
// functions at the core's working precision, factorials and integer powers,
// and tests over several Values.
#include "CoreNamespace.h"

#include <vector>

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_FLOATHELPERS_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_FLOATHELPERS_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_FLOATHELPERS_H
#else
#define ZEL_DBL_FLOATHELPERS_H
#endif

namespace ZEL_CORE_NS {

// Argument lists of the special functions.
class ValueVector : public std::vector<Value> {
public:
    ValueVector() = default;
    explicit ValueVector(const Value& a) { push_back(a); }
    ValueVector(const Value& a, const Value& b) { reserve(2); push_back(a); push_back(b); }
};

// Parameter lists of the hypergeometric series.
class FloatVector : public std::vector<Float> {
public:
    FloatVector() = default;
    explicit FloatVector(const Float& a) { push_back(a); }
    FloatVector(const Float& a, const Float& b) { reserve(2); push_back(a); push_back(b); }
};

// ---- tests of one Float -------------------------------------------------
ZEL_CORE_API bool IsZero(const Float& x);
ZEL_CORE_API bool IsPositive(const Float& x);
ZEL_CORE_API bool IsNegative(const Float& x);
ZEL_CORE_API bool IsPositiveOrZero(const Float& x);
ZEL_CORE_API bool IsNegativeOrZero(const Float& x);
ZEL_CORE_API bool IsInteger(const Float& x);
ZEL_CORE_API bool IsEven(const Float& x);
ZEL_CORE_API bool IsOdd(const Float& x);
ZEL_CORE_API bool IsNegativeInteger(const Float& x);
ZEL_CORE_API bool IsNonPositiveInteger(const Float& x);   // the poles of the gamma function
ZEL_CORE_API bool IsPositiveInteger(const Float& x);

// ---- tests of one Value (a vector gives false, nothing throws) -------------
ZEL_CORE_API bool IsZero(const Value& v);
ZEL_CORE_API bool IsInteger(const Value& v);
ZEL_CORE_API bool IsNegativeInteger(const Value& v);
ZEL_CORE_API bool IsNonPositiveInteger(const Value& v);
ZEL_CORE_API bool IsPositiveInteger(const Value& v);

// ---- functions of Float at the working precision (101 digits) --------------
ZEL_CORE_API void RoundToPrecision(Float& x);
ZEL_CORE_API Float FloatSqrt(const Float& x);             // callers test the sign first
ZEL_CORE_API Float FloatPow(const Float& x, const Float& y);
ZEL_CORE_API Float FloatExp(const Float& x);
ZEL_CORE_API Float FloatLn(const Float& x);               // x <= 0: CannotBeEvaluatedError
ZEL_CORE_API Float FloatSign(const Float& x);             // -1, 0 or 1

// Largest argument of the factorials: beyond it the result leaves every
// representable range, and they throw CannotBeEvaluatedError.
constexpr int kMaxFactorialArgument = 100000;
ZEL_CORE_API Float FloatFactorial(int n);                 // n < 2: 1; exact
// x (x-1) (x-2) ... down to the last factor above 1; x <= 1 gives 1.
ZEL_CORE_API Float FloatFactorial(Float x);
// x^n by squaring, rounded at each step; n = 0 gives 1; 0^(n<0) gives 0 (MAPM's 1/0).
ZEL_CORE_API Float FloatIntPower(const Float& x, int n);

// ---- functions of Value -------------------------------------------------------
ZEL_CORE_API Float Modulus(const Value& v);               // |v|; a vector throws Error()
ZEL_CORE_API Float RealPart(const Value& v);              // kinds 1 and 2; others throw Error()
// A complex kind, or a vector with a complex item before any vector item
// (which throws Error()).
ZEL_CORE_API bool ContainsComplex(const Value& v);
ZEL_CORE_API bool AnyNotReal(const Value& a, const Value& b);
ZEL_CORE_API bool AnyNotReal(const Value& a, const Value& b, const Value& c);
ZEL_CORE_API bool AnyNotReal(const Value& a, const Value& b, const Value& c, const Value& d);
ZEL_CORE_API bool AllReal(const Value& a, const Value& b, const Value& c);
ZEL_CORE_API void CastAll(Value& a, Value& b, Value& c, unsigned long kind);

}  // namespace ZEL_CORE_NS

#endif
