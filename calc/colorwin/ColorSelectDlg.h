// The colour selection dialog: web palette, named colours, system colours and
// custom sliders, a colour text taking names or "#RRGGBB" codes, a preview
// and an eyedropper.
#pragma once

#include <string>

#include "ColorGrid.h"
#include "CustomListCtrl.h"

class CColorSelectDlg : public CDialog {
public:
    explicit CColorSelectDlg(CWnd* parent);

    CString m_text;                 // the colour text (edit 20015)
    COLORREF m_color = 0;           // the choice after IDOK; -1 for "Default"
    bool m_defaultAllowed = false;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPage(int page);
    void OnTextChanged();
    void SetNameMode(bool name);
    void UpdateText(const std::string& text);
    void UpdatePreview();
    void UpdateValueTexts();
    void EndEyedropper();

    bool m_nameMode = false;
    int m_foundRow = -1;
    bool m_eyedropper = false;
    bool m_updating = false;   // the text is being set by the dialog itself
    CBrush m_previewBrush;
    HDC m_desktopDC = nullptr;
    HBITMAP m_eyedropperBitmap = nullptr;
    CColorList m_list;
    CWebPal m_webGrid;
    CNamedPal m_namedGrid;
};
