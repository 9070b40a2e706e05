// The calculator's programs as a user meets them: the program folder read
// when the menu opens, programs run from the program menu's commands, a
// program that runs on while the window answers, stopping it, leaving during
// it, a program's error box, and deleting a program through the chooser and
// the question.
#include "CalcWindowDriver.h"
#include "ScriptingResource.h"

#include <cstdlib>
#include <fstream>

using namespace calcwindow;

namespace {

const UINT kFirstProgram = ID_FIRST_PROGRAM, kDeleteProgram = ID_DELETE_PROGRAM;
const int kProgramList = IDC_PROGRAM_LIST;

// A program that leaves a file of that name in the calculator's folder.
std::string VBScriptMarking(const char* file) {
    return std::string("CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"") + file + "\").Close\r\n";
}
std::string JScriptMarking(const char* file) {
    return std::string("new ActiveXObject('Scripting.FileSystemObject').CreateTextFile('") + file + "').Close();\r\n";
}

struct Search {
    DWORD process;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindOtherDialog(HWND window, LPARAM data) {
    Search* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (process != search->process || window == search->except || !IsWindowVisible(window) ||
        std::string(name) != "#32770")
        return TRUE;
    search->found = window;
    return FALSE;
}

class Programs : public CalcWindow {
protected:
    void WriteProgram(const char* name, const std::string& text) {
        std::filesystem::create_directories(m_folder.Path("Programs"));
        std::ofstream(m_folder.Path("Programs") / name, std::ios::binary) << text;
    }
    void Command(UINT id) { PostMessageA(m_window, WM_COMMAND, id, 0); }
    bool Marked(const char* file) const {
        return Eventually([&] { return m_folder.Exists(file); }, 10000);
    }
    // Waits for a dialog of the calculator other than its main window.
    HWND OtherDialog(DWORD milliseconds = 10000) {
        Search search = {m_app->Id(), m_window, nullptr};
        Eventually([&] {
            search.found = nullptr;
            EnumWindows(FindOtherDialog, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        }, milliseconds);
        return search.found;
    }
    bool ShowsStop() const { return ItemText(kEvaluate).find("Stop") != std::string::npos; }
    // A program started from the menu shows Stop at once; "=" comes back when it has ended.
    bool ProgramEnded() const {
        return Eventually([&] { return ItemText(kEvaluate) == "="; });
    }
    // The window answers a message within a second (a hung one does not).
    bool Answers() const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(m_window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
    }
    // Time to take a screenshot of an open dialog (ZEL_PROGRAMS_SHOW_SECONDS).
    void PauseForScreenshot() {
        if (const char* seconds = std::getenv("ZEL_PROGRAMS_SHOW_SECONDS")) Sleep(1000 * std::atoi(seconds));
    }
};

}  // namespace

TEST_F(Programs, MenuCommandsRunTheProgramsInNameOrder) {
    WriteProgram("b.js", JScriptMarking("ran-b.txt"));
    WriteProgram("a.vbs", VBScriptMarking("ran-a.txt"));
    WriteProgram("c.txt", VBScriptMarking("ran-c.txt"));
    WriteProgram("Test.VBS", VBScriptMarking("ran-test.txt"));
    Start(Quiet());
    // Byte order: Test.VBS, a.vbs, b.js, c.txt.
    Command(kFirstProgram + 1);
    EXPECT_TRUE(Marked("ran-a.txt"));
    EXPECT_TRUE(ProgramEnded());
    Command(kFirstProgram + 2);
    EXPECT_TRUE(Marked("ran-b.txt"));
    EXPECT_TRUE(ProgramEnded());
    Command(kFirstProgram);
    EXPECT_TRUE(Marked("ran-test.txt")) << "an upper-case extension still names the language";
    EXPECT_TRUE(ProgramEnded());
    Command(kFirstProgram + 3);   // neither language: nothing runs, nothing is shown
    Command(kFirstProgram + 4);   // no such program
    SendMessageA(m_window, WM_NULL, 0, 0);
    EXPECT_EQ(OtherDialog(1000), nullptr);
    EXPECT_FALSE(m_folder.Exists("ran-c.txt"));
}

// A program copied into the folder while the calculator runs is in the menu
// the next time it opens.
TEST_F(Programs, MenuShowsProgramsAddedMeanwhile) {
    Start(Quiet());
    WriteProgram("late.vbs", VBScriptMarking("ran-late.txt"));
    WalkMenu([&] { Click(IDC_RUN); }, "v\n");
    EXPECT_TRUE(Marked("ran-late.txt"));
    EXPECT_TRUE(ProgramEnded());
}

// A program that never ends leaves the window answering: it repaints and
// takes text, "=" is the program's Stop button and evaluates nothing, the
// registers wait; Stop ends the program, and the window evaluates again.
TEST_F(Programs, RunawayProgramLeavesTheWindowAnsweringAndStops) {
    // Wine's engines have no interrupt: this loop ends at its next call to the calculator.
    WriteProgram("loop.vbs", "n = 0\r\nDo\r\nn = n + 1\r\nx = sinh(1)\r\nLoop\r\n");
    Start(Quiet());
    Command(kFirstProgram);
    ASSERT_TRUE(Eventually([&] { return ShowsStop(); })) << ItemText(kEvaluate);
    EXPECT_TRUE(Answers());
    Type("2+3");
    EXPECT_EQ(ItemText(kInput), "2+3");
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    EXPECT_TRUE(Answers());
    Screenshot("program-running", {m_window});
    PostMessageA(m_window, WM_COMMAND, kMS, 0);   // waits for the program
    EXPECT_TRUE(Answers());

    Click(kEvaluate);   // Stop
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate) == "="; })) << ItemText(kEvaluate);
    EXPECT_EQ(TapeText().find("2+3"), std::string::npos) << "Stop evaluated the box";
    EXPECT_EQ(OtherDialog(1000), nullptr) << "a stopped program shows no error";
    EXPECT_EQ(EvaluateText("2+3"), "5");
    // The program starts again after its stop, and Enter in the box stops it too.
    Command(kFirstProgram);
    ASSERT_TRUE(Eventually([&] { return ShowsStop(); }));
    PostMessageA(m_window, WM_CALC_EVALUATE, 0, 0);
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate) == "="; }));
}

