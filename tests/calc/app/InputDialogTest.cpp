// A script's input dialog as a user meets it: a program run from the
// calculator's program menu builds the dialog, this test types into it,
// presses OK or Cancel and reads what the dialog shows and what the program
// was told; an outside client is refused the dialog.
#include "CalcWindowDriver.h"

#include <fstream>
#include <future>
#include <sstream>

using namespace calcwindow;

namespace {

enum DialogControl : int { kFirstField = IDC_INPUT_FIRST_FIELD };
const UINT kFirstProgram = ID_FIRST_PROGRAM;

// What the program reports, line by line, once it has ended.
const char kOutput[] = "output.txt";

class InputDialogTest : public RegisteredCalcWindow {
protected:
    void TearDown() override {
        // A dialog still open would keep the program or client waiting: cancel it first.
        if (m_app && !m_app->WaitForExit(0))
            if (HWND dialog = FindDialog(m_title.c_str(), 0)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        if (m_app && !m_app->WaitForExit(0)) Eventually([&] { return m_folder.Exists(kOutput); }, 10000);
        if (m_client.valid()) m_client.wait_for(std::chrono::seconds(70));
        RegisteredCalcWindow::TearDown();
    }

    // Starts the calculator with a program of these lines and runs it from
    // the program menu (it waits in DoModal). Echo writes a line of output,
    // Report the outcome of the last call.
    void StartProgram(const std::string& lines) {
        std::filesystem::create_directories(m_folder.Path("Programs"));
        {
            std::ofstream out(m_folder.Path("Programs") / "dialog.vbs", std::ios::binary);
            out << "Dim fso, out\r\n"
                   "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                   "Set out = fso.CreateTextFile(\"output.part\")\r\n"
                   "Sub Echo(what)\r\n"
                   "  out.WriteLine what\r\n"
                   "End Sub\r\n"
                   "Sub Report(what)\r\n"
                   "  If Err.Number = 0 Then Echo what & \" ok\" Else Echo what & \" error \" & "
                   "Err.Source & \": \" & Err.Description\r\n"
                   "  Err.Clear\r\n"
                   "End Sub\r\n"
                   "Dim x, ok, n, count, y, a, b, c\r\n"
                   "On Error Resume Next\r\n"
                   "Set d = Calculator.CreateInputDialog()\r\n"
                << lines
                << "out.Close\r\n"
                   "fso.MoveFile \"output.part\", \"output.txt\"\r\n";
        }
        Start(Quiet());
        PostMessageA(m_window, WM_COMMAND, kFirstProgram, 0);
    }
    std::string ProgramOutput() {
        Step("program's end");
        if (!Eventually([&] { return m_folder.Exists(kOutput); }, 30000)) return "<no output>";
        std::ifstream in(m_folder.Path(kOutput), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // An outside client of the running calculator, in the background.
    void StartClient(const std::string& lines) {
        const std::filesystem::path script = m_folder.Path("client.vbs");
        {
            std::ofstream out(script, std::ios::binary);
            out << "Sub Report(what)\r\n"
                   "  If Err.Number = 0 Then WScript.Echo what & \" ok\" Else WScript.Echo what & \" error \" & "
                   "Err.Source & \": \" & Err.Description\r\n"
                   "  Err.Clear\r\n"
                   "End Sub\r\n"
                   "On Error Resume Next\r\n"
                   "Set c = CreateObject(\"ZELCalc.Calculator\")\r\n"
                   "Set d = c.CreateInputDialog()\r\n"
                << lines;
        }
        m_client = std::async(std::launch::async, [script] { return RunScriptClient(script); });
    }
    std::string ClientOutput() {
        Step("client's end");
        return m_client.get();
    }
    HWND FindDialog(const char* title, DWORD milliseconds = 15000) {
        return WaitForWindow(m_app->Id(), kDialogClass, title, milliseconds);
    }
    static bool Checked(HWND dialog, int id) {
        return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static int Selected(HWND dialog, int id) {
        return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
    }
    static void SetText(HWND dialog, int id, const char* text) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    static HWND FocusOf(HWND window) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
    }
    void Press(HWND dialog, int button) { PostMessageA(dialog, WM_COMMAND, button, 0); }

    std::future<std::string> m_client;
    std::string m_title;
};

}  // namespace

TEST_F(InputDialogTest, FieldsShowTheirValuesAndOkKeepsTheUsersChoice) {
    StartProgram(
        "d.AddEditBox \"Length x:\", \"x\", 2.5\r\n"
        "d.AddCheckBox \"Round\", \"ok\", True\r\n"
        "d.AddComboBox \"Unit\", \"n\", 1, \"a|b|c\"\r\n"
        "d.AddEditBox \"Count\", \"count\", 1234567.0\r\n"
        "Echo \"title [\" & d.Title & \"]\"\r\n"
        "Echo \"first \" & d.DoModal()\r\n"
        "d.Title = \"Again\"\r\n"
        "Echo \"second \" & d.DoModal()\r\n"
        "d.AddEditBox \"Bad\", \"y\", \"text\" : Report \"text value\"\r\n");
    Step("first dialog");
    HWND dialog = FindDialog("");
    ASSERT_NE(dialog, nullptr) << "an untitled dialog";
    EXPECT_EQ(Text(GetDlgItem(dialog, kFirstField)), "2.5");
    EXPECT_TRUE(Checked(dialog, kFirstField + 1));
    EXPECT_EQ(Selected(dialog, kFirstField + 2), 1);
    EXPECT_EQ(Text(GetDlgItem(dialog, kFirstField + 2)), "b");
    EXPECT_EQ(Text(GetDlgItem(dialog, kFirstField + 3)), "1.23457e+06");

    // A number the dialog cannot read keeps it open, with the focus on that box.
    SetText(dialog, kFirstField, "3,5");
    for (const char* bad : {"1e3", "2+2", ""}) {
        SetText(dialog, kFirstField + 3, bad);
        Press(dialog, IDOK);
        EXPECT_EQ(ErrorBoxText(), "Invalid number") << bad;
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_TRUE(Eventually([&] { return FocusOf(dialog) == GetDlgItem(dialog, kFirstField + 3); })) << bad;
    }
    SetText(dialog, kFirstField + 3, "-12");
    PostMessageA(GetDlgItem(dialog, kFirstField + 1), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, kFirstField + 2), CB_SETCURSEL, 2, 0);
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitWindowGone(dialog, 10000));

    // Shown again, the dialog holds what the user chose; Cancel changes nothing.
    Step("second dialog");
    m_title = "Again";
    dialog = FindDialog("Again");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(GetDlgItem(dialog, kFirstField)), "3.5");
    EXPECT_FALSE(Checked(dialog, kFirstField + 1));
    EXPECT_EQ(Selected(dialog, kFirstField + 2), 2);
    EXPECT_EQ(Text(GetDlgItem(dialog, kFirstField + 3)), "-12");
    Press(dialog, IDCANCEL);
    EXPECT_EQ(ProgramOutput(),
              "title []\r\nfirst True\r\nsecond False\r\n"
              "text value error ZELCalc.InputDialog.1: Invalid value type\r\n");
}

TEST_F(InputDialogTest, ListEntriesSkipEmptyPiecesAndAnIndexOutsideSelectsNothing) {
    m_title = "Lists";
    StartProgram(
        "d.Title = \"Lists\"\r\n"
        "d.AddComboBox \"Bars\", \"a\", 0, \"||a||b|\"\r\n"
        "d.AddComboBox \"None\", \"b\", 0, \"\"\r\n"
        "d.AddComboBox \"Outside\", \"c\", 5, \"x|y\"\r\n"
        "Echo \"shown \" & d.DoModal()\r\n");
    HWND dialog = FindDialog("Lists");
    ASSERT_NE(dialog, nullptr);
    HWND bars = GetDlgItem(dialog, kFirstField);
    EXPECT_EQ(SendMessageA(bars, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(bars), "a");
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, kFirstField + 1), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Selected(dialog, kFirstField + 2), CB_ERR);
    Press(dialog, IDOK);
    EXPECT_EQ(ProgramOutput(), "shown True\r\n");
}

// An outside client has no program to receive the values: DoModal fails with
// the reason and shows no dialog, while the rest of the object still works.
TEST_F(InputDialogTest, AnOutsideClientIsToldTheDialogNeedsARunningProgram) {
    Start(Quiet());
    m_title = "Outside";
    StartClient(
        "d.Title = \"Outside\"\r\n"
        "d.AddEditBox \"x:\", \"x\", 1 : Report \"add\"\r\n"
        "r = d.DoModal() : Report \"shown\"\r\n"
        "WScript.Echo \"title \" & d.Title\r\n");
    EXPECT_EQ(ClientOutput(),
              "add ok\r\n"
              "shown error ZELCalc.InputDialog.1: The input dialog needs a running program: only a program run by the "
              "calculator receives its values.\r\n"
              "title Outside\r\n");
    EXPECT_EQ(FindDialog("Outside", 0), nullptr);
}
