// The window part of the MFC stand-in (Windows build only): the application
// object, windows with a per-thread handle map and message dispatch, dialogs
// from resource templates, message reflection to controls, and thin wrappers
// of the controls and GDI objects the calculator uses. Texts are 8-bit (the
// ANSI "A" functions throughout). No C++ exception leaves a window procedure:
// inside a modal dialog the exception is kept and rethrown by DoModal after
// the dialog has closed; elsewhere it goes to the program's exception
// reporter (AfxSetExceptionReporter).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "afxstr.h"

#include <exception>
#include <vector>

using CString = CStringA;

class CWnd;
class CWinApp;

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// What a window procedure or a dialog's start does with an exception it may
// not let through: the program installs its reporter at start-up (the
// message library's). Without one the exception is dropped with a debugger
// trace. The reporter is called on the window's thread and must not throw.
using AfxExceptionReporter = void (*)(std::exception_ptr) noexcept;
void AfxSetExceptionReporter(AfxExceptionReporter reporter);
// Hands the exception being handled to the installed reporter (in a catch block).
void AfxReportCurrentException() noexcept;

// ---- geometry ------------------------------------------------------------------

class CPoint : public POINT {
public:
    CPoint() noexcept { x = y = 0; }
    CPoint(int x0, int y0) noexcept { x = x0; y = y0; }
    CPoint(POINT p) noexcept { x = p.x; y = p.y; }
};

class CSize : public SIZE {
public:
    CSize() noexcept { cx = cy = 0; }
    CSize(int w, int h) noexcept { cx = w; cy = h; }
};

class CRect : public RECT {
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) noexcept { *static_cast<RECT*>(this) = r; }
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CPoint TopLeft() const noexcept { return CPoint(left, top); }
    CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
    bool IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
    bool PtInRect(POINT p) const noexcept { return ::PtInRect(this, p) != 0; }
    void OffsetRect(int dx, int dy) noexcept { ::OffsetRect(this, dx, dy); }
    void InflateRect(int dx, int dy) noexcept { ::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) noexcept { ::InflateRect(this, -dx, -dy); }
    operator RECT*() noexcept { return this; }
    operator const RECT*() const noexcept { return this; }
};

// ---- GDI objects ----------------------------------------------------------------

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }
    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }
    BOOL Attach(HGDIOBJ object) noexcept;
    HGDIOBJ Detach() noexcept;
    BOOL DeleteObject() noexcept;
    int GetObject(int size, void* buffer) const noexcept { return ::GetObjectA(m_hObject, size, buffer); }
};

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }
    BOOL LoadBitmap(UINT id) { return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))); }
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL GetBitmap(BITMAP* info) const noexcept { return GetObject(sizeof(BITMAP), info) != 0; }
};

class CFont : public CGdiObject {
public:
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }
    BOOL GetLogFont(LOGFONTA* font) const noexcept { return GetObject(sizeof(LOGFONTA), font) != 0; }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    operator HPEN() const noexcept { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
};

