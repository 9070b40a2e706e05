/*
 * Builds the one-line calculator window on top of the shared frame. InitControls subclasses the
 * input box and this window's own buttons, adds their tips, lays out a single row (caption group,
 * input box, button group) and takes its width from the full window's stored rectangle. Enter
 * arrives as WM_CALC_EVALUATE and either stops a running program or lets the evaluation road
 * compute in place. The to-full button and Ctrl+F both send ID_VIEW_FULL, so they take the same
 * command path as the menu. The background-save state shows in the caption text and in a tooltip
 * on the caption.
 */
#include "ZELCalcDlgMin.h"

#include "Persistent.h"
#include "scripting/ProgramCommands.h"
#include "scripting/ScriptHost.h"
#include "resource.h"
#include "AppObjects.h"

#include <commctrl.h>

#include <algorithm>

namespace {

const char kCaption[] = "ZEL Calc";
// In the caption's place while background saves fail; its tip says what is not kept.
const char kCaptionNotSaved[] = "Not saved";

}  // namespace

// CZELCalcDlgBase is the first base, so it is constructed first and m_input already exists when
// DisplayRoadView and m_helper are handed it.
CZELCalcDlgMin::CZELCalcDlgMin() : DisplayRoadView(m_input), m_helper(&m_input), m_road(g_settings, *this) {}

void CZELCalcDlgMin::InitControls() {
    m_input.SubclassDlgItem(IDC_INPUT, this);
    m_input.SetMinimal(true);
    AddTooltip(IDC_CLOSE, IDS_TIP_CLOSE);
    AddTooltip(IDC_MINIMIZE, IDS_TIP_MINIMIZE);
    AddTooltip(IDC_MAIN_MENU, IDS_TIP_MAIN_MENU);
    AddTooltip(IDC_TO_FULL, IDS_TIP_TO_FULL);
    AddTooltip(IDC_TOPMOST, IDS_TIP_TOPMOST);
    m_toFull.SubclassDlgItem(IDC_TO_FULL, kBitmapCentre, IDB_TO_FULL, this);
    m_helper.Attach(IDC_HELPER, this);

    using namespace LayoutManager;
    // The raw handle of a template control, for the layout items.
    auto item = [this](UINT id) { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); };
    // The union of the given controls' rectangles in client coordinates; the first rectangle seeds
    // the union and each later one widens it.
    auto bounds = [&item, this](std::initializer_list<UINT> ids) {
        RECT all = {0, 0, 0, 0};
        bool first = true;
        for (UINT id : ids) {
            RECT r;
            ::GetWindowRect(item(id), &r);
            ScreenToClient(&r);
            if (first) all = r;
            else ::UnionRect(&all, &all, &r);
            first = false;
        }
        return all;
    };
    // Each Mover starts from the area its controls cover in the template, and the controls are
    // anchored left and top inside it.
    auto* left = new Mover(bounds({IDC_MAIN_MENU, IDC_CAPTION}));
    left->Add(item(IDC_MAIN_MENU), kAnchorLeft | kAnchorTop)->Add(item(IDC_CAPTION), kAnchorLeft | kAnchorTop);
    auto* right = new Mover(bounds({IDC_HELPER, IDC_MINIMIZE, IDC_CLOSE, IDC_TOPMOST, IDC_TO_FULL}));
    for (UINT id : {IDC_HELPER, IDC_MINIMIZE, IDC_CLOSE, IDC_TOPMOST, IDC_TO_FULL})
        right->Add(item(id), kAnchorLeft | kAnchorTop);
    auto* row = new HGroup(Margins(2));
    row->Add(left)->Add(item(IDC_INPUT))->Add(right);
    // Only the input box (item 1) is given the size 100; the two side groups keep their own
    // extent.
    row->SetItemSize(0, kOwnExtent)->SetItemSize(1, 100)->SetItemSize(2, kOwnExtent);
    m_pLayout = row;
    // The width follows the full window's stored rectangle.
    const RECT& stored = g_settings.m_windowRect;
    // Used only when settings were loaded and a rectangle was stored; the width is never below
    // m_minSize.cx and the template height is kept. Example: stored left 100 and right 400 with a
    // minimum of 350 gives 350.
    if (g_settings.m_loaded && (stored.right != 0 || stored.bottom != 0)) {
        RECT r;
        GetWindowRect(&r);
        const LONG width = std::max<LONG>(stored.right - stored.left, m_minSize.cx);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Runs after the resize, so the row is laid out at the final width.
    ApplyLayout();
}

void CZELCalcDlgMin::ShowRunSaveState(const char* notSaved) {
    // notSaved must not be null: an empty text restores the normal caption, and any other text
    // shows "Not saved".
    SetDlgItemText(IDC_CAPTION, *notSaved != '\0' ? kCaptionNotSaved : kCaption);
    SetCaptionTip(notSaved);
}

void CZELCalcDlgMin::SetCaptionTip(const char* text) {
    // Before the tooltip control exists there is nothing to update.
    if (m_tooltips.m_hWnd == nullptr) return;
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_hWnd;
    tool.uId = IDC_CAPTION;
    // The old tool is removed on every call, so an empty text leaves the caption without a tip.
    m_tooltips.SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (*text == '\0') return;
    // The member copy outlives this call, which the tooltip needs because it reads the text
    // through this pointer later.
    m_captionTip = text;   // the tip keeps the pointer
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_CAPTION), &tool.rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tool.rect), 2);
    tool.lpszText = const_cast<char*>(m_captionTip.GetString());
    m_tooltips.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

BOOL CZELCalcDlgMin::HandleCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_TO_FULL) {
        // Sent as ID_VIEW_FULL, so the switch takes the same path as the menu command.
        SendMessage(WM_COMMAND, ID_VIEW_FULL);
        return TRUE;
    }
    return CZELCalcDlgBase::HandleCommand(wParam, lParam);
}

LRESULT CZELCalcDlgMin::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CALC_EVALUATE) {
        // While a program runs, Enter stops it.
        if (IsProgramRunning())
            StopProgramCommand();
        else
            Evaluate();
        return 0;
    }
    // Ctrl+F switches to the full window from the keyboard.
    if (message == WM_KEYDOWN && wParam == 'F' && IsCtrlPressed()) {
        SendMessage(WM_COMMAND, ID_VIEW_FULL);
        return 0;
    }
    return CZELCalcDlgBase::WindowProc(message, wParam, lParam);
}
