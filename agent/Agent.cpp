/*
 * Runs the agent's hidden window, which owns the tray icon and its menu. CreateAgentWindow passes
 * the Agent as the window's creation parameter. The static WindowProc stores that pointer in the
 * window's extra bytes and forwards each message to OnMessage. WM_CREATE adds the icon and the
 * shell's TaskbarCreated broadcast adds it again. WM_DESTROY deletes the icon and posts the quit
 * message that ends the message loop. A left click starts the calculator beside the agent's path,
 * and a right click opens a menu whose checks come from AgentOptions.
 */
#include "Agent.h"

#include "AgentResources.h"
#include "ProgramStart.h"
#include "ZELCalcHk.h"

namespace {

constexpr wchar_t kWindowClass[] = L"ZELCalcAgentClass";
constexpr wchar_t kWindowTitle[] = L"ZEL Calculator Agent";
constexpr UINT kTrayMessage = WM_USER;
// OnMessage checks the icon id against the tray callback's wParam, so the icon added here and that
// check must use the same id.
constexpr UINT kTrayIconId = IDI_AGENT;

}  // namespace

// RegisterWindowMessageW returns 0 on failure, and OnMessage tests for that 0 before matching the
// message.
Agent::Agent(HINSTANCE instance, std::wstring agentPath)
    : instance_(instance), agentPath_(std::move(agentPath)),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated"))
{
}

Agent::~Agent()
{
    // DestroyWindow runs WM_DESTROY, which deletes the tray icon and posts WM_QUIT.
    if (window_)
        DestroyWindow(window_);
}

DWORD Agent::CreateAgentWindow()
{
    // The class is registered once per process. A failed attempt leaves the flag false, so a later
    // call tries again.
    static bool registered = false;
    if (!registered) {
        const HICON icon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_AGENT));
        if (!icon)
            return GetLastError();
        WNDCLASSW windowClass = {};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = WindowProc;
        // This reserves room at offset 0 for the Agent pointer that WindowProc stores and reads.
        windowClass.cbWndExtra = sizeof(Agent*);
        windowClass.hInstance = instance_;
        windowClass.hIcon = icon;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        windowClass.lpszClassName = kWindowClass;
        if (!RegisterClassW(&windowClass))
            return GetLastError();
        registered = true;
    }
    // `this` becomes lpCreateParams. WM_CREATE is handled inside this call, so window_ and the
    // tray icon are set before it returns.
    const HWND window = CreateWindowExW(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                        nullptr, nullptr, instance_, this);
    if (!window)
        return GetLastError();
    ShowWindow(window, SW_HIDE);
    return 0;
}

LRESULT CALLBACK Agent::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that come before WM_CREATE still find 0 in the extra bytes, so they go to
    // DefWindowProcW.
    if (message == WM_CREATE) {
        auto* agent = static_cast<Agent*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(agent));
    }
    auto* agent = reinterpret_cast<Agent*>(GetWindowLongPtrW(window, 0));
    if (!agent)
        return DefWindowProcW(window, message, wParam, lParam);
    try {
        return agent->OnMessage(window, message, wParam, lParam);
    } catch (...) {  // nothing may leave a window procedure
        return 0;
    }
}

LRESULT Agent::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        window_ = window;
        AddTrayIcon();
        return 0;
    case WM_DESTROY:
        // The hWnd and uID that AddTrayIcon left in iconData_ identify the icon to remove.
        Shell_NotifyIconW(NIM_DELETE, &iconData_);
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    case kTrayMessage:
        // wParam carries the icon's uID, and the low word of lParam carries the mouse message, as
        // in the version-1 callback.
        if (wParam != kTrayIconId)
            return 0;
        if (LOWORD(lParam) == WM_LBUTTONDOWN)
            StartCalculator();
        else if (LOWORD(lParam) == WM_RBUTTONDOWN)
            ShowTrayMenu();
        return 1;
    default:
        // taskbarCreated_ is known only at run time, so it cannot be a case label. The nonzero
        // test keeps a failed registration from matching message 0.
        if (message == taskbarCreated_ && taskbarCreated_ != 0) {
            AddTrayIcon();  // a restarted shell has forgotten the icon
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Agent::AddTrayIcon()
{
    // The structure is cleared so that each new add after a shell restart starts from scratch.
    iconData_ = {};
    // With the version-1 size the tip holds 64 characters, the same count that lstrcpynW copies,
    // truncating and terminating the text.
    iconData_.cbSize = NOTIFYICONDATAW_V1_SIZE;
    iconData_.hWnd = window_;
    iconData_.uID = kTrayIconId;
    iconData_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    iconData_.uCallbackMessage = kTrayMessage;
    // The small image of the icon, not the large one shrunk by the shell.
    iconData_.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_AGENT), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                    LR_SHARED));
    lstrcpynW(iconData_.szTip, LoadResourceText(instance_, IDS_TRAY_TIP).c_str(), 64);
    Shell_NotifyIconW(NIM_ADD, &iconData_);  // without a shell the agent runs on without its icon
}

void Agent::StartCalculator()
{
    StartProgramOrReport(CalculatorPathBeside(agentPath_), instance_);
}

void Agent::ShowTrayMenu()
{
    const HMENU menu = LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_TRAY_MENU));
    if (!menu)
        return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    // The window must be in the foreground before TrackPopupMenu, or the menu does not close when
    // the user clicks elsewhere.
    SetForegroundWindow(window_);
    const HMENU popup = GetSubMenu(menu, 0);
    // This is read once. The same value sets the check mark and is passed to ToggleRunAtLogon, so
    // the toggle stores the opposite of what the menu showed.
    const bool runsAtLogon = options_.RunsAtLogon();
    CheckMenuItem(popup, ID_TRAY_RUN_AT_LOGON, MF_BYCOMMAND | (runsAtLogon ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(popup, ID_TRAY_NUMLOCK, MF_BYCOMMAND | (NumLockLaunch() ? MF_CHECKED : MF_UNCHECKED));
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND. A dismissed menu returns
    // 0, which falls to default.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window_, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case ID_TRAY_START:
        StartCalculator();
        break;
    case ID_TRAY_EXIT:
        DestroyWindow(window_);
        break;
    case ID_TRAY_RUN_AT_LOGON:
        ToggleRunAtLogon(runsAtLogon);
        break;
    case ID_TRAY_NUMLOCK:
        ToggleNumLockLaunch();
        break;
    default:
        break;
    }
}

void Agent::ToggleRunAtLogon(bool runsAtLogon)
{
    if (!options_.SetRunAtLogon(!runsAtLogon, agentPath_))
        ShowResourceError(instance_, IDS_CANNOT_SAVE_SETTING);
}

void Agent::ToggleNumLockLaunch()
{
    // The hook changes first. SetNumLockLaunch updates the in-memory flag even when saving fails,
    // so the next menu's check still matches the hook.
    const bool on = !NumLockLaunch();
    if (on)
        Hook(instance_);
    else
        Unhook();
    if (!options_.SetNumLockLaunch(on))
        ShowResourceError(instance_, IDS_CANNOT_SAVE_SETTING);
}
