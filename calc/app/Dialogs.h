// The font dialog (face, size, bold, with a preview) and the about box.
#pragma once

#include "SmallControls.h"
#include "afxwin.h"

// Sizes run from kMinFontSize up to kMaxFontSize, and no higher than the
// target's box shows: the text's baseline must lie within its maxTextHeight
// pixels (0: no box), or the box shows only the empty top of the glyphs.
class FontDlg : public CDialog {
public:
    static constexpr int kMinFontSize = 6, kMaxFontSize = 72;

    FontDlg(LOGFONTA* target, CWnd* owner, int maxTextHeight = 0);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void UpdatePreview();
    void UpdateSizeRange();
    // Height above the baseline of the preview font at that size, in pixels.
    int Ascent(int size) const;
    // The largest size of the chosen face that its box shows.
    int LargestSize() const;

    CFontFaceCombo m_faces;
    int m_size;
    bool m_bold;
    CString m_face;
    LOGFONTA* m_pTarget;
    LOGFONTA m_preview;
    CFont m_previewFont;
    bool m_previewValid = false;
    bool m_initialized = false;
    int m_maxTextHeight;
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
