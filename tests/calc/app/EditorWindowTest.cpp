// The program editor driven as a user drives it: opened from the calculator's
// menu, text typed by key messages, selected with the mouse, copied, undone,
// bookmarked, searched and replaced through its dialogs, and closed with the
// calculator.
#include "CalcWindowDriver.h"
#include "EditorIds.h"
#include "ScriptingResource.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

using namespace calcwindow;

namespace {

const char kFrameClass[] = "ZelFrameWnd";
const char kViewClass[] = "ZelProgramEditorView";
enum EditorCommand : UINT {
    kOpenEditor = ID_EDITOR, kUndo = ID_EDITOR_UNDO, kRedo = ID_EDITOR_REDO, kCopy = ID_EDITOR_COPY,
    kCut = ID_EDITOR_CUT, kPaste = ID_EDITOR_PASTE, kSelectAll = ID_EDITOR_SELECT_ALL, kFind = ID_EDITOR_FIND,
    kReplace = ID_EDITOR_REPLACE, kToggleBookmark = ID_EDITOR_TOGGLE_BOOKMARK, kNextBookmark = ID_EDITOR_NEXT_BOOKMARK,
    kLineNumbers = ID_EDITOR_LINE_NUMBERS, kIndent = ID_EDITOR_INDENT, kEditorExit = ID_EDITOR_EXIT,
    kNew = ID_EDITOR_NEW, kOpen = ID_EDITOR_OPEN, kSave = ID_EDITOR_SAVE, kRun = ID_EDITOR_RUN, kStop = ID_EDITOR_STOP,
    kFirstProgram = ID_FIRST_PROGRAM, kDeleteProgram = ID_DELETE_PROGRAM,
};
enum ProgramControl : int {
    kProgramList = IDC_PROGRAM_LIST, kProgramName = IDC_PROGRAM_NAME, kFirstInputField = IDC_INPUT_FIRST_FIELD
};
enum FindControl : int {
    kFindText = IDC_FIND_TEXT, kDirection = IDC_DIRECTION, kReplaceText = IDC_REPLACE_TEXT, kReplaceOne = IDC_REPLACE,
    kReplaceAll = IDC_REPLACE_ALL, kRegex = IDC_REGULAR_EXPRESSION
};

void PutOnClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

void ClearClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// Leaves the windows on screen for a while when ZEL_EDITOR_PAUSE says so
// (seconds), for a screenshot taken from outside.
void PauseForScreenshot(const char* what) {
    if (const char* pause = std::getenv("ZEL_EDITOR_PAUSE")) {
        std::printf("screenshot: %s\n", what);
        std::fflush(stdout);
        Sleep(static_cast<DWORD>(std::atoi(pause)) * 1000);
    }
}

// A window of this test that owns the clipboard. Whoever empties the
// clipboard next sends it WM_DESTROYCLIPBOARD and waits for the answer: the
// handler runs while that thread waits there, in no call that holds a lock.
class ClipboardOwner {
public:
    explicit ClipboardOwner(std::function<void()> onDestroyClipboard) : m_onDestroyClipboard(std::move(onDestroyClipboard)) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClass;
        RegisterClassA(&windowClass);
        m_window = CreateWindowExA(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, this);
    }
    ~ClipboardOwner() {
        if (m_window != nullptr) DestroyWindow(m_window);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // Puts the text on the clipboard with this window as its owner, and
    // starts answering: call AnswerUntil soon after.
    bool Own(const std::string& text) {
        if (m_window == nullptr || !OpenClipboard(m_window)) return false;
        bool put = false;
        if (EmptyClipboard()) {
            if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
                memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
                GlobalUnlock(block);
                put = SetClipboardData(CF_TEXT, block) != nullptr;
                if (!put) GlobalFree(block);
            }
        }
        CloseClipboard();
        // A thread that has not looked at its messages for seconds counts as
        // hung, and the clipboard's next emptier then sends it nothing.
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        return put;
    }
    // Answers the messages sent to this thread until the handle is signalled;
    // false when the time ran out first.
    bool AnswerUntil(HANDLE signalled, DWORD milliseconds) {
        const DWORD start = GetTickCount();
        for (;;) {
            const DWORD spent = GetTickCount() - start;
            if (spent >= milliseconds) return false;
            const DWORD wait = MsgWaitForMultipleObjects(1, &signalled, FALSE, milliseconds - spent, QS_SENDMESSAGE);
            if (wait == WAIT_OBJECT_0) return true;
            if (wait != WAIT_OBJECT_0 + 1) return false;
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);   // runs the sent messages
        }
    }

private:
    static constexpr const char* kClass = "ZelTestClipboardOwner";
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* owner = static_cast<ClipboardOwner*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        }
        auto* owner = reinterpret_cast<ClipboardOwner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_DESTROYCLIPBOARD && owner != nullptr && owner->m_onDestroyClipboard) {
            const std::function<void()> handler = std::move(owner->m_onDestroyClipboard);
            owner->m_onDestroyClipboard = nullptr;   // once
            handler();
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::function<void()> m_onDestroyClipboard;
    HWND m_window = nullptr;
};

