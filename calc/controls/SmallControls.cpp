/*
 * Gathers small helpers and MFC controls: key-state and clipboard functions, byte-wise text
 * comparison, number parsing, and several control classes. CAdvStatic answers the reflected
 * WM_CTLCOLOR messages with its own font, text colour and background brush, and CHyperLink adds a
 * hover colour, a cursor and a shell open on click. CFileVersion owns a version-info block that
 * Load fills and Reset frees; CFontFaceCombo enumerates faces at construction and draws each in
 * its own face once FillList has run. CMemDCWnd paints from an off-screen buffer, and CAdvTreeCtrl
 * moves a dragged branch by copying it and deleting the original.
 */
#include "SmallControls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mbstring.h>
#include <shellapi.h>

// ---- key state and clipboard ------------------------------------------------------------

bool IsCtrlPressed() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }
// The high bit of GetKeyState gives the key's state as of the message being handled, not the
// physical key right now; the same holds for the Ctrl and left-button checks.
bool IsShiftPressed() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool IsLButtonPressed() { return (::GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

BOOL CopyToClipboard(const CString& text) {
    // The real clipboard functions packed into ClipboardCalls, so the overload below can also run
    // with other functions in their place.
    static const ClipboardCalls system = {::OpenClipboard, ::EmptyClipboard, ::SetClipboardData, ::CloseClipboard};
    return CopyToClipboard(text, system);
}

// TRUE only when the data was taken and the clipboard closed; once open succeeds, close is always
// called, even when emptying, allocation or handing over fails.
BOOL CopyToClipboard(const CString& text, const ClipboardCalls& calls) {
    if (!calls.open(nullptr)) return FALSE;
    bool handedOver = false;
    if (calls.empty()) {
        // The terminator is counted: a 3-character string needs 4 bytes.
        const SIZE_T size = static_cast<SIZE_T>(text.GetLength()) + 1;
        if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size)) {
            if (char* copy = static_cast<char*>(::GlobalLock(block))) {
                std::memcpy(copy, text.GetString(), size);
                ::GlobalUnlock(block);
                handedOver = calls.set(CF_TEXT, block) != nullptr;
            }
            if (!handedOver) ::GlobalFree(block);   // the clipboard owns it only once taken
        }
    }
    const bool closed = calls.close() != FALSE;
    return handedOver && closed;
}

// ---- string helpers --------------------------------------------------------------------------

namespace {
// Bytes count as one letter when equal or exactly 32 apart with the lower one in 'A'..'Z' or
// 0xC0..0xDF: 'a' (97) and 'A' (65) match, while '`' (96) and '@' (64) do not.
bool SameLetter(unsigned char a, unsigned char b) {
    if (a == b) return true;
    const unsigned char lo = a < b ? a : b, hi = a < b ? b : a;
    if (hi - lo != 32) return false;
    return (lo >= 'A' && lo <= 'Z') || (lo >= 0xC0 && lo <= 0xDF);
}
}  // namespace

