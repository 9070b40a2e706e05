// What two copies of the program share and what a failing save says: a
// register's format apart from its value, folders of constants and functions,
// the conflict question's default, what each window says while saves fail,
// and user objects named like the language's own constants in the tree and
// the menus.
#include "TwoCopies.h"

#include <cstdint>
#include <string>
#include <tuple>

using namespace calcwindow;

namespace {

// The full window's status line reads this while saves fail, and so does the tip over the minimal
// window's caption.
const char kNotSavedStatus[] = "Not saved: registers, tape";
// The minimal window's caption label, and what it reads while saves fail.
const char kMinimalCaption[] = "ZEL Calc", kMinimalNotSaved[] = "Not saved";
// Compared as a prefix with rfind(text, 0) == 0, as the other expected box texts are.
const char kReserved[] = "The name is reserved by the calculator";

class SharedFiles : public SharedFolder {
protected:
    // The register's representation menu of a copy, one key chosen.
    static void ChooseRegisterFormat(Copy& copy, char key) {
        // The click is posted, not sent, so the menu's modal loop runs in the copy while this
        // thread waits for a "#32768" menu window in the copy's process.
        PostMessageA(copy.Item(IDC_REGISTER_REPR), BM_CLICK, 0, 0);
        ASSERT_NE(WaitForWindow(copy.app->Id(), "#32768", "", 10000), nullptr) << "no representation menu";
        // The key picks the menu item: the tests expect 'h' to make the button read "Hex" and 'b'
        // to make it read "Bin".
        PostMessageA(copy.window, WM_CHAR, static_cast<unsigned char>(key), 1);
        ASSERT_TRUE(Eventually([&] { return WaitForWindow(copy.app->Id(), "#32768", "", 0) == nullptr; }));
        SendMessageA(copy.window, WM_NULL, 0, 0);   // the choice applied
    }
    // The text of the program's tip on the screen ("" when none shows).
    std::string ShownTip() const {
        HWND tip = ShownTipWindow();
        return tip == nullptr ? std::string() : Text(tip);
    }
    // The pointer onto the minimal window's caption label, from outside the window.
    void PointAtCaption() {
        // The window is brought to the front so the mouse moves reach it. The pointer goes first
        // to 30 pixels below the window and then onto the label's centre, so the label sees the
        // pointer arrive.
        SetForegroundWindow(m_window);
        ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == m_window; }, 3000));
        RECT window, label;
        GetWindowRect(m_window, &window);
        GetWindowRect(Item(IDC_CAPTION), &label);
        SendMouse(POINT{window.left + 4, window.bottom + 30}, 0);
        SendMouse(POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2}, 0);
    }
};

}  // namespace

// Copy a sets b=7, and copy b sets c=9 and makes register b (index 1) Hex. After both exit, a new
// copy reads b*100+c = 7*100+9 = 709, so b's value comes from a and its format from b.
TEST_F(SharedFiles, AFormatChosenInOneCopyKeepsTheValueOfTheOther) {
    m_folder.WriteSettings(Quiet());
    Copy a(m_folder), b(m_folder);
    ASSERT_NE(a.window, nullptr);
    ASSERT_NE(b.window, nullptr);
    EXPECT_EQ(a.Evaluate("b=7"), "7");
    EXPECT_EQ(b.Evaluate("c=9"), "9");
    b.SelectRegister(1);
    ChooseRegisterFormat(b, 'h');
    EXPECT_EQ(Text(b.Item(IDC_REGISTER_REPR)), "Hex");
    b.Exit();
    a.Exit();

    Copy after(m_folder);
    ASSERT_NE(after.window, nullptr);
    EXPECT_EQ(after.Evaluate("b*100+c"), "709");
    // Clicking register b's button shows its format and value; 7 in hex still reads "7".
    PostMessageA(after.Item(kRegisterA + 1), BM_CLICK, 0, 0);
    EXPECT_TRUE(Eventually([&] { return Text(after.Item(IDC_REGISTER_REPR)) == "Hex"; })) << "b's format is b's copy's";
    EXPECT_EQ(Text(after.Item(kRegisterView)), "7");
    after.Exit();
}

