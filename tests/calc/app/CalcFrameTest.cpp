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

namespace {

// A point of an edit control on the screen: over its character index, or
// right of its text with index -1.
POINT EditPoint(HWND edit, int index) {
    RECT client;
    GetClientRect(edit, &client);
    POINT p = {client.right - 4, client.bottom / 2};
    if (index >= 0) {
        const LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        p = POINT{static_cast<short>(LOWORD(at)) + 2, static_cast<short>(HIWORD(at)) + 6};
    }
    ClientToScreen(edit, &p);
    return p;
}

}  // namespace

TEST_F(CalcFrame, TextIsDraggedOutOfAndIntoEachEditOfTheFullWindow) {
    Start(Quiet());
    EXPECT_EQ(EvaluateText("5*5"), "25");
    struct Case {
        int from;
        const char* fromText;   // null: as it is
        int start, end;         // the dragged selection
        int to;
        const char* toText;
        int at;                 // the drop point's index in the target, -1 right of its text
        WORD key;
        const char* source;     // the texts afterwards
        const char* target;
    } cases[] = {
        {kInput, "12+34", 3, 5, kRegisterView, "7", 0, 0, "12+", "347"},        // a move out of the input box
        // The register view commits when it loses the focus to the drop, and
        // the input box is evaluated then: it starts empty.
        {kRegisterView, "347", 0, 2, kInput, "", -1, VK_CONTROL, "347", "34"},   // a copy out of the register view
        {kResult, nullptr, 0, 2, kInput, "1+", -1, VK_CONTROL, "25", "1+25"},   // a copy out of the result view
        {kInput, "ab cd", 0, 2, kInput, "ab cd", -1, 0, " cdab", " cdab"},     // a move within the input box
    };
    for (const Case& c : cases) {
        if (c.fromText != nullptr) SetText(Item(c.from), c.fromText);
        if (c.to != c.from) SetText(Item(c.to), c.toText);
        // As a user does: click into the control, select, drag.
        SetForegroundWindow(m_window);
        ClickMouse(EditPoint(Item(c.from), -1));
        SendMessageA(Item(c.from), EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        DragMouse(EditPoint(Item(c.from), c.start), EditPoint(Item(c.to), c.at), c.key);
        EXPECT_TRUE(Eventually([&] { return ItemText(c.from) == c.source && ItemText(c.to) == c.target; }, 3000))
            << c.from << " -> " << c.to << ": " << ItemText(c.from) << " / " << ItemText(c.to);
        Screenshot("calc-dragged", {m_window});
    }
    Exit();
}

TEST_F(CalcFrame, TextIsMovedAndCopiedWithinTheMinimalWindowsInputBox) {
    Start(Quiet("<MainWnd Appearance=\"1\"/>"), true);
    struct Case {
        WORD key;
        const char* text;   // afterwards, from "ab cd" with "ab" dragged right of "cd"
    } cases[] = {{0, " cdab"}, {VK_CONTROL, "ab cdab"}};
    for (const Case& c : cases) {
        Type("ab cd");
        SetForegroundWindow(m_window);
        ClickMouse(EditPoint(Item(kInput), -1));
        SendMessageA(Item(kInput), EM_SETSEL, 0, 2);
        DragMouse(EditPoint(Item(kInput), 0), EditPoint(Item(kInput), -1), c.key);
        EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == c.text; }, 3000)) << c.key << ": " << ItemText(kInput);
        DWORD start = 0, end = 0;
        SendMessageA(Item(kInput), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(std::string(c.text).substr(start, end - start), "ab") << "the dropped text is selected";
    }
    Screenshot("calc-minimal-dragged", {m_window});
    Exit();
}

TEST_F(CalcFrame, CtrlShortcutsOfTheFullWindow) {
    Start(Quiet());
    auto checked = [&](int id) { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    struct Case {
        const char* typed;   // into the input box first, when not null
        WORD key;            // with Ctrl
        std::function<bool()> done;
        const char* what;
    } cases[] = {
        {"6*7", 'M', [&] { return ItemText(kRegisterView) == "42"; }, "M stores in the register"},
        {"8", VK_OEM_PLUS, [&] { return ItemText(kRegisterView) == "50"; }, "+ adds to it"},
        {"10", VK_OEM_MINUS, [&] { return ItemText(kRegisterView) == "40"; }, "- subtracts from it"},
        {nullptr, '2', [&] { return checked(kRegisterA + 1) && ItemText(kRegisterView) == "0"; }, "2 selects b"},
        {nullptr, '0', [&] { return checked(kRegisterA + 9); }, "0 selects the tenth, r"},
        {"1+1", 'N', [&] { return ItemText(kInput).empty(); }, "N clears the input box"},
    };
    for (const Case& c : cases) {
        if (c.typed != nullptr) Type(c.typed);
        Chord({VK_CONTROL, c.key});
        EXPECT_TRUE(Eventually(c.done, 3000)) << c.what << ": " << ItemText(kRegisterView) << " / " << ItemText(kInput);
    }
    Exit();
}
