/*
 * Feeds names from an automation type library into the global word tree used for highlighting:
 * enumeration constants, members of dispatch interfaces, and the names of interfaces and
 * coclasses. AddTypeLibWords chooses a handler by type kind. AddEnum and AddInterface walk the
 * variable and function descriptions, and MemberName reads each name through GetDocumentation and
 * converts it with Narrow. Each description is released once its name is read, and each type info
 * is released after its attributes.
 */
#include "TypeLibWords.h"

#include "Highlighting.h"

#include <string>

namespace ProgEditor {

namespace {

// Two passes: the call with a null buffer returns the byte count, and the second fills a string of
// exactly that size. The explicit SysStringLen length means no terminator is written or needed.
std::string Narrow(BSTR text) {
    if (text == nullptr) return std::string();
    const int length = static_cast<int>(::SysStringLen(text));
    const int n = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, &narrow[0], n, nullptr, nullptr);
    return narrow;
}

std::string MemberName(ITypeInfo* info, MEMBERID id) {
    BSTR name = nullptr;
    // MEMBERID_NIL asks for the type's own name rather than a member's; on failure the empty name
    // still goes to Add.
    if (FAILED(info->GetDocumentation(id, &name, nullptr, nullptr, nullptr))) return std::string();
    std::string text = Narrow(name);
    ::SysFreeString(name);
    return text;
}

void AddEnum(ITypeInfo* info, const TYPEATTR& attributes) {
    for (UINT i = 0; i < attributes.cVars; ++i) {
        VARDESC* variable = nullptr;
        if (FAILED(info->GetVarDesc(i, &variable))) continue;
        GlobalWords().Add(MemberName(info, variable->memid), kConstant, &g_editSettings.typeLibConsts);
        info->ReleaseVarDesc(variable);
    }
}

void AddInterface(ITypeInfo* info, const TYPEATTR& attributes, const IID& runtime) {
    const int extra = IsEqualIID(attributes.guid, runtime) ? kRuntimeMember : 0;
    MEMBERID previous = -100;   // property get and put share an id: added once
    for (UINT i = 0; i < attributes.cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(info->GetFuncDesc(i, &function))) continue;
        // Only a run of equal ids is skipped, because previous holds just the last id added; a
        // restricted function neither adds a name nor updates previous.
        if (!(function->wFuncFlags & FUNCFLAG_FRESTRICTED) && function->memid != previous) {
            const int kind = (function->invkind == INVOKE_FUNC ? kProperty : kMethod) + extra;
            GlobalWords().Add(MemberName(info, function->memid), kind, &g_editSettings.members);
            previous = function->memid;
        }
        info->ReleaseFuncDesc(function);
    }
    // After its members, the interface's own name is added as an object, like a coclass.
    GlobalWords().Add(MemberName(info, MEMBERID_NIL), kObject, &g_editSettings.objects);
}

}  // namespace

void AddTypeLibWords(ITypeLib* library, const IID& runtime) {
    if (library == nullptr) return;
    const UINT count = library->GetTypeInfoCount();
    for (UINT index = 0; index < count; ++index) {
        ITypeInfo* info = nullptr;
        if (FAILED(library->GetTypeInfo(index, &info))) continue;
        TYPEATTR* attributes = nullptr;
        if (SUCCEEDED(info->GetTypeAttr(&attributes))) {
            switch (attributes->typekind) {
            case TKIND_ENUM: AddEnum(info, *attributes); break;
            case TKIND_DISPATCH: AddInterface(info, *attributes, runtime); break;
            case TKIND_COCLASS:
                GlobalWords().Add(MemberName(info, MEMBERID_NIL), kObject, &g_editSettings.objects);
                break;
            default: break;
            }
            info->ReleaseTypeAttr(attributes);
        }
        info->Release();
    }
}

}  // namespace ProgEditor
