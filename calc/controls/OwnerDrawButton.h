// The calculator's button family: COwnerDrawButton paints in fixed steps on
// an off-screen surface (each step a virtual that derived buttons replace),
// CBmpButton adds a bitmap beside, above, below or instead of the caption,
// CMenuButton adds an arrow and opens a popup menu below or right of itself.
#pragma once

#include "afxwin.h"

// The four button colours, shared by the family and re-read on WM_SYSCOLORCHANGE.
struct ButtonColors {
    COLORREF face, shadow, highlight, frame;
};
extern ButtonColors g_buttonColors;
void ReadButtonColors();

class COwnerDrawButton : public CButton {
public:
    COwnerDrawButton();

    // Fails when the item already has a permanent window object.
    BOOL SubclassDlgItem(UINT id, CWnd* parent) override;
    virtual BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual int OnClicked() { return 0; }
    // Adds the style (and BS_OWNERDRAW); removes nothing.
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) override;
    virtual void BeforeDraw(CDC* screen, CDC* surface) {}
    // Paints the frame for the item's state; returns out, the content rectangle.
    virtual RECT* DrawFrame(RECT* out, CDC* dc, DRAWITEMSTRUCT* item);
    virtual void AfterDraw(CDC* screen, CDC* surface) {}
    // Embosses everything that is neither face- nor highlight-coloured.
    virtual void DrawDisabled(CDC* dc, int width, int height);
    virtual void DrawFocusRect(CDC* dc, RECT* rect) = 0;
    // The dotted mark while the button has the keyboard focus and keyboard
    // cues are shown.
    virtual void DrawFocus(CDC* dc, DRAWITEMSTRUCT* item);
    virtual void DrawContent(CDC* dc, DRAWITEMSTRUCT* item, RECT* inner) = 0;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool m_newLook;
};

// Where a CBmpButton puts its bitmap.
enum BitmapPlacement { kBitmapLeft = 0, kBitmapRight = 1, kBitmapTop = 2, kBitmapBottom = 3, kBitmapCentre = 4 };

class CBmpButton : public COwnerDrawButton {
public:
    using COwnerDrawButton::SubclassDlgItem;
    using COwnerDrawButton::Create;
    virtual BOOL SubclassDlgItem(UINT id, int placement, const char* bitmap, CWnd* parent);
    virtual BOOL SubclassDlgItem(UINT id, int placement, UINT bitmap, CWnd* parent) {
        return SubclassDlgItem(id, placement, MAKEINTRESOURCEA(bitmap), parent);
    }
    virtual BOOL Create(const char* caption, DWORD style, int placement, UINT bitmap, const RECT& rect, CWnd* parent,
                        UINT id) {
        return Create(caption, style, placement, MAKEINTRESOURCEA(bitmap), rect, parent, id);
    }
    virtual BOOL Create(const char* caption, DWORD style, int placement, const char* bitmap, const RECT& rect,
                        CWnd* parent, UINT id);
    virtual void RecalcLayout();

    void DrawFocusRect(CDC* dc, RECT* rect) override;
    void DrawContent(CDC* dc, DRAWITEMSTRUCT* item, RECT* inner) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const RECT& BitmapRect() const { return m_bitmapRect; }
    const RECT& CaptionRect() const { return m_captionRect; }

protected:
    bool LoadBitmap();
    HGDIOBJ CaptionFont();

    const char* m_bitmapName = nullptr;   // a resource name or MAKEINTRESOURCE id
    CBitmap m_bitmap;
    int m_marginX = 5;
    int m_marginY = 5;
    RECT m_bitmapRect = {0, 0, 0, 0};
    RECT m_captionRect = {0, 0, 0, 0};
    int m_placement = kBitmapLeft;
};

// Loads a bitmap resource with black, dark grey, light grey and white
// replaced by the system's button text, shadow, face and highlight colours.
BOOL LoadSysColorBitmap(CBitmap& bitmap, const char* name);

// Arrow bitmaps of the menu buttons.
const UINT kArrowDownBitmap = 23000;
const UINT kArrowRightBitmap = 23001;

class CMenuButton : public CBmpButton {
public:
    using CBmpButton::SubclassDlgItem;
    using CBmpButton::Create;
    virtual BOOL SubclassDlgItem(UINT id, CWnd* parent, CMenu* menu, bool returnCommand, int direction = 0);
    virtual BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id, CMenu* menu,
                        bool returnCommand, int direction = 0);
    virtual CWnd* GetMenuOwner();
    virtual int SetMenu(const char* caption, CMenu* menu, int direction, UINT* arrow);
    virtual CMenu* GetDefaultMenu() { return nullptr; }

    // Opens the popup; in return-command mode the chosen command (0 when
    // dismissed), otherwise 0; -1 when there is no popup.
    int OnClicked() override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Called by the parent while it handles BN_CLICKED: this click opens no popup.
    void RefuseClick() { m_clickRefused = true; }

protected:
    CMenu* m_pMenu = nullptr;   // not owned
    bool m_clickRefused = false;
    int m_direction = 0;        // 0 below, anything else to the right
    bool m_drawingEnabled = true;
    bool m_returnCommand = false;
};
