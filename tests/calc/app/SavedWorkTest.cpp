// The user's work outlives the run: two copies at once keep each other's
// registers, tape and constants; the registers and tape are on disk as soon
// as they change; a save that fails at exit says what is lost and lets the
// user stay; a register edit that fails is never dropped without a word.
#include "CalcWindowDriver.h"
#include "TwoCopies.h"

#include <commctrl.h>

#include <memory>
#include <string>

using namespace calcwindow;

namespace {

// Caption of the box shown when a save at exit fails. The tests find it by this caption and answer
// it with Cancel (stay), Try again or Continue (leave unsaved).
const char kNotSavedCaption[] = "Not saved";
// Caption of the question asked the second time a register edit that does not evaluate would be
// left; the first time only an error is shown.
const char kRegisterEditCaption[] = "Register edit";
// The standard window class of a popup menu, used to notice a menu that opens over the window.
const char kMenuClass[] = "#32768";

// The calculator saves from its own process, so the helpers below either poll or read files the
// test knows are already written.
class SavedWork : public SharedFolder {
protected:
    // Polls the settings file until it contains the text; false means it never appeared within
    // Eventually's default wait.
    bool SettingsHold(const char* text) {
        return Eventually([&] { return m_folder.ReadSettings().find(text) != std::string::npos; });
    }
    // Reads once, without waiting: callers call it only after the step that saved the constants
    // has finished.
    std::string ConstantsFile() const { return FileText("Constants.xml"); }
};

}  // namespace

TEST_F(SavedWork, TwoCopiesKeepEachOthersWorkAndAKilledCopyLosesNothing) {
    // Written before either copy starts, so both read the same quiet settings from the one folder
    // they share.
    m_folder.WriteSettings(Quiet());
    Copy a(m_folder), b(m_folder);
    ASSERT_NE(a.window, nullptr);
    ASSERT_NE(b.window, nullptr);

    Step("registers and tape saved as they change");
    EXPECT_EQ(a.Evaluate("b=7"), "7");
    EXPECT_TRUE(SettingsHold("<Line>b=7 = 7</Line>"));
    EXPECT_EQ(b.Evaluate("c=9"), "9");
    EXPECT_TRUE(SettingsHold("<Line>c=9 = 9</Line>"));
    // b's save must merge a's tape line rather than overwrite the file with its own.
    EXPECT_NE(m_folder.ReadSettings().find("<Line>b=7 = 7</Line>"), std::string::npos) << "a's line stays";

    Step("constants of both copies");
    a.AddConstant("ka", "1");
    b.AddConstant("kb", "2");
    const std::string constants = ConstantsFile();
    EXPECT_NE(constants.find("Name=\"ka\""), std::string::npos) << constants;
    EXPECT_NE(constants.find("Name=\"kb\""), std::string::npos) << constants;
    // ka=1 and kb=2 give 1*10+2 = 12, which b can only compute if it took in a's constant when it
    // saved.
    EXPECT_EQ(b.Evaluate("ka*10+kb"), "12") << "b took a's constant in at its save";

    Step("both change one constant: the second to save asks");
    a.EditConstant(0, "5");
    // b answers No to the conflict question, and ka then reads 5, a's value, not the 6 b had
    // entered.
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
    // a leaves through its Exit command; b below ends without its exit path, so its work must
    // already be on disk.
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
    // b=7, c=10, ka=5, kb=2 give 700+100+5+2 = 807, so every change, by either copy, survived.
    EXPECT_EQ(after.Evaluate("b*100+c*10+ka+kb"), "807");
    Screenshot("two-copies-after", {after.window});
    PostMessageA(after.window, WM_COMMAND, kExit, 0);
    EXPECT_TRUE(after.app->WaitForExit(15000));
}

