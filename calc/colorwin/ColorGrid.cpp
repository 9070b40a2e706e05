/*
 * Window classes of the colour grid. CColorGrid is a child window that lays out a palette vector
 * through Colors::GridLayout and paints the cells itself. It owns an optional Other button, which
 * opens the system Choose Color dialog, and an optional no-colour toggle, and it reports
 * selections to its parent with WM_COLORPICKER_SELCHANGE. CPopupColorGrid is the drop-down form:
 * it captures the mouse, selects on hover, commits on release, Enter or Space, and closes itself
 * before telling its owner. CWebPal and CNamedPal fill the grid from the fixed colour tables, and
 * every grid shares the cached system colours and the 16 saved custom colours.
 */
#include "ColorGrid.h"

#include <windowsx.h>

#include <algorithm>

#include "ColorTables.h"

using Colors::GridLayout;

namespace {

// The grids' cached system colours, read when a grid is made and on a change.
struct GridColors {
    COLORREF highlight, face, shadow, darkShadow, light, frame;
    void Read() {
        highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        face = ::GetSysColor(COLOR_BTNFACE);
        shadow = ::GetSysColor(COLOR_BTNSHADOW);
        darkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
        light = ::GetSysColor(COLOR_3DLIGHT);
        frame = ::GetSysColor(COLOR_WINDOWFRAME);
    }
};
// One cache serves every grid in the process; each constructor and each WM_SYSCOLORCHANGE reads it
// again.
GridColors g_colors;

// CS_SAVEBITS marks the popup style, so the two class styles register under different names.
const char* ClassName(UINT style) { return style & CS_SAVEBITS ? "ZELColorGridPopup" : "ZELColorGrid"; }

// Each name is registered once: a class that GetClassInfoA already finds is left as it is.
void RegisterGridClass(UINT style) {
    WNDCLASSA wc = {};
    if (::GetClassInfoA(AfxGetInstanceHandle(), ClassName(style), &wc)) return;
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = ClassName(style);
    ::RegisterClassA(&wc);
}

void Shrink(RECT& r, int by) { ::InflateRect(&r, -by, -by); }

}  // namespace

