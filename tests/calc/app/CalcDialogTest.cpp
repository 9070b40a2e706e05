// The calculator's dialogs driven as a user drives them: the font dialog and
// the customising dialog of the user-defined constants, with the files they write.
#include "CalcWindowDriver.h"
#include "ClipboardPut.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>

using namespace calcwindow;

namespace {

// Short names for the dialog resource ids that the tests pass to GetDlgItem.
enum DialogControl : int {
    kFontFace = IDC_FONT_FACE, kFontSize = IDC_FONT_SIZE, kFontBold = IDC_FONT_BOLD,
    kTree = IDC_TREE, kNewFolder = IDC_NEW_FOLDER, kNewObject = IDC_NEW_OBJECT, kDelete = IDC_DELETE, kEdit = IDC_EDIT,
    kObjectName = IDC_OBJECT_NAME, kObjectDescription = IDC_DESCRIPTION, kObjectValue = IDC_OBJECT_VALUE,
    kAboutTitle = IDC_ABOUT_TITLE, kAboutVersion = IDC_VERSION,
};
// Command ids that the tests post to the main window as WM_COMMAND to open dialogs.
enum DialogCommand : UINT {
    kAbout = ID_ABOUT, kFontInput = ID_FONT_INPUT, kCustomizeConstants = ID_CUSTOMIZE_CONSTANTS,
    kCustomizeFunctions = ID_CUSTOMIZE_FUNCTIONS
};

// Fixture that opens dialogs through posted commands, fills and presses their controls, and reads
// the UTF-16 object files the program writes to the test folder.
class CalcDialog : public CalcWindow {
protected:
    // Waits up to 10 s for a dialog-class window with this caption in the calculator's process.
    // Callers treat nullptr as the dialog never appearing.
    HWND Dialog(const char* caption) { return WaitForWindow(m_app->Id(), kDialogClass, caption, 10000); }
    // The dialog that the window's command opens.
    HWND Open(UINT command, const char* caption) {
        // Posted rather than sent: the command's handler may not return while its dialog is open,
        // and a send would then block the test thread.
        PostMessageA(m_window, WM_COMMAND, command, 0);
        return Dialog(caption);
    }
    static void SetText(HWND dialog, int id, const char* text) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // BM_CLICK is posted for the same reason. OK or Delete can open a message box that the test
    // must answer while the click is still being handled.
    static void Press(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    // Fills the object editor and presses OK.
    void EditObject(const char* name, const char* description, const char* value) {
        HWND editor = Dialog("Constant");
        ASSERT_NE(editor, nullptr);
        SetText(editor, kObjectName, name);
        SetText(editor, kObjectDescription, description);
        SetText(editor, kObjectValue, value);
        // Taken before OK, so the image shows the filled fields.
        Screenshot("constant-editor", {editor});
        Press(editor, IDOK);
    }
    // A user-object file as the program writes it: UTF-16LE without a byte-order mark.
    void WriteUtf16(const char* name, const std::string& text) {
        std::string bytes;
        for (char c : text) bytes += {c, '\0'};
        std::ofstream(m_folder.Path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string ReadUtf16(const char* name) {
        std::ifstream in(m_folder.Path(name), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string text;
        // Keeps the low byte when the high byte is zero, otherwise writes '?'. A trailing odd byte
        // is dropped. For example, bytes 'g',0 give "g", and 0xAC,0x20 give "?".
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] == 0 ? bytes[i] : '?';
        return text;
    }
};

}  // namespace

// The defaults are Courier New 18, not bold. Bold is toggled and kept with OK. The second dialog
// types size 30 and then cancels. The settings read after Exit must still hold size 18 with the
// bold weight from the first dialog.
TEST_F(CalcDialog, FontDialogStoresTheChosenFont) {
    Start(Quiet());
    HWND font = Open(kFontInput, "Font");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Text(GetDlgItem(font, kFontFace)), "Courier New");
    EXPECT_EQ(Text(GetDlgItem(font, kFontSize)), "18");
    EXPECT_EQ(SendMessageA(GetDlgItem(font, kFontBold), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Screenshot("font", {font});
    Press(font, kFontBold);
    Press(font, IDOK);
    ASSERT_TRUE(WaitWindowGone(font, 5000));

    // Cancel leaves a font as it was, even after the preview changed.
    font = Open(kFontInput, "Font");
    ASSERT_NE(font, nullptr);
    SetText(font, kFontSize, "30");
    Press(font, IDCANCEL);
    ASSERT_TRUE(WaitWindowGone(font, 5000));
    Exit();
    EXPECT_NE(m_folder.ReadSettings().find("<DisplayFont Face=\"Courier New\" Size=\"-18\" Weight=\"800\"/>"),
              std::string::npos)
        << m_folder.ReadSettings();
}

// The first editor is opened once through New. The empty name and the reserved SIN are refused,
// and the editor stays open. gn is accepted with its value trimmed of spaces. GN is then refused
// as a duplicate, so the name check ignores case. The name "k b" is stored as kb.
TEST_F(CalcDialog, ConstantsAreAddedRefusedDeletedAndSaved) {
    Start(Quiet());
    HWND dialog = Open(kCustomizeConstants, "Constants");
    ASSERT_NE(dialog, nullptr);

    // Refused names: empty, reserved, and one already used.
    Press(dialog, kNewObject);
    EditObject("", "", "1");
    EXPECT_EQ(ErrorBoxText(), "Constant name cannot be empty");
    EditObject("SIN", "", "1");
    EXPECT_EQ(ErrorBoxText(), "The name is reserved by the calculator");
    EditObject("gn", "gravity", " 9.80665 ");
    // After an accepted OK the editor closes; it is found by caption to wait for that.
    ASSERT_TRUE(WaitWindowGone(FindWindowA(kDialogClass, "Constant"), 5000));

    Press(dialog, kNewObject);
    EditObject("GN", "", "1");
    EXPECT_EQ(ErrorBoxText(), "The name is already used for a constant");
    EditObject("k b", "", "1.380649e-23");

    // The newest object is the root's last child: delete it.
    HWND tree = GetDlgItem(dialog, kTree);
    // Waits until the root has two children, that is, until kb has been added after gn.
    ASSERT_TRUE(Eventually([&] {
        HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        HTREEITEM child = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root));
        return child != nullptr &&
               SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)child) != 0;
    }));
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    HTREEITEM first = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root));
    HTREEITEM second = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)first));
    // Making kb the caret item makes Delete act on it rather than on gn.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)second);
    Screenshot("constants", {dialog});
    Press(dialog, kDelete);
    // The confirmation is read and answered Yes, so the delete goes ahead.
    const std::string question = BoxText("Confirm", IDYES);
    // The name shows without its space, and the empty description leaves "kb - ".
    EXPECT_EQ(question, "Do you want to delete the constant:\nkb - ");
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitWindowGone(dialog, 5000));

    // The document's own line breaks and indentation aside.
    std::string file;
    // Dropping CR, LF and tab makes the comparison ignore the file's formatting; no value here
    // contains them.
    for (char c : ReadUtf16("Constants.xml"))
        if (c != '\r' && c != '\n' && c != '\t') file += c;
    EXPECT_EQ(file,
              "<Folder Hidden=\"0\" Descr=\"Root\"><UserObject Hidden=\"0\" Descr=\"gravity\" Name=\"gn\" "
              "Value=\"9.80665\"/></Folder>")
        << file;
    // The new constant is known to expressions at once.
    EXPECT_EQ(EvaluateText("gn*2"), "19.6133");
    Exit();
}

