// Programs run on a thread of their own, so that the window that started one
// keeps answering while it runs, and can stop it.
#pragma once

#include "ScriptHost.h"

#include <string>

namespace ProgramThread {

// Posted to the main thread's window when a program starts and when it ends.
const UINT WM_CALC_PROGRAMSTATE = WM_APP + 0x101;

// Starts the program on the programs' thread. starter, when not null, is posted
// endedMessage when the program has ended. Started; Busy when a program
// runs (nothing is done); Failed when no thread could start.
RunOutcome Start(const std::wstring& engine, const std::wstring& text, HWND starter, UINT endedMessage);
// Asks the running program to stop (see ActiveScriptHost::RequestStop); nothing when none runs.
void RequestStop();
// Waits up to milliseconds for the running program to end, serving the
// calls it sends to the calling thread meanwhile; true when none runs.
bool WaitForEnd(DWORD milliseconds);

}  // namespace ProgramThread
