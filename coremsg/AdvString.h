// The message library's 8-bit string.
#pragma once

#include "CoreMsgApi.h"
#include "ModuleStrings.h"
#include "afxstr.h"

class ZELCOREMSG_API CAdvString : public CStringA {
public:
    CAdvString() noexcept = default;
    CAdvString(const CStringA& text) : CStringA(text) {}
    // The text of a message id, from the calling module's table or the library's.
    explicit CAdvString(unsigned id) : CAdvString(ZelThisModule(), id) {}
    // A text, or a message id passed in the pointer (values up to 0xFFFF).
    CAdvString(const char* textOrId) : CAdvString(ZelThisModule(), textOrId) {}
    CAdvString(const void* module, unsigned id);
    CAdvString(const void* module, const char* textOrId);
    virtual ~CAdvString();

    // Whether a text pointer carries a message id rather than a text.
    static bool IsMessageId(const char* textOrId) noexcept {
        return textOrId != nullptr && reinterpret_cast<std::size_t>(textOrId) <= 0xFFFF;
    }
    // Loads the text of an id: the module's own table first, then the library's.
    // Returns false (and leaves the text empty) when no table holds it.
    bool LoadString(const void* module, unsigned id);
};