// Leaving while a program runs asks first; No keeps both, Yes stops the
// program and leaves with the registers and the tape saved.
TEST_F(Programs, LeavingDuringAProgramAsksStopsItAndSaves) {
    WriteProgram("loop.vbs", "n = 0\r\nDo\r\nn = n + 1\r\nLoop\r\n");   // calls nothing of the calculator's
    Start(Quiet("<Tape Save=\"1\"/>"));
    EXPECT_EQ(EvaluateText("b=7"), "7");
    Command(kFirstProgram);
    ASSERT_TRUE(Eventually([&] { return ShowsStop(); }));
    const char kQuestion[] = "A program is running. Stop it and exit?";
    // The calculator away from the middle of the screen: the question comes over it.
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT calculator;
    ASSERT_TRUE(Eventually([&] { return GetWindowRect(m_window, &calculator) && calculator.left == 0; }));
    Command(kExit);
    HWND box = WaitForWindow(m_app->Id(), kDialogClass, "Confirm", 10000);
    ASSERT_NE(box, nullptr);
    RECT boxRect;
    GetWindowRect(box, &boxRect);
    const POINT middle = {(boxRect.left + boxRect.right) / 2, (boxRect.top + boxRect.bottom) / 2};
    EXPECT_TRUE(PtInRect(&calculator, middle)) << "the box's middle " << middle.x << "," << middle.y
                                               << " lies outside the calculator";
    Screenshot("stop-and-exit-over-the-calculator", {m_window, box});
    EXPECT_EQ(BoxText("Confirm", IDNO), kQuestion);
    EXPECT_TRUE(Answers());
    EXPECT_TRUE(ShowsStop());
    PostMessageA(m_window, WM_CLOSE, 0, 0);
    EXPECT_EQ(BoxText("Confirm", IDYES), kQuestion);
    ASSERT_TRUE(m_app->WaitForExit(20000));
    EXPECT_NE(m_folder.ReadSettings().find("b=7 = 7"), std::string::npos) << m_folder.ReadSettings();

    // The register comes back in the next run.
    m_app = std::make_unique<Process>(m_folder.Exe(), nullptr);
    m_window = WaitForWindow(m_app->Id(), kDialogClass, kTitle, 30000);
    ASSERT_NE(m_window, nullptr);
    EXPECT_EQ(EvaluateText("b"), "7");
}

TEST_F(Programs, ProgramErrorIsShownWithItsLine) {
    WriteProgram("broken.vbs", "x = 1\r\nx = gamma(\"5\")\r\n");
    Start(Quiet());
    Command(kFirstProgram);
    const HWND box = OtherDialog();
    ASSERT_NE(box, nullptr);
    const std::string text = Text(GetDlgItem(box, 0xFFFF));
    EXPECT_EQ(text.rfind("Error in program!\nLine 2, column ", 0), 0u) << text;
    EXPECT_NE(text.find("\nInvalid value type"), std::string::npos) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitWindowGone(box, 5000));
    EXPECT_TRUE(ProgramEnded());
    // The run has ended: the same program starts again.
    Command(kFirstProgram);
    const HWND again = OtherDialog();
    ASSERT_NE(again, nullptr) << "a program runs again after an error";
    PostMessageA(again, WM_COMMAND, IDOK, 0);
    WaitWindowGone(again, 5000);
    EXPECT_TRUE(ProgramEnded());
}

