// The calculator's windows driven as a user drives them: texts typed into
// the input box, buttons clicked, keys pressed, menus' commands sent; the
// result view, the tape, the registers and "Settings.xml" read back.
#include "CalcWindowDriver.h"
#include "ClipboardPut.h"
#include "ConverterResource.h"
#include "GraphResource.h"

#include <cstdlib>

using namespace calcwindow;

namespace {

const int kRegisterRepr = IDC_REGISTER_REPR;
const char kMenuClass[] = "#32768";

// The main window with its representation buttons driven through their menus.
class ReprWindow : public CalcWindow {
protected:
    // Opens the button's menu and sends the keys of a choice (mnemonics, then
    // Down or Up presses and Enter), then Escape to close whatever stays open.
    void ChooseRepresentation(int button, const char* keys, int downs = 0) {
        PostMessageA(Item(button), BM_CLICK, 0, 0);
        ASSERT_NE(WaitForWindow(m_app->Id(), kMenuClass, "", 10000), nullptr) << "no representation menu";
        if (std::getenv("ZEL_SHOT_DIR")) Sleep(500);
        for (const char* k = keys; *k; ++k)
            AfterMenuKey([&] { PostMessageA(m_window, WM_CHAR, static_cast<unsigned char>(*k), 1); });
        for (int i = 0; i < std::abs(downs); ++i)   // negative: Up presses
            AfterMenuKey([&] { PostMessageA(m_window, WM_KEYDOWN, downs > 0 ? VK_DOWN : VK_UP, 1); });
        if (downs != 0) AfterMenuKey([&] { PostMessageA(m_window, WM_KEYDOWN, VK_RETURN, 1); });
        for (int i = 0; i < 3 && WaitForWindow(m_app->Id(), kMenuClass, "", 300) != nullptr; ++i)
            PostMessageA(m_window, WM_KEYDOWN, VK_ESCAPE, 1);
        ASSERT_TRUE(Eventually([&] { return WaitForWindow(m_app->Id(), kMenuClass, "", 0) == nullptr; }));
        SendMessageA(m_window, WM_NULL, 0, 0);   // the choice applied
    }
    static int Count(const std::string& text, const std::string& piece) {
        int n = 0;
        for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(CalcWindow, EvaluationRoadShowsResultsLogsThemAndReportsErrors) {
    Start(Quiet("<Tape Save=\"1\"/>"));
    EXPECT_EQ(EvaluateText("1/3"), "0.3333333333");
    EXPECT_EQ(ItemText(kInput), "") << "the box is cleared after an evaluation";
    EXPECT_EQ(EvaluateText("1000*1000"), "1 000 000");
    EXPECT_EQ(EvaluateText("2*(3+4"), "14");
    EXPECT_EQ(TapeText(), "1/3 = 0.3333333333\r\n1000*1000 = 1 000 000\r\n2*(3+4) = 14\r\n");
    Screenshot("calc-full", {m_window});

    // "=" again without an edit evaluates nothing.
    Click(kEvaluate);
    Sleep(300);
    EXPECT_EQ(TapeText(), "1/3 = 0.3333333333\r\n1000*1000 = 1 000 000\r\n2*(3+4) = 14\r\n");

    // A stray ")" is selected and reported; nothing else changes.
    Type("2*3)+(4");
    Click(kEvaluate);
    EXPECT_EQ(ErrorBoxText(), "Unexpected ')'");
    DWORD start = 0, end = 0;
    SendMessageA(Item(kInput), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 4u);
    EXPECT_EQ(ItemText(kResult), "14");
    Type("sin(");
    Click(kEvaluate);
    EXPECT_NE(ErrorBoxText(), "<no box>") << "a syntax error is shown";
    EXPECT_EQ(ItemText(kInput), "sin()") << "the text stays for correction, completed";
    // A character outside the language is named, never dropped.
    Type("3\xB2");
    Click(kEvaluate);
    EXPECT_EQ(ErrorBoxText(), "Invalid expression\r\nUnknown character '\xB2'");
    EXPECT_EQ(ItemText(kInput), "3\xB2");

    // Keypad: the digit replaces the selection; "@" types the degree sign.
    Type("12345");
    SendMessageA(Item(kInput), EM_SETSEL, 2, 3);
    Click(kDigit7);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == "12745"; })) << ItemText(kInput);
    PostMessageA(Item(kInput), WM_CHAR, '@', 1);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput).find('\xB0') != std::string::npos; }));

    // Digit grouping off re-formats the result view at once.
    EvaluateText("1000*1000");
    PostMessageA(m_window, WM_COMMAND, kDigitGrouping, 0);
    EXPECT_TRUE(Eventually([&] { return ItemText(kResult) == "1000000"; })) << ItemText(kResult);

    Exit();
    const std::string saved = m_folder.ReadSettings();
    EXPECT_NE(saved.find("<Line>1/3 = 0.3333333333</Line>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<DigitGrouping On=\"0\"/>"), std::string::npos);
}

