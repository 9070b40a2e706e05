/*
 * Hosts one program at a time in an Active Scripting engine. Claim makes a host and sets it as the
 * current one, so a second claim fails while a program runs. RunClaimed copies the registers into
 * the double core, runs the text through Run, copies them back when the program finished, and then
 * Abandon clears the current host. Run creates the runtime, calculator and tape objects, gives
 * them to the engine as named items, parses the text, connects the engine and closes it.
 * RequestStop may come from another thread: it interrupts the engine under m_engineLock and
 * cancels the visible dialogs of the program's thread.
 */
#include "ScriptHost.h"

#include "AnsiText.h"
#include "Calculator.h"
#include "CaughtError.h"
#include "CoreHosts.h"
#include "MainThread.h"
#include "MainWindow.h"
#include "Persistent.h"
#include "ProgramRuntime.h"
#include "ReprModeConstants.h"
#include "ScriptErrors.h"
#include "ScriptingResource.h"
#include "AppObjects.h"

#include <string>

// These are engine ProgIDs for CLSIDFromProgID; Run compares the id with JScript to choose
// case-sensitive constant names.
const wchar_t kVBScriptEngine[] = L"VBScript";
const wchar_t kJScriptEngine[] = L"JScript";

namespace {

// The named items every program gets, and the hidden one that carries the
// NumberReprMode names where the engine cannot add the type library.
const wchar_t kRuntimeItem[] = L"ZELCalcRuntime";
// NamedItem matches these names with lstrcmpW, so the engine must ask with the exact case.
const wchar_t kCalculatorItem[] = L"Calculator";
const wchar_t kTapeItem[] = L"Tape";
const wchar_t kConstantsItem[] = L"ZELCalcConstants";
// Scripts reach the object by its name, and the engine may connect to its events.
const DWORD kVisibleSource = SCRIPTITEM_ISVISIBLE | SCRIPTITEM_ISSOURCE;

// The parse interface of the engine's own width (libuuid lacks the 64-bit one).
const IID& ParseInterfaceId() { return __uuidof(IActiveScriptParse); }

// Holds the host that has the right to run. Claim and Abandon change it only by compare-exchange,
// so at most one host holds it.
std::atomic<ActiveScriptHost*> g_currentHost{nullptr};
// The thread of the running program once it was asked to stop (0: none).
std::atomic<DWORD> g_stoppedThread{0};

template <class T>
void ReleaseAndClear(T*& pointer) {
    if (pointer != nullptr) pointer->Release();
    pointer = nullptr;
}

// A new object of a class in the server's object map (null when the class
// has no entry there), as the dispatch interface.
IDispatch* CreateMapped(const CLSID& clsid) {
    // Without the ATL module there is no object map and no object.
    if (_pAtlModule == nullptr) return nullptr;
    for (const ComClassInfo& info : _pAtlModule->Classes()) {
        if (!IsEqualCLSID(*info.clsid, clsid)) continue;
        IClassFactory* factory = info.createFactory();
        IDispatch* object = nullptr;
        // If creation fails, the result is null, and Run then leaves the Tape item out.
        if (FAILED(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object)))) object = nullptr;
        factory->Release();
        return object;
    }
    return nullptr;
}

template <class Object>
IDispatch* CreateObjectOf() {
    // A CComObject made with new starts with no references. AddRef keeps it alive through
    // QueryInterface, and the Release afterwards leaves only the dispatch reference. If
    // QueryInterface fails, that Release deletes the object and null is returned.
    CComObject<Object>* object = new CComObject<Object>();
    object->AddRef();
    IDispatch* dispatch = nullptr;
    object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    object->Release();
    return dispatch;
}

// The register copies act on the main window's objects, so they run in its
// thread (or in the program's, when that is the main thread); with the main
// window gone nothing is copied: the registers are the user's.
void OnMainThread(void (*copy)()) { RunOnMainThread(copy); }

void RegistersIntoDblCore() { CopyMemoryToDblCore(g_settings, g_dblEnvironment); }
void RegistersFromDblCore() {
    CopyMemoryFromDblCore(g_settings, g_dblEnvironment);
    // After the registers are copied back, the changed cells are posted so the window shows the
    // program's results.
    PostChangedCells(g_settings, g_dblEnvironment);
}

