// The built-in functions against independent references: every data file
// tests/data/func_<family>.txt or specfun_<family>.txt runs here as one test
// (Files/ReferenceDataTest.Rows/<file>), in both core builds. A new family is
// a generator script in tests/data and the file it writes; no C++.
//
// File format (UTF-8 text, one item a line; '#' starts a comment line):
//   @section <title> ap=<digits> dbl=<digits> [unit=rad|deg|grad] [parts=each]
//       Starts a section; every row belongs to the section above it. The
//       digits are the agreement each row must reach in that build:
//       relative error <= 10^-digits (absolute where the reference is 0),
//       the parts of a complex number measured together. "-" in place of
//       the digits skips the section in that build (say, arguments beyond
//       the double's range). unit: the host's angle unit (default rad).
//       parts=each: each part of a complex reference is met relative to
//       itself, a zero part exactly (each part is shown in its own form).
//   <name> <argument>... = <expected>
//       name: the function's name in the language (any case), resolved
//       through the built-in names and the dispatch tables, so the row
//       calls what an expression calls; the number of arguments picks
//       nothing: it must be the function's own. The operators are named
//       ^ (Power), \ (Root), ! and !!; exp and sqrt are the core's helpers.
//       argument: i:<integer>, r:<decimal>, c:<re>,<im>, or a vector
//       v:<item>;<item>;... (items written the same way, "v:" is empty).
//       expected: i:<integer> (exact, integer kind), r:<decimal> (real
//       kind), c:<re>,<im> (complex kind), or error:<text>, the exact text
//       of the Error the call throws (the rest of the line).
// tests/data/reference_rows.py writes these lines for a generator.
//
// Each section reports its worst row and its agreement in digits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"
#include "TestData.h"
#include "expressions/ExpressionItem.h"
#include "expressions/ExpressionType.h"

