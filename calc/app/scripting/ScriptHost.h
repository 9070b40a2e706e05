// User programs run through the platform's script engines (VBScript,
// JScript). One program runs at a time in the whole process: a run claims
// the "program running" state atomically and gives it back when it ends.
// A running program can be asked to stop from any thread.
#pragma once

#include <windows.h>
#include <activscp.h>
#include <oaidl.h>

#include <atomic>

// The engine identifiers the repository and the editor hand to a run.
extern const wchar_t kVBScriptEngine[];   // "VBScript"
extern const wchar_t kJScriptEngine[];    // "JScript"

enum class RunOutcome {
    Started,    // the program runs on a thread of its own
    Finished,   // the program ran to its end (or stopped at an error already shown)
    Failed,     // the engine could not be made, or the program did not parse or run
    Busy,       // another program is running; nothing was done
};

// The script site of one run. Reference counted; made and used in the thread
// that runs the program (an apartment-threaded COM thread).
class ActiveScriptHost : public IActiveScriptSite, public IActiveScriptSiteWindow {
public:
    // Runs the program to its end in the calling thread. The registers go
    // into the double core before the run and the cells the program wrote come
    // back after it (both on the main window's thread). Errors of the program
    // are shown in a message box; failures to start are silent.
    static RunOutcome RunScript(const wchar_t* engineId, const wchar_t* text);
    // The same in two steps, for a run on a thread of its own: Claim takes
    // the one place of a running program (null when a program runs);
    // RunClaimed runs the program in the calling thread and gives the place
    // back. A claimed host is either run or handed to Abandon.
    static ActiveScriptHost* Claim();
    static RunOutcome RunClaimed(ActiveScriptHost* host, const wchar_t* engineId, const wchar_t* text);
    static void Abandon(ActiveScriptHost* host);

    // Asks the program to end (any thread): through the engine's interrupt
    // where the engine honours it; either way each later call of the program
    // to the calculator's objects fails, the program's dialogs are cancelled
    // and its errors are no longer shown.
    void RequestStop();
    bool IsStopRequested() const { return m_stopRequested.load(); }
    // The thread the program runs in (0 before it starts).
    DWORD ThreadId() const { return m_threadId.load(); }
    // The window that owns the program's dialogs when it runs on a thread of
    // its own: the window that started it.
    HWND DialogOwner() const { return m_dialogOwner; }
    void SetDialogOwner(HWND window) { m_dialogOwner = window; }

    // The running program's global variable: DISP_E_UNKNOWNNAME when the
    // program has none of that name.
    HRESULT GetScriptVariable(const wchar_t* name, VARIANT* out);
    // Sets the running program's global variable to a number (VT_I4, VT_R8;
    // VT_I8 as VT_I4 when it fits, else VT_R8); other types set nothing.
    // Throws Error ("The program does not contain the variable '…'.") when
    // the program has no such variable; otherwise the put's result.
    HRESULT SetScriptVariable(const wchar_t* name, const VARIANT& value);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IActiveScriptSite
    STDMETHODIMP GetLCID(LCID* lcid) override;
    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** typeInfo) override;
    STDMETHODIMP GetDocVersionString(BSTR* version) override;
    STDMETHODIMP OnScriptTerminate(const VARIANT* result, const EXCEPINFO* exception) override;
    STDMETHODIMP OnStateChange(SCRIPTSTATE state) override;
    STDMETHODIMP OnScriptError(IActiveScriptError* error) override;
    STDMETHODIMP OnEnterScript() override;
    STDMETHODIMP OnLeaveScript() override;
    // IActiveScriptSiteWindow
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP EnableModeless(BOOL enable) override;

private:
    ActiveScriptHost();
    virtual ~ActiveScriptHost();
    ActiveScriptHost(const ActiveScriptHost&) = delete;
    ActiveScriptHost& operator=(const ActiveScriptHost&) = delete;

    // The steps of a run between the register copies.
    RunOutcome Run(const wchar_t* engineId, const wchar_t* text);
    IUnknown* NamedItem(LPCOLESTR name) const;
    // The running program's global object (held) and the id of its member
    // name; DISP_E_UNKNOWNNAME, with nothing held, when it has none.
    HRESULT FindGlobal(const wchar_t* name, IDispatch** global, DISPID* id);

    volatile LONG m_refs = 1;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<DWORD> m_threadId{0};
    HWND m_dialogOwner = nullptr;
    // The engine, as a stop request from another thread reaches it.
    CRITICAL_SECTION m_engineLock;
    IActiveScript* m_pEngine = nullptr;
    IDispatch* m_pRuntime = nullptr;
    IDispatch* m_pCalculator = nullptr;
    IDispatch* m_pTape = nullptr;
    IDispatch* m_pConstants = nullptr;   // NumberReprMode names where the engine cannot add the type library
};

// The host of the running program, or null when none runs.
ActiveScriptHost* GetCurrentScriptHost();
inline bool IsProgramRunning() { return GetCurrentScriptHost() != nullptr; }
