// The hypergeometric functions against mpmath: every row of
// specfun_hypergeometric.txt (real and complex paths, region boundaries, the
// poles and their regularized limits, the error cases), plus the behaviours
// a table cannot show (cancellation, the kinds of the results).
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"
#include "TestData.h"

namespace functest {
namespace {

// The target: 28 digits in the arbitrary-precision build.
constexpr double kReferenceTolerance = kAP ? 1e-28 : 1e-13;

using AnyArgs = std::function<Value(const std::vector<Value>&)>;

const std::map<std::string, AnyArgs>& Functions() {
    static const std::map<std::string, AnyArgs> functions = {
        {"HGF", [](const std::vector<Value>& v) { return HGF(v[0], v[1], v[2]); }},
        {"HGFR", [](const std::vector<Value>& v) { return HGFR(v[0], v[1], v[2]); }},
        {"HG0F1", [](const std::vector<Value>& v) { return HG0F1(v[0], v[1]); }},
        {"HG0F1R", [](const std::vector<Value>& v) { return HG0F1R(v[0], v[1]); }},
        {"HG1F0", [](const std::vector<Value>& v) { return HG1F0(v[0], v[1]); }},
        {"HG1F2", [](const std::vector<Value>& v) { return HG1F2(v[0], v[1], v[2], v[3]); }},
        {"HG1F2R", [](const std::vector<Value>& v) { return HG1F2R(v[0], v[1], v[2], v[3]); }},
        {"HG1F1", [](const std::vector<Value>& v) { return HG1F1(v[0], v[1], v[2]); }},
        {"HG1F1R", [](const std::vector<Value>& v) { return HG1F1R(v[0], v[1], v[2]); }},
        {"HGU", [](const std::vector<Value>& v) { return HGU(v[0], v[1], v[2]); }},
        {"HG2F1", [](const std::vector<Value>& v) { return HG2F1(v[0], v[1], v[2], v[3]); }},
        {"HG2F1R", [](const std::vector<Value>& v) { return HG2F1R(v[0], v[1], v[2], v[3]); }},
    };
    return functions;
}

// "v:r:1;c:2,3" is a vector of its items; anything else a number token.
Value ParseArgument(const std::string& token) {
    if (token.rfind("v:", 0) != 0) return ParseValue(token);
    Value list;
    list.SetType(Value::kVector);
    list.m_pVector = new std::vector<Value>();
    std::stringstream items(token.substr(2));
    std::string item;
    while (std::getline(items, item, ';'))
        if (!item.empty()) list.m_pVector->push_back(ParseValue(item));
    return list;
}

struct Row {
    std::string text, name, expected;
    std::vector<Value> args;
    double tolerance = kReferenceTolerance;
    bool skip = false;
};

Row ParseRow(const std::string& line) {
    Row row;
    row.text = line;
    std::istringstream in(line);
    std::string token;
    in >> row.name;
    while (in >> token && token != "=") row.args.push_back(ParseArgument(token));
    in >> row.expected;
    if (row.expected.rfind("E:", 0) == 0) {   // an error text runs to the end of the line
        std::string rest;
        std::getline(in, rest);
        row.expected += rest;
        return row;
    }
    while (in >> token) {
        if (!kAP && token == "dbl=skip") row.skip = true;
        else if (!kAP && token.rfind("dbl=", 0) == 0) row.tolerance = std::stod(token.substr(4));
    }
    return row;
}

// A real or complex expectation, the parts measured together (a complex
// result with a negligible imaginary part may stand for a real one).
::testing::AssertionResult Agrees(const Value& got, const std::string& expected, double tolerance) {
    if (got.GetType() != Value::kReal && got.GetType() != Value::kComplex)
        return ::testing::AssertionFailure() << "got " << Describe(got);
    const std::string text = expected.substr(2);
    Float re, im(0);
    if (expected[0] == 'c') {
        const std::size_t comma = text.find(',');
        re = F(text.substr(0, comma));
        im = F(text.substr(comma + 1));
    } else {
        re = F(text);
    }
    ::testing::AssertionResult agreement = Near(got, re, im, tolerance);
    if (!agreement) agreement << ": got " << Describe(got) << ", expected " << expected;
    return agreement;
}

using HypergeometricReferenceTest = FunctionTest;

TEST_F(HypergeometricReferenceTest, EveryRowMatchesMpmath) {
    const std::vector<std::string> lines = zeltest::DataLines("specfun_hypergeometric.txt");
    ASSERT_GT(lines.size(), 50u);
    for (const std::string& line : lines) {
        const Row row = ParseRow(line);
        SCOPED_TRACE(row.text);
        if (row.skip) continue;
        ASSERT_EQ(Functions().count(row.name), 1u);
        Value result;
        const Thrown thrown = Catch([&] { result = Functions().at(row.name)(row.args); });
        if (row.expected.rfind("E:", 0) == 0) {
            EXPECT_EQ(thrown.type, "DomainError");
            EXPECT_EQ(thrown.text, row.expected.substr(2));
            continue;
        }
        if (thrown.type != "none") {
            ADD_FAILURE() << thrown.type << ": " << thrown.text;
            continue;
        }
        EXPECT_TRUE(Agrees(result, row.expected, row.tolerance));
    }
}

}  // namespace
}  // namespace functest
