// Resource ids of ZELCalc.exe (with those of the shared views).
#pragma once

#include "ViewsResource.h"

// The type library resource embedded in the executable.
#define IDR_TYPELIB 1
#define IDI_ZELCALC 2
// The two main window templates; each window's GetTemplateId returns one of them.
#define IDD_ZELCALC_FULL 102
#define IDD_ZELCALC_MINIMAL 142
#define IDD_INPUT_DIALOG 208
#define IDD_ABOUT 210
#define IDD_FONT 227

// Bitmaps.
#define IDB_CLOSE 129
#define IDB_MINIMIZE 131
#define IDB_COPY 147
#define IDB_TO_MINIMAL 150
#define IDB_TO_FULL 151
#define IDB_PASTE 152
// TopmostButton loads these by its own constants 153 and 154, so a change here must be made there
// too.
#define IDB_TOPMOST_ON 153
#define IDB_TOPMOST_OFF 154
#define IDB_HELP 155
#define IDB_ARROW_DOWN 23000
#define IDB_ARROW_RIGHT 23001

// Cursors the controls load (calc/controls/SmallControls.h): where a dragged
// tree item goes, and the hyperlink's hand.
#define IDCUR_DROP_INTO 10820
// Only the control code loads these; the three drop cursors show where a dragged tree item will
// go.
#define IDCUR_DROP_BEFORE 10821
#define IDCUR_DROP_AFTER 10822
#define IDCUR_HYPERLINK 20813

// Strings.
#define IDS_RUN_PROGRAM 130
#define IDS_CANNOT_CREATE_PATH 132
#define IDS_CANNOT_READ_FILE 133
#define IDS_CANNOT_OPEN_FILE 134
#define IDS_TIP_CLOSE 135
#define IDS_TIP_MINIMIZE 136
#define IDS_TIP_MAIN_MENU 138
#define IDS_TIP_MODULUS 144
#define IDS_TIP_CLEAR 148
#define IDS_TIP_CONSTANTS 150
#define IDS_TIP_E 151
#define IDS_TIP_PI 152
#define IDS_TIP_IMAGINARY 153
#define IDS_TIP_HELP 155
#define IDS_TIP_POWER 167
#define IDS_TIP_ROOT 168
#define IDS_TIP_SQUARED 169
#define IDS_TIP_SQUARE_ROOT 170
#define IDS_TIP_BACKSPACE 171
#define IDS_TIP_MS 181
#define IDS_TIP_MC 182
#define IDS_TIP_MPLUS 183
#define IDS_TIP_MMINUS 184
#define IDS_TIP_MMULTIPLY 185
#define IDS_TIP_MDIVIDE 186
#define IDS_TIP_FACTORIAL 187
// Reported both when a program is started while another runs and when the program menu is opened
// during a run.
#define IDS_PROGRAM_RUNNING 206
// String ids may share values with dialog ids (208 is also IDD_INPUT_DIALOG), because resources of
// different types are numbered separately.
#define IDS_TIP_TO_MINIMAL 208
#define IDS_TIP_TO_FULL 209
#define IDS_TIP_COPY 210
#define IDS_TIP_PASTE 211
#define IDS_CANNOT_SAVE_FILE 212
#define IDS_TIP_POLAR 213
#define IDS_TIP_POINT 214
#define IDS_TIP_EVALUATE 215
#define IDS_TIP_DEGREES 226
#define IDS_TIP_MINUTES 227
#define IDS_TIP_SECONDS 228
#define IDS_TIP_TOPMOST 229
#define IDS_TIP_LN 230
#define IDS_TIP_LOG 231
#define IDS_TIP_FUNCTIONS 309
#define IDS_TOO_MANY_OBJECTS 310
// Strings of the automation objects.
#define IDS_TAPE_UNAVAILABLE 202
// Strings the automation objects report as errors, numbered apart from the window strings.
#define IDS_FULL_WINDOW_ONLY 205
#define IDS_NO_MAIN_WINDOW 321
#define IDS_BAD_REPR_MODE 322
#define IDS_NO_INPUT_DIALOG 323

