/*
 * Implements the colour selection dialog. Its four tab pages (web grid, named grid, system colour
 * list and RGB sliders) share one area and all write the dialog's current colour m_color. An edit
 * box shows that colour as a name or a '#' code, chosen by two radio buttons; typed text is parsed
 * back into m_color, and m_updating stops the dialog's own writes from being parsed again. The
 * preview is painted with a brush rebuilt on each change. The eyedropper samples the screen pixel
 * under the cursor on a timer until the next click, and the caller reads m_color after IDOK, -1
 * meaning Default.
 */
#include "ColorSelectDlg.h"

#include <commctrl.h>

#include "ColorTables.h"
#include "ColorText.h"
#include "ColorResource.h"

namespace {

enum {
    kEyedropperButton = IDC_COLOR_EYEDROPPER, kRedLabel = IDC_COLOR_RED_LABEL, kRedSlider = IDC_COLOR_RED_SLIDER,
    kGreenLabel = IDC_COLOR_GREEN_LABEL, kGreenSlider = IDC_COLOR_GREEN_SLIDER, kBlueLabel = IDC_COLOR_BLUE_LABEL,
    kBlueSlider = IDC_COLOR_BLUE_SLIDER, kRedValue = IDC_COLOR_RED_VALUE, kGreenValue = IDC_COLOR_GREEN_VALUE,
    kBlueValue = IDC_COLOR_BLUE_VALUE, kList = IDC_COLOR_LIST, kText = IDC_COLOR_TEXT, kAsName = IDC_COLOR_AS_NAME,
    kAsCode = IDC_COLOR_AS_CODE, kPreview = IDC_COLOR_PREVIEW, kDefault = IDC_COLOR_DEFAULT, kTabs = IDC_COLOR_TABS,
    // The grids are children the dialog creates itself, not controls of its template.
    kWebGrid = 431, kNamedGrid = 432,
};
// Id of the eyedropper's sampling timer.
constexpr UINT_PTR kEyedropperTimer = 0;

// Handed to the Colors helpers so they read the current system colours.
COLORREF SystemColor(int index) { return ::GetSysColor(index); }

const int kSliders[3] = {kRedSlider, kGreenSlider, kBlueSlider};
// The nine controls of the Custom color page, shown and hidden together.
const int kCustomPage[9] = {kRedLabel, kRedSlider, kRedValue, kGreenLabel, kGreenSlider, kGreenValue,
                            kBlueLabel, kBlueSlider, kBlueValue};

}  // namespace

CColorSelectDlg::CColorSelectDlg(CWnd* parent) : CDialog(IDD_COLOR_SELECT, parent) {}

