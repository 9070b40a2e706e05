// Resource ids of the function graph, the visual solver and the colour
// dialogs (their resources: GraphWindows.rc, included by ZELCalc.rc).
#pragma once

// dialogs
#define IDD_VISUAL_SOLVER 141
#define IDD_FUNCTION_GRAPH 211
#define IDD_GRAPH_SETTINGS 213

// pictures
#define IDC_PLOT_RIGHT 142
#define IDC_PLOT_LEFT 143
#define IDC_PLOT_TOP 144
#define IDC_PLOT_BOTTOM 145
#define IDC_PLOT_INSIDE 146
#define IDB_GRAPH_COPY 147
#define IDB_ZOOM_IN 148
#define IDB_ZOOM_OUT 149
#define IDB_GRAPH_HELP 155

// texts
#define IDS_IMAGE_FILTER 129
#define IDS_GRAPH_HELP_TIP 155
#define IDS_MIN_X_NOT_BELOW_MAX 174
#define IDS_MIN_Y_NOT_BELOW_MAX 175
#define IDS_COPY_ROOTS_TIP 178
#define IDS_ZOOM_IN_TIP 179
#define IDS_ZOOM_OUT_TIP 180
#define IDS_X_RANGE_TOO_WIDE 4100
#define IDS_Y_RANGE_TOO_WIDE 4101
#define IDS_NO_EQUATION 4102
#define IDS_EVERY_POINT_ROOT 4103
#define IDS_GRAPH_SAVE_FAILED 4104
#define IDS_GRID_STEP_NOT_POSITIVE 4105
#define IDS_GRID_STEP_TOO_SMALL 4106

// controls of the function graph
#define IDC_GRAPH_F1 1103
#define IDC_GRAPH_F2 1104
#define IDC_GRAPH_F3 1105
#define IDC_GRAPH_SETTINGS 1108
#define IDC_GRAPH_SAVE 1109
#define IDC_GRAPH_SWATCH1 1133
#define IDC_GRAPH_SWATCH2 1134
#define IDC_GRAPH_SWATCH3 1135
#define IDC_GRAPH_YMODE 1136
#define IDC_GRAPH_PLOT 19176
// shared by the graph and the solver
#define IDC_ZOOM_IN 1028
#define IDC_ZOOM_OUT 1032
#define IDC_GRAPH_HELP 1132
#define IDC_XMIN 1030
#define IDC_XMAX 1031
#define IDC_YMIN 1033
#define IDC_YMAX 1034
#define IDC_CURSOR_X 1036
#define IDC_CURSOR_Y 1037

// controls of the graph settings
#define IDC_PICK_F1 1103
#define IDC_PICK_F2 1104
#define IDC_PICK_F3 1105
#define IDC_PICK_AXIS 1106
#define IDC_PICK_GRID 1107
#define IDC_DISPLAY_AXES 1109
#define IDC_DISPLAY_GRID 1110
#define IDC_STEPX_AUTO 1111
#define IDC_STEPX_CUSTOM 1112
#define IDC_STEPX_EDIT 1113
#define IDC_STEPX_SET 1114
#define IDC_STEPX_VALUE 1115
#define IDC_STEPY_AUTO 1116
#define IDC_STEPY_CUSTOM 1117
#define IDC_STEPY_EDIT 1118
#define IDC_STEPY_SET 1119
#define IDC_STEPY_VALUE 1120
#define IDC_SETTINGS_APPLY 3

// controls of the visual solver
#define IDC_SOLVER_EQUATION 1029
#define IDC_SOLVER_ROOTS 1033
#define IDC_SOLVER_COPY 1027
#define IDC_SOLVER_PLOT 19876
#define IDC_SOLVER_HELPER 1018
#define IDC_SOLVER_REPR 1026
#define IDC_GRAPH_HELPER1 1129
#define IDC_GRAPH_HELPER2 1130
#define IDC_GRAPH_HELPER3 1131
