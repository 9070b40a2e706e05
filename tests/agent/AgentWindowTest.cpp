// ZELCalcAgent.exe driven as the shell and a user drive it. The agent runs
// from a copy in a folder with blanks, beside a stand-in calculator; one level
// up lies a decoy that an unquoted command line would start instead.
#include "AgentOptions.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kAgentClass[] = L"ZELCalcAgentClass";
constexpr wchar_t kAgentTitle[] = L"ZEL Calculator Agent";
constexpr wchar_t kCalculatorClass[] = L"ZELCalcTestStandIn";
constexpr wchar_t kPopupMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";
// The hook library's hidden window, made just before it sets the keyboard hook.
constexpr wchar_t kHookLauncherClass[] = L"ZELCalcHkLauncher";
constexpr UINT kTrayMessage = WM_USER;
constexpr WPARAM kTrayIconId = 101;
constexpr DWORD kQuitPollMs = 5000;
// Makes the stand-in calculator press NumLock when it starts.
constexpr wchar_t kPressesNumLock[] = L"ZEL_STANDIN_PRESSES_NUMLOCK";

// Items of the tray menu, counted from the top without the separators.
enum class TrayItem { Start = 1, RunAtLogon = 2, NumLock = 3, Exit = 4 };

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::vector<HWND> TopWindows(const wchar_t* className)
{
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (ClassOf(window) == s->className)
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The processes running the program at path (one whose window is not shown yet too).
std::vector<DWORD> ProcessesRunning(const std::wstring& path)
{
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        wchar_t image[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(process, 0, image, &size) && lstrcmpiW(image, path.c_str()) == 0)
            ids.push_back(entry.th32ProcessID);
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return ids;
}

// Runs this thread's messages meanwhile: the display's key events reach
// Wine through the window that has the focus (FocusedWindow below).
template <typename Condition>
bool WaitFor(Condition condition, DWORD timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() > end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
}

HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitFor([&] { return (found = FindWindowW(className, nullptr)) != nullptr; }, timeoutMs);
    return found;
}

DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// A window of that class which belongs to the process.
HWND WaitForWindowOf(DWORD process, const wchar_t* className, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            for (HWND window : TopWindows(className))
                if (ProcessOf(window) == process && IsWindowVisible(window))
                    return (found = window) != nullptr;
            return false;
        },
        timeoutMs);
    return found;
}

struct Process {
    HANDLE handle = nullptr;
    DWORD id = 0;
};

// Waits for the end of the process and closes it; its exit code, or STILL_ACTIVE.
DWORD WaitExit(Process& process, DWORD timeoutMs)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.handle, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.handle, &code);
    return code;
}