bool EqualNoCase(const CString& a, const char* b) {
    const std::size_t length = std::strlen(b);
    // Lengths must agree first, so a prefix never matches; b must not be null.
    if (static_cast<std::size_t>(a.GetLength()) != length) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (!SameLetter(static_cast<unsigned char>(a[static_cast<int>(i)]), static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int ToInt(const CString& text) {
    int value = 0;
    // sscanf reads only a leading integer: "12abc" gives 12, while "abc" and an empty string give
    // 0.
    if (text.IsEmpty() || std::sscanf(text.GetString(), "%d", &value) != 1) return 0;
    return value;
}

// atof stops at the first character it cannot use and gives 0 when no number starts the text:
// "3.5kg" gives 3.5.
float ToFloat(const CString& text) { return static_cast<float>(std::atof(text.GetString())); }

// ---- CAdvStatic -------------------------------------------------------------------------------

CAdvStatic::CAdvStatic() : m_textColor(::GetSysColor(COLOR_WINDOWTEXT)), m_backColor(::GetSysColor(COLOR_BTNFACE)) {}

CAdvStatic::~CAdvStatic() {
    if (m_backBrush != nullptr) ::DeleteObject(m_backBrush);
}

void CAdvStatic::Changed() {
    // Setters may run before the window exists; then only the stored values change, and the first
    // paint uses them.
    if (m_hWnd != nullptr) Invalidate(FALSE);
}

void CAdvStatic::SetTextColor(COLORREF color) {
    m_textColor = color;
    Changed();
}

void CAdvStatic::SetBkColor(COLORREF color) {
    // An unchanged colour keeps the current brush; otherwise the brush is replaced at once, so
    // CtlColor returns one matching m_backColor.
    if (color == m_backColor) return;
    m_backColor = color;
    if (m_backBrush != nullptr) ::DeleteObject(m_backBrush);
    m_backBrush = ::CreateSolidBrush(color);
    Changed();
}

void CAdvStatic::SetBold(bool bold, bool rebuild) {
    m_bold = bold;
    // With rebuild false the value is only stored: CtlColor builds a font only when none exists,
    // so after the first build the change waits for a later BuildFont.
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::SetUnderline(bool underline, bool rebuild) {
    m_underline = underline;
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::SetHeight(int height, bool rebuild) {
    m_height = height;
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::SetFaceName(const char* face, bool rebuild) {
    // Longer names are cut, and the last byte is forced to a terminator, since strncpy leaves none
    // when it fills the buffer.
    std::strncpy(m_faceName, face, LF_FACESIZE - 1);
    m_faceName[LF_FACESIZE - 1] = '\0';
    if (rebuild) BuildFont();
    Changed();
}

void CAdvStatic::BuildFont() {
    // Starts from the stock GUI font and overrides only what is set: an empty face name and a zero
    // height keep the stock values, and bold false keeps the stock weight.
    LOGFONTA font = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    if (m_faceName[0] != '\0') std::strcpy(font.lfFaceName, m_faceName);
    if (m_height != 0) font.lfHeight = m_height;
    font.lfItalic = m_italic;
    font.lfUnderline = m_underline;
    if (m_bold) font.lfWeight = FW_BOLD;
    // The old handle is deleted first because CreateFontIndirect attaches the new one to the same
    // CFont.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
    // The static control draws with the font it was given, whatever the colour message selects.
    if (m_hWnd != nullptr) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
}

HBRUSH CAdvStatic::CtlColor(CDC* dc, UINT colorType) {
    // Only static-colour requests get the font and text colour; text is drawn transparent so the
    // returned brush alone fills the background.
    if (colorType == CTLCOLOR_STATIC) {
        if (m_font.m_hObject == nullptr) BuildFont();
        dc->SelectObject(m_font.m_hObject);
        dc->SetTextColor(m_textColor);
        dc->SetBkMode(TRANSPARENT);
    }
    // Every request type gets the same brush, created here on first use and kept until the colour
    // changes or the object is destroyed.
    if (m_backBrush == nullptr) m_backBrush = ::CreateSolidBrush(m_backColor);
    return m_backBrush;
}

BOOL CAdvStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    UINT type;
    switch (message) {
    // MFC reflects these WM_CTLCOLOR messages from the parent to the control; each maps to the
    // CTLCOLOR_ code CtlColor expects, and TRUE makes the brush the message result.
    case WM_CTLCOLORSTATIC: type = CTLCOLOR_STATIC; break;
    case WM_CTLCOLOREDIT: type = CTLCOLOR_EDIT; break;
    case WM_CTLCOLORBTN: type = CTLCOLOR_BTN; break;
    default: return CStatic::OnChildNotify(message, wParam, lParam, result);
    }
    *result = reinterpret_cast<LRESULT>(CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), type));
    return TRUE;
}

// ---- CHyperLink ------------------------------------------------------------------------------

CHyperLink::CHyperLink(const char* target)
    : m_cursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCursorId))), m_target(target) {
    m_textColor = kLinkColor;
    m_underline = true;
}

