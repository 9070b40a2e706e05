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
    COLORREF GetColor() const { return m_color; }
    void SetPaletteMode(bool on) { m_paletteMode = on; }
    void SetOtherButton(bool on) { m_otherButton = on; }
    void SetCellStyle(int style);
    bool IsPopupOpen() const { return m_pPopup->IsOpen(); }
    CPopupColorGrid& Popup() { return *m_pPopup; }

    bool m_noColorAllowed = false;
    bool m_noColor = false;
    bool m_fullDialog = false;
    CString m_noColorCaption;
    CString m_otherCaption;

    virtual void ShowPopup();
    virtual DWORD GetColorDialogFlags() { return CC_RGBINIT | CC_FULLOPEN; }
    int OnClicked() override;
    void DrawFocusRect(CDC* dc, RECT* rect) override;
    void DrawContent(CDC* dc, DRAWITEMSTRUCT* item, RECT* inner) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void TakeColor(COLORREF color);
    void Notify(LPARAM value);

    CPopupColorGrid* m_pPopup;
    COLORREF m_color = 0;
    bool m_paletteMode = false;
    bool m_otherButton = true;
};
