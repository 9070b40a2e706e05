// The colour picker: an owner-drawn button with a colour swatch and an arrow
// that opens the drop-down colour grid (or the colour selection dialog).
#pragma once

#include "ColorGrid.h"
#include "OwnerDrawButton.h"

class CColorPicker : public COwnerDrawButton {
public:
    CColorPicker();
    ~CColorPicker() override;

    void SetColor(COLORREF color);
    COLORREF GetColor() const;
    // Palette mode fills the swatch with PALETTEINDEX(0) of the picker's
    // one-entry palette, selected and realized while the button draws.
    void SetPaletteMode(bool on) { m_paletteMode = on; }
    bool PaletteMode() const { return m_paletteMode; }
    void SetOtherButton(bool on) { m_otherButton = on; }
    void SetCellStyle(int style);
    bool IsPopupOpen() const { return m_pPopup->IsOpen(); }
    CPopupColorGrid& Popup() { return *m_pPopup; }

    bool m_noColorAllowed = false;
    bool m_noColor = false;
    bool m_fullDialog = false;
    CString m_noColorCaption;
    CString m_otherCaption;

    // Creates the one-entry palette, black.
    virtual void InitPalette();
    virtual void ShowPopup();
    virtual DWORD GetColorDialogFlags() { return CC_RGBINIT | CC_FULLOPEN; }
    int OnClicked() override;
    void BeforeDraw(CDC* screen, CDC* surface) override;
    void AfterDraw(CDC* screen, CDC* surface) override;
    void DrawFocusRect(CDC* dc, RECT* rect) override;
    void DrawContent(CDC* dc, DRAWITEMSTRUCT* item, RECT* inner) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void TakeColor(COLORREF color);
    void Notify(LPARAM value);

    void WriteColor(COLORREF color);

    CPopupColorGrid* m_pPopup;
    CPalette m_palette;                                   // entry 0: the colour
    HPALETTE m_oldScreenPalette = nullptr, m_oldSurfacePalette = nullptr;
    bool m_paletteMode = false;
    bool m_otherButton = true;
};