// Controls of the main windows.
#define IDC_EVALUATE 1
// IDC_EVALUATE above has the value of IDOK (1); control ids only need to be unique within one
// dialog.
#define IDC_CLOSEPARENS 1000
#define IDC_PARENTHESES 1001
#define IDC_TAPE 1002
#define IDC_CLEAR 1003
#define IDC_BACKSPACE 1004
#define IDC_MINUTES 1005
#define IDC_SECONDS 1006
#define IDC_TAPE_SCROLL 1007
#define IDC_CLOSE 1010
// The minimal window also uses this id as the uId of its caption tooltip.
#define IDC_CAPTION 1012
#define IDC_MAIN_MENU 1014
#define IDC_PLUS 1015
#define IDC_MINIMIZE 1016
// The minimal window's button for switching to the full window; it is handled in
// CZELCalcDlgMin::HandleCommand.
#define IDC_TO_FULL 1017
#define IDC_MINUS 1018
#define IDC_MULTIPLY 1019
#define IDC_DIVIDE 1020
// The minimal window subclasses this control as its Display input box.
#define IDC_INPUT 1021
#define IDC_DIGIT7 1022
#define IDC_DIGIT8 1023
#define IDC_DIGIT9 1024
#define IDC_RESULT_REPR 1026
#define IDC_DIGIT1 1029
#define IDC_DIGIT2 1030
#define IDC_DIGIT3 1031
#define IDC_DIGIT4 1032
#define IDC_DIGIT5 1033
#define IDC_DIGIT6 1034
#define IDC_DIGIT0 1035
#define IDC_POINT 1036
#define IDC_FUNCTIONS 1037
#define IDC_CONSTANTS 1040
#define IDC_RESULT 1045
#define IDC_OPENPAREN 1046
#define IDC_REGISTER_VIEW 1048
#define IDC_MODULUS 1049
#define IDC_E 1052
#define IDC_PI 1053
#define IDC_POWER 1054
#define IDC_ROOT 1055
#define IDC_SQUARED 1056
#define IDC_SQUARE_ROOT 1057
#define IDC_LOG 1058
#define IDC_LN 1059
#define IDC_REGISTER_REPR 1060
#define IDC_MS 1061
#define IDC_FACTORIAL 1062
#define IDC_MPLUS 1063
#define IDC_MMINUS 1064
#define IDC_MC 1065
#define IDC_RUN 1066
#define IDC_TO_MINIMAL 1067
#define IDC_PASTE 1068
#define IDC_COPY 1069
#define IDC_POLAR 1070
#define IDC_IMAGINARY 1071
// The always-on-top button, a TopmostButton in both main windows.
#define IDC_TOPMOST 1072
#define IDC_MMULTIPLY 1073
#define IDC_MDIVIDE 1074
#define IDC_DEGREES 1116
#define IDC_HELP_BUTTON 1132
#define IDC_STATUS 1137
#define IDC_MEMORY_LABEL 1138
// The eleven register selectors.
#define IDC_REGISTER_A 1139
#define IDC_REGISTER_B 1140
#define IDC_REGISTER_C 1141
#define IDC_REGISTER_D 1142
#define IDC_REGISTER_F 1143
#define IDC_REGISTER_G 1144
#define IDC_REGISTER_H 1145
#define IDC_REGISTER_P 1146
#define IDC_REGISTER_Q 1147
#define IDC_REGISTER_R 1148
#define IDC_REGISTER_S 1149

// Controls of the dialogs.
#define IDC_LINK 1099
#define IDC_ABOUT_TITLE 1101
#define IDC_VERSION 1102
// Controls of the font dialog IDD_FONT.
#define IDC_FONT_FACE 1117
#define IDC_FONT_SIZE 1119
#define IDC_FONT_SPIN 1120
#define IDC_FONT_BOLD 1122
#define IDC_FONT_PREVIEW 1123
// A script's input dialog: its fields are numbered from here, in the order added.
#define IDC_INPUT_FIRST_FIELD 1000

// Commands of the menus.
#include "CommandIds.h"
