// int, der, sum and prod through the expression language: mpmath's values,
// the functionals' errors, the variables they leave behind, and the host's
// cancel request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "NumTestSupport.h"
#include "TestData.h"
#include "expressions/ExpressionItem.h"

using namespace ZEL_CORE_NS;
using zeltest::F;
using numtest::RelativeError;

namespace {

#if ZEL_CORE_IS_AP
constexpr double kIntegralTolerance = 1e-28;
constexpr double kSumTolerance = 1e-28;
double DerivativeTolerance(int order) { return order == 0 ? 1e-35 : order < 3 ? 1e-24 : 1e-15; }
#else
constexpr double kIntegralTolerance = 1e-10;
constexpr double kSumTolerance = 1e-12;
double DerivativeTolerance(int order) { return order == 0 ? 1e-15 : order < 3 ? 1e-6 : 1e-3; }
#endif

Value Eval(const std::string& text, ExpressionItem::CalcContext* ctx = nullptr) {
    ExpressionItem item(etList);
    Parse(item, text.c_str());
    ExpressionItem::CalcContext local;
    item.Calculate(ctx != nullptr ? ctx : &local);
    return Value(static_cast<const Value&>(item));
}

// The value of text, or the text of what it throws ("cancelled" for a cancel).
std::string ErrorOf(const std::string& text, Value* value = nullptr) {
    try {
        const Value v = Eval(text);
        if (value != nullptr) *value = v;
    } catch (const Error& e) {
        return static_cast<const char*>(e);
    } catch (const EvaluatingCancelled&) {
        return "cancelled";
    }
    return "no error";
}

std::string TextOf(const Error& e) { return static_cast<const char*>(e); }

Float RealOf(const Value& v) {
    EXPECT_EQ(v.GetType(), Value::kReal);
    return v.GetType() == Value::kReal ? v.m_fValue : Float(0);
}

class Functionals : public zeltest::CoreTest {};

// What a row's integral must be: its value v beside the table's.
using IntegralCheck = void (*)(const std::string& text, const Value& v, const Float& expected);

// Within kIntegralTolerance of the value, or of 1 where the value is smaller.
void NearTheValue(const std::string& text, const Value& v, const Float& expected) {
    EXPECT_LE(RelativeError(RealOf(v), expected), kIntegralTolerance) << text;
}

// The rows of an integral table: expression|lower|upper|value or
// ERROR:text, from column `first` on.
void ExpectIntegrals(const std::string& table, std::size_t first, IntegralCheck check = NearTheValue) {
    for (const std::string& line : zeltest::DataLines(table)) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), first + 4) << line;
        const std::string text = "int(" + f[first] + ", " + f[first + 1] + ", " + f[first + 2] + ")";
        const std::string& expected = f[first + 3];
        if (expected.rfind("ERROR:", 0) == 0) {
            EXPECT_EQ(ErrorOf(text), expected.substr(6)) << text;
            continue;
        }
        Value v;
        ASSERT_EQ(ErrorOf(text, &v), "no error") << text;
        check(text, v, F(expected));
    }
}

TEST_F(Functionals, IntegralsMatchMpmath) { ExpectIntegrals("num_integrals.txt", 1); }

// Long ranges with the mass at an end or at 0, many oscillations, and
// ordinary integrals: closed forms checked by PARI/GP or mpmath.quad.
TEST_F(Functionals, IntegralsOverLongRangesAreRightOrRefused) { ExpectIntegrals("num_integral_ranges.txt", 0); }

// Very long ranges, singular ends, peaks, results far below the integral of
// |f|: right to 25 digits of the value itself (what the console shows and a
// few more), exactly 0 where the integral is 0, or refused where there is
// no value. The arbitrary-precision core's promise; the double build's
// tolerance is the other tables'.
TEST_F(Functionals, IntegralVariantsAreRightToTheirOwnDigitsOrRefused) {
    if (!zeltest::kAP) GTEST_SKIP() << "the arbitrary-precision core's digits";
    ExpectIntegrals("num_integral_variants.txt", 0, [](const std::string& text, const Value& v, const Float& expected) {
        const Float got = v.GetType() == Value::kInteger ? Float(0) : RealOf(v);
        if (expected == Float(0)) {
            EXPECT_TRUE(got == Float(0)) << text << " gives " << numtest::ToText(got);
            return;
        }
        EXPECT_LE(numtest::ToDouble(zeltest::AbsF(got - expected) / zeltest::AbsF(expected)), 1e-25)
            << text << " gives " << numtest::ToText(got);
    });
}