// A child window found by its class name.
HWND ChildOfClass(HWND parent, const char* className) {
    struct Search {
        const char* className;
        HWND found;
    } search = {className, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            char name[64] = "";
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, s->className) != 0) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class EditorWindow : public CalcWindow {
protected:
    // Leaves the calculator; unsaved changes in the editor are discarded.
    void TearDown() override {
        if (!m_app || m_app->WaitForExit(0)) return;
        PostMessageA(m_window, WM_COMMAND, kExit, 0);
        if (HWND box = WaitForWindow(m_app->Id(), kDialogClass, "Program editor", 3000))
            PostMessageA(box, WM_COMMAND, IDNO, 0);
        EXPECT_TRUE(m_app->WaitForExit(15000));
    }
    void OpenEditor() {
        PostMessageA(m_window, WM_COMMAND, kOpenEditor, 0);
        m_frame = WaitForWindow(m_app->Id(), kFrameClass, "Program Editor", 20000);
        ASSERT_NE(m_frame, nullptr);
        m_view = ChildOfClass(m_frame, kViewClass);
        ASSERT_NE(m_view, nullptr);
    }
    // Commands are sent, so they have run when this returns.
    void Command(UINT id) { SendMessageA(m_frame, WM_COMMAND, id, 0); }
    void Type(const std::string& text) {
        for (char c : text) SendMessageA(m_view, WM_CHAR, static_cast<unsigned char>(c == '\n' ? '\r' : c), 1);
    }
    void Key(WPARAM key, int times = 1) {
        for (int i = 0; i < times; ++i) SendMessageA(m_view, WM_KEYDOWN, key, 1);
    }
    // The whole text as Select All and Copy give it; the selection is lost.
    std::string AllText() {
        ClearClipboard();
        Command(kSelectAll);
        Command(kCopy);
        return ClipboardText();
    }
    std::string Selected() {
        ClearClipboard();
        Command(kCopy);
        return ClipboardText();
    }
    HWND OpenDialog(UINT command, const char* title) {
        Command(command);
        return WaitForWindow(m_app->Id(), kDialogClass, title, 10000);
    }
    void Click(HWND dialog, int id) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    void SetItem(HWND dialog, int id, const char* text) {
        SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    // A command whose handler opens a modal dialog: posted, so the test can answer it.
    void PostCommand(UINT id) { PostMessageA(m_frame, WM_COMMAND, id, 0); }
    // A key pressed in the view, through the editor thread's queue (and its accelerators).
    void PressKey(WPARAM key) {
        PostMessageA(m_view, WM_KEYDOWN, key, 1);
        PostMessageA(m_view, WM_KEYUP, key, 0xC0000001);
    }
    // Names a new program in the name dialog that Save or New opened.
    void NameProgram(const char* name) {
        HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, "Program", 10000);
        ASSERT_NE(dialog, nullptr);
        SetItem(dialog, kProgramName, name);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(WaitWindowGone(dialog, 10000));
    }
    // Picks a stored program in the list that Open shows.
    void ChooseProgram(const char* title) {
        HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, "Select Program", 10000);
        ASSERT_NE(dialog, nullptr);
        HWND list = GetDlgItem(dialog, kProgramList);
        const LRESULT item = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(title));
        ASSERT_NE(item, LB_ERR) << title;
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kProgramList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(WaitWindowGone(dialog, 10000));
    }
    // A toolbar button's state as the user sees it.
    bool ButtonEnabled(UINT command) {
        HWND toolbar = ChildOfClass(m_frame, TOOLBARCLASSNAMEA);
        return toolbar != nullptr && SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0) != 0;
    }
    // A pane of the editor's status bar, read through the calculator's memory.
    std::string StatusPane(int pane) {
        HWND bar = ChildOfClass(m_frame, STATUSCLASSNAMEA);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, m_app->Id());
        if (bar == nullptr || process == nullptr) return "<no status bar>";
        char text[256] = "";
        void* remote = VirtualAllocEx(process, nullptr, sizeof text, MEM_COMMIT, PAGE_READWRITE);
        if (remote != nullptr) {
            SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(remote));
            ReadProcessMemory(process, remote, text, sizeof text - 1, nullptr);
            VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        }
        CloseHandle(process);
        return text;
    }
    std::string CaretPane() { return StatusPane(3); }
    std::string ProgramFile(const char* name) const {
        std::ifstream file(m_folder.Path("Programs") / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Rows of the view whose bookmark mark (blue) is on the screen.
    std::vector<int> DrawnBookmarkRows(int rowHeight) {
        std::vector<int> rows;
        RECT client;
        GetClientRect(m_view, &client);
        POINT origin = {0, 0};
        ClientToScreen(m_view, &origin);
        HDC screen = GetDC(nullptr);
        for (int row = 0; (row + 1) * rowHeight <= client.bottom; ++row)
            if (GetPixel(screen, origin.x + 6, origin.y + row * rowHeight + rowHeight / 2) == RGB(0, 0, 255))
                rows.push_back(row);
        ReleaseDC(nullptr, screen);
        return rows;
    }
    // The height of a row: the lowest y where a click in the margin selects
    // line 1, whose text starts with second. Leaves no selection.
    int RowHeight(const std::string& second) {
        int found = 0;
        for (int y = 4; y < 60 && found == 0; ++y) {
            Type("\x1b");   // a press on a selection would start a drag
            SendMessageA(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, y));
            SendMessageA(m_view, WM_LBUTTONUP, 0, MAKELPARAM(2, y));
            if (Selected().rfind(second, 0) == 0) found = y;
        }
        Type("\x1b");
        return found;
    }
    // A drag of the selection from one client point, dropped where the mouse is.
    void DragSelection(POINT from, POINT to) {
        POINT screen = to;
        ClientToScreen(m_view, &screen);
        SetCursorPos(screen.x, screen.y);
        PostMessageA(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        PostMessageA(m_view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        Eventually([&] { return Dragging(); }, 3000);   // may be over before it is seen
        EXPECT_TRUE(Eventually([&] { return !Dragging(); }));
        SendMessageA(m_view, WM_NULL, 0, 0);
    }
    // Whether the editor's thread runs an OLE drag (Wine's drag tracker window exists).
    bool Dragging() {
        bool found = false;
        EnumThreadWindows(
            GetWindowThreadProcessId(m_view, nullptr),
            [](HWND window, LPARAM found) -> BOOL {
                char name[64] = "";
                GetClassNameA(window, name, sizeof name);
                if (std::strcmp(name, "WineDragDropTracker32") != 0) return TRUE;
                *reinterpret_cast<bool*>(found) = true;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // The view as the screen shows it once its drawing has settled.
    std::vector<std::uint32_t> SettledView() {
        RECT view;
        GetWindowRect(m_view, &view);
        std::vector<std::uint32_t> last = CaptureScreen(view), now;
        Eventually([&] {
            now = CaptureScreen(view);
            std::swap(now, last);
            return now == last;
        }, 5000);
        return last;
    }
    // Right button on a client point, then an item of the context menu by its mnemonic.
    bool ContextMenuItem(POINT at, char mnemonic) {
        PostMessageA(m_view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageA(m_view, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        HWND menu = WaitForWindow(m_app->Id(), "#32768", "", 5000);
        if (menu == nullptr) return false;
        PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(mnemonic), 1);
        if (!WaitWindowGone(menu, 5000)) return false;
        SendMessageA(m_view, WM_NULL, 0, 0);
        return true;
    }

    HWND m_frame = nullptr;
    HWND m_view = nullptr;
};

TEST_F(EditorWindow, TypingSelectingCopyingUndoingAndBookmarks) {
    Start(Quiet());
    OpenEditor();
    EXPECT_EQ(Text(m_frame), "Program Editor");
    OpenEditor();   // the second time the same editor comes to the front
    EXPECT_EQ(m_frame, WaitForWindow(m_app->Id(), kFrameClass, "Program Editor", 1000));

    Type("Dim x\n  x = 1\nMsgBox x");
    // The indentation of the line above, in tabs of two columns.
    EXPECT_EQ(AllText(), "Dim x\r\n  x = 1\r\n\tMsgBox x");
    Command(kUndo);
    EXPECT_EQ(AllText(), "Dim x\r\n  x = 1\r\n\tMsgBox ");
    Command(kUndo);
    Command(kUndo);
    EXPECT_EQ(AllText(), "Dim x\r\n  x = 1");   // the line break went with its indentation
    Command(kRedo);
    Command(kRedo);
    EXPECT_EQ(AllText(), "Dim x\r\n  x = 1\r\n\tMsgBox ");

    // A click in the margin selects the whole line; Cut, then Paste at the text's end.
    Type("\x1b");   // Esc ends the Select All
    SendMessageA(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 25));
    SendMessageA(m_view, WM_LBUTTONUP, 0, MAKELPARAM(2, 25));
    EXPECT_EQ(Selected(), "  x = 1\r\n");
    Command(kCut);   // the caret stays where the line was
    Key(VK_END);
    Type("\n");
    Command(kPaste);
    EXPECT_EQ(AllText(), "Dim x\r\n\tMsgBox \r\n\t  x = 1\r\n");

    // A bookmark on line 0; from line 2 Next bookmark goes back to it.
    Type("\x1b");
    Key(VK_UP, 5);
    Key(VK_HOME);
    Command(kToggleBookmark);
    Key(VK_DOWN, 2);
    Command(kNextBookmark);
    Type("'");
    EXPECT_EQ(AllText(), "'Dim x\r\n\tMsgBox \r\n\t  x = 1\r\n");

    Command(kLineNumbers);
    Type("\x1b");
    Screenshot("editor-lines-bookmark", {m_frame});
    PauseForScreenshot("editor with text, line numbers and a bookmark");
}

// Lines typed on the keyboard, then Ctrl+A and Ctrl+C: one CR LF a line on the clipboard.
TEST_F(EditorWindow, CopiedLinesEndInOneCarriageReturnAndLineFeed) {
    Start(Quiet());
    OpenEditor();
    SetForegroundWindow(m_frame);
    ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == m_frame; }, 3000));
    std::vector<INPUT> keys;
    auto press = [&](WORD key, bool shift) {
        if (shift) keys.push_back(KeyInput(VK_SHIFT, 0));
        keys.push_back(KeyInput(key, 0));
        keys.push_back(KeyInput(key, KEYEVENTF_KEYUP));
        if (shift) keys.push_back(KeyInput(VK_SHIFT, KEYEVENTF_KEYUP));
    };
    for (char c : std::string("x = 1\ny = 22\nz = 333")) {
        const SHORT scan = c == '\n' ? VK_RETURN : VkKeyScanA(c);
        press(static_cast<WORD>(scan & 0xFF), (scan & 0x100) != 0);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    // Typed to the end (Select All would take the keys still on their way).
    ASSERT_TRUE(Eventually([&] { return CaretPane().rfind("Line 3  Col : 8", 0) == 0; })) << CaretPane();
    EXPECT_EQ(AllText(), "x = 1\r\ny = 22\r\nz = 333");
    Type("\x1b");
    ClearClipboard();
    for (WORD key : {WORD('A'), WORD('C')}) {
        const INPUT chord[] = {KeyInput(VK_CONTROL, 0), KeyInput(key, 0), KeyInput(key, KEYEVENTF_KEYUP),
                               KeyInput(VK_CONTROL, KEYEVENTF_KEYUP)};
        SendInput(4, const_cast<INPUT*>(chord), sizeof(INPUT));
    }
    EXPECT_TRUE(Eventually([&] { return !ClipboardText().empty(); }));
    EXPECT_EQ(ClipboardText(), "x = 1\r\ny = 22\r\nz = 333");
}

TEST_F(EditorWindow, FindAndReplaceDialogs) {
    Start(Quiet());
    OpenEditor();
    Type("x = cat + Cat\ny = cat");
    Key(VK_UP);
    Key(VK_HOME);

    HWND find = OpenDialog(kFind, "Find");
    ASSERT_NE(find, nullptr);
    PauseForScreenshot("find dialog opened");
    SetItem(find, kFindText, "CAT");
    Click(find, IDOK);   // "Whole text": from the start
    EXPECT_EQ(Selected(), "cat");
    Click(find, IDOK);
    Click(find, IDOK);
    Click(find, IDOK);   // nothing more: the selection stays
    EXPECT_EQ(Selected(), "cat");
    // Beside the text, not over its start.
    RECT box, view;
    GetWindowRect(find, &box);
    GetWindowRect(m_view, &view);
    EXPECT_GT(box.left, view.left + (view.right - view.left) / 3);
    Screenshot("editor-find", {m_frame, find});
    PauseForScreenshot("find dialog over the editor");

    SetItem(find, kFindText, "(c");
    CheckDlgButton(find, kRegex, BST_CHECKED);
    PostMessageA(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(find, IDOK)));
    EXPECT_NE(BoxText("Regulag expression error", IDOK), "<no box>");
    Click(find, IDCANCEL);
    EXPECT_FALSE(IsWindowVisible(find));

    HWND replace = OpenDialog(kReplace, "Replace");
    ASSERT_NE(replace, nullptr);
    SetItem(replace, kFindText, "([a-z])at");
    SetItem(replace, kReplaceText, "<\\1og>");
    CheckDlgButton(replace, kRegex, BST_CHECKED);
    Key(VK_HOME);
    Key(VK_UP, 3);
    Click(replace, kReplaceAll);
    EXPECT_EQ(AllText(), "x = <cog> + <Cog>\r\ny = <cog>");   // letter case ignored
    Screenshot("editor-replace", {m_frame, replace});
    Command(kUndo);   // one step for all of them
    EXPECT_EQ(AllText(), "x = cat + Cat\r\ny = cat");
    Click(replace, IDCANCEL);

    // A long line: a greedy pattern is found, one that would backtrack for
    // ages is reported; the editor lives on.
    const std::string line = std::string(9000, 'a') + "c";
    Command(kSelectAll);
    PutOnClipboard(line);
    Command(kPaste);
    Command(kFind);
    SetItem(find, kFindText, ".*c");
    SendMessageA(GetDlgItem(find, kDirection), CB_SETCURSEL, 0, 0);   // "Whole text"
    CheckDlgButton(find, kRegex, BST_CHECKED);
    Click(find, IDOK);
    EXPECT_TRUE(Selected() == line);
    SetItem(find, kFindText, "(a*)*b");
    SendMessageA(GetDlgItem(find, kDirection), CB_SETCURSEL, 0, 0);
    PostMessageA(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(find, IDOK)));
    HWND errorBox = WaitForWindow(m_app->Id(), kDialogClass, "Regulag expression error", 30000);   // the search gives up first
    ASSERT_NE(errorBox, nullptr);
    std::string error;
    EXPECT_TRUE(Eventually([&] { return !(error = Text(GetDlgItem(errorBox, 0xFFFF))).empty(); }, 5000));
    EXPECT_NE(error.find("too complex"), std::string::npos) << error;
    PostMessageA(errorBox, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitWindowGone(errorBox, 5000));
    EXPECT_TRUE(IsWindow(m_frame));
    EXPECT_TRUE(AllText() == line);
}

TEST_F(EditorWindow, ClosingTheCalculatorAsksAboutUnsavedChanges) {
    Start(Quiet());
    OpenEditor();
    Type("x = 1");
    PostMessageA(m_window, WM_COMMAND, kExit, 0);
    const std::string question = BoxText("Program editor", IDCANCEL);
    EXPECT_NE(question.find("<No name>"), std::string::npos) << question;
    EXPECT_NE(question.find("Shall the program be saved ?"), std::string::npos) << question;
    EXPECT_FALSE(m_app->WaitForExit(1000));   // Cancel keeps both open
    EXPECT_TRUE(IsWindow(m_frame));

    PostMessageA(m_window, WM_COMMAND, kExit, 0);
    BoxText("Program editor", IDNO);
    EXPECT_TRUE(m_app->WaitForExit(15000));
    EXPECT_FALSE(IsWindow(m_frame));
}

TEST_F(EditorWindow, ClosedEditorOpensAgainEmpty) {
    Start(Quiet());
    OpenEditor();
    Type("abc");
    PostMessageA(m_frame, WM_COMMAND, kEditorExit, 0);
    BoxText("Program editor", IDNO);
    ASSERT_TRUE(WaitWindowGone(m_frame, 10000));
    OpenEditor();
    EXPECT_EQ(AllText(), "");
    Exit();
}

// However the editor's thread ends, the calculator's editor command opens a
// new editor afterwards. The thread is ended in the middle of a Copy, while
// it waits for the clipboard's owner: a thread ended inside a platform call
// (painting, say) leaves the platform's own locks held, and no program can
// go on from that.
TEST_F(EditorWindow, EditorOpensAgainAfterItsThreadDied) {
    Start(Quiet());
    OpenEditor();
    Type("lost");
    const DWORD threadId = GetWindowThreadProcessId(m_frame, nullptr);
    HANDLE thread = OpenThread(THREAD_TERMINATE | SYNCHRONIZE, FALSE, threadId);
    ASSERT_NE(thread, nullptr);
    {
        bool terminated = false;
        ClipboardOwner owner([&] {
            // An answer from inside its wait: the editor has gone past the
            // drawing that the wait's start may do.
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(m_view, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
            terminated = TerminateThread(thread, 1) != FALSE;
        });
        Command(kSelectAll);
        SettledView();   // nothing left to draw
        ASSERT_TRUE(owner.Own("another program's text"));
        PostCommand(kCopy);
        EXPECT_TRUE(owner.AnswerUntil(thread, 10000));
        EXPECT_TRUE(terminated);
    }
    CloseHandle(thread);
    ASSERT_TRUE(WaitWindowGone(m_frame, 10000));

    OpenEditor();
    EXPECT_NE(GetWindowThreadProcessId(m_frame, nullptr), threadId);
    EXPECT_EQ(AllText(), "");
    Type("x");
    EXPECT_EQ(AllText(), "x");
}

TEST_F(EditorWindow, ProgramWrittenSavedOpenedAgainAndRun) {
    Start(Quiet());
    OpenEditor();
    EXPECT_TRUE(ButtonEnabled(kRun)) << "a new text runs once named";
    Type("Calculator.A = 6 * 7\nCalculator.Result = Calculator.A + 1");

    // Saving a new program asks for its name; the file lands in "Programs".
    PostCommand(kSave);
    NameProgram("answer");
    EXPECT_TRUE(Eventually([&] { return Text(m_frame) == "answer.vbs - Program Editor"; })) << Text(m_frame);
    EXPECT_EQ(ProgramFile("answer.vbs"), "Calculator.A = 6 * 7\r\nCalculator.Result = Calculator.A + 1\r\n");
    EXPECT_FALSE(ButtonEnabled(kSave)) << "nothing left unsaved";

    // Closed without a question, opened again, the program chosen from the list.
    PostCommand(kEditorExit);
    ASSERT_TRUE(WaitWindowGone(m_frame, 10000));
    OpenEditor();
    PostCommand(kOpen);
    ChooseProgram("answer");
    EXPECT_TRUE(Eventually([&] { return Text(m_frame) == "answer.vbs - Program Editor"; })) << Text(m_frame);
    EXPECT_EQ(AllText(), "Calculator.A = 6 * 7\r\nCalculator.Result = Calculator.A + 1");

    // F5 runs it in the editor: the result view shows its result and the
    // register it set is the calculator's own afterwards.
    Type("\x1b");
    PressKey(VK_F5);
    EXPECT_TRUE(Eventually([&] { return ItemText(kResult) == "43"; })) << ItemText(kResult);
    ASSERT_TRUE(Eventually([&] { return ButtonEnabled(kRun); })) << "the program has ended";
    EXPECT_EQ(EvaluateText("A*2"), "84");
    Screenshot("editor-program-run", {m_frame});
}

// A stored file whose extension is not in lower case keeps its own name: it
// opens with its text and the calculator's Delete program removes it.
TEST_F(EditorWindow, UpperCaseExtensionOpensAndIsDeleted) {
    std::filesystem::create_directories(m_folder.Path("Programs"));
    std::ofstream(m_folder.Path("Programs") / "Test.VBS", std::ios::binary) << "x = 1\r\n";
    Start(Quiet());
    OpenEditor();
    PostCommand(kOpen);
    ChooseProgram("Test");
    EXPECT_TRUE(Eventually([&] { return Text(m_frame) == "Test.VBS - Program Editor"; })) << Text(m_frame);
    EXPECT_EQ(AllText(), "x = 1");
    EXPECT_TRUE(ButtonEnabled(kRun)) << "the extension names VBScript in any case";

    PostMessageA(m_window, WM_COMMAND, kDeleteProgram, 0);
    HWND chooser = WaitForWindow(m_app->Id(), kDialogClass, "Select Program", 10000);
    ASSERT_NE(chooser, nullptr);
    HWND list = GetDlgItem(chooser, kProgramList);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    PostMessageA(chooser, WM_COMMAND, MAKEWPARAM(kProgramList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(BoxText("Confirm", IDYES), "Delete the program \"Test\"?");
    EXPECT_TRUE(Eventually([&] { return !m_folder.Exists("Programs/Test.VBS"); }));
}

// Bookmarks stay as line numbers over New, but none is drawn past the text.
TEST_F(EditorWindow, BookmarksPastTheTextAreNotDrawn) {
    Start(Quiet());
    OpenEditor();
    Type("a\nb\nc\nd");
    const int row = RowHeight("b");
    ASSERT_GT(row, 0);
    Key(VK_DOWN, 3);   // line 3
    Command(kToggleBookmark);
    EXPECT_TRUE(Eventually([&] { return DrawnBookmarkRows(row) == std::vector<int>{3}; }, 5000));
    PostCommand(kNew);
    BoxText("Program editor", IDNO);   // the typed text is not kept
    NameProgram("fresh");
    EXPECT_TRUE(Eventually([&] { return Text(m_frame) == "fresh.vbs - Program Editor"; })) << Text(m_frame);
    EXPECT_TRUE(Eventually([&] { return DrawnBookmarkRows(row).empty(); }, 5000));
    Screenshot("editor-new-bookmark-past-end", {m_frame});
}

// OLE drag and drop inside the view: the selection dragged to another place
// moves there, selected; one Undo puts it back.
TEST_F(EditorWindow, SelectionDraggedAndDropped) {
    Start(Quiet());
    OpenEditor();
    Type("abc def\nxyz");
    const int row = RowHeight("xyz");
    ASSERT_GT(row, 0);
    SendMessageA(m_view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, row / 2));   // the word "abc"
    ASSERT_EQ(Selected(), "abc");
    RECT client;
    GetClientRect(m_view, &client);
    DragSelection({20, row / 2}, {client.right / 2, client.bottom / 2});   // below the text: the end of the last line
    EXPECT_EQ(AllText(), " def\r\nxyzabc");
    Type("\x1b");
    Command(kUndo);
    EXPECT_EQ(AllText(), "abc def\r\nxyz");
}

// The right button's menu: Select All, Copy, Paste and Toggle bookmark act
// as their commands do.
TEST_F(EditorWindow, ContextMenuItemsAct) {
    Start(Quiet());
    OpenEditor();
    Type("one\ntwo");
    const int row = RowHeight("two");
    ASSERT_GT(row, 0);
    ASSERT_TRUE(ContextMenuItem({30, row / 2}, 'a'));   // Select All
    ASSERT_TRUE(ContextMenuItem({30, row / 2}, 'c'));   // Copy, over the selection: it stays
    EXPECT_EQ(ClipboardText(), "one\r\ntwo");
    RECT client;
    GetClientRect(m_view, &client);
    ASSERT_TRUE(ContextMenuItem({client.right / 2, client.bottom / 2}, 'p'));   // Paste at the text's end
    EXPECT_EQ(AllText(), "one\r\ntwoone\r\ntwo");
    Type("\x1b");
    ASSERT_TRUE(ContextMenuItem({30, row / 2}, 'b'));   // Toggle bookmark on line 0
    EXPECT_TRUE(Eventually([&] { return DrawnBookmarkRows(row) == std::vector<int>{0}; }, 5000));
    ASSERT_TRUE(ContextMenuItem({30, row / 2}, 't'));   // Cut without a selection: nothing
    EXPECT_EQ(AllText(), "one\r\ntwoone\r\ntwo");
}

// Typing repaints only the rows it changes: what is on the screen then is what
// a repaint of the whole view shows, comments opened and closed on the way
// included.
TEST_F(EditorWindow, TypingShowsWhatAWholeRepaintShows) {
    std::filesystem::create_directories(m_folder.Path("Programs"));
    std::ofstream(m_folder.Path("Programs") / "t.js", std::ios::binary)
        << "var x = Math.sqrt(2);  // a root\r\n\t/* a note */ y = 1;\r\nif (x > 2) { y = \"v\"; }\r\nz = 3;\r\n";
    Start(Quiet());
    OpenEditor();
    PostCommand(kOpen);
    ChooseProgram("t");
    ASSERT_TRUE(Eventually([&] { return Text(m_frame) == "t.js - Program Editor"; })) << Text(m_frame);
    SendMessageA(m_view, WM_KILLFOCUS, 0, 0);   // no blinking caret in the pictures
    Key(VK_HOME);
    Type("/* open ");         // closed by the note's end on the next line
    Key(VK_DOWN);
    Key(VK_END);
    Type(" /* again");        // open to the text's end
    Key(VK_DOWN, 2);
    Type(" */ shut");         // and shut on the last line
    Key(VK_BACK, 2);
    const std::vector<std::uint32_t> typed = SettledView();
    Command(kLineNumbers);   // twice: the whole view painted afresh
    Command(kLineNumbers);
    const std::vector<std::uint32_t> whole = SettledView();
    ASSERT_EQ(typed.size(), whole.size());
    int differing = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) differing += typed[i] != whole[i];
    EXPECT_EQ(differing, 0) << "pixels differ";
    Screenshot("editor-typed-comments", {m_frame});
}

// The program waits in its input dialog, which then writes its variable.
TEST_F(EditorWindow, RunIsDisabledWhileAProgramRunsAndItsInputDialogWritesItsVariables) {
    std::filesystem::create_directories(m_folder.Path("Programs"));
    std::ofstream(m_folder.Path("Programs") / "other.vbs", std::ios::binary) << "Calculator.B = 5\r\n";
    Start(Quiet());
    OpenEditor();
    PostCommand(kNew);
    NameProgram("waits");
    const std::string program =
        "Dim x\n"
        "Set d = Calculator.CreateInputDialog()\n"
        "d.Title = \"Busy\"\n"
        "d.AddEditBox \"x\", \"x\", 1\n"
        "If d.DoModal() Then Calculator.C = x * 2";
    Type(program);
    PressKey(VK_F5);   // saves, then runs
    HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, "Busy", 10000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Eventually([&] { return !ButtonEnabled(kRun); }, 5000)) << "Run stays enabled while a program runs";
    // The calculator's program menu does not start another one either, and
    // its "=" is the program's Stop button meanwhile.
    PostMessageA(m_window, WM_COMMAND, kFirstProgram, 0);
    EXPECT_EQ(BoxText("Error", IDOK), "A program is already running. Cannot run more.");
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate).find("Stop") != std::string::npos; })) << ItemText(kEvaluate);

    SetItem(dialog, kFirstInputField, "21");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Eventually([&] { return ButtonEnabled(kRun); })) << "Run comes back when the program ends";
    EXPECT_EQ(EvaluateText("C"), "42");
    std::string saved;
    for (char c : program + "\n") saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ProgramFile("waits.vbs"), saved);
}

