// The image writer: each format written and read back by the platform's
// decoders, pixel for pixel; a failed write is reported.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ImageReadBack.h"
#include "ximage.h"

namespace {

struct ComScope {
    ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComScope() { CoUninitialize(); }
};

const std::uint32_t kPalette[7] = {0xFFFFFF, 0x666666, 0xE6E6FA, 0xFF0000, 0x00FF00, 0x0000FF, 0x000000};   // 0xRRGGBB

// A 37 x 23 image (odd sizes: row padding) with every index, a diagonal and stripes.
std::vector<std::uint8_t> Pattern(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = static_cast<std::uint8_t>(x == y ? 6 : (x / 3 + y) % 7);
    return px;
}

std::string TempPath(const char* name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

TEST(Imaging, EachFormatReadsBackPixelForPixel) {
    ComScope com;
    const int w = 37, h = 23;
    const std::vector<std::uint8_t> px = Pattern(w, h);
    CxImage image;
    // rows given bottom first, as the plot hands them over
    std::vector<std::uint8_t> flipped(px.size());
    for (int y = 0; y < h; ++y) std::copy_n(&px[(h - 1 - y) * w], w, &flipped[y * w]);
    ASSERT_TRUE(image.CreateFromArray(flipped.data(), w, h, 8, w, true));
    for (int i = 0; i < 7; ++i)
        image.SetPaletteColor(static_cast<std::uint8_t>(i), kPalette[i] >> 16, (kPalette[i] >> 8) & 0xFF, kPalette[i] & 0xFF);

    struct Case { const char* name; std::uint32_t format; const GUID* container; };
    const Case cases[] = {{"zel_img.gif", CXIMAGE_FORMAT_GIF, &GUID_ContainerFormatGif},
                          {"zel_img.png", CXIMAGE_FORMAT_PNG, &GUID_ContainerFormatPng},
                          {"zel_img.bmp", CXIMAGE_FORMAT_BMP, &GUID_ContainerFormatBmp}};
    for (const Case& c : cases) {
        const std::string path = TempPath(c.name);
        DeleteFileA(path.c_str());
        ASSERT_TRUE(image.Save(path.c_str(), c.format)) << c.name;
        ReadBack back;
        ASSERT_TRUE(ReadImage(path.c_str(), back)) << c.name;
        EXPECT_TRUE(IsEqualGUID(back.container, *c.container)) << c.name;
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, h);
        int wrong = 0;
        for (int i = 0; i < w * h; ++i) wrong += back.rgb[i] != kPalette[px[i]];
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_TRUE(back.indexed) << c.name;
        DeleteFileA(path.c_str());
    }
}

TEST(Imaging, AFailedWriteIsReported) {
    ComScope com;
    const std::vector<std::uint8_t> px = Pattern(4, 4);
    CxImage image;
    ASSERT_TRUE(image.CreateFromArray(px.data(), 4, 4, 8, 4, false));
    image.SetPaletteColor(0, 255, 255, 255);
    EXPECT_FALSE(image.Save("Z:\\no\\such\\folder\\g.png", CXIMAGE_FORMAT_PNG));
    CxImage empty;
    EXPECT_FALSE(empty.Save(TempPath("zel_empty.bmp").c_str(), CXIMAGE_FORMAT_BMP));
    EXPECT_FALSE(image.CreateFromArray(px.data(), 4, 4, 24, 12, false));   // 8-bit only
}

}  // namespace
