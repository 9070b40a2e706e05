// The console's host object for the core: eleven registers that live for one
// run, radians, no stored images and no cancel.
#pragma once

#include "APCore.h"

class ConsoleEnvironment : public APCore::ExpressionItem::Environment,
                           public APCore::Value::Environment,
                           public APCore::AppEnvironment {
public:
    APCore::Value* GetRegister(int index) override;
    void RegisterChanged(int index) override {}

    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR& out, const unsigned char* data, int size) override {}
    void DecodeBlob(CComBSTR& in, unsigned char* data, int size) override {}
    int GetBlobSize(CComBSTR& in) override { return 0; }

    bool IsCancelled(int) override { return false; }

private:
    APCore::Value m_registers[APCore::kRegisterCount];
};
