// The user's work outlives the run: two copies at once keep each other's
// registers, tape and constants; the registers and tape are on disk as soon
// as they change; a save that fails at exit says what is lost and lets the
// user stay; a register edit that fails is never dropped without a word.
#include "CalcWindowDriver.h"

#include <commctrl.h>

#include <memory>
#include <string>

using namespace calcwindow;

namespace {

const char kNotSavedCaption[] = "Not saved";
const char kRegisterEditCaption[] = "Register edit";
const char kMenuClass[] = "#32768";

// One more copy of the program in the same folder, driven as CalcWindow drives its own.
struct Copy {
    explicit Copy(const AppFolder& folder)
        : app(std::make_unique<Process>(folder.Exe(), nullptr)),
          window(WaitForWindow(app->Id(), kDialogClass, kTitle, 30000)) {}
    HWND Item(int id) const { return GetDlgItem(window, id); }
    std::string TapeText() {
        SendMessageA(Item(kTape), WM_COMMAND, kTapeCopy, 0);
        return ClipboardText();
    }
    std::string Evaluate(const char* expression) {
        const std::string before = TapeText();
        SetText(Item(kInput), expression);
        PostMessageA(Item(kEvaluate), BM_CLICK, 0, 0);
        Eventually([&] { return TapeText() != before; });
        return Text(Item(kResult));
    }
    // Customize constants, New, the name and value, OK, OK.
    void AddConstant(const char* name, const char* value) {
        PostMessageA(window, WM_COMMAND, ID_CUSTOMIZE_CONSTANTS, 0);
        HWND dialog = WaitForWindow(app->Id(), kDialogClass, "Constants", 10000);
        ASSERT_NE(dialog, nullptr);
        PostMessageA(GetDlgItem(dialog, IDC_NEW_OBJECT), BM_CLICK, 0, 0);
        HWND editor = WaitForWindow(app->Id(), kDialogClass, "Constant", 10000);
        ASSERT_NE(editor, nullptr);
        SetText(GetDlgItem(editor, IDC_OBJECT_NAME), name);
        SetText(GetDlgItem(editor, IDC_OBJECT_VALUE), value);
        PostMessageA(GetDlgItem(editor, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitWindowGone(editor, 5000));
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitWindowGone(dialog, 5000));
    }
    // Customize constants, Edit on the root's child at position, the new value, OK, OK;
    // then answer runs with the open dialog (a question of the save).
    void EditConstant(int position, const char* value, const std::function<void(HWND)>& answer = nullptr) {
        PostMessageA(window, WM_COMMAND, ID_CUSTOMIZE_CONSTANTS, 0);
        HWND dialog = WaitForWindow(app->Id(), kDialogClass, "Constants", 10000);
        ASSERT_NE(dialog, nullptr);
        HWND tree = GetDlgItem(dialog, IDC_TREE);
        auto item = reinterpret_cast<LPARAM>(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
        item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, item);
        for (int i = 0; i < position; ++i) item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, item);
        ASSERT_NE(item, 0);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, item);
        PostMessageA(GetDlgItem(dialog, IDC_EDIT), BM_CLICK, 0, 0);
        HWND editor = WaitForWindow(app->Id(), kDialogClass, "Constant", 10000);
        ASSERT_NE(editor, nullptr);
        SetText(GetDlgItem(editor, IDC_OBJECT_VALUE), value);
        PostMessageA(GetDlgItem(editor, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitWindowGone(editor, 5000));
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        if (answer) answer(dialog);
        ASSERT_TRUE(WaitWindowGone(dialog, 5000));
    }
    std::unique_ptr<Process> app;
    HWND window;
};