// ---- device contexts --------------------------------------------------------------

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    operator HDC() const noexcept { return m_hDC; }
    HDC GetSafeHdc() const noexcept { return m_hDC; }
    // A DC wrapping a handle owned elsewhere (never deleted here).
    static CDC* FromHandle(HDC dc);

    BOOL Attach(HDC dc) noexcept;
    HDC Detach() noexcept;
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC() noexcept;

    CGdiObject* SelectObject(CGdiObject* object);   // returns a temporary wrapper of the old one
    HGDIOBJ SelectObject(HGDIOBJ object) noexcept { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectStockObject(int index) noexcept { return ::SelectObject(m_hDC, ::GetStockObject(index)); }

    COLORREF SetTextColor(COLORREF c) noexcept { return ::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) noexcept { return ::SetBkColor(m_hDC, c); }
    COLORREF GetTextColor() const noexcept { return ::GetTextColor(m_hDC); }
    COLORREF GetBkColor() const noexcept { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) noexcept { return ::SetBkMode(m_hDC, mode); }

    void FillSolidRect(const RECT* r, COLORREF c) noexcept;
    void FillSolidRect(int x, int y, int w, int h, COLORREF c) noexcept;
    void FillRect(const RECT* r, CBrush* brush) noexcept { ::FillRect(m_hDC, r, *brush); }
    void Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight) noexcept;
    void Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight) noexcept;
    void DrawFocusRect(const RECT* r) noexcept { ::DrawFocusRect(m_hDC, r); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) noexcept {
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) noexcept { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    BOOL MoveTo(int x, int y) noexcept { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) noexcept { return ::LineTo(m_hDC, x, y); }
    int DrawText(const char* text, int length, RECT* r, UINT format) noexcept {
        return ::DrawTextA(m_hDC, text, length, r, format);
    }
    int DrawText(const CString& text, RECT* r, UINT format) noexcept {
        return DrawText(text.GetString(), text.GetLength(), r, format);
    }
    BOOL TextOut(int x, int y, const CString& text) noexcept {
        return ::TextOutA(m_hDC, x, y, text.GetString(), text.GetLength());
    }
    CSize GetTextExtent(const CString& text) const noexcept;
    int GetClipBox(RECT* r) const noexcept { return ::GetClipBox(m_hDC, r); }
    int GetDeviceCaps(int index) const noexcept { return ::GetDeviceCaps(m_hDC, index); }

protected:
    bool m_owned = false;   // the handle is deleted with the object
};

// BeginPaint ... EndPaint for a window.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};

// GetDC ... ReleaseDC (client area) or GetWindowDC ... ReleaseDC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};

// ---- menus ------------------------------------------------------------------------

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    virtual ~CMenu() { DestroyMenu(); }

    HMENU m_hMenu = nullptr;
    operator HMENU() const noexcept { return m_hMenu; }
    HMENU GetSafeHmenu() const noexcept { return m_hMenu; }

    BOOL LoadMenu(UINT id) { return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL Attach(HMENU menu) noexcept;
    HMENU Detach() noexcept;
    BOOL DestroyMenu() noexcept;

    // A wrapper of a submenu owned by this menu (lives as long as this object).
    CMenu* GetSubMenu(int position);
    UINT GetMenuItemCount() const noexcept { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int position) const noexcept { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT id, UINT flags) const noexcept { return ::GetMenuState(m_hMenu, id, flags); }
    CString GetMenuString(UINT id, UINT flags) const;
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr) {
        return ::AppendMenuA(m_hMenu, flags, id, text);
    }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr) {
        return ::InsertMenuA(m_hMenu, position, flags, id, text);
    }
    BOOL DeleteMenu(UINT position, UINT flags) noexcept { return ::DeleteMenu(m_hMenu, position, flags); }
    BOOL RemoveMenu(UINT position, UINT flags) noexcept { return ::RemoveMenu(m_hMenu, position, flags); }
    UINT EnableMenuItem(UINT id, UINT enable) noexcept { return ::EnableMenuItem(m_hMenu, id, enable); }
    UINT CheckMenuItem(UINT id, UINT check) noexcept { return ::CheckMenuItem(m_hMenu, id, check); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) noexcept {
        return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
    }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

private:
    struct SubMenus;
    SubMenus* m_pSubMenus = nullptr;
};