TEST_F(CalcDialog, AboutBoxAndFolderEditor) {
    Start(Quiet());
    HWND about = Open(kAbout, "About ZEL Calculator");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(Text(GetDlgItem(about, kAboutTitle)), "ZEL Calculator");
    const std::string version = Text(GetDlgItem(about, kAboutVersion));
    unsigned a, b, c, d;
    // sscanf returns 4 only when all four numbers of the version parse.
    EXPECT_EQ(sscanf(version.c_str(), "Version: %u.%u.%u.%u", &a, &b, &c, &d), 4) << version;
    Screenshot("about", {about});
    Press(about, IDOK);
    ASSERT_TRUE(WaitWindowGone(about, 5000));

    HWND dialog = Open(kCustomizeFunctions, "Functions");
    ASSERT_NE(dialog, nullptr);
    // New Folder opens the "Folder" editor and New Object opens the "Function" editor. Each is
    // cancelled, so nothing is added.
    for (const auto& [button, caption, shot] :
         {std::tuple(kNewFolder, "Folder", "folder-editor"), std::tuple(kNewObject, "Function", "function-editor")}) {
        Press(dialog, button);
        HWND editor = Dialog(caption);
        ASSERT_NE(editor, nullptr) << caption;
        Screenshot(shot, {editor});
        Press(editor, IDCANCEL);
        ASSERT_TRUE(WaitWindowGone(editor, 5000)) << caption;
    }
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitWindowGone(dialog, 5000));
    Exit();
}

