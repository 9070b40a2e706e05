// CxImage stand-in: an 8-bit palette image written as GIF, PNG or BMP. Only
// what the plot's export uses. Windows only (over the Windows Imaging
// Component); the caller has initialised COM on its thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ENUM_CXIMAGE_FORMATS { CXIMAGE_FORMAT_BMP = 1, CXIMAGE_FORMAT_GIF = 2, CXIMAGE_FORMAT_PNG = 4 };

struct RGBQUAD_CX {
    std::uint8_t b, g, r, reserved;
};

class CxImage {
public:
    // An image of width x height 8-bit indexes from rows of bytesPerLine
    // bytes; flip: the first row of pixels is the bottom of the picture.
    bool CreateFromArray(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                         std::uint32_t bitsPerPixel, std::uint32_t bytesPerLine, bool flip);
    void SetPaletteColor(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // The path is in the ANSI code page. An existing file is replaced only
    // once the whole image is written; false (the old file kept) otherwise.
    bool Save(const char* path, std::uint32_t format) const;

    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }

private:
    // The encoded file in memory.
    bool Encode(std::uint32_t format, std::string& bytes) const;

    std::uint32_t m_width = 0, m_height = 0;
    std::vector<std::uint8_t> m_pixels;   // top row first
    RGBQUAD_CX m_palette[256] = {};
    int m_colors = 0;                     // palette entries in use
};