TEST_F(CalcWindow, NonIntegerResultLeavesHexadecimalAndTheTapeComesBack) {
    Start(Quiet("<Represent Result=\"32780\"/><InputBox Mode=\"2\"/><Tape Save=\"1\"><Line>7 = 7</Line></Tape>"));
    EXPECT_EQ(ItemText(kResultRepr), "Hex");
    EXPECT_EQ(TapeText(), "7 = 7\r\n") << "the kept history is shown again";
    EXPECT_EQ(EvaluateText("4101"), "10 05");
    EXPECT_EQ(ItemText(kInput), "4101") << "put back in decimal, not as another number";
    EXPECT_EQ(EvaluateText("0.5"), "0.5");
    EXPECT_EQ(ItemText(kResultRepr), "Dec");
    EXPECT_EQ(ItemText(kInput), "0.5");
    PostMessageA(Item(kTape), WM_COMMAND, kTapeClear, 0);
    EXPECT_TRUE(Eventually([&] { return TapeText() == "\r\n"; }));
    Exit();
    const std::string saved = m_folder.ReadSettings();
    EXPECT_NE(saved.find("Result=\"32779\""), std::string::npos);
    EXPECT_EQ(saved.find("<Line>"), std::string::npos) << "a cleared tape keeps nothing";
}

TEST_F(CalcWindow, RegistersAndMemoryCommands) {
    Start(Quiet());
    // MS stores the evaluated input in register a.
    Type("6*7");
    Click(kMS);
    EXPECT_TRUE(Eventually([&] { return ItemText(kRegisterView) == "42"; })) << ItemText(kRegisterView);
    EXPECT_NE(TapeText().find("a = 42 = 42"), std::string::npos);

    // Register b, typed into the register view and committed with Enter.
    Click(kRegisterA + 1);
    EXPECT_TRUE(Eventually([&] { return ItemText(kRegisterView) == "0"; }));
    SendMessageA(Item(kRegisterView), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("5"));
    Key(kRegisterView, VK_RETURN);
    EXPECT_TRUE(Eventually([&] { return TapeText().find("b = 5 = 5") != std::string::npos; })) << TapeText();

    // M / by a zero result reports the division and leaves the register.
    Type("0");
    Click(kMDivide);
    EXPECT_EQ(ErrorBoxText(), "Divide by zero: the function cannot be evaluated.");
    EXPECT_EQ(ItemText(kRegisterView), "5");

    // A failed evaluation stops M /: no stale result reaches the register.
    Type("2*3)");
    Click(kMDivide);
    EXPECT_EQ(ErrorBoxText(), "Unexpected ')'");
    EXPECT_EQ(ItemText(kRegisterView), "5");

    // Registers are read by expressions; MC clears.
    EXPECT_EQ(EvaluateText("a+b"), "47");
    const std::string before = TapeText();
    Click(kMC);
    EXPECT_TRUE(Eventually([&] { return ItemText(kRegisterView) == "0"; }));
    EXPECT_TRUE(Eventually([&] { return TapeText().find("b = 0 = 0") != std::string::npos; }));
    Exit();
    // a = 42, b = 0: the stored images of the registers.
    EXPECT_NE(m_folder.ReadSettings().find("Content=\"ACoAAAAAAAAA=32779,AAAAAAAAAAAA=32779,"), std::string::npos)
        << m_folder.ReadSettings();
}

