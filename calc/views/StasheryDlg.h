// The dialogs that edit the user-defined constants and functions: the
// customising dialog with its tree, and the editors of one folder and one object.
#pragma once

#include "CommandIds.h"
#include "InputBox.h"
#include "SmallControls.h"
#include "UserObjectFiles.h"
#include "afxwin.h"

class UserObject;
class UserObjectFolder;

class CStasheryTreeCtrl : public CAdvTreeCtrl {
public:
    explicit CStasheryTreeCtrl(UserObjectKind kind) : m_kind(kind) {}
    void Fill();
    UserObjectFolder* Root() const;
    bool CanDrag() override { return m_dragged != GetRootItem(); }
    void GetInsertPosition(int mode, HTREEITEM* parent, HTREEITEM* after) override;
    // The item text of an object: name, or name " - " description.
    static CString ObjectText(const UserObject& object, UserObjectKind kind);

private:
    void FillFolder(UserObjectFolder* folder, HTREEITEM item);
    HTREEITEM AfterLastSubfolder(HTREEITEM parent) const;
    bool IsFolderItem(HTREEITEM item) const;

    UserObjectKind m_kind;
    CImageList m_images;
};

class CStasheryDlg : public CDialog {
public:
    CStasheryDlg(UserObjectKind kind, CWnd* owner);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }

private:
    void NewFolder();
    void NewObject();
    void Edit();
    void Delete();
    void Close();
    // Writes what changed (where no merge is due) while the dialog stays open.
    void KeepChanges();
    // Another copy of the program changed an object that this one changed or
    // deleted too: true keeps this copy's version.
    bool KeepOurVersion(UserObjectTree tree, const ObjectConflict& conflict);
    void TakeHiddenFlags(HTREEITEM item);
    HTREEITEM ParentForNew() const;

    UserObjectKind m_kind;
    CStasheryTreeCtrl m_tree;
};

class CStasheryFolderDlg : public CDialog {
public:
    CStasheryFolderDlg(UserObjectFolder* folder, UserObjectKind kind, CWnd* owner);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    UserObjectFolder* m_pFolder;
};

class CUserObjectDlg : public CDialog {
public:
    CUserObjectDlg(UserObject* object, UserObjectKind kind, CWnd* owner);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Shows the message and selects the box to correct.
    void Refuse(UINT box, const char* message);

    UserObject* m_pObject;
    UserObjectKind m_kind;
    LineJoiningEdit m_name, m_description;
    FormulaInputBox m_value;
    FormulaInputHelperBtn m_helper;
};
