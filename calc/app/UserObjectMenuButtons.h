// The menu buttons beside the input box that insert user-defined constants
// and built-in or user-defined functions.
#pragma once

#include "OwnerDrawButton.h"

class FormulaInputBox;
class UserObjectMenu;

class StasheryMenuButton : public CMenuButton {
public:
    StasheryMenuButton(CMenu* popup, UserObjectMenu* menu, FormulaInputBox* target);
    BOOL Attach(UINT id, CWnd* parent);

protected:
    CMenu* m_pPopup;
    UserObjectMenu* m_pObjects;
    FormulaInputBox* m_pTarget;
};

class ConstantsMenuButton : public StasheryMenuButton {
public:
    explicit ConstantsMenuButton(FormulaInputBox* target);
    int OnClicked() override;
};

class FunctionsMenuButton : public StasheryMenuButton {
public:
    explicit FunctionsMenuButton(FormulaInputBox* target);
    int OnClicked() override;
};