// 500 is refused with a message that names the bounds. The bounds are parsed from it and then
// checked against the spin control and against OK at low-1, high+1 and high.
TEST_F(CalcDialog, FontSizeStaysWithinWhatItsBoxShows) {
    Start(Quiet());
    HWND font = Open(ID_FONT_RESULT, "Font");
    ASSERT_NE(font, nullptr);
    SetText(font, kFontSize, "500");
    Press(font, IDOK);
    // The refusal box is answered OK; the font dialog stays open for the cases that follow.
    const std::string refusal = BoxText("Font size", IDOK);
    int low = 0, high = 0;
    ASSERT_EQ(sscanf(refusal.c_str(), "The size must be between %d and %d.", &low, &high), 2) << refusal;
    EXPECT_EQ(low, 6);
    EXPECT_GE(high, 18) << "the default size fits";
    EXPECT_LT(high, 30) << "a one-line view holds no more";
    Screenshot("font-size-refused", {font});
    // The spin runs over the sizes OK takes, no further.
    const LRESULT range = SendMessageA(GetDlgItem(font, IDC_FONT_SPIN), UDM_GETRANGE, 0, 0);
    EXPECT_EQ(LOWORD(range), high) << "the spin's largest size";
    EXPECT_EQ(HIWORD(range), low) << "the spin's smallest size";

    struct Case {
        int size;
        bool taken;
    } cases[] = {{low - 1, false}, {high + 1, false}, {high, true}};
    for (const Case& c : cases) {
        SetText(font, kFontSize, std::to_string(c.size).c_str());
        Press(font, IDOK);
        if (c.taken) {
            EXPECT_TRUE(WaitWindowGone(font, 5000)) << c.size;
        } else {
            EXPECT_NE(BoxText("Font size", IDOK), "<no box>") << c.size;
            EXPECT_TRUE(IsWindow(font)) << c.size;
        }
    }
    Screenshot("font-size-largest", {m_window});
    Exit();
    // Only the prefix is matched, so further attributes may follow Size.
    const std::string expected = "<ResultFont Face=\"Courier New\" Size=\"-" + std::to_string(high) + "\"";
    EXPECT_NE(m_folder.ReadSettings().find(expected), std::string::npos) << m_folder.ReadSettings();
}

namespace {

// A visible folder, a hidden folder, a hidden and a visible constant; one function.
const char kConstantsFile[] =
    "<Folder Hidden=\"0\" Descr=\"Root\">"
    "<Folder Hidden=\"0\" Descr=\"Physics\"><UserObject Hidden=\"0\" Descr=\"light\" Name=\"c0\" Value=\"299792458\"/></Folder>"
    "<Folder Hidden=\"1\" Descr=\"Secret\"><UserObject Hidden=\"0\" Descr=\"\" Name=\"s1\" Value=\"1\"/></Folder>"
    "<UserObject Hidden=\"1\" Descr=\"\" Name=\"h1\" Value=\"2\"/>"
    "<UserObject Hidden=\"0\" Descr=\"\" Name=\"k2\" Value=\"3\"/></Folder>";
// One user function, twice(x) = 2*x, directly under the root.
const char kFunctionsFile[] =
    "<Folder Hidden=\"0\" Descr=\"Root\"><UserObject Hidden=\"0\" Descr=\"double\" Name=\"twice(x)\" Value=\"2*x\"/></Folder>";

}  // namespace

