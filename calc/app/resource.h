// Resource ids of ZELCalc.exe.
#pragma once

#define IDR_TYPELIB 1
#define IDI_ZELCALC 2
#define IDD_ZELCALC_FULL 102
#define IDD_ZELCALC_MINIMAL 142
#define IDB_ARROW_DOWN 23000
#define IDB_ARROW_RIGHT 23001

#define IDS_CANNOT_CREATE_PATH 132
#define IDS_CANNOT_READ_FILE 133
#define IDS_CANNOT_OPEN_FILE 134
#define IDS_CONFIRM 139

// Commands of the main windows.
#define ID_APP_EXIT_CMD 32771
#define ID_VIEW_FULL 32776
#define ID_VIEW_MINIMAL 32777

// Window messages of the main windows.
#define WM_CALC_EVALUATE (WM_USER + 1)
#define WM_CALC_REGISTERCHANGED (WM_USER + 2)
#define WM_CALC_EXIT (WM_USER + 3)