TEST_F(CalcWindow, MinimalWindowEvaluatesInPlaceAndSwitches) {
    Start(Quiet("<MainWnd Appearance=\"1\"/>"), true);
    Type("1/3");
    Key(kInput, VK_RETURN);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == "0.333333333333"; })) << ItemText(kInput);
    DWORD start = 1, end = 0;
    SendMessageA(Item(kInput), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 14u);
    Type("");
    Key(kInput, VK_RETURN);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == "0"; })) << ItemText(kInput);
    Type("2*(3");
    Key(kInput, VK_RETURN);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == "6"; })) << ItemText(kInput);
    Screenshot("calc-minimal", {m_window});
    Type("{1/3,2/3,1/3,2/3,1/3,2/3,1/3,2/3,1/3,2/3,1/3,2/3,1/3,2/3,1/3,2/3,1/3,2/3}");
    Key(kInput, VK_RETURN);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput).size() > 200; })) << "a long vector is shown whole";

    Click(kToFull);
    ASSERT_TRUE(WaitWindowGone(m_window, 10000));
    m_window = WaitForWindow(m_app->Id(), kDialogClass, kTitle, 10000);
    ASSERT_NE(m_window, nullptr);
    EXPECT_NE(Item(kToMinimal), nullptr);
    Exit();
    EXPECT_NE(m_folder.ReadSettings().find("Appearance=\"0\""), std::string::npos);
}

TEST_F(CalcWindow, LongEvaluationStopsAndExitWaitsForIt) {
    Start(Quiet());
    Type("sumn(1/n,1,100000000)");
    Click(kEvaluate);
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate).find("Stop") != std::string::npos; }));
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate) == "Stop"; }, 3000)) << "the caption alternates";
    Click(kEvaluate);
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate) == "="; }));
    EXPECT_EQ(ItemText(kResult), "0") << "a stopped evaluation shows nothing";
    EXPECT_EQ(HWND(nullptr), WaitForWindow(m_app->Id(), kDialogClass, "Error", 300));

    // Leaving during an evaluation stops it first, then ends the program.
    Type("sumn(1/n,1,100000000)");
    Click(kEvaluate);
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate).find("Stop") != std::string::npos; }));
    PostMessageA(m_window, WM_COMMAND, kExit, 0);
    EXPECT_TRUE(m_app->WaitForExit(15000));
}

// A change of the register view's representation never changes the register:
// the reformatted text is not taken as typed, on leaving the register or after.
TEST_F(ReprWindow, RegisterRepresentationNeverChangesItsValue) {
    Start(Quiet());
    const struct {
        const char* value;
        const char* keys;
        int downs;
        const char* caption;
        const char* shown;
    } cases[] = {
        {"5", "b", 0, "Bin", "101"},
        {"255", "h", 0, "Hex", "ff"},
        {"8", "o", 0, "Oct", "10"},
        {"1.5", "", 5, "DMS", "1\xB0" "30'00\""},
        {"2.5", "f0", 0, "Fix0", "3"},
    };
    for (const auto& c : cases) {
        Step(c.caption);
        Type(c.value);
        Click(kMS);
        ASSERT_TRUE(Eventually([&] { return ItemText(kRegisterView) == c.value; })) << ItemText(kRegisterView);
        const std::string tape = TapeText();
        ChooseRepresentation(kRegisterRepr, c.keys, c.downs);
        EXPECT_EQ(ItemText(kRegisterRepr), c.caption);
        EXPECT_EQ(ItemText(kRegisterView), c.shown);
        if (std::string(c.caption) == "Bin") Screenshot("calc-register-bin", {m_window});
        Click(kRegisterA + 1);
        EXPECT_TRUE(Eventually([&] { return ItemText(kRegisterView) == "0"; }));
        Click(kRegisterA);
        EXPECT_TRUE(Eventually([&] { return ItemText(kRegisterView) == c.shown; })) << ItemText(kRegisterView);
        EXPECT_EQ(TapeText(), tape) << "no register line for a new representation";
        ChooseRepresentation(kRegisterRepr, "d");
        EXPECT_EQ(ItemText(kRegisterView), c.value) << c.caption;
    }
    // An edit typed before the representation changes is taken as typed.
    SendMessageA(Item(kRegisterView), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("7"));
    ChooseRepresentation(kRegisterRepr, "b");
    EXPECT_EQ(ItemText(kRegisterView), "111");
    EXPECT_EQ(Count(TapeText(), "a = 7 = 7"), 1) << TapeText();
    ChooseRepresentation(kRegisterRepr, "d");
    Exit();
    // a = 7 in decimal: its stored image and code.
    EXPECT_NE(m_folder.ReadSettings().find("Content=\"AAcAAAAAAAAA=32779,"), std::string::npos)
        << m_folder.ReadSettings();
}