TEST_F(SavedWork, FailedSaveAtExitSaysTheRunIsNotSavedAndLetsTheUserStay) {
    Start(Quiet());
    EXPECT_EQ(EvaluateText("b=7"), "7");
    ASSERT_TRUE(SettingsHold("<Line>b=7 = 7</Line>"));
    // From here saves cannot be written, yet evaluating still works and c=9 is kept in memory.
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
    // Half a second without the process ending shows that Cancel kept the calculator open.
    EXPECT_FALSE(m_app->WaitForExit(500));
    // c=9 survived the failed save in memory: 9+1 = 10.
    EXPECT_EQ(EvaluateText("c+1"), "10") << "the window still answers";

    Step("try again once the file can be written");
    Command(kExit);
    ASSERT_NE(WaitForWindow(m_app->Id(), kDialogClass, kNotSavedCaption, 10000), nullptr);
    SetReadOnly(false);
    // Try again saves now that writing works, so the settings hold the line evaluated after the
    // first failure.
    BoxText(kNotSavedCaption, IDTRYAGAIN);
    ASSERT_TRUE(m_app->WaitForExit(15000));
    EXPECT_NE(m_folder.ReadSettings().find("<Line>c+1 = 10</Line>"), std::string::npos);

    Step("leave without saving");
    SetReadOnly(true);
    // Continue must leave the file exactly as it was and no temporary files behind.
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

// A constant whose save failed when the dialog closed is only in memory:
// leaving saves it again, and says so where that fails too.
TEST_F(SavedWork, ConstantsNotSavedAtCloseAreSavedOrToldAtExit) {
    m_folder.WriteSettings(Quiet());
    // An empty root folder; made read-only next, so the save when the customize dialog closes
    // fails.
    WriteFile("Constants.xml", "<Folder Hidden=\"0\" Descr=\"Root\"/>");
    SetReadOnly(true, "Constants.xml");
    Copy self(m_folder);
    ASSERT_NE(self.window, nullptr);
    // The first handler adds kb in the dialog; the second answers the error box that reports the
    // failed write of Constants.xml.
    self.Customize(false, [&](HWND dialog) { self.NewObject(dialog, "Constant", "kb", "2"); },
                   [&](HWND) {
                       const std::string report = AnswerBox(self.app->Id(), "Error", IDOK);
                       EXPECT_NE(report.find("Constants.xml"), std::string::npos) << report;
                   });
    EXPECT_EQ(self.Evaluate("kb*3"), "6") << "the constant is used in this run";

    PostMessageA(self.window, WM_COMMAND, kExit, 0);
    HWND box = WaitForWindow(self.app->Id(), kDialogClass, kNotSavedCaption, 10000);
    ASSERT_NE(box, nullptr) << "left without a word";
    Screenshot("exit-constants-not-saved", {self.window, box});
    // Made writable before Try again, so the second attempt at exit succeeds and writes kb.
    SetReadOnly(false, "Constants.xml");
    const std::string text = AnswerBox(self.app->Id(), kNotSavedCaption, IDTRYAGAIN);
    EXPECT_EQ(text.rfind("The constants and functions changed in this run were not saved.", 0), 0u) << text;
    EXPECT_NE(text.find("Constants.xml"), std::string::npos) << text;
    ASSERT_TRUE(self.app->WaitForExit(15000));
    EXPECT_NE(ConstantsFile().find("Name=\"kb\" Value=\"2\""), std::string::npos) << ConstantsFile();
    EXPECT_FALSE(m_folder.HasTemporaryFiles());
}

TEST_F(SavedWork, FailedRegisterEditStaysUntilItIsDiscarded) {
    Start(Quiet());
    // Register C sits two places after register A.
    const int kC = 2;
    Click(kRegisterA + kC);
    ASSERT_TRUE(Eventually([&] { return SendMessageA(Item(kRegisterA + kC), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    // "5+" does not evaluate, so leaving the edit fails.
    SetText(Item(kRegisterView), "5+");

    Step("the first failure is reported, the window stays");
    // The first attempt only reports the error and the window stays; the second attempt asks the
    // question instead.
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
    // Clicking another register must raise the question again, and answering No keeps C selected
    // with its text.
    EXPECT_NE(BoxText(kRegisterEditCaption, IDNO), "<no box>");
    Screenshot("register-kept", {m_window});
    EXPECT_TRUE(Eventually([&] { return SendMessageA(Item(kRegisterA + kC), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    EXPECT_EQ(ItemText(kRegisterView), "5+");
    Step("the format button asks and opens no menu over a kept edit");
    PostMessageA(Item(IDC_REGISTER_REPR), BM_CLICK, 0, 0);
    EXPECT_NE(BoxText(kRegisterEditCaption, IDNO), "<no box>");
    // A popup menu window appearing within 1.5 seconds means the format menu opened anyway; Escape
    // closes it so the test can go on.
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
    // Yes discards the edit and the switch to the minimal window proceeds; switching back then
    // shows the full window.
    SwitchWindow([&] {
        Command(ID_VIEW_MINIMAL);
        BoxText(kRegisterEditCaption, IDYES);
    }, true);
    SwitchWindow([&] { Click(kToFull); }, false);
    // The discarded "5+" was never stored, so C still reads 0.
    EXPECT_EQ(EvaluateText("c"), "0");
    Exit();
}

// A file cut short (as a writer killed in the middle leaves one) is kept
// aside as ".damaged", and the backup, the file the last save replaced,
// stays as it was: never made from the damaged file. The saves that follow
// write whole files (a kill then leaves the old one or the new one).
TEST_F(SavedWork, ADamagedConstantsFileIsKeptAsideAndTheBackupStaysGood) {
    m_folder.WriteSettings(Quiet());
    WriteFile("Constants.xml.bak", "<Folder Hidden=\"0\" Descr=\"Root\">"
                                   "<UserObject Hidden=\"0\" Descr=\"\" Name=\"ka\" Value=\"1\"/></Folder>");
    // Cut in the middle of an attribute, so the file does not parse.
    const std::string cut = "<Folder Hidden=\"0\" Descr=\"Root\"><UserObject Hidden=\"0\" Descr=\"\" Name=\"ka\" Val";
    WriteFile("Constants.xml", cut);
    // Snapshot of the backup: the save that follows must not replace it with anything made from
    // the damaged file.
    const std::string backup = FileText("Constants.xml.bak");
    // Started directly rather than as a Copy, so the startup error box can be answered before the
    // copy takes the process over.
    auto process = std::make_unique<Process>(m_folder.Exe(), nullptr);
    HWND box = WaitForWindow(process->Id(), kDialogClass, "Error", 30000);
    ASSERT_NE(box, nullptr);
    Screenshot("damaged-constants", {box});
    const std::string report = AnswerBox(process->Id(), "Error", IDOK);
    EXPECT_NE(report.find("Constants.xml.damaged"), std::string::npos) << report;
    EXPECT_NE(report.find("Constants.xml.bak"), std::string::npos) << report;
    Copy self(std::move(process));
    ASSERT_NE(self.window, nullptr);
    // This save writes a new Constants.xml; the backup must still be the snapshot taken above.
    self.AddConstant("kb", "2");
    self.Exit();
    EXPECT_EQ(FileText("Constants.xml.damaged"), cut);
    EXPECT_EQ(FileText("Constants.xml.bak"), backup) << "no backup of a damaged file";
    EXPECT_NE(ConstantsFile().find("Name=\"kb\" Value=\"2\""), std::string::npos) << ConstantsFile();
    EXPECT_FALSE(m_folder.HasTemporaryFiles());

    Step("a second damaged file is kept beside the first");
    // A second damaged file, whose name must not overwrite the first ".damaged" file.
    const std::string cutAgain = "<Folder Hidden=\"0\" Descr=\"Root\"><UserObject Hidden=\"0\" Descr=\"\" Name=\"kb\"";
    WriteFile("Constants.xml", cutAgain);
    auto again = std::make_unique<Process>(m_folder.Exe(), nullptr);
    const std::string second = AnswerBox(again->Id(), "Error", IDOK);
    // The second damaged file gets a numbered name, so the first one is kept.
    EXPECT_NE(second.find("Constants.xml.2.damaged"), std::string::npos) << second;
    Copy(std::move(again)).Exit();
    EXPECT_EQ(FileText("Constants.xml.damaged"), cut) << "the first damaged file is kept";
    EXPECT_EQ(FileText("Constants.xml.2.damaged"), cutAgain);
}