LRESULT CHyperLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The link's own cursor resource is used when it loaded, the system hand otherwise; TRUE stops
    // further cursor handling.
    case WM_SETCURSOR:
        ::SetCursor(m_cursor != nullptr ? m_cursor : ::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    case WM_NCHITTEST: return HTCLIENT;   // statics are transparent to the mouse otherwise
    case WM_MOUSEMOVE: {
        // Hover is tracked with mouse capture: the first move over the link captures the mouse, so
        // later moves arrive even after the pointer leaves the window.
        if (!m_hover) {
            SetCapture();
            m_hover = true;
            SetTextColor(kHoverColor);
        } else {
            // Captured moves arrive in client coordinates and are turned into screen coordinates
            // to compare with GetWindowRect; leaving it ends the hover, so the next move over the
            // link starts it again.
            POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(&p);
            RECT r;
            GetWindowRect(&r);
            if (!::PtInRect(&r, p)) {
                SetTextColor(kLinkColor);
                ::ReleaseCapture();
                m_hover = false;
            }
        }
        return Default();
    }
    case WM_LBUTTONUP: {
        if (m_hover) {
            SetTextColor(kLinkColor);
            ::ReleaseCapture();
            m_hover = false;
        }
        ::ShellExecuteA(nullptr, "open", m_target.GetString(), nullptr, nullptr, SW_SHOW);
        return Default();
    }
    default: return CAdvStatic::WindowProc(message, wParam, lParam);
    }
}

// ---- CFileVersion ------------------------------------------------------------------------------

BOOL CFileVersion::Load(const char* file) {
    // Frees any previous block so one object can be loaded again; on every failure it is left
    // empty with m_translation 0.
    Reset();
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(file, &handle);
    if (size == 0) return FALSE;
    m_pData = new BYTE[size];
    void* translation = nullptr;
    UINT length = 0;
    // The block is kept for later queries; at least one language and code-page pair, 4 bytes, must
    // be present.
    if (::GetFileVersionInfoA(file, 0, size, m_pData) &&
        ::VerQueryValueA(m_pData, "\\VarFileInfo\\Translation", &translation, &length) && length >= 4) {
        const WORD* words = static_cast<const WORD*>(translation);
        // The pair is packed with the first word high: words {0x1234, 0x5678} give 0x12345678.
        m_translation = (static_cast<DWORD>(words[0]) << 16) | words[1];
        return TRUE;
    }
    Reset();
    return FALSE;
}

CString CFileVersion::GetFileVersion() const {
    if (m_pData == nullptr) return CString();
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(m_pData, "\\", reinterpret_cast<void**>(&info), &length) || info == nullptr) return CString();
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                  HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
    return CString(text);
}

void CFileVersion::Reset() {
    delete[] m_pData;
    m_pData = nullptr;
    m_translation = 0;
}

// ---- CFontFaceCombo -------------------------------------------------------------------------------

CFontFaceCombo::CFontFaceCombo() {
    // With DEFAULT_CHARSET and an empty face name, EnumFontFamiliesExA reports every face once per
    // character set, filling m_fonts before any window exists.
    HDC dc = ::GetDC(::GetDesktopWindow());
    LOGFONTA all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(dc, &all, reinterpret_cast<FONTENUMPROCA>(&EnumFont), reinterpret_cast<LPARAM>(this), 0);
    ::ReleaseDC(::GetDesktopWindow(), dc);
}

int CALLBACK CFontFaceCombo::EnumFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM self) {
    auto* combo = reinterpret_cast<CFontFaceCombo*>(self);
    // Raster fonts, Mac character sets and, on double-byte systems, the '@' vertical-writing faces
    // are skipped; returning 1 keeps the enumeration going.
    if (type & RASTER_FONTTYPE) return 1;
    if (font->lfCharSet == MAC_CHARSET) return 1;
    if (::GetSystemMetrics(SM_DBCSENABLED) && font->lfFaceName[0] == '@') return 1;
    // EnumFontFamiliesExA passes an ENUMLOGFONTEXA, so the script name can be read through the
    // LOGFONTA pointer.
    const auto* extended = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    CFontInfo::CCharset charset = {font->lfCharSet, CString(reinterpret_cast<const char*>(extended->elfScript))};
    // A face merges only with the entry added last, so its character sets share one entry only
    // when reported back to back; otherwise the face appears again.
    if (!combo->m_fonts.empty() &&
        _mbscmp(reinterpret_cast<const unsigned char*>(combo->m_fonts.back().face.GetString()),
                reinterpret_cast<const unsigned char*>(font->lfFaceName)) == 0) {
        combo->m_fonts.back().charsets.push_back(charset);
    } else {
        CFontInfo info;
        info.face = font->lfFaceName;
        info.charsets.push_back(charset);
        combo->m_fonts.push_back(info);
    }
    return 1;
}

