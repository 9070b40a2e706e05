// Resource ids of ZELCalcAgent.exe; the keyboard-hook library reads the
// agent's texts through the instance handle it is given.
#pragma once

#include "ProgramStartTexts.h"  // IDS_CANNOT_START, IDS_ERROR_CAPTION

#define IDI_AGENT 101
#define IDR_TRAY_MENU 102

#define ID_TRAY_START 40001
#define ID_TRAY_EXIT 40002
#define ID_TRAY_RUN_AT_LOGON 40004
#define ID_TRAY_NUMLOCK 40006

#define IDS_TRAY_TIP 1
#define IDS_CANNOT_SAVE_SETTING 4