// The 16 slots are shared by every Choose Color dialog opened here and by the drop-down grid. A
// slot still holding its initial 0xFFFFFF counts as empty in CPopupColorGrid.
COLORREF* SavedCustomColors() {
    static COLORREF colors[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                  0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    return colors;
}

// color is written only when the user confirms the dialog; on cancel or failure the function
// returns false and color is unchanged.
bool ChooseColorFor(CWnd* owner, COLORREF& color, DWORD flags) {
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner ? owner->m_hWnd : nullptr;
    cc.rgbResult = color;
    cc.lpCustColors = SavedCustomColors();
    cc.Flags = flags;
    if (!::ChooseColorA(&cc)) return false;
    color = cc.rgbResult;
    return true;
}

// ---- buttons ---------------------------------------------------------------------------------

void COtherButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    RECT r = item->rcItem;
    dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
    // The edge shows only while the button is hovered or pressed; otherwise the button is flat on
    // the face colour.
    if (m_hot || (item->itemState & ODS_SELECTED)) dc->Draw3dRect(&r, g_colors.highlight, g_colors.darkShadow);
    if (item->itemState & ODS_FOCUS) {
        RECT f = r;
        Shrink(f, 3);
        dc->DrawFocusRect(&f);
    }
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(GetWindowText(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT COtherButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_WANTTAB;
    case WM_KEYDOWN:
        // In a drop-down, every Tab or arrow key gives focus back to the grid. In a child grid,
        // Shift+Tab does the same, plain Tab moves to the dialog's next tab stop after the grid,
        // and arrow keys are swallowed.
        if (wParam == VK_TAB || (wParam >= VK_LEFT && wParam <= VK_DOWN)) {
            CWnd* grid = GetParent();
            if (dynamic_cast<CPopupColorGrid*>(grid) || (::GetKeyState(VK_SHIFT) < 0 && wParam == VK_TAB)) {
                grid->SetFocus();
            } else if (wParam == VK_TAB) {
                ::SetFocus(::GetNextDlgTabItem(::GetParent(grid->m_hWnd), grid->m_hWnd, FALSE));
            }
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // Default handling runs first; a drop-down then closes unless the focus moved onto the
        // drop-down itself.
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        auto* popup = dynamic_cast<CPopupColorGrid*>(GetParent());
        if (popup && reinterpret_cast<HWND>(wParam) != popup->m_hWnd) popup->Close();
        return result;
    }
    default: break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CWithoutButton::DrawItem(DRAWITEMSTRUCT* item) {
    COtherButton::DrawItem(item);
    CDC* dc = CDC::FromHandle(item->hDC);
    RECT r = item->rcItem;
    // The caption is read through a pointer into the owning grid, so a change to the grid's
    // caption shows at the next paint.
    dc->DrawText(*m_caption, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!*m_noColor) return;
    // The Marlett font is made once, at the first check mark drawn: 10 points at the device's DPI,
    // so at 96 DPI its height is -MulDiv(10, 96, 72) = -13.
    if (!m_marlett.m_hObject) {
        LOGFONTA lf = {};
        lf.lfHeight = -::MulDiv(10, ::GetDeviceCaps(item->hDC, LOGPIXELSY), 72);
        lf.lfCharSet = SYMBOL_CHARSET;
        lstrcpyA(lf.lfFaceName, "Marlett");
        m_marlett.CreateFontIndirect(&lf);
    }
    HGDIOBJ old = dc->SelectObject(m_marlett.m_hObject);
    RECT mark = r;
    mark.left += 4;
    dc->DrawText("a", 1, &mark, DT_LEFT | DT_VCENTER | DT_SINGLELINE);   // Marlett's check mark
    dc->SelectObject(old);
}

// ---- CColorGrid ------------------------------------------------------------------------------

CColorGrid::CColorGrid() {
    g_colors.Read();
    // This brush is the one WM_CTLCOLORBTN hands to the buttons.
    m_faceBrush.CreateSolidBrush(g_colors.face);
}

CColorGrid::~CColorGrid() {
    // The window is destroyed before the button objects are deleted.
    if (m_hWnd) DestroyWindow();
    delete m_pOther;
    delete m_pWithout;
}

// The selection goes back to column 1, row 1 and the margins back to 5. The buttons, the palette
// and its GDI copy are dropped, so the next CreateAt loads the palette again through its
// empty-palette check.
void CColorGrid::Reset() {
    m_selColumn = m_selRow = 1;
    m_layout.marginX = m_layout.marginY = 5;
    m_tracking = m_paletteMode = m_hasFocus = false;
    m_layout.otherButton = m_layout.customUsed = false;
    delete m_pOther;
    delete m_pWithout;
    m_pOther = nullptr;
    m_pWithout = nullptr;
    m_palette.clear();
    m_gdiPalette.DeleteObject();
}

// Copies m_palette into the logical palette that palette mode paints with. An unchanged entry
// count updates the palette in place, a new count rebuilds it, and an empty palette deletes it.
void CColorGrid::SyncGdiPalette() {
    const UINT count = static_cast<UINT>(m_palette.size());
    if (count == 0) {
        m_gdiPalette.DeleteObject();
        return;
    }
    std::vector<PALETTEENTRY> entries(count);
    for (UINT i = 0; i < count; ++i)
        entries[i] = {GetRValue(m_palette[i]), GetGValue(m_palette[i]), GetBValue(m_palette[i]), 0};
    if (m_gdiPalette.m_hObject && m_gdiPalette.GetEntryCount() == count) {
        m_gdiPalette.SetPaletteEntries(0, count, entries.data());
        return;
    }
    // LOGPALETTE holds one entry itself; the rest follow it.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY));
    // For 41 colours the block holds the header plus 40 further entries, and all 41 are copied in
    // from entries.
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(count);
    std::copy(entries.begin(), entries.end(), logical->palPalEntry);
    m_gdiPalette.DeleteObject();
    m_gdiPalette.CreatePalette(logical);
}

void CColorGrid::SetPaletteMode(bool on) {
    m_paletteMode = on;
    if (m_hWnd) Invalidate(FALSE);
}

void CColorGrid::InitDimensions() {
    m_layout.columns = 8;
    m_layout.rows = 5;
    m_layout.count = Colors::kPresetCount;
}

// Presets are capped at the 56-entry table and AddExtraColors appends the class's own colours. The
// vector is then cut or padded to count + 1, and the last slot is the custom cell, 0 until it is
// used. Example: the drop-down with 3 saved colours holds 40 + 3 + 1 = 44 entries.
void CColorGrid::InitPalette() {
    const int presets = std::min(m_layout.count, Colors::kPresetTableSize);
    m_palette.assign(Colors::PresetColors, Colors::PresetColors + presets);
    AddExtraColors(m_palette, presets);
    m_palette.resize(static_cast<std::size_t>(m_layout.count) + 1, 0);
}

// Indexes outside the palette read as 0.
COLORREF CColorGrid::GetCellColor(int column, int row) const {
    const int i = m_layout.IndexOf(column, row);
    return i >= 0 && i < static_cast<int>(m_palette.size()) ? m_palette[i] : 0;
}

// Measures 8 by 8 dialog units. They are mapped with the dialog's font when the parent is a
// CDialog; otherwise they come from the system base units, where 8 horizontal units make 2 base
// widths and 8 vertical units make one base height.
int CColorGrid::CellSizeFromDialogUnits(CWnd* parent, bool height) {
    RECT r{0, 0, 8, 8};
    if (parent && dynamic_cast<CDialog*>(parent)) {
        ::MapDialogRect(parent->m_hWnd, &r);
        return height ? r.bottom : r.right;
    }
    const LONG units = ::GetDialogBaseUnits();
    return height ? HIWORD(units) : 2 * LOWORD(units);
}

BOOL CColorGrid::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    const UINT classStyle = GetClassStyle();
    RegisterGridClass(classStyle);
    // Style bit 1 asks for the raised frame: the margins grow to 6, m_raised is set after
    // creation, and the bit is masked off before CreateEx.
    if (style & 1) m_layout.marginX = m_layout.marginY = 6;
    const DWORD windowStyle = (style & ~1u) | WS_CLIPCHILDREN | ((style & WS_POPUP) ? 0 : WS_CHILD);
    // The GDI palette is built before the window exists, so the first paint in palette mode finds
    // it.
    SyncGdiPalette();
    if (!CreateEx(0, ClassName(classStyle), "", windowStyle, rect, parent, id)) return FALSE;
    // If a button fails, the window is destroyed again. Button objects already made stay in their
    // members until Reset or the destructor deletes them.
    if (!CreateButtons()) {
        DestroyWindow();
        return FALSE;
    }
    m_raised = (style & 1) != 0;
    return TRUE;
}

BOOL CColorGrid::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, bool rectInDialogUnits) {
    RECT r = rect;
    if (rectInDialogUnits && parent) ::MapDialogRect(parent->m_hWnd, &r);
    InitDimensions();
    InitPalette();
    m_layout.otherButton = m_layout.noColorButton = false;
    // Both button flags are off here, so no band takes space from the cells and the whole
    // rectangle goes to them.
    m_layout.FitCells(r.right - r.left, r.bottom - r.top);
    return CreateGrid(style, r, parent, id);
}

BOOL CColorGrid::CreateAt(DWORD style, int x, int y, CWnd* parent, UINT id, bool posInDialogUnits, bool otherButton,
                          bool noColorButton) {
    // A palette that is already loaded is kept, for example the one CreatePopup loads with its own
    // dimensions.
    if (m_palette.empty()) {
        InitDimensions();
        InitPalette();
    }
    m_layout.cellWidth = CellSizeFromDialogUnits(parent, false);
    m_layout.cellHeight = CellSizeFromDialogUnits(parent, true);
    if (posInDialogUnits && parent) {
        RECT p{x, y, x, y};
        ::MapDialogRect(parent->m_hWnd, &p);
        x = p.left;
        y = p.top;
    }
    m_layout.otherButton = otherButton;
    m_layout.noColorButton = noColorButton;
    if (style & 1) m_layout.marginX = m_layout.marginY = 6;
    // The window's size follows from the layout; x and y give only its position.
    const RECT r{x, y, x + m_layout.OwnWidth(), y + m_layout.OwnHeight()};
    return CreateGrid(style, r, parent, id);
}

bool CColorGrid::CreateButtons() {
    // The buttons are owner-drawn only when the cell style is nonzero; otherwise they are standard
    // push buttons.
    const DWORD style = WS_CHILD | WS_VISIBLE | (m_cellStyle != 0 ? BS_OWNERDRAW : 0);
    const HFONT font = GetParent() ? GetParent()->GetFontHandle() : nullptr;
    // The buttons use the parent's font if it has one, else the stock GUI font.
    const HGDIOBJ useFont = font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT);
    if (m_layout.noColorButton) {
        m_pWithout = new CWithoutButton(&m_noColorCaption, &m_noColor);
        if (!m_pWithout->Create(m_noColorCaption.GetString(), style, m_layout.NoColorButtonRect(), this, kNoColorButtonId))
            return false;
        m_pWithout->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(useFont), FALSE);
    }
    if (m_layout.otherButton) {
        // The caption defaults to "&Other..." when none has been set.
        const CString caption = m_otherCaption.IsEmpty() ? CString("&Other...") : m_otherCaption;
        m_pOther = new COtherButton;
        if (!m_pOther->Create(caption.GetString(), style, m_layout.OtherButtonRect(), this, kOtherButtonId)) return false;
        m_pOther->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(useFont), FALSE);
    }
    return true;
}