TEST_F(Programs, DeletingAskedThroughChooserAndQuestion) {
    WriteProgram("a.vbs", VBScriptMarking("ran-a.txt"));
    WriteProgram("b.js", JScriptMarking("ran-b.txt"));
    WriteProgram("c.vbs", VBScriptMarking("ran-c.txt"));
    Start(Quiet());
    Command(kDeleteProgram);
    const HWND chooser = WaitForWindow(m_app->Id(), kDialogClass, "Select Program", 10000);
    ASSERT_NE(chooser, nullptr);
    const HWND list = GetDlgItem(chooser, kProgramList);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(chooser, IDOK))) << "OK waits for a choice";
    const LRESULT b = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("b"));
    ASSERT_NE(b, LB_ERR);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(b), 0);
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(kProgramList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(chooser, IDOK)));
    PauseForScreenshot();
    PostMessageA(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(BoxText("Confirm", IDYES), "Delete the program \"b\"?");
    EXPECT_TRUE(Eventually([&] { return !m_folder.Exists("Programs/b.js"); }));
    // The menu follows: the second item is now c.
    Command(kFirstProgram + 1);
    EXPECT_TRUE(Marked("ran-c.txt"));
    EXPECT_TRUE(ProgramEnded());

    // Answering No keeps the program.
    Command(kDeleteProgram);
    const HWND again = WaitForWindow(m_app->Id(), kDialogClass, "Select Program", 10000);
    ASSERT_NE(again, nullptr);
    const HWND list2 = GetDlgItem(again, kProgramList);
    SendMessageA(list2, LB_SETCURSEL, 0, 0);
    PostMessageA(again, WM_COMMAND, MAKEWPARAM(kProgramList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list2));
    EXPECT_EQ(BoxText("Confirm", IDNO), "Delete the program \"a\"?");
    SendMessageA(m_window, WM_NULL, 0, 0);
    EXPECT_TRUE(m_folder.Exists("Programs/a.vbs"));
}

TEST_F(Programs, InputDialogWritesIntoTheProgramsVariables) {
    WriteProgram("ask.vbs",
                 "Dim x, ok, n, big\r\n"
                 "x = 0 : ok = 0 : n = 0 : big = 0\r\n"
                 "Set d = Calculator.CreateInputDialog()\r\n"
                 "d.Title = \"Values\"\r\n"
                 "d.AddEditBox \"x\", \"x\", 2.5\r\n"
                 "d.AddCheckBox \"ok\", \"ok\", True\r\n"
                 "d.AddComboBox \"n\", \"n\", 1, \"a|b|c\"\r\n"
                 "d.AddEditBox \"big\", \"big\", 1\r\n"
                 "shown = d.DoModal()\r\n"
                 "Tape.Write shown & \": \" & TypeName(x) & \" \" & x & \", \" & ok & \", \" & n & \", \" & "
                 "TypeName(big) & \" \" & big\r\n"
                 "x = 0\r\n"
                 "shown = d.DoModal()\r\n"
                 "Tape.Write \"again \" & shown & \" \" & x\r\n");
    WriteProgram("missing.vbs",
                 "Dim x\r\n"
                 "Set d = Calculator.CreateInputDialog()\r\n"
                 "d.Title = \"Missing\"\r\n"
                 "d.AddEditBox \"u\", \"undeclared\", 1\r\n"
                 "d.DoModal\r\n");
    const int kFirstField = IDC_INPUT_FIRST_FIELD;
    Start(Quiet());
    Command(kFirstProgram);
    HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, "Values", 10000);
    ASSERT_NE(dialog, nullptr);
    SetText(GetDlgItem(dialog, kFirstField + 3), "9999999999");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitWindowGone(dialog, 10000));
    EXPECT_TRUE(Eventually([&] {
        return TapeText().find("True: Double 2.5, 1, 1, Double 9999999999") != std::string::npos;
    })) << TapeText();

    // Cancel writes nothing into the program.
    dialog = WaitForWindow(m_app->Id(), kDialogClass, "Values", 10000);
    ASSERT_NE(dialog, nullptr);
    SetText(GetDlgItem(dialog, kFirstField), "3");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Eventually([&] { return TapeText().find("again False 0") != std::string::npos; })) << TapeText();
    EXPECT_TRUE(ProgramEnded());

    // A destination the program does not declare stops it with an error.
    Command(kFirstProgram + 1);
    dialog = WaitForWindow(m_app->Id(), kDialogClass, "Missing", 10000);
    ASSERT_NE(dialog, nullptr);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitWindowGone(dialog, 10000));
    const HWND box = OtherDialog();
    ASSERT_NE(box, nullptr);
    const std::string text = Text(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(text.find("The program does not contain the variable 'undeclared'."), std::string::npos) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    WaitWindowGone(box, 5000);
    EXPECT_TRUE(ProgramEnded());
}