void CFontFaceCombo::FillList() {
    // The item font copies the parent's font, or the stock GUI font when the parent answers null,
    // and is set before any AddString so measuring and drawing can use it.
    HFONT parentFont = reinterpret_cast<HFONT>(::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
    if (parentFont == nullptr) parentFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::GetObjectA(parentFont, sizeof m_itemFont, &m_itemFont);
    // A character height of -11 becomes -15, four pixels taller; a positive cell height would
    // shrink instead.
    m_itemFont.lfHeight -= 4;
    m_itemFont.lfCharSet = DEFAULT_CHARSET;
    for (CFontInfo& info : m_fonts) {
        const int index = AddString(info.face.GetString());
        // Each item keeps the address of its CFontInfo in m_fonts, so those elements must stay in
        // place while the list holds the items; a failed AddString gets no data.
        if (index >= 0) SetItemData(index, reinterpret_cast<DWORD_PTR>(&info));
    }
}

void CFontFaceCombo::DrawItem(DRAWITEMSTRUCT* item) {
    // itemID is -1 when the list has no items; nothing is drawn then.
    if (static_cast<int>(item->itemID) < 0) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // Unselected items read the current colours instead of setting them, so the restore at the end
    // changes nothing.
    const COLORREF oldText = selected ? dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT)) : dc->GetTextColor();
    const COLORREF oldBack = selected ? dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT)) : dc->GetBkColor();
    dc->FillSolidRect(&item->rcItem, dc->GetBkColor());
    const CString text = GetLBText(static_cast<int>(item->itemID));
    LOGFONTA face = m_itemFont;
    // Each face is shown in its own typeface, built from m_itemFont with the item text as face
    // name, cut to fit lfFaceName.
    std::strncpy(face.lfFaceName, text.GetString(), LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&face);
    HGDIOBJ old = dc->SelectObject(font.m_hObject);
    dc->TextOut(item->rcItem.left, item->rcItem.top, text);
    dc->SelectObject(old);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void CFontFaceCombo::MeasureItem(MEASUREITEMSTRUCT* item) {
    if (static_cast<int>(item->itemID) < 0) return;
    const CString text = GetLBText(static_cast<int>(item->itemID));
    LOGFONTA face = m_itemFont;
    std::strncpy(face.lfFaceName, text.GetString(), LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&face);
    CClientDC dc(this);
    HGDIOBJ old = dc.SelectObject(font.m_hObject);
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    item->itemWidth = static_cast<UINT>(size.cx);
    // Each item takes the size of its text in its own face, so taller faces get taller rows when
    // items are measured one by one.
    item->itemHeight = static_cast<UINT>(size.cy);
}

// ---- CMemDCWnd -----------------------------------------------------------------------------------

void CMemDCWnd::OnSize(int width, int height) {
    // A zero width, as WM_SIZE reports for a minimized window, leaves the buffer untouched.
    if (width == 0) return;
    if (m_bitmap.m_hObject == nullptr) {
        m_bufferWidth = width + kBufferSlack;
        m_bufferHeight = height + kBufferSlack;
    } else {
        // With slack S, a first size of 300x200 gives a 300+S by 200+S buffer; later sizes within
        // it keep it, while widening to 301+S makes the width 301+2S and rebuilds the bitmap,
        // losing its contents.
        if (m_bufferWidth >= width && m_bufferHeight >= height) return;
        if (m_bufferWidth < width) m_bufferWidth = width + kBufferSlack;
        if (m_bufferHeight < height) m_bufferHeight = height + kBufferSlack;
        m_memDC.DeleteDC();
        m_bitmap.DeleteObject();
    }
    CClientDC windowDC(this);
    m_memDC.CreateCompatibleDC(&windowDC);
    m_bitmap.CreateCompatibleBitmap(&windowDC, m_bufferWidth, m_bufferHeight);
    m_memDC.SelectObject(m_bitmap.m_hObject);
    // The new bitmap is filled with the memory DC's selected brush before anything is drawn into
    // it.
    m_memDC.PatBlt(0, 0, m_bufferWidth, m_bufferHeight, PATCOPY);
}

