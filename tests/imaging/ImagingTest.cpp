// The image writer: each format written and read back by the platform's
// decoders, pixel for pixel; a file saved over is replaced whole; a failed
// write is reported and leaves the old file as it was.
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

// An image of one colour: index 0 painted (r, g, b).
CxImage Plain(int w, int h, std::uint32_t rgb) {
    const std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 0);
    CxImage image;
    image.CreateFromArray(px.data(), w, h, 8, w, false);
    image.SetPaletteColor(0, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return image;
}

std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// The names of the files in a folder.
std::vector<std::string> FolderFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// A folder of its own under the temporary folder, removed with its files.
struct ScratchFolder {
    std::string path;
    explicit ScratchFolder(const char* name) : path(TempPath(name)) {
        Clear();
        CreateDirectoryA(path.c_str(), nullptr);
    }
    ~ScratchFolder() { Clear(); }
    void Clear() {
        for (const std::string& name : FolderFiles(path)) {
            const std::string file = path + "\\" + name;
            DeleteFileA(file.c_str());
        }
        RemoveDirectoryA(path.c_str());
    }
};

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

// The same path saved twice, the second time a smaller image in another
// colour: the file reads back as the second image only.
TEST(Imaging, SavingOverAFileReplacesItWhole) {
    ComScope com;
    ScratchFolder folder("zel_img_over");
    const CxImage first = Plain(64, 48, 0xFF0000), second = Plain(5, 3, 0x0000FF);
    struct Case { const char* name; std::uint32_t format; };
    const Case cases[] = {{"Graph.gif", CXIMAGE_FORMAT_GIF}, {"Graph.png", CXIMAGE_FORMAT_PNG},
                          {"Graph.bmp", CXIMAGE_FORMAT_BMP}};
    for (const Case& c : cases) {
        const std::string path = folder.path + "\\" + c.name;
        ASSERT_TRUE(first.Save(path.c_str(), c.format)) << c.name;
        ASSERT_TRUE(second.Save(path.c_str(), c.format)) << c.name << ": saved over";
        ReadBack back;
        ASSERT_TRUE(ReadImage(path.c_str(), back)) << c.name;
        EXPECT_EQ(back.width, 5) << c.name;
        EXPECT_EQ(back.height, 3) << c.name;
        EXPECT_EQ(back.rgb, std::vector<std::uint32_t>(15, 0x0000FF)) << c.name;
        // nothing of the larger first file is left behind the second
        const std::string alone = folder.path + "\\alone_" + c.name;
        ASSERT_TRUE(second.Save(alone.c_str(), c.format));
        EXPECT_EQ(FileBytes(path), FileBytes(alone)) << c.name;
    }
    std::vector<std::string> files = FolderFiles(folder.path);
    EXPECT_EQ(files.size(), 6u) << "no temporary file is left";
}

// A save that cannot replace the file (another program holds it open
// unshared) fails and leaves the old image and no temporary file.
TEST(Imaging, AFailedSaveKeepsTheOldFile) {
    ComScope com;
    ScratchFolder folder("zel_img_keep");
    const std::string path = folder.path + "\\Graph.png";
    ASSERT_TRUE(Plain(8, 6, 0x00FF00).Save(path.c_str(), CXIMAGE_FORMAT_PNG));
    const std::string before = FileBytes(path);
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(Plain(40, 30, 0xFF0000).Save(path.c_str(), CXIMAGE_FORMAT_PNG));
    CloseHandle(held);
    EXPECT_EQ(FileBytes(path), before);
    ReadBack back;
    ASSERT_TRUE(ReadImage(path.c_str(), back));
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(FolderFiles(folder.path), std::vector<std::string>{"Graph.png"});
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
