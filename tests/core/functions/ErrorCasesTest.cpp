// What the elementary functions refuse, with the exact class and text of
// each error: the poles, the zero bases and divisors, overflow, vectors and
// the functions not built yet.
#include <functional>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"

namespace functest {
namespace {

// Shared suffix of most expected texts: the function's display name followed by this, so "ln" +
// kCannot reads "ln: the function cannot be evaluated."
const std::string kCannot = ": the function cannot be evaluated.";

// Builds a vector Value for the cases that pass vectors. The type is set first so that GetVector
// refers to the vector, and items are appended in order; Vector({}) gives the empty vector used by
// min{} and max{1,{}}.
Value Vector(std::initializer_list<Value> items) {
    Value v;
    v.SetType(Value::kVector);
    for (const Value& item : items) v.GetVector().push_back(item);
    return v;
}

// One expected refusal, checked by the loop below.
struct ErrorCase {
    // Readable form of the call, shown by SCOPED_TRACE when the case fails.
    const char* call;
    // Performs the call; Catch turns whatever it throws into a type and text.
    std::function<Value()> run;
    // Exact error class name, compared as a string.
    const char* type;
    // Exact message, compared character for character.
    std::string text;
};

using ErrorCasesTest = FunctionTest;

TEST_F(ErrorCasesTest, EachCaseThrowsItsErrorAndText) {
    const std::string divide = "Divide by zero" + kCannot;
    // Unlike the other texts, these two are not prefixed with a function name. The comparison is
    // exact, so the strings must match the thrown text letter for letter.
    const std::string notComplex = "Comlex number cannot be converted to real number" + kCannot;
    // The class depends on the exponent's real part. 0^-1, 0^-0.5 and 0^(-1+i) have a negative
    // real part and are divisions by zero, while 0^i has real part 0 and is a domain error.
    // Overflow, vectors and a zero root degree are domain errors, and a complex operand of Root is
    // a cast error.
    const std::vector<ErrorCase> cases = {
        // Powers and roots: a zero base with a non-positive exponent, overflow, vectors.
        {"0^-1", [] { return Power(Integer(0), Integer(-1)); }, "DivByZeroError", divide},
        {"0.0^-1", [] { return Power(Real("0"), Integer(-1)); }, "DivByZeroError", divide},
        {"0^-0.5", [] { return Power(Integer(0), Real("-0.5")); }, "DivByZeroError", divide},
        {"0^(-1+i)", [] { return Power(Integer(0), Complex("-1", "1")); }, "DivByZeroError", divide},
        {"0^i", [] { return Power(Integer(0), Complex("0", "1")); }, "DomainError", "Power" + kCannot},
        {"(0+0i)^-0.5", [] { return Power(Value(Real("0")).Convert(Value::kComplex), Real("-0.5")); },
         "DivByZeroError", divide},
        {"10^1e10", [] { return Power(Integer(10), Real("1e10")); }, "DomainError", "Power" + kCannot},
        {"2^100000000000", [] { return Power(Integer(2), Integer(100000000000LL)); }, "DomainError",
         "Power" + kCannot},
        {"0.5^-1e11", [] { return Power(Real("0.5"), Integer(-100000000000LL)); }, "DomainError",
         "Power" + kCannot},
        {"(1+i)^1e11", [] { return Power(Complex("1", "1"), Integer(100000000000LL)); }, "DomainError",
         "Power" + kCannot},
        {"(2+i)^1e10", [] { return Power(Complex("2", "1"), Real("1e10")); }, "DomainError",
         "Power" + kCannot},
        {"9i^0.6e5933", [] { return Power(Complex("0", "9"), Real("0.6e5933")); }, "DomainError",
         "Power" + kCannot},
        {"{1,2}^2", [] { return Power(Vector({Integer(1), Integer(2)}), Integer(2)); }, "DomainError",
         "Power" + kCannot},
        {"{1,2}^0.5", [] { return Power(Vector({Integer(1), Integer(2)}), Real("0.5")); }, "DomainError",
         "Power" + kCannot},
        {"2^{1}", [] { return Power(Integer(2), Vector({Integer(1)})); }, "DomainError", "Power" + kCannot},
        {"8\\0", [] { return Root(Integer(8), Integer(0)); }, "DomainError", "root" + kCannot},
        {"8\\0.0", [] { return Root(Integer(8), Real("0")); }, "DomainError", "root" + kCannot},
        {"0\\-2", [] { return Root(Integer(0), Integer(-2)); }, "DivByZeroError", divide},
        {"(1+i)\\3", [] { return Root(Complex("1", "1"), Integer(3)); }, "CastError", notComplex},
        {"8\\(3+i)", [] { return Root(Integer(8), Complex("3", "1")); }, "CastError", notComplex},
        {"{8}\\3", [] { return Root(Vector({Integer(8)}), Integer(3)); }, "DomainError", "root" + kCannot},
        {"10\\1e-10", [] { return Root(Integer(10), Real("1e-10")); }, "DomainError", "root" + kCannot},
        // Exponential and logarithms.
        {"exp 1e10", [] { return Exp(Real("1e10")); }, "DomainError", "exp" + kCannot},
        {"exp(1e10+i)", [] { return Exp(Complex("1e10", "1")); }, "DomainError", "exp" + kCannot},
        {"exp{1,2}", [] { return Exp(Vector({Integer(1), Integer(2)})); }, "DomainError", "exp" + kCannot},
        {"sqrt{4}", [] { return Sqrt(Vector({Integer(4)})); }, "DomainError", "sqrt" + kCannot},
        {"ln 0", [] { return Ln(Integer(0)); }, "DomainError", "ln" + kCannot},
        {"ln 0.0", [] { return Ln(Real("0")); }, "DomainError", "ln" + kCannot},
        {"ln (0+0i)", [] { return Ln(Value(Real("0")).Convert(Value::kComplex)); }, "DomainError",
         "ln" + kCannot},
        {"ln{1}", [] { return Ln(Vector({Integer(1)})); }, "DomainError", "ln" + kCannot},
        {"log 0", [] { return Log(Integer(0)); }, "DomainError", "log" + kCannot},
        {"log (0+0i)", [] { return Log(Value(Real("0")).Convert(Value::kComplex)); }, "DomainError",
         "log" + kCannot},
        {"log2 0.0", [] { return Log2(Real("0")); }, "DomainError", "log2" + kCannot},
        // Circular and hyperbolic functions: exact zeros of the divisor, overflow.
        {"ctg 0", [] { return Ctg(Integer(0)); }, "DomainError", "ctg" + kCannot},
        {"csc 0", [] { return Csc(Real("0")); }, "DomainError", "csc" + kCannot},
        {"csch 0", [] { return CscH(Integer(0)); }, "DomainError", "scsh" + kCannot},
        {"ctgh 0", [] { return CtgH(Integer(0)); }, "DomainError", "ctgh" + kCannot},
        {"sinh 1e10", [] { return SinH(Real("1e10")); }, "DomainError", "sinh" + kCannot},
        {"cosh -1e10", [] { return CosH(Real("-1e10")); }, "DomainError", "cosh" + kCannot},
        {"sin(1e10 i)", [] { return Sin(Complex("0", "1e10")); }, "DomainError", "sin" + kCannot},
        {"cosh(1e10+i)", [] { return CosH(Complex("1e10", "1")); }, "DomainError", "cosh" + kCannot},
        {"sin{1,2}", [] { return Sin(Vector({Integer(1), Integer(2)})); }, "DomainError", "sin" + kCannot},
        {"sech{0}", [] { return SecH(Vector({Integer(0)})); }, "DomainError", "sech" + kCannot},
        // Inverse functions: zero arguments of the reciprocal ones, the poles.
        {"asec 0", [] { return ASec(Integer(0)); }, "DomainError", "asec" + kCannot},
        {"acsc 0.0", [] { return ACsc(Real("0")); }, "DomainError", "acsc" + kCannot},
        {"asech 0", [] { return ASecH(Integer(0)); }, "DomainError", "asech" + kCannot},
        {"acsch 0", [] { return ACscH(Integer(0)); }, "DomainError", "acsch" + kCannot},
        {"atanh 1", [] { return ATanH(Integer(1)); }, "DomainError", "atanh" + kCannot},
        {"atanh -1", [] { return ATanH(Real("-1")); }, "DomainError", "atanh" + kCannot},
        {"actgh 1", [] { return ACtgH(Integer(1)); }, "DomainError", "actgh" + kCannot},
        {"actgh -1", [] { return ACtgH(Integer(-1)); }, "DomainError", "actgh" + kCannot},
        {"atan i", [] { return ATan(Complex("0", "1")); }, "DomainError", "atan" + kCannot},
        {"atan -i", [] { return ATan(Complex("0", "-1")); }, "DomainError", "atan" + kCannot},
        {"actg i", [] { return ACtg(Complex("0", "1")); }, "DomainError", "actg" + kCannot},
        {"asin{1}", [] { return ASin(Vector({Integer(1)})); }, "DomainError", "asin" + kCannot},
        {"acosh{1}", [] { return ACosH(Vector({Integer(1)})); }, "DomainError", "acosh" + kCannot},
        // Complex parts and extrema.
        {"abs{1}", [] { return Abs(Vector({Integer(1)})); }, "DomainError", "abs" + kCannot},
        {"cre{5}", [] { return CRe(Vector({Integer(5)})); }, "DomainError", "cre" + kCannot},
        {"carg{5}", [] { return CArg(Vector({Integer(5)})); }, "DomainError", "carg" + kCannot},
        {"min(2+3i)", [] { return Min(Complex("2", "3")); }, "DomainError", "Min" + kCannot},
        {"min{1,2+3i}", [] { return Min(Vector({Integer(1), Complex("2", "3")})); }, "DomainError",
         "Min" + kCannot},
        {"max{1,{2+3i}}", [] { return Max(Vector({Integer(1), Vector({Complex("2", "3")})})); },
         "DomainError", "Max" + kCannot},
        {"min{}", [] { return Min(Vector({})); }, "DomainError", "Min" + kCannot},
        {"max{1,{}}", [] { return Max(Vector({Integer(1), Vector({})})); }, "DomainError", "Max" + kCannot},
        // Factorials.
        {"(-3)!", [] { return Factorial(Integer(-3)); }, "DomainError", "Factorial" + kCannot},
        {"{3}!", [] { return Factorial(Vector({Integer(3)})); }, "DomainError", "Factorial" + kCannot},
        {"(-1)!!", [] { return Factorial2(Integer(-1)); }, "DomainError", "Double factorial" + kCannot},
        {"{3}!!", [] { return Factorial2(Vector({Integer(3)})); }, "DomainError",
         "Double factorial" + kCannot},
        {"1e18!!", [] { return Factorial2(Integer(1000000000000000000LL)); }, "DomainError",
         "Double factorial" + kCannot},
    };
    // Each case uses EXPECT, so one mismatch does not hide the rest; a call that returns normally
    // reports "none" and fails the type check.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.call);
        const Thrown thrown = Catch(c.run);
        EXPECT_EQ(thrown.type, c.type);
        EXPECT_EQ(thrown.text, c.text);
    }
}

// The double build cannot hold 171! or 1000000! (the MAPM build can).
TEST_F(ErrorCasesTest, FactorialBeyondTheNumberRange) {
    // 170! is about 7.3e306 and 171! about 1.2e309, so 171 is the first n past the largest double.
    // Both values are refused in the double build and must evaluate in the arbitrary-precision
    // build.
    for (long long n : {171LL, 1000000LL}) {
        const Thrown thrown = Catch([n] { return Factorial(Integer(n)); });
        // kAP is a compile-time flag for the arbitrary-precision build, and the expected outcome
        // flips on it.
        if (kAP) {
            EXPECT_EQ(thrown.type, "none") << thrown.text;
        } else {
            // The double build must refuse with DomainError and the usual text, never return an
            // infinite value.
            EXPECT_EQ(thrown.type, "DomainError");
            EXPECT_EQ(thrown.text, "Factorial" + kCannot);
        }
    }
}

// A result beyond the double's range is refused, never printed as inf (the
// MAPM build holds it).
TEST_F(ErrorCasesTest, ResultsBeyondTheDoubleRange) {
    // Near 0, gamma(x) behaves like 1/x, so gamma(1e-320) is about 1e320, past the double maximum
    // near 1.8e308; beta(x, 1) is exactly 1/x and overflows the same way.
    const std::vector<ErrorCase> cases = {
        {"gamma(1e-320)", [] { return Gamma(Real("1e-320")); }, "DomainError", "Gamma-function" + kCannot},
        {"beta(1e-320,1)", [] { return Beta(Real("1e-320"), Integer(1)); }, "DomainError", "Beta-function" + kCannot},
    };
    // The same check as the first test in the double build; in the arbitrary-precision build each
    // call must succeed instead.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.call);
        const Thrown thrown = Catch(c.run);
        if (kAP) {
            EXPECT_EQ(thrown.type, "none") << thrown.text;
        } else {
            EXPECT_EQ(thrown.type, c.type);
            EXPECT_EQ(thrown.text, c.text);
        }
    }
}

