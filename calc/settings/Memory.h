// The eleven memory registers (a, b, c, d, f, g, h, p, q, r, s) of the
// arbitrary-precision core and their text in "Settings.xml": for every cell,
// Base64(image) "=" representation code ",".
#pragma once

#include "APCore.h"
#include "atlcomcli.h"

#include <string>

// Representation code of a decimal display (the default of every view).
const int kReprDecimal = 32779;

class MemoryCell : public APCore::Value {
public:
    // A value stored into the cell; the code stays.
    using APCore::Value::operator=;

    // Base64 image, "=", the code in decimal.
    void Save(CComBSTR& text) const override;
    // Text before the first "=" is the image, after it the code. Without "="
    // the cell is unchanged. A damaged image throws Error and leaves the cell
    // unchanged; a code that is not a decimal number keeps the old code.
    void Load(CComBSTR& text) override;

    int m_code = kReprDecimal;
};

class Memory {
public:
    static constexpr int kCellCount = APCore::kRegisterCount;

    virtual ~Memory() = default;

    // Every cell's text followed by ","; always ends with ",".
    std::string Save() const;
    // Pieces up to each "," go to cells 0, 1, ... until the text ends; an
    // empty text changes nothing, cells past the last piece keep their
    // values, pieces past the eleventh are ignored, a missing last "," is
    // accepted. A piece whose image is damaged leaves its cell at integer 0
    // with the decimal code; the return value counts such pieces.
    int Load(const std::string& text);

    MemoryCell& operator[](int index) { return m_cells[index]; }
    const MemoryCell& operator[](int index) const { return m_cells[index]; }

private:
    MemoryCell m_cells[kCellCount];
};

// ASCII text of a BSTR (other characters become '?'), and back.
std::string NarrowAscii(const CComBSTR& text);
CComBSTR WidenAscii(const std::string& text);