// A stopped program's dialogs (its message boxes, an input dialog) end as Cancel would end them.
BOOL CALLBACK CancelThreadDialog(HWND window, LPARAM) {
    // Only visible windows are sent the IDCANCEL command.
    if (IsWindowVisible(window)) PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

BOOL CALLBACK FindThreadWindow(HWND window, LPARAM found) {
    // Picks the thread's first visible top-level window without an owner; returning FALSE stops
    // the enumeration there.
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The strings an engine hands over in an EXCEPINFO, freed on every path.
struct ExceptionStrings {
    // Starts zeroed, so the destructor frees only strings that the engine filled; SysFreeString
    // ignores a null.
    EXCEPINFO info = {};
    ExceptionStrings() = default;
    // Copying is deleted so that each string is freed only once.
    ExceptionStrings(const ExceptionStrings&) = delete;
    ExceptionStrings& operator=(const ExceptionStrings&) = delete;
    ~ExceptionStrings() {
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
    }
};

// Call inside a catch block of an engine callback: what was caught is shown
// in place of the program's error (nothing may leave the callback).
void ShowCaught() noexcept {
    // The 16-bit characters of the u16string are read as wchar_t, which is 16 bits on Windows. Any
    // exception is swallowed, since nothing may leave this noexcept function.
    try {
        const std::u16string text = AnsiToWide(static_cast<const char*>(CaughtError()));
        ScriptErrors::Show(reinterpret_cast<const wchar_t*>(text.c_str()), L"");
    } catch (...) {
    }
}

}  // namespace

ActiveScriptHost* GetCurrentScriptHost() { return g_currentHost.load(); }

ActiveScriptHost::ActiveScriptHost() {
    // The lock guards m_pEngine between Run on the program's thread and RequestStop from another
    // thread.
    InitializeCriticalSection(&m_engineLock);
    // The module stays locked while any host exists.
    if (_pAtlModule != nullptr) _pAtlModule->Lock();
}

ActiveScriptHost::~ActiveScriptHost() {
    ActiveScriptHost* self = this;
    // The current host is cleared only if it is still this one, so destroying a host that lost the
    // claim leaves the winner in place.
    g_currentHost.compare_exchange_strong(self, nullptr);
    ReleaseAndClear(m_pEngine);
    ReleaseAndClear(m_pRuntime);
    ReleaseAndClear(m_pCalculator);
    ReleaseAndClear(m_pTape);
    ReleaseAndClear(m_pConstants);
    DeleteCriticalSection(&m_engineLock);
    if (_pAtlModule != nullptr) _pAtlModule->Unlock();
}

RunOutcome ActiveScriptHost::RunScript(const wchar_t* engineId, const wchar_t* text) {
    ActiveScriptHost* host = Claim();
    // Claim fails either because another program holds the right to run (Busy) or because the host
    // could not be allocated (Failed).
    if (host == nullptr) return IsProgramRunning() ? RunOutcome::Busy : RunOutcome::Failed;
    return RunClaimed(host, engineId, text);
}

ActiveScriptHost* ActiveScriptHost::Claim() {
    ActiveScriptHost* host = nullptr;
    try {
        host = new ActiveScriptHost();
    } catch (...) {
        return nullptr;
    }
    ActiveScriptHost* none = nullptr;
    // Only one host can become current. The loser's reference is dropped and the caller gets null.
    if (!g_currentHost.compare_exchange_strong(none, host)) {
        host->Release();
        return nullptr;
    }
    return host;
}

void ActiveScriptHost::Abandon(ActiveScriptHost* host) {
    // Forgets any stop, frees the right to run if this host holds it, and drops the reference that
    // Claim gave.
    g_stoppedThread = 0;
    ActiveScriptHost* claimed = host;
    g_currentHost.compare_exchange_strong(claimed, nullptr);
    host->Release();
}

RunOutcome ActiveScriptHost::RunClaimed(ActiveScriptHost* host, const wchar_t* engineId, const wchar_t* text) {
    // The thread id is stored before the stop flag is read, so a RequestStop after this point can
    // find and cancel this thread's dialogs.
    host->m_threadId = GetCurrentThreadId();
    // Stopped before it started, or not (a late stop of the last program is forgotten).
    g_stoppedThread = host->IsStopRequested() ? host->m_threadId.load() : 0;
    RunOutcome outcome = RunOutcome::Failed;
    try {
        // Registers go into the double core before the program runs. They come back only when Run
        // reports Finished, and any throw turns the outcome into Failed.
        OnMainThread(RegistersIntoDblCore);
        outcome = host->Run(engineId, text);
        if (outcome == RunOutcome::Finished) OnMainThread(RegistersFromDblCore);
    } catch (...) {
        outcome = RunOutcome::Failed;
    }
    // Ended: the next program may start, whoever still holds this host.
    Abandon(host);
    return outcome;
}

void ActiveScriptHost::RequestStop() {
    // The flag is set first, so OnScriptError stays silent for errors caused by the interruption.
    m_stopRequested = true;
    // Under the lock, m_pEngine cannot be released between the null test and the interrupt.
    EnterCriticalSection(&m_engineLock);
    if (m_pEngine != nullptr) {
        EXCEPINFO interrupted = {};
        m_pEngine->InterruptScriptThread(SCRIPTTHREADID_ALL, &interrupted, 0);
    }
    LeaveCriticalSection(&m_engineLock);
    const DWORD thread = m_threadId.load();
    if (thread == 0) return;   // not started: it stops as it starts
    g_stoppedThread = thread;
    EnumThreadWindows(thread, CancelThreadDialog, 0);
}

// True only on the thread of a program that was asked to stop, and only until Abandon or the next
// run resets the stopped thread.
bool IsStoppedProgramThread() noexcept {
    const DWORD thread = g_stoppedThread.load();
    return thread != 0 && thread == GetCurrentThreadId();
}

RunOutcome ActiveScriptHost::Run(const wchar_t* engineId, const wchar_t* text) {
    // The objects exist before the engine asks for them through GetItemInfo. They are released by
    // the destructor, including when Run returns early below.
    m_pRuntime = CreateObjectOf<CProgramRuntime>();
    m_pCalculator = CreateObjectOf<CCalculator>();
    m_pTape = CreateMapped(CLSID_Tape);

    CLSID engineClass;
    // An early failure returns before SetScriptSite, so these paths need no Close.
    if (engineId == nullptr || FAILED(CLSIDFromProgID(engineId, &engineClass))) return RunOutcome::Failed;
    IActiveScript* engine = nullptr;
    if (FAILED(CoCreateInstance(engineClass, nullptr, CLSCTX_INPROC_SERVER, IID_IActiveScript,
                                reinterpret_cast<void**>(&engine))))
        return RunOutcome::Failed;
    EnterCriticalSection(&m_engineLock);
    m_pEngine = engine;
    LeaveCriticalSection(&m_engineLock);
    m_pEngine->SetScriptSite(static_cast<IActiveScriptSite*>(this));

    // From here the engine holds this site until Close: close on every path.
    RunOutcome outcome = RunOutcome::Failed;
    IActiveScriptParse* parse = nullptr;
    if (SUCCEEDED(m_pEngine->QueryInterface(ParseInterfaceId(), reinterpret_cast<void**>(&parse)))) {
        parse->InitNew();
        const HRESULT parsed = parse->ParseScriptText(text != nullptr ? text : L"", nullptr, nullptr, nullptr, 0, 0,
                                                      SCRIPTTEXT_ISVISIBLE, nullptr, nullptr);
        parse->Release();
        if (SUCCEEDED(parsed)) {
            // When the type library cannot be added, the constants object is given as global
            // members. Its names match with case only for JScript.
            if (FAILED(m_pEngine->AddTypeLib(LIBID_ZELCalcLib, 1, 0, SCRIPTTYPELIB_ISCONTROL))) {
                m_pConstants = CreateReprModeConstants(lstrcmpiW(engineId, kJScriptEngine) == 0);
                m_pEngine->AddNamedItem(kConstantsItem, SCRIPTITEM_GLOBALMEMBERS);
            }
            // As global members, the runtime's methods are called without the item name.
            m_pEngine->AddNamedItem(kRuntimeItem, kVisibleSource | SCRIPTITEM_GLOBALMEMBERS);
            m_pEngine->AddNamedItem(kCalculatorItem, kVisibleSource);
            if (m_pTape != nullptr) m_pEngine->AddNamedItem(kTapeItem, kVisibleSource);
            // Finished depends only on the engine reaching the connected state, in which the
            // parsed text runs.
            if (SUCCEEDED(m_pEngine->SetScriptState(SCRIPTSTATE_CONNECTED))) outcome = RunOutcome::Finished;
        }
    }
    // Close is reached on every path after SetScriptSite, so the engine gives up this site.
    m_pEngine->Close();
    EnterCriticalSection(&m_engineLock);
    // The engine is cleared under the lock, so RequestStop sees either a live engine or null.
    ReleaseAndClear(m_pEngine);
    LeaveCriticalSection(&m_engineLock);
    return outcome;
}

// Returns a borrowed pointer without AddRef; GetItemInfo adds the reference it hands out.
IUnknown* ActiveScriptHost::NamedItem(LPCOLESTR name) const {
    if (name == nullptr) return nullptr;
    if (lstrcmpW(name, kRuntimeItem) == 0) return m_pRuntime;
    if (lstrcmpW(name, kCalculatorItem) == 0) return m_pCalculator;
    if (lstrcmpW(name, kTapeItem) == 0) return m_pTape;
    if (lstrcmpW(name, kConstantsItem) == 0) return m_pConstants;
    return nullptr;
}

// ---- script variables ------------------------------------------------------------------

HRESULT ActiveScriptHost::FindGlobal(const wchar_t* name, IDispatch** global, DISPID* id) {
    *global = nullptr;
    // FindGlobal: on success, *global holds a reference that the caller must release; on failure
    // it is null.
    if (name == nullptr) return E_POINTER;
    if (m_pEngine == nullptr) return E_UNEXPECTED;
    // A null item name gives the dispatch of the script's global namespace.
    const HRESULT hr = m_pEngine->GetScriptDispatch(nullptr, global);
    if (FAILED(hr) || *global == nullptr) {
        *global = nullptr;
        return FAILED(hr) ? hr : E_UNEXPECTED;
    }
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (SUCCEEDED((*global)->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, id))) return S_OK;
    ReleaseAndClear(*global);
    return DISP_E_UNKNOWNNAME;
}

