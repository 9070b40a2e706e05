/*
 * Implements the value views and the button that picks their representation code. Each view holds
 * a value and a pointer to a code that other views and the button may share, and rebuilds its text
 * from both whenever either is set. The button shows the caption of that code and shrinks its font
 * until the caption fits. A chosen menu command goes to its one view or to each view in its array,
 * then to the shared code and the settings.
 */
#include "ValueViews.h"

#include "MainMenu.h"
#include "Persistent.h"
#include "Representation.h"
#include "SmallControls.h"
#include "ViewsResource.h"

#include <algorithm>

// ---- ValueView --------------------------------------------------------------------------

const LOGFONTA& ValueView::GetLogFont() const { return m_settings.m_fonts[kFontResult]; }

void ValueView::SetValue(const APCore::Value& value, int* code) {
    m_value = value;
    // A null code keeps the earlier pointer, so a caller that changes only the value passes none.
    if (code != nullptr) m_pCode = code;
    Refresh();
}

void ValueView::SetRepresentation(int code) {
    *m_pCode = code;
    // Writes through the shared pointer, so every holder of it sees the new code, but only this
    // view is redrawn.
    Refresh();
}

void ValueView::Refresh() {
    // Any length: a long vector is shown whole.
    const CStringA text = Representation::FormatForView(*m_pCode, m_value, m_settings.m_digitGrouping);
    m_writing = true;
    SetWindowText(text.GetString());
    m_writing = false;
}

void ValueView::UpdateFont(bool repaint) {
    m_font.DeleteObject();
    // Rebuilt from the settings on each call, so a changed font setting takes effect here.
    m_font.CreateFontIndirect(&GetLogFont());
    SetFont(&m_font, repaint);
}

LRESULT ValueView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* parent = GetParent();
    if (message == WM_KEYDOWN) {
        // Enter and Escape become posted parent messages, while other Ctrl combinations and the
        // release of Ctrl are sent on, so the parent's shortcuts work while this view has the
        // focus; the key still reaches the edit control below.
        if (wParam == VK_RETURN) parent->PostMessage(WM_CALC_EVALUATE);
        else if (wParam == VK_ESCAPE) parent->PostMessage(WM_CALC_EXIT);
        else if (wParam != VK_CONTROL && IsCtrlPressed()) parent->SendMessage(WM_KEYDOWN, wParam, lParam);
    } else if (message == WM_KEYUP && wParam == VK_CONTROL) {
        parent->SendMessage(WM_KEYUP, wParam, lParam);
    }
    return CDragEdit::WindowProc(message, wParam, lParam);
}

// ---- RegisterView -------------------------------------------------------------------------

const LOGFONTA& RegisterView::GetLogFont() const { return m_settings.m_fonts[kFontRegister]; }

void RegisterView::CaretToEndQuietly() {
    // SetSel moves the caret without calling SetFocus.
    const int length = GetWindowTextLength();
    SetSel(length, length);
}

LRESULT RegisterView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The parent evaluates when focus leaves; the wParam tells it no key caused this.
    if (message == WM_KILLFOCUS) GetParent()->PostMessage(WM_CALC_EVALUATE, CALC_EVALUATE_FOCUS_LEFT);
    return ValueView::WindowProc(message, wParam, lParam);
}

// ---- ValueRepresentMenuBtn ------------------------------------------------------------------

BOOL ValueRepresentMenuBtn::Attach(UINT id, CWnd* parent) {
    if (!SubclassDlgItem(id, parent, g_mainMenu.GetSubMenu(CMainMenu::kConstPopup), true, 0)) return FALSE;
    UpdateCaption();
    return TRUE;
}

void ValueRepresentMenuBtn::SetCodePtr(int* code) {
    m_pCode = code;
    UpdateCaption();
}

void ValueRepresentMenuBtn::UpdateCaption() {
    // The caption is set first because FitCaption measures the window text.
    SetWindowText(Representation::Caption(*m_pCode));
    FitCaption();
    Invalidate(FALSE);
}