// A NumLock press that a program synthesizes (flagged as injected).
void SendNumLockPress()
{
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_NUMLOCK;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

// A window of this process that holds the keyboard focus, so the display's
// key events reach Wine at all.
HWND FocusedWindow()
{
    static HWND window = nullptr;
    if (!window) {
        window = CreateWindowExW(0, L"STATIC", L"keyboard focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 80,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    SetForegroundWindow(window);
    SetFocus(window);
    return window;
}

// A key pressed on the keyboard (NumLock unless a key's X name is given):
// the display's own key event, sent by a Linux helper (Wine starts it like
// any program) through the X test extension to the window under the pointer
// (no window manager runs), by default a focused window of this process.
// With wait, returns once the helper has sent it.
bool PressOnTheKeyboard(const wchar_t* keyName = nullptr, HWND target = nullptr, bool wait = false)
{
    const HWND focus = target ? target : FocusedWindow();
    RECT r;
    if (!focus || !GetWindowRect(focus, &r))
        return false;
    std::wstring commandLine = L"python3 \"" ZEL_KEYBOARD_NUMLOCK_SCRIPT L"\" " + std::to_wstring((r.left + r.right) / 2) +
                               L" " + std::to_wstring((r.top + r.bottom) / 2);
    if (keyName)
        commandLine += std::wstring(L" ") + keyName;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(L"Z:\\usr\\bin\\python3", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return false;
    if (started.hThread)
        CloseHandle(started.hThread);
    DWORD code = 0;
    if (wait && WaitForSingleObject(started.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    return code == 0;
}

bool PressNumLockOnTheKeyboard() { return PressOnTheKeyboard(); }

DWORD ReadNumLockValue()
{
    DWORD value = 0xFFFF;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, AgentRegistryPaths().settingsKey.c_str(), kNumLockValue, RRF_RT_REG_DWORD,
                 nullptr, &value, &size);
    return value;
}

// The logon entry's text, or "(none)".
std::wstring ReadRunValue(HKEY root)
{
    wchar_t text[1024] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(root, AgentRegistryPaths().runKey.c_str(), kRunValue, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return L"(none)";
    return text;
}

// The agent writes the entry after its menu has closed: wait for it.
bool RunValueBecomes(const std::wstring& expected)
{
    return WaitFor([&] { return ReadRunValue(HKEY_CURRENT_USER) == expected; }, 5000);
}

bool SettingsKeyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, AgentRegistryPaths().settingsKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class AgentWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        base_ = std::wstring(temp) + L"zelagent" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        folder_ = base_ + L"ZEL agent\\";
        CreateDirectoryW(base_.c_str(), nullptr);
        CreateDirectoryW(folder_.c_str(), nullptr);
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring bin = FolderOf(self);
        for (const wchar_t* file : {L"ZELCalcAgent.exe", L"ZELCalcHk.dll", L"libstdc++-6.dll",
                                    L"libgcc_s_seh-1.dll", L"libwinpthread-1.dll"})
            CopyFileW((bin + file).c_str(), (folder_ + file).c_str(), FALSE);
        CopyFileW((bin + L"AgentTestCalculator.exe").c_str(), CalculatorPath().c_str(), FALSE);
        // What "...\ZEL agent\ZELCalc.exe" unquoted would run first.
        CopyFileW((bin + L"AgentTestCalculator.exe").c_str(), (base_ + L"ZEL.exe").c_str(), FALSE);
    }

    static void TearDownTestSuite()
    {
        WIN32_FIND_DATAW found;
        for (const std::wstring& dir : {folder_, base_}) {
            const HANDLE search = FindFirstFileW((dir + L"*").c_str(), &found);
            if (search != INVALID_HANDLE_VALUE) {
                do
                    DeleteFileW((dir + found.cFileName).c_str());
                while (FindNextFileW(search, &found));
                FindClose(search);
            }
        }
        RemoveDirectoryW(folder_.c_str());
        RemoveDirectoryW(base_.c_str());
    }

    void SetUp() override
    {
        RemoveAgentRegistryEntries();
        ASSERT_TRUE(TopWindows(kAgentClass).empty()) << "an agent is left from before";
    }

    void TearDown() override
    {
        SetEnvironmentVariableW(kPressesNumLock, nullptr);
        CloseCalculators();
        for (HWND window : TopWindows(kDialogClass))
            if (ProcessOf(window) == agent_.id)
                PostMessageW(window, WM_COMMAND, IDOK, 0);
        if (agent_.handle) {
            if (const HWND window = AgentWindow())
                PostMessageW(window, WM_CLOSE, 0, 0);
            if (WaitExit(agent_, 5000) == STILL_ACTIVE)
                TerminateProcess(agent_.handle, 1);
            CloseHandle(agent_.handle);
            agent_ = {};
        }
        RemoveAgentRegistryEntries();
    }

    static std::wstring AgentPath() { return folder_ + L"ZELCalcAgent.exe"; }
    static std::wstring CalculatorPath() { return folder_ + L"ZELCalc.exe"; }

    static Process Run(const std::wstring& arguments)
    {
        std::wstring commandLine = L"\"" + AgentPath() + L"\"";
        if (!arguments.empty())
            commandLine += L" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started = {};
        if (!CreateProcessW(AgentPath().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &started))
            return {};
        CloseHandle(started.hThread);
        return {started.hProcess, started.dwProcessId};
    }

    // Starts the agent that the test then drives, and waits for its window.
    HWND StartAgent()
    {
        agent_ = Run(L"");
        EXPECT_NE(agent_.handle, nullptr);
        const HWND window = WaitForWindowOfAgent(10000);
        EXPECT_NE(window, nullptr) << "the agent's window did not appear";
        return window;
    }

    HWND WaitForWindowOfAgent(DWORD timeoutMs)
    {
        HWND found = nullptr;
        WaitFor([&] { return (found = AgentWindow()) != nullptr; }, timeoutMs);
        return found;
    }

    // Waits until the agent's keyboard hook is set: its library's window is
    // made, then the hook set before the thread takes a message, so the
    // window's answer to a message comes after the hook is in place.
    bool WaitForHook(DWORD timeoutMs) const
    {
        HWND launcher = nullptr;
        const bool made = WaitFor(
            [&] {
                for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, kHookLauncherClass, nullptr); w;
                     w = FindWindowExW(HWND_MESSAGE, w, kHookLauncherClass, nullptr))
                    if (ProcessOf(w) == agent_.id)
                        return (launcher = w) != nullptr;
                return false;
            },
            timeoutMs);
        DWORD_PTR ignored = 0;
        return made && SendMessageTimeoutW(launcher, WM_NULL, 0, 0, SMTO_BLOCK, timeoutMs, &ignored) != 0;
    }

    HWND AgentWindow() const
    {
        const HWND window = FindWindowW(kAgentClass, kAgentTitle);
        return window && ProcessOf(window) == agent_.id ? window : nullptr;
    }

    // Closes every stand-in, also one that a slow start shows late.
    static void CloseCalculators()
    {
        WaitFor(
            [] {
                for (HWND window : TopWindows(kCalculatorClass))
                    PostMessageW(window, WM_CLOSE, 0, 0);
                return TopWindows(kCalculatorClass).empty() && ProcessesRunning(CalculatorPath()).empty();
            },
            15000);
    }

    // The stand-in that the agent started: the file that ran and its command line.
    static std::wstring StartedCalculator(DWORD timeoutMs)
    {
        const HWND window = WaitForWindow(kCalculatorClass, timeoutMs);
        return window ? TextOf(window) : L"(none)";
    }

    static std::wstring ExpectedCalculator() { return CalculatorPath() + L"|\"" + CalculatorPath() + L"\""; }

    // Opens the tray menu as the shell does and picks an item with the keyboard.
    void ChooseFromTrayMenu(HWND agentWindow, TrayItem item)
    {
        ASSERT_TRUE(PostMessageW(agentWindow, kTrayMessage, kTrayIconId, WM_RBUTTONDOWN));
        const HWND menu = WaitForWindowOf(agent_.id, kPopupMenuClass, 5000);
        ASSERT_NE(menu, nullptr) << "no tray menu";
        if (const char* hold = std::getenv("ZEL_AGENT_MENU_HOLD_MS"))  // time for a screenshot
            Sleep(static_cast<DWORD>(std::atoi(hold)));
        for (int i = 0; i < static_cast<int>(item); ++i)
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, 5000)) << "the tray menu stays open";
    }

    static std::wstring base_;
    static std::wstring folder_;
    Process agent_;
};

