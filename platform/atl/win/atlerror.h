// Error and class information of automation objects (Windows build only):
// what ATL's CComCoClass::Error, ISupportErrorInfoImpl and
// IProvideClassInfo2Impl give the objects.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>

#include "atlbase.h"

// Sets the thread's error information (null interface id, no help file; the
// source is the class's registered program identifier, none when the class
// is not registered) and returns E_FAIL.
HRESULT AtlReportError(const CLSID& clsid, const wchar_t* description);
// As above, the description in the ANSI code page.
HRESULT AtlReportError(const CLSID& clsid, const char* description);

// Says that one interface supports error information.
template <const IID* piid>
class ISupportErrorInfoImpl : public ISupportErrorInfo {
public:
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override {
        return IsEqualIID(iid, *piid) ? S_OK : S_FALSE;
    }
};

// The coclass's type information from the program's type library.
template <const CLSID* pclsid, const IID* piid>
class IProvideClassInfo2Impl : public IProvideClassInfo2 {
public:
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        *info = nullptr;
        return _pAtlModule->GetTypeInfo(*pclsid, info);
    }
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override {
        if (guid == nullptr) return E_POINTER;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
            *guid = GUID{};
            return E_INVALIDARG;
        }
        *guid = *piid;
        return S_OK;
    }
};
