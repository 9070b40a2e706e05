/*
 * Shows the calculation tape. TapeModel holds the wrapped lines, the selection and the scroll;
 * this window measures, paints and passes input to it, and calls Changed when the model reports a
 * change. Every added line also goes into g_tapeHistory, capped at kHistoryLimit. Taking an entry
 * by mouse or keyboard copies its expression into the owner's input. Opening in Notepad first
 * writes the tape to a file beside the program.
 */
#include "Tape.h"

#include "AnsiText.h"
#include "Errors.h"
#include "MainMenu.h"
#include "ModuleFolder.h"
#include "Persistent.h"
#include "ReplaceFile.h"
#include "SmallControls.h"
#include "TapeHistory.h"
#include "ZELCalcDlgBase.h"
#include "resource.h"
#include "AppObjects.h"

#include <shellapi.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kSilver = RGB(192, 192, 192);
const COLORREF kBlack = RGB(0, 0, 0);
const int kSeparatorIndent = 8;
// The history is kept to this many entries, so no writer can grow it without end.
const std::size_t kHistoryLimit = 5000;

}  // namespace

Tape::Tape(HWND scrollBar, CZELCalcDlgBase* owner) : m_scrollBar(scrollBar), m_pOwner(owner) {
    try {
        // Removes a tape file already lying beside the program at start.
        m_filePath = GetModuleFolderPath("Tape.txt");
        ::DeleteFileW(m_filePath.c_str());
    } catch (const Error&) {
        m_filePath.clear();   // no path beside the program: the text file is refused later
    }
}

void Tape::SetFont(bool rewrap) {
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&g_settings.m_fonts[kFontTape]);
    if (!rewrap) return;
    // Copied before clearing: each entry is wrapped again in the new font and AddLine refills the
    // history, so a single Changed call redraws at the end.
    const std::vector<std::string> entries = m_model.Entries();
    m_model.Clear();
    g_tapeHistory.Clear();
    for (const std::string& entry : entries) AddLine(entry.c_str(), false);
    Changed();
}

void Tape::RestoreFromHistory() {
    // Walks the history from its last element to its first and fills only the window, so the
    // history is not added to again.
    for (auto it = g_tapeHistory.m_entries.rbegin(); it != g_tapeHistory.m_entries.rend(); ++it)
        AddLineToWindow(it->GetString());
}

void Tape::AddLineToWindow(const std::string& text) {
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, m_font.m_hObject);
    RECT client;
    GetClientRect(&client);
    // The model wraps text to the client width, measuring each piece in the tape font.
    m_model.AddEntry(text, client.right, [&dc](const std::string& piece) {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc.m_hDC, piece.c_str(), static_cast<int>(piece.size()), &size);
        return static_cast<int>(size.cx);
    });
    ::SelectObject(dc.m_hDC, old);
}

void Tape::AddLine(const char* text, bool redraw) {
    AddLineToWindow(text);
    g_tapeHistory.Add(CString(text), kHistoryLimit);
    if (redraw) Changed();
}

void Tape::OnClear() {
    m_model.Clear();
    g_tapeHistory.Clear();
    Changed();
}

void Tape::OnInsertSeparator() { AddLine(TapeModel::kSeparator, true); }

void Tape::OnCopyToClipboard() { PutOnClipboard(CString(m_model.ClipboardText().c_str())); }

void Tape::OnOpenInNotepad() {
    // Whole or not at all: the user may keep the file Notepad shows.
    if (m_filePath.empty() || !WriteFileAtomically(m_filePath, m_model.FileText())) {
        Error::Report(IDS_CANNOT_SAVE_FILE);
        return;
    }
    ::ShellExecuteW(m_hWnd, L"open", m_filePath.c_str(), nullptr, nullptr, SW_SHOW);
}

void Tape::TakeExpression(const std::string& text) {
    std::string expression;
    // The input changes only when the entry holds an expression.
    if (ExpressionOfEntry(text, expression)) m_pOwner->SetInputText(expression.c_str());
}

void Tape::OnLButtonDown(POINT client) {
    if (m_model.SelectAt(client.y)) Changed();
}

void Tape::OnLButtonUp(POINT) {
    const std::string text = m_model.TakeMouseSelection();
    if (text.empty()) return;
    Changed();
    TakeExpression(text);
}

