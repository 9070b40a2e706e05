#include "ZELCalcApp.h"

#include "AnsiText.h"
#include "Calculator.h"
#include "CaughtError.h"
#include "CoreHosts.h"
#include "Errors.h"
#include "MainThread.h"
#include "MainWindow.h"
#include "ModuleFolder.h"
#include "NoticeOncePerUser.h"
#include "Persistent.h"
#include "ProgRepository.h"
#include "ProgramThread.h"
#include "ScriptHost.h"
#include "SettingsMessages.h"
#include "MainMenu.h"
#include "ProgEditorThread.h"
#include "ReplaceFile.h"
#include "TypeLibWords.h"
#include "TapeHistory.h"
#include "UserObjectFiles.h"
#include "ZELCalcDlg.h"
#include "ZELCalcModule.h"
#include "resource.h"

#include <filesystem>
#include <string>

// ---- process-wide objects, in the order of their construction --------------------
// C++ builds the objects of one file top to bottom and destroys them the
// other way round, so each one here may use those above it: the double
// core's host reads the settings, and g_coreHostsReady below hooks the
// settings, the tape and both environments together. Windows outside the
// main window are handed what they need when they are opened.

CZELCalcModule g_module;
CZELCalcApp theApp;
AppEnvironmentAP g_appEnvironmentAP;
AppEnvironmentDbl g_appEnvironmentDbl;
Persistent g_settings;
DblCoreEnvironment g_dblEnvironment(g_settings);
TapeHistory g_tapeHistory;
MainWindowFactory g_pMainWindowFactory = &CreateCalculatorWindow;

namespace {

const char kMutexName[] = "ZEL Calculator";
const char kMainWindowClass[] = "#32770";
const char kMainWindowTitle[] = "ZEL Calculator";

// Both cores get their hosts before anything can parse.
struct CoreHostsReady {
    CoreHostsReady() {
        g_settings.m_pTape = &g_tapeHistory;
        g_settings.InitCore(&g_appEnvironmentAP);
        g_dblEnvironment.InitCore(&g_appEnvironmentDbl);
    }
} g_coreHostsReady;

// The full window hears of every register change; the minimal one does not.
class MainWindowRegisterSink : public RegisterChangeSink {
public:
    void RegisterChanged(int index) override {
        MainWindow* window = g_pMainWindow;
        if (window != nullptr && !window->IsMinimal() && window->GetHandle() != nullptr)
            ::PostMessageA(window->GetHandle(), WM_CALC_REGISTERCHANGED, static_cast<WPARAM>(index), 0);
        ScheduleRunSave();
    }
} g_registerSink;

// Set once the leaving window saved the run (or the user left without it):
// the end of the program does not save again.
bool g_runSaveSettled = false;
UINT_PTR g_runSaveTimer = 0;

// Whether the last save failed: the window (the full one's status line, the
// minimal one's caption) then says what is not kept. It is said at the first
// failure and cleared by the next save that succeeds, so that a failure after
// that is said anew.
bool g_runSaveFailing = false;

void ShowRunSaveState() {
    MainWindow* window = g_pMainWindow;
    if (window != nullptr && window->GetHandle() != nullptr) window->ShowRunSaveState(RunSaveStatus());
}

void RunSaved(bool saved) {
    if (saved == !g_runSaveFailing) return;
    g_runSaveFailing = !saved;
    ShowRunSaveState();
}

// Saves what a killed process would otherwise lose. A failure does not
// interrupt the user's work: the status line says it, leaving saves again
// and asks.
void CALLBACK SaveRunNow(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    g_runSaveTimer = 0;
    bool saved = false;
    try {
        g_settings.Save();
        saved = true;
    } catch (...) {
    }
    RunSaved(saved);
}

// Saves, and on a failure tells what is lost and asks (the choices of style);
// the answer, IDOK after a save. Constants and functions whose save failed
// when their dialog closed are only in memory: they are saved here too.
int SaveRunAsking(HWND owner, UINT style, const char* choices) {
    for (;;) {
        const char* lost = kTextRunNotSaved;
        try {
            g_settings.Save();
            RunSaved(true);
            lost = kTextUserObjectsNotSaved;
            SaveUserObjectFiles(UserObjectFileHooks());   // only a tree still changed is written
            return IDOK;
        } catch (...) {
            const std::string text = std::string(lost) + "\r\n\r\n" + static_cast<const char*>(CaughtError()) +
                                     "\r\n\r\n" + choices;
            const int answer = ::MessageBoxA(owner, text.c_str(), kCaptionRunNotSaved, style | MB_ICONWARNING);
            if (answer != IDTRYAGAIN) return answer;
        }
    }
}

void Report(const Error& error) {
    Error copy(error);
    copy.Report();
}

// A file that could not be read is kept aside before anything can replace
// it; the report says where (and where the last good copy is).
void ReportAndKeepAside(const Error& problem, const char* fileName) {
    std::string text = static_cast<const char*>(problem);
    try {
        const std::filesystem::path path = GetModuleFolderPath(fileName);
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) {
            const std::filesystem::path kept = KeepDamagedCopy(path);
            if (!kept.empty()) text += std::string("\r\n\r\nThe file is kept as ") + PathToAnsi(kept.filename()) + ".";
        }
        if (std::filesystem::exists(BackupPath(path), ignored))
            text += std::string(" The copy the last save replaced is ") + PathToAnsi(BackupPath(path).filename()) + ".";
    } catch (const Error&) {
    }
    Report(Error(text.c_str(), static_cast<const char*>(nullptr)));
}

