// A host for core tests: angle unit, stored images carried as raw bytes in
// the string, eleven registers and a cancel switch. CoreTest initialises the
// core with it before each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Constants.h"
#include "FloatHelpers.h"
#include "Host.h"
#include "Values.h"
#include "atlcomcli.h"

namespace zeltest {

using namespace ZEL_CORE_NS;

class TestHost : public Value::Environment, public AppEnvironment, public RegisterEnvironment {
public:
    int angleUnit = 0;
    bool cancelled = false;
    Value registers[kRegisterCount];
    int lastChanged = -1;

    int GetAngleUnit() override { return angleUnit; }
    void EncodeBlob(CComBSTR& out, const unsigned char* data, int size) override {
        out.Empty();
        out.AppendBytes(reinterpret_cast<const char*>(data), size);
    }
    void DecodeBlob(CComBSTR& in, unsigned char* data, int size) override {
        std::memcpy(data, in.m_str, static_cast<std::size_t>(size));
    }
    int GetBlobSize(CComBSTR& in) override { return static_cast<int>(in.ByteLength()); }
    bool IsCancelled(int) override { return cancelled; }
    Value* GetRegister(int index) override { return &registers[index]; }
    void RegisterChanged(int index) override { lastChanged = index; }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { InitCore(&host, &host, &host); }
    void TearDown() override { InitCore(nullptr, nullptr, nullptr); }
    TestHost host;
};

inline constexpr bool kAP = ZEL_CORE_IS_AP != 0;

// A real Value from decimal text: exact in the arbitrary-precision build
// (rounded to 101 digits), the nearest double in the other.
inline Value Real(const char* text) {
#if ZEL_CORE_IS_AP
    return Value(MAPM(text));
#else
    return Value(std::strtod(text, nullptr));
#endif
}

inline Float F(const char* text) {
#if ZEL_CORE_IS_AP
    return MAPM(text);
#else
    return std::strtod(text, nullptr);
#endif
}

inline Value Complex(double re, double im) { return Value(re, im, false); }

inline Value Vector(std::initializer_list<Value> items) {
    Value v;
    v.SetType(Value::kVector);
    for (const Value& item : items) v.GetVector().push_back(item);
    return v;
}

inline std::string Text(const Value& v, int precision = 12, Value::FormatMode mode = Value::fmAuto,
                        bool grouping = false, bool polar = false) {
    return v.Format(precision, mode, grouping, polar).GetString();
}

// The text of an Error, for EXPECT_EQ.
inline std::string What(const Error& e) { return static_cast<const char*>(e); }

}  // namespace zeltest
