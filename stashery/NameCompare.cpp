/*
 * Compares names without regard to case: on Windows with the multibyte routines of the C runtime,
 * elsewhere with the POSIX strcasecmp family; the prefix form compares at most n bytes.
 */
#include "NameCompare.h"

#if defined(_WIN32)
#include <mbstring.h>
#else
#include <strings.h>
#endif

namespace CoreStashery {

bool EqualNoCase(const char* a, const char* b) noexcept {
#if defined(_WIN32)
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b)) == 0;
#else
    return strcasecmp(a, b) == 0;
#endif
}

bool PrefixEqualNoCase(const char* a, const char* b, std::size_t n) noexcept {
#if defined(_WIN32)
    return _mbsnbicmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b), n) == 0;
#else
    return strncasecmp(a, b, n) == 0;
#endif
}

}  // namespace CoreStashery
