// Reads an image file back through the platform's decoders, as colours.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct ReadBack {
    GUID container{};
    int width = 0, height = 0;
    bool indexed = false;               // stored as 8-bit palette indexes
    std::vector<std::uint32_t> rgb;     // 0xRRGGBB, top row first
};

// COM must be initialised on the thread.
bool ReadImage(const char* path, ReadBack& out);
