// Sign and integer tests, elementary functions at the working precision,
// factorials and integer powers, and tests over several Values.
#include "CoreConfig.h"

#include <cmath>
#include <cstdint>

#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {

// ---- tests of one Float ---------------------------------------------------------

bool IsZero(const Float& x) { return fmath::Sign(x) == 0; }
// Each sign test only compares fmath::Sign with zero, so the size of the number never matters.
bool IsPositive(const Float& x) { return fmath::Sign(x) > 0; }
bool IsNegative(const Float& x) { return fmath::Sign(x) < 0; }
bool IsPositiveOrZero(const Float& x) { return fmath::Sign(x) >= 0; }
bool IsNegativeOrZero(const Float& x) { return fmath::Sign(x) <= 0; }

bool IsInteger(const Float& x) { return fmath::IsIntegral(x); }
bool IsEven(const Float& x) { return fmath::IsEvenIntegral(x); }
bool IsOdd(const Float& x) { return fmath::IsOddIntegral(x); }

// Zero is not negative, so 0 passes IsNonPositiveInteger but not IsNegativeInteger; -3 passes
// both.
bool IsNegativeInteger(const Float& x) { return IsNegative(x) && IsInteger(x); }
bool IsNonPositiveInteger(const Float& x) { return IsZero(x) || IsNegativeInteger(x); }
bool IsPositiveInteger(const Float& x) { return IsPositive(x) && IsInteger(x); }

// ---- tests of one Value -------------------------------------------------------------

namespace {
// Applies an integer-kind test and a Float test by kind; vectors give false.
template <typename IntTest, typename FloatTest>
bool TestValue(const Value& v, IntTest intTest, FloatTest floatTest) {
    // The kind decides which test runs, so an integer-kind value never goes through a Float
    // conversion.
    switch (v.GetType()) {
    case Value::kInteger: return intTest(v.m_nValue);
    case Value::kReal: return floatTest(v.m_fValue);
    // A complex value counts only when its imaginary part is zero, and then its real part is
    // tested: 2+0i is an integer, 2+1i is not.
    case Value::kComplex: return IsZero(v.m_fIm) && floatTest(v.m_fRe);
    default: return false;
    }
}
}  // namespace

bool IsZero(const Value& v) {
    return TestValue(v, [](std::int64_t n) { return n == 0; }, [](const Float& x) { return IsZero(x); });
}
bool IsInteger(const Value& v) {
    // Every integer-kind value is an integer, so only its kind is checked.
    return TestValue(v, [](std::int64_t) { return true; }, [](const Float& x) { return IsInteger(x); });
}
bool IsNegativeInteger(const Value& v) {
    return TestValue(v, [](std::int64_t n) { return n < 0; },
                     [](const Float& x) { return IsNegativeInteger(x); });
}
bool IsNonPositiveInteger(const Value& v) {
    return TestValue(v, [](std::int64_t n) { return n <= 0; },
                     [](const Float& x) { return IsNonPositiveInteger(x); });
}
bool IsPositiveInteger(const Value& v) {
    return TestValue(v, [](std::int64_t n) { return n > 0; },
                     [](const Float& x) { return IsPositiveInteger(x); });
}

// ---- functions of Float ---------------------------------------------------------------

// The working number's operations at a Value's digits.
void RoundToPrecision(Float& x) {
    x = SpecFunctions::Rnd(x, kValueDigits);
}
Float FloatSqrt(const Float& x) { return SpecFunctions::Sqrt(x, kValueDigits); }
Float FloatPow(const Float& x, const Float& y) { return SpecFunctions::PowW(x, y, kValueDigits); }
Float FloatExp(const Float& x) { return SpecFunctions::Exp(x, kValueDigits); }
Float FloatLn(const Float& x) {
    // The sign is checked before the library is called, so ln(0) and ln(-1) both throw
    // CannotBeEvaluatedError.
    if (!IsPositive(x)) throw CannotBeEvaluatedError();
    return SpecFunctions::Ln(x, kValueDigits);
}

Float FloatSign(const Float& x) { return Float(fmath::Sign(x)); }

