// Resource and command ids of the program editor (menu, toolbar, dialogs, strings).
#pragma once

#define IDR_EDITOR_FRAME 2          // menu, accelerators, title string
#define IDB_EDITOR_TOOLBAR 2000
#define IDC_EDITOR_MARGIN 1088      // cursor over the left margin
#define IDD_EDITOR_FIND 133
#define IDD_EDITOR_REPLACE 143
#define IDR_LANGUAGES 204           // the language description (type LANG_HL_DESCR)

// Popups of the calculator's main menu that the editor uses.
#define EDITOR_CONTEXT_POPUP 4
#define EDITOR_REGEXP_POPUP 5
#define EDITOR_TAGEXP_POPUP 6

// Commands of the frame.
#define ID_EDITOR_NEW 57600
#define ID_EDITOR_OPEN 57601
#define ID_EDITOR_SAVE 57603
#define ID_EDITOR_RUN 32917
#define ID_EDITOR_STOP 32918
#define ID_EDITOR_EXIT 57665
#define ID_EDITOR_UNDO 57643
#define ID_EDITOR_REDO 57644
#define ID_EDITOR_CUT 57635
#define ID_EDITOR_COPY 57634
#define ID_EDITOR_PASTE 57637
#define ID_EDITOR_FIND 57636
#define ID_EDITOR_REPLACE 57641
#define ID_EDITOR_SELECT_ALL 57642
#define ID_EDITOR_INDENT 32911
#define ID_EDITOR_UNINDENT 32912
#define ID_EDITOR_TOGGLE_BOOKMARK 32869
#define ID_EDITOR_NEXT_BOOKMARK 32905
#define ID_EDITOR_PREV_BOOKMARK 32906
#define ID_EDITOR_CLEAR_BOOKMARKS 32907
#define ID_EDITOR_LINE_NUMBERS 32915
#define ID_EDITOR_HELP 32899
// The context menu's own items (handled by the window as Cut, Copy, Paste, Select All).
#define ID_CONTEXT_CUT 32890
#define ID_CONTEXT_COPY 32865
#define ID_CONTEXT_PASTE 32866
#define ID_CONTEXT_SELECT_ALL 32867

// Token menus of the find and replace dialogs.
#define ID_TOKEN_TAB 32870
#define ID_TOKEN_ANY 32871
#define ID_TOKEN_IN_RANGE 32872
#define ID_TOKEN_NOT_IN_RANGE 32873
#define ID_TOKEN_LINE_START 32874
#define ID_TOKEN_LINE_END 32875
#define ID_TOKEN_GROUP 32876
#define ID_TOKEN_OR 32877
#define ID_TOKEN_ZERO_OR_MORE 32891
#define ID_TOKEN_ONE_OR_MORE 32879
#define ID_TOKEN_FIND_TEXT 32880
#define ID_TOKEN_GROUP_1 32881   // to 32889: groups 1 to 9

// Dialog controls.
#define IDC_FIND_TEXT 1005
#define IDC_WHOLE_WORD 1006
#define IDC_MATCH_CASE 1007
#define IDC_REPLACE_TEXT 1008
#define IDC_REPLACE 1009
#define IDC_REPLACE_ALL 1010
#define IDC_REGULAR_EXPRESSION 1055
#define IDC_REGEXP_BUTTON 1057
#define IDC_TAGEXP_BUTTON 1058
#define IDC_DIRECTION 1089

// Strings.
#define IDS_EDITOR_TITLE 2
#define IDS_EDITOR_CAPTION 131
#define IDS_EDITOR_NO_NAME 190
#define IDS_EDITOR_ASK_SAVE 191
#define IDS_REGEXP_ERROR 192
#define IDS_EDITOR_STOP_AND_CLOSE 193
#define IDS_EDITOR_NAME_TO_RUN 194
#define IDS_EDITOR_CARET 22837
#define ID_EDITOR_TOOLBAR 59392     // the frame's own show/hide commands
#define ID_EDITOR_STATUS_BAR 59393
