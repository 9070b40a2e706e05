/*
 * Implements the full calculator window. The keypad, memory buttons and register selectors feed
 * the formula input box and the evaluation road m_road, which holds the current register, register
 * edits and the computation. InitControls subclasses the dialog's controls, restores the tape,
 * applies the buttons font and then builds and applies the layout, so it needs the dialog items to
 * exist. HandleCommand, OnFullCtrlKey and WindowProc route commands, Ctrl shortcuts and the
 * window's own messages, and register commands wait while a program runs. CreateCalculatorWindow
 * picks this window or the minimal one by mode.
 */
#include "ZELCalcDlg.h"

#include "scripting/ProgRepository.h"
#include "scripting/ProgramCommands.h"
#include "scripting/ScriptHost.h"

#include "Errors.h"
#include "MainMenu.h"
#include "Persistent.h"
#include "Representation.h"
#include "ZELCalcApp.h"
#include "ZELCalcDlgMin.h"

#include "resource.h"
#include "AppObjects.h"

#include <string>

namespace {

// Selector i shows letter i, and AskDiscardRegisterEdit names register i by the same letter, so
// there must be at least Memory::kCellCount letters.
const char kRegisterLetters[] = "ABCDFGHPQRS";
const char kDegreeSign[] = "\xB0";

// Pairs a keypad button with the literal text it types.
struct KeypadText {
    UINT id;
    const char* text;
};
// HandleCommand inserts the text on BN_CLICKED. LOG, LN and PARENTHESES are absent because they
// insert a function or wrap the input instead.
const KeypadText kKeypadTexts[] = {
    {IDC_DIGIT0, "0"}, {IDC_DIGIT1, "1"}, {IDC_DIGIT2, "2"}, {IDC_DIGIT3, "3"}, {IDC_DIGIT4, "4"},
    {IDC_DIGIT5, "5"}, {IDC_DIGIT6, "6"}, {IDC_DIGIT7, "7"}, {IDC_DIGIT8, "8"}, {IDC_DIGIT9, "9"},
    {IDC_POINT, "."}, {IDC_OPENPAREN, "("}, {IDC_CLOSEPARENS, ")"}, {IDC_PLUS, "+"}, {IDC_MINUS, "-"},
    {IDC_MULTIPLY, "*"}, {IDC_DIVIDE, "/"}, {IDC_MODULUS, "%"}, {IDC_PI, "pi"}, {IDC_E, "e"},
    {IDC_IMAGINARY, "i"}, {IDC_POWER, "^"}, {IDC_SQUARED, "^2"}, {IDC_ROOT, "\\"}, {IDC_SQUARE_ROOT, "\\2"},
    {IDC_FACTORIAL, "!"}, {IDC_POLAR, ":"}, {IDC_DEGREES, kDegreeSign}, {IDC_MINUTES, "'"}, {IDC_SECONDS, "\""},
};

// The 47 buttons of the buttons font, and the register selectors.
const UINT kButtonsWithFont[] = {
    IDC_DIGIT0, IDC_DIGIT1, IDC_DIGIT2, IDC_DIGIT3, IDC_DIGIT4, IDC_DIGIT5, IDC_DIGIT6, IDC_DIGIT7, IDC_DIGIT8,
    IDC_DIGIT9, IDC_POINT, IDC_IMAGINARY, IDC_PLUS, IDC_MINUS, IDC_MULTIPLY, IDC_DIVIDE, IDC_POWER, IDC_SQUARED,
    IDC_ROOT, IDC_SQUARE_ROOT, IDC_MODULUS, IDC_FACTORIAL, IDC_PI, IDC_E, IDC_LOG, IDC_DEGREES, IDC_OPENPAREN,
    IDC_LN, IDC_MINUTES, IDC_CLOSEPARENS, IDC_POLAR, IDC_SECONDS, IDC_PARENTHESES, IDC_MS, IDC_MPLUS, IDC_MMINUS,
    IDC_MMULTIPLY, IDC_MDIVIDE, IDC_MC, IDC_FUNCTIONS, IDC_CONSTANTS, IDC_RUN, IDC_EVALUATE, IDC_RESULT_REPR,
    IDC_REGISTER_REPR, IDC_BACKSPACE, IDC_CLEAR,
};

struct Tip {
    UINT control, text;
};
// InitControls hands each control's tooltip string resource to AddTooltip.
const Tip kTips[] = {
    {IDC_CLOSE, IDS_TIP_CLOSE}, {IDC_MINIMIZE, IDS_TIP_MINIMIZE}, {IDC_MAIN_MENU, IDS_TIP_MAIN_MENU},
    {IDC_TO_MINIMAL, IDS_TIP_TO_MINIMAL}, {IDC_MODULUS, IDS_TIP_MODULUS}, {IDC_FUNCTIONS, IDS_TIP_FUNCTIONS},
    {IDC_CONSTANTS, IDS_TIP_CONSTANTS}, {IDC_E, IDS_TIP_E}, {IDC_PI, IDS_TIP_PI}, {IDC_POWER, IDS_TIP_POWER},
    {IDC_ROOT, IDS_TIP_ROOT}, {IDC_SQUARED, IDS_TIP_SQUARED}, {IDC_SQUARE_ROOT, IDS_TIP_SQUARE_ROOT},
    {IDC_BACKSPACE, IDS_TIP_BACKSPACE}, {IDC_MS, IDS_TIP_MS}, {IDC_MPLUS, IDS_TIP_MPLUS},
    {IDC_MMINUS, IDS_TIP_MMINUS}, {IDC_MMULTIPLY, IDS_TIP_MMULTIPLY}, {IDC_MDIVIDE, IDS_TIP_MDIVIDE},
    {IDC_MC, IDS_TIP_MC}, {IDC_FACTORIAL, IDS_TIP_FACTORIAL}, {IDC_COPY, IDS_TIP_COPY}, {IDC_PASTE, IDS_TIP_PASTE},
    {IDC_POLAR, IDS_TIP_POLAR}, {IDC_POINT, IDS_TIP_POINT}, {IDC_EVALUATE, IDS_TIP_EVALUATE},
    {IDC_DEGREES, IDS_TIP_DEGREES}, {IDC_MINUTES, IDS_TIP_MINUTES}, {IDC_SECONDS, IDS_TIP_SECONDS},
    {IDC_IMAGINARY, IDS_TIP_IMAGINARY}, {IDC_RUN, IDS_RUN_PROGRAM}, {IDC_CLEAR, IDS_TIP_CLEAR},
    {IDC_TOPMOST, IDS_TIP_TOPMOST}, {IDC_HELP_BUTTON, IDS_TIP_HELP}, {IDC_LN, IDS_TIP_LN}, {IDC_LOG, IDS_TIP_LOG},
};

// Looks up a dialog item through GetDlgItem, which gives a null handle for an id the dialog lacks.
HWND Item(CWnd* window, UINT id) { return ::GetDlgItem(window->m_hWnd, static_cast<int>(id)); }

// The memory buttons and the register selectors.
bool IsRegisterCommand(UINT id) {
    // These are the commands that wait while a program runs.
    switch (id) {
    case IDC_MS:
    case IDC_MPLUS:
    case IDC_MMINUS:
    case IDC_MMULTIPLY:
    case IDC_MDIVIDE:
    case IDC_MC: return true;
    // The selectors need consecutive ids from IDC_REGISTER_A. With N cells, IDC_REGISTER_A + N - 1
    // is the last selector and IDC_REGISTER_A + N falls outside.
    default: return id >= IDC_REGISTER_A && id < IDC_REGISTER_A + Memory::kCellCount;
    }
}

}  // namespace

