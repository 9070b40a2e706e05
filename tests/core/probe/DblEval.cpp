// Evaluates expressions with the double core, one a line from standard input,
// and prints each result (17 digits) or the error's text, one a line: the
// double build's side of the probe scripts in tests/data.
#include <iostream>
#include <string>

#include "DblCore.h"
#include "VisibleFormat.h"

namespace {

class Host : public DblCore::Value::Environment,
             public DblCore::AppEnvironment,
             public DblCore::RegisterEnvironment {
public:
    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
    bool IsCancelled(int) override { return false; }
    DblCore::Value* GetRegister(int index) override { return &m_registers[index]; }
    void RegisterChanged(int) override {}

private:
    DblCore::Value m_registers[DblCore::kRegisterCount];
};

const int kOutputDigits = 17;

}  // namespace

int main() {
    static Host host;
    DblCore::InitCore(&host, &host, &host);
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            DblCore::ExpressionItem item(DblCore::etList);
            DblCore::Parse(item, line.data(), line.size());
            item.Calculate();
            CStringA text = valuetext::FormatVisible<DblCore::Value>(item, kOutputDigits, false, false);
            std::cout << text.GetString() << '\n';
        } catch (const Error& failure) {
            std::cout << "error: " << static_cast<const char*>(failure) << '\n';
        }
        std::cout.flush();
    }
    return 0;
}
