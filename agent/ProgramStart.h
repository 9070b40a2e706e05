// Paths of the agent's folder and the start of a program from it, shared by
// the agent and the keyboard-hook library.
#pragma once

#include <windows.h>

#include <string>

// The full path of a loaded module, however long.
std::wstring ModulePath(HMODULE module);

// The calculator in the folder of the given program path.
std::wstring CalculatorPathBeside(const std::wstring& programPath);

// A command line that names the program alone, quoted so that blanks in its
// folders cannot make Windows run another program.
std::wstring QuotedCommandLine(const std::wstring& programPath);

// Starts the program without arguments, with this process's environment and
// current folder, and does not wait for it.
bool StartProgram(const std::wstring& programPath);

// StartProgram, and on failure the message "Cannot start ZEL Calculator" from
// the agent's resources (its instance handle given).
void StartProgramOrReport(const std::wstring& programPath, HINSTANCE agentInstance);