void CColorGrid::SetCellStyle(int style) {
    m_cellStyle = style;
    if (m_hWnd) Invalidate(FALSE);
}

void CColorGrid::InvalidateCell(int column, int row) {
    // A negative column means no cell is selected; the drop-down sets -1 while the mouse is over a
    // button. Inflating by 2 covers the selection rings drawn that far outside the cell.
    if (!m_hWnd || column < 0) return;
    RECT r = m_layout.CellRect(column, row);
    ::InflateRect(&r, 2, 2);
    InvalidateRect(&r, FALSE);
}

void CColorGrid::DrawCell(CDC* dc, RECT* cell, int column, int row) {
    RECT r = *cell;
    // For styles other than 0, a face-coloured ring 2 pixels outside the cell wipes out any
    // selection ring left from before.
    if (m_cellStyle != 0) {
        RECT outer = r;
        ::InflateRect(&outer, 2, 2);
        dc->Draw3dRect(&outer, g_colors.face, g_colors.face);
    }
    // Style 0 draws a double sunken edge, style 1 a single one, and any other style a flat frame.
    if (m_cellStyle == 0) {
        dc->Draw3dRect(&r, g_colors.shadow, g_colors.highlight);
        Shrink(r, 1);
        dc->Draw3dRect(&r, g_colors.darkShadow, g_colors.light);
    } else if (m_cellStyle == 1) {
        dc->Draw3dRect(&r, g_colors.shadow, g_colors.highlight);
    } else {
        dc->Draw3dRect(&r, 0x646464, 0x646464);
    }
    Shrink(r, 1);
    const int index = m_layout.IndexOf(column, row);
    // In palette mode, PALETTEINDEX takes the colour at the cell's palette index from the logical
    // palette that Paint selects.
    const COLORREF fill = m_paletteMode ? PALETTEINDEX(index) : GetCellColor(column, row);
    CBrush brush(fill);
    dc->FillRect(&r, &brush);
}

