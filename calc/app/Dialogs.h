// The font dialog (face, size, bold, with a preview) and the about box.
#pragma once

#include "SmallControls.h"
#include "afxwin.h"

class FontDlg : public CDialog {
public:
    FontDlg(LOGFONTA* target, CWnd* owner);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void UpdatePreview();

    CFontFaceCombo m_faces;
    int m_size;
    bool m_bold;
    CString m_face;
    LOGFONTA* m_pTarget;
    LOGFONTA m_preview;
    CFont m_previewFont;
    bool m_previewValid = false;
    bool m_initialized = false;
};

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* owner);

protected:
    BOOL OnInitDialog() override;

private:
    CHyperLink m_link;
    CAdvStatic m_title;
};
