// The frame of the calculator's windows driven as a user drives it: the
// main menu walked with the keyboard, the Ctrl shortcuts, always on top,
// help, and leaving while the program editor holds unsaved text.
#include "CalcWindowDriver.h"

#include <tuple>

using namespace calcwindow;

namespace {

const char kEditorFrameClass[] = "ZelFrameWnd";
const char kEditorViewClass[] = "ZelProgramEditorView";

bool IsTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class CalcFrame : public CalcWindow {
protected:
    // The dialog of that caption, waited for; closed again with Cancel.
    bool DialogOpens(const char* caption, DWORD milliseconds = 5000) {
        HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, caption, milliseconds);
        if (dialog == nullptr) return false;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitWindowGone(dialog, 5000)) << caption;
        return true;
    }
    // Options > Fonts > Result box, chosen from the keyboard; true when the font dialog opened.
    bool ResultFontOffered() {
        WalkMainMenu("ovvv>r");
        const bool opened = DialogOpens("Font", 2000);
        CloseMenus();
        return opened;
    }
};

}  // namespace

TEST_F(CalcFrame, RefusedExitLeavesNothingPendingForAModeSwitch) {
    Start(Quiet());
    Command(ID_EDITOR);
    HWND frame = WaitForWindow(m_app->Id(), kEditorFrameClass, "Program Editor", 20000);
    ASSERT_NE(frame, nullptr);
    HWND view = FindWindowExA(frame, nullptr, kEditorViewClass, nullptr);
    ASSERT_NE(view, nullptr);
    for (char c : std::string("x = 1")) SendMessageA(view, WM_CHAR, static_cast<unsigned char>(c), 1);

    Command(ID_APP_EXIT_CMD);
    EXPECT_NE(BoxText("Program editor", IDCANCEL), "<no box>");
    SwitchWindow([&] { Command(ID_VIEW_MINIMAL); }, true);
    EXPECT_FALSE(m_app->WaitForExit(1000)) << "the refused exit stays refused";
    EXPECT_TRUE(IsWindow(frame)) << "the unsaved text is still there";

    Command(ID_APP_EXIT_CMD);
    EXPECT_NE(BoxText("Program editor", IDNO), "<no box>");
    EXPECT_TRUE(m_app->WaitForExit(15000));
}

TEST_F(CalcFrame, CtrlShortcutsOpenTheTools) {
    Start(Quiet());
    for (const auto& [key, caption] : {std::tuple<WORD, const char*>('G', "Function graph"),
                                       std::tuple<WORD, const char*>('E', "Visual equation solver")}) {
        Chord({VK_CONTROL, key});
        EXPECT_TRUE(DialogOpens(caption)) << caption;
    }
    Exit();
}

TEST_F(CalcFrame, CtrlShortcutsOfBothWindows) {
    Start(Quiet());
    EXPECT_EQ(EvaluateText("1000*1000"), "1 000 000");
    Chord({VK_CONTROL, 'D'});
    EXPECT_TRUE(Eventually([&] { return ItemText(kResult) == "1000000"; })) << ItemText(kResult);
    SwitchWindow([&] { Chord({VK_CONTROL, 'F'}); }, true);
    SwitchWindow([&] { Chord({VK_CONTROL, 'F'}); }, false);
    Exit();
    EXPECT_NE(m_folder.ReadSettings().find("<DigitGrouping On=\"0\"/>"), std::string::npos);
}

TEST_F(CalcFrame, EveryWayToAlwaysOnTopSetsTheWindowOnTop) {
    Start(Quiet());
    const std::tuple<const char*, std::function<void()>> ways[] = {
        {"menu", [&] { Command(ID_TOPMOST); }},
        {"pin button", [&] { Click(kTopmostPin); }},
        {"Ctrl+T", [&] { Chord({VK_CONTROL, 'T'}); }},
    };
    for (const auto& [way, toggle] : ways) {
        ASSERT_FALSE(IsTopmost(m_window)) << way;
        toggle();
        EXPECT_TRUE(Eventually([&] { return IsTopmost(m_window); }, 3000)) << way << " switches it on";
        toggle();
        EXPECT_TRUE(Eventually([&] { return !IsTopmost(m_window); }, 3000)) << way << " switches it off";
    }
    Command(ID_TOPMOST);
    EXPECT_TRUE(Eventually([&] { return IsTopmost(m_window); }, 3000));
    Screenshot("calc-topmost", {m_window});
    // The window that follows a mode switch is on top from its start.
    SwitchWindow([&] { Command(ID_VIEW_MINIMAL); }, true);
    EXPECT_TRUE(IsTopmost(m_window));
    Exit();
}

TEST_F(CalcFrame, FullWindowFontsAreGrayedOnlyInTheMinimalWindow) {
    Start(Quiet());
    EXPECT_TRUE(ResultFontOffered()) << "full window at start";
    SwitchWindow([&] { Command(ID_VIEW_MINIMAL); }, true);
    EXPECT_FALSE(ResultFontOffered()) << "minimal window: the result view is not there";
    SwitchWindow([&] { Command(ID_VIEW_FULL); }, false);
    EXPECT_TRUE(ResultFontOffered()) << "full window after the minimal one";
    Exit();
}

TEST_F(CalcFrame, HelpWithoutItsFileSaysWhichFileItLookedFor) {
    Start(Quiet());
    std::filesystem::path help = m_folder.Exe();
    help.replace_extension(".chm");
    const std::string expected = "The help file was not found:\r\n" + help.string();
    const std::tuple<const char*, std::function<void()>> ways[] = {
        {"Help > Help", [&] { Command(ID_HELP_CMD); }},
        {"? button", [&] { Click(kHelpButton); }},
    };
    for (const auto& [way, ask] : ways) {
        ask();
        EXPECT_EQ(BoxText("Help", IDOK), expected) << way;
    }
    Exit();
}