// The result view's representation button re-formats the result; a value the
// code cannot show switches it to decimal and is logged; every caption reads
// whole on the narrow button; small values keep their digits.
TEST_F(ReprWindow, ResultRepresentationButtonAndValuesItCannotShow) {
    Start(Quiet("<Represent Result=\"33092\"/><Tape Save=\"0\"/>"));
    EXPECT_EQ(ItemText(kResultRepr), "DMS");
    EXPECT_EQ(EvaluateText("3+4i"), "3 + 4i");
    EXPECT_EQ(ItemText(kResultRepr), "Dec");
    EXPECT_EQ(HWND(nullptr), WaitForWindow(m_app->Id(), kDialogClass, "Error", 300));
    EXPECT_EQ(TapeText(), "3+4i = 3 + 4i\r\n");

    EXPECT_EQ(EvaluateText("255"), "255");
    const std::string tape = TapeText();
    const struct {
        const char* keys;
        int downs;
        const char* caption;
        const char* shown;
    } choices[] = {
        {"h", 0, "Hex", "ff"},
        {"", 5, "DMS", "255\xB0" "00'00\""},
        {"s", -1, "Scn30", "255"},   // the submenu's last item
        {"f", -1, "Fix30", "255"},
        {"d", 0, "Dec", "255"},
    };
    for (const auto& c : choices) {
        ChooseRepresentation(kResultRepr, c.keys, c.downs);
        EXPECT_EQ(ItemText(kResultRepr), c.caption);
        EXPECT_EQ(ItemText(kResult), c.shown) << c.caption;
        const std::string shot = std::string("calc-result-") + c.caption;
        Screenshot(shot.c_str(), {m_window});
    }
    EXPECT_EQ(TapeText(), tape) << "a representation is no evaluation";

    EXPECT_EQ(EvaluateText("1/149597870700"), "6.6845871223e-12");
    EXPECT_EQ(EvaluateText("5/10^11"), "5e-11");
    EXPECT_EQ(EvaluateText("1/1024^3"), "9.3132257462e-10");
}

// The result view is read only: text dragged onto it is refused, so "Copy
// result" copies the result; the input box and register view take drops.
TEST_F(CalcWindow, ResultViewTakesNoDrops) {
    Start(Quiet());
    EXPECT_EQ(EvaluateText("34"), "34");
    EXPECT_EQ(GetPropA(Item(kResult), "OleDropTargetInterface"), nullptr);
    EXPECT_NE(GetPropA(Item(kInput), "OleDropTargetInterface"), nullptr);
    EXPECT_NE(GetPropA(Item(kRegisterView), "OleDropTargetInterface"), nullptr);
}

namespace {

// Lines copied elsewhere (the program editor's CR LF).
const char kTwoLines[] = "1+2\r\n*3";
const char kJoined[] = "1+2 *3";

}  // namespace