std::wstring AgentWindowTest::base_;
std::wstring AgentWindowTest::folder_;

TEST_F(AgentWindowTest, FirstStartHooksNumLockAndASecondCopyLeaves)
{
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(ReadNumLockValue(), 1u);

    for (const wchar_t* arguments : {L"", L"Uninstall", L"anything"}) {
        Process second = Run(arguments);
        EXPECT_EQ(WaitExit(second, 10000), 0u) << arguments;
        CloseHandle(second.handle);
    }
    EXPECT_EQ(TopWindows(kAgentClass).size(), 1u);
    EXPECT_EQ(AgentWindow(), window);
    EXPECT_TRUE(SettingsKeyExists()) << "\"Uninstall\" is not \"uninstall\"";
    EXPECT_TRUE(TopWindows(kCalculatorClass).empty());
}

TEST_F(AgentWindowTest, LeftClickStartsTheCalculatorBesideTheAgentByItsQuotedPath)
{
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageW(window, kTrayMessage, kTrayIconId + 1, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(SendMessageW(window, kTrayMessage, kTrayIconId, WM_MOUSEMOVE), 1);
    // A start would be under way once the messages are answered.
    EXPECT_TRUE(ProcessesRunning(CalculatorPath()).empty()) << "only a left click on the icon starts it";

    EXPECT_EQ(SendMessageW(window, kTrayMessage, kTrayIconId, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(StartedCalculator(10000), ExpectedCalculator());
}

TEST_F(AgentWindowTest, TrayMenuStartsTheCalculatorAndExits)
{
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    ChooseFromTrayMenu(window, TrayItem::Start);
    EXPECT_EQ(StartedCalculator(10000), ExpectedCalculator());

    ChooseFromTrayMenu(window, TrayItem::Exit);
    EXPECT_EQ(WaitExit(agent_, 5000), 0u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(AgentWindowTest, LogonEntryIsToggledQuotedUnderTheCurrentUser)
{
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    ChooseFromTrayMenu(window, TrayItem::RunAtLogon);
    EXPECT_TRUE(RunValueBecomes(L"\"" + AgentPath() + L"\"")) << ReadRunValue(HKEY_CURRENT_USER);
    EXPECT_EQ(ReadRunValue(HKEY_LOCAL_MACHINE), L"(none)");

    ChooseFromTrayMenu(window, TrayItem::RunAtLogon);
    EXPECT_TRUE(RunValueBecomes(L"(none)")) << ReadRunValue(HKEY_CURRENT_USER);
}

TEST_F(AgentWindowTest, NumLockStartsTheCalculatorOnlyWhileTheOptionIsOn)
{
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitForHook(10000));
    ASSERT_TRUE(PressNumLockOnTheKeyboard());
    EXPECT_EQ(StartedCalculator(15000), ExpectedCalculator());
    CloseCalculators();

    ChooseFromTrayMenu(window, TrayItem::NumLock);
    EXPECT_TRUE(WaitFor([] { return ReadNumLockValue() == 0u; }, 5000)) << ReadNumLockValue();
    ASSERT_TRUE(PressNumLockOnTheKeyboard());  // also puts NumLock back as it was
    EXPECT_FALSE(WaitFor([] { return !TopWindows(kCalculatorClass).empty(); }, 2000))
        << "started with the option off";

    ChooseFromTrayMenu(window, TrayItem::NumLock);
    EXPECT_TRUE(WaitFor([] { return ReadNumLockValue() == 1u; }, 5000)) << ReadNumLockValue();
}

// Each calculator presses NumLock at start-up to switch it on: a press a
// program synthesizes starts nothing, so one start gives one calculator.
TEST_F(AgentWindowTest, APressByAProgramStartsNoCalculator)
{
    ASSERT_TRUE(SetEnvironmentVariableW(kPressesNumLock, L"1"));  // inherited by the agent's calculators
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitForHook(10000));
    SendNumLockPress();
    SendNumLockPress();  // NumLock as it was
    EXPECT_FALSE(WaitFor([] { return !TopWindows(kCalculatorClass).empty(); }, 2000))
        << "a synthesized press started the calculator";

    ChooseFromTrayMenu(window, TrayItem::Start);
    EXPECT_TRUE(WaitFor([] { return StartedCalculator(0) == ExpectedCalculator() + L"|pressed"; }, 10000))
        << StartedCalculator(0);
    // A second copy would come within a second of the press; a runaway, several.
    EXPECT_FALSE(WaitFor([] { return TopWindows(kCalculatorClass).size() > 1; }, 3000))
        << TopWindows(kCalculatorClass).size() << " calculators from one start";
}

// The calculator switches NumLock on by program at start-up; Wine then
// brings its lock state back in line with the display's by a press of its
// own at the next key typed. Typing into the calculator starts no other
// one, and one real press is one more calculator.
TEST_F(AgentWindowTest, TypingIntoTheCalculatorStartsNoOther)
{
    ASSERT_TRUE(SetEnvironmentVariableW(kPressesNumLock, L"1"));
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitForHook(10000));
    ChooseFromTrayMenu(window, TrayItem::Start);
    ASSERT_TRUE(WaitFor([] { return StartedCalculator(0) == ExpectedCalculator() + L"|pressed"; }, 10000))
        << StartedCalculator(0);
    const HWND calculator = WaitForWindow(kCalculatorClass, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PressOnTheKeyboard(L"5", calculator, true));
        EXPECT_FALSE(WaitFor([] { return TopWindows(kCalculatorClass).size() > 1; }, 1500))
            << TopWindows(kCalculatorClass).size() << " calculators after typing " << i + 1 << " keys";
    }
    ASSERT_TRUE(PressOnTheKeyboard(nullptr, calculator, true));
    EXPECT_TRUE(WaitFor([] { return TopWindows(kCalculatorClass).size() == 2; }, 10000))
        << TopWindows(kCalculatorClass).size() << " calculators after one press";
    EXPECT_FALSE(WaitFor([] { return TopWindows(kCalculatorClass).size() > 2; }, 1500));
    ASSERT_TRUE(PressOnTheKeyboard(L"5", calculator, true));
    EXPECT_FALSE(WaitFor([] { return TopWindows(kCalculatorClass).size() > 2; }, 1500))
        << TopWindows(kCalculatorClass).size() << " calculators after typing into the first";
}

TEST_F(AgentWindowTest, AMissingCalculatorIsReported)
{
    const std::wstring aside = CalculatorPath() + L".aside";
    ASSERT_TRUE(MoveFileW(CalculatorPath().c_str(), aside.c_str()));
    const HWND window = StartAgent();
    if (window) {
        PostMessageW(window, kTrayMessage, kTrayIconId, WM_LBUTTONDOWN);
        const HWND box = WaitForWindowOf(agent_.id, kDialogClass, 5000);
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(TextOf(box), L"Error");
        EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), L"Cannot start ZEL Calculator");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000));
    }
    MoveFileW(aside.c_str(), CalculatorPath().c_str());
    EXPECT_TRUE(TopWindows(kCalculatorClass).empty()) << "the decoy ran";
}

