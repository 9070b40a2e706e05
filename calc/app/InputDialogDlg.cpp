/*
 * Builds an input dialog's rows when it opens and reads them back on OK. OnInitDialog measures the
 * widest prompt, has InputFields::ComputeLayout place the rows relative to the template's OK and
 * Cancel buttons, then creates a label and a control for each field and resizes the dialog.
 * m_controls holds each row's control at its field's index. OnOK relies on that to write values
 * into the field vector, which it shares by reference with the dialog's creator.
 */
#include "InputDialogDlg.h"

#include "Errors.h"
#include "resource.h"

#include <algorithm>

namespace {

const int kFirstControlId = IDC_INPUT_FIRST_FIELD;
// Every label gets this one id, apart from the field ids, which count up from kFirstControlId.
const int kLabelId = 65535;

// Gives the control's window rectangle in the dialog's client coordinates; MapWindowPoints
// converts both corners because a RECT is laid out as two POINTs.
RECT ClientRectOf(HWND dialog, int id) {
    RECT r = {0, 0, 0, 0};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

HWND CInputDialogDlg::AddControl(const char* className, const char* text, DWORD style, DWORD exStyle,
                                 const InputFields::Box& box, int id, HWND after) {
    HWND control = ::CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, box.left, box.top,
                                     box.right - box.left, box.bottom - box.top, m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
    // On failure the caller gets back the previous window, so the tab chain continues from it.
    if (control == nullptr) return after;
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()), FALSE);
    // The rows come before OK and Cancel in the tab order.
    ::SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return control;
}

BOOL CInputDialogDlg::OnInitDialog() {
    const RECT ok = ClientRectOf(m_hWnd, IDOK);
    const RECT cancel = ClientRectOf(m_hWnd, IDCANCEL);
    RECT window;
    GetWindowRect(&window);

    // Ends as the widest prompt in pixels, measured in the dialog's font, which the labels also
    // get; 0 with no fields.
    int promptWidth = 0;
    {
        CClientDC dc(this);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, GetFontHandle());
        for (const InputFields::Field& field : m_fields) {
            SIZE size = {0, 0};
            ::GetTextExtentPoint32A(dc.m_hDC, field.prompt.c_str(), static_cast<int>(field.prompt.size()), &size);
            promptWidth = std::max(promptWidth, static_cast<int>(size.cx));
        }
        ::SelectObject(dc.m_hDC, old);
    }
    const int rows = static_cast<int>(m_fields.size());
    // The layout comes from the template: the buttons' top, Cancel's bottom, the window height
    // left below Cancel, one button's width and the widest prompt.
    const InputFields::Layout layout = InputFields::ComputeLayout(
        rows, ok.top, cancel.bottom, (window.bottom - window.top) - cancel.bottom, cancel.right - cancel.left,
        promptWidth);

    SetWindowText(m_title.c_str());
    // Each new window is placed right after the previous one in the Z order, which is the tab
    // order; starting at HWND_TOP puts the first label ahead of the template's buttons.
    HWND after = HWND_TOP;
    m_controls.clear();
    for (int k = 0; k < rows; ++k) {
        const InputFields::Field& field = m_fields[static_cast<std::size_t>(k)];
        after = AddControl("STATIC", field.prompt.c_str(), SS_LEFT | SS_CENTERIMAGE, 0, layout.Row(k, false, false),
                           kLabelId, after);
        const int id = kFirstControlId + k;
        HWND control = nullptr;
        switch (field.kind) {
        case InputFields::kCheckBox:
            control = AddControl("BUTTON", "", BS_AUTOCHECKBOX | WS_TABSTOP, 0, layout.Row(k, false, true), id, after);
            ::SendMessageA(control, BM_SETCHECK, field.value.GetInt() != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        case InputFields::kComboBox:
            control = AddControl("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0,
                                 layout.Row(k, true, true), id, after);
            for (const std::string& entry : field.alternatives)
                ::SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            // An index outside the list selects nothing.
            ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(field.value.GetInt()), 0);
            break;
        default:
            control = AddControl("EDIT", InputFields::EditText(field.value).c_str(),
                                 WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY,
                                 layout.Row(k, false, true), id, after);
            break;
        }
        after = control;
        m_controls.push_back(control);
    }

    // Only the buttons' horizontal place changes; each keeps its own top.
    for (int button : {IDOK, IDCANCEL}) {
        const RECT r = ClientRectOf(m_hWnd, button);
        ::SetWindowPos(::GetDlgItem(m_hWnd, button), nullptr, layout.buttonsLeft, r.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, layout.width, layout.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Returning FALSE tells the dialog manager that focus was set here; with no rows it picks the
    // focus itself.
    if (!m_controls.empty() && m_controls.front() != nullptr) {
        ::SetFocus(m_controls.front());
        return FALSE;
    }
    return TRUE;
}

void CInputDialogDlg::OnOK() {
    // Bounded by both vectors, so a field without a control is never read.
    for (std::size_t i = 0; i < m_fields.size() && i < m_controls.size(); ++i) {
        InputFields::Field& field = m_fields[i];
        HWND control = m_controls[i];
        switch (field.kind) {
        case InputFields::kCheckBox:
            field.value = DblCore::Value(::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
            break;
        case InputFields::kComboBox:
            // With nothing selected the result is CB_ERR, so the stored index becomes -1.
            field.value = DblCore::Value(static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0)));
            break;
        default: {
            // One extra char for the terminator GetWindowTextA writes; the string is then cut to
            // the count it copied.
            std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
            text.resize(static_cast<std::size_t>(::GetWindowTextA(control, &text[0], static_cast<int>(text.size()))));
            try {
                field.value = InputFields::ReadEditText(text);
            } catch (Error& error) {
                // The user corrects the number or cancels; the fields before it keep their new values.
                error.Report();
                ::SetFocus(control);
                ::SendMessageA(control, EM_SETSEL, 0, -1);
                return;
            }
            break;
        }
        }
    }
    // Reached only when every edit box parsed.
    EndDialog(IDOK);
}