void CColorGrid::DrawSelectedCell(CDC* dc, RECT* cell, int column, int row) {
    RECT r = *cell;
    ::InflateRect(&r, 2, 2);
    // Three one-pixel rings are drawn from 2 pixels outside the cell inward, so the fill starts 1
    // pixel inside the cell's edge.
    for (COLORREF ring : {COLORREF(0), COLORREF(0xFFFFFF), COLORREF(0)}) {
        dc->Draw3dRect(&r, ring, ring);
        Shrink(r, 1);
    }
    const int index = m_layout.IndexOf(column, row);
    CBrush brush(m_paletteMode ? PALETTEINDEX(index) : GetCellColor(column, row));
    dc->FillRect(&r, &brush);
}

void CColorGrid::Paint(CDC& dc) {
    struct PaletteScope {   // the grid's palette while its cells are drawn
        HDC dc;
        HPALETTE old = nullptr;
        PaletteScope(HDC d, HPALETTE palette) : dc(d) {
            if (!palette) return;
            old = ::SelectPalette(dc, palette, FALSE);
            ::RealizePalette(dc);
        }
        ~PaletteScope() {
            if (old) ::SelectPalette(dc, old, FALSE);
        }
    } scope(dc.m_hDC, m_paletteMode ? static_cast<HPALETTE>(m_gdiPalette) : nullptr);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, g_colors.face);
    // The focus frame's pixel is reserved whenever HasFocusFrame holds but drawn only while the
    // grid has focus, so focus changes never shift the cells.
    if (HasFocusFrame()) {
        if (m_hasFocus) {
            CBrush frame(g_colors.frame);
            ::FrameRect(dc.m_hDC, &client, frame);
        }
        Shrink(client, 1);
    }
    // The raised frame is two nested edges, 2 pixels wide in all.
    if (m_raised) {
        dc.Draw3dRect(&client, g_colors.light, g_colors.darkShadow);
        Shrink(client, 1);
        dc.Draw3dRect(&client, g_colors.highlight, g_colors.shadow);
    }
    // The loops stop at rows-1; the custom cell, in row rows, is painted after the Other
    // separator.
    for (int c = 0; c < m_layout.columns; ++c)
        for (int r = 0; r < m_layout.rows; ++r) {
            if (!m_layout.IsCell(c, r)) continue;
            RECT cell = m_layout.CellRect(c, r);
            if (c == m_selColumn && r == m_selRow)
                DrawSelectedCell(&dc, &cell, c, r);
            else
                DrawCell(&dc, &cell, c, r);
        }
    // Each separator is 3 pixels high and spans the grid's width inside the margins.
    const int width = m_layout.OwnWidth() - 2 * m_layout.marginX;
    const auto separator = [&](int y) {
        if (m_cellStyle == 2)
            dc.FillSolidRect(m_layout.marginX, y, width, 3, g_colors.shadow);
        else
            dc.Draw3dRect(m_layout.marginX, y, width, 3, g_colors.shadow, 0xFFFFFF);
    };
    if (m_layout.otherButton) {
        separator(m_layout.OtherSeparatorY());
        if (m_layout.customUsed) {
            const int c = m_layout.CustomColumn(), r = m_layout.CustomRow();
            RECT cell = m_layout.CellRect(c, r);
            if (c == m_selColumn && r == m_selRow)
                DrawSelectedCell(&dc, &cell, c, r);
            else
                DrawCell(&dc, &cell, c, r);
        }
    }
    if (m_layout.noColorButton) separator(m_layout.NoColorSeparatorY());
}

