/*
 * Implements the process's COM server module and the class-object base that the shells in
 * atlbase.h build on. The module's constructor publishes itself through a process-wide pointer,
 * which LockServer and the object shells use for the shared lock count. RegisterClassObjects hands
 * COM one class object per entry of the class list and keeps the cookies for RevokeClassObjects.
 * The registry methods write or delete keys under HKEY_CLASSES_ROOT for the AppID, each class and
 * the type library. GetTypeInfo loads the program's own type library once and keeps it until the
 * module is destroyed.
 */
#include "atlbase.h"

// The latest constructed module; the destructor clears it only while it still points at that
// module.
CAtlMfcModule* _pAtlModule = nullptr;

namespace {

std::wstring Widen(const char* text) {
    std::wstring wide;
    // Each byte becomes one wide character of the same value, so only ASCII text keeps its
    // meaning.
    for (const char* p = text; *p; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return wide;
}

std::wstring GuidText(const GUID& id) {
    // Forty characters hold the 38-character braced GUID text plus its terminator; if conversion
    // fails the result stays empty.
    wchar_t text[40] = L"";
    StringFromGUID2(id, text, 40);
    return text;
}

// Writes key\name = value under HKEY_CLASSES_ROOT (name null: the default value).
bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY handle = nullptr;
    // RegCreateKeyExW opens the key if it exists and otherwise creates it.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size in bytes includes the terminator, so "ab" is written as 3 × 2 = 6 bytes.
    const LONG result = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

bool CreateKey(const std::wstring& key) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

// The result is ignored, so deleting a key that is absent is not an error.
void DeleteTree(const std::wstring& key) { RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str()); }

}  // namespace

CAtlMfcModule::CAtlMfcModule(const GUID& libId, const GUID& appId, const char* appName, const char* exeName)
    : m_libId(libId), m_appId(appId), m_appName(appName), m_exeName(exeName) {
    _pAtlModule = this;
}

CAtlMfcModule::~CAtlMfcModule() {
    if (m_typeLib != nullptr) m_typeLib->Release();
    if (_pAtlModule == this) _pAtlModule = nullptr;
}

