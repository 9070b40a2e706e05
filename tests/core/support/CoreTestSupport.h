// What every core test program shares: a host (angle unit, stored images
// carried as raw bytes in the string, eleven registers, a cancel switch), a
// fixture that initialises the core with it, and numbers from decimal text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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

// A Float from decimal text: exact in the arbitrary-precision build, the
// nearest double in the other.
inline Float F(const char* text) {
#if ZEL_CORE_IS_AP
    return MAPM(text);
#else
    return std::strtod(text, nullptr);
#endif
}
inline Float F(const std::string& text) { return F(text.c_str()); }

// A real Value from decimal text (rounded to 101 digits in the
// arbitrary-precision build).
inline Value Real(const char* text) { return Value(F(text)); }
inline Value Real(const std::string& text) { return Value(F(text)); }

inline double ToDouble(const Float& x) {
#if ZEL_CORE_IS_AP
    return x.toDouble();
#else
    return x;
#endif
}

inline Float AbsF(const Float& x) { return x < Float(0) ? -x : x; }

// The text of an Error, for EXPECT_EQ.
inline std::string What(const Error& e) { return static_cast<const char*>(e); }

}  // namespace zeltest
