// Windows: the application object, its message loop and the program's entry.
#include "afxwin.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {
CWinApp* g_pApp = nullptr;
HINSTANCE g_hInstance = nullptr;

// Compares ASCII letters without regard to case, and both strings must end together: "embedding"
// matches "Embedding", but "Embed" does not.
bool EqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// The command line split as the C runtime splits it (quotes group blanks).
std::vector<std::string> SplitCommandLine(const char* line) {
    std::vector<std::string> args;
    const char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string arg;
        bool quoted = false;
        // Blanks end an argument only outside quotes, and the quote characters are dropped: a "b
        // c" d yields a, b c and d, and x"y z"w yields xy zw. An empty pair "" still gives one
        // empty argument.
        for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
            if (*p == '"') quoted = !quoted;
            else arg += *p;
        }
        args.push_back(arg);
    }
    return args;
}
}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }
// Falls back to the running module's handle when asked before AfxWinMain has stored one.
HINSTANCE AfxGetInstanceHandle() { return g_hInstance != nullptr ? g_hInstance : ::GetModuleHandleA(nullptr); }
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

// The constructor registers the object as the program's application, so one must be constructed
// (typically as a global) before AfxWinMain runs.
CWinApp::CWinApp() { g_pApp = this; }
CWinApp::~CWinApp() {
    // Cleared only if this object is still the registered one, so destroying an older application
    // leaves a newer one in place.
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    // Walks from the target window up its parent chain, and the first mapped object that claims
    // the message stops it. This way, for example, a frame's accelerators also act on keys typed
    // into its child windows.
    for (HWND hWnd = msg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

int CWinApp::Run() {
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on error, and both end the loop.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // Temporary wrappers made by FromHandle while handling this message are freed here, so
        // such pointers must not be kept across messages.
        CWnd::DeleteTempMap();
    }
    // For WM_QUIT, wParam carries the code passed to PostQuitMessage.
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL) {
    if (!isFlag) {
        // Only the first plain argument becomes the file name; later ones are ignored.
        if (m_strFileName.IsEmpty()) m_strFileName = param;
        return;
    }
    if (EqualNoCase(param, "Embedding")) m_bRunEmbedded = TRUE;
    else if (EqualNoCase(param, "Automation")) m_bRunAutomated = TRUE;
    else if (EqualNoCase(param, "Regserver") || EqualNoCase(param, "Register")) m_nShellCommand = AppRegister;
    else if (EqualNoCase(param, "Unregserver") || EqualNoCase(param, "Unregister")) m_nShellCommand = AppUnregister;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    std::vector<std::string> args = SplitCommandLine(m_lpCmdLine);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A leading slash or dash marks a flag and is stripped, so "/Embedding" reaches ParseParam
        // as "Embedding" with isFlag TRUE. The third argument is TRUE only for the last argument.
        const bool flag = !arg.empty() && (arg[0] == '/' || arg[0] == '-');
        info.ParseParam(flag ? arg.c_str() + 1 : arg.c_str(), flag, i + 1 == args.size());
    }
}

int AfxWinMain(HINSTANCE instance, const char* commandLine) {
    g_hInstance = instance;
    CWinApp* app = AfxGetApp();
    // Without a constructed application there is nothing to run.
    if (app == nullptr) return -1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine;
    app->m_nThreadID = ::GetCurrentThreadId();
    int result;
    // When InitInstance fails, Run is skipped and ExitInstance supplies the exit code.
    if (!app->InitInstance()) {
        result = app->ExitInstance();
    } else {
        result = app->Run();
    }
    CWnd::DeleteTempMap();
    return result;
}
