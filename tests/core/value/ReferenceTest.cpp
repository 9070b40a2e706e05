// Numbers and texts checked against the tables that gen_value_reference.py
// makes from mpmath and printf.
#include "ValueTestSupport.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TestData.h"

namespace zeltest {
namespace {

using Reference = CoreTest;

// Splits a row on '|'. std::getline drops a trailing empty field, so "a|b|" yields two fields.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) fields.push_back(field);
    return fields;
}

Value ComplexOf(const std::string& re, const std::string& im) {
    Value v;
    v.Set(F(re.c_str()), F(im.c_str()));
    return v;
}

// Both operands are parsed for every op, and unary ops ignore b. Each result goes back through a
// Value, so it is rounded the way a stored Value is. For cmod and carg, a and b are the real and
// imaginary parts.
Float Compute(const std::string& op, const std::string& a, const std::string& b) {
    const Value x = Real(a.c_str()), y = Real(b.c_str());
    if (op == "add") return (x + y).CA();
    if (op == "sub") return (x - y).CA();
    if (op == "mul") return (x * y).CA();
    if (op == "div") return (x / y).CA();
    if (op == "sqrt") return Value(FloatSqrt(x.CA())).CA();
    if (op == "ln") return Value(FloatLn(x.CA())).CA();
    if (op == "exp") return Value(FloatExp(x.CA())).CA();
    if (op == "pow") return Value(FloatPow(x.CA(), y.CA())).CA();
    if (op == "cmod") return Value(ComplexOf(a, b).CMod()).CA();
    if (op == "carg") return Value(ComplexOf(a, b).CArg()).CA();
    // An unknown op records a failure but returns 0, so the remaining rows still run.
    ADD_FAILURE() << "unknown op " << op;
    return Float(0);
}

TEST_F(Reference, NumbersAgreeWithMpmath) {
    const std::vector<std::string> lines = DataLines("value_reference.txt");
    ASSERT_GT(lines.size(), 50u);
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Split(line);
        // Rows hold five fields: op, first operand, second operand, the significant digits
        // promised, and the reference result.
        ASSERT_EQ(f.size(), 5u) << line;
        SCOPED_TRACE(f[0] + " " + f[1] + " " + f[2]);
        const Float got = Compute(f[0], f[1], f[2]);
        const Float expected = F(f[4].c_str());
#if ZEL_CORE_IS_AP
        // One unit in the last of `digits` significant digits.
        const int digits = std::stoi(f[3]);
        // The tolerance is 10^(exponent − digits + 1): for a reference of exponent 0 with 101
        // digits promised, it is 1e-100.
        const MAPM ulp(("1e" + std::to_string(expected.exponent() - digits + 1)).c_str());
        EXPECT_LE(got.significant_digits(), 101);
        EXPECT_LE((got - expected).abs(), ulp) << Text(Value(got), 110, Value::fmScientific);
#else
        // The inputs are rounded to doubles first; exp and pow magnify that.
        EXPECT_NEAR(got, expected, 1e-13 * std::fabs(expected) + 1e-300);
#endif
    }
}

// Sums, differences and products must equal the reference exactly, not within a unit. The double
// build passes over every row.
TEST_F(Reference, ArithmeticOf101DigitOperandsIsExactlyRounded) {
    for (const std::string& line : DataLines("value_reference.txt")) {
        const std::vector<std::string> f = Split(line);
        if (f[0] != "add" && f[0] != "sub" && f[0] != "mul") continue;
        if (!kAP) continue;
        SCOPED_TRACE(line);
        EXPECT_TRUE(Compute(f[0], f[1], f[2]) == F(f[4].c_str()));
    }
}

TEST_F(Reference, FormatAgreesWithDecimalRounding) {
    const std::vector<std::string> lines = DataLines("value_format.txt");
    ASSERT_GT(lines.size(), 100u);
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Split(line);
        ASSERT_EQ(f.size(), 5u) << line;
        SCOPED_TRACE(line);
        const Value v = Real(f[0].c_str());
        const auto mode = static_cast<Value::FormatMode>(std::stoi(f[2]));
        // Rows hold the value, the precision, the numeric format mode, then separate expected
        // texts for the arbitrary-precision build and the double build.
        EXPECT_EQ(Text(v, std::stoi(f[1]), mode), kAP ? f[3] : f[4]);
    }
}

}  // namespace
}  // namespace zeltest