void Tape::ShowContextMenu(POINT client) {
    // TrackPopupMenu takes screen coordinates; its commands come back to this window's WM_COMMAND.
    ClientToScreen(&client);
    CMenu* popup = g_mainMenu.GetSubMenu(CMainMenu::kTapePopup);
    if (popup != nullptr) ::TrackPopupMenu(popup->m_hMenu, TPM_VERTICAL, client.x, client.y, 0, m_hWnd, nullptr);
}

void Tape::SelectPreviousEntry() {
    if (m_model.SelectPreviousEntry()) Changed();
}

void Tape::SelectNextEntry() {
    if (m_model.SelectNextEntry()) Changed();
}

void Tape::TakeSelectedEntry() {
    if (m_model.m_selectedEntry < 0) return;
    const std::string text = m_model.TakeSelectedEntry();
    Changed();
    TakeExpression(text);
}

void Tape::OnScrollRequest(int code, int thumb) {
    if (m_model.OnScrollRequest(code, thumb)) Changed();
}

void Tape::Paint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kWhite);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, m_font.m_hObject);
    SIZE zero = {0, 0};
    ::GetTextExtentPoint32A(dc.m_hDC, "0", 1, &zero);
    // Row height is the height of a "0" in the tape font, at least 1.
    const int lineHeight = zero.cy > 0 ? zero.cy : 1;
    // Lines are drawn from the bottom up, starting with line m_scroll; lines before it or above
    // the top get kNotShown as their bottom.
    int y = client.bottom - lineHeight;
    int shown = 0;
    for (int i = 0; i < static_cast<int>(m_model.m_lines.size()); ++i) {
        TapeLine& line = m_model.m_lines[i];
        if (i < m_model.m_scroll || y < 0) {
            line.bottom = TapeModel::kNotShown;
            continue;
        }
        const bool highlighted = m_model.IsHighlighted(line);
        if (highlighted) dc.FillSolidRect(0, y, client.right, lineHeight, kSilver);
        dc.SetTextColor(kBlack);
        if (line.entry == TapeModel::kSeparatorEntry) {
            dc.SetBkColor(kWhite);
            ::TextOutA(dc.m_hDC, kSeparatorIndent, y, line.text.c_str(), static_cast<int>(line.text.size()));
        } else {
            dc.SetBkColor(highlighted ? kSilver : kWhite);
            ::TextOutA(dc.m_hDC, TapeModel::kTextIndent, y, line.text.c_str(), static_cast<int>(line.text.size()));
            // A small black square marks the first line of each entry.
            if (line.first) dc.FillSolidRect(3, y + 6, 5, 5, kBlack);
        }
        // Each shown line records its lowest pixel row.
        line.bottom = y + lineHeight - 1;
        y -= lineHeight;
        ++shown;
    }
    ::SelectObject(dc.m_hDC, old);
    // At least 1, so the page size stays positive even when nothing fits.
    m_model.m_visible = shown > 0 ? shown : 1;
    const int n = static_cast<int>(m_model.m_lines.size());
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = n > 0 ? n - 1 : 0;
    info.nPage = static_cast<UINT>(m_model.m_visible);
    // The position counts from the top. With 10 lines, 4 visible and m_scroll 0, it is 6, the
    // thumb at the bottom of range 0..9; with m_scroll 6 it is 0.
    info.nPos = n - m_model.m_scroll - m_model.m_visible;
    ::SetScrollInfo(m_scrollBar, SB_CTL, &info, TRUE);
}

LRESULT Tape::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Sign-extended through short, so points left of or above the window stay negative; only the
    // mouse messages use them.
    const POINT client = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    // Paint fills the whole client area itself, so the background is not erased first.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(client); return 0;
    case WM_LBUTTONUP: OnLButtonUp(client); return 0;
    case WM_RBUTTONUP: ShowContextMenu(client); return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_TAPE_CLEAR: OnClear(); return 0;
        case ID_TAPE_SEPARATOR: OnInsertSeparator(); return 0;
        case ID_TAPE_NOTEPAD: OnOpenInNotepad(); return 0;
        case ID_TAPE_COPY: CopyToClipboardOrReport(CString(m_model.ClipboardText().c_str())); return 0;
        default: break;
        }
        break;
    // Sets the popup's item states from the settings before it appears.
    case WM_INITMENUPOPUP: UpdateMainMenuStates(g_settings, reinterpret_cast<HMENU>(wParam), false); return 0;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
