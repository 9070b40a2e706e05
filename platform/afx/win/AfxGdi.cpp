// Windows: GDI objects, device contexts and menus.
#include "afxwin.h"

#include <memory>
#include <unordered_map>

namespace {
// What every handle wrapper does with the handle it holds: take a new one
// (after releasing the old), hand it out (keeping nothing), destroy it.
template <class Handle, class Release>
BOOL TakeHandle(Handle& held, Handle handle, Release release) noexcept {
    // A null handle is refused and the current one kept; otherwise the current one is released
    // first.
    if (handle == nullptr) return FALSE;
    release();
    held = handle;
    return TRUE;
}

template <class Handle>
Handle HandOut(Handle& held) noexcept {
    Handle handle = held;
    // The caller now owns the handle, and the wrapper holds nothing.
    held = nullptr;
    return handle;
}

template <class Handle, class Destroy>
BOOL DestroyHandle(Handle& held, Destroy destroy) noexcept {
    if (held == nullptr) return FALSE;
    // The wrapper is emptied before destroy runs; it returns FALSE when it held nothing.
    return destroy(HandOut(held));
}
}  // namespace

// ---- GDI objects -----------------------------------------------------------------

BOOL CGdiObject::Attach(HGDIOBJ object) noexcept {
    // The object held before is deleted first.
    return TakeHandle(m_hObject, object, [this] { DeleteObject(); });
}

HGDIOBJ CGdiObject::Detach() noexcept { return HandOut(m_hObject); }

BOOL CGdiObject::DeleteObject() noexcept { return DestroyHandle(m_hObject, ::DeleteObject); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // The bitmap matches dc's format. Creation failing returns FALSE and keeps any bitmap held
    // before.
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

// ---- device contexts -------------------------------------------------------------

namespace {
// Wrappers of handles owned elsewhere, kept per thread until the idle clean-up
// (plain pointers: see AfxTermThread).
using TemporaryDCMap = std::unordered_map<HDC, std::unique_ptr<CDC>>;
using TemporaryObjectMap = std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>>;
// One wrapper per handle per thread, reused on each lookup. Nothing in this file frees them before
// AfxTermThreadGdi, so returned pointers stay valid for the thread's life.
thread_local TemporaryDCMap* t_pTemporaryDCs = nullptr;
thread_local TemporaryObjectMap* t_pTemporaryObjects = nullptr;

TemporaryDCMap& TemporaryDCs() {
    if (t_pTemporaryDCs == nullptr) t_pTemporaryDCs = new TemporaryDCMap;
    return *t_pTemporaryDCs;
}
TemporaryObjectMap& TemporaryObjects() {
    if (t_pTemporaryObjects == nullptr) t_pTemporaryObjects = new TemporaryObjectMap;
    return *t_pTemporaryObjects;
}
}  // namespace

void AfxTermThreadGdi() {
    // The wrapped handles belong to others: detached, never deleted here.
    if (t_pTemporaryObjects != nullptr)
        for (auto& entry : *t_pTemporaryObjects) entry.second->m_hObject = nullptr;
    if (t_pTemporaryDCs != nullptr)
        for (auto& entry : *t_pTemporaryDCs) entry.second->m_hDC = nullptr;
    // The handles were cleared just above, so the wrapper destructors release nothing.
    delete t_pTemporaryDCs;
    t_pTemporaryDCs = nullptr;
    delete t_pTemporaryObjects;
    t_pTemporaryObjects = nullptr;
}

CDC::~CDC() {
    // Only a DC this object created through CreateCompatibleDC is deleted.
    if (m_owned) DeleteDC();
}

CDC* CDC::FromHandle(HDC dc) {
    if (dc == nullptr) return nullptr;
    // The map slot is made on first use and holds one wrapper per HDC, which never owns the DC.
    std::unique_ptr<CDC>& wrapper = TemporaryDCs()[dc];
    if (!wrapper) {
        wrapper.reset(new CDC);
        wrapper->m_hDC = dc;
    }
    return wrapper.get();
}

BOOL CDC::Attach(HDC dc) noexcept {
    if (dc == nullptr) return FALSE;
    m_hDC = dc;
    // An attached DC is never deleted by this object.
    m_owned = false;
    return TRUE;
}

HDC CDC::Detach() noexcept {
    m_owned = false;
    return HandOut(m_hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_owned) DeleteDC();
    // A null dc asks for a DC compatible with the screen; any DC owned before has been deleted
    // first.
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

BOOL CDC::DeleteDC() noexcept {
    if (m_hDC == nullptr) return FALSE;
    // A DC that is not owned is only forgotten, and FALSE is returned.
    BOOL deleted = m_owned ? ::DeleteDC(m_hDC) : FALSE;
    m_hDC = nullptr;
    m_owned = false;
    return deleted;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    HGDIOBJ old = ::SelectObject(m_hDC, object->m_hObject);
    if (old == nullptr) return nullptr;
    // The previously selected object comes back as a per-thread wrapper, shared by every later
    // selection that returns the same handle; a failed selection gives null.
    std::unique_ptr<CGdiObject>& wrapper = TemporaryObjects()[old];
    if (!wrapper) wrapper.reset(new CGdiObject);
    wrapper->m_hObject = old;   // never deleted through the wrapper
    CGdiObject* result = wrapper.get();
    return result;
}

void CDC::FillSolidRect(const RECT* r, COLORREF c) noexcept {
    // An opaque ExtTextOut with no text fills the rectangle in the background colour, and the old
    // colour is then restored.
    const COLORREF old = ::SetBkColor(m_hDC, c);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF c) noexcept {
    RECT r = {x, y, x + w, y + h};
    FillSolidRect(&r, c);
}

void CDC::Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight) noexcept {
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight) noexcept {
    FillSolidRect(x, y, w - 1, 1, topLeft);
    FillSolidRect(x, y, 1, h - 1, topLeft);
    FillSolidRect(x + w, y, -1, h, bottomRight);
    FillSolidRect(x, y + h, w, -1, bottomRight);
}

CSize CDC::GetTextExtent(const CString& text) const noexcept {
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, text.GetString(), text.GetLength(), &size);
    return CSize(size.cx, size.cy);
}