// Any mode other than kWindowMinimal gives the full window. The caller owns the returned object
// and deletes it, as RunModeLoop does.
MainWindow* CreateCalculatorWindow(int windowMode) {
    if (windowMode == kWindowMinimal) return new CZELCalcDlgMin;
    return new CZELCalcDlg;
}

// ---- the program button ---------------------------------------------------------------------

CProgRunButton::CProgRunButton() { m_popup.CreatePopupMenu(); }

// The programs menu is refilled from the repository at every click, so it lists the programs as
// they are now. When MayOpenProgramMenu refuses, 0 is returned and no menu opens.
int CProgRunButton::OnClicked() {
    if (!MayOpenProgramMenu()) return 0;
    CProgRepository::Instance().FillProgramsMenu(m_popup);
    m_pMenu = &m_popup;
    return CMenuButton::OnClicked();
}

// ---- construction and layout ------------------------------------------------------------------

CZELCalcDlg::CZELCalcDlg()
    : DisplayRoadView(m_input),
      m_tape(nullptr, this),
      m_result(g_settings, &g_settings.m_reprCodes[kReprResult]),
      m_resultRepr(g_settings, &m_result, &g_settings.m_reprCodes[kReprResult]),
      m_functions(&m_input),
      m_constants(&m_input),
      m_registerView(g_settings, &g_settings.m_memory[0].m_code),
      m_registerRepr(g_settings, &m_registerView, &g_settings.m_memory[0].m_code),
      m_road(g_settings, *this) {}

