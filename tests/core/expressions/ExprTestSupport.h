// Helpers of the expression tests: a core initialised with the test host,
// user-object trees to fill, evaluation and error texts, and a compact text
// of a parsed tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "Folder.h"
#include "UserObject.h"
#include "expressions/ExpressionItem.h"

namespace exprtest {

using namespace ZEL_CORE_NS;
using zeltest::F;
using zeltest::ToDouble;
using zeltest::What;

// The core with the test host and empty trees of user constants and functions.
class ExprTest : public zeltest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        CoreStashery::Folder::m_pConstRoot = new CoreStashery::Folder();
        CoreStashery::Folder::m_pFunctRoot = new CoreStashery::Folder();
    }
    void TearDown() override {
        CoreStashery::Folder::m_pConstRoot = static_cast<CoreStashery::Folder*>(nullptr);
        CoreStashery::Folder::m_pFunctRoot = static_cast<CoreStashery::Folder*>(nullptr);
        CoreTest::TearDown();
    }

    static CoreStashery::UserObject* AddConstant(const char* name, const char* value) {
        auto* object = new CoreStashery::UserObject(name, value);
        CoreStashery::Folder::m_pConstRoot->AddUserObject(object);
        return object;
    }
    static CoreStashery::UserObject* AddFunction(const char* prototype, const char* body) {
        auto* object = new CoreStashery::UserObject(prototype, body);
        CoreStashery::Folder::m_pFunctRoot->AddUserObject(object);
        return object;
    }
};

// Parses and evaluates text in a fresh root list.
inline Value Eval(const char* text) {
    ExpressionItem item(etList);
    Parse(item, text);
    item.Calculate();
    return Value(static_cast<const Value&>(item));
}

// The text of the Error that parsing or evaluating text throws, or "no error".
inline std::string ErrorOf(const char* text) {
    try {
        Eval(text);
    } catch (const Error& e) {
        return What(e);
    }
    return "no error";
}

// A parsed tree as text: item codes, lists in (), vectors in {}, a call's
// body in [], value items as i<integer>, r (real), c (complex) or v (vector).
inline std::string Shape(const ExpressionItem& item);

inline std::string ShapeOfChildren(const ExpressionItem& item) {
    std::string text;
    for (const ExpressionItem& child : item.GetSubexpressions()) {
        if (!text.empty()) text += ' ';
        text += Shape(child);
    }
    return text;
}

inline std::string Shape(const ExpressionItem& item) {
    switch (item.GetExpressionType()) {
    case etList: return "(" + ShapeOfChildren(item) + ")";
    case etVector: return "{" + ShapeOfChildren(item) + "}";
    case etCall: return "call[" + ShapeOfChildren(item) + "]";
    case etValue:
        switch (item.GetType()) {
        case Value::kInteger: return "i" + std::to_string(item.GetInt());
        case Value::kReal: return "r";
        case Value::kComplex: return "c";
        default: return "v";
        }
    default: return std::to_string(static_cast<int>(item.GetExpressionType()));
    }
}

// The shape of the children of the root list parsed from text.
inline std::string ParsedShape(const char* text) {
    ExpressionItem item(etList);
    Parse(item, text);
    return ShapeOfChildren(item);
}

// |actual - expected| within tolerance times max(|expected|, scale).
inline ::testing::AssertionResult Near(const Float& actual, const Float& expected, double tolerance,
                                       const Float& scale) {
    Float diff = actual - expected;
    if (diff < Float(0)) diff = -diff;
    Float magnitude = expected < Float(0) ? -expected : expected;
    if (magnitude < scale) magnitude = scale;
    if (!(diff > magnitude * Float(tolerance))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ToDouble(actual) << ", expected " << ToDouble(expected)
                                         << " (difference " << ToDouble(diff) << ")";
}

// Relative tolerance of a computed real: about 40 digits in the
// arbitrary-precision build (division and functions work at 40), a few
// units of the last place in the double build.
inline double Tolerance() { return zeltest::kAP ? 1e-36 : 4e-15; }

}  // namespace exprtest