namespace functest {
namespace {

// ---- the data files ----------------------------------------------------------

bool IsReferenceFile(const std::string& name) {
    const auto startsWith = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    const bool dataFile = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
    return dataFile && (startsWith("func_") || startsWith("specfun_"));
}

// The reference files in tests/data, by name without ".txt", sorted.
std::vector<std::string> ReferenceFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(zeltest::DataPath(""), error)) {
        const std::string name = entry.path().filename().string();
        if (IsReferenceFile(name)) files.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// ---- the functions by name ------------------------------------------------------

// A callable resolved from a row's name: an entry of a dispatch table or one
// of the operators and helpers that have no row.
struct Callee {
    std::string problem;  // why the name does not resolve; empty when it does
    int arity = 0;
    OneArgFunction one = nullptr;
    const MultiArgFunctionRecord* multi = nullptr;
    TwoArgFunction two = nullptr;

    Value Call(const std::vector<Value>& args) const {
        if (one) return one(args[0]);
        if (multi) return multi->Call(args.data());
        return two(args[0], args[1]);
    }
};

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

Callee Resolve(const std::string& rawName, std::size_t argCount) {
    const std::string name = Lower(rawName);
    Callee callee;
    if (name == "^") callee.two = Power;
    if (name == "\\") callee.two = Root;
    if (callee.two) callee.arity = 2;
    if (name == "!") callee.one = Factorial;
    if (name == "!!") callee.one = Factorial2;
    if (name == "exp") callee.one = Exp;
    if (name == "sqrt") callee.one = Sqrt;
    if (callee.one) callee.arity = 1;

    if (callee.arity == 0) {
        int code = -1;
        for (const BuiltinName& entry : BuiltinNameTable)
            if (name == entry.name) code = entry.type;
        if (code >= etOneArgFirst && code <= etOneArgLast) {
            for (const OneArgFunctionRecord& row : OneArgFunctionTable)
                if (static_cast<int>(row.code) == code) callee.one = row.function;
            callee.arity = 1;
        } else if (code >= etMultiArgFirst && code <= etMultiArgLast) {
            for (const MultiArgFunctionRecord& row : MultiArgFunctionTable)
                if (static_cast<int>(row.code) == code) callee.multi = &row;
            if (callee.multi) callee.arity = callee.multi->arity;
        }
        if (!callee.one && !callee.multi) {
            callee.problem = "\"" + rawName + "\" is not a built-in function";
            return callee;
        }
    }
    if (static_cast<std::size_t>(callee.arity) != argCount)
        callee.problem = "\"" + rawName + "\" takes " + std::to_string(callee.arity) + " argument(s)";
    return callee;
}

// ---- rows ------------------------------------------------------------------------

Value ParseArgument(const std::string& token) {
    if (token.rfind("v:", 0) != 0) return ParseValue(token);
    Value vector;
    vector.SetType(Value::kVector);
    std::istringstream items(token.substr(2));
    std::string item;
    while (std::getline(items, item, ';'))
        if (!item.empty()) vector.GetVector().push_back(ParseValue(item));
    return vector;
}

struct Section {
    std::string title;
    double digits = 0;  // agreement asked of this build
    bool runs = false;  // false: "-" for this build
    int angleUnit = 0;
    bool eachPart = false;  // parts=each
    // The worst row so far.
    int rows = 0;
    double worstDigits = HUGE_VAL;
    std::string worstRow;
};

// "ap=37" -> "37" when key is "ap".
bool Attribute(const std::string& token, const char* key, std::string& value) {
    const std::string prefix = std::string(key) + "=";
    if (token.rfind(prefix, 0) != 0) return false;
    value = token.substr(prefix.size());
    return true;
}

::testing::AssertionResult ParseSection(const std::string& line, Section& section) {
    std::istringstream in(line);
    std::string keyword, token, digits, unit = "rad";
    in >> keyword >> section.title;
    bool seen = false;
    while (in >> token) {
        std::string value;
        if (Attribute(token, kAP ? "ap" : "dbl", value)) {
            digits = value;
            seen = true;
        } else if (Attribute(token, "unit", value)) {
            unit = value;
        } else if (Attribute(token, "parts", value) && value == "each") {
            section.eachPart = true;
        } else if (!Attribute(token, kAP ? "dbl" : "ap", value)) {
            return ::testing::AssertionFailure() << "unknown attribute " << token;
        }
    }
    if (!seen || section.title.empty())
        return ::testing::AssertionFailure() << "a section needs a title, ap= and dbl=";
    if (unit != "rad" && unit != "deg" && unit != "grad")
        return ::testing::AssertionFailure() << "unknown unit " << unit;
    section.angleUnit = unit == "deg" ? 1 : unit == "grad" ? 2 : 0;
    section.runs = digits != "-";
    section.digits = section.runs ? std::stod(digits) : 0;
    return ::testing::AssertionSuccess();
}

// The agreement of got with the reference in digits: -log10 of the relative
// error (absolute near a zero reference); HUGE_VAL when exact.
double AgreementDigits(const Value& got, const Float& re, const Float& im) {
    const Float gotRe = got.GetType() == Value::kComplex ? got.m_fRe : got.GetFloat();
    const Float gotIm = got.GetType() == Value::kComplex ? got.m_fIm : Float(0);
    const Float error = AbsF(gotRe - re) + AbsF(gotIm - im);
    if (error == Float(0)) return HUGE_VAL;
    const Float scale = AbsF(re) + AbsF(im);
    const double relative = ToDouble(scale == Float(0) ? error : error / scale);
    return relative > 0 ? -std::log10(relative) : HUGE_VAL;
}

// The same, each reference part against itself: the worse one (a zero part
// must be zero, as it prints).
double AgreementDigitsEachPart(const Value& got, const Float& re, const Float& im) {
    const Float gotRe = got.GetType() == Value::kComplex ? got.m_fRe : got.GetFloat();
    const Float gotIm = got.GetType() == Value::kComplex ? got.m_fIm : Float(0);
    double worst = AgreementDigits(got, re, im);
    const auto part = [&](const Float& g, const Float& r) {
        if (r == Float(0)) {
            if (g != Float(0)) worst = 0;
            return;
        }
        worst = std::min(worst, AgreementDigits(Value(g), r, Float(0)));
    };
    part(gotRe, re);
    part(gotIm, im);
    return worst;
}

// Checks one row; returns the agreement in digits (HUGE_VAL for exact and
// error rows, -HUGE_VAL for a wrong kind or outcome).
double CheckRow(const std::string& row, const Section& section) {
    const std::size_t equals = row.find(" = ");
    if (equals == std::string::npos) {
        ADD_FAILURE() << "no \" = \" in the row";
        return -HUGE_VAL;
    }
    std::istringstream in(row.substr(0, equals));
    std::string name, token;
    in >> name;
    std::vector<Value> args;
    while (in >> token) args.push_back(ParseArgument(token));
    std::string expected = row.substr(equals + 3);
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();

    const Callee callee = Resolve(name, args.size());
    if (!callee.problem.empty()) {
        ADD_FAILURE() << callee.problem;
        return -HUGE_VAL;
    }
    Value result;
    const Thrown thrown = Catch([&] { result = callee.Call(args); });

    if (expected.rfind("error:", 0) == 0) {
        const std::string text = expected.substr(6);
        if (thrown.type == "none") {
            ADD_FAILURE() << "got " << Describe(result) << ", expected the error \"" << text << "\"";
            return -HUGE_VAL;
        }
        EXPECT_EQ(thrown.text, text);
        return thrown.text == text ? HUGE_VAL : -HUGE_VAL;
    }
    if (thrown.type != "none") {
        ADD_FAILURE() << thrown.type << ": " << thrown.text;
        return -HUGE_VAL;
    }
    const char kind = expected.size() > 2 && expected[1] == ':' ? expected[0] : '?';
    const unsigned long want = kind == 'i' ? Value::kInteger : kind == 'r' ? Value::kReal : Value::kComplex;
    if ((kind != 'i' && kind != 'r' && kind != 'c') || result.GetType() != want) {
        ADD_FAILURE() << "got " << Describe(result) << ", expected " << expected;
        return -HUGE_VAL;
    }
    const std::string text = expected.substr(2);
    if (kind == 'i') {
        EXPECT_EQ(result.GetInt(), std::stoll(text));
        return result.GetInt() == std::stoll(text) ? HUGE_VAL : -HUGE_VAL;
    }
    const std::size_t comma = text.find(',');
    const Float re = F(text.substr(0, comma));
    const Float im = kind == 'c' ? F(text.substr(comma + 1)) : Float(0);
    const double digits =
        section.eachPart ? AgreementDigitsEachPart(result, re, im) : AgreementDigits(result, re, im);
    if (digits < section.digits)
        ADD_FAILURE() << "agrees to " << digits << " digits, needs " << section.digits << ": got "
                      << Describe(result) << ", expected " << expected;
    return digits;
}

void Report(const std::string& file, const Section& section) {
    if (!section.runs || section.rows == 0) return;
    if (section.worstDigits == -HUGE_VAL)
        std::printf("[ reference] %s / %s: %d rows, failing: %s\n", file.c_str(), section.title.c_str(),
                    section.rows, section.worstRow.c_str());
    else if (section.worstDigits == HUGE_VAL)
        std::printf("[ reference] %s / %s: %d rows, all exact\n", file.c_str(), section.title.c_str(),
                    section.rows);
    else
        std::printf("[ reference] %s / %s: %d rows, worst %.1f digits (needs %g): %s\n", file.c_str(),
                    section.title.c_str(), section.rows, section.worstDigits, section.digits,
                    section.worstRow.c_str());
}

class ReferenceDataTest : public FunctionTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReferenceDataTest, Rows) {
    const std::string file = GetParam() + ".txt";
    const std::vector<std::string> lines = zeltest::DataLines(file);
    ASSERT_FALSE(lines.empty()) << file;
    Section section;
    bool inSection = false;
    int rows = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(file + ": " + line);
        if (line[0] == '@') {
            if (inSection) Report(file, section);
            section = Section();
            ASSERT_TRUE(ParseSection(line, section));
            inSection = true;
            continue;
        }
        ASSERT_TRUE(inSection) << "a row before the first @section";
        ++rows;
        if (!section.runs) continue;
        host.angleUnit = section.angleUnit;
        const double digits = CheckRow(line, section);
        ++section.rows;
        if (digits < section.worstDigits || section.worstRow.empty()) {
            section.worstDigits = digits;
            section.worstRow = line;
        }
    }
    if (inSection) Report(file, section);
    EXPECT_GT(rows, 0) << file << " has no rows";
}

INSTANTIATE_TEST_SUITE_P(Files, ReferenceDataTest, ::testing::ValuesIn(ReferenceFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The runner found the files (a wrong data path would otherwise run nothing).
TEST(ReferenceDataFiles, AreFound) {
    const std::vector<std::string> files = ReferenceFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), "func_elementary"), files.end());
}

// Names resolve to what an expression calls, and a wrong name or arity is
// reported instead of being skipped.
TEST(ReferenceDataNames, ResolveThroughTheTables) {
    struct Case {
        const char* name;
        std::size_t args;
        bool resolves;
    };
    const Case cases[] = {{"sin", 1, true},   {"SIN", 1, true},   {"gammai", 2, true}, {"hg2f1", 4, true},
                          {"^", 2, true},     {"!!", 1, true},    {"sin", 2, false},   {"gammai", 3, false},
                          {"nosuch", 1, false}, {"x", 1, false},  {"int", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resolve(c.name, c.args).problem.empty(), c.resolves) << Resolve(c.name, c.args).problem;
    }
}

}  // namespace
}  // namespace functest
