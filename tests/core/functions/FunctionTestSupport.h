// Shared pieces of the function library's tests: Values from the text of the
// reference tables, and the comparison of a result with a reference to the
// precision of the build.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Constants.h"
#include "CoreTestSupport.h"
#include "FloatHelpers.h"
#include "Host.h"
#include "Values.h"
#include "functions/FunctionTables.h"

namespace functest {

using namespace ZEL_CORE_NS;
using zeltest::AbsF;
using zeltest::F;
using zeltest::kAP;
using zeltest::Real;
using zeltest::ToDouble;

// The core with the shared test host.
class FunctionTest : public zeltest::CoreTest {};

// Relative agreement with the reference: about 37 digits of the MAPM
// build's 40-digit working precision, and near the double's rounding.
constexpr double kTolerance = kAP ? 1e-37 : 1e-13;

inline Value Complex(const std::string& re, const std::string& im) {
    return Value(F(re), F(im), false);
}
inline Value Integer(long long n) { return Value(n); }

// "i:5", "r:2.5" or "c:1,-2".
inline Value ParseValue(const std::string& token) {
    const std::string text = token.substr(2);
    switch (token[0]) {
    case 'i': return Integer(std::stoll(text));
    case 'r': return Real(text);
    default: {
        const std::size_t comma = text.find(',');
        return Complex(text.substr(0, comma), text.substr(comma + 1));
    }
    }
}

inline std::string Describe(const Value& v) {
    if (v.GetType() == Value::kVector) return "a vector";
    return std::string(v.Format(40, Value::fmScientific, false, false).GetString()) + " (kind " +
           std::to_string(v.GetType()) + ")";
}

// |got - expected| <= tolerance * |expected| (absolute near a zero
// expectation), the two parts of a complex number measured together.
inline ::testing::AssertionResult Near(const Value& got, const Float& re, const Float& im,
                                       double tolerance = kTolerance) {
    const Float gotRe = got.GetType() == Value::kComplex ? got.m_fRe : got.GetFloat();
    const Float gotIm = got.GetType() == Value::kComplex ? got.m_fIm : Float(0);
    const Float error = AbsF(gotRe - re) + AbsF(gotIm - im);
    const Float scale = AbsF(re) + AbsF(im);
    const double relative = scale == Float(0) ? ToDouble(error) : ToDouble(error / scale);
    if (relative <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "relative error " << relative;
}

// The result matches a reference token of the tables: the same kind, and an
// exact integer or a number within the tolerance.
inline ::testing::AssertionResult MatchesReference(const Value& got, const std::string& expected) {
    const std::string text = expected.substr(2);
    const unsigned long kind = expected[0] == 'i' ? Value::kInteger : expected[0] == 'r' ? Value::kReal
                                                                                        : Value::kComplex;
    if (got.GetType() != kind)
        return ::testing::AssertionFailure() << "got " << Describe(got) << ", expected " << expected;
    if (kind == Value::kInteger) {
        if (got.GetInt() == std::stoll(text)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "got " << got.GetInt() << ", expected " << expected;
    }
    Float re, im(0);
    if (kind == Value::kReal) {
        re = F(text);
    } else {
        const std::size_t comma = text.find(',');
        re = F(text.substr(0, comma));
        im = F(text.substr(comma + 1));
    }
    ::testing::AssertionResult agreement = Near(got, re, im);
    if (!agreement) agreement << ": got " << Describe(got) << ", expected " << expected;
    return agreement;
}

// The text of the error an expression throws, and its class: "DomainError",
// "DivByZeroError", "CastError", "Error", or "none".
struct Thrown {
    std::string type;
    std::string text;
};

template <class Call>
Thrown Catch(Call&& call) {
    try {
        call();
    } catch (const DivByZeroError& e) {
        return {"DivByZeroError", static_cast<const char*>(e)};
    } catch (const DomainError& e) {
        return {"DomainError", static_cast<const char*>(e)};
    } catch (const CastError& e) {
        return {"CastError", static_cast<const char*>(e)};
    } catch (const Error& e) {
        return {"Error", static_cast<const char*>(e)};
    }
    return {"none", ""};
}

}  // namespace functest
