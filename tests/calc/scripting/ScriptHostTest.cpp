// Programs in VBScript and JScript run through the script host in process:
// every math method of the runtime against the mpmath reference rows, the
// runtime's errors as scripts see them, error boxes, script variables and
// the one-program-at-a-time rule.
#include "ScriptErrors.h"
#include "ScriptHost.h"

#include "Errors.h"
#include "Persistent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Settings shared with the runtime; the Format test switches its digit grouping option between
// calls.
extern Persistent g_settings;

namespace {

// One error box the script host asked to show, caught by Record instead of being displayed.
struct Shown {
    std::wstring text;
    std::wstring caption;
};
// Boxes of the current test, cleared in SetUp and before each case.
std::vector<Shown> g_shown;
// Runs inside the program's error, while its engine still holds it.
std::function<void()> g_duringError;

// Sink installed in SetUp: stores the box, then runs g_duringError, so a test can act on the
// still-running program or throw from inside the sink.
void Record(const wchar_t* text, const wchar_t* caption) {
    g_shown.push_back({text, caption});
    if (g_duringError) g_duringError();
}

// Converts character by character, which suits the ASCII texts of these tests.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class ScriptHostTest : public ::testing::Test {
protected:
    // COM is entered as a single-threaded apartment for each test; the previous sink is kept so
    // TearDown can put it back.
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        g_shown.clear();
        g_duringError = nullptr;
        m_previous = ScriptErrors::SetSink(Record);
    }
    void TearDown() override {
        ScriptErrors::SetSink(m_previous);
        g_duringError = nullptr;
        // Every test, failing runs included, must leave no program marked as running.
        EXPECT_FALSE(IsProgramRunning());
        CoUninitialize();
    }

    // Runs a program that reports its own failed checks as an error.
    void ExpectClean(const wchar_t* engine, const std::string& program) {
        // A failed check inside the program raises an error whose box lands in g_shown and is
        // turned into a test failure here.
        EXPECT_EQ(ActiveScriptHost::RunScript(engine, Wide(program).c_str()), RunOutcome::Finished);
        for (const Shown& shown : g_shown) ADD_FAILURE() << Narrow(shown.text);
    }

    // The single error box of a program that stops at an error.
    std::string OnlyError(const wchar_t* engine, const std::string& program) {
        ActiveScriptHost::RunScript(engine, Wide(program).c_str());
        EXPECT_EQ(g_shown.size(), 1u) << program;
        // The last box text, or an empty string when no box was shown.
        return g_shown.empty() ? std::string() : Narrow(g_shown.back().text);
    }

    ScriptErrors::Sink m_previous = nullptr;
};

// ---- the reference rows -----------------------------------------------------------------

struct Row {
    std::string method;
    // Decimal digits the result must agree on, used as a relative tolerance.
    int digits;
    std::vector<std::string> args;   // numbers, or v:<n>;<n>... for a list
    bool integer;                    // the value is an integer
    // Reference value with its two-character tag stripped.
    double value;
};

// Same row format as the runtime table test: method, digits, arguments up to '=', then a tagged
// value where i: marks an integer.
std::vector<Row> ReadRows() {
    std::ifstream file(ZEL_TEST_DATA_DIR "/script_runtime.txt");
    // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function returning a value; a
    // missing file yields no rows.
    EXPECT_TRUE(file.good());
    std::vector<Row> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Row row;
        words >> row.method >> row.digits;
        std::string word;
        while (words >> word && word != "=") row.args.push_back(word);
        words >> word;
        row.integer = word.compare(0, 2, "i:") == 0;
        row.value = std::strtod(word.c_str() + 2, nullptr);
        rows.push_back(row);
    }
    return rows;
}

