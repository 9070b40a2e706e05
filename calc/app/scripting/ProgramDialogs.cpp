/*
 * Two program dialogs. The name dialog asks for a new program's name and language, refuses empty
 * or unacceptable names, and confirms before an existing file is replaced. The list dialog shows
 * stored programs by title and returns the chosen file's real name. Both set m_fileName only on
 * the path that ends with IDOK.
 */
#include "ProgramDialogs.h"

#include "Errors.h"
#include "ProgramNames.h"
#include "ScriptingResource.h"
#include "SmallControls.h"
#include "resource.h"

// ---- CProgramNameDlg --------------------------------------------------------------------------

CProgramNameDlg::CProgramNameDlg(std::function<bool(const std::string&)> exists, CWnd* owner)
    : CDialog(IDD_PROGRAM_NAME, owner), m_exists(std::move(exists)) {}

BOOL CProgramNameDlg::OnInitDialog() {
    // Items are added in the order of the Language values, so the combo index is the language;
    // OnOK compares the selection directly with ProgramNames::kJScript.
    for (ProgramNames::Language language : {ProgramNames::kVBScript, ProgramNames::kJScript})
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LANGUAGE, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(ProgramNames::EngineOf(language)));
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LANGUAGE, CB_SETCURSEL, ProgramNames::kVBScript, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_NAME, EM_LIMITTEXT, MAX_PATH - 5, 0);
    return TRUE;
}

void CProgramNameDlg::OnOK() {
    const HWND edit = ::GetDlgItem(m_hWnd, IDC_PROGRAM_NAME);
    // One more element than the text length, for the terminating null.
    std::vector<char> text(static_cast<std::size_t>(::GetWindowTextLengthA(edit)) + 1);
    ::GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
    // A name of spaces only trims to empty and is refused.
    const std::string name = ProgramNames::Trim(text.data());
    if (name.empty()) {
        Error::Report(IDS_PROGRAM_NAME_EMPTY);
        ::SetFocus(edit);
        return;
    }
    const int language = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LANGUAGE, CB_GETCURSEL, 0, 0));
    // Any selection other than JScript, including none (CB_ERR), gives a VBScript file name.
    const std::string fileName =
        ProgramNames::FileName(name, language == ProgramNames::kJScript ? ProgramNames::kJScript : ProgramNames::kVBScript);
    // A name that would reach outside the program folder is refused here, before any text is at stake.
    if (!ProgramNames::IsAcceptable(fileName)) {
        Error(IDS_PROGRAM_NAME_REFUSED, name.c_str()).Report();
        ::SetFocus(edit);
        return;
    }
    // A stored program is replaced only when the user says so; No lets the name be changed.
    if (m_exists && m_exists(fileName)) {
        std::string question = LoadProgramString(IDS_PROGRAM_EXISTS).GetString();
        const std::size_t at = question.find("%s");
        // Only the first %s in the question is replaced by the file name.
        if (at != std::string::npos) question.replace(at, 2, fileName);
        // MB_DEFBUTTON2 makes No the default, so pressing Enter does not replace the stored
        // program.
        if (MessageBoxOverOwner(m_hWnd, question.c_str(), LoadProgramString(IDS_CONFIRM).GetString(),
                                MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            ::SetFocus(edit);
            ::SendMessageA(edit, EM_SETSEL, 0, -1);
            return;
        }
    }
    m_fileName = fileName;
    EndDialog(IDOK);
}

// ---- CProgramsDlg -------------------------------------------------------------------------------

CProgramsDlg::CProgramsDlg(std::vector<std::string> names, CWnd* owner)
    : CDialog(IDD_PROGRAMS, owner), m_names(std::move(names)) {}

BOOL CProgramsDlg::OnInitDialog() {
    // Each item carries the position of its file name: the result is the name
    // the file really has (Test.VBS stays Test.VBS).
    for (std::size_t position = 0; position < m_names.size(); ++position) {
        // The list box may return an index that differs from the position, so the position is
        // stored separately as item data.
        const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LIST, LB_ADDSTRING, 0,
                                                    reinterpret_cast<LPARAM>(ProgramNames::Title(m_names[position]).c_str()));
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LIST, LB_SETITEMDATA, static_cast<WPARAM>(index),
                              static_cast<LPARAM>(position));
    }
    return TRUE;
}

BOOL CProgramsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PROGRAM_LIST) {
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            // OK is enabled only while an item is selected.
            const bool selected = ::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LIST, LB_GETCURSEL, 0, 0) != LB_ERR;
            ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), selected);
        } else if (HIWORD(wParam) == LBN_DBLCLK) {
            // A double click chooses the item just as OK does.
            OnOK();
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CProgramsDlg::OnOK() {
    const int index = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LIST, LB_GETCURSEL, 0, 0));
    // Without a selection the dialog stays open.
    if (index == LB_ERR) return;
    const LRESULT position = ::SendDlgItemMessageA(m_hWnd, IDC_PROGRAM_LIST, LB_GETITEMDATA, index, 0);
    // Item data that is not a valid position, such as LB_ERR (-1), leaves the dialog open.
    if (position < 0 || static_cast<std::size_t>(position) >= m_names.size()) return;
    m_fileName = m_names[static_cast<std::size_t>(position)];
    EndDialog(IDOK);
}