// ---- windows -------------------------------------------------------------------

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND m_hWnd = nullptr;
    // The object must exist: callers test a pointer they may hold as null.
    operator HWND() const noexcept { return m_hWnd; }
    HWND GetSafeHwnd() const noexcept { return m_hWnd; }

    // The permanent object of a handle on this thread, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // The permanent object, else a temporary wrapper that lives until the
    // thread's next idle clean-up (DeleteTempMap).
    static CWnd* FromHandle(HWND hWnd);
    static void DeleteTempMap();

    // Binds the object to a window without changing its procedure.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Routes the window's messages through this object's WindowProc.
    BOOL SubclassWindow(HWND hWnd);
    virtual BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    BOOL CreateEx(DWORD exStyle, const char* className, const char* name, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    BOOL Create(const char* className, const char* name, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateEx(0, className, name, style, rect, parent, id);
    }
    virtual BOOL DestroyWindow();

    // Message handling. WindowProc is the one entry point; its default
    // handles WM_COMMAND / WM_NOTIFY (OnCommand, OnNotify), reflects
    // notifications to the child that sent them (OnChildNotify), and passes
    // anything else to DefWindowProc (the subclassed procedure, if any).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification of this control sent to its parent; true when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual void PostNcDestroy() {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled, passed on to DefWindowProc.
    LRESULT Default();

    // ---- thin wrappers ----
    LRESULT SendMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, m, w, l); }
    BOOL PostMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::PostMessageA(m_hWnd, m, w, l); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const noexcept { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const noexcept { return ::GetWindowTextLengthA(m_hWnd); }
    void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    CString GetDlgItemText(int id) const;
    void GetClientRect(RECT* r) const noexcept { ::GetClientRect(m_hWnd, r); }
    void GetWindowRect(RECT* r) const noexcept { ::GetWindowRect(m_hWnd, r); }
    void ClientToScreen(POINT* p) const noexcept { ::ClientToScreen(m_hWnd, p); }
    void ScreenToClient(POINT* p) const noexcept { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(RECT* r) const noexcept;
    void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
    void MoveWindow(const RECT* r, BOOL repaint = TRUE) {
        MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
    }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int w, int h, UINT flags) {
        return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, w, h, flags);
    }
    BOOL ShowWindow(int show) { return ::ShowWindow(m_hWnd, show); }
    BOOL IsWindowVisible() const noexcept { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const noexcept { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsIconic() const noexcept { return ::IsIconic(m_hWnd); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    DWORD GetStyle() const noexcept { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const noexcept { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    void SetFont(CFont* font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, (WPARAM)(font ? font->GetSafeHandle() : nullptr), redraw); }
    HFONT GetFontHandle() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, (LPARAM)icon));
    }
    CWnd* GetParentFrame() const { return nullptr; }   // the calculator has no frame windows
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const {
        return ::MessageBoxA(m_hWnd, text, caption, type);
    }

protected:
    // The message WindowProc is handling (for Default).
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_current = {0, 0, 0};
    WNDPROC m_pfnSuper = nullptr;   // the procedure before subclassing

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;

private:
    bool m_temporary = false;
    void Unmap();
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- dialogs --------------------------------------------------------------------

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_pParent(parent) {}

    // Runs the dialog modally; an exception raised inside it is rethrown here
    // after the dialog has ended.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // Modal: ends the dialog with result; modeless: destroys the window.
    void EndDialog(int result);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsModal() const noexcept { return m_modal; }

protected:
    UINT m_templateId = 0;
    CWnd* m_pParent = nullptr;

private:
    static INT_PTR CALLBACK StartProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool m_modal = false;
    std::exception_ptr m_pendingException;
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// ---- controls ---------------------------------------------------------------------

class CButton : public CWnd {
public:
    BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create("BUTTON", caption, style, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, check); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    UINT GetButtonStyle() const noexcept { return GetStyle() & 0xFF; }
    virtual void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
    // Owner-drawn buttons paint here (reflected WM_DRAWITEM).
    virtual void DrawItem(DRAWITEMSTRUCT* item) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd {
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
        return CWnd::Create("STATIC", text, style, rect, parent, id);
    }
    HICON SetIcon(HICON icon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)icon); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
    // Reflected WM_CTLCOLORSTATIC: a brush, or null for the parent's default.
    virtual HBRUSH CtlColor(CDC* dc, UINT colorType) { return nullptr; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", style, rect, parent, id);
    }
    void SetSel(int start, int end, BOOL noScroll = FALSE) {
        SendMessage(EM_SETSEL, start, end);
        if (!noScroll) SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& start, int& end) const {
        DWORD s = 0, e = 0;
        SendMessage(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    void ReplaceSel(const char* text, BOOL undo = FALSE) { SendMessage(EM_REPLACESEL, undo, (LPARAM)text); }
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    void SetReadOnly(BOOL readOnly = TRUE) { SendMessage(EM_SETREADONLY, readOnly); }
    BOOL GetModify() const { return SendMessage(EM_GETMODIFY) != 0; }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
};

class CComboBox : public CWnd {
public:
    int AddString(const char* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, (LPARAM)text)); }
    int InsertString(int index, const char* text) { return static_cast<int>(SendMessage(CB_INSERTSTRING, index, (LPARAM)text)); }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
    int FindStringExact(int start, const char* text) const {
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, start, (LPARAM)text));
    }
    int SelectString(int start, const char* text) { return static_cast<int>(SendMessage(CB_SELECTSTRING, start, (LPARAM)text)); }
    CString GetLBText(int index) const;
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, index)); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, index, (LPARAM)data)); }
    // Owner-drawn combo boxes (reflected WM_DRAWITEM, WM_MEASUREITEM).
    virtual void DrawItem(DRAWITEMSTRUCT* item) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CListBox : public CWnd {
public:
    int AddString(const char* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, (LPARAM)text)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, index)); }
    CString GetText(int index) const;
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, index)); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(LB_SETITEMDATA, index, (LPARAM)data)); }
};

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { DeleteImageList(); }
    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const noexcept { return m_hImageList; }
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow) {
        return Attach(ImageList_Create(cx, cy, flags, initial, grow));
    }
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Attach(HIMAGELIST list) noexcept;
    HIMAGELIST Detach() noexcept;
    BOOL DeleteImageList() noexcept;
    int Add(CBitmap* bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, *bitmap, mask); }
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    int GetImageCount() const noexcept { return ImageList_GetImageCount(m_hImageList); }
    BOOL BeginDrag(int image, POINT hotSpot) { return ImageList_BeginDrag(m_hImageList, image, hotSpot.x, hotSpot.y); }
    static void EndDrag() { ImageList_EndDrag(); }
    static BOOL DragEnter(CWnd* lock, POINT p) { return ImageList_DragEnter(lock ? lock->m_hWnd : nullptr, p.x, p.y); }
    static BOOL DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->m_hWnd : nullptr); }
    static BOOL DragMove(POINT p) { return ImageList_DragMove(p.x, p.y); }
    static BOOL DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }
    BOOL SetDragCursorImage(int image, POINT hotSpot) {
        return ImageList_SetDragCursorImage(m_hImageList, image, hotSpot.x, hotSpot.y);
    }
};