// A number as both languages write it, to 17 digits.
std::string Number(double value) {
    char text[40];
    // %.17g gives enough digits for a double to read back unchanged, e.g. 0.1 prints as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}
// Parses and prints a row's number again so both languages get the same 17-digit spelling.
std::string Literal(const std::string& number) { return Number(std::strtod(number.c_str(), nullptr)); }

std::string Argument(const std::string& arg, bool vbscript) {
    // Example: v:1;2 becomes Array(1, 2) for VBScript and [1, 2] for JScript.
    if (arg.compare(0, 2, "v:") != 0) return Literal(arg);
    std::string list = vbscript ? "Array(" : "[";
    std::istringstream items(arg.substr(2));
    std::string item;
    for (bool first = true; std::getline(items, item, ';'); first = false) list += (first ? "" : ", ") + Literal(item);
    return list + (vbscript ? ")" : "]");
}

std::string Call(const Row& row, bool vbscript) {
    std::string call = row.method + "(";
    // Example: method gamma with arguments 5 and 0.5 gives gamma(5, 0.5).
    for (std::size_t i = 0; i < row.args.size(); ++i) call += (i ? ", " : "") + Argument(row.args[i], vbscript);
    return call + ")";
}

bool HasList(const Row& row) {
    for (const std::string& arg : row.args)
        if (arg.compare(0, 2, "v:") == 0) return true;
    return false;
}

// VBScript checker: collects every mismatch in failures instead of stopping, compares relatively
// or, for an expected 0, absolutely, and also requires the VarType given by kind.
const char kVBScriptChecks[] =
    "Dim failures\n"
    "Sub Check(name, got, expected, digits, kind)\n"
    "  Dim ok\n"
    "  If expected = 0 Then ok = Abs(got) <= 10 ^ (-digits) Else ok = Abs(got - expected) <= Abs(expected) * 10 ^ (-digits)\n"
    "  If VarType(got) <> kind Then ok = False\n"
    "  If Not ok Then failures = failures & name & \" gave \" & got & \" (type \" & VarType(got) & \"); \"\n"
    "End Sub\n";
// JScript has one number type, so only typeof is checked beside the value.
const char kJScriptChecks[] =
    "var failures = '';\n"
    "function Check(name, got, expected, digits) {\n"
    "  var ok = expected == 0 ? Math.abs(got) <= Math.pow(10, -digits)\n"
    "                         : Math.abs(got - expected) <= Math.abs(expected) * Math.pow(10, -digits);\n"
    "  if (typeof got != 'number' || !ok) failures += name + ' gave ' + got + '; ';\n"
    "}\n";

// VBScript's VarType of a number the runtime returns: Long below 2^31, else Double.
int VarTypeOf(const Row& row) {
    // Example: i:6227020800 is above 2147483647, so VT_R8 is expected; i:479001600 fits and gives
    // VT_I4; a non-integer row always gives VT_R8.
    const bool long32 = row.integer && row.value >= -2147483648.0 && row.value <= 2147483647.0;
    return long32 ? VT_I4 : VT_R8;
}

}  // namespace

// Each Check call is labelled with its own call text in quotes; all failures are raised together
// at the end, so one box lists every mismatch.
TEST_F(ScriptHostTest, EveryMathMethodAgreesWithTheReferenceInVBScript) {
    const std::vector<Row> rows = ReadRows();
    // Guards against a missing or short data file, which would otherwise pass with no checks.
    ASSERT_GE(rows.size(), 138u);
    std::string program = kVBScriptChecks;
    for (const Row& row : rows)
        program += "Check \"" + Call(row, true) + "\", " + Call(row, true) + ", " + Number(row.value) + ", " +
                   std::to_string(row.digits) + ", " + std::to_string(VarTypeOf(row)) + "\n";
    program += "If failures <> \"\" Then Err.Raise 1000, \"check\", failures\n";
    ExpectClean(kVBScriptEngine, program);
}

TEST_F(ScriptHostTest, EveryMathMethodWithoutListsAgreesWithTheReferenceInJScript) {
    std::string program = kJScriptChecks;
    for (const Row& row : ReadRows()) {
        if (HasList(row)) continue;   // a JScript array is an object, which the runtime refuses
        program += "Check('" + Call(row, false) + "', " + Call(row, false) + ", " + Number(row.value) + ", " +
                   std::to_string(row.digits) + ");\n";
    }
    program += "if (failures != '') throw new Error(failures);\n";
    ExpectClean(kJScriptEngine, program);
}

// Under On Error Resume Next the call fails without a box; the program then requires error number
// E_FAIL (&H80004005), the runtime's exact text and x still 7, showing no value was assigned.
TEST_F(ScriptHostTest, RuntimeFailuresReachScriptsWithTheirTexts) {
    // Each program checks what the runtime's failure told it.
    struct Case {
        const char* call;
        const char* description;
        // Statements run before the call; empty for cases that need none.
        const char* setup = "";
    } cases[] = {
        {"gamma(\"5\")", "Invalid value type"},
        {"gamma(m)", "Invalid value type", "Dim m(1, 1)\nm(0, 0) = 1: m(1, 0) = 2: m(0, 1) = 3: m(1, 1) = 4\n"},   // two dimensions
        {"gamma(Empty)", "Invalid value type"},
        {"gamma(Null)", "Invalid value type"},
        {"lngamma(-0.5)", "Complex numbers and vectors cannot be passed to a script"},
        {"Format(3.0, 25)", "Real number cannot be converted to integer number: the function cannot be evaluated."},
        {"zeta(1)", "zeta: the function cannot be evaluated."},
    };
    for (const Case& c : cases) {
        g_shown.clear();
        const std::string program = std::string(c.setup) + "On Error Resume Next\nx = 7\nx = " + c.call +
                                    "\nn = Err.Number\nd = Err.Description\nOn Error GoTo 0\n"
                                    "If n <> &H80004005 Or d <> \"" + c.description +
                                    "\" Or x <> 7 Then Err.Raise 1000, \"check\", Hex(n) & \": \" & d & \", x = \" & x\n";
        ExpectClean(kVBScriptEngine, program);
    }
    // JScript receives the same failure as an exception whose description carries the runtime's
    // text.
    ExpectClean(kJScriptEngine,
                "try { gamma([5]); throw new Error('no failure'); }\n"
                "catch (e) { if (e.description != 'Invalid value type') throw e; }\n");
}

