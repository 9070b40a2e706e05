/*
 * Keeps the formula boxes working on their whole text: each FormulaInputBox edit reads the text
 * and selection into a FormulaEdit, lets it change them and writes both back. Display passes
 * Enter, Esc and Ctrl keys to its parent, types kDegreeSign for "@", forwards mouse moves in
 * parent coordinates and keeps its selection across focus changes. EvaluateBtn switches its
 * caption on a one-second timer while running, and FormulaInputHelperBtn turns a chosen menu
 * command into an insertion or a customize command.
 */
#include "InputBox.h"

#include "BuiltinFunctionMenu.h"
#include "Errors.h"
#include "MainMenu.h"
#include "Persistent.h"
#include "SmallControls.h"
#include "UserObjectNodes.h"
#include "ViewsResource.h"

namespace {

const UINT_PTR kStopTimer = 0;
const char kDegreeSign = '\xB0';

}  // namespace

// ---- FormulaInputBox ----------------------------------------------------------------------

FormulaEdit FormulaInputBox::Read() const {
    FormulaEdit edit;
    edit.text = GetWindowText().GetString();
    GetSel(edit.start, edit.end);
    return edit;
}

// The selection is set after the text, so its positions refer to the new text. m_changed marks the
// box as differing from what was last evaluated.
void FormulaInputBox::Write(const FormulaEdit& edit) {
    SetWindowText(edit.text.c_str());
    SetSel(edit.start, edit.end);
    ::SetFocus(m_hWnd);
    m_changed = true;
}

// Every insertion helper makes the same Read, change, Write round trip, so the caret and selection
// rules live in FormulaEdit alone.
void FormulaInputBox::InsertChar(char c) {
    FormulaEdit edit = Read();
    edit.InsertChar(c);
    Write(edit);
}

void FormulaInputBox::InsertText(const char* text, int length) {
    FormulaEdit edit = Read();
    edit.InsertText(text, length);
    Write(edit);
}

void FormulaInputBox::InsertFunction(const char* name) {
    FormulaEdit edit = Read();
    edit.InsertFunction(name);
    Write(edit);
}

void FormulaInputBox::WrapInParentheses() {
    FormulaEdit edit = Read();
    edit.WrapInParentheses();
    Write(edit);
}

void FormulaInputBox::Backspace() {
    FormulaEdit edit = Read();
    edit.Backspace();
    Write(edit);
}

// The caret goes to the end with nothing selected: for "12+3" the length 4 gives SetSel(4, 4).
// Unlike Write, this leaves m_changed as it was.
void FormulaInputBox::CaretToEnd() {
    ::SetFocus(m_hWnd);
    const int length = GetWindowTextLength();
    SetSel(length, length);
}

// ---- Display --------------------------------------------------------------------------------

void Display::SetMinimal(bool minimal) {
    // m_minimal is stored before ApplyFont reads it. EnableDragDrop registers only on its first
    // call, so a later change of mode just gets FALSE there.
    m_minimal = minimal;
    ApplyFont();
    EnableDragDrop(kDragOut | kAcceptDrops);
}

const LOGFONTA& Display::GetLogFont() const {
    return m_settings.m_fonts[m_minimal ? kFontMinDisplay : kFontDisplay];
}

void Display::ApplyFont() {
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&GetLogFont());
    SetFont(&m_font, TRUE);
}