void CColorGrid::NotifySelection() {
    // The parent gets the control id in wParam and the colour in lParam.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COLORPICKER_SELCHANGE, GetDlgCtrlID(), static_cast<LPARAM>(GetSelectedColor()));
}

// how is unused here; the drop-down's version tells a hover (1) from a commit (2).
void CColorGrid::SelectCell(int column, int row, int how) {
    InvalidateCell(m_selColumn, m_selRow);
    m_selColumn = column;
    m_selRow = row;
    InvalidateCell(column, row);
    NotifySelection();
}

// Puts the selection on color without notifying anyone; if the grid lacks the colour, it goes into
// the custom slot. The first time that slot is used, the Other button is narrowed to make room.
// When SelectColorIn fails, nothing changes.
void CColorGrid::SelectColor(COLORREF color) {
    const bool wasUsed = m_layout.customUsed;
    int c = m_selColumn, r = m_selRow;
    if (!Colors::SelectColorIn(m_layout, m_palette, color, c, r)) return;
    SyncGdiPalette();   // the custom slot may hold a new colour
    if (!wasUsed && m_layout.customUsed && m_pOther) {
        const RECT narrowed = m_layout.OtherButtonRect();
        m_pOther->MoveWindow(&narrowed);
    }
    InvalidateCell(m_selColumn, m_selRow);
    m_selColumn = c;
    m_selRow = r;
    if (m_hWnd) Invalidate(FALSE);
}