// A one-line box keeps pasted lines whole, their breaks read as blanks:
// "1+2" over "*3" is 1+2 *3, that is 7, not the first line's 3. The paste
// button, Ctrl+V and every box of the other windows that takes an expression.
TEST_F(CalcWindow, PastedLinesAreJoinedNotCut) {
    Start(Quiet());
    ASSERT_TRUE(PutOnClipboard(kTwoLines));
    Click(IDC_PASTE);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == kJoined; })) << ItemText(kInput);
    Click(kEvaluate);
    EXPECT_TRUE(Eventually([&] { return ItemText(kResult) == "7"; })) << ItemText(kResult);

    Type("");
    SetFocus(Item(kInput));
    Chord({VK_CONTROL, 'V'});
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == kJoined; })) << ItemText(kInput);

    SendMessageA(Item(kRegisterView), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    SendMessageA(Item(kRegisterView), WM_PASTE, 0, 0);
    EXPECT_EQ(ItemText(kRegisterView), kJoined);
    Key(kRegisterView, VK_RETURN);
    EXPECT_TRUE(Eventually([&] { return TapeText().find("a = 7 = 7") != std::string::npos; })) << TapeText();

    // The windows opened from the menu: each box gets the lines whole.
    const struct {
        UINT command;
        const char* caption;
        int box;
    } boxes[] = {
        {ID_CONVERT_LENGTH, "Length units converter", IDC_UNIT_EDIT_0},
        {ID_GRAPH, "Function graph", IDC_GRAPH_F1},
        {ID_GRAPH, "Function graph", IDC_XMAX},
        {ID_SOLVER, "Visual equation solver", IDC_SOLVER_EQUATION},
        {ID_SOLVER, "Visual equation solver", IDC_XMIN},
        {ID_CUSTOMIZE_CONSTANTS, "Constants", 0},   // its editor's name and value
    };
    for (const auto& b : boxes) {
        Step(b.caption);
        Command(b.command);
        HWND window = WaitForWindow(m_app->Id(), kDialogClass, b.caption, 10000);
        ASSERT_NE(window, nullptr) << b.caption;
        std::vector<std::pair<HWND, int>> fields = {{window, b.box}};
        HWND editor = nullptr;
        if (b.box == 0) {
            PostMessageA(GetDlgItem(window, IDC_NEW_OBJECT), BM_CLICK, 0, 0);
            editor = WaitForWindow(m_app->Id(), kDialogClass, "Constant", 10000);
            ASSERT_NE(editor, nullptr);
            fields = {{editor, IDC_OBJECT_NAME}, {editor, IDC_OBJECT_VALUE}};
        }
        for (const auto& [dialog, id] : fields) {
            ASSERT_TRUE(PutOnClipboard(kTwoLines));   // the tape's copy replaced it
            HWND box = GetDlgItem(dialog, id);
            SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            SendMessageA(box, WM_PASTE, 0, 0);
            EXPECT_EQ(Text(box), kJoined) << b.caption << " " << id;
        }
        if (editor != nullptr) {
            Screenshot("constant-pasted", {editor});
            PostMessageA(editor, WM_COMMAND, IDCANCEL, 0);
            ASSERT_TRUE(WaitWindowGone(editor, 5000));
        }
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitWindowGone(window, 5000)) << b.caption;
    }
    Exit();
}

