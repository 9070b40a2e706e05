// Small controls and helpers of the calculator's windows: a static with its
// own font and colours and a hyperlink on it, a module's version, key-state
// and clipboard helpers, a combo box of font faces, a double-buffered window
// and a tree control that moves items (with their children) by drag and drop.
#pragma once

#include "afxwin.h"

#include <cstddef>
#include <list>
#include <string>

bool IsCtrlPressed();
bool IsShiftPressed();
bool IsLButtonPressed();
// CF_TEXT on the clipboard; FALSE when the clipboard cannot be opened,
// emptied or closed, or does not take the text.
BOOL CopyToClipboard(const CString& text);
// The same, but a failure throws Error(IDS_CLIPBOARD_UNAVAILABLE): for
// callers that pass it on (automation methods).
void PutOnClipboard(const CString& text);
// The same for a window's command: a failure is shown in a message box;
// false then.
bool CopyToClipboardOrReport(const CString& text);
// The clipboard's text into text ("" when it holds none); when another
// program holds the clipboard open, says that nothing was pasted and is false.
bool ReadClipboardTextOrReport(HWND owner, std::string& text);

// MessageBoxA, the box centred over its owner (kept on the owner's screen)
// rather than in the middle of the screen.
int MessageBoxOverOwner(HWND owner, const char* text, const char* caption, UINT type);

// The clipboard calls CopyToClipboard makes (the system's by default).
struct ClipboardCalls {
    BOOL (WINAPI* open)(HWND);
    BOOL (WINAPI* empty)();
    HANDLE (WINAPI* set)(UINT, HANDLE);
    BOOL (WINAPI* close)();
};
BOOL CopyToClipboard(const CString& text, const ClipboardCalls& calls);

class CAdvStatic : public CStatic {
public:
    CAdvStatic();
    ~CAdvStatic() override;

    void SetTextColor(COLORREF color);
    void SetBkColor(COLORREF color);
    void SetBold(bool bold, bool rebuild = true);
    void SetUnderline(bool underline, bool rebuild = true);
    void SetHeight(int height, bool rebuild = true);
    void SetFaceName(const char* face, bool rebuild = true);   // at most 31 characters kept
    COLORREF GetTextColor() const { return m_textColor; }

    HBRUSH CtlColor(CDC* dc, UINT colorType) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void BuildFont();
    void Changed();

    CFont m_font;
    COLORREF m_textColor;
    COLORREF m_backColor;
    HBRUSH m_backBrush = nullptr;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    int m_height = 0;
    char m_faceName[LF_FACESIZE] = "";
};

// Opens its target with the shell when clicked.
class CHyperLink : public CAdvStatic {
public:
    static constexpr COLORREF kLinkColor = 0xFF0000;
    static constexpr COLORREF kHoverColor = 0x2A2A5A;
    static constexpr UINT kCursorId = 20813;

    explicit CHyperLink(const char* target);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsHovering() const { return m_hover; }

protected:
    HCURSOR m_cursor;
    bool m_hover = false;
    CString m_target;
};

// The version resource of a module.
class CFileVersion {
public:
    CFileVersion() = default;
    CFileVersion(const CFileVersion&) = delete;
    CFileVersion& operator=(const CFileVersion&) = delete;
    virtual ~CFileVersion() { Reset(); }

    BOOL Load(const char* file);
    // "a.b.c.d", empty without data.
    CString GetFileVersion() const;
    void Reset();
    DWORD GetTranslation() const { return m_translation; }

private:
    BYTE* m_pData = nullptr;
    DWORD m_translation = 0;
};

// The string helpers of the calculator's CAdvString.
bool EqualNoCase(const CString& a, const char* b);
int ToInt(const CString& text);
float ToFloat(const CString& text);
// Text of a string resource of the program.
CString LoadProgramString(UINT id);
// The text with a line break put into every run of more than width
// characters without a blank (a long path or file name): after the run's
// last "\" or "/" in its second half, else at width.
std::string BreakLongRuns(const std::string& text, std::size_t width);
// Shows an error whose text may hold a long path: message boxes break lines
// only at blanks, and would grow wider than the screen.
void ReportWithLongRuns(const char* errorText);

// An owner-drawn, variable-height combo box listing each font face once.
class CFontFaceCombo : public CComboBox {
public:
    struct CFontInfo {
        struct CCharset {
            int charset;
            CString script;
        };
        CString face;
        std::list<CCharset> charsets;
    };

    CFontFaceCombo();
    void FillList();
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    const std::list<CFontInfo>& Fonts() const { return m_fonts; }

private:
    static int CALLBACK EnumFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM self);
    LOGFONTA m_itemFont = {};
    std::list<CFontInfo> m_fonts;
};

// A window painted from an off-screen bitmap that never shrinks.
class CMemDCWnd : public CWnd {
public:
    virtual void DrawOverlay(CDC* paintDC) {}
    void SetScrollRange(int bar, int min, int max, int page);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int BufferWidth() const { return m_bufferWidth; }
    int BufferHeight() const { return m_bufferHeight; }
    static constexpr int kBufferSlack = 50;

protected:
    void OnSize(int width, int height);

    CDC m_memDC;
    CBitmap m_bitmap;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
};

// Items (with their subtrees) move by drag and drop: no key as first child
// of the target, Shift before it, Ctrl after it.
class CAdvTreeCtrl : public CTreeCtrl {
public:
    enum InsertMode { kInsertBefore = 0, kInsertAfter = 1, kInsertFirstChild = 2 };
    static constexpr UINT kCursorDrop = 10820, kCursorBefore = 10821, kCursorAfter = 10822;

    ~CAdvTreeCtrl() override { delete m_pDragImage; }

    virtual bool CanDrag() { return true; }
    virtual bool CanDrop() { return m_target != m_dragged && m_overSelf; }
    virtual HTREEITEM MoveItem(int mode);
    virtual void DoDrop();
    virtual void GetInsertPosition(int mode, HTREEITEM* parent, HTREEITEM* after);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The drop rule without the mouse: the target is neither the item nor below it.
    bool IsValidDropTarget(HTREEITEM dragged, HTREEITEM target) const;

protected:
    void BeginDrag(HTREEITEM item);
    void UpdateCursor();
    HTREEITEM CopyBranch(HTREEITEM item, HTREEITEM parent, HTREEITEM after);

    bool m_dragging = false;
    bool m_overSelf = false;
    HTREEITEM m_dragged = nullptr;
    HTREEITEM m_target = nullptr;
    CImageList* m_pDragImage = nullptr;

    friend class TreeTestAccess;
};
