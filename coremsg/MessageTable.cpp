/*
 * Finds a message id's text, first in the calling module's table, then in this library's. On
 * Windows these are the STRINGTABLE resources of module images; elsewhere they are ZelStringTable
 * arrays. LoadMessage empties the text first, so a miss leaves it empty.
 */
#include "MessageTable.h"

#include "ModuleStrings.h"

#include <algorithm>
#include <iterator>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace ZelMsg {
namespace {

#if defined(_WIN32)

// String resources are UTF-16; the cores work in the ANSI code page.
bool LoadResourceString(HMODULE module, unsigned id, CStringA& text) {
    const wchar_t* wide = nullptr;
    // With a buffer size of zero, LoadStringW stores a read-only pointer into the resource and
    // returns its length. That text is not zero-terminated, so the length is passed on.
    int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&wide), 0);
    if (length <= 0 || wide == nullptr) return false;
    // This first call only measures the ANSI byte count; the second writes that many bytes.
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    char* p = text.GetBuffer(bytes);
    WideCharToMultiByte(CP_ACP, 0, wide, length, p, bytes, nullptr, nullptr);
    text.ReleaseBuffer(bytes);
    return true;
}

HMODULE LibraryModule() noexcept { return reinterpret_cast<HMODULE>(&__ImageBase); }

#else

const ZelStringEntry kLibraryMessages[] = {
#define ZEL_MESSAGE(name, id, text) {id, text},
#include "MessageTable.inc"
#undef ZEL_MESSAGE
};

bool FindInTable(const ZelStringTable& table, unsigned id, CStringA& text) {
    const ZelStringEntry* end = table.entries + table.count;
    const ZelStringEntry* hit = std::find_if(table.entries, end,
                                             [id](const ZelStringEntry& e) { return e.id == id; });
    if (hit == end) return false;
    text = hit->text;
    return true;
}

#endif

}  // namespace

bool LoadMessage(const void* module, unsigned id, CStringA& text) {
    text.Empty();
#if defined(_WIN32)
    HMODULE own = static_cast<HMODULE>(const_cast<void*>(module));
    // Skipping the library's own image avoids searching it twice.
    if (own != nullptr && own != LibraryModule() && LoadResourceString(own, id, text)) return true;
    return LoadResourceString(LibraryModule(), id, text);
#else
    // A null module, as the Error subclasses pass, searches only the library's table.
    if (module != nullptr && FindInTable(*static_cast<const ZelStringTable*>(module), id, text))
        return true;
    static const ZelStringTable library = {kLibraryMessages, std::size(kLibraryMessages)};
    return FindInTable(library, id, text);
#endif
}

}  // namespace ZelMsg
