// Exact arithmetic, rounding, division and the elementary functions against
// the mpmath table tests/data/mapm_functions.txt.
#include "MAPM.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <sstream>

using APCore::MAPM;

namespace {

// An unknown name records a test failure and still returns a value, so the loop goes on to the
// next line.
MAPM Constant(const std::string& name) {
    if (name == "pi") return MAPM::pi();
    if (name == "halfPi") return MAPM::halfPi();
    if (name == "twoPi") return MAPM::twoPi();
    if (name == "e") return MAPM::e();
    if (name == "ln2") return MAPM::ln2();
    if (name == "ln10") return MAPM::ln10();
    if (name == "log10e") return MAPM::log10e();
    ADD_FAILURE() << "unknown constant " << name;
    return MAPM();
}

// A negative places selects the overloads that take no places argument; ONE expands to one name
// check and return per single-argument function.
MAPM Apply(const std::string& name, int places, const MAPM& a, const MAPM& b) {
    const bool byDefault = places < 0;
#define ONE(fn) if (name == #fn) return byDefault ? a.fn() : a.fn(places);
    ONE(sqrt) ONE(cbrt) ONE(exp) ONE(log) ONE(log10) ONE(sin) ONE(cos) ONE(tan) ONE(asin) ONE(acos)
    ONE(atan) ONE(sinh) ONE(cosh) ONE(tanh) ONE(asinh) ONE(acosh) ONE(atanh)
#undef ONE
    if (name == "sincos.sin" || name == "sincos.cos") {
        MAPM s, c;
        if (byDefault) a.sincos(s, c);
        else a.sincos(s, c, places);
        return name == "sincos.sin" ? s : c;
    }
    if (name == "add") return a + b;
    if (name == "sub") return a - b;
    if (name == "mul") return a * b;
    if (name == "round") return a.round(places);
    if (name == "divide") return byDefault ? a / b : a.divide(b, places);
    if (name == "pow") return byDefault ? a.pow(b) : a.pow(b, places);
    if (name == "atan2") return byDefault ? a.atan2(b) : a.atan2(b, places);
    ADD_FAILURE() << "unknown function " << name;
    return MAPM();
}

// Only these names read a second operand before the expected value on a table line.
bool TwoArguments(const std::string& name) {
    return name == "divide" || name == "pow" || name == "atan2" || name == "add" || name == "sub" || name == "mul";
}

// Each line reads as name, places, first operand, an optional second operand, then the expected
// text; the size check fails loudly if the file is empty or missing.
TEST(MAPMFunctions, MatchTheReferenceTable) {
    const auto lines = zeltest::DataLines("mapm_functions.txt");
    ASSERT_GT(lines.size(), 300u);
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string name, first, second, expected;
        int places = 0;
        in >> name >> places >> first;
        if (TwoArguments(name)) in >> second;
        in >> expected;
        // Single-operand lines leave second empty, and b becomes the default zero.
        const MAPM b = second.empty() ? MAPM() : MAPM(second.c_str());
        // For "const" lines, the first field is the constant's name, not a number.
        const MAPM result = name == "const" ? Constant(first) : Apply(name, places, MAPM(first.c_str()), b);
        // Places -2 marks exact results, compared at full length through toString(-1).
        if (places == -2) {   // exact operations (up to kMaxDigits digits)
            EXPECT_EQ(result.toString(-1), MAPM(expected.c_str()).toString(-1)) << line.substr(0, 60);
            continue;
        }
        // At default precision, the result is shown to at least 40 digits, or to the longer
        // operand's digit count; a 55-digit operand gives 55.
        const int shown = places >= 0 ? places
                                      : std::max({40, MAPM(first.c_str()).significant_digits(),
                                                  b.significant_digits()});
        if (name == "const") {
            EXPECT_EQ(result.toString(shown), expected) << line.substr(0, 60);
            continue;
        }
        EXPECT_EQ(result.toString(shown), expected) << line.substr(0, 60);
        // The result may carry at most one digit beyond what is shown.
        EXPECT_LE(result.significant_digits(), shown + 1) << line.substr(0, 60);
    }
}

}  // namespace