TEST_F(CalcDialog, UserObjectMenuButtonsInsertNamesAndOpenTheirDialogs) {
    // Written before Start, so the program loads these trees when it starts.
    WriteUtf16("Constants.xml", kConstantsFile);
    WriteUtf16("Functions.xml", kFunctionsFile);
    Start(Quiet());
    // Keys walk the button's menu; the input box then holds the text, or the dialog opens.
    struct Case {
        int button;
        const char* keys;
        const char* inserted;
        const char* dialog;
    } cases[] = {
        {kConstants, "v>\n", "c0", nullptr},            // a visible folder's object
        {kConstants, "vv\n", "k2", nullptr},            // the hidden folder and object are left out
        {kConstants, "vvv\n", "", "Constants"},         // separator, then "Customize ..."
        {kFunctions, "v>\n", "sin(", nullptr},          // the first built-in function
        {kFunctions, "^>\n", "twice(", nullptr},        // "User-defined functions", last
        {kFunctions, "^>v\n", "", "Functions"},         // its "Customize ..."
    };
    for (const Case& c : cases) {
        // Empties the input box first, so text left by an earlier case cannot satisfy this one.
        Type("");
        WalkMenu([&] { Click(c.button); }, c.keys);
        if (c.dialog != nullptr) {
            HWND dialog = Dialog(c.dialog);
            ASSERT_NE(dialog, nullptr) << c.keys;
            Press(dialog, IDOK);
            ASSERT_TRUE(WaitWindowGone(dialog, 5000));
        }
        // Insertion may happen after the menu closes, so this polls for up to 3 s. In the dialog
        // cases the box must stay empty.
        EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == c.inserted; }, 3000))
            << c.keys << ": " << ItemText(kInput);
    }
    Exit();
}

TEST_F(CalcDialog, CheckBoxesOfTheCustomizingDialogAreTheHiddenFlags) {
    WriteUtf16("Constants.xml", kConstantsFile);
    Start(Quiet());
    HWND dialog = Open(kCustomizeConstants, "Constants");
    ASSERT_NE(dialog, nullptr);
    HWND tree = GetDlgItem(dialog, kTree);
    auto next = [&](HTREEITEM item, WPARAM relation) {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    };
    auto checked = [&](HTREEITEM item) {
        // Bits 12 to 15 of the item state hold the state-image index; in a check-box tree, 2 is
        // the checked box.
        return (SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK) >> 12) == 2;
    };
    // next(nullptr, TVGN_ROOT) gives the root. Its children follow the file order: Physics,
    // Secret, h1, k2.
    HTREEITEM physics = next(next(nullptr, TVGN_ROOT), TVGN_CHILD);
    HTREEITEM secret = next(physics, TVGN_NEXT);
    HTREEITEM h1 = next(secret, TVGN_NEXT);
    HTREEITEM k2 = next(h1, TVGN_NEXT);
    ASSERT_NE(k2, nullptr);
    // A checked box means Hidden="0". Secret and h1 are hidden in the file, so both start
    // unchecked.
    for (const auto& [item, shown] : {std::pair(physics, true), std::pair(secret, false), std::pair(h1, false),
                                      std::pair(k2, true)})
        EXPECT_EQ(checked(item), shown);
    Screenshot("constants-hidden", {dialog});

    // Space toggles the selected item's box: hide Physics, show Secret.
    for (HTREEITEM item : {physics, secret}) {
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        SendMessageA(tree, WM_KEYDOWN, VK_SPACE, 1);
        // The keyup lParam sets the previous-state and transition bits that a real key release
        // carries.
        SendMessageA(tree, WM_KEYUP, VK_SPACE, 0xC0000001);
    }
    EXPECT_FALSE(checked(physics));
    EXPECT_TRUE(checked(secret));
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitWindowGone(dialog, 5000));

    // The saved file swaps the Hidden flags of the two folders.
    const std::string file = ReadUtf16("Constants.xml");
    EXPECT_NE(file.find("Hidden=\"1\" Descr=\"Physics\""), std::string::npos) << file;
    EXPECT_NE(file.find("Hidden=\"0\" Descr=\"Secret\""), std::string::npos) << file;
    // The menu is built anew: the first folder is now Secret.
    WalkMenu([&] { Click(kConstants); }, "v>\n");
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == "s1"; }, 3000)) << ItemText(kInput);
    Exit();
}

