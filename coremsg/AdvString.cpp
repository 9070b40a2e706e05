/*
 * Fills the string either by loading a message id's text through ZelMsg::LoadMessage or, for a
 * real text pointer, by copying the text.
 */
#include "AdvString.h"

#include "MessageTable.h"

CAdvString::CAdvString(const void* module, unsigned id) { LoadString(module, id); }

CAdvString::CAdvString(const void* module, const char* textOrId) {
    if (IsMessageId(textOrId))
        LoadString(module, static_cast<unsigned>(reinterpret_cast<std::size_t>(textOrId)));
    else
        CStringA::operator=(textOrId);
}

CAdvString::~CAdvString() = default;

bool CAdvString::LoadString(const void* module, unsigned id) {
    // The text is emptied before the search.
    return ZelMsg::LoadMessage(module, id, *this);
}