class SavedWork : public CalcWindow {
protected:
    bool SettingsHold(const char* text) {
        return Eventually([&] { return m_folder.ReadSettings().find(text) != std::string::npos; });
    }
    void SetReadOnly(bool readOnly) {
        SetFileAttributesW(m_folder.Path("Settings.xml").c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    }
    std::string ConstantsFile() {
        std::ifstream in(m_folder.Path("Constants.xml"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text;
        for (size_t i = 0; i < bytes.size(); i += 2) text += bytes[i];
        return text;
    }
};

}  // namespace

TEST_F(SavedWork, TwoCopiesKeepEachOthersWorkAndAKilledCopyLosesNothing) {
    m_folder.WriteSettings(Quiet());
    Copy a(m_folder), b(m_folder);
    ASSERT_NE(a.window, nullptr);
    ASSERT_NE(b.window, nullptr);

    Step("registers and tape saved as they change");
    EXPECT_EQ(a.Evaluate("b=7"), "7");
    EXPECT_TRUE(SettingsHold("<Line>b=7 = 7</Line>"));
    EXPECT_EQ(b.Evaluate("c=9"), "9");
    EXPECT_TRUE(SettingsHold("<Line>c=9 = 9</Line>"));
    EXPECT_NE(m_folder.ReadSettings().find("<Line>b=7 = 7</Line>"), std::string::npos) << "a's line stays";

    Step("constants of both copies");
    a.AddConstant("ka", "1");
    b.AddConstant("kb", "2");
    const std::string constants = ConstantsFile();
    EXPECT_NE(constants.find("Name=\"ka\""), std::string::npos) << constants;
    EXPECT_NE(constants.find("Name=\"kb\""), std::string::npos) << constants;
    EXPECT_EQ(b.Evaluate("ka*10+kb"), "12") << "b took a's constant in at its save";

    Step("both change one constant: the second to save asks");
    a.EditConstant(0, "5");
    b.EditConstant(1, "6", [&](HWND dialog) {
        HWND box = WaitForWindow(b.app->Id(), kDialogClass, "Changed by another copy", 10000);
        ASSERT_NE(box, nullptr);
        Screenshot("constant-changed-by-both", {dialog, box});
        const std::string question = AnswerBox(b.app->Id(), "Changed by another copy", IDNO);
        EXPECT_EQ(question.rfind("The constant ka was also changed by another copy of the calculator.", 0), 0u) << question;
    });
    EXPECT_EQ(b.Evaluate("ka"), "5") << "the other copy's value taken";
    EXPECT_NE(ConstantsFile().find("Name=\"ka\" Value=\"5\""), std::string::npos) << ConstantsFile();

    Step("a exits, b is killed");
    PostMessageA(a.window, WM_COMMAND, kExit, 0);
    ASSERT_TRUE(a.app->WaitForExit(15000));
    EXPECT_EQ(b.Evaluate("c=c+1"), "10");
    ASSERT_TRUE(SettingsHold("<Line>c=c+1 = 10</Line>"));
    b.app.reset();   // ended without a word, as a killed process is

    Step("a third copy sees it all");
    Copy after(m_folder);
    ASSERT_NE(after.window, nullptr);
    const std::string tape = after.TapeText();
    for (const char* line : {"b=7 = 7", "c=9 = 9", "ka*10+kb = 12", "c=c+1 = 10"})
        EXPECT_NE(tape.find(line), std::string::npos) << tape;
    EXPECT_EQ(after.Evaluate("b*100+c*10+ka+kb"), "807");
    Screenshot("two-copies-after", {after.window});
    PostMessageA(after.window, WM_COMMAND, kExit, 0);
    EXPECT_TRUE(after.app->WaitForExit(15000));
}

TEST_F(SavedWork, FailedSaveAtExitSaysTheRunIsNotSavedAndLetsTheUserStay) {
    Start(Quiet());
    EXPECT_EQ(EvaluateText("b=7"), "7");
    ASSERT_TRUE(SettingsHold("<Line>b=7 = 7</Line>"));
    SetReadOnly(true);
    EXPECT_EQ(EvaluateText("c=9"), "9");

    Step("stay open");
    Command(kExit);
    HWND box = WaitForWindow(m_app->Id(), kDialogClass, kNotSavedCaption, 10000);
    ASSERT_NE(box, nullptr);
    Screenshot("exit-not-saved", {m_window, box});
    const std::string text = BoxText(kNotSavedCaption, IDCANCEL);
    EXPECT_EQ(text.rfind("The settings, registers and tape of this run were not saved.", 0), 0u) << text;
    EXPECT_NE(text.find("Settings.xml"), std::string::npos) << text;
    EXPECT_NE(text.find("Cancel keeps the calculator open"), std::string::npos) << text;
    EXPECT_FALSE(m_app->WaitForExit(500));
    EXPECT_EQ(EvaluateText("c+1"), "10") << "the window still answers";

    Step("try again once the file can be written");
    Command(kExit);
    ASSERT_NE(WaitForWindow(m_app->Id(), kDialogClass, kNotSavedCaption, 10000), nullptr);
    SetReadOnly(false);
    BoxText(kNotSavedCaption, IDTRYAGAIN);
    ASSERT_TRUE(m_app->WaitForExit(15000));
    EXPECT_NE(m_folder.ReadSettings().find("<Line>c+1 = 10</Line>"), std::string::npos);

    Step("leave without saving");
    SetReadOnly(true);
    const std::string before = m_folder.ReadSettings();
    m_app = std::make_unique<Process>(m_folder.Exe(), nullptr);
    m_window = WaitForWindow(m_app->Id(), kDialogClass, kTitle, 30000);
    ASSERT_NE(m_window, nullptr);
    Command(kExit);
    BoxText(kNotSavedCaption, IDCONTINUE);
    ASSERT_TRUE(m_app->WaitForExit(15000));
    EXPECT_EQ(m_folder.ReadSettings(), before);
    EXPECT_FALSE(m_folder.HasTemporaryFiles());
    SetReadOnly(false);
}

TEST_F(SavedWork, FailedRegisterEditStaysUntilItIsDiscarded) {
    Start(Quiet());
    const int kC = 2;
    Click(kRegisterA + kC);
    ASSERT_TRUE(Eventually([&] { return SendMessageA(Item(kRegisterA + kC), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    SetText(Item(kRegisterView), "5+");

    Step("the first failure is reported, the window stays");
    Command(ID_VIEW_MINIMAL);
    EXPECT_EQ(ErrorBoxText(), "Invalid expression");
    Step("the second asks; keep editing");
    Command(ID_VIEW_MINIMAL);
    HWND box = WaitForWindow(m_app->Id(), kDialogClass, kRegisterEditCaption, 10000);
    ASSERT_NE(box, nullptr);
    Screenshot("register-edit-question", {m_window, box});
    const std::string question = BoxText(kRegisterEditCaption, IDNO);
    EXPECT_NE(question.find("register C"), std::string::npos) << question;
    EXPECT_NE(question.find("Invalid expression"), std::string::npos) << question;
    EXPECT_EQ(ItemText(kRegisterView), "5+");
    Step("another register is not selected over it");
    Click(kRegisterA);
    EXPECT_NE(BoxText(kRegisterEditCaption, IDNO), "<no box>");
    Screenshot("register-kept", {m_window});
    EXPECT_TRUE(Eventually([&] { return SendMessageA(Item(kRegisterA + kC), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    EXPECT_EQ(ItemText(kRegisterView), "5+");
    Step("the format button asks and opens no menu over a kept edit");
    PostMessageA(Item(IDC_REGISTER_REPR), BM_CLICK, 0, 0);
    EXPECT_NE(BoxText(kRegisterEditCaption, IDNO), "<no box>");
    if (WaitForWindow(m_app->Id(), kMenuClass, "", 1500) != nullptr) {
        ADD_FAILURE() << "the format menu opened";
        PostMessageA(m_window, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    EXPECT_EQ(ItemText(kRegisterView), "5+");
    Step("nor does MS replace it");
    SetText(Item(kInput), "3");
    Click(kMS);
    EXPECT_NE(BoxText(kRegisterEditCaption, IDNO), "<no box>");
    EXPECT_EQ(ItemText(kRegisterView), "5+");

    Step("discard: the switch goes on");
    SwitchWindow([&] {
        Command(ID_VIEW_MINIMAL);
        BoxText(kRegisterEditCaption, IDYES);
    }, true);
    SwitchWindow([&] { Click(kToFull); }, false);
    EXPECT_EQ(EvaluateText("c"), "0");
    Exit();
}
