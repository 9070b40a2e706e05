// Which module is raising an error, so that its own string table is searched
// before the message library's. The inline ZelThisModule() is compiled into
// every module that includes this header and so names that module.
#pragma once

#include <cstddef>

struct ZelStringEntry {
    unsigned id;
    const char* text;
};

struct ZelStringTable {
    const ZelStringEntry* entries;
    std::size_t count;
};

#if defined(_WIN32)
// The module's own image; its STRINGTABLE resource is the module's table.
extern "C" struct _IMAGE_DOS_HEADER __ImageBase;
inline const void* ZelThisModule() noexcept { return &__ImageBase; }
#define ZEL_MODULE_STRING_TABLE(entries) /* Windows programs use their .rc string table */
#else
// A module that has its own texts defines zelModuleStrings with
// ZEL_MODULE_STRING_TABLE; elsewhere the weak hidden reference is null.
extern "C" const ZelStringTable zelModuleStrings __attribute__((weak, visibility("hidden")));
inline const void* ZelThisModule() noexcept { return &zelModuleStrings; }
#define ZEL_MODULE_STRING_TABLE(entries)                                             \
    extern "C" __attribute__((visibility("hidden"))) const ZelStringTable zelModuleStrings = \
        {entries, sizeof(entries) / sizeof((entries)[0])}
#endif
