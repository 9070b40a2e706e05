// Value arithmetic, comparison and the evaluator's integer operations.
#include "ValueTestSupport.h"
#include "StarvedProcess.h"
#include "TestData.h"
#include "expressions/ExpressionItem.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zeltest {
namespace {

using ValueArithmetic = CoreTest;
using BinaryOp = std::function<Value(const Value&, const Value&)>;

// The four operators are wrapped as BinaryOp so that case tables can store them beside their
// operands.
const BinaryOp kAdd = [](const Value& a, const Value& b) { return a + b; };
const BinaryOp kSub = [](const Value& a, const Value& b) { return a - b; };
const BinaryOp kMul = [](const Value& a, const Value& b) { return a * b; };
const BinaryOp kDiv = [](const Value& a, const Value& b) { return a / b; };

struct ArithmeticCase {
    const char* name;
    BinaryOp op;
    Value a, b, expected;
};

TEST_F(ValueArithmetic, KindRulesTable) {
    const Value i1 = Value(1).Convert(Value::kComplex);
    // Each case checks the result's kind as well as its 20-digit text. Complex results with zero
    // imaginary part become real: (1+2i)+(3−2i) is 4.0, and (1+i)(1−i) is 2.0. (1+2i)/(3+4i) =
    // (1+2i)(3−4i)/25 = (11+2i)/25 = 0.44+0.08i, and 2/i = −2i. An integer quotient is always
    // real, so 6/3 gives 2.0.
    const ArithmeticCase cases[] = {
        {"int + int", kAdd, 2, 3, 5},
        {"int + real", kAdd, 2, 0.5, 2.5},
        {"complex sum with zero imaginary part is real", kAdd, Complex(1, 2), Complex(3, -2), Value(4.0)},
        {"int - complex", kSub, 1, Complex(1, 1), Complex(0, -1)},
        {"int * int", kMul, -6, 7, -42},
        {"(1+i)(1-i) is the real 2", kMul, Complex(1, 1), Complex(1, -1), Value(2.0)},
        {"real * complex", kMul, 2.0, Complex(1, -3), Complex(2, -6)},
        {"7/2 is real", kDiv, 7, 2, 3.5},
        {"6/3 is the real 2", kDiv, 6, 3, Value(2.0)},
        {"(1+2i)/(3+4i)", kDiv, Complex(1, 2), Complex(3, 4), Complex(0.44, 0.08)},
        {"complex / int", kDiv, Complex(3, 6), 3, Complex(1, 2)},
        {"int / complex", kDiv, 2, Complex(0, 1), Complex(0, -2)},
        {"real / real", kDiv, 1.5, 0.5, 3.0},
        {"complex 4+0i counts as complex in a sum", kAdd, i1, 1, Value(2.0)},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Value r = c.op(c.a, c.b);
        EXPECT_EQ(r.GetType(), c.expected.GetType());
        EXPECT_EQ(Text(r, 20), Text(c.expected, 20));
    }
}

// Division by zero is refused for every kind of dividend, including a zero divisor converted to
// complex.
TEST_F(ValueArithmetic, DivisionByZero) {
    EXPECT_THROW(Value(1) / Value(0), DivByZeroError);
    EXPECT_THROW(Value(1.5) / Value(0.0), DivByZeroError);
    EXPECT_THROW(Complex(2, 3) / Value(0), DivByZeroError);
    EXPECT_THROW(Value(1) / Value(0).Convert(Value::kComplex), DivByZeroError);
}

// A result past the number's range is refused by the operation that made
// it, in both builds (the double's infinity, or an infinity's product with 0,
// is no number to print).
TEST_F(ValueArithmetic, ResultsBeyondTheRangeAreRefused) {
    // Magnitudes are picked per build so that squaring or dividing lands past the range, while
    // 9e2000000000 and 1.7e308 sit just below each build's top.
    const Value big = Real(kAP ? "1e1500000000" : "1e300");
    const Value small = Real(kAP ? "1e-1500000000" : "1e-300");
    const Value top = Real(kAP ? "9e2000000000" : "1.7e308");
    const Value bigComplex = Value(big.GetFloat(), big.GetFloat(), false);
    struct { const char* name; BinaryOp op; Value a, b; const char* error; } cases[] = {
        {"big*big", kMul, big, big, "*: the result is beyond the range of numbers"},
        {"big*-big", kMul, big, -big, "*: the result is beyond the range of numbers"},
        {"big/small", kDiv, big, small, "/: the result is beyond the range of numbers"},
        {"top+top", kAdd, top, top, "+: the result is beyond the range of numbers"},
        {"top-(-top)", kSub, top, -top, "-: the result is beyond the range of numbers"},
        {"complex*complex", kMul, bigComplex, bigComplex, "*: the result is beyond the range of numbers"},
        {"complex/small", kDiv, bigComplex, small, "/: the result is beyond the range of numbers"},
        {"complex/complex", kDiv, bigComplex, Value(small.GetFloat(), small.GetFloat(), false),
         "/: the result is beyond the range of numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // ADD_FAILURE is reached only when the operation returns instead of throwing.
            const Value r = c.op(c.a, c.b);
            ADD_FAILURE() << "no error: " << Text(r);
        } catch (const Error& e) {
            EXPECT_EQ(What(e), c.error);
        }
    }
    // Results at the edge of the range stay results.
    EXPECT_EQ(top - top, Value(0.0));
    // big·small is 1, so a product of two extreme operands stays a result when it falls in range.
    EXPECT_EQ(Text(big * small), "1");
}

// Complex products and quotients whose operands lie beside either end of the
// range (mpmath references): a value that exists is given, each part right
// to its own size however far apart the parts lie; only a part past the top
// is refused, and a part below the bottom becomes 0.
TEST_F(ValueArithmetic, ComplexProductsAndQuotientsBesideTheRange) {
    // Splits "re,im" at the first comma. Without a comma, comma+1 wraps npos to 0, so both parts
    // parse the whole text.
    const auto parts = [](const std::string& text) {
        const std::size_t comma = text.find(',');
        return std::make_pair(F(text.substr(0, comma)), F(text.substr(comma + 1)));
    };
    const auto complex = [&parts](const std::string& text) {
        const auto p = parts(text);
        return Value(p.first, p.second, false);
    };
    // The tolerance is relative to each part's expected size: 1e-38 in the arbitrary-precision
    // build, 1e-15 for doubles.
    const Float tolerance = F(kAP ? "1e-38" : "1e-15");
    int rows = 0;
    for (const std::string& line : DataLines("complex_range.txt")) {
        std::vector<std::string> field;
        // Splits on tabs. The last field is taken when find returns npos, since substr then reads
        // to the end.
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            field.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        ASSERT_EQ(field.size(), 5u) << line;
        // Rows for the other build are skipped. rows counts those used, and the final check fails
        // if the file held none for this build.
        if (field[0] != (kAP ? "ap" : "dbl")) continue;
        ++rows;
        SCOPED_TRACE(line);
        // Any operator field other than "*" is treated as division.
        const BinaryOp& op = field[1] == "*" ? kMul : kDiv;
        const Value a = complex(field[2]), b = complex(field[3]);
        if (field[4] == "beyond") {
            try {
                const Value r = op(a, b);
                ADD_FAILURE() << "no error: " << Text(r, 20);
            } catch (const Error& e) {
                EXPECT_EQ(What(e), field[1] + ": the result is beyond the range of numbers");
            }
            continue;
        }
        Value r;
        try {
            r = op(a, b);
        } catch (const Error& e) {
            ADD_FAILURE() << "refused: " << What(e);
            continue;
        }
        const auto expected = parts(field[4]);
        // A result that came back real has an imaginary part of 0.
        const Float re = r.CA(), im = r.GetType() == Value::kComplex ? r.CB() : Float(0);
        // When an expected part is 0, the bound tolerance·0 is 0, so that part must be exactly
        // zero.
        EXPECT_LE(AbsF(re - expected.first), tolerance * AbsF(expected.first)) << Text(r, 20);
        EXPECT_LE(AbsF(im - expected.second), tolerance * AbsF(expected.second)) << Text(r, 20);
    }
    EXPECT_GT(rows, 0);
}

// The modulus beside the top of the range: a value while it fits, refused
// past it (the decimal gave 0 with a warning, the double an infinity).
TEST_F(ValueArithmetic, ModulusBesideTheTopOfTheRange) {
    const Float fits = F(kAP ? "1e2000000000" : "1e308"), past = F(kAP ? "9e2000000000" : "1.7e308");
    const Float modulus = Value(fits, fits, false).CMod();
    // The modulus of fits+fits·i is √2·fits, still inside the range. The same construction with
    // past would exceed it, so CMod throws.
    EXPECT_EQ(Text(Value(modulus), 10), kAP ? "1.4142135624e+2000000000" : "1.4142135624e+308");
    EXPECT_THROW(Value(past, past, false).CMod(), CannotBeEvaluatedError);
}

TEST_F(ValueArithmetic, VectorsTakeNoArithmetic) {
    // Vector operands reach no arithmetic; each operator throws an "Unexpected error" Error whose
    // text ends with its own location string.
    const Value v = Vector({1});
    struct { BinaryOp op; Value a, b; const char* where; } cases[] = {
        {kAdd, v, 1, ".\\Values:730"},
        {kSub, 1, v, ".\\Values:937"},
        {kMul, v, v, ".\\Values:979"},
        {kDiv, 1, v, ".\\Values:1028"},
        {kDiv, 1.5, v, ".\\Values:1040"},
        {kDiv, Complex(1, 1), v, ".\\Values:1052"},
        {kDiv, v, 2, ".\\Values:1055"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        try {
            c.op(c.a, c.b);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(What(e), std::string("Unexpected error\r\n") + c.where);
        }
    }
}

TEST_F(ValueArithmetic, IntegerOverflowBecomesAnExactReal) {
    const Value max(INT64_MAX), min(INT64_MIN);
    // Each result passes the int64 range by one step: INT64_MAX+1 = 2^63, and 2^32·2^32 = 2^64.
    // The double build compares with the nearest double of the same digits.
    struct { const char* name; Value result; const char* text; } cases[] = {
        {"max + 1", max + Value(1), "9223372036854775808"},
        {"min - 1", min - Value(1), "-9223372036854775809"},
        {"2^32 * 2^32", Value(4294967296LL) * Value(4294967296LL), "18446744073709551616"},
        {"-min", Negate(min), "9223372036854775808"},
        {"10^20", IntegerPower(Value(10), 20), "100000000000000000000"},
        {"2^64", IntegerPower(Value(2), 64), "18446744073709551616"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.GetType(), Value::kReal);
        if (kAP) {
            EXPECT_EQ(Text(c.result, 0, Value::fmFixed), c.text);
        } else {
            EXPECT_EQ(c.result.GetDouble(), std::strtod(c.text, nullptr));
        }
    }
    // Results in range stay integers.
    EXPECT_EQ(max + Value(-1), Value(INT64_MAX - 1));
    // (−2)^63 is exactly INT64_MIN, and 3^39 = 4052555153018976267 is below 2^63, so both stay
    // integers.
    EXPECT_EQ(IntegerPower(Value(-2), 63), Value(INT64_MIN));
    EXPECT_EQ(IntegerPower(Value(3), 39), Value(4052555153018976267LL));
}

TEST_F(ValueArithmetic, MixedIntegerAndRealKeepTheIntegerDigits) {
    // 123456789012345678/2 = 61728394506172839 exactly. The fixed text with 0 decimals shows every
    // digit kept.
    const Value r = Value(123456789012345678LL) / Value(2);
    if (kAP) {
        EXPECT_EQ(Text(r, 0, Value::fmFixed), "61728394506172839");
    } else {
        EXPECT_EQ(r.GetDouble(), 61728394506172839.0);
    }
}

TEST_F(ValueArithmetic, IntegerPowers) {
    EXPECT_EQ(IntegerPower(Value(7), 0), Value(1));
    EXPECT_EQ(IntegerPower(Value(0), 0), Value(1));
    // A negative exponent on an integer gives a real: 2^−3 = 0.125. Zero to a negative power is
    // refused for integer and real bases alike.
    EXPECT_EQ(IntegerPower(Value(2), -3), Value(0.125));
    EXPECT_THROW(IntegerPower(Value(0), -1), DivByZeroError);
    EXPECT_THROW(IntegerPower(Value(0.0), -2), DivByZeroError);
    EXPECT_EQ(IntegerPower(Complex(0, 1), 2), Value(-1.0));
    // (1+i)^−2 = 1/(2i) = −0.5i, and i^2 turns real as −1.0.
    EXPECT_EQ(IntegerPower(Complex(1, 1), -2), Complex(0, -0.5));
    // 3^-40 is a small positive real, not the reciprocal of a wrapped product.
    const Value small = IntegerPower(Value(3), -40);
    // 3^40 = 12157665459056928801 exceeds INT64_MAX, so the result must be its true positive
    // reciprocal.
    EXPECT_TRUE(small.isPositive());
    EXPECT_NEAR(small.GetDouble() * 1.2157665459056928801e19, 1.0, 1e-14);
    // A huge exponent is a few dozen squarings, not a loop of |n| products.
    const Value huge = IntegerPower(Value(1.0), INT64_MAX);
    EXPECT_EQ(huge, Value(1.0));
    // INT64_MIN is even, so (−1) to that power is 1. It comes back as the real 1.0, not an
    // integer.
    EXPECT_EQ(IntegerPower(Value(-1), INT64_MIN), Value(1.0));
}

// An integer's power is the exact integer: an integer while it fits 64 bits,
// beyond that the real of the same digits (each product exact far below a
// Value's 101 digits), whichever way it is made.
TEST_F(ValueArithmetic, IntegerPowersBeyond64BitsAreTheExactInteger) {
    // The exact product check below needs exact Float multiplication.
    if (!kAP) GTEST_SKIP() << "the double build rounds each product";
    struct Case {
        std::int64_t base, n;
    };
    const Case cases[] = {
        {3000000, 3}, {-3000000, 3}, {2, 62}, {2, 63}, {-2, 63}, {2, 100}, {-2, 127}, {2, 127}, {-2, 126},
        {13, 34}, {13, 35}, {-3, 79}, {INT64_MAX, 2}, {INT64_MIN, 2}, {INT64_MIN, 3}, {99999999999, 3}, {10, 38},
        {7, 45},
    };
    // The int64 limits as Floats decide whether a power should stay an integer or become a real.
    const Float lowest = Float(static_cast<long long>(INT64_MIN)), highest = Float(static_cast<long long>(INT64_MAX));
    for (const Case& c : cases) {
        Float exact(1);
        for (std::int64_t i = 0; i < c.n; ++i) exact = exact * Float(static_cast<long long>(c.base));
        const Value v = IntegerPower(Value(static_cast<long long>(c.base)), c.n);
        // Example: 2^63 exceeds INT64_MAX and must be the real 9223372036854775808, while (−2)^63
        // equals INT64_MIN and stays an integer.
        if (!(exact < lowest) && !(exact > highest)) {
            ASSERT_EQ(v.GetType(), Value::kInteger) << c.base << "^" << c.n;
            EXPECT_TRUE(Float(static_cast<long long>(v.GetInt())) == exact) << c.base << "^" << c.n;
        } else {
            ASSERT_EQ(v.GetType(), Value::kReal) << c.base << "^" << c.n;
            EXPECT_TRUE(v.m_fValue == exact) << c.base << "^" << c.n;
        }
    }
}

TEST_F(ValueArithmetic, PowerPollsTheCancelSwitch) {
    host.cancelled = true;
    // Raising a real to the 1000th power polls the cancel switch and throws once it is set.
    EXPECT_THROW(IntegerPower(Value(1.5), 1000), EvaluatingCancelled);
}

TEST_F(ValueArithmetic, ComplexMultiplicationWithoutCancellation) {
    // (1e20 + i)(1e20 - i) = 1e40 + 1: the imaginary parts cancel exactly.
    const Value r = Complex(1e20, 1) * Complex(1e20, -1);
    // The imaginary part is 1e20·(−1) + 1·1e20 = 0 exactly, so the product is real.
    EXPECT_EQ(r.GetType(), Value::kReal);
}

TEST_F(ValueArithmetic, CompoundAssignment) {
    Value v(5);
    // Compound assignment returns the updated value. Traced: 5+2.5 = 7.5, then 7, then 14.
    const Value r = (v += Value(2.5));
    EXPECT_EQ(v, Value(7.5));
    EXPECT_EQ(r, Value(7.5));
    v -= Value(0.5);
    v *= Value(2);
    EXPECT_EQ(v, Value(14.0));
    EXPECT_THROW(v /= Value(0), DivByZeroError);
    // The failed division throws before assigning, so v keeps 14; 14/4 is then 3.5.
    EXPECT_EQ(v, Value(14.0));   // unchanged by the failed division
    v /= Value(4);
    EXPECT_EQ(v, Value(3.5));
}

TEST_F(ValueArithmetic, OrderComparisons) {
    EXPECT_TRUE(Value(2) < Value(3.5));
    EXPECT_TRUE(Value(INT64_MAX - 1) < Value(INT64_MAX));
    EXPECT_TRUE(Value(3) <= Value(3.0));
    // A complex value with zero imaginary part orders like its real part.
    EXPECT_TRUE(Value(4).Convert(Value::kComplex) > Value(3));
    EXPECT_TRUE(Value(-1.5) >= Value(-2));
    struct { std::function<bool()> op; const char* name; } refused[] = {
        {[] { return Value(2) < Complex(1, 1); }, "<"},
        {[] { return Value(2) <= Vector({}); }, "<="},
        {[] { return Complex(1, 1) > Value(2); }, ">"},
        {[] { return Vector({}) >= Value(2); }, ">="},
    };
    // Comparing against a complex with nonzero imaginary part, or against a vector, throws
    // DomainError naming the operator.
    for (const auto& c : refused) {
        try {
            c.op();
            ADD_FAILURE() << c.name;
        } catch (const DomainError& e) {
            EXPECT_EQ(What(e), std::string(c.name) + ": the function cannot be evaluated.");
        }
    }
}

TEST_F(ValueArithmetic, Equality) {
    // Equality also compares kinds, so the integer 2 differs from the real 2.0. Vectors compare by
    // length and element by element, nested vectors included.
    EXPECT_FALSE(Value(2) == Value(2.0));
    EXPECT_TRUE(Vector({1, 2}) == Vector({1, 2}));
    EXPECT_FALSE(Vector({1, 2}) == Vector({1, 2, 3}));
    EXPECT_TRUE(Vector({}) == Vector({}));
    EXPECT_TRUE(Vector({Vector({1.5})}) != Vector({Vector({2.5})}));
    EXPECT_TRUE(Complex(1, 2) == Complex(1, 2));
    Value odd(1);
    odd.m_nType = 7;
    // An unknown type number makes == throw DomainError instead of answering.
    EXPECT_THROW((void)(odd == Value(1)), DomainError);
}

TEST_F(ValueArithmetic, EvaluatorOperations) {
    EXPECT_EQ(Negate(Value(5)), Value(-5));
    EXPECT_EQ(Negate(Complex(1, -2)), Complex(-1, 2));
    // Negate returns a vector unchanged.
    EXPECT_EQ(Negate(Vector({1})), Vector({1}));
    EXPECT_EQ(BitNot(Value(0)), Value(-1));
    // The remainder takes the dividend's sign: −7 rem 2 = −1. INT64_MIN rem −1 gives 0.
    EXPECT_EQ(IntRemainder(Value(-7), Value(2)), Value(-1));
    EXPECT_EQ(IntRemainder(Value(INT64_MIN), Value(-1)), Value(0));
    EXPECT_THROW(IntRemainder(Value(5), Value(0)), DivByZeroError);
    EXPECT_EQ(BitOr(Value(12), Value(3)), Value(15));
    EXPECT_EQ(BitAnd(Value(12), Value(10)), Value(8));
    EXPECT_EQ(BitXor(Value(12), Value(10)), Value(6));
    EXPECT_EQ(ShiftLeft(Value(1), Value(64)), Value(0));
    // The shift count is read from its low byte: 256 has low byte 0, so 1<<256 is 1. Counts of 64
    // or more clear the value, or fill it with the sign for a right shift: 300 has low byte 44, so
    // −8>>44 is −1.
    EXPECT_EQ(ShiftLeft(Value(1), Value(256)), Value(1));
    EXPECT_EQ(ShiftLeft(Value(1), Value(63)), Value(INT64_MIN));   // bit operations keep 64 bits
    EXPECT_EQ(ShiftRight(Value(-8), Value(1)), Value(-4));
    EXPECT_EQ(ShiftRight(Value(-8), Value(300)), Value(-1));
    EXPECT_EQ(ShiftRight(Value(8), Value(64)), Value(0));
    EXPECT_EQ(ShiftLeft(Value(1), Value(-1)), Value(0));   // low byte 255
}

TEST_F(ValueArithmetic, IntegerOnlyOperationsRefuseOtherKinds) {
    try {
        IntRemainder(Value(5.0), Value(2));
        FAIL();
    } catch (const CastError& e) {
        // A real left operand is refused with a CastError whose text matches the one built from
        // the same code.
        EXPECT_EQ(What(e), What(CastError(206)));
    }
    try {
        // The complex left operand is refused before the real right one is examined.
        BitAnd(Complex(1, 1), Value(1.5));   // the left operand is tested first
        FAIL();
    } catch (const CastError& e) {
        EXPECT_EQ(What(e), What(CastError(188)));
    }
    EXPECT_THROW(BitNot(Value(1.5)), CastError);
}

#if defined(ZEL_TEST_MEMORY_LIMIT)
// Memory running out during an evaluation is the expression's Error, and
// the next evaluation works: the host's state outlives it.
TEST_F(ValueArithmetic, OutOfMemoryIsTheExpressionsError) {
    constexpr int kItems = 4000;
    // Builds the list text "{1,1,…,1}" with kItems elements.
    std::string text = "{1";
    for (int i = 1; i < kItems; ++i) text += ",1";
    text += "}";
    ExpressionItem starved(etList), fed(etList);
    // Two separate items are parsed up front, so the starved evaluation cannot disturb the one
    // evaluated afterwards.
    Parse(starved, text.c_str());
    Parse(fed, text.c_str());
    // The starved run must fail with the out-of-memory Error, and any other outcome counts as
    // false. The fed run must still produce the full list.
    const int outcome = RunStarved(
        [&] {
            try {
                starved.Calculate();
            } catch (const Error& e) {
                return std::strncmp(static_cast<const char*>(e), "Out of memory", 13) == 0;   // no allocation here
            } catch (...) {
                return false;
            }
            return false;
        },
        [&] {
            fed.Calculate();
            const Value& v = fed;
            // The fed result must be a vector holding all kItems elements.
            return v.GetType() == Value::kVector && v.GetVectorSize() == kItems;
        });
    EXPECT_EQ(outcome, kStarvedAsExpected);
}
#endif

}  // namespace
}  // namespace zeltest