TEST_F(SharedFiles, FoldersOfConstantsAndFunctionsOfBothCopiesStay) {
    m_folder.WriteSettings(Quiet());
    Copy a(m_folder), b(m_folder);
    ASSERT_NE(a.window, nullptr);
    ASSERT_NE(b.window, nullptr);
    // Customize(false) opens the constants dialog and Customize(true) the functions one; the check
    // of Constants.xml before copy b works shows that OK already saved.
    a.Customize(false, [&](HWND dialog) { a.NewFolder(dialog, "FA"); });
    a.Customize(true, [&](HWND dialog) { a.NewFolder(dialog, "GA"); });
    EXPECT_NE(FileText("Constants.xml").find("Descr=\"FA\""), std::string::npos);
    b.AddConstant("kc", "3");
    b.Customize(true, [&](HWND dialog) { b.NewObject(dialog, "Function", "w(x)", "2*x"); });
    b.Exit();
    a.Exit();

    // The file's first letter picks its expectations: Constants.xml must hold a's folder FA and
    // b's constant kc, and Functions.xml a's folder GA and b's w(x).
    for (const char* name : {"Constants.xml", "Functions.xml"}) {
        const std::string file = FileText(name);
        EXPECT_NE(file.find(std::string(name)[0] == 'C' ? "Descr=\"FA\"" : "Descr=\"GA\""), std::string::npos) << file;
        EXPECT_NE(file.find(std::string(name)[0] == 'C' ? "Name=\"kc\"" : "Name=\"w(x)\""), std::string::npos) << file;
    }
    Copy after(m_folder);
    ASSERT_NE(after.window, nullptr);
    // w(kc) = 2*3 = 6 needs objects from both copies.
    EXPECT_EQ(after.Evaluate("w(kc)"), "6");
    after.Customize(false, [&](HWND dialog) {
        Screenshot("folders-of-both-copies", {after.window, dialog});
        HWND tree = GetDlgItem(dialog, IDC_TREE);
        // TVM_GETCOUNT counts every item of the tree, so 3 leaves room for nothing beyond the
        // root, the folder and the constant.
        EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 3) << "Root, FA and kc";
    });
    after.Exit();
}