// Angles beyond the arbitrary-precision number's argument reduction (10^900)
// give no result rather than a meaningless one; the double build has no such numbers.
TEST_F(ErrorCasesTest, AnglesBeyondTheReductionAreRefused) {
    // The double build cannot form arguments such as 1e1000 at all, so there is nothing to refuse.
    if (!kAP) GTEST_SKIP() << "doubles end near 1.8e308";
    // Most rows expect DomainError, but the HG1F1 rows expect the plain class "Error" with a
    // message of their own, which states the range instead of the usual suffix.
    const std::vector<ErrorCase> cases = {
        {"sin 1e1000", [] { return Sin(Real("1e1000")); }, "DomainError", "sin" + kCannot},
        {"cos -1e901", [] { return Cos(Real("-1e901")); }, "DomainError", "cos" + kCannot},
        {"tan 1e5000", [] { return Tan(Real("1e5000")); }, "DomainError", "tan" + kCannot},
        {"sin(1e1000+i)", [] { return Sin(Complex("1e1000", "1")); }, "DomainError", "sin" + kCannot},
        {"sinh(1+1e1000 i)", [] { return SinH(Complex("1", "1e1000")); }, "DomainError", "sinh" + kCannot},
        // A modulus beyond the double's range sizes the Airy rotation's digits.
        {"bi(1e400+1e400i)", [] { return Bi(Complex("1e400", "1e400")); }, "DomainError", "Bi" + kCannot},
        // A product longer than the number's digit ceiling inside the kernel.
        {"hgu(1e5173121, 0.5, 60)", [] { return HGU(Real("1e5173121"), Real("0.5"), Integer(60)); }, "DomainError",
         "HGU" + kCannot},
        // A series term past the number's exponent range (which gives zero there) ends no sum.
        {"hg1f1(1e5173121, 0.5, 60)", [] { return HG1F1(Real("1e5173121"), Real("0.5"), Integer(60)); }, "Error",
         "HG1F1: the result is beyond the range of numbers"},
        {"hg1f1(1e5173121, 0.5, 60+i)", [] { return HG1F1(Real("1e5173121"), Real("0.5"), Complex("60", "1")); },
         "Error", "HG1F1: the result is beyond the range of numbers"},
    };
    // As in the first test, both the class and the exact text must match.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.call);
        const Thrown thrown = Catch(c.run);
        EXPECT_EQ(thrown.type, c.type);
        EXPECT_EQ(thrown.text, c.text);
    }
    // Control case: 1e300 is well below the 10^900 limit, so sin must still evaluate; a refusal
    // that hit every large argument would fail here.
    const Thrown fine = Catch([] { return Sin(Real("1e300")); });
    EXPECT_EQ(fine.type, "none") << fine.text;
}

}  // namespace
}  // namespace functest