class CTreeCtrl : public CWnd {
public:
    HTREEITEM InsertItem(const TVINSERTSTRUCTA* insert) {
        return (HTREEITEM)SendMessage(TVM_INSERTITEMA, 0, (LPARAM)insert);
    }
    HTREEITEM InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item) { return SendMessage(TVM_DELETEITEM, 0, (LPARAM)item) != 0; }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
        return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, code, (LPARAM)item);
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
    BOOL Select(HTREEITEM item, UINT code) { return SendMessage(TVM_SELECTITEM, code, (LPARAM)item) != 0; }
    BOOL GetItem(TVITEMA* item) const { return SendMessage(TVM_GETITEMA, 0, (LPARAM)item) != 0; }
    BOOL SetItem(TVITEMA* item) { return SendMessage(TVM_SETITEMA, 0, (LPARAM)item) != 0; }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const char* text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    BOOL GetCheck(HTREEITEM item) const;
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    BOOL Expand(HTREEITEM item, UINT code) { return SendMessage(TVM_EXPAND, code, (LPARAM)item) != 0; }
    HTREEITEM HitTest(POINT p, UINT* flags = nullptr) const;
    CImageList* CreateDragImage(HTREEITEM item);
    HIMAGELIST SetImageList(CImageList* list, int kind) {
        return (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, kind, (LPARAM)(list ? list->m_hImageList : nullptr));
    }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
};

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* tool, const char* text);
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)msg); }
};

