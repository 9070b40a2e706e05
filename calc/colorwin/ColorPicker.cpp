/*
 * Implements the colour picker button. Its colour lives in entry 0 of a one-entry GDI palette, so
 * the swatch can paint either the plain RGB value or PALETTEINDEX(0) with that palette realized
 * around drawing. A click opens either the modal colour selection dialog or the drop-down grid.
 * Before opening, the grid is reset and given the picker's captions, no-colour state, colour and
 * palette mode, and the picker as its owner. Choices come back as the family's messages to
 * WindowProc; each is redrawn and reported to the parent, while SetColor only redraws.
 */
#include "ColorPicker.h"

#include "ColorSelectDlg.h"

// The qualified call creates the palette before GetColor or drawing reads entry 0, so a new picker
// starts black.
CColorPicker::CColorPicker() : m_pPopup(new CPopupColorGrid) { CColorPicker::InitPalette(); }

CColorPicker::~CColorPicker() { delete m_pPopup; }

void CColorPicker::InitPalette() {
    // One entry, black; the DeleteObject before creation lets InitPalette be called again on a
    // picker that already has a palette.
    LOGPALETTE logical = {0x300, 1, {{0, 0, 0, 0}}};
    m_palette.DeleteObject();
    m_palette.CreatePalette(&logical);
}

void CColorPicker::WriteColor(COLORREF color) {
    // The flags byte is 0; GetColor rebuilds the same RGB value from the three channel bytes.
    const PALETTEENTRY entry = {GetRValue(color), GetGValue(color), GetBValue(color), 0};
    m_palette.SetPaletteEntries(0, 1, &entry);
}