HRESULT ActiveScriptHost::GetScriptVariable(const wchar_t* name, VARIANT* out) {
    if (out == nullptr) return E_POINTER;
    IDispatch* global = nullptr;
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = FindGlobal(name, &global, &id);
    if (FAILED(hr)) return hr;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VariantInit(out);
    // Only on success does out hold a value that the caller owns.
    hr = global->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
    global->Release();
    return hr;
}

HRESULT ActiveScriptHost::SetScriptVariable(const wchar_t* name, const VARIANT& value) {
    IDispatch* global = nullptr;
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = FindGlobal(name, &global, &id);
    // An unknown name throws an Error instead of returning an HRESULT; other failures are
    // returned.
    if (hr == DISP_E_UNKNOWNNAME) throw ScriptErrors::NoSuchVariable(name);
    if (FAILED(hr)) return hr;
    VARIANT number;
    VariantInit(&number);
    // Only VT_I4, VT_R8 and VT_I8 are passed on. Any other type leaves number empty, so nothing is
    // set and S_OK is returned.
    switch (value.vt) {
    case VT_I4: number = value; break;
    case VT_R8: number = value; break;
    case VT_I8:
        // A script has no 64-bit integers: beyond 32 bits the number goes as a double.
        if (value.llVal >= INT32_MIN && value.llVal <= INT32_MAX) {
            number.vt = VT_I4;
            number.lVal = static_cast<LONG>(value.llVal);
        } else {
            number.vt = VT_R8;
            number.dblVal = static_cast<double>(value.llVal);
        }
        break;
    default: break;
    }
    hr = S_OK;
    if (number.vt != VT_EMPTY) {
        // IDispatch requires the value of a property put to be named DISPID_PROPERTYPUT.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params = {&number, &named, 1, 1};
        hr = global->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                            nullptr);
    }
    global->Release();
    return hr;
}

