// Kernels whose tables or binary floats a printed result cannot show in
// full, at the default working digits against mpmath (settled_digits.txt,
// made by gen_settled_digits.py) to the settled digits: erfc's Taylor cells
// (tabled seeds, the Hermite recurrence) at every centre and upper edge,
// E1's fraction and psi's shifted sum in the binary float.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TestData.h"
#include "functions/FunctionTestSupport.h"

namespace {

using namespace functest;

class SettledDigitsTest : public FunctionTest {};

TEST_F(SettledDigitsTest, MatchTheirReferencesToTheSettledDigits) {
    // The arbitrary-precision build settles 33 digits; a double a few units
    // of its last place (erfc at 1.9 by its series, E1 at 300: 1.1e-14, 1.8e-14).
    const Float tolerance = F(kAP ? "1e-32" : "5e-14");
    int rows = 0;
    for (const std::string& line : zeltest::DataLines("settled_digits.txt")) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string name, x, equals, expected;
        in >> name >> x >> equals >> expected;
        const Float want = F(expected);
        Float got;
        if (name == "erfc") got = Erfc(Value(F(x))).GetFloat();
        else if (name == "e1") got = -ExpInt_Ei(Value(-F(x))).GetFloat();
        else if (name == "psi") got = Psi(Value(F(x))).GetFloat();
        else FAIL() << "unknown row";
        const Float error = got > want ? got - want : want - got;
        EXPECT_LE(error, (want < Float(0) ? -want : want) * tolerance);
        ++rows;
    }
    EXPECT_GT(rows, 190);
}

}  // namespace
