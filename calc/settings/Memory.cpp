/*
 * Turns each register cell into text and back, and joins the cells' texts with commas for the
 * whole memory. Every conversion passes through plain ASCII: code units at or above 0x80 become
 * '?'. A cell's text is the base value's saved image, then "=", then the cell's representation
 * code.
 */
#include "Memory.h"

#include "SettingsText.h"

std::string NarrowAscii(const CComBSTR& text) {
    // The string is pre-filled with '?' and only code units below 0x80 overwrite it, so its length
    // always equals the BSTR's.
    std::string out(text.Length(), '?');
    for (unsigned i = 0; i < text.Length(); ++i)
        if (text.m_str[i] < 0x80) out[i] = static_cast<char>(text.m_str[i]);
    return out;
}

CComBSTR WidenAscii(const std::string& text) { return CComBSTR(text.c_str()); }

void MemoryCell::Save(CComBSTR& text) const {
    CComBSTR image;
    APCore::Value::Save(image);
    // For example, a decimal cell ends in "=32779".
    text = WidenAscii(NarrowAscii(image) + "=" + std::to_string(m_code));
}

void MemoryCell::Load(CComBSTR& text) {
    const std::string all = NarrowAscii(text);
    const std::size_t equals = all.find('=');
    if (equals == std::string::npos) return;
    CComBSTR image = WidenAscii(all.substr(0, equals));
    APCore::Value::Load(image);   // checked: a damaged image throws, the value stays
    int code;
    // The image is already loaded at this point. A code that fails to parse leaves the old m_code
    // in place.
    if (ParseInt32(all.substr(equals + 1), code)) m_code = code;
}

std::string Memory::Save() const {
    std::string text;
    for (const MemoryCell& cell : m_cells) {
        CComBSTR piece;
        cell.Save(piece);
        text += NarrowAscii(piece);
        text += ',';
    }
    return text;
}

int Memory::Load(const std::string& text) {
    int damaged = 0;
    std::size_t position = 0;
    for (int cell = 0; cell < kCellCount && position < text.size(); ++cell) {
        std::size_t comma = text.find(',', position);
        // A piece with no comma after it runs to the end of the text.
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        CComBSTR piece = WidenAscii(text.substr(position, end - position));
        try {
            m_cells[cell].Load(piece);
        } catch (const Error&) {
            // Only the damaged cell is reset. Parsing continues with the next piece.
            m_cells[cell].Clear();
            m_cells[cell].m_code = kReprDecimal;
            ++damaged;
        }
        if (comma == std::string::npos) break;
        position = comma + 1;
    }
    return damaged;
}
