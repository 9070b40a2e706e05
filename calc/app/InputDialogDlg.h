// The window of a script's input dialog: one row a field (a label and an
// edit box, a check box or a drop-down list), built when it opens; OK reads
// the rows back into the fields.
#pragma once

#include "InputFields.h"
#include "afxwin.h"
#include "resource.h"

#include <string>
#include <vector>

class CInputDialogDlg : public CDialog {
public:
    CInputDialogDlg(std::vector<InputFields::Field>& fields, const std::string& title, CWnd* owner)
        : CDialog(IDD_INPUT_DIALOG, owner), m_fields(fields), m_title(title) {}

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    HWND AddControl(const char* className, const char* text, DWORD style, DWORD exStyle,
                    const InputFields::Box& box, int id, HWND after);

    std::vector<InputFields::Field>& m_fields;
    std::string m_title;
    std::vector<HWND> m_controls;   // the control of each field's row
};