BOOL CColorSelectDlg::OnInitDialog() {
    // Normalized first so the name-or-code test below sees the cleaned text; m_updating keeps
    // EN_CHANGE from parsing it while the list is still empty.
    m_text = Colors::NormalizeColorText(m_text.GetString(), SystemColor).c_str();
    m_updating = true;
    SetDlgItemText(kText, m_text.GetString());
    m_updating = false;

    m_list.SubclassDlgItem(kList, this);
    ListView_SetExtendedListViewStyle(m_list.m_hWnd, LVS_EX_FULLROWSELECT);
    const char* columns[3] = {"Name", "Code", "Color"};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.pszText = const_cast<char*>(columns[i]);
        ::SendMessageA(m_list.m_hWnd, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    // One row per system colour in table order, so a row number is also the table index OnNotify
    // uses; lParam keeps the colour, sub-item 1 its code, and the Color column gets no text.
    for (int row = 0; row < Colors::kSystemColorCount; ++row) {
        const COLORREF color = SystemColor(Colors::SystemColorTable[row].index);
        const std::string code = Colors::ColorCode(color);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        item.pszText = const_cast<char*>(Colors::SystemColorTable[row].name);
        item.lParam = static_cast<LPARAM>(color);
        ::SendMessageA(m_list.m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.mask = LVIF_TEXT;
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(code.c_str());
        ::SendMessageA(m_list.m_hWnd, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
    // Starts in name mode unless the text begins with '#'; an empty text also starts in name mode.
    SetNameMode(m_text.IsEmpty() || m_text.GetString()[0] != '#');
    ListView_SetColumnWidth(m_list.m_hWnd, 0, LVSCW_AUTOSIZE_USEHEADER);
    ListView_SetColumnWidth(m_list.m_hWnd, 1, LVSCW_AUTOSIZE_USEHEADER);
    ListView_SetColumnWidth(m_list.m_hWnd, 2, 50);
    // Runs after the list is filled so a matching system colour can be selected and scrolled into
    // view; it also builds the first preview brush.
    OnTextChanged();
    if (!m_defaultAllowed) GetDlgItem(kDefault)->ShowWindow(SW_HIDE);

    const char* pages[4] = {"Web palette", "Named colors", "System colors", "Custom color"};
    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    for (int i = 0; i < 4; ++i) {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char*>(pages[i]);
        ::SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&tab));
    }
    RECT area;
    m_list.GetWindowRect(&area);
    ScreenToClient(&area);
    // Both grids take the list's rectangle, so the three pages overlap and ShowPage decides which
    // one is visible.
    m_webGrid.Create(WS_CHILD, area, this, kWebGrid, false);
    m_namedGrid.Create(WS_CHILD, area, this, kNamedGrid, false);
    m_webGrid.SetCellStyle(2);
    m_namedGrid.SetCellStyle(2);
    // the tab control stays below the pages it holds
    ::SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // One slider per channel, each ranging 0 to 255.
    for (int id : kSliders) ::SendDlgItemMessageA(m_hWnd, id, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
    // Page 0, the web grid, matches the first tab.
    ShowPage(0);
    // The bitmap is deleted on WM_DESTROY.
    m_eyedropperBitmap = ::CreateMappedBitmap(AfxGetResourceHandle(), IDB_EYEDROPPER, 0, nullptr, 0);
    ::SendDlgItemMessageA(m_hWnd, kEyedropperButton, BM_SETIMAGE, IMAGE_BITMAP,
                          reinterpret_cast<LPARAM>(m_eyedropperBitmap));
    return TRUE;
}

void CColorSelectDlg::ShowPage(int page) {
    m_webGrid.ShowWindow(page == 0 ? SW_SHOW : SW_HIDE);
    m_namedGrid.ShowWindow(page == 1 ? SW_SHOW : SW_HIDE);
    m_list.ShowWindow(page == 2 ? SW_SHOW : SW_HIDE);
    // Tab index equals page number: 0 web, 1 named, 2 system, 3 custom.
    for (int id : kCustomPage) GetDlgItem(id)->ShowWindow(page == 3 ? SW_SHOW : SW_HIDE);
    if (page != 3) return;
    // Entering the custom page loads the sliders and value texts from m_color, so they start at
    // whatever another page chose.
    const int channels[3] = {Colors::RedOf(m_color), Colors::GreenOf(m_color), Colors::BlueOf(m_color)};
    for (int i = 0; i < 3; ++i) ::SendDlgItemMessageA(m_hWnd, kSliders[i], TBM_SETPOS, TRUE, channels[i]);
    UpdateValueTexts();
}

void CColorSelectDlg::UpdateValueTexts() {
    const int channels[3] = {Colors::RedOf(m_color), Colors::GreenOf(m_color), Colors::BlueOf(m_color)};
    const int ids[3] = {kRedValue, kGreenValue, kBlueValue};
    for (int i = 0; i < 3; ++i) SetDlgItemText(ids[i], Colors::ChannelText(channels[i]).c_str());
}

void CColorSelectDlg::UpdatePreview() {
    // Rebuilt before invalidating because WM_CTLCOLORSTATIC hands this brush to the preview as it
    // repaints.
    m_previewBrush.DeleteObject();
    m_previewBrush.CreateSolidBrush(m_color);
    GetDlgItem(kPreview)->Invalidate(TRUE);
}

void CColorSelectDlg::SetNameMode(bool name) {
    m_nameMode = name;
    ::CheckRadioButton(m_hWnd, kAsName, kAsCode, name ? kAsName : kAsCode);
}

void CColorSelectDlg::UpdateText(const std::string& text) {
    m_text = text.c_str();
    // Guards EN_CHANGE so text the dialog writes itself is not parsed back into m_color and the
    // list selection.
    m_updating = true;
    SetDlgItemText(kText, text.c_str());
    m_updating = false;
}

void CColorSelectDlg::OnTextChanged() {
    // Reset first, so the list selection moves only when this text matches a system colour.
    m_foundRow = -1;
    m_text = GetDlgItemText(kText);
    const std::string text = m_text.GetString();
    bool set = false;
    if (m_nameMode) {
        COLORREF color;
        if (Colors::ColorOfName(text, SystemColor, color, &m_foundRow)) {
            m_color = color;
            set = true;
        }
    } else if (Colors::IsValidColorCode(text)) {
        m_color = Colors::ParseColorCode(text);
        // A valid code equal to a system colour also selects that colour's row.
        m_foundRow = Colors::SystemRowOfColor(m_color, SystemColor);
        set = true;
    }
    if (m_foundRow >= 0) {
        ListView_SetItemState(m_list.m_hWnd, m_foundRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(m_list.m_hWnd, m_foundRow, FALSE);
    }
    // Text that parses in neither mode leaves m_color and the preview as they were.
    if (set) UpdatePreview();
}

void CColorSelectDlg::EndEyedropper() {
    m_eyedropper = false;
    // Releases the desktop DC and mouse capture that the eyedropper button took; the timer itself
    // stops on its next tick.
    if (m_desktopDC) ::ReleaseDC(::GetDesktopWindow(), m_desktopDC);
    m_desktopDC = nullptr;
    ::ReleaseCapture();
    // The sampled colour is written as a code, because it may have no name.
    UpdateText(Colors::ColorCode(m_color));
    SetNameMode(false);
    SetForegroundWindow();
}

void CColorSelectDlg::OnOK() {
    std::string text = GetDlgItemText(kText).GetString();
    if (!m_nameMode) {
        // CompleteColorCode may rewrite the text in place; on failure the dialog stays open. In
        // name mode m_color is simply what the last accepted name gave.
        if (!Colors::CompleteColorCode(text)) {
            MessageBox("The color code is invalid", "Error", MB_OK);
            return;
        }
        SetDlgItemText(kText, text.c_str());   // sets the colour through the change handler
        OnTextChanged();
    }
    EndDialog(IDOK);
}

BOOL CColorSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kText && code == EN_CHANGE) {
        // Returns TRUE either way, so EN_CHANGE never reaches CDialog.
        if (!m_updating) OnTextChanged();
        return TRUE;
    }
    if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kAsName:
        if (!m_nameMode) {
            const std::string name = Colors::NameOfColor(m_color);
            // A colour with no name cannot be shown in name mode, so it beeps and re-checks the
            // code button that the click unchecked.
            if (name.empty()) {
                ::MessageBeep(MB_ICONWARNING);
                SetNameMode(false);
            } else {
                UpdateText(name);
                SetNameMode(true);
            }
        }
        return TRUE;
    case kAsCode:
        if (m_nameMode) {
            UpdateText(Colors::ColorCode(m_color));
            SetNameMode(false);
        }
        return TRUE;
    case kDefault:
        // The -1 sentinel the picker reads as no colour.
        m_color = static_cast<COLORREF>(-1);
        EndDialog(IDOK);
        return TRUE;
    case kEyedropperButton:
        m_eyedropper = true;
        // Capture makes the next click anywhere on screen arrive here as WM_LBUTTONDOWN; until
        // then the timer samples every 300 ms.
        m_desktopDC = ::GetWindowDC(::GetDesktopWindow());
        SetCapture();
        SetTimer(kEyedropperTimer, 300);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CColorSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
        ShowPage(TabCtrl_GetCurSel(header->hwndFrom));
        return TRUE;
    }
    if (header->idFrom == kList && header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only a row that becomes both selected and focused counts; other state changes and rows
        // outside the table are ignored.
        if (change->uNewState == (LVIS_SELECTED | LVIS_FOCUSED) && change->iItem >= 0 &&
            change->iItem < Colors::kSystemColorCount) {
            m_color = SystemColor(Colors::SystemColorTable[change->iItem].index);
            SetNameMode(true);
            UpdateText(Colors::SystemColorTable[change->iItem].name);
            UpdatePreview();
        }
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CColorSelectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COLORPICKER_SELCHANGE:
        // The low bit of wParam picks the grid: kWebGrid 431 is odd and kNamedGrid 432 even, so
        // the test depends on those ids.
        m_color = static_cast<COLORREF>(lParam);
        if (wParam & 1) {   // the web grid
            UpdateText(Colors::ColorCode(m_color));
            SetNameMode(false);
        } else {
            // Named-grid colours are shown by name, web-grid colours as codes.
            UpdateText(Colors::NameOfColor(m_color));
            SetNameMode(true);
        }
        UpdatePreview();
        return 0;
    case WM_HSCROLL: {
        // Any slider moving re-reads all three positions and rebuilds the colour from them.
        int channel[3];
        for (int i = 0; i < 3; ++i)
            channel[i] = static_cast<int>(::SendDlgItemMessageA(m_hWnd, kSliders[i], TBM_GETPOS, 0, 0));
        m_color = Colors::Rgb(channel[0], channel[1], channel[2]);
        UpdateText(Colors::ColorCode(m_color));
        SetNameMode(false);
        UpdatePreview();
        UpdateValueTexts();
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        // Only the preview gets the colour brush; other statics fall through to CDialog.
        if (reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, kPreview) && m_previewBrush.m_hObject)
            return reinterpret_cast<LRESULT>(m_previewBrush.m_hObject);
        break;
    case WM_TIMER:
        // EndEyedropper leaves the timer running, so the first tick after sampling ends stops it
        // here.
        if (!m_eyedropper) {
            KillTimer(kEyedropperTimer);
        } else if (m_desktopDC) {
            POINT p;
            ::GetCursorPos(&p);
            // The desktop window DC is read at the cursor's screen coordinates.
            m_color = ::GetPixel(m_desktopDC, p.x, p.y);
            UpdatePreview();
        }
        return 0;
    case WM_LBUTTONDOWN:
        // With capture set, this click may land anywhere; it keeps the colour from the last timer
        // tick.
        if (m_eyedropper) {
            EndEyedropper();
            return 0;
        }
        break;
    case WM_DESTROY:
        // Closing the dialog mid-sampling still releases the DC and the capture.
        if (m_eyedropper) EndEyedropper();
        if (m_eyedropperBitmap) ::DeleteObject(m_eyedropperBitmap);
        break;
    default: break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