// Integrals below the rounding of their samples (1e-100 of the integral of
// |f|: whole periods up to a bound of 101 digits) show none of that
// rounding's digits: they are 0.
TEST_F(Functionals, IntegralsBelowTheirSamplesRoundingAreZero) {
    if (!zeltest::kAP) GTEST_SKIP() << "the arbitrary-precision core's digits";
    for (const char* text : {"int(cos(x), 0, 1e3*pi)", "int(sin(x), 0, 2*pi)", "int(sin(x), 0, 1000*pi)"}) {
        Value v;
        ASSERT_EQ(ErrorOf(text, &v), "no error") << text;
        EXPECT_TRUE(RealOf(v) == Float(0)) << text << " gives " << numtest::ToText(RealOf(v));
    }
}

TEST_F(Functionals, DerivativesMatchMpmath) {
    for (const std::string& line : zeltest::DataLines("num_derivatives.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 5u);
        const std::string text = "der(" + f[1] + ", " + f[2] + ", " + f[3] + ")";
        Value v;
        ASSERT_EQ(ErrorOf(text, &v), "no error") << text;
        EXPECT_LE(RelativeError(RealOf(v), F(f[4])), DerivativeTolerance(std::stoi(f[3]))) << text;
    }
}

// Far from zero and at high orders each build gives the derivative or
// refuses it, never the noise of samples that cannot carry it.
TEST_F(Functionals, DerivativesFarFromZeroAreRightOrRefused) {
#if ZEL_CORE_IS_AP
    const std::string build = "ap";
#else
    const std::string build = "dbl";
#endif
    for (const std::string& line : zeltest::DataLines("num_derivatives_far.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 5u);
        if (f[0] != "both" && f[0] != build) continue;
        const std::string text = "der(" + f[1] + ", " + f[2] + ", " + f[3] + ")";
        if (f[4].rfind("ERROR:", 0) == 0) {
            EXPECT_EQ(ErrorOf(text), f[4].substr(6)) << text;
            continue;
        }
        Value v;
        ASSERT_EQ(ErrorOf(text, &v), "no error") << text;
        EXPECT_TRUE(numtest::RightToHeldDigits(RealOf(v), F(f[4]))) << text;
    }
}

// Integer terms give an exact integer while it fits 64 bits and a real
// beyond; real terms a real.
TEST_F(Functionals, SumsAndProductsMatchExactValues) {
    for (const std::string& line : zeltest::DataLines("num_sums.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 3u);
        const Value v = Eval(f[0]);
        if (f[1] == "int") {
            ASSERT_EQ(v.GetType(), Value::kInteger) << f[0];
            EXPECT_EQ(v.GetInt(), std::strtoll(f[2].c_str(), nullptr, 10)) << f[0];
        } else {
            EXPECT_LE(RelativeError(RealOf(v), F(f[2])), kSumTolerance) << f[0];
        }
    }
}

// Long real sums to every digit their terms carry (the running sum rounds
// once, at the end): quotients of counters to 49 digits, across a
// cancellation of the lead, a window that moves up, complex terms after real ones.
TEST_F(Functionals, LongSumsKeepTheirTermsDigits) {
#if ZEL_CORE_IS_AP
    // Relative to the sum however small it is.
    const auto error = [](const Float& got, const Float& ref) {
        return zeltest::ToDouble(zeltest::AbsF(got - ref) / zeltest::AbsF(ref));
    };
    for (const std::string& line : zeltest::DataLines("num_sum_digits.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 4u);
        const Value v = Eval(f[0]);
        const double tolerance = std::strtod(f[3].c_str(), nullptr);
        if (f[2] == "0") {
            EXPECT_LE(error(RealOf(v), F(f[1])), tolerance) << f[0];
        } else {
            ASSERT_EQ(v.GetType(), Value::kComplex) << f[0];
            EXPECT_LE(error(v.m_fRe, F(f[1])), tolerance) << f[0];
            EXPECT_EQ(v.m_fIm, F(f[2])) << f[0];
        }
    }
#else
    GTEST_SKIP() << "the double build's sums carry a double's digits";
#endif
}

TEST_F(Functionals, ReportTheirErrors) {
    const std::string reversedInt = "Int - the third argument is less than the second";
    const std::string badList = "Invalid arguments list";
    const std::string realToInt = TextOf(CastError(206));
    const std::string complexToReal = TextOf(CastError(188));
    struct Case { const char* text; std::string error; };
    const Case cases[] = {
        {"int(x, 1, 0)", reversedInt},
        {"int(x, inf, 0)", reversedInt},
        {"int(x, 0, -inf)", reversedInt},
        {"int(x, inf, inf)", reversedInt},
        {"int(x, -inf, -inf)", reversedInt},
        {"int(x, 0)", badList},
        {"int(x*i, 0, 1)", complexToReal},
        {"int(x, 0, i)", complexToReal},
        {"int({x, 1}, 0, 1)", "Invalid expression"},
        {"int(x, {0, 1}, 2)", "Invalid expression"},
        {"der(x, 1, 1.5)", realToInt},
        {"der(x, i)", complexToReal},
        {"der(x)", badList},
        {"der(x, 1, 51)", "Der: the order must be from 0 to 50"},
        {"der(x, 1, -1)", "Der: the order must be from 0 to 50"},
        {"der(x, 1, 100000)", "Der: the order must be from 0 to 50"},
        {"sum(n, 5, 1)", "Sums - the third argument is less than the second"},
        {"prod(n, 5, 1)", "Prods - the third argument is less than the second"},
        {"sum(n, 1, 5, 0)", "Sum: Invalid step"},
        {"sum(n, 1, 5, -1)", "Sum: Invalid step"},
        {"prod(n, 1, 5, 0)", "Prod: Invalid step"},
        {"sum(n, 1.5, 3)", realToInt},
        {"sum(n, 1)", badList},
        {"sum(n, {1}, 3)", "Invalid expression"},
        {"2+sum", "Invalid expression"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
    // vectors take no arithmetic
    EXPECT_EQ(ErrorOf("sum({n}, 1, 3)").rfind("Unexpected error", 0), 0u);
}

#if ZEL_CORE_IS_AP
// A result that cannot be right is an error, never a number: derivatives
// whose samples cannot carry them (nor wider ones be taken), products and
// quotients beyond the exponent range.
TEST_F(Functionals, ResultsThatCannotBeRightAreRefused) {
    const std::string beyondProduct = "*: the result is beyond the range of numbers";
    struct Case { const char* text; std::string error; };
    const Case cases[] = {
        // (snormcdf has no samples wider than a Value's)
        {"der(sin(x)+snormcdf(x), 1e100)", "Der: the derivative of order 1 is lost in rounding here"},
        // (psi's Values cancel to noise there; its kernel's samples give the
        // rule no settled sum)
        {"int(psi(x)-ln(x), 1e100, 1e100+1)", "Int: the function cannot be evaluated."},
        {"1e1500000000*1e1500000000", beyondProduct},
        {"1e1500000000/1e-1500000000", "/: the result is beyond the range of numbers"},
        {"prod(1e1000000000, 1, 3)", beyondProduct},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
    // High orders that keep their digits stay results, each digit right.
    EXPECT_LE(RelativeError(RealOf(Eval("der(sin(x), 1, 12)")), F("0.8414709848078965066525023216302989996226")),
              1e-28);
    // (order 50: the samples' rounding at a Value's digits hides it; wider
    // samples carry it)
    EXPECT_LE(RelativeError(RealOf(Eval("der(sin(x), 1, 50)")), F("-0.8414709848078965066525023216302989996226")),
              1e-28);
    EXPECT_TRUE(numtest::RightToHeldDigits(RealOf(Eval("der(x^50, 1, 50)")),
                                           F("3.0414093201713378043612608166064768844377641568960512e64"), 10));
    EXPECT_EQ(RealOf(Eval("der(x^3, 2, 4)")), Float(0));
}
#endif

#if ZEL_CORE_IS_AP
// Beside the number's range an overflow or a division by zero inside a
// functional is its error, never a value (the number alone would answer it
// with 0 and a warning line on standard error): each is right or refused,
// and nothing reaches standard error.
TEST_F(Functionals, NumberWarningsNeverReachStandardError) {
    struct Case {
        const char* text;
        const char* value;   // nullptr: beyond the range, only a refusal is right
    };
    const Case cases[] = {
        {"der(x, 1e-2000000000)", "1"},
        {"der(sin(x), 1e-2000000000)", "1"},
        {"der(x, 9e2000000000)", "1"},
        {"der(x^2, 1e-1000000000, 2)", "2"},
        {"int(x, 0, 9e1000000000)", nullptr},
        {"int(x^2, 0, 3e700000000)", nullptr},
        {"int(x, -9e1000000000, 9e1000000000)", "0"},
        {"int(1/x, 1, 9e2000000000)", "4605170188.18531594537220229216"},
        {"int(e^(-x), 0, 9e2000000000)", "1"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        Value v;
        const std::string error = ErrorOf(c.text, &v);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.text;
        if (error != "no error") continue;
        if (c.value == nullptr) {
            ADD_FAILURE() << c.text << " is beyond the range, yet gave a value";
        } else if (F(c.value) == Float(0)) {
            EXPECT_EQ(RealOf(v), Float(0)) << c.text;
        } else {
            EXPECT_TRUE(numtest::RightToHeldDigits(RealOf(v), F(c.value), 1)) << c.text;
        }
    }
    // the two that carry their digits are values
    EXPECT_EQ(ErrorOf("der(x, 1e-2000000000)"), "no error");
    EXPECT_EQ(ErrorOf("der(x^2, 1e-1000000000, 2)"), "no error");
}
#endif

TEST_F(Functionals, SpecialForms) {
    // equal bounds: the integer 0 without evaluating the integrand
    const Value same = Eval("int(1/0, 2, 2)");
    EXPECT_EQ(same.GetType(), Value::kInteger);
    EXPECT_EQ(same.GetInt(), 0);
    // arguments beyond the used ones are ignored
    EXPECT_LE(RelativeError(RealOf(Eval("int(x, 0, 1, 5)")), Float(0.5)), kIntegralTolerance);
    // order 0 is the value itself; the default order is 1
    EXPECT_LE(RelativeError(RealOf(Eval("der(x^2, 3, 0)")), Float(9)), 1e-15);
    EXPECT_LE(RelativeError(RealOf(Eval("der(sin(x), 0)")), Float(1)), DerivativeTolerance(1));
    // each form runs its own variable
    EXPECT_LE(RelativeError(RealOf(Eval("dert(t^3, 1)")), Float(3)), DerivativeTolerance(1));
    EXPECT_LE(RelativeError(RealOf(Eval("intz(z, 0, 2)")), Float(2)), kIntegralTolerance);
}

// The derivative follows the host's angle unit through sin: in degrees
// der(sin(x), 0) is pi/180.
TEST_F(Functionals, DerivativeSeesTheAngleUnit) {
    host.angleUnit = 1;
    EXPECT_LE(RelativeError(RealOf(Eval("der(sin(x), 0)")), F("0.017453292519943295769236907684886127134")),
              DerivativeTolerance(1));
}

// An integral's samples of sin and cos follow the host's angle unit too.
TEST_F(Functionals, IntegralSeesTheAngleUnit) {
    const struct {
        int unit;
        const char* text;
        const char* value;
    } cases[] = {
        {1, "int(sin(x)*e^(-x/1000), 0, 90)", "54.117861953729411625031315231187094700093"},   // degrees (closed form)
        {2, "int(cos(x), 0, 100)", "63.661977236758134307553505349005744813784"},           // grads: 200/pi
        {0, "int(sin(x), 0, pi)", "2"},
    };
    for (const auto& c : cases) {
        host.angleUnit = c.unit;
        EXPECT_LE(RelativeError(RealOf(Eval(c.text)), F(c.value)), kIntegralTolerance) << c.text;
    }
}

// A functional leaves its variable at the last value it set; the others keep theirs.
TEST_F(Functionals, LeaveTheirVariableAtTheLastValue) {
    ExpressionItem::CalcContext ctx;
    ctx.x = 7;
    Eval("sum(n, 1, 3)", &ctx);
    EXPECT_EQ(ctx.n, 3);
    Eval("prodm(m, 2, 10, 4)", &ctx);
    EXPECT_EQ(ctx.m, 10);
    Eval("intt(t, 0, 2)", &ctx);
    EXPECT_GT(numtest::ToDouble(ctx.t), 0.0);
    EXPECT_LT(numtest::ToDouble(ctx.t), 2.0);
    EXPECT_EQ(numtest::ToDouble(ctx.x), 7.0);
    EXPECT_EQ(ctx.n, 3);
}

// Every functional polls the host before each evaluation of its operand.
TEST_F(Functionals, StopWhenTheHostCancels) {
    host.cancelled = true;
    for (const char* text : {"int(x, 0, 1)", "int(e^-x, 0, inf)", "der(x, 1)", "sum(n, 1, 3)", "prod(n, 1, 3)"})
        EXPECT_EQ(ErrorOf(text), "cancelled") << text;
    host.cancelled = false;
    // a range too long to finish stops at the host's request
    numtest::CancellingHost cancelling(1000);
    numtest::ScopedHost scoped(&cancelling);
    EXPECT_EQ(ErrorOf("sum(n, 1, 9223372036854775807)"), "cancelled");
    EXPECT_EQ(cancelling.polls, 1000);
}

// Nested functionals: the inner one runs inside each evaluation of the outer.
TEST_F(Functionals, Nest) {
    EXPECT_EQ(Eval("sum(summ(m, 1, n), 1, 4)").GetInt(), 1 + 3 + 6 + 10);
    EXPECT_EQ(Eval("sum(sum(m, 1, n), 1, 4)").GetInt(), 0);   // both run n; m stays 0
    EXPECT_LE(RelativeError(RealOf(Eval("int(der(x^3, x), 0, 1)")), Float(1)), 1e-6);
}

}  // namespace

namespace {

Value RootOf(const char* text, double lo, double hi) {
    ExpressionItem item(etList);
    Parse(item, text);
    return item.FindRoot(lo, hi);
}

// ExpressionItem::FindRoot refines the solver's bracket by halving.
TEST_F(Functionals, FindRootRefinesABracket) {
    EXPECT_EQ(numtest::ToDouble(RealOf(RootOf("x-2", 1, 3))), 2.0);
#if ZEL_CORE_IS_AP
    EXPECT_LE(RelativeError(RealOf(RootOf("x^2-2", 1, 2)), F("1.41421356237309504880168872420969807857")),
              1e-29);
#else
    EXPECT_NEAR(RealOf(RootOf("x^2-2", 1, 2)), 1.4142135623730951, 2e-15);
#endif
    EXPECT_EQ(numtest::ToDouble(RealOf(RootOf("x+1", 2, 2))), 2.0);
    // closing in on a root at 0 ends too
    EXPECT_LE(std::fabs(numtest::ToDouble(RealOf(RootOf("x^3", -1, 2)))), 1e-100);
    // the item itself stays unevaluated and can be used again
    ExpressionItem item(etList);
    Parse(item, "x-2");
    item.FindRoot(1, 3);
    EXPECT_EQ(numtest::ToDouble(RealOf(item.FindRoot(0, 4))), 2.0);
    try {
        RootOf("x*i", 1, 2);
        ADD_FAILURE() << "a complex value must not pass";
    } catch (const Error& e) {
        EXPECT_EQ(TextOf(e), TextOf(CastError(188)));
    }
}

}  // namespace
