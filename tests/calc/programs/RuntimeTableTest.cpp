// The script runtime's method table against the mpmath reference rows.
#include "CoreHosts.h"
#include "Persistent.h"
#include "RuntimeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// The double core as the calculator sets it up (radians, its constants).
class DblCoreSetUp : public ::testing::Environment {
public:
    // Run once for the whole test program; m_settings is declared before m_dbl, so it is
    // constructed first and is ready when m_dbl is built from it.
    void SetUp() override { m_dbl.InitCore(&m_app); }

private:
    Persistent m_settings;
    DblCoreEnvironment m_dbl{m_settings};
    AppEnvironmentDbl m_app;
};
::testing::Environment* const g_dblCore = ::testing::AddGlobalTestEnvironment(new DblCoreSetUp);

DblCore::Value Number(const std::string& text) {
    // Text without '.', 'e' or 'E' becomes an integer value: 5 stays an integer, while 5.0 or 1e3
    // become reals.
    if (text.find_first_of(".eE") == std::string::npos) return DblCore::Value(std::strtoll(text.c_str(), nullptr, 10));
    return DblCore::Value(std::strtod(text.c_str(), nullptr));
}

// A number, or v:<n>;<n>... for a list.
DblCore::Value Argument(const std::string& text) {
    // Example: v:1;2;3 becomes a vector holding the integers 1, 2 and 3.
    if (text.compare(0, 2, "v:") != 0) return Number(text);
    DblCore::Value list;
    list.SetType(DblCore::Value::kVector);
    std::istringstream items(text.substr(2));
    std::string item;
    while (std::getline(items, item, ';')) list.GetVector().push_back(Number(item));
    return list;
}

double AsDouble(const DblCore::Value& v) {
    // Integer results are read from m_nValue; every other type goes through GetDouble.
    return v.GetType() == DblCore::Value::kInteger ? static_cast<double>(v.m_nValue) : v.GetDouble();
}

}  // namespace

// Each data row holds a method name, the digits of agreement, the arguments up to '=', then the
// value after a two-character tag, where i: marks an integer.
TEST(RuntimeTable, EveryMathMethodComputesItsFunction) {
    std::ifstream file(ZEL_TEST_DATA_DIR "/script_runtime.txt");
    ASSERT_TRUE(file.good());
    std::set<std::string> covered;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, word;
        int digits = 0;
        words >> name >> digits;
        std::vector<DblCore::Value> args;
        while (words >> word && word != "=") args.push_back(Argument(word));
        words >> word;
        const double expected = std::strtod(word.c_str() + 2, nullptr);

        int count = 0;
        // Looks the method up by name in the runtime's table; the test below shows the names are
        // distinct, so at most one entry matches.
        const ScriptRuntime::MathMethod* methods = ScriptRuntime::MathMethods(&count);
        const ScriptRuntime::MathMethod* method = nullptr;
        for (int i = 0; i < count; ++i)
            if (name == methods[i].name) method = &methods[i];
        ASSERT_NE(method, nullptr) << name;
        ASSERT_EQ(method->arity, static_cast<int>(args.size())) << line;
        const DblCore::Value result = method->Call(args.data());
        // Results must be integer or real; any type ordered after kReal fails here.
        ASSERT_LE(result.GetType(), DblCore::Value::kReal) << line;
        const double got = AsDouble(result);
        // Relative tolerance: 10 digits with expected 2.5 allow 2.5e-10; an expected 0 switches to
        // an absolute 10^-digits.
        const double tolerance = std::pow(10.0, -digits) * (expected == 0 ? 1 : std::fabs(expected));
        EXPECT_NEAR(got, expected, tolerance) << line;
        if (word.compare(0, 2, "i:") == 0) {
            EXPECT_EQ(result.GetType(), DblCore::Value::kInteger) << line;
        }
        covered.insert(name);
    }
    // 138 distinct names must be covered, the table size the next test checks.
    EXPECT_EQ(covered.size(), 138u) << "every math method has a reference row";
}

// With 138 entries, ids 1 and 140 absent and 139 present, the dispatch ids run from 2 to 139, one
// per entry in table order; FindMathMethod maps an id back to its entry and returns null outside
// that range.
TEST(RuntimeTable, DispatchIdsFollowTheTableWithoutGaps) {
    int count = 0;
    const ScriptRuntime::MathMethod* methods = ScriptRuntime::MathMethods(&count);
    ASSERT_EQ(count, 138);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(methods[i].dispId, ScriptRuntime::kFirstMathDispId + i);
        EXPECT_EQ(ScriptRuntime::FindMathMethod(methods[i].dispId), &methods[i]);
        names.insert(methods[i].name);
    }
    EXPECT_EQ(names.size(), 138u);
    for (int outside : {0, 1, 140, -5}) EXPECT_EQ(ScriptRuntime::FindMathMethod(outside), nullptr) << outside;
    EXPECT_STREQ(ScriptRuntime::FindMathMethod(23)->name, "gammai");
    EXPECT_STREQ(ScriptRuntime::FindMathMethod(23)->argNames[1], "X");
    EXPECT_STREQ(ScriptRuntime::FindMathMethod(139)->name, "fact2");
}