namespace {

// The tree's folders and objects in file order: "[Descr" opens a folder, "]" closes it.
std::string Outline(const std::string& file) {
    // Looks at every offset for the three tags and appends the first matching attribute found
    // after it. For kConstantsFile the result is "[Root [Physics c0 ] [Secret s1 ] h1 k2 ] ".
    std::string outline;
    for (size_t at = 0; at < file.size(); ++at) {
        auto attribute = [&](const char* name) {
            const size_t start = file.find(name, at) + std::strlen(name);
            return file.substr(start, file.find('"', start) - start);
        };
        if (file.compare(at, 8, "<Folder ") == 0) outline += "[" + attribute("Descr=\"") + " ";
        else if (file.compare(at, 9, "</Folder>") == 0) outline += "] ";
        else if (file.compare(at, 12, "<UserObject ") == 0) outline += attribute("Name=\"") + " ";
    }
    return outline;
}

}  // namespace

TEST_F(CalcDialog, DraggedTreeItemsGoWhereTheKeyAtTheDropSays) {
    WriteUtf16("Constants.xml", kConstantsFile);
    Start(Quiet());
    HWND dialog = Open(kCustomizeConstants, "Constants");
    ASSERT_NE(dialog, nullptr);
    HWND tree = GetDlgItem(dialog, kTree);
    // Brings the dialog to the front, so the tree is the window under the dragged points.
    SetForegroundWindow(dialog);
    // Rows as the tree shows them (folders collapsed): 0 Root, then its children.
    const int height = static_cast<int>(SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
    const int indent = static_cast<int>(SendMessageA(tree, TVM_GETINDENT, 0, 0));
    auto row = [&](int index) {
        // On the label of a first-level item: past the lines, the check box and the icon.
        POINT p = {2 * indent + 40, index * height + height / 2};
        ClientToScreen(tree, &p);
        return p;
    };
    // Rows from Physics Secret h1 k2:
    struct Case {
        int from, to;
        WORD key;
    } cases[] = {
        {4, 3, VK_SHIFT},     // k2 before h1, the first object: Physics Secret k2 h1
        {1, 2, VK_CONTROL},   // Physics after Secret: Secret Physics k2 h1
        {4, 1, 0},            // h1 into Secret, at its end: Secret(s1 h1) Physics k2
    };
    for (const Case& c : cases) {
        DragMouse(row(c.from), row(c.to), c.key);
        Screenshot("constants-dragged", {dialog});
    }
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitWindowGone(dialog, 5000));
    // The outline shows the three moves combined: h1 inside Secret after s1, Physics after Secret,
    // and k2 last in the root.
    EXPECT_EQ(Outline(ReadUtf16("Constants.xml")), "[Root [Secret s1 h1 ] [Physics c0 ] k2 ] ");
    Exit();
}