COLORREF CColorPicker::GetColor() const {
    PALETTEENTRY entry = {};
    m_palette.GetPaletteEntries(0, 1, &entry);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

void CColorPicker::SetColor(COLORREF color) {
    WriteColor(color);
    // Works before the window exists, and only repaints: unlike TakeColor it sends no notification
    // to the parent.
    if (m_hWnd) Invalidate(FALSE);
}

void CColorPicker::BeforeDraw(CDC* screen, CDC* surface) {
    if (!m_paletteMode) return;
    // The screen DC takes the palette as a background palette (TRUE) and the drawing surface in
    // the foreground; the old handles are kept for AfterDraw.
    m_oldScreenPalette = ::SelectPalette(screen->m_hDC, m_palette, TRUE);
    ::RealizePalette(screen->m_hDC);
    m_oldSurfacePalette = ::SelectPalette(surface->m_hDC, m_palette, FALSE);
    ::RealizePalette(surface->m_hDC);
}

void CColorPicker::AfterDraw(CDC* screen, CDC* surface) {
    if (m_oldSurfacePalette) ::SelectPalette(surface->m_hDC, m_oldSurfacePalette, FALSE);
    if (m_oldScreenPalette) ::SelectPalette(screen->m_hDC, m_oldScreenPalette, TRUE);
    // Cleared so a later AfterDraw after a non-palette BeforeDraw restores nothing.
    m_oldSurfacePalette = m_oldScreenPalette = nullptr;
}

void CColorPicker::SetCellStyle(int style) { m_pPopup->SetCellStyle(style); }

void CColorPicker::Notify(LPARAM value) {
    // wParam is the control id; lParam is the colour, -1 after the dialog's Default button, or 0
    // when no-colour is toggled.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COLORPICKER_SELCHANGE, GetDlgCtrlID(), value);
}

void CColorPicker::TakeColor(COLORREF color) {
    WriteColor(color);
    m_noColor = false;
    Invalidate(FALSE);
    Notify(static_cast<LPARAM>(color));
}

void CColorPicker::ShowPopup() {
    RECT r;
    GetWindowRect(&r);
    m_pPopup->Reset();
    m_pPopup->SetNoColor(m_noColor);
    if (m_noColorAllowed) m_pPopup->m_noColorCaption = m_noColorCaption;
    if (m_otherButton) m_pPopup->m_otherCaption = m_otherCaption;
    // Captions and no-colour state go in before creation; selection, palette mode and owner are
    // set only once the popup window exists, and not at all if creation fails.
    if (!m_pPopup->CreatePopup(WS_VISIBLE, r, GetParent(), m_otherButton, m_noColorAllowed)) return;
    m_pPopup->SelectColor(GetColor());
    m_pPopup->SetPaletteMode(m_paletteMode);
    m_pPopup->SetOwner(this);
}

int CColorPicker::OnClicked() {
    if (m_fullDialog) {
        CColorSelectDlg dialog(GetParent());
        dialog.m_color = GetColor();
        dialog.m_defaultAllowed = m_noColorAllowed;
        if (dialog.DoModal() == IDOK) {
            // -1 is the dialog's result for its Default button; it turns on no-colour and leaves
            // the stored colour as it was.
            if (dialog.m_color == static_cast<COLORREF>(-1)) {
                m_noColor = true;
                Invalidate(FALSE);
                Notify(-1);
            } else {
                TakeColor(dialog.m_color);
            }
        }
    } else if (!m_pPopup->IsOpen()) {
        ShowPopup();
    }
    return 0;
}

void CColorPicker::DrawFocusRect(CDC* dc, RECT* rect) {
    RECT r = *rect;
    ::InflateRect(&r, -1, -1);
    dc->DrawFocusRect(&r);
}

void CColorPicker::DrawContent(CDC* dc, DRAWITEMSTRUCT* item, RECT* inner) {
    // The swatch leaves 14 pixels on the right for the divider and arrow. With inner 0..100 by
    // 0..23, it spans x 3..86, the divider lines sit at x 89 and 90, and the arrow runs from 92 to
    // 96 at y 10 with its tip at 94,12.
    RECT swatch{inner->left + 3, inner->top + 3, inner->right - 14, inner->bottom - 3};
    // No-colour text needs both flags; otherwise a disabled button gets no swatch at all, only the
    // divider and arrow.
    if (m_noColor && m_noColorAllowed) {
        HGDIOBJ old = dc->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
        dc->SetTextColor(0);
        dc->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        dc->DrawText(m_noColorCaption, &swatch, DT_CENTER | DT_SINGLELINE);
        dc->SelectObject(old);
    } else if (!(item->itemState & ODS_DISABLED)) {
        ::FrameRect(dc->m_hDC, &swatch, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        RECT fill = swatch;
        ::InflateRect(&fill, -1, -1);
        // In palette mode the fill is PALETTEINDEX(0), taking its colour from the palette
        // BeforeDraw realized.
        CBrush brush(m_paletteMode ? PALETTEINDEX(0) : GetColor());
        dc->FillRect(&fill, &brush);
    }
    const int y = inner->top + (inner->bottom - inner->top - 3) / 2;
    const POINT arrow[3] = {{inner->right - 8, y}, {inner->right - 4, y}, {inner->right - 6, y + 2}};
    HGDIOBJ oldPen = dc->SelectObject(::GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = dc->SelectObject(::GetStockObject(BLACK_BRUSH));
    ::SetPolyFillMode(dc->m_hDC, WINDING);
    ::Polygon(dc->m_hDC, arrow, 3);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    const int top = inner->top + 3, length = inner->bottom - inner->top - 6;
    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW)), light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    oldPen = dc->SelectObject(shadow.m_hObject);
    dc->MoveTo(inner->right - 11, top);
    dc->LineTo(inner->right - 11, top + length);
    dc->SelectObject(light.m_hObject);
    dc->MoveTo(inner->right - 10, top);
    dc->LineTo(inner->right - 10, top + length);
    dc->SelectObject(oldPen);
}

LRESULT CColorPicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COLORPICKER_SELCHANGE:
        // From the popup grid, lParam carries the chosen colour.
        TakeColor(static_cast<COLORREF>(lParam));
        return 0;
    case WM_COLORPICKER_OTHER: {
        COLORREF color = GetColor();
        // Other: the common dialog starts at the current colour, and Cancel changes nothing.
        if (ChooseColorFor(this, color, GetColorDialogFlags())) TakeColor(color);
        return 0;
    }
    case WM_COLORPICKER_NOCOLOR:
        // Toggles rather than sets, and keeps the stored colour for when no-colour is turned off
        // again.
        m_noColor = !m_noColor;
        Invalidate(FALSE);
        Notify(0);
        return 0;
    default:
        return COwnerDrawButton::WindowProc(message, wParam, lParam);
    }
}