Float FloatFactorial(int n) {
    // This test comes before the limit, so 0, 1 and every negative n give 1.
    if (n < 2) return Float(1);
    if (n > kMaxFactorialArgument) throw CannotBeEvaluatedError();
    // 12! = 479001600 fits an int32, whose largest value is 2147483647; 13! would overflow it.
    if (n <= 12) {
        std::int32_t product = 1;
        for (int k = 2; k <= n; ++k) product *= k;
        return Float(product);
    }
    // 20! still fits an int64, exact where the number's products round.
    if constexpr (!fmath::kExactProducts) {
        // 20! = 2432902008176640000 is below the int64 limit of about 9.22e18; 21! is not.
        if (n <= 20) {
            std::int64_t product = 1;
            for (int k = 2; k <= n; ++k) product *= k;
            return fmath::FromInt(product);
        }
    }
    Float result(1);
    // Factors run from n down to 2; CheckCancelled runs each time k is a multiple of 1024, so a
    // long product can be stopped.
    for (int k = n; k >= 2; --k) {
        result *= Float(k);
        if ((k & 1023) == 0) CheckCancelled();
    }
    return result;
}

Float FloatFactorial(Float x) {
    // The loop multiplies while x is above 1: x = 3.5 gives 3.5 * 2.5 * 1.5 = 13.125 and stops at
    // 0.5.
    if (x > Float(kMaxFactorialArgument)) throw CannotBeEvaluatedError();
    Float result(1);
    int steps = 0;
    const Float one(1);
    while (x > one) {
        result *= x;
        x -= one;
        // Counting the steps, not testing x, times the cancellation check, because x need not be
        // an integer.
        if ((++steps & 1023) == 0) CheckCancelled();
    }
    return result;
}

Float FloatIntPower(const Float& x, int n) {
    // This comes first, so 0^0 gives 1.
    if (n == 0) return Float(1);
    // The library's pow keeps the last bits that squaring loses.
    if constexpr (!fmath::kExactProducts) return fmath::Pow(x, Float(static_cast<double>(n)));
    // Negating in unsigned arithmetic avoids signed overflow, so n = INT_MIN gives a magnitude of
    // 2^31.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    Float base = x, result(1);
    // The first set bit copies base instead of multiplying it by 1.
    bool haveResult = false;
    for (;;) {
        // For n = 5 (binary 101): result = x, base becomes x^2 and then x^4, and the third bit
        // makes result x * x^4 = x^5.
        if (magnitude & 1u) {
            result = haveResult ? result * base : base;
            RoundToPrecision(result);
            haveResult = true;
        }
        magnitude >>= 1;
        // Breaking here skips a needless square of base after the highest bit.
        if (magnitude == 0) break;
        base = base * base;
        RoundToPrecision(base);
    }
    // A negative n takes the reciprocal of the positive power only once, at the end.
    return n < 0 ? Float(1) / result : result;
}

// ---- functions of Value -----------------------------------------------------------------

Float Modulus(const Value& v) {
    switch (v.GetType()) {
    case Value::kInteger: return fmath::Abs(fmath::FromInt(v.m_nValue));
    case Value::kReal: return fmath::Abs(v.m_fValue);
    case Value::kComplex: return v.CMod();
    // Vectors and any other kind throw Error().
    default: throw Error();
    }
}

Float RealPart(const Value& v) { return v.CA(); }

bool ContainsComplex(const Value& v) {
    if (v.GetType() != Value::kVector) return v.GetType() == Value::kComplex;
    // The scan stops at the first complex item. An empty vector gives false.
    for (const Value& item : *v.m_pVector) {
        if (item.GetType() == Value::kComplex) return true;
        if (item.GetType() == Value::kVector) throw Error();
    }
    return false;
}

bool AnyNotReal(const Value& a, const Value& b) { return !a.IsReal() || !b.IsReal(); }
// Each overload builds on the one with one fewer argument, and || stops at the first value that is
// not real.
bool AnyNotReal(const Value& a, const Value& b, const Value& c) { return AnyNotReal(a, b) || !c.IsReal(); }
bool AnyNotReal(const Value& a, const Value& b, const Value& c, const Value& d) {
    return AnyNotReal(a, b, c) || !d.IsReal();
}
bool AllReal(const Value& a, const Value& b, const Value& c) { return !AnyNotReal(a, b, c); }

void CastAll(Value& a, Value& b, Value& c, unsigned long kind) {
    // The values are cast in order, so if a later Cast throws, the earlier values stay cast.
    a.Cast(kind);
    b.Cast(kind);
    c.Cast(kind);
}

}  // namespace ZEL_CORE_NS
