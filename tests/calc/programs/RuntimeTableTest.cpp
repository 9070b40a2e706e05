// The script runtime's method table against the mpmath reference rows, and
// the automation enumeration of representation modes.
#include "NumberReprModes.h"
#include "RuntimeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

DblCore::Value Number(const std::string& text) {
    if (text.find_first_of(".eE") == std::string::npos) return DblCore::Value(std::strtoll(text.c_str(), nullptr, 10));
    return DblCore::Value(std::strtod(text.c_str(), nullptr));
}

// A number, or v:<n>;<n>... for a list.
DblCore::Value Argument(const std::string& text) {
    if (text.compare(0, 2, "v:") != 0) return Number(text);
    DblCore::Value list;
    list.SetType(DblCore::Value::kVector);
    std::istringstream items(text.substr(2));
    std::string item;
    while (std::getline(items, item, ';')) list.GetVector().push_back(Number(item));
    return list;
}

double AsDouble(const DblCore::Value& v) {
    return v.GetType() == DblCore::Value::kInteger ? static_cast<double>(v.m_nValue) : v.GetDouble();
}

}  // namespace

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
        const ScriptRuntime::MathMethod* methods = ScriptRuntime::MathMethods(&count);
        const ScriptRuntime::MathMethod* method = nullptr;
        for (int i = 0; i < count; ++i)
            if (name == methods[i].name) method = &methods[i];
        ASSERT_NE(method, nullptr) << name;
        ASSERT_EQ(method->arity, static_cast<int>(args.size())) << line;
        const DblCore::Value result = method->Call(args.data());
        ASSERT_LE(result.GetType(), DblCore::Value::kReal) << line;
        const double got = AsDouble(result);
        const double tolerance = std::pow(10.0, -digits) * (expected == 0 ? 1 : std::fabs(expected));
        EXPECT_NEAR(got, expected, tolerance) << line;
        if (word.compare(0, 2, "i:") == 0) EXPECT_EQ(result.GetType(), DblCore::Value::kInteger) << line;
        covered.insert(name);
    }
    EXPECT_EQ(covered.size(), 138u) << "every math method has a reference row";
}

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

TEST(NumberReprModes, ModesAndCodesBothWays) {
    struct Case {
        int mode;
        int code;
        const char* name;
    } cases[] = {
        {0, 32784, "rScn1"},  {1, 32802, "rScn2"},  {10, 33182, "rScn20"}, {12, 32795, "rFix0"},
        {14, 32794, "rFix2"}, {23, 33184, "rFix20"}, {25, 32780, "rHex"},  {28, 32779, "rDec"},
        {29, 33092, "rDMS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberReprModes::ToCode(c.mode), c.code) << c.name;
        EXPECT_EQ(NumberReprModes::FromCode(c.code), c.mode) << c.name;
        EXPECT_STREQ(NumberReprModes::Name(c.mode), c.name);
    }
    // No mode: rUnknown, and codes of no mode (the polar form among them).
    for (int mode : {30, 31, -1, 100}) EXPECT_EQ(NumberReprModes::ToCode(mode), 0) << mode;
    for (int code : {32779 | 0x10000, 0, 12345}) EXPECT_EQ(NumberReprModes::FromCode(code), 30) << code;
    EXPECT_STREQ(NumberReprModes::Name(30), "rUnknown");
    EXPECT_EQ(NumberReprModes::Name(31), nullptr);
}
