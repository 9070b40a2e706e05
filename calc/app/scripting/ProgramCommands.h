// The main window's program commands: running a program of the program
// menu and deleting a stored program.
#pragma once

#include "CommandIds.h"
#include "afxwin.h"

// Program menu items: ID_FIRST_PROGRAM to this.
const UINT kLastProgramCommand = ID_LAST_PROGRAM;

// Runs the program of a program-menu command (nothing for an id without
// one); another program still running is reported.
void RunProgramCommand(UINT id);
// Asks for a stored program, confirms and deletes it; owner owns the question.
void DeleteProgramCommand(CWnd* owner);
// Whether the program menu may open now; reports the running program when not.
bool MayOpenProgramMenu();
