// The exported image's palette indexes and the format chosen by the extension.
#include <gtest/gtest.h>

#include "PlotImage.h"

using namespace Plot;

namespace {

TEST(PlotImage, PaletteOfTheDefaultSettings) {
    // axis 0x666666, grid 0xFAE6E6, functions red, green, blue (0x00BBGGRR)
    const PlotPalette p(0x666666, 0xFAE6E6, 0x0000FF, 0x00FF00, 0xFF0000);
    struct Case { Rgb color; int index; };
    const Case cases[] = {{0xFFFFFF, 0}, {0x666666, 1}, {0xFAE6E6, 2}, {0x0000FF, 3},
                          {0x00FF00, 4}, {0xFF0000, 5}, {0x000000, 6}, {0x808080, 0}};
    for (const Case& c : cases) EXPECT_EQ(p.IndexOf(c.color), c.index) << std::hex << c.color;

    // the solver draws its curves in black: the first role that matches wins
    const PlotPalette solver(0x666666, 0xFAE6E6, 0, 0, 0);
    EXPECT_EQ(solver.IndexOf(0), kPalFunc1);
}

TEST(PlotImage, FormatByExtension) {
    struct Case { const char* path; ImageFormat format; };
    const Case cases[] = {{"C:\\x\\Graph.PNG", kImagePng}, {"C:\\x\\Graph.gif", kImageGif},
                          {"g.Gif", kImageGif}, {"C:\\x\\Graph.jpg", kImageBmp},
                          {"C:\\x\\Graph", kImageBmp}, {"C:\\x\\Graph.bmp", kImageBmp}, {"", kImageBmp}};
    for (const Case& c : cases) EXPECT_EQ(ImageFormatOfPath(c.path), c.format) << c.path;
}

}  // namespace