// ka is written as 1. Copy a changes it to 5 and saves; then copy b, whose list still has ka,
// deletes it and meets the conflict on OK. Enter takes the default No, so ka is kept with a's 5,
// in the file and in b.
TEST_F(SharedFiles, EnterOnTheDeletedHereChangedThereQuestionKeepsTheConstant) {
    m_folder.WriteSettings(Quiet());
    WriteFile("Constants.xml", "<Folder Hidden=\"0\" Descr=\"Root\">"
                               "<UserObject Hidden=\"0\" Descr=\"\" Name=\"ka\" Value=\"1\"/></Folder>");
    Copy a(m_folder), b(m_folder);
    ASSERT_NE(a.window, nullptr);
    ASSERT_NE(b.window, nullptr);
    a.EditConstant(0, "5");
    b.Customize(
        false,
        [&](HWND dialog) {
            Copy::Select(dialog, 0);
            // The delete is confirmed with Yes in b's "Confirm" box.
            PostMessageA(GetDlgItem(dialog, IDC_DELETE), BM_CLICK, 0, 0);
            EXPECT_NE(AnswerBox(b.app->Id(), "Confirm", IDYES), "<no box>");
        },
        [&](HWND dialog) {
            HWND box = WaitForWindow(b.app->Id(), kDialogClass, "Changed by another copy", 10000);
            ASSERT_NE(box, nullptr);
            Screenshot("deleted-here-changed-there", {dialog, box});
            const std::string question = ::BoxText(box);
            EXPECT_EQ(question.rfind("The constant ka was deleted here and changed by another copy", 0), 0u) << question;
            // The BS_DEFPUSHBUTTON style bit on No makes it the button Enter presses.
            EXPECT_NE(GetWindowLongA(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON, 0) << "No is the default";
            PostMessageA(box, WM_KEYDOWN, VK_RETURN, 1);   // Enter
            EXPECT_TRUE(WaitWindowGone(box, 5000));
        });
    EXPECT_NE(FileText("Constants.xml").find("Name=\"ka\" Value=\"5\""), std::string::npos) << FileText("Constants.xml");
    EXPECT_EQ(b.Evaluate("ka"), "5");
    a.Exit();
    b.Exit();
}

// A read-only Settings.xml makes saves fail. The status line says so without any box, and the
// minimal window says it in its caption and tip. The next successful save clears it and also
// writes the c=9 line that failed before, and a new failure shows it again.
TEST_F(SharedFiles, FailingSavesAreSaidOnTheStatusLineOnceAndAgainAfterASuccess) {
    Start(Quiet());
    EXPECT_EQ(EvaluateText("b=7"), "7");
    // The first save must be on disk before the status is checked to be empty.
    ASSERT_TRUE(Eventually([&] { return m_folder.ReadSettings().find("<Line>b=7 = 7</Line>") != std::string::npos; }));
    EXPECT_EQ(ItemText(IDC_STATUS), "");

    Step("the first failure");
    SetReadOnly(true);
    EXPECT_EQ(EvaluateText("c=9"), "9");
    EXPECT_TRUE(Eventually([&] { return ItemText(IDC_STATUS) == kNotSavedStatus; })) << ItemText(IDC_STATUS);
    Screenshot("status-not-saved", {m_window});
    EXPECT_EQ(EvaluateText("c+1"), "10") << "the work goes on without a box";
    // The test waits 300 ms for a "Not saved" box and does not wait for an "Error" box: a failure
    // must open neither.
    EXPECT_EQ(WaitForWindow(m_app->Id(), kDialogClass, "Not saved", 300), HWND(nullptr));
    EXPECT_EQ(WaitForWindow(m_app->Id(), kDialogClass, "Error", 0), HWND(nullptr));
    Step("kept over a switch of window, said by the minimal window's caption and its tip");
    SwitchWindow([&] { Command(ID_VIEW_MINIMAL); }, true);
    EXPECT_TRUE(Eventually([&] { return ItemText(IDC_CAPTION) == kMinimalNotSaved; })) << ItemText(IDC_CAPTION);
    EXPECT_EQ(Text(m_window), kTitle) << "the title stays for those that find the window by it";
    PointAtCaption();
    EXPECT_TRUE(Eventually([&] { return ShownTip() == kNotSavedStatus; }, 5000)) << ShownTip();
    Screenshot("minimal-not-saved", {m_window, ShownTipWindow()});
    SwitchWindow([&] { Click(kToFull); }, false);
    EXPECT_TRUE(Eventually([&] { return ItemText(IDC_STATUS) == kNotSavedStatus; })) << ItemText(IDC_STATUS);

    Step("a save succeeds");
    SetReadOnly(false);
    EXPECT_EQ(EvaluateText("d=1"), "1");
    EXPECT_TRUE(Eventually([&] { return ItemText(IDC_STATUS).empty(); })) << ItemText(IDC_STATUS);
    // The c=9 line, evaluated while saves failed, reaches the file with the save after d=1.
    EXPECT_NE(m_folder.ReadSettings().find("<Line>c=9 = 9</Line>"), std::string::npos);
    SwitchWindow([&] { Command(ID_VIEW_MINIMAL); }, true);
    EXPECT_EQ(ItemText(IDC_CAPTION), kMinimalCaption);
    PointAtCaption();
    // Passes only if no tip shows within 1.5 seconds.
    EXPECT_FALSE(Eventually([&] { return !ShownTip().empty(); }, 1500)) << "no tip once saved: " << ShownTip();
    SwitchWindow([&] { Click(kToFull); }, false);

    Step("and fails anew");
    SetReadOnly(true);
    EXPECT_EQ(EvaluateText("d=2"), "2");
    EXPECT_TRUE(Eventually([&] { return ItemText(IDC_STATUS) == kNotSavedStatus; })) << ItemText(IDC_STATUS);
    // The file is made writable again before Exit, so the exit save writes d=2, which failed in
    // the background.
    SetReadOnly(false);
    Exit();
    EXPECT_NE(m_folder.ReadSettings().find("<Line>d=2 = 2</Line>"), std::string::npos);
}

TEST_F(SharedFiles, ObjectsNamedLikeTheLanguagesConstantsAreRefusedAndThoseOfAFileKept) {
    m_folder.WriteSettings(Quiet());
    WriteFile("Constants.xml", "<Folder Hidden=\"0\" Descr=\"Root\">"
                               "<UserObject Hidden=\"0\" Descr=\"clash\" Name=\"pi\" Value=\"3\"/>"
                               "<UserObject Hidden=\"0\" Descr=\"\" Name=\"kk\" Value=\"2\"/></Folder>");
    // Started here and not by Copy, so the notice box can be answered before Copy looks for the
    // main window.
    auto process = std::make_unique<Process>(m_folder.Exe(), nullptr);
    const std::string notice = AnswerBox(process->Id(), kTitle, IDOK);
    EXPECT_EQ(notice.rfind("The constant pi is kept but not used as written: e, pi and i are the calculator's own "
                           "constants",
                           0),
              0u)
        << notice;
    EXPECT_NE(notice.find("Customize constants"), std::string::npos) << notice;
    Copy self(std::move(process));
    ASSERT_NE(self.window, nullptr);
    // The product uses the calculator's pi, not the file's 3: 3.14159265359*2 = 6.2831853072 to
    // ten decimals, where the file's value would give 6.
    EXPECT_EQ(self.Evaluate("pi*kk"), "6.2831853072");

    const std::string parameterRefused = "The parameter i cannot be used: e, pi and i are the calculator's own constants";
    // Upper-case E as a constant and i(x) as a function get the reserved-name refusal; f(x,i) gets
    // the parameter refusal.
    for (const auto& [functions, title, name, refusal] :
         {std::tuple{false, "Constant", "E", std::string(kReserved)}, std::tuple{true, "Function", "i(x)", std::string(kReserved)},
          std::tuple{true, "Function", "f(x,i)", parameterRefused}}) {
        Step(name);
        self.Customize(functions, [&](HWND dialog) {
            if (!functions) Screenshot("kept-pi-in-tree", {dialog});
            PostMessageA(GetDlgItem(dialog, IDC_NEW_OBJECT), BM_CLICK, 0, 0);
            HWND editor = WaitForWindow(self.app->Id(), kDialogClass, title, 10000);
            ASSERT_NE(editor, nullptr);
            SetText(GetDlgItem(editor, IDC_OBJECT_NAME), name);
            SetText(GetDlgItem(editor, IDC_OBJECT_VALUE), "3");
            PostMessageA(GetDlgItem(editor, IDOK), BM_CLICK, 0, 0);
            HWND box = WaitForWindow(self.app->Id(), kDialogClass, "Error", 10000);
            ASSERT_NE(box, nullptr);
            if (name[0] == 'i') Screenshot("reserved-name-refused", {dialog, editor, box});
            EXPECT_EQ(AnswerBox(self.app->Id(), "Error", IDOK).rfind(refusal, 0), 0u);
            EXPECT_TRUE(IsWindow(editor)) << "the editor stays";
            // Cancel closes the refused editor; Customize then presses OK on the dialog.
            PostMessageA(GetDlgItem(editor, IDCANCEL), BM_CLICK, 0, 0);
            ASSERT_TRUE(WaitWindowGone(editor, 5000));
        });
    }
    self.Exit();
    // The refusals leave the file's pi with its value 3.
    EXPECT_NE(FileText("Constants.xml").find("Name=\"pi\" Value=\"3\""), std::string::npos) << "kept in the file";
}

// The Consts and Funcs menus show such objects greyed, marked as the tree
// marks them: choosing one inserts nothing, where its name would read the
// calculator's own constant.
TEST_F(SharedFiles, TheMenusShowObjectsNamedLikeTheLanguagesConstantsGreyed) {
    // pi in Constants.xml and f(x,i) in Functions.xml both clash with the calculator's constants;
    // one notice at start must name both.
    m_folder.WriteSettings(Quiet());
    WriteFile("Constants.xml", "<Folder Hidden=\"0\" Descr=\"Root\">"
                               "<UserObject Hidden=\"0\" Descr=\"clash\" Name=\"pi\" Value=\"3\"/></Folder>");
    WriteFile("Functions.xml", "<Folder Hidden=\"0\" Descr=\"Root\">"
                               "<UserObject Hidden=\"0\" Descr=\"shift\" Name=\"f(x,i)\" Value=\"x+i\"/></Folder>");
    m_app = std::make_unique<Process>(m_folder.Exe(), nullptr);
    const std::string notice = AnswerBox(m_app->Id(), kTitle, IDOK);
    EXPECT_EQ(notice.rfind("The constant pi", 0), 0u) << notice;
    EXPECT_NE(notice.find("The function f(x,i)"), std::string::npos) << "one box for both files: " << notice;
    m_window = WaitForWindow(m_app->Id(), kDialogClass, kTitle, 30000);
    ASSERT_NE(m_window, nullptr);

    // Consts: the object is the first item; Funcs: the user functions' submenu
    // is the last. The item is selected, looked at, then Enter.
    for (const auto& [button, keys, shot] : {std::tuple{kConstants, "v", "consts-menu-greyed-pi"},
                                             std::tuple{kFunctions, "^>", "funcs-menu-greyed-parameter"}}) {
        Step(shot);
        Type("");
        WalkMenu([&, button = button] { Click(button); }, keys);
        const std::vector<HWND> menus = OpenMenuWindows();
        Screenshot(shot, {m_window, menus.size() > 0 ? menus[0] : nullptr, menus.size() > 1 ? menus[1] : nullptr});
        // A real Enter press and release through SendInput reaches the open menu. On a greyed item
        // the menu may stay open, so the test waits up to a second for it to close and then
        // CloseMenus closes it.
        const INPUT enter[] = {KeyInput(VK_RETURN, 0), KeyInput(VK_RETURN, KEYEVENTF_KEYUP)};
        SendInput(2, const_cast<INPUT*>(enter), sizeof(INPUT));
        Eventually([&] { return WaitForWindow(m_app->Id(), "#32768", "", 0) == nullptr; }, 1000);
        CloseMenus();
        ASSERT_TRUE(Eventually([&] { return WaitForWindow(m_app->Id(), "#32768", "", 0) == nullptr; }));
        // The input must stay empty for a full second, so nothing was inserted.
        EXPECT_FALSE(Eventually([&] { return !ItemText(kInput).empty(); }, 1000)) << "inserted: " << ItemText(kInput);
    }
    Exit();
}

// The notice about kept objects is no error: one box with the information
// icon for both files, said once to the user, not again by a second copy
// nor at the next start while the files hold the same objects; a new one
// is said again.
TEST_F(SharedFiles, KeptObjectsAreToldOnceInOneNotice) {
    m_folder.WriteSettings(Quiet());
    WriteFile("Constants.xml", "<Folder Hidden=\"0\" Descr=\"Root\">"
                               "<UserObject Hidden=\"0\" Descr=\"\" Name=\"pi\" Value=\"3\"/>"
                               "<UserObject Hidden=\"0\" Descr=\"\" Name=\"kq(x)\" Value=\"2\"/></Folder>");
    WriteFile("Functions.xml", "<Folder Hidden=\"0\" Descr=\"Root\">"
                               "<UserObject Hidden=\"0\" Descr=\"\" Name=\"f(x,i)\" Value=\"x+i\"/></Folder>");
    auto first = std::make_unique<Process>(m_folder.Exe(), nullptr);
    HWND box = WaitForWindow(first->Id(), kDialogClass, kTitle, 30000);
    ASSERT_NE(box, nullptr);
    // The box is found by the program's title before the main window exists; an OK button marks it
    // as the notice.
    ASSERT_EQ(GetDlgItem(box, IDOK) != nullptr, true) << "the notice comes before the window";
    Screenshot("kept-objects-notice", {box});
    EXPECT_EQ(WaitForWindow(first->Id(), kDialogClass, "Error", 0), HWND(nullptr)) << "no error box";
    // The information icon is blue, the error icon red.
    int blue = 0, red = 0;
    // Brought to the front so the screen capture shows the icon and not a window over it.
    SetForegroundWindow(box);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        RECT icon;
        GetWindowRect(child, &icon);
        for (std::uint32_t pixel : CaptureScreen(icon)) {
            // Pixels are read as 0x00RRGGBB. Blue above 150 with red below 120 counts as blue; red
            // above 150 with green and blue below 120 counts as red.
            const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
            if (b > 150 && r < 120) ++blue;
            if (r > 150 && b < 120 && g < 120) ++red;
        }
    }
    EXPECT_GT(blue, red) << "an information icon";
    const std::string notice = AnswerBox(first->Id(), kTitle, IDOK);
    for (const char* name : {"constant pi", "constant kq(x)", "function f(x,i)"})
        EXPECT_NE(notice.find(name), std::string::npos) << name << " in " << notice;
    Copy a(std::move(first));
    ASSERT_NE(a.window, nullptr);
    // The first window titled kTitle is now the main window, so no second box with that title is
    // open.
    EXPECT_EQ(WaitForWindow(a.app->Id(), kDialogClass, kTitle, 1000), a.window) << "one box only";

    Step("a second copy and a later start say nothing");
    // Copy takes the first dialog titled kTitle as its window, so a notice at this start would be
    // taken for it.
    Copy b(m_folder);
    ASSERT_NE(b.window, nullptr);
    b.Exit();
    a.Exit();
    Copy again(m_folder);
    ASSERT_NE(again.window, nullptr);
    again.Exit();

    Step("a new such object is told");
    // f(x,e) is not among the objects told before, so the next start tells it.
    WriteFile("Functions.xml", "<Folder Hidden=\"0\" Descr=\"Root\">"
                               "<UserObject Hidden=\"0\" Descr=\"\" Name=\"f(x,e)\" Value=\"x+e\"/></Folder>");
    auto later = std::make_unique<Process>(m_folder.Exe(), nullptr);
    EXPECT_NE(AnswerBox(later->Id(), kTitle, IDOK).find("function f(x,e)"), std::string::npos);
    Copy told(std::move(later));
    ASSERT_NE(told.window, nullptr);
    told.Exit();
}

