// The two dialogs of the program store: naming a new program and choosing a
// stored one.
#pragma once

#include "afxwin.h"

#include <functional>
#include <string>
#include <vector>

// "Program": a name and a language; the result is the file name.
class CProgramNameDlg : public CDialog {
public:
    // exists: whether a program file of that name is stored; OK asks before
    // such a name is taken.
    CProgramNameDlg(std::function<bool(const std::string&)> exists, CWnd* owner);
    const std::string& GetFileName() const { return m_fileName; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::function<bool(const std::string&)> m_exists;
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