void CColorGrid::OnKey(UINT key) {
    // With no selected column, the move starts from column 0 of the current row.
    int c = m_selColumn < 0 ? 0 : m_selColumn, r = m_selRow;
    switch (key) {
    case VK_LEFT: m_layout.Move(GridLayout::kLeft, c, r); break;
    case VK_RIGHT: m_layout.Move(GridLayout::kRight, c, r); break;
    case VK_UP: m_layout.Move(GridLayout::kUp, c, r); break;
    case VK_DOWN: m_layout.Move(GridLayout::kDown, c, r); break;
    // Shift+Tab moves to the previous tab stop of the dialog and Tab to the Other button, if there
    // is one; neither changes the selection.
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0)
            ::SetFocus(::GetNextDlgTabItem(::GetParent(m_hWnd), m_hWnd, TRUE));
        else if (m_pOther)
            m_pOther->SetFocus();
        return;
    default: return;
    }
    SelectCell(c, r, 0);
}

// The dialog opens on the current colour. A confirmed colour is selected, or placed in the custom
// slot, and then reported.
void CColorGrid::OnOtherClicked() {
    COLORREF color = GetSelectedColor();
    if (!ChooseColorFor(this, color, GetColorDialogFlags())) return;
    SelectColor(color);
    NotifySelection();
}

LRESULT CColorGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        Paint(dc);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    // The grid asks for Tab only when there is an Other button to move to; otherwise the dialog
    // handles Tab.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_layout.otherButton ? DLGC_WANTTAB : 0);
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_TAB) {
            OnKey(static_cast<UINT>(wParam));
            return 0;
        }
        break;
    case WM_SETFOCUS:
        m_hasFocus = true;
        // Focus that arrives by Shift+Tab from outside is passed on to the Other button, so
        // backward tabbing enters the grid at its last stop.
        if (m_pOther && ::GetKeyState(VK_SHIFT) < 0 && reinterpret_cast<HWND>(wParam) != m_pOther->m_hWnd) {
            m_pOther->SetFocus();
            return 0;
        }
        if (HasFocusFrame()) Invalidate(FALSE);
        return 0;
    case WM_KILLFOCUS:
        m_hasFocus = false;
        if (HasFocusFrame()) Invalidate(FALSE);
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus();
        int c, r;
        // A click first takes the focus, then commits the cell it hits (how 2).
        if (m_layout.HitCell(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), c, r)) SelectCell(c, r, 2);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kOtherButtonId && HIWORD(wParam) == BN_CLICKED) {
            OnOtherClicked();
            return 0;
        }
        if (LOWORD(wParam) == kNoColorButtonId && HIWORD(wParam) == BN_CLICKED) {
            // The check-mark state lives in the grid; the button reads it through its pointer and
            // is repainted.
            m_noColor = !m_noColor;
            if (m_pWithout) m_pWithout->Invalidate(FALSE);
            return 0;
        }
        break;
    case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(m_faceBrush.m_hObject);
    case WM_SYSCOLORCHANGE:
        g_colors.Read();
        m_faceBrush.DeleteObject();
        m_faceBrush.CreateSolidBrush(g_colors.face);
        // After reading the colours again, the message goes on to default handling.
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- CPopupColorGrid -------------------------------------------------------------------------

void CPopupColorGrid::InitDimensions() {
    // Example: 3 saved slots differ from 0xFFFFFF, so rows = 5 + (3+7)/8 = 6 and count = 43.
    int extra = 0;
    for (int i = 0; i < 16; ++i) extra += SavedCustomColors()[i] != 0xFFFFFF;
    m_layout.columns = 8;
    m_layout.rows = Colors::PopupRows(extra);
    m_layout.count = Colors::kPresetCount + extra;
}

// Empty slots are skipped and the order is kept, matching the count InitDimensions made.
void CPopupColorGrid::AddExtraColors(std::vector<COLORREF>& palette, int presetCount) {
    palette.resize(static_cast<std::size_t>(presetCount));
    for (int i = 0; i < 16; ++i)
        if (SavedCustomColors()[i] != 0xFFFFFF) palette.push_back(SavedCustomColors()[i]);
}

