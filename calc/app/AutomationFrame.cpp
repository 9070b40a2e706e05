/*
 * Converts text between BSTRs and ANSI strings. Gives the calling thread COM error information
 * built from a class's programmatic identifier and a message, and ReportStoppedProgram keeps any
 * exception from escaping.
 */
#include "AutomationFrame.h"

#include "AnsiText.h"
#include "ScriptingResource.h"
#include "comerror.h"

std::string BstrToAnsi(BSTR text) {
    if (text == nullptr) return std::string();
    // SysStringLen gives the length in characters, so the whole string is converted without
    // relying on a terminator.
    return WideToAnsi(std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text)));
}

BSTR AnsiToBstr(const char* text) {
    const std::u16string wide = AnsiToWide(text != nullptr ? text : "");
    BSTR result = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
    if (result == nullptr) throw ComError(E_OUTOFMEMORY);
    return result;
}

HRESULT ReportAutomationFailure(const CLSID& clsid, const char* text, HRESULT status) {
    ICreateErrorInfo* create = nullptr;
    if (FAILED(::CreateErrorInfo(&create))) return status;
    create->SetGUID(GUID());
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(::ProgIDFromCLSID(clsid, &progId))) {
        create->SetSource(progId);
        ::CoTaskMemFree(progId);
    }
    std::u16string description = AnsiToWide(text != nullptr ? text : "");
    // The description goes out as a raw pointer, so a terminating null is pushed explicitly.
    description.push_back(u'\0');
    create->SetDescription(reinterpret_cast<LPOLESTR>(&description[0]));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
        ::SetErrorInfo(0, info);
        info->Release();
    }
    create->Release();
    return status;
}

HRESULT ReportStoppedProgram(const CLSID& clsid) noexcept {
    try {
        // Building the Error or the description may throw. The catch still yields E_ABORT, as
        // noexcept requires, only without error information.
        return ReportAutomationFailure(clsid, Error(IDS_PROGRAM_STOPPED, static_cast<const char*>(nullptr)), E_ABORT);
    } catch (...) {
        return E_ABORT;
    }
}
