// A copy of ZELCalc.exe started with given settings, and what a user does
// to its windows: type, click, press keys, read texts, answer message boxes.
#pragma once

#include "AppDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace calcwindow {

inline const char kDialogClass[] = "#32770";
inline const char kTitle[] = "ZEL Calculator";

enum Control : int {
    kEvaluate = 1, kTape = 1002, kClearButton = 1003, kToFull = 1017, kInput = 1021, kDigit7 = 1022,
    kResultRepr = 1026, kResult = 1045, kRegisterView = 1048, kMS = 1061, kMC = 1065, kMDivide = 1074,
    kToMinimal = 1067, kRegisterA = 1139,
};
enum Command : UINT { kExit = 32771, kTapeCopy = 32859, kTapeClear = 32856, kDigitGrouping = 32928 };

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

}  // namespace calcwindow
