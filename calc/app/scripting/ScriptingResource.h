// Resource ids of the scripting side of ZELCalc.exe (Scripting.rc).
#pragma once

// Strings.
#define IDS_SCRIPT_ERROR 198          // "Error in program!\nLine %d, column %d\n%s"
#define IDS_SCRIPT_ERROR_CODE 199     // the description of an error that brings none
#define IDS_NO_SUCH_VARIABLE 200      // "%S": the variable's name
#define IDS_PROGRAM_NAME_EMPTY 203