void SendKey(BYTE virtualKey, BYTE scanCode, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

}  // namespace

// ---- start-up -----------------------------------------------------------------------

BOOL CZELCalcApp::InitInstance() {
    ::AfxSetExceptionReporter(&ZelMsg::ReportException);   // the windows' errors, in message boxes
    m_comInitialized = SUCCEEDED(::OleInitialize(nullptr));
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);

    // Registration life.
    if (commandLine.m_nShellCommand == CCommandLineInfo::AppUnregister) {
        g_module.UpdateRegistryAppId(false);
        m_exitCode = SUCCEEDED(g_module.UnregisterServer(true)) ? 0 : 1;
        return FALSE;
    }
    if (commandLine.m_nShellCommand == CCommandLineInfo::AppRegister) {
        const HRESULT app = g_module.UpdateRegistryAppId(true);
        const HRESULT classes = g_module.RegisterServer(true);
        m_exitCode = SUCCEEDED(app) && SUCCEEDED(classes) ? 0 : 1;
        return FALSE;
    }

    // COM server life: no window, no files; it ends with the last release.
    if (commandLine.m_bRunEmbedded || commandLine.m_bRunAutomated) {
        if (FAILED(g_module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE))) return FALSE;
        g_module.QuitWhenUnlocked();
        return TRUE;
    }

    // Interactive life.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    SetRegistryKey("Local AppWizard-Generated Applications");
    g_settings.m_pRegisterSink = &g_registerSink;
    g_tapeHistory.m_onChange = &ScheduleRunSave;
    g_settings.m_pScheduleSave = &ScheduleRunSave;
    LoadFiles();
    g_mainMenu.Build();
    InitProgramEditor();
    // The single-instance test comes before this copy's class objects exist,
    // so that activating the running copy cannot reach this one.
    if (g_settings.m_singleInstance && !ApplySingleInstance()) return FALSE;
    // A notice, not an error: the objects are kept. Not again at every start
    // nor by every copy, while the files hold the same ones.
    ShowNoticeOncePerUser(nullptr, "kept objects", m_keptObjectsNotice);
    if (FAILED(g_module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE))) {
        if (m_instanceMutex != nullptr) ::CloseHandle(m_instanceMutex);
        m_instanceMutex = nullptr;
        return FALSE;
    }
    try {
        if (g_settings.m_numLockAtStartup) TurnOnNumLock(true);
        RunModeLoop();
    } catch (...) {
        Report(CaughtError());   // the registers and the tape are still saved below
    }
    // The loop's end posts the quit message; what is still queued is dispatched first.
    ::PostQuitMessage(0);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    SaveSettings();
    if (m_instanceMutex != nullptr) ::CloseHandle(m_instanceMutex);
    m_instanceMutex = nullptr;
    return FALSE;
}

void CZELCalcApp::InitProgramEditor() {
    // The editor highlights the names of this program's own type library.
    wchar_t path[MAX_PATH] = {};
    ITypeLib* library = nullptr;
    if (::GetModuleFileNameW(nullptr, path, MAX_PATH) != 0 && SUCCEEDED(::LoadTypeLibEx(path, REGKIND_NONE, &library))) {
        ProgEditor::AddTypeLibWords(library, IID_IProgramRuntime);
        library->Release();
    }
    // The editor saves into the calculator's programs and runs a program on a
    // thread of the program's own through the script host (which reaches the
    // main window's objects on the main thread).
    ProgEditor::EditorServices services;
    services.repository = &CProgRepository::Instance();
    services.canRun = [] { return !IsProgramRunning(); };
    services.run = [](const std::string& engine, const std::string& text, HWND starter, UINT endedMessage) {
        const std::u16string wideEngine = AnsiToWide(engine), wideText = AnsiToWide(text);
        return ProgramThread::Start(reinterpret_cast<const wchar_t*>(wideEngine.c_str()),
                                    reinterpret_cast<const wchar_t*>(wideText.c_str()), starter,
                                    endedMessage) == RunOutcome::Started;
    };
    services.stop = [] { ProgramThread::RequestStop(); };
    services.waitForEnd = [](DWORD milliseconds) { return ProgramThread::WaitForEnd(milliseconds); };
    ProgEditor::SetEditorServices(services);
}

