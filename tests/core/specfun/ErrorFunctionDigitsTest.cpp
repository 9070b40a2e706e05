// erfc's Taylor cells (tabled seeds, the Hermite recurrence) and E1's
// fraction in the binary float, at the default working digits, against
// mpmath (errorfn_digits.txt, made by gen_errorfn_digits.py) to the
// settled digits, more than a printed result shows: every cell's centre and
// upper edge, E1 across the fraction's range.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TestData.h"
#include "functions/FunctionTestSupport.h"

namespace {

using namespace functest;

class ErrorFunctionDigitsTest : public FunctionTest {};

TEST_F(ErrorFunctionDigitsTest, MatchTheirReferencesToTheSettledDigits) {
    // The arbitrary-precision build settles 33 digits; a double a few units
    // of its last place (erfc at 1.9 by its series, E1 at 300: 1.1e-14, 1.8e-14).
    const Float tolerance = F(kAP ? "1e-32" : "5e-14");
    int rows = 0;
    for (const std::string& line : zeltest::DataLines("errorfn_digits.txt")) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string name, x, equals, expected;
        in >> name >> x >> equals >> expected;
        ASSERT_TRUE(name == "erfc" || name == "e1");
        const Float want = F(expected);
        const Float got = name == "erfc" ? Erfc(Value(F(x))).GetFloat() : -ExpInt_Ei(Value(-F(x))).GetFloat();
        const Float error = got > want ? got - want : want - got;
        EXPECT_LE(error, (want < Float(0) ? -want : want) * tolerance);
        ++rows;
    }
    EXPECT_GT(rows, 150);
}

}  // namespace
