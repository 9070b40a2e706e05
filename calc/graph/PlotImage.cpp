/*
 * Maps a pixel colour to its palette index by a linear search of the seven entries, and picks an
 * image format from a path's extension.
 */
#include "PlotImage.h"

#include <cctype>
#include <cstring>

namespace Plot {

PlotPalette::PlotPalette(Rgb axis, Rgb grid, Rgb f1, Rgb f2, Rgb f3)
    : colors{0xFFFFFF, axis, grid, f1, f2, f3, 0x000000} {}

std::uint8_t PlotPalette::IndexOf(Rgb color) const {
    for (int i = 0; i < kPaletteSize; ++i)
        if (colors[i] == color) return static_cast<std::uint8_t>(i);
    return kPalWhite;
}

namespace {

bool EndsWithNoCase(const char* path, const char* ext) {
    const std::size_t n = std::strlen(path), m = std::strlen(ext);
    if (n < m) return false;
    for (std::size_t i = 0; i < m; ++i)
        if (std::tolower(static_cast<unsigned char>(path[n - m + i])) != ext[i]) return false;
    return true;
}

}  // namespace

ImageFormat ImageFormatOfPath(const char* path) {
    if (EndsWithNoCase(path, ".gif")) return kImageGif;
    if (EndsWithNoCase(path, ".png")) return kImagePng;
    return kImageBmp;
}

}  // namespace Plot