// DeleteObject releases the font of an earlier call, so the CFont can be created again from the
// settings. The font goes to every listed button and to each register selector, and TRUE makes
// each one redraw.
void CZELCalcDlg::ApplyButtonsFont() {
    m_buttonsFont.DeleteObject();
    m_buttonsFont.CreateFontIndirect(&g_settings.m_fonts[kFontButtons]);
    for (UINT id : kButtonsWithFont) ::SendMessageA(Item(this, id), WM_SETFONT, (WPARAM)m_buttonsFont.m_hObject, TRUE);
    for (int i = 0; i < Memory::kCellCount; ++i)
        ::SendMessageA(Item(this, IDC_REGISTER_A + i), WM_SETFONT, (WPARAM)m_buttonsFont.m_hObject, TRUE);
}

// Builds the layout tree and stores its root in m_pLayout. The groups are nested by Add, and a
// group's SetItemSize indexes follow its Add order.
void CZELCalcDlg::BuildLayout() {
    using namespace LayoutManager;
    auto* root = new VGroup(Margins(4, 3));
    auto* title = new HGroup(Margins(2));
    for (UINT id : {IDC_MAIN_MENU, IDC_CAPTION, IDC_STATUS, IDC_TOPMOST, IDC_TO_MINIMAL, IDC_MINIMIZE, IDC_CLOSE})
        title->Add(Item(this, id));
    // Index 0 is the main menu, 1 the caption, 2 the status (the only kEqualShare item), and 3 to
    // 6 the four buttons after it.
    title->SetItemSize(0, kOwnExtent)->SetItemSize(1, kOwnExtent)->SetItemSize(2, kEqualShare);
    for (unsigned i = 3; i < 7; ++i) title->SetItemSize(i, kOwnExtent);

    auto* tapeRow = new HGroup();
    tapeRow->Add(Item(this, IDC_TAPE))->Add(Item(this, IDC_TAPE_SCROLL));
    tapeRow->SetItemSize(0, 100)->SetItemSize(1, kOwnExtent);

    auto* inputButtons = new VGroup(Margins(1));
    auto* backPaste = new HGroup(Margins(1));
    backPaste->Add(Item(this, IDC_BACKSPACE))->Add(Item(this, IDC_PASTE));
    backPaste->SetItemSize(0, kEqualShare)->SetItemSize(1, kEqualShare);
    inputButtons->Add(backPaste)->Add(Item(this, IDC_CLEAR));
    inputButtons->SetItemSize(0, kEqualShare)->SetItemSize(1, kEqualShare);
    auto* inputRow = new HGroup(Margins(2));
    inputRow->Add(Item(this, IDC_INPUT))->Add(inputButtons);
    inputRow->SetItemSize(0, kEqualShare)->SetItemSize(1, kOwnExtent);

    auto* digits = new Grid(4, Margins(1));
    for (UINT id : {IDC_DIGIT0, IDC_DIGIT7, IDC_DIGIT8, IDC_DIGIT9, IDC_IMAGINARY, IDC_DIGIT4, IDC_DIGIT5, IDC_DIGIT6,
                    IDC_POINT, IDC_DIGIT1, IDC_DIGIT2, IDC_DIGIT3})
        digits->Add(Item(this, id));
    auto* operators = new Grid(4, Margins(1));
    for (UINT id : {IDC_PLUS, IDC_MINUS, IDC_MULTIPLY, IDC_DIVIDE, IDC_POWER, IDC_SQUARED, IDC_ROOT, IDC_SQUARE_ROOT,
                    IDC_MODULUS, IDC_FACTORIAL, IDC_PI, IDC_E})
        operators->Add(Item(this, id));
    auto* functions = new Grid(3, Margins(1));
    for (UINT id : {IDC_LOG, IDC_DEGREES, IDC_OPENPAREN, IDC_LN, IDC_MINUTES, IDC_CLOSEPARENS, IDC_POLAR, IDC_SECONDS,
                    IDC_PARENTHESES})
        functions->Add(Item(this, id));
    auto* menus = new VGroup(Margins(1));
    menus->Add(Item(this, IDC_FUNCTIONS))->Add(Item(this, IDC_CONSTANTS))->Add(Item(this, IDC_RUN));
    for (unsigned i = 0; i < 3; ++i) menus->SetItemSize(i, kEqualShare);
    auto* copyRepr = new HGroup(Margins(1));
    copyRepr->Add(Item(this, IDC_COPY))->Add(Item(this, IDC_RESULT_REPR));
    copyRepr->SetItemSize(0, kKeepAspect)->SetItemSize(1, kEqualShare);
    auto* evaluate = new VGroup(Margins(1));
    evaluate->Add(copyRepr)->Add(Item(this, IDC_EVALUATE));
    evaluate->SetItemSize(0, kOwnExtent)->SetItemSize(1, kEqualShare);
    auto* keypad = new HGroup(Margins(4));
    keypad->Add(digits)->Add(operators)->Add(functions)->Add(menus)->Add(evaluate);
    keypad->SetItemSize(0, kKeepAspect)->SetItemSize(1, kKeepAspect)->SetItemSize(2, kKeepAspect);
    keypad->SetItemSize(3, kEqualShare)->SetItemSize(4, kKeepAspect);

    RECT label, help;
    ::GetWindowRect(Item(this, IDC_MEMORY_LABEL), &label);
    ::GetWindowRect(Item(this, IDC_HELP_BUTTON), &help);
    // The memory area runs from 3 pixels above the memory label's top to the help button's
    // bottom-right corner. For example, a label top of 300 in screen coordinates gives a span top
    // of 297 before ScreenToClient. The positions are read before ApplyLayout moves anything, so
    // they come from the dialog template.
    RECT span = {label.left, label.top - 3, help.right, help.bottom};
    ScreenToClient(&span);
    // Left is set after the conversion, so it is client x = 3 wherever the label sits.
    span.left = 3;
    auto* memory = new Mover(span);
    for (UINT id : {IDC_MEMORY_LABEL, IDC_MS, IDC_MPLUS, IDC_MMINUS, IDC_MMULTIPLY, IDC_MDIVIDE, IDC_MC})
        memory->Add(Item(this, id), kAnchorLeft | kAnchorTop);
    memory->Add(Item(this, IDC_REGISTER_REPR), kAnchorRight | kAnchorTop);
    memory->Add(Item(this, IDC_REGISTER_VIEW), kAnchorLeft | kAnchorRight | kAnchorTop);
    memory->Add(Item(this, IDC_HELP_BUTTON), kAnchorRight | kAnchorBottom);
    for (int i = 0; i < Memory::kCellCount; ++i) memory->Add(Item(this, IDC_REGISTER_A + i), kAnchorLeft | kAnchorBottom);

    // The root's rows are 0 title, 1 tape row, 2 input row, 3 result, 4 keypad and 5 memory area.
    // The tape row is the only one given kEqualShare.
    root->Add(title)->Add(tapeRow)->Add(inputRow)->Add(Item(this, IDC_RESULT))->Add(keypad)->Add(memory);
    root->SetItemSize(0, kOwnExtent)->SetItemSize(1, kEqualShare)->SetItemSize(2, kOwnExtent);
    root->SetItemSize(3, kOwnExtent)->SetItemSize(4, kKeepAspect)->SetItemSize(5, kOwnExtent);
    m_pLayout = root;
}

