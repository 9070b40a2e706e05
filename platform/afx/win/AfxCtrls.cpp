// Windows: the controls' reflected notifications and helpers.
#include "afxwin.h"

#include <vector>

// Called by the parent's WindowProc before its own handling. Returning TRUE makes the parent
// return *result and skip its default processing.
BOOL CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return FALSE;
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return TRUE;
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_CTLCOLORSTATIC) return FALSE;
    HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CTLCOLOR_STATIC);
    // A null brush leaves the message to the parent's default handling.
    if (brush == nullptr) return FALSE;
    *result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    else if (message == WM_MEASUREITEM) MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    else return FALSE;
    *result = TRUE;
    return TRUE;
}

CString CComboBox::GetLBText(int index) const {
    // CB_ERR (-1) for a bad index yields an empty string; the length excludes the terminator.
    const int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, index));
    if (length < 0) return CString();
    CString text;
    char* buffer = text.GetBuffer(length);
    const int copied = static_cast<int>(SendMessage(CB_GETLBTEXT, index, (LPARAM)buffer));
    // The count actually copied sets the final length, and an error result leaves the string
    // empty.
    text.ReleaseBuffer(copied < 0 ? 0 : copied);
    return text;
}

CString CListBox::GetText(int index) const {
    // As in GetLBText, LB_ERR for a bad index yields an empty string, and the copied count sets
    // the length.
    const int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, index));
    if (length < 0) return CString();
    CString text;
    char* buffer = text.GetBuffer(length);
    const int copied = static_cast<int>(SendMessage(LB_GETTEXT, index, (LPARAM)buffer));
    text.ReleaseBuffer(copied < 0 ? 0 : copied);
    return text;
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    // Text longer than 1023 characters comes back truncated by the control, and a failed query
    // yields an empty string.
    std::vector<char> buffer(1024, '\0');
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer.data();
    tv.cchTextMax = static_cast<int>(buffer.size());
    if (!GetItem(&tv)) return CString();
    return CString(tv.pszText);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const char* text) {
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = const_cast<char*>(text);
    return SetItem(&tv);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    // 0 is returned both on failure and for an item whose data is 0.
    return GetItem(&tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    tv.lParam = static_cast<LPARAM>(data);
    return SetItem(&tv);
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
    // The state image index sits in bits 12 to 15. With check boxes, index 1 is unchecked and 2 is
    // checked, so any other value reads as unchecked.
    const UINT state = static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, (WPARAM)item, TVIS_STATEIMAGEMASK));
    return (state >> 12) == 2;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
    TVITEMA tv = {};
    tv.mask = TVIF_STATE;
    tv.hItem = item;
    tv.stateMask = TVIS_STATEIMAGEMASK;
    // Index 2 or 1 is shifted into the state image bits (2 << 12 for checked), and stateMask
    // limits the change to those bits.
    tv.state = INDEXTOSTATEIMAGEMASK(check ? 2 : 1);
    return SetItem(&tv);
}

HTREEITEM CTreeCtrl::HitTest(POINT p, UINT* flags) const {
    TVHITTESTINFO info = {};
    info.pt = p;
    // The control returns null when the point is over no item; the flags still tell which part of
    // the control was hit.
    HTREEITEM item = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&info);
    if (flags != nullptr) *flags = info.flags;
    return item;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM item) {
    HIMAGELIST list = (HIMAGELIST)SendMessage(TVM_CREATEDRAGIMAGE, 0, (LPARAM)item);
    if (list == nullptr) return nullptr;
    // The caller owns the returned object and must delete it.
    CImageList* image = new CImageList;
    image->Attach(list);
    return image;
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // TTS_NOPREFIX keeps ampersands in tip texts visible instead of treating them as mnemonics.
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | style,
                    RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const char* text) {
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    // With TTF_IDISHWND the id is the tool window's own handle, and TTF_SUBCLASS lets the tooltip
    // watch that window's mouse messages itself, so nothing has to relay them. hwnd names the
    // tool's parent, which receives the tooltip's notifications.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = ::GetParent(tool->m_hWnd);
    info.uId = reinterpret_cast<UINT_PTR>(tool->m_hWnd);
    info.lpszText = const_cast<char*>(text);
    return SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&info) != 0;
}