LRESULT CMemDCWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); return Default();
    case WM_PAINT: {
        CPaintDC dc(this);
        RECT clip;
        // Nothing is copied when the clip box is empty or no buffer exists yet; source and
        // destination share coordinates, so buffer pixels map one-to-one onto the client area.
        if (dc.GetClipBox(&clip) != NULLREGION && m_memDC.m_hDC != nullptr)
            dc.BitBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, &m_memDC, clip.left, clip.top,
                      SRCCOPY);
        // DrawOverlay draws on the screen DC after the copy, so overlays stay out of the buffer
        // and are redrawn on every paint.
        DrawOverlay(&dc);
        return 0;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CMemDCWnd::SetScrollRange(int bar, int min, int max, int page) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    // Only range and page are set; the position stays, and TRUE redraws the bar.
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = min;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
}

// ---- CAdvTreeCtrl ----------------------------------------------------------------------------------

bool CAdvTreeCtrl::IsValidDropTarget(HTREEITEM dragged, HTREEITEM target) const {
    // Rejects no target, the item itself and any descendant: the walk goes up from target, so
    // dropping A onto its grandchild fails when the walk reaches A.
    if (target == nullptr || target == dragged) return false;
    for (HTREEITEM p = GetParentItem(target); p != nullptr; p = GetParentItem(p))
        if (p == dragged) return false;
    return true;
}

void CAdvTreeCtrl::GetInsertPosition(int mode, HTREEITEM* parent, HTREEITEM* after) {
    switch (mode) {
    case kInsertBefore: {
        *parent = GetParentItem(m_target);
        // Inserting after the previous sibling places the item just before the target; a target
        // that is the first child needs TVI_FIRST instead.
        HTREEITEM previous = GetPrevSiblingItem(m_target);
        *after = previous != nullptr ? previous : TVI_FIRST;
        break;
    }
    case kInsertAfter:
        *parent = GetParentItem(m_target);
        *after = m_target;
        break;
    case kInsertFirstChild:
        *parent = m_target;
        *after = TVI_FIRST;
        break;
    default: break;
    }
    // A null parent means the target is top-level, which the tree control expects as TVI_ROOT.
    if (*parent == nullptr) *parent = TVI_ROOT;
}

HTREEITEM CAdvTreeCtrl::CopyBranch(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
    // Copies text of up to 300 characters, images, lParam, child count and state image; the copy
    // carries the original's lParam value.
    char text[301] = "";
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN | TVIF_STATE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    tv.stateMask = TVIS_STATEIMAGEMASK;
    GetItem(&tv);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = text;
    insert.item.iImage = tv.iImage;
    insert.item.iSelectedImage = tv.iSelectedImage;
    insert.item.lParam = tv.lParam;
    insert.item.cChildren = tv.cChildren;
    HTREEITEM copy = InsertItem(&insert);
    if (copy == nullptr) return nullptr;
    // Only the state-image bits are carried, set after insertion with their own mask, so
    // selection, expansion and other state bits stay behind.
    TVITEMA state = {};
    state.mask = TVIF_STATE;
    state.hItem = copy;
    state.stateMask = TVIS_STATEIMAGEMASK;
    state.state = tv.state & TVIS_STATEIMAGEMASK;
    SetItem(&state);
    // The first child is re-read each pass: it is copied under the new item and then deleted, so
    // the source branch empties as the copy grows and the loop ends with no children left.
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetChildItem(item)) {
        CopyBranch(child, copy, TVI_LAST);
        DeleteItem(child);
    }
    return copy;
}

