// A copy of ZELCalc.exe started with given settings, and what a user does
// to its windows: type, click, press keys, read texts, answer message boxes.
#pragma once

#include "AppDriver.h"
#include "resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace calcwindow {

inline const char kDialogClass[] = "#32770";
inline const char kTitle[] = "ZEL Calculator";

enum Control : int {
    kEvaluate = IDC_EVALUATE, kTape = IDC_TAPE, kClearButton = IDC_CLEAR, kToFull = IDC_TO_FULL, kInput = IDC_INPUT,
    kDigit7 = IDC_DIGIT7, kResultRepr = IDC_RESULT_REPR, kResult = IDC_RESULT, kRegisterView = IDC_REGISTER_VIEW,
    kMS = IDC_MS, kMC = IDC_MC, kMDivide = IDC_MDIVIDE, kToMinimal = IDC_TO_MINIMAL, kRegisterA = IDC_REGISTER_A,
    kTopmostPin = IDC_TOPMOST, kHelpButton = IDC_HELP_BUTTON, kFunctions = IDC_FUNCTIONS, kConstants = IDC_CONSTANTS,
    kHelper = IDC_HELPER,
};
enum Command : UINT {
    kExit = ID_APP_EXIT_CMD, kTapeCopy = ID_TAPE_COPY, kTapeClear = ID_TAPE_CLEAR, kDigitGrouping = ID_DIGIT_GROUPING
};

inline std::string Quiet(const char* extra = "") {
    return std::string("<ZELCalcSettings><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"0\"/>") + extra +
           "</ZELCalcSettings>";
}

class CalcWindow : public ::testing::Test {
protected:
    void Start(const std::string& settings, bool minimal = false) {
        m_folder.WriteSettings(settings);
        m_app = std::make_unique<Process>(m_folder.Exe(), nullptr);
        m_window = WaitForWindow(m_app->Id(), kDialogClass, kTitle, 30000);
        ASSERT_NE(m_window, nullptr);
        ASSERT_EQ(GetDlgItem(m_window, kToFull) != nullptr, minimal);
    }
    void TearDown() override {
        if (m_app && !m_app->WaitForExit(0)) Exit();
    }
    void Exit() {
        PostMessageA(m_window, WM_COMMAND, kExit, 0);
        ASSERT_TRUE(m_app->WaitForExit(15000));
    }

    // Ends the window by a command or a click and waits for the window that follows it.
    void SwitchWindow(const std::function<void()>& action, bool minimal) {
        HWND old = m_window;
        action();
        ASSERT_TRUE(WaitWindowGone(old, 10000));
        m_window = WaitForWindow(m_app->Id(), kDialogClass, kTitle, 10000);
        ASSERT_NE(m_window, nullptr);
        ASSERT_EQ(Item(kToFull) != nullptr, minimal);
    }
    void Command(UINT id) { PostMessageA(m_window, WM_COMMAND, id, 0); }