// ---- IUnknown ------------------------------------------------------------------------------

STDMETHODIMP ActiveScriptHost::QueryInterface(REFIID iid, void** out) {
    // Both interfaces are served from this one object and share one reference count.
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IActiveScriptSite))
        *out = static_cast<IActiveScriptSite*>(this);
    else if (IsEqualIID(iid, IID_IActiveScriptSiteWindow))
        *out = static_cast<IActiveScriptSiteWindow*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ActiveScriptHost::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

STDMETHODIMP_(ULONG) ActiveScriptHost::Release() {
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
}

// ---- IActiveScriptSite ---------------------------------------------------------------------

STDMETHODIMP ActiveScriptHost::GetLCID(LCID*) { return E_NOTIMPL; }

STDMETHODIMP ActiveScriptHost::GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** typeInfo) {
    // A requested part needs its out pointer; a part that was not requested may have a null
    // pointer.
    if (((mask & SCRIPTINFO_IUNKNOWN) != 0 && item == nullptr) ||
        ((mask & SCRIPTINFO_ITYPEINFO) != 0 && typeInfo == nullptr))
        return E_POINTER;
    if (item != nullptr) *item = nullptr;
    if (typeInfo != nullptr) *typeInfo = nullptr;
    IUnknown* object = NamedItem(name);
    // A name that is not one of the host's items, or a Tape item that could not be created, gives
    // TYPE_E_ELEMENTNOTFOUND.
    if (object == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    if ((mask & SCRIPTINFO_IUNKNOWN) != 0) {
        *item = object;
        object->AddRef();
    }
    if ((mask & SCRIPTINFO_ITYPEINFO) != 0) {
        // Type information comes only from IProvideClassInfo. Without it, *typeInfo stays null and
        // the call still succeeds.
        IProvideClassInfo* classInfo = nullptr;
        if (SUCCEEDED(object->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&classInfo)))) {
            classInfo->GetClassInfo(typeInfo);
            classInfo->Release();
        }
    }
    return S_OK;
}

