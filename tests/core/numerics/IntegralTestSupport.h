// The integral tests' shared steps: an expression's value or the text of
// its error, and a value right to the digits it keeps.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "NumTestSupport.h"
#include "TestData.h"
#include "expressions/ExpressionItem.h"

namespace inttest {

using namespace ZEL_CORE_NS;

inline constexpr const char* kRefused = "Int: the function cannot be evaluated.";

// The value of text into value, or the text of the error it throws.
inline std::string Outcome(const std::string& text, Value& value) {
    try {
        ExpressionItem item(etList);
        Parse(item, text.c_str());
        ExpressionItem::CalcContext ctx;
        item.Calculate(&ctx);
        value = static_cast<const Value&>(item);
    } catch (const Error& e) {
        return static_cast<const char*>(e);
    }
    return "";
}

// |got - expected| within the digits the value keeps (a Value of the
// arbitrary-precision build keeps only those its bound proves; 25 of
// them at least here), or within the double build's tolerance (its
// value rounded to the 9 digits or more its error estimate proves).
inline void ExpectRight(const std::string& text, const Value& v, const Float& expected) {
    ASSERT_EQ(v.GetType(), Value::kReal) << text;
    const double tolerance = zeltest::kAP ? 1e-25 : 1e-9;
    EXPECT_LE(numtest::RelativeError(v.m_fValue, expected), tolerance)
        << text << " gives " << numtest::ToText(v.m_fValue);
}

}  // namespace inttest