    // Real key presses (the program reads Ctrl's state) go to the foreground
    // window: the main window is brought there first.
    void Chord(std::initializer_list<WORD> keys) {
        SetForegroundWindow(m_window);
        ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == m_window; }, 3000));
        std::vector<INPUT> input;
        for (WORD key : keys) input.push_back(KeyInput(key, 0));
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) input.push_back(KeyInput(*key, KEYEVENTF_KEYUP));
        SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    }
    // Opens a popup menu (open() does what opens it) and walks it with the
    // keyboard: '>' Right, 'v' Down, '^' Up, '\n' Enter, a letter an item's mnemonic.
    void WalkMenu(const std::function<void()>& open, const char* keys) {
        SetForegroundWindow(m_window);
        ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == m_window; }, 3000));
        open();
        ASSERT_NE(WaitForWindow(m_app->Id(), "#32768", "", 5000), nullptr) << "the menu opens";
        for (const char* k = keys; *k; ++k) {
            const WORD key = *k == '>'    ? VK_RIGHT
                             : *k == 'v'  ? VK_DOWN
                             : *k == '^'  ? VK_UP
                             : *k == '\n' ? VK_RETURN
                                          : static_cast<WORD>(VkKeyScanA(*k) & 0xFF);
            const INPUT input[] = {KeyInput(key, 0), KeyInput(key, KEYEVENTF_KEYUP)};
            AfterMenuKey([&] { SendInput(2, const_cast<INPUT*>(input), sizeof(INPUT)); });
        }
    }
    // The main menu, opened with a right click on the window's body.
    void WalkMainMenu(const char* keys) {
        WalkMenu([&] { PostMessageA(m_window, WM_RBUTTONUP, 0, MAKELPARAM(4, 40)); }, keys);
    }
    // The mouse moved to a point of the screen, with button flags.
    static void SendMouse(POINT p, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
        if (flags & MOUSEEVENTF_LEFTDOWN) LastPress() = {p, GetTickCount()};
        SendInput(1, &input, sizeof input);
        Sleep(60);
    }
    // The last left press this program sent: a press near it within the
    // double-click time is taken for a double click.
    struct Press {
        POINT at;
        DWORD tick;
    };
    static Press& LastPress() {
        static Press last = {POINT{-1000, -1000}, GetTickCount() - 2 * GetDoubleClickTime()};
        return last;
    }
    // Waits, where a press at p would make a double click with the last one,
    // until it would not.
    static void WaitPastDoubleClick(POINT p) {
        const Press& last = LastPress();
        const bool nearLast = std::abs(p.x - last.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                          std::abs(p.y - last.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        const DWORD apart = GetDoubleClickTime() + 50, since = GetTickCount() - last.tick;
        if (nearLast && since < apart) Sleep(apart - since);
    }
    // A real mouse click at a point of the screen.
    static void ClickMouse(POINT p) {
        for (DWORD flags : {DWORD(0), DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP)}) SendMouse(p, flags);
    }
    // A real mouse drag from one point of the screen to another, with a key
    // (Shift, Ctrl or none) held at the drop.
    static void DragMouse(POINT from, POINT to, WORD key = 0) {
        WaitPastDoubleClick(from);   // a press is never taken for a double click
        SendMouse(from, 0);
        SendMouse(from, MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= 6; ++step)
            SendMouse(POINT{from.x + (to.x - from.x) * step / 6, from.y + (to.y - from.y) * step / 6}, 0);
        if (key != 0) {
            INPUT down = KeyInput(key, 0);
            SendInput(1, &down, sizeof down);
            Sleep(60);
        }
        SendMouse(to, 0);
        SendMouse(to, MOUSEEVENTF_LEFTUP);
        if (key != 0) {
            INPUT up = KeyInput(key, KEYEVENTF_KEYUP);
            SendInput(1, &up, sizeof up);
        }
        Sleep(200);
    }
    // Closes whatever menu is open.
    void CloseMenus() { PostMessageA(m_window, WM_CANCELMODE, 0, 0); }
    // The program's tip on the screen (nullptr when none shows).
    HWND ShownTipWindow() const {
        struct Search {
            DWORD process;
            HWND tip;
        } search = {m_app->Id(), nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                char name[32] = "";
                GetClassNameA(window, name, sizeof name);
                if (process == s->process && IsWindowVisible(window) && lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
                    s->tip = window;
                return s->tip == nullptr;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.tip;
    }
    static INPUT KeyInput(WORD key, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        return input;
    }

    HWND Item(int id) const { return GetDlgItem(m_window, id); }
    std::string ItemText(int id) const { return Text(Item(id)); }
    void Type(const char* text) { SendMessageA(Item(kInput), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
    void Click(int id) { PostMessageA(Item(id), BM_CLICK, 0, 0); }
    void Key(int id, WPARAM key) { PostMessageA(Item(id), WM_KEYDOWN, key, 1); }
    // Types an expression, presses "=" and waits for the result view.
    std::string EvaluateText(const char* expression) {
        const std::string before = TapeText();
        Type(expression);
        Click(kEvaluate);
        Eventually([&] { return TapeText() != before; });
        return ItemText(kResult);
    }
    std::string TapeText() {
        SendMessageA(Item(kTape), WM_COMMAND, kTapeCopy, 0);
        return ClipboardText();
    }
    // The error box the program shows: its text, then OK.
    std::string ErrorBoxText() { return BoxText("Error", IDOK); }
    // The text of the program's message box with that caption, answered with button.
    std::string BoxText(const char* caption, int button) { return AnswerBox(m_app->Id(), caption, button); }

    AppFolder m_folder;
    std::unique_ptr<Process> m_app;
    HWND m_window = nullptr;
};

// A calculator registered as the COM server for the test's length, with
// outside script clients run by the system's script host.
class RegisteredCalcWindow : public CalcWindow {
protected:
    void SetUp() override {
        Process registration(m_folder.Exe(), "/RegServer");
        ASSERT_TRUE(registration.WaitForExit(30000));
        ASSERT_EQ(registration.ExitCode(), 0u);
    }
    void TearDown() override {
        CalcWindow::TearDown();
        Process unregistration(m_folder.Exe(), "/UnregServer");
        unregistration.WaitForExit(30000);
    }
    // Writes the script (its extension names the language) and gives back its output.
    std::string RunClientScript(const char* fileName, const std::string& text) {
        const std::filesystem::path script = m_folder.Path(fileName);
        {
            std::ofstream out(script, std::ios::binary);
            out << text;
        }
        Step("script client");
        return RunScriptClient(script);
    }
};

}  // namespace calcwindow
