// The elementary functions against mpmath: every row of func_elementary.txt
// (real and complex arguments, the branch cuts, the three angle units).
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"
#include "TestData.h"

namespace functest {
namespace {

// Maps the function name in a data row's first column to its one-argument entry point; the lookup
// is by exact std::map key, so a name differing in case is not found.
const std::map<std::string, OneArgFunction>& OneArgFunctions() {
    static const std::map<std::string, OneArgFunction> functions = {
        {"Exp", Exp},     {"Sqrt", Sqrt},   {"Ln", Ln},       {"Log", Log},     {"Log2", Log2},
        {"Sin", Sin},     {"Cos", Cos},     {"Tan", Tan},     {"Ctg", Ctg},     {"Sec", Sec},
        {"Csc", Csc},     {"SinH", SinH},   {"CosH", CosH},   {"TanH", TanH},   {"CtgH", CtgH},
        {"SecH", SecH},   {"CscH", CscH},   {"ASin", ASin},   {"ACos", ACos},   {"ATan", ATan},
        {"ACtg", ACtg},   {"ASec", ASec},   {"ACsc", ACsc},   {"ASinH", ASinH}, {"ACosH", ACosH},
        {"ATanH", ATanH}, {"ACtgH", ACtgH}, {"ASecH", ASecH}, {"ACscH", ACscH}, {"Abs", Abs},
        {"CArg", CArg},   {"CRe", CRe},     {"CIm", CIm},     {"CConj", CConj}, {"Factorial", Factorial},
        {"Factorial2", Factorial2},
    };
    return functions;
}

const std::map<std::string, TwoArgFunction>& TwoArgFunctions() {
    static const std::map<std::string, TwoArgFunction> functions = {{"Power", Power}, {"Root", Root}};
    return functions;
}

// "deg" gives 1 and "grad" gives 2; any other unit token gives 0, so a misspelt unit runs in unit
// 0 instead of failing.
int AngleUnit(const std::string& name) { return name == "deg" ? 1 : name == "grad" ? 2 : 0; }

using ElementaryReferenceTest = FunctionTest;

TEST_F(ElementaryReferenceTest, EveryRowMatchesMpmath) {
    const std::vector<std::string> rows = zeltest::DataLines("func_elementary.txt");
    // A missing or truncated data file fails here, before any row is checked: at least 301 rows
    // are required.
    ASSERT_GT(rows.size(), 300u);
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        std::istringstream in(row);
        std::string name, unit, token;
        std::vector<Value> args;
        in >> name >> unit;
        while (in >> token && token != "=") args.push_back(ParseValue(token));
        // A row reads: name, unit, argument tokens up to "=", then one expected token; any text
        // after that token is ignored.
        std::string expected;
        in >> expected;
        // The arity is the number of arguments read before "=": one argument looks in the
        // one-argument map, any other count in the two-argument map. An unknown name therefore
        // fails here, before at() is reached.
        ASSERT_EQ((args.size() == 1 ? OneArgFunctions().count(name) : TwoArgFunctions().count(name)), 1u);
        // The unit is set on every row, so no row inherits the unit of the row before it.
        host.angleUnit = AngleUnit(unit);
        Value result;
        // Catch reports what the call threw as a type and text; the type "none" means it returned
        // normally.
        const Thrown thrown = Catch([&] {
            if (args.size() == 1)
                result = OneArgFunctions().at(name)(args[0]);
            else
                result = TwoArgFunctions().at(name)(args[0], args[1]);
        });
        // Every row of this file must evaluate, and the error text is printed when one does not.
        ASSERT_EQ(thrown.type, "none") << thrown.text;
        EXPECT_TRUE(MatchesReference(result, expected));
    }
}

}  // namespace
}  // namespace functest