TEST_F(AgentWindowTest, UninstallEndsARunningAgentAndRemovesItsEntries)
{
    const HWND window = StartAgent();
    ASSERT_NE(window, nullptr);
    ChooseFromTrayMenu(window, TrayItem::RunAtLogon);
    ASSERT_TRUE(RunValueBecomes(L"\"" + AgentPath() + L"\""));

    Process uninstall = Run(L"uninstall");
    EXPECT_EQ(WaitExit(uninstall, 10000), 0u);
    CloseHandle(uninstall.handle);
    EXPECT_EQ(ReadRunValue(HKEY_CURRENT_USER), L"(none)");
    EXPECT_FALSE(SettingsKeyExists());
    EXPECT_EQ(WaitExit(agent_, kQuitPollMs + 3000), 0u) << "the agent did not quit";
}

TEST_F(AgentWindowTest, UninstallWithoutAnAgentRemovesTheEntriesAndStartsNone)
{
    {
        AgentOptions options;  // writes the NumLock value
        ASSERT_TRUE(options.SetRunAtLogon(true, AgentPath()));
    }
    Process uninstall = Run(L"uninstall");
    EXPECT_EQ(WaitExit(uninstall, 10000), 0u) << "it stayed as an agent";
    CloseHandle(uninstall.handle);
    EXPECT_EQ(ReadRunValue(HKEY_CURRENT_USER), L"(none)");
    EXPECT_FALSE(SettingsKeyExists());
    EXPECT_TRUE(ProcessesRunning(AgentPath()).empty());
    EXPECT_TRUE(TopWindows(kAgentClass).empty());
}

TEST_F(AgentWindowTest, RunItselfLeavesAFreshCopyRunning)
{
    Process first = Run(L"runitself");
    EXPECT_EQ(WaitExit(first, 10000), 0u);
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (window = FindWindowW(kAgentClass, kAgentTitle)) != nullptr; }, 10000));
    EXPECT_NE(ProcessOf(window), first.id);
    CloseHandle(first.handle);

    // Take over the new copy, so the fixture ends it.
    agent_.id = ProcessOf(window);
    agent_.handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, agent_.id);
    ASSERT_NE(agent_.handle, nullptr);
}

}  // namespace
