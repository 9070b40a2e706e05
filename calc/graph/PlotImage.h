// What the plot writes as an image: each pixel's palette index from its
// colour, the palette, and the file format chosen by the path's extension.
#pragma once

#include <cstdint>
#include <vector>

namespace Plot {

// Colours as 0x00BBGGRR (the Windows COLORREF layout).
using Rgb = std::uint32_t;

enum PaletteIndex { kPalWhite, kPalAxis, kPalGrid, kPalFunc1, kPalFunc2, kPalFunc3, kPalBlack, kPaletteSize };

// The palette of one plot: white, axis, grid, the three function colours, black.
struct PlotPalette {
    Rgb colors[kPaletteSize];
    PlotPalette(Rgb axis, Rgb grid, Rgb f1, Rgb f2, Rgb f3);
    // Roles tested in palette order (a colour shared by two roles takes the
    // first); any other colour, an anti-aliased pixel say, is white.
    std::uint8_t IndexOf(Rgb color) const;
};

enum ImageFormat { kImageGif, kImagePng, kImageBmp };

// ".gif" and ".png" in any case; every other extension, or none, is BMP.
ImageFormat ImageFormatOfPath(const char* path);

}  // namespace Plot
