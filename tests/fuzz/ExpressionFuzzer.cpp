// libFuzzer target: parse, evaluate and format arbitrary text. Every input
// must end in a value or an Error (or a cancellation): no crash, hang or
// sanitizer report. Built against one core, chosen by ZEL_CORE_AP / ZEL_CORE_DBL.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <iostream>

#include "Folder.h"
#include "Host.h"
#include "UserObject.h"
#include "expressions/ExpressionItem.h"

using namespace ZEL_CORE_NS;

namespace {

// Registers, radians, and a cancel request after a bounded number of polls or
// a second of work, as a user's Stop would: a sum over 10^18 terms, or over
// millions of huge factorials, ends. Only work that never polls can hang.
class FuzzHost : public Value::Environment, public AppEnvironment, public RegisterEnvironment {
public:
    int polls = 0;
    std::chrono::steady_clock::time_point start;
    Value registers[kRegisterCount];

    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
    bool IsCancelled(int) override {
        return ++polls > 20000 || std::chrono::steady_clock::now() - start > std::chrono::seconds(1);
    }
    Value* GetRegister(int index) override { return &registers[index]; }
    void RegisterChanged(int) override {}
};

// Characters the scanner echoes are dropped here.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

FuzzHost host;
NullBuffer nullBuffer;

void AddObject(CoreStashery::Folder& folder, const char* name, const char* value) {
    folder.AddUserObject(new CoreStashery::UserObject(name, value));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.rdbuf(&nullBuffer);
    InitCore(&host, &host, &host);
    auto* constants = new CoreStashery::Folder();
    AddObject(*constants, "three", "1+2");
    AddObject(*constants, "neg", "-3");
    AddObject(*constants, "selfref", "selfref+1");
    AddObject(*constants, "wide", "three*three+three");
    AddObject(*constants, "vec", "{1,2.5,3i}");
    CoreStashery::Folder::m_pConstRoot = constants;
    auto* functions = new CoreStashery::Folder();
    AddObject(*functions, "twice(u)", "u*2");
    AddObject(*functions, "diff(a, b)", "a-b");
    AddObject(*functions, "loop(x)", "loop(x)+1");
    AddObject(*functions, "s3(a)", "sum(a*n,1,3)");
    AddObject(*functions, "bad(x,,y)", "x");
    AddObject(*functions, "many(a,b,c,d,g,h,j,l,o,u,v)", "v+u");
    CoreStashery::Folder::m_pFunctRoot = functions;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 2048) return 0;
    host.polls = 0;
    host.start = std::chrono::steady_clock::now();
    try {
        ExpressionItem item(etList);
        Parse(item, CStringA(reinterpret_cast<const char*>(data), static_cast<int>(size)));
        ExpressionItem copy(item);
        copy.Calculate();
        item = copy;
        copy.Format(12, Value::fmAuto, true, false);
    } catch (const Error&) {
    } catch (const EvaluatingCancelled&) {
    }
    return 0;
}