// The store holds a name of 29 characters and a value of 99: OK refuses more,
// naming the bound, and keeps the dialog open on the box to correct; nothing
// is cut. A function's prototype is checked by the parser's rules at OK.
TEST_F(CalcDialog, ObjectEditorRefusesWhatTheStoreCannotHoldAndBrokenPrototypes) {
    Start(Quiet());
    // "1+" and 149 ones make 151 characters. The name in the second case is 26 letters and 4
    // digits, 30 characters.
    const std::string longValue = "1+" + std::string(149, '1');   // 151 characters
    const struct {
        UINT command;
        const char* dialog;
        const char* editor;
        const char* name;
        std::string value;   // pasted
        const char* refusal;
        int box;   // selected for the correction
    } cases[] = {
        {kCustomizeConstants, "Constants", "Constant", "k", longValue,
         "The value is too long: at most 99 characters (it has 151).", kObjectValue},
        {kCustomizeConstants, "Constants", "Constant", "abcdefghijklmnopqrstuvwxyz1234", "1",
         "The name is too long: at most 29 characters (it has 30).", kObjectName},
        {kCustomizeFunctions, "Functions", "Function", "bad(x", "x", "Invalid function prototype", kObjectName},
        {kCustomizeFunctions, "Functions", "Function", "f(x)", longValue,
         "The formula is too long: at most 99 characters (it has 151).", kObjectValue},
    };
    for (const auto& c : cases) {
        Step(c.name);
        HWND dialog = Open(c.command, c.dialog);
        ASSERT_NE(dialog, nullptr);
        Press(dialog, kNewObject);
        HWND editor = Dialog(c.editor);
        ASSERT_NE(editor, nullptr);
        SetText(editor, kObjectName, c.name);
        // The value is pasted, and then checked to be there in full. This way the refusal at OK,
        // and not a limit of the edit box, is what keeps the long text out.
        ASSERT_TRUE(PutOnClipboard(c.value));
        SendMessageA(GetDlgItem(editor, kObjectValue), WM_PASTE, 0, 0);
        EXPECT_EQ(Text(GetDlgItem(editor, kObjectValue)), c.value) << "pasted whole";
        Press(editor, IDOK);
        if (c.box == kObjectValue && c.command == kCustomizeConstants)
            Screenshot("constant-value-refused", {editor, Dialog("Error")});
        const std::string refusal = ErrorBoxText();
        // rfind at position 0 is zero only when the refusal starts with the expected text; more
        // text may follow.
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
        ASSERT_TRUE(IsWindow(editor)) << "the editor stays";
        HWND box = GetDlgItem(editor, c.box);
        EXPECT_TRUE(Eventually([&] {
            // Start at 1 and end at 0 so that a reply that does not set them cannot pass. A whole
            // selection is 0 to the text's length.
            DWORD start = 1, end = 0;
            SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            return start == 0 && end == Text(box).size();
        }, 3000)) << "the box to correct is selected";
        if (std::string(c.name) == "bad(x") Screenshot("function-prototype-refused", {editor});
        // The editor is cancelled and the list dialog closed, so each case starts from a freshly
        // opened dialog.
        Press(editor, IDCANCEL);
        ASSERT_TRUE(WaitWindowGone(editor, 5000));
        Press(dialog, IDOK);
        ASSERT_TRUE(WaitWindowGone(dialog, 5000));
    }
    // Nothing was stored: no cut value means something else.
    EXPECT_EQ(ReadUtf16("Constants.xml").find("Name=\"k\""), std::string::npos);
    EXPECT_EQ(ReadUtf16("Functions.xml").find("bad"), std::string::npos);

    // Corrected, the function is taken and evaluates.
    HWND dialog = Open(kCustomizeFunctions, "Functions");
    ASSERT_NE(dialog, nullptr);
    Press(dialog, kNewObject);
    HWND editor = Dialog("Function");
    ASSERT_NE(editor, nullptr);
    SetText(editor, kObjectName, "good(x)");
    SetText(editor, kObjectValue, "x*2");
    Press(editor, IDOK);
    ASSERT_TRUE(WaitWindowGone(editor, 5000));
    Press(dialog, IDOK);
    ASSERT_TRUE(WaitWindowGone(dialog, 5000));
    // The corrected prototype good(x) with x*2 is stored and evaluates at once: 21 * 2 = 42.
    EXPECT_EQ(EvaluateText("good(21)"), "42");
    Exit();
}