// A name no expression reads is refused in the editor, as e, pi and i are.
TEST_F(SharedFiles, ConstantNamesTheLanguageCannotReadAreRefused) {
    m_folder.WriteSettings(Quiet());
    Copy self(m_folder);
    ASSERT_NE(self.window, nullptr);
    // Neither name is taken for a constant: each must get the "cannot be read" refusal and leave
    // the editor open.
    for (const char* name : {"kq(x)", "k_1"}) {
        Step(name);
        self.Customize(false, [&](HWND dialog) {
            PostMessageA(GetDlgItem(dialog, IDC_NEW_OBJECT), BM_CLICK, 0, 0);
            HWND editor = WaitForWindow(self.app->Id(), kDialogClass, "Constant", 10000);
            ASSERT_NE(editor, nullptr);
            SetText(GetDlgItem(editor, IDC_OBJECT_NAME), name);
            SetText(GetDlgItem(editor, IDC_OBJECT_VALUE), "3");
            PostMessageA(GetDlgItem(editor, IDOK), BM_CLICK, 0, 0);
            HWND box = WaitForWindow(self.app->Id(), kDialogClass, "Error", 10000);
            ASSERT_NE(box, nullptr);
            Screenshot("unreadable-name-refused", {dialog, editor, box});
            const std::string refusal = AnswerBox(self.app->Id(), "Error", IDOK);
            EXPECT_EQ(refusal.rfind(std::string("The name ") + name + " cannot be read in an expression", 0), 0u) << refusal;
            EXPECT_TRUE(IsWindow(editor)) << "the editor stays";
            PostMessageA(GetDlgItem(editor, IDCANCEL), BM_CLICK, 0, 0);
            ASSERT_TRUE(WaitWindowGone(editor, 5000));
        });
    }
    self.Exit();
    EXPECT_EQ(FileText("Constants.xml").find("kq"), std::string::npos);
}