// A program run from the editor that never ends leaves the editor answering;
// Stop ends it, and closing the editor during a run asks first.
TEST_F(EditorWindow, ProgramRunFromTheEditorStops) {
    Start(Quiet());
    OpenEditor();
    PostCommand(kNew);
    NameProgram("spin");
    // Wine's engines have no interrupt: this loop ends at its next call to the calculator.
    Type("n = 0\nDo\nn = n + 1\nx = sinh(1)\nLoop");
    PressKey(VK_F5);
    ASSERT_TRUE(Eventually([&] { return ButtonEnabled(kStop); })) << "Stop is on while the program runs";
    EXPECT_FALSE(ButtonEnabled(kRun));
    EXPECT_EQ(AllText(), "n = 0\r\nDo\r\nn = n + 1\r\nx = sinh(1)\r\nLoop") << "the editor answers";
    Type("\x1b");
    Screenshot("editor-program-running", {m_frame});
    PauseForScreenshot("a program running from the editor");
    Command(kStop);
    EXPECT_TRUE(Eventually([&] { return ButtonEnabled(kRun); })) << "the program ended";
    EXPECT_FALSE(ButtonEnabled(kStop));

    // Closing the editor during a run: No keeps both, Yes stops the program and closes.
    const char kQuestion[] = "The program is running. Stop it and close the editor?";
    PressKey(VK_F5);
    ASSERT_TRUE(Eventually([&] { return ButtonEnabled(kStop); }));
    PostCommand(kEditorExit);
    EXPECT_EQ(BoxText("Program editor", IDNO), kQuestion);
    EXPECT_TRUE(ButtonEnabled(kStop));
    PostMessageA(m_frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(BoxText("Program editor", IDYES), kQuestion);
    EXPECT_TRUE(WaitWindowGone(m_frame, 10000));
    EXPECT_TRUE(Eventually([&] { return ItemText(kEvaluate) == "="; })) << ItemText(kEvaluate);
    EXPECT_EQ(EvaluateText("1+1"), "2");
}

// A program copied into the folder while the calculator runs is in the Open list.
TEST_F(EditorWindow, OpenListShowsProgramsAddedMeanwhile) {
    Start(Quiet());
    OpenEditor();
    std::filesystem::create_directories(m_folder.Path("Programs"));
    std::ofstream(m_folder.Path("Programs") / "late.vbs", std::ios::binary) << "x = 2\r\n";
    PostCommand(kOpen);
    ChooseProgram("late");
    EXPECT_EQ(AllText(), "x = 2");
}

TEST_F(EditorWindow, FailedSaveIsReportedAndKeepsTheChanges) {
    // A folder where the program's file would go: the file cannot be written.
    std::filesystem::create_directories(m_folder.Path("Programs") / "locked.vbs");
    Start(Quiet());
    OpenEditor();
    Type("x = 1");
    PostCommand(kSave);
    NameProgram("locked");
    const std::string report = BoxText("Error", IDOK);
    EXPECT_NE(report.find("locked.vbs"), std::string::npos) << report;
    EXPECT_TRUE(Eventually([&] { return ButtonEnabled(kSave); })) << "the changes are still unsaved";
    EXPECT_EQ(Text(m_frame), "Program Editor") << "a name that could not be saved is not kept";

    // Saving again asks for a name again; another one works.
    PostCommand(kSave);
    NameProgram("free");
    EXPECT_TRUE(Eventually([&] { return Text(m_frame) == "free.vbs - Program Editor"; })) << Text(m_frame);
    EXPECT_EQ(ProgramFile("free.vbs"), "x = 1\r\n");
    EXPECT_FALSE(ButtonEnabled(kSave));
}

// A long program name that cannot be saved: the box breaks the path into
// lines and stays well within the screen.
TEST_F(EditorWindow, SaveErrorOfALongNameFitsTheScreen) {
    const std::string name(200, 'n');
    std::filesystem::create_directories(m_folder.Path("Programs") / (name + ".vbs"));
    Start(Quiet());
    OpenEditor();
    Type("x = 1");
    PostCommand(kSave);
    NameProgram(name.c_str());
    HWND box = WaitForWindow(m_app->Id(), kDialogClass, "Error", 10000);
    ASSERT_NE(box, nullptr);
    Screenshot("editor-save-error-long-name", {box});
    RECT r;
    GetWindowRect(box, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) / 2);
    std::string text = ::BoxText(box);
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 2);
    EXPECT_NE(text.find(name + ".vbs"), std::string::npos) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitWindowGone(box, 5000));
}

