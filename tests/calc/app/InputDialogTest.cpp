// A script's input dialog as a user meets it: an outside client builds the
// dialog through ZELCalc.Calculator, this test types into it, presses OK or
// Cancel and reads what the dialog shows and what the client was told.
#include "CalcWindowDriver.h"

#include <fstream>
#include <future>

using namespace calcwindow;

namespace {

enum DialogControl : int { kFirstField = IDC_INPUT_FIRST_FIELD };

class InputDialogTest : public CalcWindow {
protected:
    void SetUp() override {
        Process registration(m_folder.Exe(), "/RegServer");
        ASSERT_TRUE(registration.WaitForExit(30000));
    }
    void TearDown() override {
        // A dialog still open would keep the client waiting: cancel it first.
        if (m_app && !m_app->WaitForExit(0))
            if (HWND dialog = FindDialog(m_title.c_str(), 0)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        if (m_client.valid()) m_client.wait_for(std::chrono::seconds(70));
        CalcWindow::TearDown();
        Process unregistration(m_folder.Exe(), "/UnregServer");
        unregistration.WaitForExit(30000);
    }

    // Starts the client in the background (it waits in DoModal).
    void StartClient(const std::string& lines) {
        const std::filesystem::path script = m_folder.Path("dialog.vbs");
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
    Start(Quiet());
    StartClient(
        "d.AddEditBox \"Length x:\", \"x\", 2.5\r\n"
        "d.AddCheckBox \"Round\", \"ok\", True\r\n"
        "d.AddComboBox \"Unit\", \"n\", 1, \"a|b|c\"\r\n"
        "d.AddEditBox \"Count\", \"count\", 1234567.0\r\n"
        "WScript.Echo \"title [\" & d.Title & \"]\"\r\n"
        "WScript.Echo \"first \" & d.DoModal()\r\n"
        "d.Title = \"Again\"\r\n"
        "WScript.Echo \"second \" & d.DoModal()\r\n"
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
    EXPECT_EQ(ClientOutput(),
              "title []\r\nfirst True\r\nsecond False\r\n"
              "text value error ZELCalc.InputDialog.1: Invalid value type\r\n");
}

TEST_F(InputDialogTest, ListEntriesSkipEmptyPiecesAndAnIndexOutsideSelectsNothing) {
    Start(Quiet());
    m_title = "Lists";
    StartClient(
        "d.Title = \"Lists\"\r\n"
        "d.AddComboBox \"Bars\", \"a\", 0, \"||a||b|\"\r\n"
        "d.AddComboBox \"None\", \"b\", 0, \"\"\r\n"
        "d.AddComboBox \"Outside\", \"c\", 5, \"x|y\"\r\n"
        "WScript.Echo \"shown \" & d.DoModal()\r\n");
    HWND dialog = FindDialog("Lists");
    ASSERT_NE(dialog, nullptr);
    HWND bars = GetDlgItem(dialog, kFirstField);
    EXPECT_EQ(SendMessageA(bars, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(bars), "a");
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, kFirstField + 1), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Selected(dialog, kFirstField + 2), CB_ERR);
    Press(dialog, IDOK);
    EXPECT_EQ(ClientOutput(), "shown True\r\n");
}
