// More copies of the program in one folder, each driven as CalcWindow drives
// its own: evaluations, the tape, and the constants and functions dialogs.
#pragma once

#include "CalcWindowDriver.h"

#include <commctrl.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace calcwindow {

struct Copy {
    explicit Copy(const AppFolder& folder) : Copy(std::make_unique<Process>(folder.Exe(), nullptr)) {}
    // A copy already started (its start-up boxes answered).
    explicit Copy(std::unique_ptr<Process> process)
        : app(std::move(process)), window(WaitForWindow(app->Id(), kDialogClass, kTitle, 30000)) {}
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
    void Exit() {
        PostMessageA(window, WM_COMMAND, kExit, 0);
        ASSERT_TRUE(app->WaitForExit(15000));
    }
    // Clicks a register's button and waits until that register is the current one.
    void SelectRegister(int index) {
        PostMessageA(Item(kRegisterA + index), BM_CLICK, 0, 0);
        ASSERT_TRUE(Eventually([&] { return SendMessageA(Item(kRegisterA + index), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    }

    // Customize constants (or functions): edit runs on the open dialog, then
    // OK closes it; answer runs with the closing dialog (a question of the save).
    void Customize(bool functions, const std::function<void(HWND)>& edit,
                   const std::function<void(HWND)>& answer = nullptr) {
        PostMessageA(window, WM_COMMAND, functions ? ID_CUSTOMIZE_FUNCTIONS : ID_CUSTOMIZE_CONSTANTS, 0);
        HWND dialog = WaitForWindow(app->Id(), kDialogClass, functions ? "Functions" : "Constants", 10000);
        ASSERT_NE(dialog, nullptr);
        edit(dialog);
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        if (answer) answer(dialog);
        ASSERT_TRUE(WaitWindowGone(dialog, 5000));
    }
    // In the open dialog: the editor of that title that a click of button
    // opens, filled by fill, then OK.
    void RunEditor(HWND dialog, int button, const char* title, const std::function<void(HWND)>& fill) {
        PostMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
        HWND editor = WaitForWindow(app->Id(), kDialogClass, title, 10000);
        ASSERT_NE(editor, nullptr);
        fill(editor);
        PostMessageA(GetDlgItem(editor, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitWindowGone(editor, 5000));
    }
    // In the open dialog: New (the editor's title "Constant" or "Function"), name and value, OK.
    void NewObject(HWND dialog, const char* editorTitle, const char* name, const char* value) {
        RunEditor(dialog, IDC_NEW_OBJECT, editorTitle, [&](HWND editor) {
            SetText(GetDlgItem(editor, IDC_OBJECT_NAME), name);
            SetText(GetDlgItem(editor, IDC_OBJECT_VALUE), value);
        });
    }
    // In the open dialog: New Folder, its description, OK.
    void NewFolder(HWND dialog, const char* description) {
        RunEditor(dialog, IDC_NEW_FOLDER, "Folder",
                  [&](HWND editor) { SetText(GetDlgItem(editor, IDC_DESCRIPTION), description); });
    }
    // In the open dialog: selects the root's child at position.
    static void Select(HWND dialog, int position) {
        HWND tree = GetDlgItem(dialog, IDC_TREE);
        auto item = reinterpret_cast<LPARAM>(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
        item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, item);
        for (int i = 0; i < position; ++i) item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, item);
        ASSERT_NE(item, 0);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, item);
    }

    // Customize constants, New, the name and value, OK, OK.
    void AddConstant(const char* name, const char* value) {
        Customize(false, [&](HWND dialog) { NewObject(dialog, "Constant", name, value); });
    }
    // Customize constants, Edit on the root's child at position, the new value, OK, OK;
    // then answer runs with the open dialog (a question of the save).
    void EditConstant(int position, const char* value, const std::function<void(HWND)>& answer = nullptr) {
        Customize(
            false,
            [&](HWND dialog) {
                Select(dialog, position);
                RunEditor(dialog, IDC_EDIT, "Constant",
                          [&](HWND editor) { SetText(GetDlgItem(editor, IDC_OBJECT_VALUE), value); });
            },
            answer);
    }

    std::unique_ptr<Process> app;
    HWND window;
};

// A calculator's folder shared by copies: its files as the program writes them.
class SharedFolder : public CalcWindow {
protected:
    // A file of the folder narrowed from UTF-16 to ASCII.
    std::string FileText(const char* name) const {
        std::ifstream in(m_folder.Path(name), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text;
        for (size_t i = 0; i < bytes.size(); i += 2) text += bytes[i];
        return text;
    }
    // An ASCII text written as UTF-16, as the program writes its files.
    void WriteFile(const char* name, const std::string& ascii) const {
        std::ofstream out(m_folder.Path(name), std::ios::binary);
        for (char c : ascii) out << c << '\0';
    }
    void SetReadOnly(bool readOnly, const char* name = "Settings.xml") const {
        SetFileAttributesW(m_folder.Path(name).c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    }
};

}  // namespace calcwindow
