// Both cores' public headers in one translation unit, each core used through
// its own namespace.
#include "APCore.h"
#include "DblCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "atlcomcli.h"

namespace {

// Gives either core a minimal environment, with the template argument naming that core's Value.
// Blobs are stored as raw bytes inside the BSTR. The angle unit it reports, 1, is the one under
// which ConvertInputAngle(180) must equal pi below.
template <typename Core>
class RawBlobHost : public Core::Value::Environment {
public:
    int GetAngleUnit() override { return 1; }
    void EncodeBlob(CComBSTR& out, const unsigned char* data, int size) override {
        out.Empty();
        out.AppendBytes(reinterpret_cast<const char*>(data), size);
    }
    void DecodeBlob(CComBSTR& in, unsigned char* data, int size) override { std::memcpy(data, in.m_str, size); }
    // GetBlobSize reports the byte length that EncodeBlob stored, so the two round-trip a blob of
    // any size.
    int GetBlobSize(CComBSTR& in) override { return static_cast<int>(in.ByteLength()); }
};

// Each struct exposes one core's Value under a single name, so the template can write
// Core::Value::Environment for either core.
struct APNames { using Value = APCore::Value; };
struct DblNames { using Value = DblCore::Value; };

TEST(ClientHeaders, BothCoresWorkSideBySide) {
    RawBlobHost<APNames> apHost;
    RawBlobHost<DblNames> dblHost;
    // Only the value environment is supplied; the app and register environments are null for both
    // cores.
    APCore::InitCore(nullptr, nullptr, &apHost);
    DblCore::InitCore(nullptr, nullptr, &dblHost);

    const APCore::Value apThird = APCore::Value(1) / APCore::Value(3);
    const DblCore::Value dblThird = DblCore::Value(1) / DblCore::Value(3);
    EXPECT_EQ(std::string(apThird.Format(30, APCore::Value::fmFixed, false, false)),
              "0.333333333333333333333333333333");
    EXPECT_EQ(std::string(dblThird.Format(5, DblCore::Value::fmScientific, false, false)), "3.33333e-001");

    // Degrees through each core's own host.
    EXPECT_EQ(APCore::Value(APCore::Value::ConvertInputAngle(APCore::MAPM(180))), APCore::Value(APCore::g_Pi));
    EXPECT_DOUBLE_EQ(DblCore::Value::ConvertInputAngle(180.0), DblCore::g_Pi);

    // A register copied from the double core to the arbitrary-precision one.
    CComBSTR text;
    // The double core's Save and Load round-trip 2.5 through the raw-byte blob before the value
    // crosses to the other core as a plain double.
    DblCore::Value(2.5).Save(text);
    DblCore::Value back;
    back.Load(text);
    EXPECT_EQ(back.GetDouble(), 2.5);
    APCore::Value ap(back.GetDouble());
    EXPECT_EQ(std::string(ap.Format(3, APCore::Value::fmAuto, false, false)), "2.5");

    EXPECT_STREQ(APCore::RegistersNames[4], "f");
    EXPECT_STREQ(DblCore::RegistersNames[10], "s");
    // Both cores are reset to null so that no later test sees these stack-local hosts.
    APCore::InitCore(nullptr, nullptr, nullptr);
    DblCore::InitCore(nullptr, nullptr, nullptr);
}

}  // namespace