// The order matters. Controls are subclassed before fonts, texts and tooltips are applied, and
// BuildLayout reads the template positions before ApplyLayout moves the controls.
void CZELCalcDlg::InitControls() {
    m_input.SubclassDlgItem(IDC_INPUT, this);
    m_input.SetMinimal(false);
    m_functions.Attach(IDC_FUNCTIONS, this);
    m_constants.Attach(IDC_CONSTANTS, this);
    m_run.SubclassDlgItem(IDC_RUN, this, nullptr, false, 0);
    m_toMinimal.SubclassDlgItem(IDC_TO_MINIMAL, kBitmapCentre, IDB_TO_MINIMAL, this);
    m_copy.SubclassDlgItem(IDC_COPY, kBitmapCentre, IDB_COPY, this);
    m_paste.SubclassDlgItem(IDC_PASTE, kBitmapCentre, IDB_PASTE, this);
    m_help.SubclassDlgItem(IDC_HELP_BUTTON, kBitmapCentre, IDB_HELP, this);
    m_evaluate.SubclassDlgItem(IDC_EVALUATE, this);
    m_resultRepr.Attach(IDC_RESULT_REPR, this);
    m_registerRepr.Attach(IDC_REGISTER_REPR, this);

    m_result.SubclassDlgItem(IDC_RESULT, this);
    m_result.EnableDragDrop(CDragEdit::kDragOut);   // read only: it takes no drops
    m_result.UpdateFont(false);
    m_result.Refresh();
    m_tape.SubclassDlgItem(IDC_TAPE, this);
    // The constructor gave the tape no scroll bar, so it gets one here, before SetFont and
    // RestoreFromHistory.
    m_tape.SetScrollBar(Item(this, IDC_TAPE_SCROLL));
    m_tape.SetFont(false);
    m_tape.RestoreFromHistory();
    m_registerView.SubclassDlgItem(IDC_REGISTER_VIEW, this);
    m_registerView.EnableDragDrop(CDragEdit::kDragOut | CDragEdit::kAcceptDrops);
    m_registerView.UpdateFont(false);
    // The register view is filled from g_settings.m_memory at the road's current register.
    ShowRegister(m_road.CurrentRegister());

    ApplyButtonsFont();
    for (const Tip& tip : kTips) AddTooltip(tip.control, tip.text);
    for (int i = 0; i < Memory::kCellCount; ++i) {
        // Each label is a one-letter, NUL-terminated string. Selector i = 3, for example, shows D.
        const char letter[2] = {kRegisterLetters[i], 0};
        ::SetWindowTextA(Item(this, IDC_REGISTER_A + i), letter);
    }
    ::SendMessageA(Item(this, IDC_REGISTER_A), BM_SETCHECK, BST_CHECKED, 0);
    BuildLayout();
    ApplyLayout();
    ShowProgramState(IsProgramRunning());   // a program may run on from the other window mode
}

