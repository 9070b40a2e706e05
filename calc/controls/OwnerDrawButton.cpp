/*
 * Draws owner-drawn buttons in the system's button colours, kept in g_buttonColors and re-read on
 * construction and on WM_SYSCOLORCHANGE. DrawItem paints an off-screen surface the item's size
 * through BeforeDraw, DrawFrame, DrawContent, DrawDisabled when disabled, and DrawFocus, then
 * copies it out and calls AfterDraw; without a surface it paints the item's DC directly, minus the
 * disabled look. CBmpButton loads its bitmap recoloured before attaching to a window and places
 * bitmap and caption in RecalcLayout on each WM_SIZE. CMenuButton opens its popup on a click or
 * Space key-up, silencing the button's tooltips until it closes.
 */
#include "OwnerDrawButton.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

ButtonColors g_buttonColors;

// Runs in every button's constructor and on each WM_SYSCOLORCHANGE; the frame colour comes from
// the window frame, not from a button element.
void ReadButtonColors() {
    g_buttonColors.face = ::GetSysColor(COLOR_BTNFACE);
    g_buttonColors.shadow = ::GetSysColor(COLOR_BTNSHADOW);
    g_buttonColors.highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    g_buttonColors.frame = ::GetSysColor(COLOR_WINDOWFRAME);
}

namespace {
const DWORD kMaskPaintBrush = 0xB8074A;   // brush where the mask is black, destination where white

void Shrink(RECT* r) { ::InflateRect(r, -1, -1); }

// The old look's outline: four one-pixel edges without the corner pixels.
void DrawOutline(CDC* dc, const RECT& r, COLORREF color) {
    // Each edge stops one pixel short of both corners: for a 40x20 rectangle the top edge covers x
    // 1 to 38 and the left edge y 1 to 18, so the four corner pixels keep the face colour
    // DrawFrame filled in first.
    const int w = r.right - r.left, h = r.bottom - r.top;
    dc->FillSolidRect(r.left + 1, r.top, w - 2, 1, color);
    dc->FillSolidRect(r.left + 1, r.bottom - 1, w - 2, 1, color);
    dc->FillSolidRect(r.left, r.top + 1, 1, h - 2, color);
    dc->FillSolidRect(r.right - 1, r.top + 1, 1, h - 2, color);
}
// The thread's tooltip controls that hold a tip for the button: silenced
// while its menu is open, where a tip would cover the first item. A tip
// already showing is popped; one whose delay is still running would show
// later all the same, so its text is emptied meanwhile (a tip without text
// never shows) and given back when the menu has closed.
class TipsSilenced {
public:
    // EnumThreadWindows visits this thread's top-level windows, where tooltip controls live as
    // popups; Take records those holding a tool for this button, with their current text, before
    // anything is changed.
    explicit TipsSilenced(HWND button) : m_button(button) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &TipsSilenced::Take, reinterpret_cast<LPARAM>(this));
        for (Tip& tip : m_tips) {
            ::SendMessageA(tip.window, TTM_POP, 0, 0);
            ::SendMessageA(tip.window, TTM_ACTIVATE, FALSE, 0);
            TOOLINFOA info = Info();
            info.lpszText = const_cast<char*>("");
            ::SendMessageA(tip.window, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    ~TipsSilenced() {
        for (Tip& tip : m_tips) {
            if (!::IsWindow(tip.window)) continue;
            TOOLINFOA info = Info();
            // The text is restored as recorded: the callback marker again for tips that ask their
            // owner for text, otherwise the saved copy.
            info.lpszText = tip.callback ? LPSTR_TEXTCALLBACKA : &tip.text[0];
            ::SendMessageA(tip.window, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
            ::SendMessageA(tip.window, TTM_ACTIVATE, TRUE, 0);
        }
    }
    // Copying is barred because each copy's destructor would restore and reactivate the same tips
    // a second time.
    TipsSilenced(const TipsSilenced&) = delete;
    TipsSilenced& operator=(const TipsSilenced&) = delete;

private:
    static constexpr std::size_t kTextSize = 1024;   // the most a tooltip hands back
    struct Tip {
        HWND window;
        std::string text;
        bool callback;
    };

    TOOLINFOA Info() const {
        TOOLINFOA info = {};
        info.cbSize = sizeof info;
        // TTF_IDISHWND makes uId the button's window handle, with hwnd its parent; this is the
        // identity looked up in every tooltip.
        info.uFlags = TTF_IDISHWND;
        info.hwnd = ::GetParent(m_button);
        info.uId = reinterpret_cast<UINT_PTR>(m_button);
        return info;
    }
    static BOOL CALLBACK Take(HWND window, LPARAM self) {
        auto* me = reinterpret_cast<TipsSilenced*>(self);
        char name[32] = "";
        ::GetClassNameA(window, name, sizeof name);
        // Any other window class is passed over; every return is TRUE, so the enumeration always
        // runs to the end.
        if (::lstrcmpiA(name, TOOLTIPS_CLASSA) != 0) return TRUE;
        std::string text(kTextSize, '\0');
        TOOLINFOA info = me->Info();
        info.lpszText = &text[0];
        // A tooltip that holds no tool for this button answers FALSE and is left untouched.
        if (!::SendMessageA(window, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info))) return TRUE;
        // For a tool that gets its text by callback, lpszText comes back as the
        // LPSTR_TEXTCALLBACKA marker instead of the buffer, and no text is kept.
        const bool callback = info.lpszText == LPSTR_TEXTCALLBACKA;
        // The kTextSize-byte buffer is cut at the first null so only the real text is kept.
        text.resize(callback ? 0 : std::strlen(text.c_str()));
        me->m_tips.push_back(Tip{window, std::move(text), callback});
        return TRUE;
    }

    HWND m_button;
    std::vector<Tip> m_tips;
};

}  // namespace

COwnerDrawButton::COwnerDrawButton() {
    ReadButtonColors();
    // GetVersion's low byte holds the Windows major version; from 4 on, the beveled first branch
    // of DrawFrame is used.
    m_newLook = LOBYTE(LOWORD(::GetVersion())) >= 4;
}

BOOL COwnerDrawButton::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    // A missing item fails, and so does one that already has a permanent MFC object, which
    // SubclassWindow would otherwise attach a second object to.
    if (item == nullptr || CWnd::FromHandlePermanent(item) != nullptr) return FALSE;
    return SubclassWindow(item);
}