void CPopupColorGrid::Reset() {
    CColorGrid::Reset();
    m_pOwner = nullptr;
}

// The position is computed from the grid's own size before the window exists. The grid then takes
// the focus and the mouse capture, so every click, inside or outside it, arrives here.
BOOL CPopupColorGrid::CreatePopup(DWORD style, const RECT& pickerRect, CWnd* parent, bool otherButton,
                                  bool noColorButton) {
    InitDimensions();
    InitPalette();
    m_layout.cellWidth = CellSizeFromDialogUnits(parent, false);
    m_layout.cellHeight = CellSizeFromDialogUnits(parent, true);
    m_layout.otherButton = otherButton;
    m_layout.noColorButton = noColorButton;
    m_layout.marginX = m_layout.marginY = 6;
    int x, y;
    Colors::PopupPosition(pickerRect, m_layout.OwnWidth(), m_layout.OwnHeight(), ::GetSystemMetrics(SM_CXSCREEN),
                          ::GetSystemMetrics(SM_CYSCREEN), x, y);
    m_pickerRect = pickerRect;
    // Bit 1 gives the raised frame. The position is already in screen pixels, and CreateAt keeps
    // the palette loaded above.
    if (!CreateAt(style | WS_POPUP | 1, x, y, parent, 0, false, otherButton, noColorButton)) return FALSE;
    SetFocus();
    m_tracking = true;
    SetCapture();
    m_open = true;
    return TRUE;
}

void CPopupColorGrid::Close() {
    if (!m_open || !m_hWnd) return;
    // The capture is released before the window is destroyed.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    DestroyWindow();
}

void CPopupColorGrid::NotifySelection() {
    // The drop-down reports to its owner, with 0 in place of a control id.
    if (m_pOwner) m_pOwner->SendMessage(WM_COLORPICKER_SELCHANGE, 0, static_cast<LPARAM>(GetSelectedColor()));
}

void CPopupColorGrid::SelectCell(int column, int row, int how) {
    InvalidateCell(m_selColumn, m_selRow);
    m_selColumn = column;
    m_selRow = row;
    InvalidateCell(column, row);
    // A hover (1) only moves the selection. A commit (2) reads the owner and colour, closes the
    // drop-down, and only then sends the colour.
    if (how != 2) return;
    CWnd* owner = m_pOwner;
    const COLORREF color = GetSelectedColor();
    Close();
    if (owner) owner->SendMessage(WM_COLORPICKER_SELCHANGE, 0, static_cast<LPARAM>(color));
}

void CPopupColorGrid::OnButtonUp(POINT screen, WPARAM keys) {
    RECT window;
    GetWindowRect(&window);
    // Inside the drop-down, a release over a button closes it and posts WM_COLORPICKER_OTHER or
    // WM_COLORPICKER_NOCOLOR to the owner; a release over a cell commits that cell.
    if (::PtInRect(&window, screen)) {
        POINT client = screen;
        ScreenToClient(&client);
        HWND child = ::ChildWindowFromPoint(m_hWnd, client);
        if (m_pOther && child == m_pOther->m_hWnd) {
            CWnd* owner = m_pOwner;
            Close();
            if (owner) owner->PostMessage(WM_COLORPICKER_OTHER);
        } else if (m_pWithout && child == m_pWithout->m_hWnd) {
            CWnd* owner = m_pOwner;
            Close();
            if (owner) owner->PostMessage(WM_COLORPICKER_NOCOLOR);
        } else {
            int c, r;
            if (m_layout.HitCell(client.x, client.y, c, r)) SelectCell(c, r, 2);
        }
        return;
    }
    if (::PtInRect(&m_pickerRect, screen)) return;   // the picker's own click
    // A release anywhere else closes the drop-down and posts the press again to the window under
    // the point, in that window's client coordinates, so the click is not lost.
    Close();
    if (HWND under = ::WindowFromPoint(screen)) {
        POINT p = screen;
        ::ScreenToClient(under, &p);
        ::PostMessageA(under, WM_LBUTTONDOWN, keys, MAKELPARAM(p.x, p.y));
    }
}

