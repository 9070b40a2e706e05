// Resource ids the shared views use; the resources themselves are the
// program's (ZELCalc.rc), whose resource.h includes this file.
#pragma once

#include "CommandIds.h"

// The main menu, and the icons and dialogs of the user-object dialogs.
#define IDR_MAINMENU 131
#define IDI_FOLDER 5
#define IDI_CONSTANT 129
#define IDI_FUNCTION 130
#define IDD_CONSTANTS 230
#define IDD_CONSTANTS_FOLDER 231
#define IDD_CONSTANT 232
#define IDD_FUNCTIONS_FOLDER 233
#define IDD_FUNCTIONS 234
#define IDD_FUNCTION 235

// Strings.
#define IDS_CONFIRM 139
#define IDS_FOLDER_DESCRIPTION_EMPTY 149
#define IDS_NAME_EMPTY 154
#define IDS_UNEXPECTED_BRACKET 166
#define IDS_CLIPBOARD_PASTE_UNAVAILABLE 342

// Controls of the user-object dialogs (IDC_HELPER is the minimal window's too).
#define IDC_HELPER 1018
#define IDC_OBJECT_NAME 1093
#define IDC_OBJECT_VALUE 1094
#define IDC_TREE 1124
#define IDC_NEW_FOLDER 1125
#define IDC_NEW_OBJECT 1126
#define IDC_DELETE 1127
#define IDC_DESCRIPTION 1127
#define IDC_EDIT 1128

// Window messages of the calculator's windows (views post the first and the last).
#define WM_CALC_EVALUATE (WM_USER + 1)
// WM_CALC_EVALUATE's wParam when the register view lost the focus (not a key).
#define CALC_EVALUATE_FOCUS_LEFT 1
#define WM_CALC_REGISTERCHANGED (WM_USER + 2)
#define WM_CALC_EXIT (WM_USER + 3)
