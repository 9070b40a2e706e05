// Resource ids of the scripting side of ZELCalc.exe (Scripting.rc).
#pragma once

// Strings.
#define IDS_SCRIPT_ERROR 198          // "Error in program!\nLine %d, column %d\n%s"
#define IDS_SCRIPT_ERROR_CODE 2601    // the description of an error that brings none
#define IDS_NO_SUCH_VARIABLE 200      // "%S": the variable's name
#define IDS_PROGRAM_NAME_EMPTY 203
#define IDS_PROGRAM_NAME_REFUSED 2602 // the program store's kMsgProgramNameRefused
#define IDS_CANNOT_DELETE_FILE 2603   // the program store's kMsgCannotDeleteFile
#define IDS_DELETE_PROGRAM 2604       // the question before a program is deleted ("%s": its title)
#define IDS_PROGRAM_STOPPED 2605      // what a stopped program's calls fail with
#define IDS_STOP_AND_EXIT 2606        // the question when the calculator is left during a program
#define IDS_PROGRAM_EXISTS 2607       // the question before a new name replaces a program ("%s": its file name)

// The program dialogs.
#define IDD_PROGRAMS 205              // "Select Program"
#define IDD_PROGRAM_NAME 206          // "Program"
#define IDC_PROGRAM_LIST 1091
#define IDC_PROGRAM_NAME 1093
#define IDC_PROGRAM_LANGUAGE 1094
