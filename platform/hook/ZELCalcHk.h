// The keyboard-hook library: while hooked, a NumLock press starts the
// calculator from the folder of the program that installed the hook.
#pragma once

#include <windows.h>

#ifdef ZELCALCHK_BUILD
#define ZELCALCHK_API extern "C" __declspec(dllexport)
#else
#define ZELCALCHK_API extern "C" __declspec(dllimport)
#endif

// Installs the hook for the program of that instance (its folder and its
// texts); 1 on success, 0 otherwise. The calling thread must pump messages.
ZELCALCHK_API int Hook(HINSTANCE agentInstance);
// Removes the hook; 1 when one was installed.
ZELCALCHK_API int Unhook();
