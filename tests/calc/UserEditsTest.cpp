// What the windows do with the user's text without a window: text of several
// lines put into a one-line box, the object editor's checks at OK, and the
// Error a handler reports for whatever it caught.
#include "APCore.h"
#include "CaughtError.h"
#include "PastedText.h"
#include "ReservedNames.h"
#include "UserObjectCheck.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(PastedText, LineBreaksReadAsBlanks) {
    const struct {
        const char* pasted;
        const char* joined;
    } cases[] = {
        {"1+2\r\n*3", "1+2 *3"},            // the program editor's lines
        {"1+2\n*3\n", "1+2 *3"},            // a trailing break is dropped
        {"\r\n\r\n1+2\r\n\r\n\r\n*3", "1+2 *3"},   // blank lines: one blank
        {"1+2\r*3", "1+2 *3"},
        {"sin(\n  x)", "sin(   x)"},       // blanks of the lines stay
        {"\r\n", ""},
        {"42", "42"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinLines(c.pasted), c.joined) << c.pasted;
        EXPECT_EQ(HasLineBreak(c.pasted), std::string(c.pasted) != "42");
    }
}

TEST(UserObjectCheck, TheStoresBoundsAreRefusedNamingThem) {
    const std::string name29(29, 'a'), value99(99, '1');
    EXPECT_FALSE(CheckUserObject(kUserConstants, name29, value99));
    EXPECT_FALSE(CheckUserObject(kUserFunctions, std::string(26, 'f') + "(x)", value99));

    const auto longValue = CheckUserObject(kUserConstants, "k", std::string(151, '1'));
    ASSERT_TRUE(longValue);
    EXPECT_EQ(longValue->field, ObjectProblem::kValue);
    EXPECT_EQ(longValue->message, "The value is too long: at most 99 characters (it has 151).");

    const auto longFormula = CheckUserObject(kUserFunctions, "f(x)", std::string(100, 'x'));
    ASSERT_TRUE(longFormula);
    EXPECT_EQ(longFormula->field, ObjectProblem::kValue);
    EXPECT_EQ(longFormula->message, "The formula is too long: at most 99 characters (it has 100).");

    for (UserObjectKind kind : {kUserConstants, kUserFunctions}) {
        const auto longName = CheckUserObject(kind, std::string(27, 'g') + "(x)", "1");
        ASSERT_TRUE(longName);
        EXPECT_EQ(longName->field, ObjectProblem::kName);
        EXPECT_EQ(longName->message, "The name is too long: at most 29 characters (it has 30).");
    }
}

// Prototypes follow the parser's rules; a name (or parameter) the store takes
// but no expression can read is refused at once, not kept and listed to fail
// at every use.
TEST(UserObjectCheck, PrototypesAndNamesTheLanguageCanRead) {
    const struct {
        UserObjectKind kind;
        const char* name;
        const char* refusal;   // the start of the message, or null: taken
    } cases[] = {
        {kUserFunctions, "f(x)", nullptr},
        {kUserFunctions, "f()", nullptr},
        {kUserFunctions, "area(width,height)", nullptr},
        {kUserFunctions, "f2(x,y,z)", nullptr},
        {kUserFunctions, "bad(x", "Invalid function prototype"},
        {kUserFunctions, "bad", "Invalid function prototype"},
        {kUserFunctions, "f(x,,y)", "Invalid function prototype"},
        {kUserFunctions, "(x)", "Invalid function prototype"},
        {kUserFunctions, "1f(x)", "Invalid function prototype"},     // no call scans it as a name
        {kUserFunctions, "f-g(x)", "Invalid function prototype"},
        {kUserFunctions, "f(x)y", "Invalid function prototype"},     // nothing after the list
        {kUserFunctions, "f(1x)", "Invalid parameter name"},
        {kUserFunctions, "f(a_b)", "The parameter a_b cannot be read in an expression"},
        {kUserConstants, "kq", nullptr},
        {kUserConstants, "K2b", nullptr},
        {kUserConstants, "kq(x)", "The name kq(x) cannot be read in an expression"},
        {kUserConstants, "bad(x", "The name bad(x cannot be read in an expression"},
        {kUserConstants, "k_1", "The name k_1 cannot be read in an expression"},
        {kUserConstants, "2k", "The name 2k cannot be read in an expression"},
        {kUserConstants, "k.1", "The name k.1 cannot be read in an expression"},
    };
    for (const auto& c : cases) {
        const auto problem = CheckUserObject(c.kind, c.name, "1");
        if (c.refusal == nullptr) {
            EXPECT_FALSE(problem) << c.name << ": " << problem->message;
            continue;
        }
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(problem->field, ObjectProblem::kName);
        EXPECT_EQ(problem->message.rfind(c.refusal, 0), 0u) << c.name << ": " << problem->message;
    }
}

// The rule is the scanner's: a name taken reads back as the constant, one
// refused would not (checked against the core itself).
TEST(UserObjectCheck, TheNameRuleIsTheExpressionScanners) {
    for (const char* name : {"kq", "K2b", "kq(x)", "k_1", "2k", "k.1", "k-1", "k$"}) {
        bool scans = true;
        try {
            APCore::CheckFunctionPrototype((std::string(name) + "()").c_str());
            scans = std::string(name).find('(') == std::string::npos;
        } catch (const Error&) {
            scans = false;
        }
        EXPECT_EQ(IsLanguageName(name), scans) << name;
    }
}

TEST(CaughtError, WhatWasCaughtIsReported) {
    const auto caught = [](auto thrown) {
        try {
            throw thrown;
        } catch (...) {
            return std::string(static_cast<const char*>(CaughtError()));
        }
        return std::string("<nothing thrown>");
    };
    EXPECT_EQ(caught(Error("Cannot open the file.", "Settings.xml")), "Cannot open the file.\r\nSettings.xml");
    EXPECT_EQ(caught(std::runtime_error("disk full")), "Unexpected error\r\ndisk full");
    EXPECT_EQ(caught(7), "Unexpected error");
}

}  // namespace
