// Error functions, Dawson's integral, Ei, the elliptic integrals, the Jacobi
// functions and the orthogonal polynomials against mpmath: every row of
// specfun_elliptic_erf.txt, values and errors with their exact texts,
// through the entry points as the evaluator calls them.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"
#include "TestData.h"

namespace functest {
namespace {

// At least 28 correct digits in the arbitrary-precision build (the kernels
// settle 33); the double build's rounding where the function is well
// conditioned.
constexpr double kReferenceTolerance = kAP ? 1e-30 : 1e-13;

using ThreeArgFunction = Value (*)(Value, Value, Value);

// These tables are keyed by the lower-case names the data file uses; each function-local static
// map is built once, on first use.
const std::map<std::string, OneArgFunction>& OneArg() {
    static const std::map<std::string, OneArgFunction> functions = {
        {"erf", Erf},       {"erfc", Erfc},       {"ierf", InvErf},     {"ierfc", InvErfc},
        {"dawson", Dawson}, {"ei", ExpInt_Ei},    {"ellintk", EllIntK}, {"ellinte", EllIntE},
    };
    return functions;
}

const std::map<std::string, TwoArgFunction>& TwoArg() {
    static const std::map<std::string, TwoArgFunction> functions = {
        {"cheb1", Cheb1},       {"cheb2", Cheb2},       {"herm", Hermite},    {"lagu", Laguerre},
        {"lege", Legendre},     {"ellintpi", EllIntPi}, {"iellintf", IElli1}, {"iellinte", IElli2},
        {"jacsn", JacSN},       {"jaccn", JacCN},       {"jacdn", JacDN},     {"jacphi", JacPhi},
        {"jacns", JacNS},       {"jacnc", JacNC},       {"jacnd", JacND},     {"jaccd", JacCD},
        {"jacdc", JacDC},       {"jacds", JacDS},       {"jaccs", JacCS},     {"jacsc", JacSC},
        {"jacsd", JacSD},
    };
    return functions;
}

const std::map<std::string, ThreeArgFunction>& ThreeArg() {
    static const std::map<std::string, ThreeArgFunction> functions = {{"iellintpi", IElli3}};
    return functions;
}

// One parsed data line: either an expected value with its tolerance flags, or an expected error
// class and message.
struct Row {
    std::string name;
    std::vector<Value> args;
    bool isError = false;
    std::string expected;         // the value token, or the error class
    // The rest of the line after the error class, with leading spaces removed; it must equal the
    // thrown text exactly.
    std::string errorText;
    // Set by an "abs" flag: the real part is compared by absolute error instead of through Near.
    bool absolute = false;
    // Set by an "ap" flag: the row runs only in the arbitrary-precision build.
    bool apOnly = false;
    // Set by "dbl=<number>": this row's tolerance in the double build; the arbitrary-precision
    // build ignores it.
    double doubleTolerance = 1e-13;
};

// For a line whose tokens after the name are A B ! DomainError some text, args holds A and B,
// isError is true, expected is "DomainError" and errorText is "some text"; with "=" instead,
// expected is the value token and the remaining tokens are flags.
Row Parse(const std::string& line) {
    std::istringstream in(line);
    Row row;
    in >> row.name;
    std::string token;
    while (in >> token && token != "=" && token != "!") row.args.push_back(ParseValue(token));
    row.isError = token == "!";
    in >> row.expected;
    if (row.isError) {
        std::getline(in, row.errorText);
        // getline keeps the space that separates the class from the text, so leading spaces are
        // erased; an empty remainder makes find_first_not_of return npos, and erase(0, npos)
        // leaves the text empty.
        row.errorText.erase(0, row.errorText.find_first_not_of(' '));
        return row;
    }
    // Flags may come in any order, and unrecognised tokens are skipped.
    while (in >> token) {
        if (token == "abs") row.absolute = true;
        else if (token == "ap") row.apOnly = true;
        else if (token.rfind("dbl=", 0) == 0) row.doubleTolerance = std::stod(token.substr(4));
    }
    return row;
}

// The table is chosen by argument count: one and two arguments use their maps, and any other count
// uses the three-argument map.
Value Call(const Row& row) {
    const std::vector<Value>& a = row.args;
    switch (a.size()) {
    case 1: return OneArg().at(row.name)(a[0]);
    case 2: return TwoArg().at(row.name)(a[0], a[1]);
    default: return ThreeArg().at(row.name)(a[0], a[1], a[2]);
    }
}

::testing::AssertionResult Matches(const Value& got, const Row& row) {
    // The double build uses the row's dbl= value, or 1e-13 when there is none; the
    // arbitrary-precision build uses 1e-30 for every row.
    const double tolerance = kAP ? kReferenceTolerance : row.doubleTolerance;
    // The first two characters of the expected token are dropped, and its first character picks
    // the kind. With 'c' the remainder splits at the comma, so a remainder of 1.5,-2 gives re 1.5
    // and im -2; any other first character means a real value with im 0.
    const std::string text = row.expected.substr(2);
    Float re, im(0);
    if (row.expected[0] == 'c') {
        const std::size_t comma = text.find(',');
        re = F(text.substr(0, comma));
        im = F(text.substr(comma + 1));
        // A type mismatch fails before any numeric check, so a complex result fails a real row
        // even if its imaginary part is 0.
        if (got.GetType() != Value::kComplex)
            return ::testing::AssertionFailure() << "got " << Describe(got) << ", expected a complex number";
    } else {
        re = F(text);
        if (got.GetType() == Value::kComplex)
            return ::testing::AssertionFailure() << "got " << Describe(got) << ", expected a real number";
    }
    // Without "abs", Near checks both parts against the tolerance, and a failing result has the
    // obtained value appended.
    if (!row.absolute) {
        ::testing::AssertionResult agreement = Near(got, re, im, tolerance);
        if (!agreement) agreement << ": got " << Describe(got);
        return agreement;
    }
    // The abs path compares only the real part. With tolerance 1e-13, a result of 1e-14 against an
    // expected 0 passes.
    const Float error = AbsF(got.GetFloat() - re);
    if (ToDouble(error) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "absolute error " << ToDouble(error) << ": got " << Describe(got);
}

using EllipticErfReferenceTest = FunctionTest;

TEST_F(EllipticErfReferenceTest, EveryRowMatchesMpmath) {
    const std::vector<std::string> lines = zeltest::DataLines("specfun_elliptic_erf.txt");
    // Fewer than 301 lines means the data file is missing or cut short.
    ASSERT_GT(lines.size(), 300u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const Row row = Parse(line);
        // Rows flagged "ap" are skipped in the double build.
        if (row.apOnly && !kAP) continue;
        Value result;
        const Thrown thrown = Catch([&] { result = Call(row); });
        // Error rows need both the class and the exact text; a call that returned normally has
        // type "none" and fails the class check.
        if (row.isError) {
            EXPECT_EQ(thrown.type, row.expected);
            EXPECT_EQ(thrown.text, row.errorText);
            continue;
        }
        // ADD_FAILURE rather than an assertion, so one unexpected error does not stop the
        // remaining rows from being checked.
        if (thrown.type != "none") {
            ADD_FAILURE() << thrown.type << ": " << thrown.text;
            continue;
        }
        EXPECT_TRUE(Matches(result, row));
    }
}

}  // namespace
}  // namespace functest
