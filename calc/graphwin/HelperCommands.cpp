/*
 * Maps the two customize commands to a user-object kind and shows that kind's dialog modally;
 * every other id is reported as unhandled.
 */
#include "HelperCommands.h"

#include "CommandIds.h"
#include "MainMenu.h"
#include "StasheryDlg.h"

bool RunHelperCommand(UINT id, CWnd* owner) {
    UserObjectKind kind;
    if (id == ID_CUSTOMIZE_CONSTANTS)
        kind = kUserConstants;
    else if (id == ID_CUSTOMIZE_FUNCTIONS)
        kind = kUserFunctions;
    else
        return false;
    if (g_mainMenu.IsCustomizing()) return true;   // never a second dialog on the same live trees
    CStasheryDlg dialog(kind, owner);
    dialog.DoModal();
    return true;
}