// BeginPaint and EndPaint pair up over the object's lifetime, so it belongs on the stack inside a
// WM_PAINT handler.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    // Cleared so that nothing later uses the DC that EndPaint ended.
    m_hDC = nullptr;
}

// With no window this is the screen's DC.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

// Covers the whole window, including its non-client area.
CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetWindowDC(m_hWnd); }
CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

// ---- menus ----------------------------------------------------------------------

struct CMenu::SubMenus {
    // One wrapper per submenu handle, owned by the parent menu object.
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> wrappers;
};

BOOL CMenu::Attach(HMENU menu) noexcept {
    return TakeHandle(m_hMenu, menu, [this] { DestroyMenu(); });
}

HMENU CMenu::Detach() noexcept {
    delete m_pSubMenus;
    m_pSubMenus = nullptr;
    return HandOut(m_hMenu);
}

BOOL CMenu::DestroyMenu() noexcept {
    // Windows destroys submenus along with their parent, so the wrappers' handles are cleared
    // before the wrappers go.
    if (m_pSubMenus != nullptr) {
        for (auto& entry : m_pSubMenus->wrappers) entry.second->m_hMenu = nullptr;   // owned by this menu
        delete m_pSubMenus;
        m_pSubMenus = nullptr;
    }
    return DestroyHandle(m_hMenu, ::DestroyMenu);
}

CMenu* CMenu::GetSubMenu(int position) {
    HMENU sub = ::GetSubMenu(m_hMenu, position);
    if (sub == nullptr) return nullptr;
    if (m_pSubMenus == nullptr) m_pSubMenus = new SubMenus;
    // Repeated calls for the same submenu return the same object, valid until this menu is
    // destroyed or detached.
    std::unique_ptr<CMenu>& wrapper = m_pSubMenus->wrappers[sub];
    if (!wrapper) {
        wrapper.reset(new CMenu);
        wrapper->m_hMenu = sub;
    }
    return wrapper.get();
}

CString CMenu::GetMenuString(UINT id, UINT flags) const {
    // Text longer than 255 characters is truncated.
    char text[256] = "";
    ::GetMenuStringA(m_hMenu, id, text, sizeof text, flags);
    return CString(text);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) {
    // The owner receives the WM_COMMAND of the chosen item.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    // cx is each image's width and grow is how far the list may grow; pixels of colour mask become
    // transparent.
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmapId), cx, grow, mask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Attach(HIMAGELIST list) noexcept {
    return TakeHandle(m_hImageList, list, [this] { DeleteImageList(); });
}

HIMAGELIST CImageList::Detach() noexcept { return HandOut(m_hImageList); }

BOOL CImageList::DeleteImageList() noexcept { return DestroyHandle(m_hImageList, ImageList_Destroy); }