BOOL COwnerDrawButton::Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // BS_OWNERDRAW is added to whatever style the caller gives, so DrawItem runs for every button
    // made here.
    return CButton::Create(caption, style | BS_OWNERDRAW, rect, parent, id);
}

void COwnerDrawButton::SetButtonStyle(UINT style, BOOL redraw) {
    const DWORD old = GetStyle();
    const DWORD changed = old | style | BS_OWNERDRAW;
    // An unchanged style skips both SetWindowLongA and the repaint.
    if (changed == old) return;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // Only the low word of redraw is tested, where BM_SETSTYLE's lParam carries the flag; the
    // repaint keeps the background.
    if (LOWORD(redraw) != 0) Invalidate(FALSE);
}

// Fills the item with the face colour, then draws two bevels (new look) or a corner-less outline
// plus two bevels (old look), shrinking one pixel per ring, and trims one more pixel. For a 40x20
// item: new look raised gives 1,1,38,18, old look raised 2,2,37,17, new look pushed 2,2,39,19.
RECT* COwnerDrawButton::DrawFrame(RECT* out, CDC* dc, DRAWITEMSTRUCT* item) {
    const ButtonColors& c = g_buttonColors;
    *out = item->rcItem;
    dc->FillSolidRect(out, c.face);
    const bool pushed = (item->itemState & ODS_SELECTED) != 0;
    if (m_newLook) {
        if (pushed) {
            // Pushed, the frame colour goes top-left and the highlight bottom-right, the reverse
            // of the raised ring's order below.
            dc->Draw3dRect(out, c.frame, c.highlight);
            Shrink(out);
            dc->Draw3dRect(out, c.shadow, c.face);
        } else {
            dc->Draw3dRect(out, c.highlight, c.frame);
            Shrink(out);
            dc->Draw3dRect(out, c.face, c.shadow);
        }
    } else {
        DrawOutline(dc, *out, c.frame);
        Shrink(out);
        const COLORREF topLeft = pushed ? c.shadow : c.highlight;
        const COLORREF bottomRight = pushed ? c.highlight : c.shadow;
        dc->Draw3dRect(out, topLeft, bottomRight);
        Shrink(out);
        dc->Draw3dRect(out, topLeft, bottomRight);
    }
    // The content keeps its size but moves one pixel toward the bottom-right while pushed:
    // 1,1,38,18 raised against 2,2,39,19 pushed in the new look.
    if (pushed) {
        out->left += 1;
        out->top += 1;
    } else {
        out->right -= 1;
        out->bottom -= 1;
    }
    return out;
}

