// The two dialogs of the program store: naming a new program and choosing a
// stored one.
#pragma once

#include "afxwin.h"

#include <string>
#include <vector>

// "Program": a name and a language; the result is the file name.
class CProgramNameDlg : public CDialog {
public:
    explicit CProgramNameDlg(CWnd* owner);
    const std::string& GetFileName() const { return m_fileName; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_fileName;
};

// "Select Program": the stored programs by title; the result is the file name.
class CProgramsDlg : public CDialog {
public:
    // names: the stored programs' file names.
    CProgramsDlg(std::vector<std::string> names, CWnd* owner);
    const std::string& GetFileName() const { return m_fileName; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    std::vector<std::string> m_names;   // the listed files, by item data
    std::string m_fileName;
};
