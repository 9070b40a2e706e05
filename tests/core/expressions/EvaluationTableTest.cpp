// Expressions evaluated end to end against the reference table made with
// mpmath (tests/data/gen_expr_eval.py): precedence and the order of the
// passes, literals, constants, complex numbers, vectors, sums and products.
#include <sstream>
#include <vector>

#include "ExprTestSupport.h"
#include "TestData.h"

namespace exprtest {
namespace {

// One tab-separated row of expr_eval.txt: the expression, the result kind ("int", "real",
// "complex" or a vector) and the expected text.
struct Case {
    std::string expression, kind, expected;
};

// A line with fewer than three fields leaves the missing strings empty.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const std::string& line : zeltest::DataLines("expr_eval.txt")) {
        std::istringstream fields(line);
        Case c;
        std::getline(fields, c.expression, '\t');
        std::getline(fields, c.kind, '\t');
        std::getline(fields, c.expected, '\t');
        cases.push_back(c);
    }
    return cases;
}

// getline yields no empty part after a trailing separator, so "a;b;" splits into two parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

::testing::AssertionResult Matches(const Value& v, const std::string& kind, const std::string& expected) {
    // Integers must match the expected decimal text exactly.
    if (kind == "int") {
        if (v.GetType() != Value::kInteger) return ::testing::AssertionFailure() << "kind " << v.GetType();
        if (std::to_string(v.GetInt()) != expected) return ::testing::AssertionFailure() << "got " << v.GetInt();
        return ::testing::AssertionSuccess();
    }
    if (kind == "real") {
        if (v.GetType() != Value::kReal) return ::testing::AssertionFailure() << "kind " << v.GetType();
        // Reals are checked with Near, against the shared Tolerance() and a scale of 1e-30.
        return Near(v.CA(), F(expected), Tolerance(), Float(1e-30));
    }
    if (kind == "complex") {
        if (v.GetType() != Value::kComplex) return ::testing::AssertionFailure() << "kind " << v.GetType();
        const std::vector<std::string> parts = Split(expected, ',');
        const Float re = F(parts.at(0)), im = F(parts.at(1));
        // Both parts of a complex result are judged against the same scale, its modulus floored at
        // 1e-30. A small part of a large number is thus held to the size of the whole number, not
        // to its own size.
        Float scale = v.CMod();
        if (scale < Float(1e-30)) scale = Float(1e-30);
        auto result = Near(v.CA(), re, Tolerance(), scale);
        if (!result) return result << " (real part)";
        result = Near(v.CB(), im, Tolerance(), scale);
        if (!result) return result << " (imaginary part)";
        return result;
    }
    // A vector: items kind:value separated by ";", nested vectors not listed here.
    if (v.GetType() != Value::kVector) return ::testing::AssertionFailure() << "kind " << v.GetType();
    // Vector items are written as kind:value and separated by ';', for example "int:1;real:2.5".
    // The item count must agree first.
    const std::vector<std::string> items = Split(expected, ';');
    if (static_cast<int>(items.size()) != v.GetVectorSize())
        return ::testing::AssertionFailure() << v.GetVectorSize() << " items";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t colon = items[i].find(':');
        // Each item is checked by calling Matches again with its own kind.
        auto result = Matches(v.GetVectorItem(static_cast<int>(i)), items[i].substr(0, colon), items[i].substr(colon + 1));
        if (!result) return result << " (item " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

using EvaluationTable = ExprTest;

TEST_F(EvaluationTable, EveryRowMatchesItsReference) {
    const std::vector<Case> cases = Cases();
    // A lower bound on the row count, so that a missing data file cannot pass.
    ASSERT_GT(cases.size(), 100u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        try {
            // An Error thrown by one row is reported as that row's failure, and the loop goes on
            // to the next row.
            EXPECT_TRUE(Matches(Eval(c.expression.c_str()), c.kind, c.expected));
        } catch (const Error& e) {
            ADD_FAILURE() << "Error: " << What(e);
        }
    }
}

}  // namespace
}  // namespace exprtest
