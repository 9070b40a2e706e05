// Resource ids of the colour selection dialog (resources in GraphWindows.rc).
#pragma once

#define IDD_COLOR_SELECT 20812
#define IDB_EYEDROPPER 20814