int CZELCalcApp::ExitInstance() {
    g_module.RevokeClassObjects();
    if (m_comInitialized) ::OleUninitialize();
    m_comInitialized = false;
    return CWinApp::ExitInstance();
}

void CZELCalcApp::LoadFiles() {
    try {
        g_settings.Load();
    } catch (const Error& error) {
        Report(error);   // the defaults are used; a damaged file is already kept aside (the report says where)
    }
    // A file that fails is reported once; its tree starts empty and a copy
    // of the file is kept aside before anything can replace it.
    UserObjectFileHooks hooks;
    int current = 0;
    hooks.treeChanged = [&](UserObjectTree tree) { current = tree == UserObjectTree::Constants ? 1 : 2; };
    hooks.problem = [&](const Error& problem) { ReportAndKeepAside(problem, current == 0 ? kConstantsFile : kFunctionsFile); };
    // Kept in the file: nothing to keep aside; said once the window may open.
    hooks.unusable = [this](const Error& notice) { m_keptObjectsNotice = static_cast<const char*>(notice); };
    try {
        LoadUserObjectFiles(hooks);
    } catch (const Error& error) {
        Report(error);
    }
}

bool CZELCalcApp::ApplySingleInstance() {
    HANDLE mutex = ::CreateMutexA(nullptr, TRUE, kMutexName);
    if (mutex != nullptr && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        m_instanceMutex = mutex;
        return true;
    }
    if (mutex != nullptr) ::CloseHandle(mutex);
    // Another copy runs: bring it to the front and end.
    bool activated = false;
    ICalculator* calculator = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_LOCAL_SERVER, IID_ICalculator,
                                     reinterpret_cast<void**>(&calculator)))) {
        activated = SUCCEEDED(calculator->Activate());
        calculator->Release();
    }
    if (!activated) {
        HWND running = ::FindWindowA(kMainWindowClass, kMainWindowTitle);
        if (running != nullptr) {
            ::ShowWindow(running, SW_SHOWNORMAL);
            ::SetForegroundWindow(running);
        }
    }
    return false;
}

void CZELCalcApp::RunModeLoop() {
    while (!g_exitRequested) {
        const int mode = g_settings.m_windowMode == kWindowMinimal ? kWindowMinimal : kWindowFull;
        MainWindow* window = g_pMainWindowFactory(mode);
        m_pMainWnd = dynamic_cast<CWnd*>(window);
        g_pEvaluationWindow = window;
        const bool created = window->Create();
        if (created && g_runSaveFailing) ShowRunSaveState();
        if (created) window->RunLoop();
        g_pEvaluationWindow = nullptr;
        m_pMainWnd = nullptr;
        delete window;
        if (!created) break;   // no window can be made: leave rather than spin
    }
}

void CZELCalcApp::SaveSettings() {
    if (!g_runSaveSettled) SaveRunAsking(nullptr, MB_RETRYCANCEL, kTextRunNotSavedAtEnd);
}

bool SaveRunBeforeLeaving(HWND owner) {
    const int answer = SaveRunAsking(owner, MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, kTextRunNotSavedChoices);
    if (answer == IDCANCEL) return false;
    g_runSaveSettled = true;
    return true;
}

const char* RunSaveStatus() { return g_runSaveFailing ? kTextRunSaveFailing : ""; }

void ScheduleRunSave() {
    // The registers and the tape change on the main thread (MainThread.h); a
    // thread timer elsewhere would never run, and leaving saves them anyway.
    if (g_runSaveTimer == 0 && IsMainThread()) g_runSaveTimer = ::SetTimer(nullptr, 0, 0, &SaveRunNow);
}

// ---- help and NumLock -------------------------------------------------------------------

const HelpFile& CZELCalcApp::Help() {
    static const HelpFile help(CAtlMfcModule::ModulePath());
    return help;
}

void TurnOnNumLock(bool wanted, KeySender sendKey) {
    const BYTE kNumLockScanCode = 69;
    ::Sleep(600);
    BYTE keys[256] = {};
    if (!::GetKeyboardState(keys)) return;
    const bool on = (keys[VK_NUMLOCK] & 1) != 0;
    if (on == wanted) return;
    if (sendKey == nullptr) sendKey = &SendKey;
    sendKey(VK_NUMLOCK, kNumLockScanCode, KEYEVENTF_EXTENDEDKEY);
    sendKey(VK_NUMLOCK, kNumLockScanCode, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP);
}
