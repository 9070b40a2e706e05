// der right to the digits it gives, beside singularities and zero, far out
// and at higher orders: closed forms checked by PARI/GP and a second
// difference scheme (num_derivative_digits.txt). The arbitrary-precision
// build gives the digits the console shows; the double build as many as it
// keeps, each of them right, or a refusal.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "../expressions/ExprTestSupport.h"
#include "NumTestSupport.h"
#include "TestData.h"

using namespace ZEL_CORE_NS;
using zeltest::F;

namespace {

class DerivativeDigits : public exprtest::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        AddFunction("cubic(u)", "u^3-2*u");
        AddFunction("bump(u)", "u*e^(-u^2)");
    }
};

// The significant digits the console shows of a value: 20 decimals in
// fixed notation (from 1e-4 to 1e8), else 21 in scientific notation.
int ConsoleDigits(const Float& v) {
    const double magnitude = std::floor(std::log10(zeltest::ToDouble(numtest::AbsF(v))));
    return magnitude >= -4 && magnitude < 8 ? 21 + static_cast<int>(magnitude) : 21;
}

void ExpectRightOrRefused(const char* table) {
    const std::string build = zeltest::kAP ? "ap" : "dbl";
    for (const std::string& line : zeltest::DataLines(table)) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 5u);
        if (f[0] != "both" && f[0] != build) continue;
        const std::string text = "der(" + f[1] + ", " + f[2] + ", " + f[3] + ")";
        const std::string error = exprtest::ErrorOf(text.c_str());
        if (f[4].rfind("ERROR:", 0) == 0) {
            EXPECT_EQ(error, f[4].substr(6)) << text;
            continue;
        }
        if (error != "no error") {
            ADD_FAILURE() << text << ": " << error;
            continue;
        }
        const Value v = exprtest::Eval(text.c_str());
        if (v.GetType() != Value::kReal) {
            ADD_FAILURE() << text << " is not a real";
            continue;
        }
        if (f[4] == "0") {
            EXPECT_TRUE(v.m_fValue == Float(0)) << text << ": " << numtest::ToText(v.m_fValue);
        } else {
            const Float ref = F(f[4]);
            const int minDigits = zeltest::kAP ? ConsoleDigits(ref) : 3;
            EXPECT_TRUE(numtest::RightToHeldDigits(v.m_fValue, ref, minDigits)) << text;
        }
    }
}

TEST_F(DerivativeDigits, RightToEveryDigitOrRefused) { ExpectRightOrRefused("num_derivative_digits.txt"); }

// The elementary and special functions, orders 1 to 4, at ordinary points,
// beside zero and singularities, far out, and user functions.
TEST_F(DerivativeDigits, VariantsRightToEveryDigitOrRefused) { ExpectRightOrRefused("num_derivative_variants.txt"); }

// Beside the end of a domain (acos beside 1) the derivative exists; at a kink
// of a higher order (x |x|) so do the lower derivatives: none only where the
// one-sided limits differ.
TEST_F(DerivativeDigits, BesideAnEndOrAKinkRightToEveryDigitOrRefused) {
    ExpectRightOrRefused("num_derivative_edges.txt");
}

// The elementary functions and their compositions, orders 1 to 5: at ordinary
// points, beside domain ends, through cancellations (sin(x) - x beside 0),
// beside the top and the bottom of the number's range (x at 9e2000000000),
// and exact zeros.
TEST_F(DerivativeDigits, ElementaryRightToEveryDigit) { ExpectRightOrRefused("num_derivative_taylor.txt"); }

}  // namespace
