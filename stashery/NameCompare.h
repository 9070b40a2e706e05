// Case-insensitive comparison of names as multibyte text.
#pragma once

#include <cstddef>

namespace CoreStashery {
bool EqualNoCase(const char* a, const char* b) noexcept;
// Whether the first n bytes of a and b are equal without regard to case.
bool PrefixEqualNoCase(const char* a, const char* b, std::size_t n) noexcept;
}