void COwnerDrawButton::DrawDisabled(CDC* dc, int width, int height) {
    const ButtonColors& c = g_buttonColors;
    CDC maskDC;
    CBitmap mask;
    // If either GDI object cannot be made the content stays as drawn, without the disabled look.
    if (!maskDC.CreateCompatibleDC(dc) || !mask.CreateBitmap(width, height, 1, 1, nullptr)) return;
    HGDIOBJ oldMask = maskDC.SelectObject(mask.m_hObject);
    // The mask starts all white, so its last three rows and columns, which the copies below never
    // reach, count as background.
    maskDC.PatBlt(0, 0, width, height, WHITENESS);
    const COLORREF oldBack = dc->SetBkColor(c.face);
    // Copying colour to monochrome turns pixels of the background colour white and all others
    // black; reading from 1,1 skips the outermost ring of the frame.
    maskDC.BitBlt(0, 0, width - 3, height - 3, dc, 1, 1, SRCCOPY);
    dc->SetBkColor(c.highlight);
    // ORing a second pass taken with the highlight as background whitens highlight pixels too.
    maskDC.BitBlt(0, 0, width - 3, height - 3, dc, 1, 1, SRCPAINT);
    // For monochrome-to-colour blits GDI maps white bits to the background colour and black bits
    // to the text colour, so white and black here keep the mask's bits unchanged for the raster
    // operation.
    dc->SetBkColor(RGB(255, 255, 255));
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    CBrush highlight(c.highlight), shadow(c.shadow);
    HGDIOBJ oldBrush = dc->SelectObject(highlight.m_hObject);
    // The shadow copy at 1,1 lines up with where the mask was sampled, and the highlight copy sits
    // one pixel right and down; the shadow is painted second so it covers the highlight where they
    // overlap.
    dc->BitBlt(2, 2, width - 4, height - 4, &maskDC, 0, 0, kMaskPaintBrush);
    dc->SelectObject(shadow.m_hObject);
    dc->BitBlt(1, 1, width - 3, height - 3, &maskDC, 0, 0, kMaskPaintBrush);
    // Brush, colours and mask bitmap are put back before the CBrush, CBitmap and CDC objects go
    // out of scope.
    dc->SelectObject(oldBrush);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    maskDC.SelectObject(oldMask);
}

void COwnerDrawButton::DrawFocus(CDC* dc, DRAWITEMSTRUCT* item) {
    // Hidden keyboard cues (the last input came from the mouse) hide the mark.
    if (!(item->itemState & ODS_FOCUS) || (item->itemState & ODS_NOFOCUSRECT)) return;
    RECT r = item->rcItem;
    // The inset equals the rings DrawFrame shrinks by, and the shift below repeats its trim, so r
    // is the same content rectangle DrawContent received: 1,1,38,18 for a raised 40x20 new-look
    // button.
    const int inset = m_newLook ? 1 : 2;
    ::InflateRect(&r, -inset, -inset);
    if (item->itemState & ODS_SELECTED) {
        r.left += 1;
        r.top += 1;
    } else {
        r.right -= 1;
        r.bottom -= 1;
    }
    // Face background and black text are set around the virtual DrawFocusRect, then the caller's
    // colours come back.
    const COLORREF oldBack = dc->SetBkColor(g_buttonColors.face);
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    DrawFocusRect(dc, &r);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

// Every action, a focus change too, paints the whole button: the mark is
// drawn on a fresh face, never toggled over what the screen showed before.
void COwnerDrawButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* itemDC = CDC::FromHandle(item->hDC);
    const int width = item->rcItem.right - item->rcItem.left;
    const int height = item->rcItem.bottom - item->rcItem.top;
    CDC surface;
    CBitmap bitmap;
    RECT inner;
    // The surface is drawn in rcItem's coordinates and copied to 0,0 of the item DC in one BitBlt,
    // so the screen never shows a half-painted button.
    if (surface.CreateCompatibleDC(itemDC) && bitmap.CreateCompatibleBitmap(itemDC, width, height)) {
        HGDIOBJ old = surface.SelectObject(bitmap.m_hObject);
        BeforeDraw(itemDC, &surface);
        DrawFrame(&inner, &surface, item);
        DrawContent(&surface, item, &inner);
        // DrawDisabled runs after the content, so it embosses bitmap and caption, and before
        // DrawFocus, so the focus mark stays plain.
        if (item->itemState & ODS_DISABLED) DrawDisabled(&surface, width, height);
        DrawFocus(&surface, item);
        itemDC->BitBlt(0, 0, width, height, &surface, 0, 0, SRCCOPY);
        AfterDraw(itemDC, &surface);
        surface.SelectObject(old);
    } else {
        // Here screen and surface are the same DC, so BeforeDraw and AfterDraw overrides get both
        // arguments equal.
        BeforeDraw(itemDC, itemDC);
        DrawFrame(&inner, itemDC, item);
        DrawContent(itemDC, item, &inner);
        DrawFocus(itemDC, item);
        AfterDraw(itemDC, itemDC);
    }
}

