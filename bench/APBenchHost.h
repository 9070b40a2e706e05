// The host a benchmark of the arbitrary-precision core runs under: no Stop,
// radians, eleven registers, no stored images. BenchHost() initialises the
// core with it once.
#pragma once

#include "APCore.h"

namespace benchhost {

struct QuietHost : APCore::AppEnvironment, APCore::RegisterEnvironment, APCore::Value::Environment {
    APCore::Value registers[11];
    bool IsCancelled(int) override { return false; }
    APCore::Value* GetRegister(int index) override { return &registers[index]; }
    void RegisterChanged(int) override {}
    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
};

inline QuietHost& BenchHost() {
    static QuietHost host;
    static const bool ready = (APCore::InitCore(&host, &host, &host), true);
    (void)ready;
    return host;
}

}  // namespace benchhost