// Copy A d=4; copy B, still showing 0, d=0; A exits, then B: the last thing
// the user did was B's assignment, so d is 0 after a restart.
TEST_F(SharedFiles, AnAssignmentOfTheValueARegisterHadStaysOverTheOtherCopys) {
    // The copies exit in the order they assigned, so the restart must read b's 0, not a's 4.
    m_folder.WriteSettings(Quiet());
    Copy a(m_folder), b(m_folder);
    ASSERT_NE(a.window, nullptr);
    ASSERT_NE(b.window, nullptr);
    EXPECT_EQ(a.Evaluate("d=4"), "4");
    EXPECT_EQ(b.Evaluate("d=0"), "0");
    a.Exit();
    b.Exit();
    Copy after(m_folder);
    ASSERT_NE(after.window, nullptr);
    EXPECT_EQ(after.Evaluate("d"), "0");
    after.Exit();
}

// A register's format, an option and the angle unit are on disk soon after
// the user chose them, as values are: a killed copy keeps them.
TEST_F(SharedFiles, FormatsAndOptionsAreSavedInTheBackground) {
    const int kRegisterF = 4;
    m_folder.WriteSettings(Quiet());
    Copy self(m_folder);
    ASSERT_NE(self.window, nullptr);
    self.SelectRegister(kRegisterF);
    // Any change to Settings.xml after this snapshot counts as the format's save.
    const std::string before = m_folder.ReadSettings();
    ChooseRegisterFormat(self, 'b');
    EXPECT_EQ(Text(self.Item(IDC_REGISTER_REPR)), "Bin");
    EXPECT_TRUE(Eventually([&] { return m_folder.ReadSettings() != before; })) << "the format is not saved";
    // Degrees and always-on-top are switched by posting their command ids; each must appear in
    // Settings.xml as AnglesMode="1" and Topmost="1".
    PostMessageA(self.window, WM_COMMAND, ID_DEGREES, 0);
    EXPECT_TRUE(Eventually([&] { return m_folder.ReadSettings().find("AnglesMode=\"1\"") != std::string::npos; }));
    PostMessageA(self.window, WM_COMMAND, ID_TOPMOST, 0);
    EXPECT_TRUE(Eventually([&] { return m_folder.ReadSettings().find("Topmost=\"1\"") != std::string::npos; }));
    // With no Exit, the next copy gets only what was saved in the background.
    self.app.reset();   // killed

    Copy after(m_folder);
    ASSERT_NE(after.window, nullptr);
    after.SelectRegister(kRegisterF);
    EXPECT_TRUE(Eventually([&] { return Text(after.Item(IDC_REGISTER_REPR)) == "Bin"; })) << Text(after.Item(IDC_REGISTER_REPR));
    // sin(90) is 1 only when angles are in degrees.
    EXPECT_EQ(after.Evaluate("sin(90)"), "1") << "degrees kept";
    EXPECT_NE(GetWindowLongA(after.window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "always on top kept";
    after.Exit();
}

// A constant added in the open dialog is on disk before the dialog closes.
TEST_F(SharedFiles, AConstantAddedIsKeptByAKilledCopyWithTheDialogOpen) {
    m_folder.WriteSettings(Quiet());
    Copy self(m_folder);
    ASSERT_NE(self.window, nullptr);
    // Posted directly rather than through Customize, which would press OK, so the dialog stays
    // open through the kill.
    PostMessageA(self.window, WM_COMMAND, ID_CUSTOMIZE_CONSTANTS, 0);
    HWND dialog = WaitForWindow(self.app->Id(), kDialogClass, "Constants", 10000);
    ASSERT_NE(dialog, nullptr);
    self.NewObject(dialog, "Constant", "kk", "7");
    EXPECT_TRUE(Eventually([&] { return FileText("Constants.xml").find("Name=\"kk\"") != std::string::npos; }));
    self.app.reset();   // killed, the dialog open

    Copy after(m_folder);
    ASSERT_NE(after.window, nullptr);
    // kk*2 = 7*2 = 14, from the constant the killed copy saved.
    EXPECT_EQ(after.Evaluate("kk*2"), "14");
    after.Exit();
}