LRESULT COwnerDrawButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DLGC_BUTTON;
    case WM_KEYUP: {
        // Default handling of the key-up runs first; a Space key-up then calls OnClicked, which
        // returns 0 here and opens the popup in CMenuButton.
        const LRESULT result = Default();
        if (wParam == VK_SPACE) OnClicked();
        return result;
    }
    case WM_LBUTTONUP: {
        // Client coordinates are read as signed shorts, so a release left of or above the button
        // gives negative values and fails PtInRect rather than wrapping to large ones.
        POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT client;
        GetClientRect(&client);
        // The test runs before Default, because the button's own handling of the release clears
        // the pushed state and releases the capture.
        if (::PtInRect(&client, p) && (GetState() & BST_PUSHED) && ::GetCapture() == m_hWnd) OnClicked();
        return Default();
    }
    // Style changes sent as messages, such as the dialog manager moving the default-button style,
    // go through SetButtonStyle so BS_OWNERDRAW is kept.
    case BM_SETSTYLE: SetButtonStyle(static_cast<UINT>(wParam), static_cast<BOOL>(lParam)); return 0;
    case WM_SYSCOLORCHANGE: {
        const LRESULT result = Default();
        ReadButtonColors();
        Invalidate(TRUE);
        return result;
    }
    default: return CButton::WindowProc(message, wParam, lParam);
    }
}

// ---- CBmpButton ------------------------------------------------------------------------

