// The main window's program commands: running a program of the program
// menu (on a thread of its own), stopping it, leaving while it runs, and
// deleting a stored program.
#pragma once

#include "CommandIds.h"
#include "afxwin.h"

// Program menu items: ID_FIRST_PROGRAM to this.
const UINT kLastProgramCommand = ID_LAST_PROGRAM;

// Starts the program of a program-menu command (nothing for an id without
// one); another program still running is reported.
void RunProgramCommand(UINT id);
// Asks the running program to stop (the Stop button, Enter while it runs).
void StopProgramCommand();
// Before the calculator is left: true when no program runs, or the user
// agreed to stop it (it is asked to stop; WaitForStoppedProgram waits for
// its end, so that what leaving does meanwhile overlaps the wait). False
// while a leave that stops the program is under way.
bool MayLeaveDuringProgram(CWnd* owner);
// Waits for the program MayLeaveDuringProgram stopped until it has ended or
// three seconds have passed since the stop (a program the engine cannot
// interrupt ends with the process); at once when none was stopped.
void WaitForStoppedProgram();
// Asks for a stored program, confirms and deletes it; owner owns the question.
void DeleteProgramCommand(CWnd* owner);
// Whether the program menu may open now; reports the running program when not.
bool MayOpenProgramMenu();