// Cut while another program holds the clipboard says so and keeps the text.
TEST_F(EditorWindow, CutThatCannotReachTheClipboardKeepsTheText) {
    Start(Quiet());
    OpenEditor();
    Type("keep me");
    Command(kSelectAll);
    {
        ClipboardHeld held;
        ASSERT_TRUE(held.Held());
        PostCommand(kCut);
        EXPECT_EQ(BoxText("Error", IDOK), "Cannot copy to the Clipboard: another program is using it. Nothing was copied.");
    }
    EXPECT_EQ(AllText(), "keep me");
}

// New after answering No: the status bar shows the new, unchanged text at
// once, not the discarded changes. A New cancelled in its name dialog keeps
// the changes as unsaved ones.
TEST_F(EditorWindow, NewAfterDiscardingShowsAnUnchangedText) {
    Start(Quiet());
    OpenEditor();
    Type("x = 1");
    EXPECT_TRUE(Eventually([&] { return CaretPane().find("Modified") != std::string::npos; })) << CaretPane();

    PostCommand(kNew);
    BoxText("Program editor", IDNO);
    HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, "Program", 10000);
    ASSERT_NE(dialog, nullptr);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    ASSERT_TRUE(WaitWindowGone(dialog, 10000));
    EXPECT_EQ(AllText(), "x = 1");
    EXPECT_TRUE(ButtonEnabled(kSave)) << "a cancelled New discards nothing";

    PostCommand(kNew);
    BoxText("Program editor", IDNO);
    NameProgram("fresh");
    EXPECT_TRUE(Eventually([&] { return Text(m_frame) == "fresh.vbs - Program Editor"; })) << Text(m_frame);
    const std::string pane = CaretPane();
    EXPECT_EQ(pane.find("Modified"), std::string::npos) << pane;
    EXPECT_NE(pane.find("Line 1"), std::string::npos) << pane;
    EXPECT_FALSE(ButtonEnabled(kSave));
    EXPECT_EQ(AllText(), "");
    Screenshot("editor-new-after-discard", {m_frame});
}

}  // namespace