BOOL LoadSysColorBitmap(CBitmap& bitmap, const char* name) {
    // The target is emptied first: Attach at the end needs a CBitmap with no handle, and every
    // failure below leaves it empty.
    bitmap.DeleteObject();
    HINSTANCE instance = AfxGetResourceHandle();
    // A bitmap resource holds the DIB without its file header, so the data starts with the
    // BITMAPINFOHEADER.
    HRSRC resource = ::FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (resource == nullptr) return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    const DWORD size = ::SizeofResource(instance, resource);
    const BYTE* data = static_cast<const BYTE*>(::LockResource(loaded));
    if (data == nullptr || size < sizeof(BITMAPINFOHEADER)) return FALSE;
    const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(data);
    if (header->biBitCount > 8) return FALSE;   // the family's bitmaps have a colour table
    // Example: a 4-bit bitmap with a 40-byte header has 16 table entries, so headerSize is 40 + 16
    // * 4 = 104 bytes and the pixel bits start there.
    const int colors = 1 << header->biBitCount;
    const std::size_t headerSize = header->biSize + colors * sizeof(RGBQUAD);
    if (size < headerSize) return FALSE;
    // Header and table are copied so colours can be replaced without writing into the locked
    // resource.
    std::vector<BYTE> info(data, data + headerSize);
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(info.data() + header->biSize);
    struct {
        DWORD color;
        int sysColor;
    } const replacements[] = {{0x000000, COLOR_BTNTEXT}, {0x808080, COLOR_BTNSHADOW},
                              {0xC0C0C0, COLOR_BTNFACE}, {0xFFFFFF, COLOR_BTNHIGHLIGHT}};
    for (int i = 0; i < colors; ++i) {
        DWORD entry;
        // Each entry is compared as one 32-bit value, reserved byte included, and must match a
        // listed colour exactly to be replaced.
        std::memcpy(&entry, &table[i], sizeof entry);
        for (const auto& r : replacements) {
            if (entry != r.color) continue;
            const COLORREF system = ::GetSysColor(r.sysColor);
            // GetSysColor's COLORREF is split into its parts and stored in RGBQUAD order, blue
            // first, with the reserved byte zero.
            table[i] = RGBQUAD{GetBValue(system), GetGValue(system), GetRValue(system), 0};
            break;
        }
    }
    const int width = header->biWidth;
    // A negative height marks a top-down DIB; the bitmap is made with its magnitude, while
    // StretchDIBits still reads the signed header from info.
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // The bitmap is compatible with the screen rather than monochrome, so it can hold the replaced
    // colours.
    HBITMAP result = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    if (memory == nullptr || result == nullptr) {
        if (memory) ::DeleteDC(memory);
        if (result) ::DeleteObject(result);
        return FALSE;
    }
    // The DIB is copied at its own size, read through the edited colour table in info and the
    // pixel bits that follow the table in the resource.
    HGDIOBJ old = ::SelectObject(memory, result);
    ::StretchDIBits(memory, 0, 0, width, height, 0, 0, width, height, data + headerSize,
                    reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return bitmap.Attach(result);
}

// Reloads from m_bitmapName, so calling it again applies the current system colours afresh.
bool CBmpButton::LoadBitmap() { return LoadSysColorBitmap(m_bitmap, m_bitmapName) != FALSE; }

BOOL CBmpButton::SubclassDlgItem(UINT id, int placement, const char* bitmap, CWnd* parent) {
    m_bitmapName = bitmap;
    m_placement = placement;
    // The bitmap is loaded before attaching to the window: a missing or unsupported bitmap fails
    // the call with nothing subclassed.
    if (!LoadBitmap()) return FALSE;
    if (!COwnerDrawButton::SubclassDlgItem(id, parent)) return FALSE;
    // The dialog item may not have been made owner-drawn, so BS_OWNERDRAW is added once the window
    // is attached.
    ModifyStyle(0, BS_OWNERDRAW);
    // Layout reads the client area, so it runs only after the window is attached or created.
    RecalcLayout();
    return TRUE;
}

BOOL CBmpButton::Create(const char* caption, DWORD style, int placement, const char* bitmap, const RECT& rect,
                        CWnd* parent, UINT id) {
    m_bitmapName = bitmap;
    m_placement = placement;
    if (!LoadBitmap()) return FALSE;
    if (!COwnerDrawButton::Create(caption, style, rect, parent, id)) return FALSE;
    RecalcLayout();
    return TRUE;
}

// Places bitmap and caption relative to the content rectangle DrawContent receives. Example: 80x24
// client, 16x16 bitmap, margins 5, left placement gives w=77, h=21, bitmap 5,2,21,18 and caption
// 22,0,77,21; right placement gives bitmap 56,2,72,18 and caption 0,0,55,21.
void CBmpButton::RecalcLayout() {
    RECT client = {0, 0, 0, 0};
    if (m_hWnd != nullptr) GetClientRect(&client);
    // Three pixels less than the client size is the content rectangle DrawFrame leaves in the new
    // look: 40 wide gives 1 to 38, 37 wide.
    const int w = client.right - 3, h = client.bottom - 3;
    BITMAP info = {};
    if (m_bitmap.m_hObject != nullptr) m_bitmap.GetBitmap(&info);
    const int bw = info.bmWidth, bh = info.bmHeight;
    m_bitmapRect = RECT{0, 0, bw, bh};
    m_captionRect = RECT{0, 0, w, h};
    auto place = [&](int x, int y) { m_bitmapRect = RECT{x, y, x + bw, y + bh}; };
    switch (m_placement) {
    case kBitmapLeft:
        place(m_marginX, (h - bh) / 2);
        m_captionRect.left = m_bitmapRect.right + 1;
        break;
    case kBitmapRight:
        place(w - bw - m_marginX, (h - bh) / 2);
        m_captionRect.right = m_bitmapRect.left - 1;
        break;
    case kBitmapTop:
        place((w - bw) / 2, m_marginY);
        m_captionRect.top = m_bitmapRect.bottom + 1;
        break;
    case kBitmapBottom:
        place((w - bw) / 2, h - bh - m_marginY);
        m_captionRect.bottom = m_bitmapRect.top - 1;
        break;
    case kBitmapCentre:
        place((w - bw) / 2, (h - bh) / 2);
        m_captionRect = RECT{0, 0, 0, 0};
        break;
    // An unknown placement leaves the bitmap at the origin and the caption at full size, and skips
    // the clamping below.
    default: return;
    }
    // Both rectangles are clipped to 0..w and 0..h, so a bitmap larger than the space, placed at a
    // negative offset, is cut instead of drawn outside.
    for (RECT* r : {&m_bitmapRect, &m_captionRect}) {
        if (r->left < 0) r->left = 0;
        if (r->top < 0) r->top = 0;
        if (r->right > w) r->right = w;
        if (r->bottom > h) r->bottom = h;
    }
}

HGDIOBJ CBmpButton::CaptionFont() {
    // WM_GETFONT answers null when the control uses the system font; the stock GUI font stands in
    // then.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    return font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT);
}

void CBmpButton::DrawContent(CDC* dc, DRAWITEMSTRUCT* item, RECT* inner) {
    // Without a bitmap nothing is drawn, caption included.
    if (m_bitmap.m_hObject == nullptr) return;
    CDC bitmapDC;
    if (bitmapDC.CreateCompatibleDC(dc)) {
        HGDIOBJ old = bitmapDC.SelectObject(m_bitmap.m_hObject);
        // Layout rectangles are relative, so they are moved by the content rectangle's top-left,
        // which also carries the one-pixel pushed shift.
        dc->BitBlt(m_bitmapRect.left + inner->left, m_bitmapRect.top + inner->top, m_bitmapRect.right - m_bitmapRect.left,
                   m_bitmapRect.bottom - m_bitmapRect.top, &bitmapDC, 0, 0, SRCCOPY);
        bitmapDC.SelectObject(old);
    }
    if (m_placement == kBitmapCentre) return;
    HGDIOBJ font = CaptionFont();
    if (font == nullptr) return;
    RECT caption = m_captionRect;
    ::OffsetRect(&caption, inner->left, inner->top);
    HGDIOBJ oldFont = dc->SelectObject(font);
    const COLORREF oldBack = dc->SetBkColor(g_buttonColors.face);
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    // DT_VCENTER works only with DT_SINGLELINE, so captions are one line, centred both ways in the
    // caption rectangle.
    dc->DrawText(GetWindowText(), &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SelectObject(oldFont);
}

// rect is the content rectangle from DrawFocus, so the mark follows the pushed shift as the
// content does.
void CBmpButton::DrawFocusRect(CDC* dc, RECT* rect) {
    RECT r;
    // Around a centred bitmap the mark sits three pixels out on every side.
    if (m_placement == kBitmapCentre) {
        r = m_bitmapRect;
        ::OffsetRect(&r, rect->left, rect->top);
        ::InflateRect(&r, 3, 3);
    } else {
        RECT caption = m_captionRect;
        ::OffsetRect(&caption, rect->left, rect->top);
        RECT extent = caption;
        HGDIOBJ oldFont = dc->SelectObject(CaptionFont());
        // DT_CALCRECT only measures, fitting extent to the text without drawing; the caption font
        // is selected so the size matches what DrawContent draws.
        dc->DrawText(GetWindowText(), &extent, DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SelectObject(oldFont);
        // The mark centres on the measured text, 3 pixels wider on each side and 1 taller: caption
        // 23,1,78,22 with 30x13 text gives 32,4,68,19, which is then clipped to rect.
        const int w = extent.right - extent.left, h = extent.bottom - extent.top;
        // Clear of the glyphs, inside the frame.
        r.left = caption.left + ((caption.right - caption.left) - w) / 2 - 3;
        r.top = caption.top + ((caption.bottom - caption.top) - h) / 2 - 1;
        r.right = r.left + w + 6;
        r.bottom = r.top + h + 2;
        ::IntersectRect(&r, &r, rect);
    }
    // The mark is drawn by XOR, so drawing it twice on the same pixels would erase it.
    dc->DrawFocusRect(&r);
}

LRESULT CBmpButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = Default();
        RecalcLayout();
        return result;
    }
    case WM_SYSCOLORCHANGE:
        // The bitmap is reloaded so its colour table picks up the new system colours; the base
        // class then re-reads the shared colours and repaints.
        if (m_bitmap.m_hObject != nullptr) LoadBitmap();
        return COwnerDrawButton::WindowProc(message, wParam, lParam);
    default: return COwnerDrawButton::WindowProc(message, wParam, lParam);
    }
}

