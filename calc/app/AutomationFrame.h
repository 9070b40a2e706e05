// What the calculator's automation objects share: the frame around every
// method (an Error becomes error information with its text, anything else
// "Unknown Error"), error information and class information.
#pragma once

#include "Errors.h"
#include "atlbase.h"

#include <ocidl.h>

#include <string>

// Texts at the automation boundary: wide there, the ANSI code page inside
// (characters outside it become its replacements).
std::string BstrToAnsi(BSTR text);
BSTR AnsiToBstr(const char* text);   // throws ComError when out of memory

// An argument outside what a member accepts: E_INVALIDARG with the text.
class InvalidArgumentError : public Error {
public:
    explicit InvalidArgumentError(unsigned int id) : Error(id, static_cast<const char*>(nullptr)) {}
};

// Hands the thread error information (source: the class's registered
// programmatic identifier, none when unregistered) and returns status.
HRESULT ReportAutomationFailure(const CLSID& clsid, const char* text, HRESULT status);

// True in the thread of a program the user stopped (the script host's).
bool IsStoppedProgramThread() noexcept;
// E_ABORT with "The program was stopped." as error information.
HRESULT ReportStoppedProgram(const CLSID& clsid) noexcept;

// Runs body; S_OK, or the failure it raised as error information. A program
// the user stopped is refused every call, so that it ends at its next one.
template <class Body>
HRESULT AutomationCall(const CLSID& clsid, Body&& body) noexcept {
    if (IsStoppedProgramThread()) return ReportStoppedProgram(clsid);
    try {
        body();
        return S_OK;
    } catch (const InvalidArgumentError& error) {
        return ReportAutomationFailure(clsid, error, E_INVALIDARG);
    } catch (const Error& error) {
        return ReportAutomationFailure(clsid, error, E_FAIL);
    } catch (...) {
        return ReportAutomationFailure(clsid, "Unknown Error", E_FAIL);
    }
}

// The dual interface Itf of the coclass *pclsid with error information and
// class information.
template <class Itf, const IID* piid, const CLSID* pclsid>
class AutomationObject : public IDispatchImpl<Itf, piid>, public ISupportErrorInfo, public IProvideClassInfo2 {
public:
    virtual ~AutomationObject() = default;

    void* GetInterface(REFIID iid) {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, *piid))
            return static_cast<Itf*>(this);
        if (IsEqualIID(iid, IID_ISupportErrorInfo)) return static_cast<ISupportErrorInfo*>(this);
        if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2))
            return static_cast<IProvideClassInfo2*>(this);
        return nullptr;
    }

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override { return IsEqualIID(iid, *piid) ? S_OK : S_FALSE; }
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        *info = nullptr;
        return _pAtlModule->GetTypeInfo(*pclsid, info);
    }
    STDMETHODIMP GetGUID(DWORD, GUID* guid) override {
        if (guid != nullptr) *guid = GUID();
        return E_FAIL;   // no outgoing interface
    }

protected:
    template <class Body>
    HRESULT Call(Body&& body) noexcept {
        return AutomationCall(*pclsid, static_cast<Body&&>(body));
    }
};
