/*
 * Implements the font dialog and the about box. FontDlg edits a copy of the caller's LOGFONTA, and
 * each change of face, size or bold rebuilds the preview font. OK writes the copy back only when
 * that font exists and its size lies within the fixed bounds, and, when a maximum text height is
 * given, its ascent fits it. The about box styles its title and appends the executable's file
 * version.
 */
#include "Dialogs.h"

#include "resource.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kMakerSite[] = "https://www.zelcalc.example/";
const COLORREF kTitleColor = 0x7F7F00;
const char kPreviewText[] = "2*2 = 4";

}  // namespace

// ---- FontDlg --------------------------------------------------------------------------------

FontDlg::FontDlg(LOGFONTA* target, CWnd* owner, int maxTextHeight)
    : CDialog(IDD_FONT, owner),
      m_size(-target->lfHeight),
      m_bold(target->lfWeight > 500),
      m_face(target->lfFaceName),
      m_pTarget(target),
      m_preview(*target),
      m_maxTextHeight(maxTextHeight) {}

BOOL FontDlg::OnInitDialog() {
    m_faces.SubclassDlgItem(IDC_FONT_FACE, this);
    m_faces.FillList();
    // A face missing from the list is shown as typed text in the combo box's edit field.
    if (m_faces.SelectString(-1, m_face.GetString()) < 0) m_faces.SetWindowText(m_face.GetString());
    ::SetDlgItemInt(m_hWnd, IDC_FONT_SIZE, static_cast<UINT>(m_size), TRUE);
    ::CheckDlgButton(m_hWnd, IDC_FONT_BOLD, m_bold ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextA(m_hWnd, IDC_FONT_PREVIEW, kPreviewText);
    // Set only now: the calls above can send change notifications, and UpdatePreview ignores them
    // until this flag is set.
    m_initialized = true;
    UpdatePreview();
    UpdateSizeRange();
    return TRUE;
}

void FontDlg::UpdateSizeRange() {
    // The spin keeps to the sizes OK takes for this face.
    ::SendDlgItemMessageA(m_hWnd, IDC_FONT_SPIN, UDM_SETRANGE32, kMinFontSize, LargestSize());
}

void FontDlg::UpdatePreview() {
    if (!m_initialized) return;
    const int selected = m_faces.GetCurSel();
    // A selected list entry wins; with none selected, the typed text is the face.
    m_face = selected >= 0 ? m_faces.GetLBText(selected) : m_faces.GetWindowText();
    BOOL ok = FALSE;
    const int size = static_cast<int>(::GetDlgItemInt(m_hWnd, IDC_FONT_SIZE, &ok, TRUE));
    // Text that is not a number keeps the previous size.
    if (ok) m_size = size;
    m_bold = ::IsDlgButtonChecked(m_hWnd, IDC_FONT_BOLD) == BST_CHECKED;
    std::strncpy(m_preview.lfFaceName, m_face.GetString(), LF_FACESIZE - 1);
    m_preview.lfFaceName[LF_FACESIZE - 1] = 0;
    m_preview.lfHeight = -m_size;
    m_preview.lfWeight = m_bold ? 800 : 400;
    m_previewFont.DeleteObject();
    m_previewValid = m_previewFont.CreateFontIndirect(&m_preview) != FALSE;
    if (m_previewValid) ::SendDlgItemMessageA(m_hWnd, IDC_FONT_PREVIEW, WM_SETFONT, (WPARAM)m_previewFont.m_hObject, TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), m_previewValid);
}

BOOL FontDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == IDC_FONT_FACE && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) ||
        (id == IDC_FONT_BOLD && code == BN_CLICKED) || (id == IDC_FONT_SIZE && code == EN_CHANGE)) {
        UpdatePreview();
        // The upper bound depends only on face and weight, so a size edit leaves the range as it
        // was.
        if (id != IDC_FONT_SIZE) UpdateSizeRange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

int FontDlg::Ascent(int size) const {
    LOGFONTA probe = m_preview;
    probe.lfHeight = -size;
    HFONT font = ::CreateFontIndirectA(&probe);
    // When the font cannot be made, 0 is returned, which any positive maximum accepts.
    if (font == nullptr) return 0;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    ::DeleteObject(font);
    return metrics.tmAscent;
}

int FontDlg::LargestSize() const {
    int size = kMaxFontSize;
    // Walks down from kMaxFontSize one size at a time, making a font at each step. Say the maximum
    // is 20 and sizes 24 and 23 have ascents 21 and 20: the loop stops at 23. It never goes below
    // kMinFontSize, even if that size does not fit.
    if (m_maxTextHeight > 0)
        while (size > kMinFontSize && Ascent(size) > m_maxTextHeight) --size;
    return size;
}

void FontDlg::OnOK() {
    // Reads the controls again, so OK uses what is shown even if no notification came.
    UpdatePreview();
    if (!m_previewValid) return;
    // A size the box cannot show would leave it blank.
    if (m_size < kMinFontSize || m_size > kMaxFontSize ||
        (m_maxTextHeight > 0 && Ascent(m_size) > m_maxTextHeight)) {
        char text[128];
        std::snprintf(text, sizeof text, "The size must be between %d and %d.", kMinFontSize, LargestSize());
        ::MessageBoxA(m_hWnd, text, "Font size", MB_OK | MB_ICONEXCLAMATION);
        // Focuses the size box and selects all of its text, so typing replaces it.
        HWND size = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE);
        ::SetFocus(size);
        ::SendMessageA(size, EM_SETSEL, 0, -1);
        return;
    }
    *m_pTarget = m_preview;
    // Reached only past both checks, so the caller's LOGFONTA changes only on a valid OK;
    // cancelling leaves it as it was.
    EndDialog(IDOK);
}

// ---- CAboutDlg --------------------------------------------------------------------------------

CAboutDlg::CAboutDlg(CWnd* owner) : CDialog(IDD_ABOUT, owner), m_link(kMakerSite) {}

BOOL CAboutDlg::OnInitDialog() {
    m_link.SubclassDlgItem(IDC_LINK, this);
    m_title.SubclassDlgItem(IDC_ABOUT_TITLE, this);
    m_title.SetFaceName("Tahoma", false);
    m_title.SetHeight(36, false);
    m_title.SetBold(true);
    m_title.SetTextColor(kTitleColor);
    // path starts empty, so if the call below fails, Load gets an empty string.
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CFileVersion version;
    if (version.Load(path)) {
        CString text = GetDlgItemText(IDC_VERSION);
        text += version.GetFileVersion();
        SetDlgItemText(IDC_VERSION, text.GetString());
    }
    return TRUE;
}