// ---- CMenuButton ---------------------------------------------------------------------------

int CMenuButton::SetMenu(const char*, CMenu* menu, int direction, UINT* arrow) {
    // A null menu keeps the one set before; the arrow points down for direction 0 and right
    // otherwise, and always sits right of the caption.
    if (menu != nullptr) m_pMenu = menu;
    m_direction = direction;
    *arrow = direction == 0 ? kArrowDownBitmap : kArrowRightBitmap;
    return kBitmapRight;
}

BOOL CMenuButton::SubclassDlgItem(UINT id, CWnd* parent, CMenu* menu, bool returnCommand, int direction) {
    // The dialog item's caption, at most 100 characters, is read only to pass to the virtual
    // SetMenu.
    char caption[101] = "";
    ::GetDlgItemTextA(parent->m_hWnd, static_cast<int>(id), caption, sizeof caption);
    UINT arrow = 0;
    const int placement = SetMenu(caption, menu, direction, &arrow);
    m_returnCommand = returnCommand;
    // The arrow id goes through the UINT overload, which turns it into a MAKEINTRESOURCE name for
    // the bitmap load.
    return CBmpButton::SubclassDlgItem(id, placement, arrow, parent);
}

BOOL CMenuButton::Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id, CMenu* menu,
                         bool returnCommand, int direction) {
    UINT arrow = 0;
    const int placement = SetMenu(caption, menu, direction, &arrow);
    m_returnCommand = returnCommand;
    return CBmpButton::Create(caption, style | BS_OWNERDRAW, placement, arrow, rect, parent, id);
}