namespace {

int TextWidth(HDC dc, HFONT font, const CString& text) {
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text.GetString(), text.GetLength(), &size);
    ::SelectObject(dc, old);
    return size.cx;
}

}  // namespace

void ValueRepresentMenuBtn::FitCaption() {
    // Until a font is given there is nothing to measure or replace.
    if (m_hWnd == nullptr || m_givenFont == nullptr) return;
    const CString caption = GetWindowText();
    const int room = m_captionRect.right - m_captionRect.left;
    HDC dc = ::GetDC(m_hWnd);
    HFONT use = m_givenFont;
    // An empty or unset caption rectangle keeps the given font.
    if (room > 0 && TextWidth(dc, m_givenFont, caption) > room) {
        // Narrower letters first, then smaller ones, until the caption fits.
        LOGFONTA font = {};
        ::GetObjectA(m_givenFont, sizeof font, &font);
        TEXTMETRICA metrics = {};
        HGDIOBJ old = ::SelectObject(dc, m_givenFont);
        ::GetTextMetricsA(dc, &metrics);
        ::SelectObject(dc, old);
        // A font reporting an average width of zero is narrowed from 6.
        const int average = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 6;
        // Steps 1 to 5 set the width to 90% down to 50% of the average; with average 7 that gives
        // 6, 5, 4, 4, 3. Steps 6 to 12 then move the height one unit toward 8, keeping the last
        // width: -12 reaches -8 at step 9 and stays.
        for (int step = 1; step <= 12; ++step) {
            if (step <= 5) font.lfWidth = std::max(1, average * (10 - step) / 10);
            else if (font.lfHeight < -8) ++font.lfHeight;
            else if (font.lfHeight > 8) --font.lfHeight;
            m_fittedFont.DeleteObject();
            m_fittedFont.CreateFontIndirect(&font);
            use = static_cast<HFONT>(m_fittedFont.m_hObject);
            if (TextWidth(dc, use, caption) <= room) break;
        }
    }
    ::ReleaseDC(m_hWnd, dc);
    // The base handler is called directly, so this font does not pass through the WM_SETFONT
    // branch below and replace m_givenFont.
    CMenuButton::WindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(use), FALSE);
}

LRESULT ValueRepresentMenuBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFONT) {
        // The owner's font is remembered as the starting point of every later fit.
        m_givenFont = reinterpret_cast<HFONT>(wParam);
        const LRESULT result = CMenuButton::WindowProc(message, wParam, lParam);
        FitCaption();
        Invalidate(FALSE);
        return result;
    }
    const LRESULT result = CMenuButton::WindowProc(message, wParam, lParam);
    // A resize can change the room, so the caption is fitted again.
    if (message == WM_SIZE) {
        FitCaption();
        Invalidate(FALSE);
    }
    return result;
}

int ValueRepresentMenuBtn::OnClicked() {
    m_settings.m_pCurrentCode = m_pCode;
    const int command = CMenuButton::OnClicked();
    // Zero or less means no command was chosen.
    if (command <= 0) return command;
    int code = *m_pCode;
    // A command that is not a representation leaves the code and views as they were.
    if (!Representation::ApplyCommand(code, command)) return command;
    if (m_pSingle != nullptr) {
        m_pSingle->SetRepresentation(code);
        ::SetFocus(m_pSingle->m_hWnd);
    } else if (m_count > 0) {
        for (int i = m_count - 1; i >= 0; --i) m_pViews[i]->SetRepresentation(code);
    } else {
        *m_pCode = code;
    }
    *m_pCode = code;
    m_settings.FormatChosen(m_pCode);   // kept by the background save, like a value
    UpdateCaption();
    return command;
}

int ValueRepresentMenuBtnEx::OnClicked() {
    struct MenuUp {   // After follows Before even when a view fails to format
        DialogWithValueRepresentMenuBtn* owner;
        explicit MenuUp(DialogWithValueRepresentMenuBtn* o) : owner(o) { owner->BeforeRepresentMenu(); }
        ~MenuUp() { owner->AfterRepresentMenu(); }
    } up(m_pOwner);
    return ValueRepresentMenuBtn::OnClicked();
}