std::wstring CAtlMfcModule::ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A length equal to the buffer size means the path was cut, so the buffer is doubled (260,
        // then 520) and the call repeated.
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

LONG CAtlMfcModule::Lock() { return InterlockedIncrement(&m_lockCount); }

LONG CAtlMfcModule::Unlock() {
    const LONG count = InterlockedDecrement(&m_lockCount);
    // WM_QUIT is posted only after QuitWhenUnlocked has recorded a thread, and only when the count
    // reaches zero.
    if (count == 0 && m_quitThread != 0) PostThreadMessageW(m_quitThread, WM_QUIT, 0, 0);
    return count;
}

void CAtlMfcModule::QuitWhenUnlocked() { m_quitThread = GetCurrentThreadId(); }

HRESULT CAtlMfcModule::RegisterClassObjects(DWORD context, DWORD flags) {
    for (const ComClassInfo& info : m_classes) {
        IClassFactory* factory = info.createFactory();
        DWORD cookie = 0;
        const HRESULT hr = CoRegisterClassObject(*info.clsid, factory, context, flags, &cookie);
        // The factory arrives with one reference; COM keeps its own on success, so this release
        // drops only ours.
        factory->Release();
        if (FAILED(hr)) {
            // Classes already registered are revoked and the cookie list cleared, so a failure
            // leaves no class registered.
            RevokeClassObjects();
            return hr;
        }
        m_cookies.push_back(cookie);
    }
    return S_OK;
}

HRESULT CAtlMfcModule::RevokeClassObjects() {
    HRESULT result = S_OK;
    for (DWORD cookie : m_cookies) {
        const HRESULT hr = CoRevokeClassObject(cookie);
        // Revoking continues past failures; the last failure is the one returned.
        if (FAILED(hr)) result = hr;
    }
    m_cookies.clear();
    return result;
}

HRESULT CAtlMfcModule::UpdateRegistryAppId(bool registering) {
    const std::wstring appKey = L"AppID\\" + GuidText(m_appId);
    const std::wstring exeKey = L"AppID\\" + Widen(m_exeName.c_str());
    if (!registering) {
        DeleteTree(appKey);
        DeleteTree(exeKey);
        return S_OK;
    }
    // With &&, the executable's key is not written when the AppID key could not be.
    const bool ok = SetValue(appKey, nullptr, Widen(m_appName.c_str())) && SetValue(exeKey, L"AppID", GuidText(m_appId));
    return ok ? S_OK : E_ACCESSDENIED;
}

HRESULT CAtlMfcModule::RegisterServer(bool typeLib) {
    // The server's path is written quoted, so a path with blanks names this program only.
    const std::wstring server = L"\"" + ModulePath() + L"\"";
    bool ok = true;
    for (const ComClassInfo& info : m_classes) {
        const std::wstring clsid = GuidText(*info.clsid);
        const std::wstring description = Widen(info.description);
        const std::wstring progId = Widen(info.progId);
        const std::wstring viProgId = Widen(info.versionIndependentProgId);
        const std::wstring classKey = L"CLSID\\" + clsid;
        // Each write runs even after an earlier one failed, while ok remembers any failure.
        ok = SetValue(progId, nullptr, description) && ok;
        ok = SetValue(progId + L"\\CLSID", nullptr, clsid) && ok;
        ok = SetValue(viProgId, nullptr, description) && ok;
        ok = SetValue(viProgId + L"\\CLSID", nullptr, clsid) && ok;
        ok = SetValue(viProgId + L"\\CurVer", nullptr, progId) && ok;
        // Deleting first drops subkeys left by an earlier registration before the key is rebuilt.
        DeleteTree(classKey);   // replaced as a whole
        ok = SetValue(classKey, nullptr, description) && ok;
        ok = SetValue(classKey, L"AppID", GuidText(m_appId)) && ok;
        ok = SetValue(classKey + L"\\ProgID", nullptr, progId) && ok;
        ok = SetValue(classKey + L"\\VersionIndependentProgID", nullptr, viProgId) && ok;
        ok = CreateKey(classKey + L"\\Programmable") && ok;
        ok = SetValue(classKey + L"\\LocalServer32", nullptr, server) && ok;
        ok = SetValue(classKey + L"\\TypeLib", nullptr, GuidText(m_libId)) && ok;
    }
    if (typeLib) {
        ITypeLib* library = nullptr;
        const std::wstring path = ModulePath();
        // REGKIND_NONE loads the library without registering it, so RegisterTypeLib can register
        // it with the path given here.
        HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
        if (SUCCEEDED(hr)) {
            std::wstring registeredPath = path;   // the API takes a writable string
            hr = RegisterTypeLib(library, &registeredPath[0], nullptr);
            library->Release();
        }
        // A failure either to load or to register the library makes the whole result E_FAIL.
        if (FAILED(hr)) ok = false;
    }
    return ok ? S_OK : E_FAIL;
}

HRESULT CAtlMfcModule::UnregisterServer(bool typeLib) {
    for (const ComClassInfo& info : m_classes) {
        DeleteTree(Widen(info.progId));
        DeleteTree(Widen(info.versionIndependentProgId));
        DeleteTree(L"CLSID\\" + GuidText(*info.clsid));
    }
    if (typeLib) {
        ITypeLib* library = nullptr;
        if (SUCCEEDED(LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &library))) {
            TLIBATTR* attributes = nullptr;
            if (SUCCEEDED(library->GetLibAttr(&attributes))) {
                // The library is unregistered by the id, version, locale and platform read from
                // its own attributes.
                UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                                  attributes->lcid, attributes->syskind);
                library->ReleaseTLibAttr(attributes);
            }
            library->Release();
        }
    }
    // Removal ignores every error and always reports success.
    return S_OK;
}

HRESULT CAtlMfcModule::GetTypeInfo(REFIID iid, ITypeInfo** info) {
    if (m_typeLib == nullptr) {
        ITypeLib* library = nullptr;
        const HRESULT hr = LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &library);
        if (FAILED(hr)) return hr;
        // Threads may load the library at the same time; only the first one is stored, later ones
        // release their copy.
        if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&m_typeLib), library, nullptr) != nullptr)
            library->Release();
    }
    return m_typeLib->GetTypeInfoOfGuid(iid, info);
}

HRESULT CComClassFactoryBase::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    // Both interfaces are answered with the same pointer, and the reference is added before
    // returning.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT CComClassFactoryBase::LockServer(BOOL lock) {
    // Server locks count in the same module lock as live objects, so the server stays up while a
    // client holds a lock.
    if (lock) _pAtlModule->Lock();
    else _pAtlModule->Unlock();
    return S_OK;
}