HTREEITEM CAdvTreeCtrl::MoveItem(int mode) {
    HTREEITEM parent = nullptr, after = nullptr;
    GetInsertPosition(mode, &parent, &after);
    return CopyBranch(m_dragged, parent, after);
}

void CAdvTreeCtrl::DoDrop() {
    // Ctrl picks after, Shift before and no modifier first child, with Ctrl winning when both are
    // held; UpdateCursor shows the same choice.
    const int mode = IsCtrlPressed() ? kInsertAfter : IsShiftPressed() ? kInsertBefore : kInsertFirstChild;
    HTREEITEM moved = MoveItem(mode);
    if (moved != nullptr) SelectItem(moved);
    // The original, already emptied of children by CopyBranch, is deleted after the copy has been
    // selected.
    DeleteItem(m_dragged);
}

void CAdvTreeCtrl::UpdateCursor() {
    POINT p;
    ::GetCursorPos(&p);
    if (::WindowFromPoint(p) == m_hWnd) {
        m_overSelf = true;
        // Over this tree the cursor shows the pending insert mode, falling back to the arrow when
        // the resource is missing; over any other window it shows the no-entry cursor.
        const UINT id = IsCtrlPressed() ? kCursorAfter : IsShiftPressed() ? kCursorBefore : kCursorDrop;
        HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
        ::SetCursor(cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
    } else {
        m_overSelf = false;
        ::SetCursor(::LoadCursor(nullptr, IDC_NO));
    }
}

void CAdvTreeCtrl::BeginDrag(HTREEITEM item) {
    m_dragged = item;
    // m_dragged is set even when CanDrag refuses, but no drag state, image or capture follows.
    if (!CanDrag()) return;
    m_dragging = true;
    m_overSelf = true;
    m_target = nullptr;
    // CreateDragImage returns an image list the caller owns; the previous one is deleted here and
    // the new one on the drop.
    delete m_pDragImage;
    m_pDragImage = CreateDragImage(item);
    POINT hotSpot = {0, 0};
    POINT p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    // Without an image list the drag still runs, only without the picture; the capture below
    // routes all mouse input here until the drop.
    if (m_pDragImage != nullptr) {
        CImageList::DragShowNolock(TRUE);
        m_pDragImage->SetDragCursorImage(0, hotSpot);
        m_pDragImage->BeginDrag(0, hotSpot);
        CImageList::DragMove(p);
        CImageList::DragEnter(this, p);
    }
    SetCapture();
}

BOOL CAdvTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TVN_BEGINDRAGA || header->code == TVN_BEGINDRAGW) {
            // Both ANSI and wide notifications are read through NMTREEVIEWA, since the item handle
            // sits at the same place in both layouts.
            BeginDrag(reinterpret_cast<NMTREEVIEWA*>(lParam)->itemNew.hItem);
            *result = 0;
            return TRUE;
        }
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CAdvTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        if (m_dragging) {
            UpdateCursor();
            POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            CImageList::DragMove(p);
            // The drag image is hidden while the drop highlight moves and shown again after, so
            // the tree's repaint leaves no traces of it; over empty space m_target keeps the last
            // item hit.
            HTREEITEM over = HitTest(p);
            if (over != nullptr) {
                CImageList::DragLeave(this);
                SelectDropTarget(over);
                m_target = over;
                CImageList::DragEnter(this, p);
            }
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragging) {
            CImageList::DragLeave(this);
            CImageList::EndDrag();
            delete m_pDragImage;
            m_pDragImage = nullptr;
            // A drop needs a valid target and CanDrop's consent, otherwise it beeps; capture and
            // highlight are cleared either way.
            if (IsValidDropTarget(m_dragged, m_target) && CanDrop()) DoDrop();
            else ::MessageBeep(MB_OK);
            ::ReleaseCapture();
            m_dragging = false;
            SelectDropTarget(nullptr);
        }
        break;
    case WM_KEYDOWN: case WM_KEYUP:
        // Any key press or release, such as Ctrl or Shift, updates the cursor without waiting for
        // a mouse move.
        if (m_dragging) UpdateCursor();
        break;
    default: break;
    }
    // Every message, handled above or not, still goes on to CTreeCtrl's own processing.
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}
