// The calculator's windows driven as a user drives them: texts typed into
// the input box, buttons clicked, keys pressed, menus' commands sent; the
// result view, the tape, the registers and "Settings.xml" read back.
#include "CalcWindowDriver.h"

using namespace calcwindow;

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
