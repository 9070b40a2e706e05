// Paths of a program's folder and the start of a program from it, shared by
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

// A string resource of that instance (empty when it has none).
std::wstring LoadResourceText(HINSTANCE instance, UINT id);

// A message box with that text under the instance's IDS_ERROR_CAPTION, owned
// by the focus window.
void ShowResourceError(HINSTANCE instance, UINT textId);

// StartProgram, and on failure the instance's IDS_CANNOT_START as an error
// (ProgramStartTexts.h).
void StartProgramOrReport(const std::wstring& programPath, HINSTANCE textsInstance);
