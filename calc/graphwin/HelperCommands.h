// Commands that a formula helper button posts to the dialog it sits in.
#pragma once

#include "afxwin.h"

// "Customize ..." of the constants or functions: the user-object dialog,
// modal over owner. False for any other command.
bool RunHelperCommand(UINT id, CWnd* owner);