// ---- views ---------------------------------------------------------------------------------

void CZELCalcDlg::ShowRegister(int index) {
    // The index, the value and the representation code all come from the same register, so index
    // must lie in [0, Memory::kCellCount).
    m_registerView.m_index = index;
    m_registerView.SetValue(g_settings.m_memory[index], &g_settings.m_memory[index].m_code);
}

void CZELCalcDlg::RefreshValueViews() {
    m_result.Refresh();
    m_registerView.Refresh();
}

// Switches the evaluate button between its running and normal look to follow a program run, which
// may have started in either window mode.
void CZELCalcDlg::ShowProgramState(bool running) {
    if (m_road.IsBusy()) return;   // the computation's own Stop
    if (running)
        m_evaluate.StartRunning();
    else
        m_evaluate.StopRunning();
}

// While a program runs, the evaluate command stops it instead of evaluating the input.
void CZELCalcDlg::OnEvaluateCommand() {
    if (IsProgramRunning())
        StopProgramCommand();
    else
        m_road.OnEvaluateCommand();
}

// Called when the road's computation finishes. The button leaves its running look, and
// FinishPendingEnd's result tells whether the window ends now.
bool CZELCalcDlg::ComputationEnded() {
    m_evaluate.StopRunning();
    // An exit or a mode switch asked for during the computation ends the window now.
    return FinishPendingEnd();
}

