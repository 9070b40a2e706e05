/*
 * The menu buttons open their popup through CMenuButton::OnClicked and act on the command id it
 * returns. The customize item posts its command to the parent dialog, and an id the user-object
 * menu knows inserts that object's name into the formula input box. The functions button checks
 * built-in function ids first.
 */
#include "UserObjectMenuButtons.h"

#include "BuiltinFunctionMenu.h"
#include "InputBox.h"
#include "MainMenu.h"
#include "UserObjectNodes.h"
#include "resource.h"

StasheryMenuButton::StasheryMenuButton(CMenu* popup, UserObjectMenu* menu, FormulaInputBox* target)
    : m_pPopup(popup), m_pObjects(menu), m_pTarget(target) {}

BOOL StasheryMenuButton::Attach(UINT id, CWnd* parent) { return SubclassDlgItem(id, parent, m_pPopup, true, 0); }

ConstantsMenuButton::ConstantsMenuButton(FormulaInputBox* target)
    : StasheryMenuButton(&g_mainMenu.Constants().Popup(), &g_mainMenu.Constants(), target) {}

int ConstantsMenuButton::OnClicked() {
    const int command = CMenuButton::OnClicked();
    if (command == ID_CUSTOMIZE_CONSTANTS_ITEM) GetParent()->PostMessage(WM_COMMAND, ID_CUSTOMIZE_CONSTANTS);
    else if (UserObject* object = m_pObjects->Lookup(command)) m_pTarget->InsertText(object->GetName());
    return command;
}

FunctionsMenuButton::FunctionsMenuButton(FormulaInputBox* target)
    : StasheryMenuButton(g_mainMenu.GetSubMenu(CMainMenu::kFuncsPopup), &g_mainMenu.Functions(), target) {}

int FunctionsMenuButton::OnClicked() {
    const int command = CMenuButton::OnClicked();
    // A command of zero or less is returned untouched, with no lookup.
    if (command <= 0) return command;
    // Built-in functions are tried before the customize item and the user objects, so an id taken
    // by a built-in never reaches Lookup.
    if (const char* name = BuiltinFunctionOfCommand(static_cast<unsigned>(command))) m_pTarget->InsertFunction(name);
    else if (command == ID_CUSTOMIZE_FUNCTIONS_ITEM) GetParent()->PostMessage(WM_COMMAND, ID_CUSTOMIZE_FUNCTIONS);
    else if (UserObject* object = m_pObjects->Lookup(command)) m_pTarget->InsertFunction(object->GetName());
    return command;
}
