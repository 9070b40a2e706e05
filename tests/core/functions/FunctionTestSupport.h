// Shared pieces of the function library's tests: a host with a settable
// angle unit, Values from the text of the reference tables, and the
// comparison of a result with a reference to the precision of the build.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Constants.h"
#include "FloatHelpers.h"
#include "Host.h"
#include "Values.h"
#include "functions/FunctionTables.h"

namespace functest {

using namespace ZEL_CORE_NS;

class Host : public Value::Environment, public AppEnvironment, public RegisterEnvironment {
public:
    int angleUnit = 0;
    bool cancelled = false;
    Value registers[kRegisterCount];

    int GetAngleUnit() override { return angleUnit; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
    bool IsCancelled(int) override { return cancelled; }
    Value* GetRegister(int index) override { return &registers[index]; }
    void RegisterChanged(int) override {}
};

class FunctionTest : public ::testing::Test {
protected:
    void SetUp() override { InitCore(&host, &host, &host); }
    void TearDown() override { InitCore(nullptr, nullptr, nullptr); }
    Host host;
};

constexpr bool kAP = ZEL_CORE_IS_AP != 0;

// Relative agreement with the reference: about 37 digits of the MAPM
// build's 40-digit working precision, and near the double's rounding.
constexpr double kTolerance = kAP ? 1e-37 : 1e-13;

// Decimal text as a Float: exact in the MAPM build, the nearest double else.
inline Float ParseFloat(const std::string& text) {
#if ZEL_CORE_IS_AP
    return MAPM(text.c_str());
#else
    return std::strtod(text.c_str(), nullptr);
#endif
}

inline Value Real(const std::string& text) { return Value(ParseFloat(text)); }
inline Value Complex(const std::string& re, const std::string& im) {
    return Value(ParseFloat(re), ParseFloat(im), false);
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

inline double ToDouble(const Float& x) {
#if ZEL_CORE_IS_AP
    return x.toDouble();
#else
    return x;
#endif
}

inline Float AbsF(const Float& x) { return x < Float(0) ? -x : x; }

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
        re = ParseFloat(text);
    } else {
        const std::size_t comma = text.find(',');
        re = ParseFloat(text.substr(0, comma));
        im = ParseFloat(text.substr(comma + 1));
    }
    ::testing::AssertionResult near = Near(got, re, im);
    if (!near) near << ": got " << Describe(got) << ", expected " << expected;
    return near;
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