STDMETHODIMP ActiveScriptHost::GetDocVersionString(BSTR*) { return E_NOTIMPL; }
STDMETHODIMP ActiveScriptHost::OnScriptTerminate(const VARIANT*, const EXCEPINFO*) { return E_NOTIMPL; }
STDMETHODIMP ActiveScriptHost::OnStateChange(SCRIPTSTATE) { return S_OK; }
STDMETHODIMP ActiveScriptHost::OnEnterScript() { return S_OK; }
STDMETHODIMP ActiveScriptHost::OnLeaveScript() { return S_OK; }

// Shows the error and returns S_OK. An error of a stopped program, or a null error, is dropped
// without a message.
STDMETHODIMP ActiveScriptHost::OnScriptError(IActiveScriptError* error) {
    // A program the user stopped ends at the failed call without a word.
    if (error == nullptr || IsStopRequested()) return S_OK;
    try {
        ExceptionStrings exception;
        error->GetExceptionInfo(&exception.info);
        // Engines may defer the strings; the fill-in function supplies them before they are read.
        if (exception.info.pfnDeferredFillIn != nullptr) exception.info.pfnDeferredFillIn(&exception.info);
        DWORD context = 0;
        ULONG line = 0;
        LONG column = 0;
        error->GetSourcePosition(&context, &line, &column);
        // The scode is used first, then the wCode, for the text of an error without a description.
        const HRESULT code =
            exception.info.scode != 0 ? exception.info.scode : static_cast<HRESULT>(exception.info.wCode);
        ScriptErrors::Show(ScriptErrors::ErrorText(line, column, exception.info.bstrDescription, code).c_str(),
                           exception.info.bstrSource != nullptr ? exception.info.bstrSource : L"");
    } catch (...) {
        // Anything thrown while building or showing the text is shown in place of the program's
        // error.
        ShowCaught();
    }
    return S_OK;
}

// ---- IActiveScriptSiteWindow ---------------------------------------------------------------

STDMETHODIMP ActiveScriptHost::GetWindow(HWND* window) {
    if (window == nullptr) return E_POINTER;
    *window = nullptr;
    // The owner of the engine's dialogs is the calling thread's first visible unowned window, or
    // null if it has none.
    EnumThreadWindows(GetCurrentThreadId(), FindThreadWindow, reinterpret_cast<LPARAM>(window));
    return S_OK;
}

// Modeless state is accepted and ignored.
STDMETHODIMP ActiveScriptHost::EnableModeless(BOOL) { return S_OK; }