LRESULT CPopupColorGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: return 0;   // the release decides
    case WM_LBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(&p);
        OnButtonUp(p, wParam);
        return 0;
    }
    case WM_MOUSEMOVE: {
        // Hover tracking starts only once CreatePopup has set m_tracking.
        if (!m_tracking) break;
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int c, r;
        HWND child = ::ChildWindowFromPoint(m_hWnd, p);
        COtherButton* over = nullptr;
        if (m_pOther && child == m_pOther->m_hWnd) over = m_pOther;
        if (m_pWithout && child == m_pWithout->m_hWnd) over = m_pWithout;
        // A hot flag changes only when it differs, and each change repaints that button alone.
        for (COtherButton* b : {static_cast<COtherButton*>(m_pOther), static_cast<COtherButton*>(m_pWithout)})
            if (b && b->m_hot != (b == over)) {
                b->m_hot = b == over;
                b->Invalidate(FALSE);
            }
        // Over a button the cell selection is dropped (column -1), so Enter and Space commit
        // nothing.
        if (over) {
            InvalidateCell(m_selColumn, m_selRow);
            m_selColumn = -1;
        } else if (m_layout.HitCell(p.x, p.y, c, r) && (c != m_selColumn || r != m_selRow)) {
            SelectCell(c, r, 1);
        }
        return 0;
    }
    case WM_KEYDOWN:
        // Enter commits the selected cell, Escape closes without a choice, and Tab moves to the
        // Other button.
        if (wParam == VK_RETURN) {
            if (m_selColumn >= 0) SelectCell(m_selColumn, m_selRow, 2);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            Close();
            return 0;
        }
        if (wParam == VK_TAB) {
            if (m_pOther) m_pOther->SetFocus();
            return 0;
        }
        break;
    case WM_KEYUP:
        // Space commits on key release, not on key press.
        if (wParam == VK_SPACE && m_selColumn >= 0) {
            SelectCell(m_selColumn, m_selRow, 2);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        const HWND to = reinterpret_cast<HWND>(wParam);
        // Focus moving anywhere other than the drop-down or its buttons closes the drop-down.
        const bool ours = to == m_hWnd || (m_pOther && to == m_pOther->m_hWnd) || (m_pWithout && to == m_pWithout->m_hWnd);
        if (!ours) Close();
        return 0;
    }
    case WM_COMMAND:
        // Activating a button from the keyboard ends the same way as a mouse release over it.
        if (LOWORD(wParam) == kOtherButtonId || LOWORD(wParam) == kNoColorButtonId) {
            CWnd* owner = m_pOwner;
            const UINT post = LOWORD(wParam) == kOtherButtonId ? WM_COLORPICKER_OTHER : WM_COLORPICKER_NOCOLOR;
            Close();
            if (owner) owner->PostMessage(post);
            return 0;
        }
        break;
    default: break;
    }
    return CColorGrid::WindowProc(message, wParam, lParam);
}

// ---- fixed palettes --------------------------------------------------------------------------

void CWebPal::InitDimensions() {
    m_layout.columns = Colors::kWebColumns;
    m_layout.rows = Colors::kWebRows;
    // 18 × 12 = 216 cells, all filled, plus the custom slot at 0.
    m_layout.count = Colors::kWebRows * Colors::kWebColumns;
}

void CWebPal::InitPalette() {
    m_palette.clear();
    for (int r = 0; r < Colors::kWebRows; ++r)
        for (int c = 0; c < Colors::kWebColumns; ++c) m_palette.push_back(Colors::WebPaletteColor(r, c));
    m_palette.push_back(0);
}

void CNamedPal::InitDimensions() {
    m_layout.columns = 12;
    m_layout.rows = 12;
    // 12 × 12 positions hold 139 colours: row 11 holds indexes 132..138, so only its first 7 cells
    // count.
    m_layout.count = Colors::kNamedColorCount;
}

void CNamedPal::InitPalette() {
    m_palette.clear();
    for (const Colors::NamedColor& n : Colors::NamedColorTable) m_palette.push_back(n.color);
    m_palette.push_back(0);
}
