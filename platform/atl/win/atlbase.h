// The COM part of the ATL stand-in (Windows build only): the server module
// with its lock count, class objects (ordinary and singleton), explicit
// registration of classes, application id and type library, the program's
// own type library for IDispatch, and reference-counted object shells.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include "atlcomcli.h"

#include <string>
#include <vector>

// What is written to the registry for one class, and how its objects are made.
struct ComClassInfo {
    const CLSID* clsid;
    const char* progId;                    // "Program.Class.1"
    const char* versionIndependentProgId;  // "Program.Class"
    const char* description;
    // A new class object with one reference.
    IClassFactory* (*createFactory)();
};

class CAtlMfcModule {
public:
    // appName is the AppID's description, exeName the program file's name.
    CAtlMfcModule(const GUID& libId, const GUID& appId, const char* appName, const char* exeName);
    CAtlMfcModule(const CAtlMfcModule&) = delete;
    CAtlMfcModule& operator=(const CAtlMfcModule&) = delete;
    virtual ~CAtlMfcModule();

    // Classes in the order of the object map.
    void AddClass(const ComClassInfo& info) { m_classes.push_back(info); }
    const std::vector<ComClassInfo>& Classes() const { return m_classes; }

    // Outstanding objects, references and server locks.
    LONG Lock();
    LONG Unlock();
    LONG GetLockCount() const { return m_lockCount; }
    // When set, the last Unlock posts WM_QUIT to the thread that called this
    // (the life of a server started by COM only).
    void QuitWhenUnlocked();

    HRESULT RegisterClassObjects(DWORD context, DWORD flags);
    HRESULT RevokeClassObjects();

    // The AppID keys, then every class and the type library.
    HRESULT UpdateRegistryAppId(bool registering);
    HRESULT RegisterServer(bool typeLib);
    HRESULT UnregisterServer(bool typeLib);

    // The program's type library (the TYPELIB resource of its own file).
    HRESULT GetTypeInfo(REFIID iid, ITypeInfo** info);
    // The program file's full path.
    static std::wstring ModulePath();

private:
    GUID m_libId;
    GUID m_appId;
    std::string m_appName;
    std::string m_exeName;
    std::vector<ComClassInfo> m_classes;
    std::vector<DWORD> m_cookies;
    volatile LONG m_lockCount = 0;
    DWORD m_quitThread = 0;
    ITypeLib* m_typeLib = nullptr;
};

// The one module of the process.
extern CAtlMfcModule* _pAtlModule;

// ---- object shells -----------------------------------------------------------------
// Base implements the interfaces and answers GetInterface(iid) with the
// interface pointer (IUnknown included) or null.

// An ordinary object: it locks the module while it exists.
template <class Base>
class CComObject : public Base {
public:
    template <typename... Args>
    explicit CComObject(Args&&... args) : Base(static_cast<Args&&>(args)...) { _pAtlModule->Lock(); }
    ~CComObject() override { _pAtlModule->Unlock(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = this->GetInterface(iid);
        if (*out == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0) delete this;
        return static_cast<ULONG>(refs);
    }

private:
    volatile LONG m_refs = 0;
};

// The object of a singleton class: it lives as long as the server and locks
// the module only while clients hold references.
template <class Base>
class CComObjectGlobal : public Base {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = this->GetInterface(iid);
        if (*out == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        _pAtlModule->Lock();
        return static_cast<ULONG>(InterlockedIncrement(&m_refs));
    }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG refs = InterlockedDecrement(&m_refs);
        _pAtlModule->Unlock();
        return static_cast<ULONG>(refs);
    }

private:
    volatile LONG m_refs = 0;
};

// Class objects: CComClassFactory makes one object per request (aggregation
// refused); CComClassFactorySingleton hands every request the same object.
class CComClassFactoryBase : public IClassFactory {
public:
    virtual ~CComClassFactoryBase() = default;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0) delete this;
        return static_cast<ULONG>(refs);
    }
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    volatile LONG m_refs = 1;
};

template <class Base>
class CComClassFactory : public CComClassFactoryBase {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        CComObject<Base>* object = nullptr;
        try {
            object = new CComObject<Base>();
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        object->AddRef();
        const HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    static IClassFactory* Make() { return new CComClassFactory<Base>(); }
};

template <class Base>
class CComClassFactorySingleton : public CComClassFactoryBase {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        return Instance().QueryInterface(iid, out);
    }
    static IClassFactory* Make() { return new CComClassFactorySingleton<Base>(); }
    // The one object (made at the first request).
    static CComObjectGlobal<Base>& Instance() {
        static CComObjectGlobal<Base> object;
        return object;
    }
};

// A method's failure with error information, as a late-bound caller receives
// it: the error information goes into the exception record and the result is
// DISP_E_EXCEPTION. Without error information the failure is returned as is.
HRESULT AtlExceptionFromErrorInfo(HRESULT failure, EXCEPINFO* exception);

// IDispatch of a dual interface through the program's type library.
template <class Itf, const IID* piid>
class IDispatchImpl : public Itf {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (info == nullptr) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        return _pAtlModule->GetTypeInfo(*piid, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        ITypeInfo* info = nullptr;
        HRESULT hr = _pAtlModule->GetTypeInfo(*piid, &info);
        if (FAILED(hr)) return hr;
        hr = DispGetIDsOfNames(info, names, count, ids);
        info->Release();
        return hr;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argError) override {
        ITypeInfo* info = nullptr;
        HRESULT hr = _pAtlModule->GetTypeInfo(*piid, &info);
        if (FAILED(hr)) return hr;
        SetErrorInfo(0, nullptr);
        hr = DispInvoke(static_cast<Itf*>(this), info, id, flags, params, result, exception, argError);
        info->Release();
        if (FAILED(hr) && hr != DISP_E_EXCEPTION && exception != nullptr) hr = AtlExceptionFromErrorInfo(hr, exception);
        return hr;
    }
};