// ---- registers --------------------------------------------------------------------------------

void CZELCalcDlg::SelectRegister(int index) {
    // The registers are the program's until it ends.
    const bool running = IsProgramRunning();
    // Nothing is selected while a program runs. The road's SelectRegister may also refuse.
    const bool selected = !running && m_road.SelectRegister(index);
    // If the road has ended meanwhile, the window's controls are left alone.
    if (m_road.HasEnded()) return;
    // A failed edit keeps its register: the buttons show that one again.
    const int current = m_road.CurrentRegister();
    // The representation button follows the register only when the selection took. Every
    // selector's check is reset to the current register, so a refused click does not leave its
    // selector checked.
    if (selected) m_registerRepr.SetCodePtr(&g_settings.m_memory[current].m_code);
    // Focus goes to the input box after a selection or during a program run, and otherwise to the
    // register view holding the kept edit.
    for (int i = 0; i < Memory::kCellCount; ++i)
        ::SendMessageA(Item(this, IDC_REGISTER_A + i), BM_SETCHECK, i == current ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SetFocus(selected || running ? m_input.m_hWnd : m_registerView.m_hWnd);
}

bool CZELCalcDlg::AskDiscardRegisterEdit(int index, const Error& failure) {
    // The question names the register by its letter and quotes the error's text.
    const std::string question = std::string("The value typed for register ") + kRegisterLetters[index] +
                                 " cannot be taken:\r\n" + static_cast<const char*>(failure) +
                                 "\r\n\r\nDiscard the typed value?\r\nYes discards it; No keeps it for editing.";
    const bool discard =
        MessageBox(question.c_str(), "Register edit", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    if (!discard) ::SetFocus(m_registerView.m_hWnd);
    return discard;
}

void CZELCalcDlg::AfterMemoryCommand() {
    // Focus returns to the input box only when the road has not ended the window.
    if (!m_road.HasEnded()) ::SetFocus(m_input.m_hWnd);
}

// ---- commands and messages ------------------------------------------------------------------

BOOL CZELCalcDlg::HandleCommand(WPARAM wParam, LPARAM lParam) {
    // The checks run in order: register view notifications, the program-running block, the
    // representation commit, then keypad text, selectors and the switch.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_REGISTER_VIEW) {
        // An EN_CHANGE raised while the view writes its own value is no user edit, so only typed
        // changes reach the road.
        if (code == EN_CHANGE && !m_registerView.IsWriting()) m_road.RegisterTextChanged();
        return TRUE;
    }
    // The registers are the program's until it ends: their commands wait.
    if (IsProgramRunning() && IsRegisterCommand(id)) return TRUE;
    // An edit of the register view is taken before its representation changes;
    // one that cannot be taken and is kept leaves the menu closed.
    if (id == IDC_REGISTER_REPR && code == BN_CLICKED && !m_road.IsBusy() && !m_road.CommitRegisterView()) {
        // The commit is not tried while the road is busy. If it fails, the representation menu
        // stays closed.
        m_registerRepr.RefuseClick();
        return TRUE;
    }
    // Notifications from the result box are absorbed.
    if (id == IDC_RESULT) return TRUE;
    // Scans kKeypadTexts; IDC_SQUARED, for example, inserts "^2".
    for (const KeypadText& key : kKeypadTexts)
        if (key.id == id && code == BN_CLICKED) {
            m_input.InsertText(key.text);
            return TRUE;
        }
    // Selector i is IDC_REGISTER_A + i, so the third selector gives index 2. Other notifications
    // from a selector are absorbed as well.
    if (id >= IDC_REGISTER_A && id < IDC_REGISTER_A + Memory::kCellCount) {
        if (code == BN_CLICKED) SelectRegister(static_cast<int>(id - IDC_REGISTER_A));
        return TRUE;
    }
    switch (id) {
    case IDC_EVALUATE: OnEvaluateCommand(); return TRUE;
    case IDC_PARENTHESES: m_input.WrapInParentheses(); return TRUE;
    case IDC_LN: m_input.InsertFunction("ln"); return TRUE;
    case IDC_LOG: m_input.InsertFunction("log"); return TRUE;
    case IDC_BACKSPACE: m_input.Backspace(); return TRUE;
    case IDC_CLEAR:
        m_input.SetWindowText("");
        ::SetFocus(m_input.m_hWnd);
        return TRUE;
    case IDC_TO_MINIMAL: SwitchMode(kWindowMinimal); return TRUE;
    case IDC_PASTE:
        m_input.SendMessage(WM_PASTE);
        ::SetFocus(m_input.m_hWnd);
        return TRUE;
    // Copies the result box's text as it is shown.
    case IDC_COPY: CopyToClipboardOrReport(m_result.GetWindowText()); return TRUE;
    case IDC_HELP_BUTTON: CZELCalcApp::Help().Show(nullptr, m_hWnd); return TRUE;
    case IDC_MS:
        // The memory commands go through the road, then AfterMemoryCommand puts focus back in the
        // input box.
        m_road.StoreResult();
        AfterMemoryCommand();
        return TRUE;
    case IDC_MPLUS: m_road.ApplyToRegister(EvaluationRoad::MemoryOp::kAdd); AfterMemoryCommand(); return TRUE;
    case IDC_MMINUS: m_road.ApplyToRegister(EvaluationRoad::MemoryOp::kSubtract); AfterMemoryCommand(); return TRUE;
    case IDC_MMULTIPLY: m_road.ApplyToRegister(EvaluationRoad::MemoryOp::kMultiply); AfterMemoryCommand(); return TRUE;
    case IDC_MDIVIDE: m_road.ApplyToRegister(EvaluationRoad::MemoryOp::kDivide); AfterMemoryCommand(); return TRUE;
    case IDC_MC:
        m_road.ClearRegister();
        AfterMemoryCommand();
        return TRUE;
    case ID_FONT_RESULT:
        // A font is reapplied only when RunFontDialog returns true. The tape's SetFont(true) also
        // rewraps its lines.
        if (RunFontDialog(kFontResult)) m_result.UpdateFont(true);
        return TRUE;
    case ID_FONT_REGISTER:
        if (RunFontDialog(kFontRegister)) m_registerView.UpdateFont(true);
        return TRUE;
    case ID_FONT_TAPE:
        if (RunFontDialog(kFontTape)) m_tape.SetFont(true);
        return TRUE;
    case ID_FONT_BUTTONS:
        if (RunFontDialog(kFontButtons)) ApplyButtonsFont();
        return TRUE;
    // Any other id goes to the base handler.
    default: return CZELCalcDlgBase::HandleCommand(wParam, lParam);
    }
}

// Handles the full window's Ctrl shortcuts and returns false for keys it leaves to the base class.
// Ctrl+1 to Ctrl+9 give indexes 0 to 8, so Ctrl+4 selects index 3.
bool CZELCalcDlg::OnFullCtrlKey(UINT key) {
    if (key >= '1' && key <= '9') {
        SelectRegister(static_cast<int>(key - '1'));
        return true;
    }
    switch (key) {
    // Ctrl+0 selects index 9, after the register of Ctrl+9.
    case '0': SelectRegister(9); return true;
    // Up and Down step through the tape's entries. The following WM_KEYUP hands the selected entry
    // to TakeSelectedEntry.
    case VK_UP: m_tape.SelectPreviousEntry(); return true;
    case VK_DOWN: m_tape.SelectNextEntry(); return true;
    // These shortcuts are sent as WM_COMMAND, so they take the same path and the same
    // program-running checks as the buttons.
    case 'F': SendMessage(WM_COMMAND, ID_VIEW_MINIMAL); return true;
    case 'M': SendMessage(WM_COMMAND, IDC_MS); return true;
    case 'N': SendMessage(WM_COMMAND, IDC_CLEAR); return true;
    case VK_OEM_PLUS: SendMessage(WM_COMMAND, IDC_MPLUS); return true;
    case VK_OEM_MINUS: SendMessage(WM_COMMAND, IDC_MMINUS); return true;
    case 'R': {
        const bool inRegister = ::GetFocus() == m_registerView.m_hWnd;
        OnEvaluateCommand();
        // Nothing more happens unless m_running is set after the evaluation. From the register
        // view, only the input box's caret moves to its end. From elsewhere, the register view
        // gets focus with its caret at the end.
        if (!m_running) return true;
        if (inRegister) {
            m_input.CaretToEnd();
        } else {
            ::SetFocus(m_registerView.m_hWnd);
            m_registerView.CaretToEndQuietly();
        }
        return true;
    }
    default: return false;
    }
}

LRESULT CZELCalcDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // An evaluation request; wParam CALC_EVALUATE_FOCUS_LEFT marks the one raised when focus
    // leaves the register view.
    case WM_CALC_EVALUATE:
        // Leaving the view (to a box about the edit, too) never asks about a failed edit again.
        if (wParam == CALC_EVALUATE_FOCUS_LEFT && m_road.HasFailedRegisterEdit()) return 0;
        OnEvaluateCommand();
        return 0;
    // The register sink in ZELCalcApp.cpp posts this message with the changed register's index in
    // wParam, and only to the full window.
    case WM_CALC_REGISTERCHANGED: m_road.RegisterChanged(static_cast<int>(wParam)); return 0;
    case WM_KEYDOWN:
        // Ctrl keys that OnFullCtrlKey leaves go on to the base class.
        if (IsCtrlPressed() && OnFullCtrlKey(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_KEYUP: {
        // The base class handles the key-up first, and only then does the tape take its selected
        // entry.
        const LRESULT result = CZELCalcDlgBase::WindowProc(message, wParam, lParam);
        m_tape.TakeSelectedEntry();
        return result;
    }
    case WM_VSCROLL:
        // Only the tape's scroll bar is routed to the tape, with LOWORD as the scroll code and
        // HIWORD as the thumb position. Other vertical scrolls go to the base class.
        if (reinterpret_cast<HWND>(lParam) == Item(this, IDC_TAPE_SCROLL)) {
            m_tape.OnScrollRequest(LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        break;
    default: break;
    }
    return CZELCalcDlgBase::WindowProc(message, wParam, lParam);
}