// fact(12) = 479001600 fits a Long and stays vbLong; fact(13) = 6227020800 is past 2^31 - 1 and
// arrives as vbDouble.
TEST_F(ScriptHostTest, IntegersBeyond32BitsReachScriptsAsDoubles) {
    ExpectClean(kVBScriptEngine,
                "If VarType(fact(13)) <> vbDouble Or fact(13) <> 6227020800 Then Err.Raise 1000, , \"fact(13)\"\n"
                "If VarType(fact(12)) <> vbLong Or fact(12) <> 479001600 Then Err.Raise 1000, , \"fact(12)\"\n");
}

// Unknown modes and out-of-range numbers (rUnknown, 100, -1) give the same text as rDec or mode
// 28; the last line pins the values of four mode constants, RUNKNOWN reaching rUnknown since
// VBScript names ignore case.
TEST_F(ScriptHostTest, FormatShowsEveryModeAndTreatsUnknownModesAsDecimal) {
    // Grouping off, so the expected texts carry no separators.
    g_settings.m_digitGrouping = false;
    ExpectClean(kVBScriptEngine,
                "Sub Expect(got, expected)\n"
                "  If got <> expected Then Err.Raise 1000, , \"got '\" & got & \"', expected '\" & expected & \"'\"\n"
                "End Sub\n"
                "Expect Format(1/3, rFix2), \"0.33\"\n"
                "Expect Format(255, rHex), Format(255, 25)\n"
                "Expect Format(2.5, rUnknown), Format(2.5, rDec)\n"
                "Expect Format(2.5, 100), Format(2.5, 28)\n"
                "Expect Format(2.5, -1), Format(2.5, 28)\n"
                "Expect Format(Array(1, 2), rDec), \"{1, 2}\"\n"
                "Expect Format(1/1024^3, rDec), \"9.3132257462e-010\"\n"   // below 1e-4 no digit is lost
                "Expect rScn1, 0\nExpect rFix2, 14\nExpect rDMS, 29\nExpect RUNKNOWN, 30\n");
    // JScript names are case-sensitive: rHex exists but RFIX2 must be undefined.
    ExpectClean(kJScriptEngine,
                "if (Format(1/3, rFix2) != '0.33' || rHex != 25) throw new Error(Format(1/3, rFix2));\n"
                "if (typeof RFIX2 != 'undefined') throw new Error('JScript names are case-sensitive');\n");
    // Grouping follows the option at the time of the call.
    g_settings.m_digitGrouping = true;
    // The grouped text must differ from the bare digits, and turning grouping off again restores
    // them, so the option is read at each call.
    ExpectClean(kVBScriptEngine, "If Format(1234567, rDec) = \"1234567\" Then Err.Raise 1000, , \"not grouped\"\n");
    g_settings.m_digitGrouping = false;
    ExpectClean(kVBScriptEngine, "If Format(1234567, rDec) <> \"1234567\" Then Err.Raise 1000, , \"grouped\"\n");
}

TEST_F(ScriptHostTest, ErrorBoxNamesLineColumnAndDescription) {
    std::string text = OnlyError(kVBScriptEngine, "x = 1\nx = gamma(\"5\")\n");
    EXPECT_EQ(text.rfind("Error in program!\nLine 2, column ", 0), 0u) << text;
    EXPECT_NE(text.find("\nInvalid value type"), std::string::npos) << text;
    // No description (an empty error text of the core): the box names the error by its code.
    EXPECT_EQ(Narrow(ScriptErrors::ErrorText(2, 4, L"", E_FAIL)),
              "Error in program!\nLine 3, column 5\nError 0x80004005 (no description)");
    EXPECT_EQ(Narrow(ScriptErrors::ErrorText(0, 0, nullptr, E_FAIL)),
              "Error in program!\nLine 1, column 1\nError 0x80004005 (no description)");
}