// A value typed into the register view is taken before the window ends, as
// "=" takes it: by a mode switch (Ctrl+F) and by leaving the program. One
// that cannot be read is reported and the window stays for its correction.
TEST_F(CalcWindow, TypedRegisterValueIsTakenBeforeTheWindowEnds) {
    Start(Quiet("<Tape Save=\"1\"/>"));
    Click(kRegisterA + 1);
    // B selected (a sent text would overtake the posted click).
    ASSERT_TRUE(Eventually([&] { return SendMessageA(Item(kRegisterA + 1), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    SendMessageA(Item(kRegisterView), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("42"));
    SwitchWindow([&] { Chord({VK_CONTROL, 'F'}); }, true);
    SwitchWindow([&] { Chord({VK_CONTROL, 'F'}); }, false);
    EXPECT_NE(TapeText().find("b = 42 = 42"), std::string::npos) << TapeText();
    Click(kRegisterA + 1);
    EXPECT_TRUE(Eventually([&] { return ItemText(kRegisterView) == "42"; })) << ItemText(kRegisterView);

    SendMessageA(Item(kRegisterView), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2*3)"));
    Command(ID_VIEW_MINIMAL);
    EXPECT_EQ(ErrorBoxText(), "Unexpected ')'");
    Sleep(300);
    EXPECT_TRUE(IsWindow(m_window)) << "the window stays for the correction";
    EXPECT_EQ(ItemText(kRegisterView), "2*3)");

    // "=" with the failed edit still there asks; discarded, the register shows
    // its value again and the evaluation goes on.
    Type("sumn(1/n,1,100000000)");
    Click(kEvaluate);
    EXPECT_NE(BoxText("Register edit", IDYES), "<no box>");
    // A switch asked for during a long computation stops it, then takes the edit.
    ASSERT_TRUE(Eventually([&] { return ItemText(kEvaluate).find("Stop") != std::string::npos; }));
    SendMessageA(Item(kRegisterView), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("8"));
    SwitchWindow([&] { Command(ID_VIEW_MINIMAL); }, true);
    SwitchWindow([&] { Command(ID_VIEW_FULL); }, false);
    EXPECT_NE(TapeText().find("b = 8 = 8"), std::string::npos) << TapeText();

    Click(kRegisterA + 1);
    ASSERT_TRUE(Eventually([&] { return ItemText(kRegisterView) == "8"; })) << ItemText(kRegisterView);
    SendMessageA(Item(kRegisterView), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("6*7+1"));
    Exit();
    const std::string saved = m_folder.ReadSettings();
    EXPECT_NE(saved.find("<Line>b = 43 = 43</Line>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Appearance=\"0\""), std::string::npos) << "no switch was left pending";
}

// Text typed while a long computation runs stays as the user left it; the
// tape records the expression that ran, and "=" then evaluates the new text.
TEST_F(CalcWindow, TextTypedDuringALongComputationStays) {
    Start(Quiet());
    const char kLong[] = "sumn(1/n,1,1000000)";   // about a second
    Type(kLong);
    Click(kEvaluate);
    ASSERT_TRUE(Eventually([&] { return ItemText(kEvaluate).find("Stop") != std::string::npos; }));
    Type("6*7");
    ASSERT_NE(ItemText(kEvaluate).find("Stop"), std::string::npos) << "typed while it ran";
    ASSERT_TRUE(Eventually([&] { return ItemText(kEvaluate) == "="; }, 60000));
    EXPECT_NE(TapeText().find(std::string(kLong) + " = 14.39"), std::string::npos) << TapeText();
    EXPECT_EQ(ItemText(kInput), "6*7");
    Click(kEvaluate);
    EXPECT_TRUE(Eventually([&] { return ItemText(kResult) == "42"; })) << ItemText(kResult);
    Exit();
}

// A result longer than the view shows its start after every evaluation (it
// showed nothing); the register view holding it too.
TEST_F(CalcWindow, LongResultShowsItsStart) {
    Start(Quiet());
    // Text pixels in a view: darker than its background.
    const auto textPixels = [](HWND view) {
        int dark = 0;
        for (std::uint32_t p : CaptureClient(view)) dark += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 200;
        return dark;
    };
    std::string vector = "{";
    for (int i = 1; i <= 70; ++i) vector += (i > 1 ? "," : "") + std::to_string(i) + "/7+" + std::to_string(i) + "i/3";
    vector += "}";
    for (int round = 0; round < 2; ++round) {
        EvaluateText("1");
        const std::string shown = EvaluateText(vector.c_str());
        ASSERT_GT(shown.size(), 1500u);
        EXPECT_EQ(SendMessageA(Item(kResult), EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the first character shows";
        EXPECT_TRUE(Eventually([&] { return textPixels(Item(kResult)) > 20; }, 3000)) << "the view is not blank";
        Screenshot("calc-long-result", {m_window});
    }
    Click(kMS);
    ASSERT_TRUE(Eventually([&] { return ItemText(kRegisterView).size() > 1500; }));
    EXPECT_TRUE(Eventually([&] { return textPixels(Item(kRegisterView)) > 20; }, 3000)) << "nor the register view";
    Exit();
}

// Tab and Shift+Tab move through the controls as in any dialog (Tab stayed
// in the input box); the keypad is reached and pressed from the keyboard,
// and Enter in the input box still evaluates.
TEST_F(CalcWindow, TabMovesThroughTheControls) {
    Start(Quiet());
    const auto focus = [&] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(m_window, nullptr), &info);
        return GetDlgCtrlID(info.hwndFocus);
    };
    const auto focusOn = [&](int id) {
        SendMessageA(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
        return Eventually([&] { return focus() == id; }, 3000);
    };
    // Each key, then the control it moves to.
    const auto walk = [&](std::initializer_list<WORD> chord, std::initializer_list<int> ids) {
        for (int id : ids) {
            Chord(chord);
            EXPECT_TRUE(Eventually([&] { return focus() == id; }, 3000)) << "want " << id << ", focus on " << focus();
        }
    };
    ASSERT_TRUE(focusOn(kInput));
    Type("2+3");
    SendMessageA(Item(kInput), EM_SETSEL, 3, 3);
    // Keyboard cues hidden, as for a window opened by the mouse: Tab shows them.
    SendMessageA(m_window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    SendMouse(POINT{0, 0}, 0);   // no tooltip over the button
    std::vector<std::uint32_t> plainPaste;
    ASSERT_TRUE(Eventually([&] {   // painted: two reads agree
        const std::vector<std::uint32_t> before = plainPaste;
        plainPaste = CaptureClient(Item(IDC_PASTE));
        return !plainPaste.empty() && plainPaste == before;
    }));
    const auto pasteMarked = [&] { return CaptureClient(Item(IDC_PASTE)) != plainPaste; };
    walk({VK_TAB}, {IDC_BACKSPACE, IDC_PASTE});
    EXPECT_TRUE(Eventually(pasteMarked, 3000)) << "the focus shows on the owner-drawn button";
    Screenshot("calc-tab-on-paste", {m_window});
    walk({VK_TAB}, {IDC_CLEAR, kResult, IDC_DIGIT0});
    EXPECT_TRUE(Eventually([&] { return !pasteMarked(); }, 3000)) << "the mark went with the focus";
    Screenshot("calc-tab-on-keypad", {m_window});
    Chord({VK_SPACE});   // presses the button with the focus
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == "2+30"; }, 3000)) << ItemText(kInput);

    ASSERT_TRUE(focusOn(IDC_CLEAR));
    walk({VK_SHIFT, VK_TAB}, {IDC_PASTE, IDC_BACKSPACE, kInput});
    Chord({VK_RETURN});
    EXPECT_TRUE(Eventually([&] { return ItemText(kResult) == "32"; }, 3000)) << ItemText(kResult);

    // A click on Paste hands the focus back to the input box and leaves no mark.
    RECT paste;
    GetWindowRect(Item(IDC_PASTE), &paste);
    ClickMouse(POINT{(paste.left + paste.right) / 2, (paste.top + paste.bottom) / 2});
    SendMouse(POINT{0, 0}, 0);   // no tooltip over the button
    EXPECT_TRUE(Eventually([&] { return focus() == kInput; }, 3000)) << "focus on " << focus();
    EXPECT_TRUE(Eventually([&] { return !pasteMarked(); }, 3000)) << "a mark stayed after the click";
    Screenshot("calc-after-paste-click", {m_window});
    Exit();
}
