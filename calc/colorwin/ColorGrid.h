// Colour grids: a window of colour cells chosen with the mouse or the arrow
// keys (a child control), its drop-down form that the colour picker opens,
// the web and named palettes, and the grid's Other and no-colour buttons.
#pragma once

#include <vector>

#include "afxpal.h"
#include "afxwin.h"

#include <commdlg.h>

#include "GridLayout.h"

// The family's messages (sent or posted within one thread).
#define WM_COLORPICKER_SELCHANGE (WM_USER + 101)
#define WM_COLORPICKER_OTHER (WM_USER + 102)
#define WM_COLORPICKER_NOCOLOR (WM_USER + 103)

constexpr UINT kOtherButtonId = 59953;
constexpr UINT kNoColorButtonId = 59954;

// The common colour dialog's sixteen saved custom colours (one set for the process).
COLORREF* SavedCustomColors();
// Opens the common colour dialog; false on Cancel.
bool ChooseColorFor(CWnd* owner, COLORREF& color, DWORD flags);

class COtherButton : public CButton {
public:
    bool m_hot = false;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CWithoutButton : public COtherButton {
public:
    CWithoutButton(const CString* caption, const bool* noColor) : m_caption(caption), m_noColor(noColor) {}
    void DrawItem(DRAWITEMSTRUCT* item) override;
private:
    const CString* m_caption;
    const bool* m_noColor;
    CFont m_marlett;
};

class CColorGrid : public CWnd {
public:
    CColorGrid();
    ~CColorGrid() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, bool rectInDialogUnits);
    virtual BOOL CreateAt(DWORD style, int x, int y, CWnd* parent, UINT id, bool posInDialogUnits, bool otherButton,
                          bool noColorButton);
    virtual void DrawCell(CDC* dc, RECT* cell, int column, int row);
    virtual void DrawSelectedCell(CDC* dc, RECT* cell, int column, int row);
    virtual void NotifySelection();
    virtual void SelectCell(int column, int row, int how);   // how: 0 key, 1 tracking, 2 choice
    virtual void InitPalette();
    virtual void InitDimensions();
    virtual void AddExtraColors(std::vector<COLORREF>& palette, int presetCount) {}
    virtual DWORD GetColorDialogFlags() { return CC_RGBINIT | CC_FULLOPEN; }
    virtual UINT GetClassStyle() { return 0; }
    virtual void Reset();
    virtual bool HasFocusFrame() { return true; }

    void SelectColor(COLORREF color);
    COLORREF GetCellColor(int column, int row) const;
    COLORREF GetSelectedColor() const { return GetCellColor(m_selColumn, m_selRow); }
    void SetNoColor(bool noColor) { m_noColor = noColor; }
    // Palette mode fills the cells with PALETTEINDEX of their palette entry,
    // the grid's logical palette selected and realized while painting.
    void SetPaletteMode(bool on);
    bool PaletteMode() const { return m_paletteMode; }
    void SetCellStyle(int style);
    int SelectedColumn() const { return m_selColumn; }
    int SelectedRow() const { return m_selRow; }
    const Colors::GridLayout& Layout() const { return m_layout; }

    CString m_noColorCaption;
    CString m_otherCaption;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    bool CreateButtons();
    void InvalidateCell(int column, int row);
    void Paint(CDC& dc);
    void OnKey(UINT key);
    void OnOtherClicked();
    // The logical palette follows the colours (count + 1 entries).
    void SyncGdiPalette();
    int CellSizeFromDialogUnits(CWnd* parent, bool height);

    Colors::GridLayout m_layout;
    std::vector<COLORREF> m_palette;   // count + 1 entries, the custom slot last
    CPalette m_gdiPalette;             // the same colours for palette mode
    int m_selColumn = 1, m_selRow = 1;
    bool m_hasFocus = false;
    bool m_tracking = false;
    bool m_paletteMode = false;
    bool m_noColor = false;
    int m_cellStyle = 2;
    bool m_raised = false;   // style bit 0: a raised frame, margins 6
    CBrush m_faceBrush;
    COtherButton* m_pOther = nullptr;
    CWithoutButton* m_pWithout = nullptr;
};

class CPopupColorGrid : public CColorGrid {
public:
    BOOL CreatePopup(DWORD style, const RECT& pickerRect, CWnd* parent, bool otherButton, bool noColorButton);
    void SetOwner(CWnd* picker) { m_pOwner = picker; }
    bool IsOpen() const { return m_open; }
    void Close();

    void NotifySelection() override;
    void SelectCell(int column, int row, int how) override;
    void InitDimensions() override;
    void AddExtraColors(std::vector<COLORREF>& palette, int presetCount) override;
    UINT GetClassStyle() override { return CS_SAVEBITS; }
    void Reset() override;
    bool HasFocusFrame() override { return false; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { m_open = false; }

private:
    void OnButtonUp(POINT screen, WPARAM keys);
    bool m_open = false;
    CWnd* m_pOwner = nullptr;
    RECT m_pickerRect = {};
};

class CWebPal : public CColorGrid {
public:
    void InitPalette() override;
    void InitDimensions() override;
    bool HasFocusFrame() override { return false; }
};

class CNamedPal : public CColorGrid {
public:
    void InitPalette() override;
    void InitDimensions() override;
    bool HasFocusFrame() override { return false; }
};