// Each failure (unknown engine name, null engine, syntax error) must return Failed, show the given
// number of boxes and leave no running program; the clean run after it shows the host still works.
TEST_F(ScriptHostTest, FailedRunsEndCleanlyAndLaterRunsWork) {
    struct Case {
        const wchar_t* engine;
        const char* program;
        size_t boxes;
    } cases[] = {
        {L"NoSuchEngine", "x = 1", 0},
        {nullptr, "x = 1", 0},
        {kVBScriptEngine, "If Then", 1},          // syntax error
        {kJScriptEngine, "var = ;", 1},
    };
    for (const Case& c : cases) {
        g_shown.clear();
        EXPECT_EQ(ActiveScriptHost::RunScript(c.engine, Wide(c.program).c_str()), RunOutcome::Failed) << c.program;
        EXPECT_EQ(g_shown.size(), c.boxes) << c.program;
        EXPECT_FALSE(IsProgramRunning());
        g_shown.clear();
        ExpectClean(kVBScriptEngine, "x = sinh(1)");
    }
}

TEST_F(ScriptHostTest, ScriptVariablesOfTheRunningProgram) {
    bool checked = false;
    // Runs inside the JScript error's box while the program is still current, reading and writing
    // its variable x through the host.
    g_duringError = [&checked] {
        ActiveScriptHost* host = GetCurrentScriptHost();
        ASSERT_NE(host, nullptr);
        VARIANT value;
        VariantInit(&value);
        ASSERT_EQ(host->GetScriptVariable(L"x", &value), S_OK);
        EXPECT_EQ(value.vt, VT_I4);
        EXPECT_EQ(value.lVal, 1);
        EXPECT_EQ(host->GetScriptVariable(L"nosuch", &value), DISP_E_UNKNOWNNAME);

        struct Case {
            VARIANT in;
            VARTYPE vt;
            double number;
        } cases[4];
        for (Case& c : cases) VariantInit(&c.in);
        cases[0].in.vt = VT_I4, cases[0].in.lVal = -5, cases[0].vt = VT_I4, cases[0].number = -5;
        cases[1].in.vt = VT_R8, cases[1].in.dblVal = 2.5, cases[1].vt = VT_R8, cases[1].number = 2.5;
        // A VT_I8 that fits 32 bits comes back as VT_I4; one that does not comes back as VT_R8
        // holding its full value.
        cases[2].in.vt = VT_I8, cases[2].in.llVal = 7, cases[2].vt = VT_I4, cases[2].number = 7;
        // 2^32 + 1 as a number, not its low 32 bits.
        cases[3].in.vt = VT_I8, cases[3].in.llVal = (1LL << 32) + 1, cases[3].vt = VT_R8, cases[3].number = 4294967297.0;
        for (const Case& c : cases) {
            EXPECT_EQ(host->SetScriptVariable(L"x", c.in), S_OK);
            VariantInit(&value);
            ASSERT_EQ(host->GetScriptVariable(L"x", &value), S_OK);
            EXPECT_EQ(value.vt, c.vt);
            EXPECT_EQ(value.vt == VT_I4 ? value.lVal : value.dblVal, c.number);
        }
        try {
            // Setting a missing variable throws an Error naming it, whereas getting one returns
            // DISP_E_UNKNOWNNAME.
            host->SetScriptVariable(L"nosuch", cases[0].in);
            ADD_FAILURE() << "no error for a missing variable";
        } catch (const Error& e) {
            EXPECT_STREQ(e, "The program does not contain the variable 'nosuch'.");
        }
        // One program at a time: a second run is refused while this one runs.
        EXPECT_EQ(ActiveScriptHost::RunScript(kVBScriptEngine, L"x = 1"), RunOutcome::Busy);
        checked = true;
    };
    // The throw makes the engine report an error, which reaches Record and runs the lambda;
    // checked proves it ran.
    ActiveScriptHost::RunScript(kJScriptEngine, L"var x = 1;\nthrow new Error('stop');\n");
    EXPECT_TRUE(checked);
}

// What goes wrong while a program's error is shown is shown in its place.
TEST_F(ScriptHostTest, AFailureWhileShowingAnErrorIsShownInstead) {
    // The sink throws on its first call only; the host shows that exception's text as a second
    // box, and the flag keeps that second call from throwing again.
    bool failed = false;
    g_duringError = [&failed] {
        if (failed) return;
        failed = true;
        throw Error("The box could not be shown", static_cast<const char*>(nullptr));
    };
    ActiveScriptHost::RunScript(kVBScriptEngine, L"x = 1\r\nx = 1 / 0\r\n");
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(Narrow(g_shown[0].text).rfind("Error in program!\nLine 2", 0), 0u) << Narrow(g_shown[0].text);
    EXPECT_EQ(Narrow(g_shown[1].text), "The box could not be shown");
}