LRESULT Display::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* parent = GetParent();
    switch (message) {
    case WM_KEYDOWN:
        // Enter and Esc are posted, so the parent acts after this keystroke is done. Other Ctrl
        // chords are sent at once and then still reach the edit below.
        if (wParam == VK_RETURN) parent->PostMessage(WM_CALC_EVALUATE);
        else if (wParam == VK_ESCAPE) parent->PostMessage(WM_COMMAND, ID_APP_EXIT_CMD);
        else if (wParam != VK_CONTROL && IsCtrlPressed()) parent->SendMessage(WM_KEYDOWN, wParam, lParam);
        break;
    case WM_KEYUP:
        if (wParam == VK_CONTROL) parent->SendMessage(WM_KEYUP, wParam, lParam);
        break;
    case WM_CHAR:
        if (wParam == '@') {
            // LOWORD(lParam) is the repeat count, and i == 0 makes a count of 0 still type one
            // sign; a count of 3 types three. Returning 0 keeps the "@" itself out of the box.
            for (int i = 0; i < static_cast<int>(LOWORD(lParam)) || i == 0; ++i) InsertChar(kDegreeSign);
            return 0;
        }
        break;
    case WM_MOUSEMOVE: {
        // The short casts keep positions left of or above the box negative before they are mapped
        // to the parent's client area.
        POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::MapWindowPoints(m_hWnd, parent->m_hWnd, &p, 1);
        parent->PostMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(p.x, p.y));
        break;
    }
    case WM_KILLFOCUS: GetSel(m_savedStart, m_savedEnd); break;
    case EM_SETSEL:
        // A selection made while the box has no focus is the one it gets back.
        if (::GetFocus() != m_hWnd) {
            m_savedStart = static_cast<int>(wParam);
            m_savedEnd = static_cast<int>(lParam);
        }
        break;
    case WM_SETFOCUS: {
        // Default focus handling runs first, then the saved selection is put back without
        // scrolling. Focus is now ours, so this EM_SETSEL does not overwrite the saved pair.
        const LRESULT result = FormulaInputBox::WindowProc(message, wParam, lParam);
        SetSel(m_savedStart, m_savedEnd, TRUE);
        return result;
    }
    default: break;
    }
    return FormulaInputBox::WindowProc(message, wParam, lParam);
}

// ---- EvaluateBtn --------------------------------------------------------------------------

void EvaluateBtn::StartRunning() {
    // The caption starts as "< Stop >" with m_phase true, so the first tick shows "Stop".
    if (m_running) return;
    SetTimer(kStopTimer, 1000);
    m_running = true;
    m_phase = true;
    SetWindowText("< Stop >");
}

void EvaluateBtn::StopRunning() {
    if (!m_running) return;
    SetWindowText("=");
    KillTimer(kStopTimer);
    m_running = false;
}

LRESULT EvaluateBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kStopTimer) {
        if (m_running) {
            SetWindowText(m_phase ? "Stop" : "< Stop >");
            m_phase = !m_phase;
        }
        return 0;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// ---- DisplayRoadView ----------------------------------------------------------------------

void DisplayRoadView::Report(const Error& error) { Error(error).Report(); }

// ---- brackets ----------------------------------------------------------------------------

CString GetBalancedInputText(CEdit& box) {
    const CString text = box.GetWindowText();
    const BracketBalance balance = BalanceBrackets(text.GetString());
    // unmatched is the index of a stray closing bracket, negative when there is none: for "2)+1"
    // the box selects 1 to 2 and the Error is thrown. When brackets were completed, the box shows
    // the completed text, which is also returned.
    if (balance.unmatched >= 0) {
        box.SetSel(balance.unmatched, balance.unmatched + 1);
        throw Error(IDS_UNEXPECTED_BRACKET, static_cast<const char*>(nullptr));
    }
    if (!balance.completed) return text;
    box.SetWindowText(balance.text.c_str());
    return CString(balance.text.c_str());
}

// ---- FormulaInputHelperBtn -----------------------------------------------------------------

BOOL FormulaInputHelperBtn::Attach(UINT id, CWnd* parent) {
    return SubclassDlgItem(id, parent, g_mainMenu.GetHelperMenu(), true, 0);
}

int FormulaInputHelperBtn::OnClicked() {
    // Zero or less means nothing was chosen and is returned as is. Ids are tried as customize
    // items, then constants, then user functions, then built-in functions; a constant inserts its
    // name and a function a call.
    const int command = CMenuButton::OnClicked();
    if (command <= 0) return command;
    CWnd* owner = GetParent();
    if (command == ID_CUSTOMIZE_CONSTANTS_ITEM) {
        owner->PostMessage(WM_COMMAND, ID_CUSTOMIZE_CONSTANTS);
    } else if (command == ID_CUSTOMIZE_FUNCTIONS_ITEM) {
        owner->PostMessage(WM_COMMAND, ID_CUSTOMIZE_FUNCTIONS);
    } else if (UserObject* constant = g_mainMenu.Constants().Lookup(command)) {
        m_pTarget->InsertText(constant->GetName());
    } else if (UserObject* function = g_mainMenu.Functions().Lookup(command)) {
        m_pTarget->InsertFunction(function->GetName());
    } else if (const char* name = BuiltinFunctionOfCommand(static_cast<unsigned>(command))) {
        m_pTarget->InsertFunction(name);
    }
    return command;
}