CWnd* CMenuButton::GetMenuOwner() { return GetParent(); }

int CMenuButton::OnClicked() {
    RECT r;
    GetWindowRect(&r);
    // Direction 0 anchors the menu's top-left at the button's bottom-left corner; any other
    // direction anchors it at the top-right corner, in screen coordinates.
    const int x = m_direction == 0 ? r.left : r.right;
    const int y = m_direction == 0 ? r.bottom : r.top;
    // Painting is suppressed until the menu has closed, so the button keeps its last picture
    // meanwhile; both exit paths turn it back on.
    m_drawingEnabled = false;
    CMenu* menu = m_pMenu != nullptr ? m_pMenu : GetDefaultMenu();
    if (menu == nullptr) {
        m_drawingEnabled = true;
        return -1;
    }
    int result = 0;
    CWnd* owner = GetMenuOwner();
    // Tooltips stay silenced as long as this object lives, to the end of the function, after the
    // repaint and focus change below.
    const TipsSilenced silenced(m_hWnd);
    if (m_returnCommand) {
        // With TPM_RETURNCMD the chosen command id comes back, 0 when dismissed, and the owner
        // gets no WM_COMMAND.
        result = static_cast<int>(::TrackPopupMenu(menu->m_hMenu, TPM_RETURNCMD | TPM_VERTICAL, x, y, 0,
                                                   owner ? owner->m_hWnd : m_hWnd, nullptr));
    } else if (::TrackPopupMenu(menu->m_hMenu, TPM_VERTICAL, x, y, 0, owner ? owner->m_hWnd : m_hWnd, nullptr)) {
        // The click that closed the menu on this button must not open it again.
        MSG msg;
        ::PeekMessageA(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    }
    m_drawingEnabled = true;
    // Invalidate and UpdateWindow repaint at once, now that drawing is on again, replacing the
    // picture left from before the menu.
    Invalidate(FALSE);
    UpdateWindow();
    if (CWnd* parent = GetParent()) ::SetFocus(parent->m_hWnd);
    return result;
}

void CMenuButton::DrawItem(DRAWITEMSTRUCT* item) {
    // While a menu is open the paint request draws nothing, so the button's previous picture stays
    // on screen.
    if (m_drawingEnabled) COwnerDrawButton::DrawItem(item);
}

LRESULT CMenuButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the mouse release is handled here, in place of COwnerDrawButton's release handling,
    // which would open the popup before the parent saw BN_CLICKED.
    if (message != WM_LBUTTONUP) return CBmpButton::WindowProc(message, wParam, lParam);
    POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client;
    GetClientRect(&client);
    // Whether this release completes a press is decided before Default, which clears the pushed
    // state and releases the capture.
    const bool click = ::PtInRect(&client, p) && (GetState() & BST_PUSHED) && ::GetCapture() == m_hWnd;
    // The flag is cleared before and after, so only a RefuseClick made during this release's
    // BN_CLICKED counts.
    m_clickRefused = false;
    const LRESULT result = Default();   // released; the parent hears BN_CLICKED first
    if (click && !m_clickRefused) OnClicked();
    m_clickRefused = false;
    return result;
}