// ---- application ---------------------------------------------------------------

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, AppRegister, AppUnregister, Nothing = -1 };
    virtual ~CCommandLineInfo() = default;
    // One argument: a switch (after "/" or "-", compared without case) or a file name.
    virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_exitCode; }
    // The message loop: until WM_QUIT, with PreTranslateMessage.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    void ParseCommandLine(CCommandLineInfo& info);
    void SetRegistryKey(const char* key) { m_strRegistryKey = key; }

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    const char* m_lpCmdLine = "";
    CString m_strRegistryKey;
    DWORD m_nThreadID = 0;

protected:
    int m_exitCode = 0;
};

// Frees the calling thread's handle maps; a user-interface thread calls it as it ends.
void AfxTermThread();

// Called by the stand-in's WinMain: runs the application object.
int AfxWinMain(HINSTANCE instance, const char* commandLine);

// ---- user-interface threads and frame windows ------------------------------------

// A thread with its own message loop. The object deletes itself when the
// thread ends (m_bAutoDelete).
class CWinThread {
public:
    CWinThread() = default;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    virtual ~CWinThread();

    BOOL CreateThread(int priority = THREAD_PRIORITY_NORMAL);
    virtual BOOL InitInstance() { return TRUE; }
    // The message loop until WM_QUIT: thread messages to OnThreadMessage,
    // window messages through PreTranslateMessage; OnIdle when the queue is empty.
    virtual int Run();
    virtual int ExitInstance() { return m_exitCode; }
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnThreadMessage(MSG*) { return FALSE; }
    virtual void OnIdle() {}
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam);
    }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    CWnd* m_pMainWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    int m_exitCode = 0;

private:
    static DWORD WINAPI Start(void* self);
};

// The standard child ids of a frame.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// A toolbar of the common controls: buttons from a table, images from bitmaps.
class CToolBar : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style, UINT id = AFX_IDW_TOOLBAR);
    // Adds count images of a bitmap (the common controls' own with HINST_COMMCTRL); returns the first index.
    int AddBitmap(HINSTANCE instance, UINT_PTR id, int count);
    BOOL AddButtons(const TBBUTTON* buttons, int count);
    void EnableButton(UINT id, BOOL enable) { SendMessage(TB_ENABLEBUTTON, id, MAKELPARAM(enable, 0)); }
    int Height() const;
};

// A status bar with panes; pane 0 stretches.
class CStatusBar : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM_STYLE, UINT id = AFX_IDW_STATUS_BAR);
    // Fixed widths of the panes after the first (pixels).
    void SetPaneWidths(const int* widths, int count);
    void SetPaneText(int pane, const char* text) { SendMessage(SB_SETTEXTA, pane, (LPARAM)text); }
    CString GetPaneText(int pane) const;
    int Height() const;
    static constexpr DWORD CBRS_BOTTOM_STYLE = SBARS_SIZEGRIP;

private:
    std::vector<int> m_widths;
};

// A top-level window with a menu, accelerators, an optional toolbar and
// status bar, and one view (child AFX_IDW_PANE_FIRST) filling the rest.
// Commands go to OnCmdMsg; menu items and toolbar buttons ask
// GetCommandState whether they are enabled and checked.
class CFrameWnd : public CWnd {
public:
    // Menu, accelerators, icon and title (string) of the resource id.
    BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent = nullptr);
    virtual void RecalcLayout();
    virtual BOOL OnCmdMsg(UINT id);
    // False when the frame does not know the command (it stays enabled).
    virtual bool GetCommandState(UINT id, bool& enabled, bool& checked) { return false; }
    void UpdateToolBar();
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CWnd* GetActiveView() const { return GetDlgItem(AFX_IDW_PANE_FIRST); }

protected:
    CToolBar* m_pToolBar = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    HACCEL m_hAccel = nullptr;
    UINT m_nResourceId = 0;

private:
    void UpdateMenu(HMENU menu);
};