namespace {

// A name that is taken: New and the first Save ask before the program is
// replaced, with No as the default; No leaves the name dialog open.
TEST_F(EditorWindow, ATakenNameReplacesTheProgramOnlyWhenTheUserSaysSo) {
    std::filesystem::create_directories(m_folder.Path("Programs"));
    std::ofstream(m_folder.Path("Programs") / "keep.vbs", std::ios::binary) << "MsgBox \"important\"\r\n";
    std::ofstream(m_folder.Path("Programs") / "three.vbs", std::ios::binary) << "x = 3\r\n";
    Start(Quiet());
    OpenEditor();
    // Names the program in the dialog and waits for the question; its text after the answer.
    auto nameTaken = [&](const char* name, int answer) {
        HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, "Program", 10000);
        if (dialog == nullptr) return std::string("<no dialog>");
        SetItem(dialog, kProgramName, name);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        HWND box = WaitForWindow(m_app->Id(), kDialogClass, "Confirm", 10000);
        if (box == nullptr) return std::string("<no box>");
        Screenshot("editor-name-taken", {box});
        EXPECT_EQ(GetWindowLongA(GetDlgItem(box, IDNO), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON) << "No is the default";
        const std::string question = ::BoxText(box);
        PostMessageA(box, WM_COMMAND, answer, 0);
        EXPECT_TRUE(WaitWindowGone(box, 5000));
        if (answer == IDNO) {   // the name can be changed; cancelled here
            EXPECT_TRUE(IsWindow(dialog));
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        }
        EXPECT_TRUE(WaitWindowGone(dialog, 10000));
        return question;
    };

    Step("Ctrl+N with a taken name, No");
    PostCommand(kNew);
    EXPECT_EQ(nameTaken("keep", IDNO), "keep.vbs already exists. Replace it?");
    EXPECT_EQ(Text(m_frame), "Program Editor");
    Step("the first Save of an unnamed text under a taken name, No, then Yes");
    Type("z = 7");
    PostCommand(kSave);
    EXPECT_EQ(nameTaken("three", IDNO), "three.vbs already exists. Replace it?");
    EXPECT_EQ(ProgramFile("three.vbs"), "x = 3\r\n");
    EXPECT_TRUE(ButtonEnabled(kSave)) << "still unsaved";
    PostCommand(kSave);
    nameTaken("three", IDYES);
    EXPECT_TRUE(Eventually([&] { return ProgramFile("three.vbs") == "z = 7\r\n"; })) << ProgramFile("three.vbs");
    Step("New over keep, Yes: keep.vbs is replaced only when saved");
    PostCommand(kNew);
    nameTaken("KEEP", IDYES);   // the folder's names are matched in any case
    EXPECT_TRUE(Eventually([&] { return Text(m_frame) == "KEEP.vbs - Program Editor"; })) << Text(m_frame);
    EXPECT_EQ(ProgramFile("keep.vbs"), "MsgBox \"important\"\r\n");
}

// F5 in a new, unnamed text says that it is saved first, asks for its name
// (which gives its language) and runs it.
TEST_F(EditorWindow, NewTextRunsOnceNamed) {
    Start(Quiet());
    OpenEditor();
    Type("Calculator.Result = 6 * 7");
    PressKey(VK_F5);
    HWND dialog = WaitForWindow(m_app->Id(), kDialogClass, "Program", 10000);
    ASSERT_NE(dialog, nullptr) << "F5 asked for no name";
    EXPECT_NE(StatusPane(0).find("saved"), std::string::npos) << StatusPane(0);
    Screenshot("editor-run-new-text", {m_frame, dialog});
    NameProgram("named");
    EXPECT_TRUE(Eventually([&] { return ItemText(kResult) == "42"; })) << ItemText(kResult);
    EXPECT_EQ(ProgramFile("named.vbs"), "Calculator.Result = 6 * 7\r\n");
    EXPECT_EQ(StatusPane(0), "");
}

// Leaving the calculator while a program run from the editor loops: after
// Yes the program is waited for once (up to three seconds), not again by
// the editor, which the calculator has asked already. Under Wine without a
// window manager each window's hiding waits two seconds for one: the
// editor's and the calculator's go during the program's wait, not after it
// one by one (which made about seven seconds of it).
TEST_F(EditorWindow, LeavingDuringARunawayProgramWaitsForItOnce) {
    Start(Quiet());
    OpenEditor();
    Type("n = 0\nDo\nn = n + 1\nLoop");
    PressKey(VK_F5);
    NameProgram("loop");
    ASSERT_TRUE(Eventually([&] { return ButtonEnabled(kStop); })) << "the program runs";
    PostMessageA(m_window, WM_COMMAND, kExit, 0);
    EXPECT_EQ(BoxText("Confirm", IDYES), "A program is running. Stop it and exit?");
    const DWORD answered = GetTickCount();
    ASSERT_TRUE(WaitWindowGone(m_frame, 15000));
    EXPECT_LT(GetTickCount() - answered, 4500u) << "the editor closed after the calculator's wait";
    EXPECT_TRUE(m_app->WaitForExit(15000));
    // The three seconds of the wait, and a generous margin for a loaded machine.
    EXPECT_LT(GetTickCount() - answered, 5500u) << "the closes came one after the other";
}

// Paste while another program holds the clipboard says that nothing was
// pasted, in a box over the editor (not in the middle of the screen).
TEST_F(EditorWindow, PasteThatCannotReachTheClipboardSaysSo) {
    Start(Quiet());
    OpenEditor();
    Type("keep me");
    PutOnClipboard(std::string(" and more"));
    SetWindowPos(m_frame, nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT editor;
    ASSERT_TRUE(Eventually([&] { return GetWindowRect(m_frame, &editor) && editor.left == 0 && editor.right == 500; }));
    {
        ClipboardHeld held;
        ASSERT_TRUE(held.Held());
        PostCommand(kPaste);
        HWND box = WaitForWindow(m_app->Id(), kDialogClass, "Error", 10000);
        ASSERT_NE(box, nullptr);
        RECT boxRect;
        GetWindowRect(box, &boxRect);
        const POINT middle = {(boxRect.left + boxRect.right) / 2, (boxRect.top + boxRect.bottom) / 2};
        EXPECT_TRUE(PtInRect(&editor, middle)) << "the box's middle " << middle.x << "," << middle.y << " is off the editor";
        EXPECT_EQ(GetWindow(box, GW_OWNER), m_frame) << "owned by the editor";
        Screenshot("paste-failure-over-the-editor", {m_frame, box});
        EXPECT_EQ(BoxText("Error", IDOK), "Cannot paste from the Clipboard: another program is using it. Nothing was pasted.");
    }
    EXPECT_EQ(AllText(), "keep me");
}

}  // namespace
