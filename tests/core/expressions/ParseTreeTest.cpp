// What the scanner and the parser make of a text: the tree of item codes
// (see ExprTestSupport.h for the notation), the literal values and the order
// in which names resolve.
#include "ExprTestSupport.h"

namespace exprtest {
namespace {

using ParseTree = ExprTest;

struct ShapeCase {
    const char* text;
    const char* shape;
};

TEST_F(ParseTree, TokensBecomeItems) {
    const ShapeCase cases[] = {
        // Blanks are removed first.
        {"2 + 3", "i2 231 i3"},
        {"2+3", "i2 231 i3"},
        // A minus glued to a number after an operator belongs to the number;
        // elsewhere it is an operator, unary when the list is still empty.
        {"-2^2", "228 i2 223 i2"},
        {"2^-2", "i2 223 i-2"},
        {"2*-3", "i2 226 i-3"},
        {"2*-x", "i2 226 228 3"},
        {"2*--3", "i2 226 228 i-3"},
        {"-3", "228 i3"},
        {"1-2", "i1 230 i2"},
        {"1+-2", "i1 231 i-2"},
        {"1%-2", "i1 227 230 i2"},
        {"+1", "229 i1"},
        {"-017", "228 i15"},
        {"2*-017", "i2 226 i-17"},
        {"sin-1", "58 230 i1"},
        // Literal forms that split into pieces.
        {"0B1", "i0 i1"},
        {"1.2.3", "r r"},
        {"0x1Fi", "i31 c"},
        {"20'10@", "r r"},
        {"1.5@", "r r"},
        // Brackets, vectors, argument lists.
        {"(1+2", "(i1 231 i2)"},
        {"sin(2)", "58 (i2)"},
        {"beta(1,2)", "146 (i1 242 i2)"},
        {"{1,{2}}", "{i1 242 {i2}}"},
        {"(1}", "(i1)"},
        {"{1)", "{i1}"},
        {"f(", "13 ()"},
        // Operators.
        {"a=b", "9 237 10"},
        {"a+=1", "9 240 i1"},
        {"a-=1", "9 241 i1"},
        {"a*=1", "9 238 i1"},
        {"a/=1", "9 239 i1"},
        {"1<<2<3>>4>5", "i1 232 i2 232 i3 233 i4 233 i5"},
        {"1&2|3||4~5", "i1 234 i2 236 i3 235 i4 220 i5"},
        {"3!!!", "i3 222 221"},
        {"1:2", "i1 218 i2"},
        {"1\\2/3%4", "i1 224 i2 225 i3 227 i4"},
        // Names: variables, registers, inf, functionals.
        {"x*t*z*n*m*k", "3 226 4 226 5 226 6 226 7 226 8"},
        {"a,b,c,d,f,g,h,p,q,r,s", "9 242 10 242 11 242 12 242 13 242 14 242 15 242 16 242 17 242 18 242 19"},
        {"inf", "243"},
        {"-inf", "228 243"},
        {"SUMK(k,1,2)", "216 (8 242 i1 242 i2)"},
        {"int(x,0,1)", "205 (3 242 i0 242 i1)"},
        {"Intz+dert+prodm", "207 231 209 231 212"},
        // Blanks of any kind are removed.
        {"1\t+\r\n2", "i1 231 i2"},
        {"", ""},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsedShape(c.text), c.shape);
    }
}

struct IntegerCase {
    const char* text;
    long long value;
};

TEST_F(ParseTree, IntegerLiterals) {
    const IntegerCase cases[] = {
        {"0x10", 16}, {"&h10", 16}, {"$10", 16}, {"010", 8}, {"&o10", 8}, {"10o", 8},
        {"0b10", 2}, {"&B10", 2}, {"10b", 2}, {"017", 15}, {"08", 8}, {"019", 19}, {"0", 0},
        {"$ffffffffffffffff", -1}, {"0x8000000000000000", INT64_MIN},
        // Binary, octal and hexadecimal digits beyond 64 bits shift out at the top.
        {"0b11111111111111111111111111111111111111111111111111111111111111110", -2},
        {"0x10000000000000001", 1},
        {"0777777777777777777777777", -1},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        ExpressionItem item(etList);
        Parse(item, c.text);
        ASSERT_EQ(item.GetSubexpressionsCount(), 1);
        const ExpressionItem& literal = item.GetSubexpressions().front();
        ASSERT_EQ(literal.GetType(), Value::kInteger);
        EXPECT_EQ(literal.GetInt(), c.value);
    }
}

TEST_F(ParseTree, DecimalIntegersBeyondSixtyFourBitsAreReals) {
    const Value v = Eval("2*-9223372036854775809");
    ASSERT_EQ(v.GetType(), Value::kReal);
    EXPECT_TRUE(Near(v.CA(), F("-18446744073709551618"), Tolerance(), Float(1)));
    EXPECT_EQ(Eval("2*-9223372036854775808").GetType(), Value::kReal);   // the product leaves 64 bits
    EXPECT_EQ(ParsedShape("2*-9223372036854775808"), "i2 226 i-9223372036854775808");
}

TEST_F(ParseTree, RealLiteralsBeyondTheRange) {
    if (zeltest::kAP) {
        // Beyond the exponent range of the arbitrary-precision number: refused, not 0.
        EXPECT_EQ(ErrorOf("1e99999999999"), "Invalid expression\r\n1e99999999999");
        EXPECT_EQ(Eval("1e-99999999999").CA(), Float(0));
    } else {
        EXPECT_GT(Eval("1e400").CA(), 1e308);   // the double's infinity
    }
}

TEST_F(ParseTree, ImaginaryLiteralsKeepTheirDigits) {
    const Value v = Eval("123456789012345678i");
    ASSERT_EQ(v.GetType(), Value::kComplex);
    EXPECT_EQ(v.CA(), Float(0));
    if (zeltest::kAP) {
        EXPECT_EQ(v.CB(), F("123456789012345678"));
    }
}

TEST_F(ParseTree, DegreeSignIsTheDegreeMark) {
    const Value v = Eval("10\xB0" "30'15\"");
    ASSERT_EQ(v.GetType(), Value::kReal);
    EXPECT_TRUE(Near(v.CA(), F("10.504166666666666666666666666666666666666666"), Tolerance(), Float(1)));
}

TEST_F(ParseTree, DegreesMinutesSecondsLimits) {
    EXPECT_EQ(ErrorOf("10@60'"), "The minutes should be less than 60.\r\n10@60'");
    EXPECT_EQ(ErrorOf("1@2'60\""), "The seconds should be less than 60.\r\n1@2'60\"");
    EXPECT_EQ(ErrorOf("59.5\""), "no error");
    EXPECT_EQ(ErrorOf("1@59'59.999\""), "no error");
}

TEST_F(ParseTree, StrayClosingBracketAtTheTopIsAnError) {
    EXPECT_EQ(ErrorOf("1+2)*3"), "Invalid expression\r\nUnexpected ')'");
    EXPECT_EQ(ErrorOf(")"), "Invalid expression\r\nUnexpected ')'");
    EXPECT_EQ(ErrorOf("{1,2}}"), "Invalid expression\r\nUnexpected '}'");
    EXPECT_EQ(Eval("(1+2)*3").GetInt(), 9);
}

struct RefusalCase {
    const char* text;
    const char* details;
};

// A character outside the language never changes the value silently: the
// expression is refused, the first such character named as written.
TEST_F(ParseTree, CharactersOutsideTheLanguageAreRefusedByName) {
    const RefusalCase cases[] = {
        {"3\xB2", "'\xB2'"},                              // superscript two, 8-bit text
        {"3\xC2\xB2", "'\xC2\xB2'"},                      // the same in UTF-8: one character
        {"\xE2\x88\x9A" "4", "'\xE2\x88\x9A'"},            // square root sign
        {"1\xE2\x82\xAC+\xE2\x82\xAC" "1", "'\xE2\x82\xAC'"},  // euro sign, the first one named
        {"1\x80+1", "'\x80'"},                            // euro sign, 8-bit text
        {"1+2\xC3", "'\xC3'"},                            // a lone lead byte
        {"a_b", "'_'"},
        {"5#", "'#'"},
        {"[1]", "'['"},
        {"1+.", "'.'"},
        {"2;3", "';'"},
        {"2\x01", "(code 1)"},
        {"sin(\x7F" "1)", "(code 127)"},
        {"{1,2?}", "'?'"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf(c.text), std::string("Invalid expression\r\nUnknown character ") + c.details);
    }
}

TEST_F(ParseTree, StoredTextsAreRefusedAlike) {
    AddConstant("sq", "3\xB2");
    AddFunction("half(u)", "u/2#");
    EXPECT_EQ(ErrorOf("sq+1"), "Invalid expression\r\nUnknown character '\xB2'");
    EXPECT_EQ(ErrorOf("half(4)"), "Invalid expression\r\nUnknown character '#'");
}

TEST_F(ParseTree, UnknownNamesAreReportedWithTheName) {
    EXPECT_EQ(ErrorOf("sin 3"), "Invalid expression\r\nsin3");
    EXPECT_EQ(ErrorOf("EE"), "Invalid expression\r\nEE");
    EXPECT_EQ(ErrorOf("8o"), "Invalid expression\r\no");
    EXPECT_EQ(ErrorOf("0X1F"), "Invalid expression\r\nX1F");
    EXPECT_EQ(ErrorOf("2*-0x1F"), "Invalid expression\r\nx1F");   // the integer -0, then a name
}

TEST_F(ParseTree, NamesResolveInOrder) {
    // e, pi and i come first, then parameters, built-in names, constants, functions.
    AddConstant("pi", "3");
    AddConstant("sin", "5");
    AddConstant("E2", "7");
    AddFunction("hide(sin, e)", "sin*e");
    AddFunction("E2(u)", "u");
    EXPECT_EQ(ParsedShape("pi"), "r");
    EXPECT_EQ(ParsedShape("E*I*e*i"), "r 226 c 226 r 226 c");
    EXPECT_EQ(ParsedShape("sin"), "58");
    EXPECT_EQ(ParsedShape("E2"), "(i7)");                    // the constant before the function
    EXPECT_EQ(ParsedShape("hide(2,3)"), "call[(20 226 r)] (i2 242 i3)");
    EXPECT_EQ(ParsedShape("A"), "9");                        // registers in any case
}

TEST_F(ParseTree, ConstantsAreBracketedOperands) {
    AddConstant("three", "1+2");
    AddConstant("neg", "-3");
    EXPECT_EQ(ParsedShape("3*three"), "i3 226 (i1 231 i2)");
    EXPECT_EQ(Eval("3*three").GetInt(), 9);
    EXPECT_EQ(Eval("2*neg").GetInt(), -6);
    EXPECT_EQ(Eval("neg*2").GetInt(), -6);
    EXPECT_EQ(Eval("three^2").GetInt(), 9);
}

TEST_F(ParseTree, ArgumentListsCountTheirCommas) {
    ExpressionItem empty(etList);
    EXPECT_EQ(empty.ArgList_GetCount(), 1);
    ExpressionItem out;
    try {
        empty.ArgList_GetExpression(0, out);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(What(e), "Invalid arguments list");
    }

    ExpressionItem two(etList);
    Parse(two, "1,2");
    EXPECT_EQ(two.ArgList_GetCount(), 2);
    EXPECT_THROW(two.ArgList_GetExpression(2, out), Error);

    ExpressionItem three(etList);
    Parse(three, "1,2,x+1");
    three.ArgList_GetExpression(2, out);
    EXPECT_EQ(out.GetExpressionType(), etList);
    EXPECT_EQ(ShapeOfChildren(out), "3 231 i1");

    // An empty argument takes the next comma and what follows it.
    ExpressionItem gap(etList);
    Parse(gap, "1,,3");
    EXPECT_EQ(gap.ArgList_GetCount(), 3);
    gap.ArgList_GetExpression(1, out);
    EXPECT_EQ(ShapeOfChildren(out), "242 i3");
    gap.ArgList_GetExpression(2, out);
    EXPECT_EQ(ShapeOfChildren(out), "i3");

    // The list may receive an argument of itself.
    three.ArgList_GetExpression(0, three);
    EXPECT_EQ(ShapeOfChildren(three), "i1");
}

TEST_F(ParseTree, InfinityLists) {
    struct Case {
        const char* text;
        bool infinite, negative;
    } const cases[] = {{"-inf", true, true}, {"inf", true, false}, {"+inf", true, false}, {"2*inf", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpressionItem item(etList);
        Parse(item, c.text);
        bool negative = !c.negative;
        EXPECT_EQ(item.IsInfinite(negative), c.infinite);
        if (c.infinite) {
            EXPECT_EQ(negative, c.negative);
        }
    }
}

TEST_F(ParseTree, IsNameUsedGivesTheReason) {
    CoreStashery::UserObject* constant = AddConstant("c1", "5");
    CoreStashery::UserObject* function = AddFunction("fn(x)", "x");
    CStringA message("unchanged");
    EXPECT_TRUE(IsNameUsed("SIN(u)", &message, nullptr));
    EXPECT_EQ(message, "The name is reserved by the calculator");
    EXPECT_TRUE(IsNameUsed("a", &message, nullptr));   // a register
    EXPECT_TRUE(IsNameUsed("inf", &message, nullptr));

    message = "unchanged";
    EXPECT_FALSE(IsNameUsed("e", &message, nullptr));
    EXPECT_FALSE(IsNameUsed("sinus", &message, nullptr));
    EXPECT_EQ(message, "unchanged");

    EXPECT_TRUE(IsNameUsed("C1", message, nullptr));
    EXPECT_EQ(message, "The name is already used for a constant");
    EXPECT_FALSE(IsNameUsed("c1", &message, constant));

    EXPECT_TRUE(IsNameUsed("FN(y, z)", &message, nullptr));
    EXPECT_EQ(message, "The name is already used for a user-defined function");
    EXPECT_FALSE(IsNameUsed("fn(y)", &message, function));
    EXPECT_TRUE(IsNameUsed("fn", nullptr, nullptr));
}

}  // namespace
}  // namespace exprtest
