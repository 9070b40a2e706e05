// Running work on the main window's thread: the automation objects and the
// script host act on the windows, the tape and the registers only there.
#pragma once

#include <windows.h>

#include <functional>

// The private message that carries one call to the main window (lParam: the call).
const UINT WM_CALC_MAINTHREADCALL = WM_APP + 0x100;

// Runs work on the main thread and waits for it: directly when called there,
// else through a sent WM_CALC_MAINTHREADCALL to the main window. An exception
// thrown by work is thrown again in the caller's thread. False, with work not
// run, when the caller is another thread and there is no main window.
bool RunOnMainThread(const std::function<void()>& work);

// True in the thread that built the process-wide objects (the main thread).
bool IsMainThread();

// The window that receives the calls: the main window sets itself when it is
// made and clears itself when it goes (null clears only that window).
void SetMainThreadWindow(HWND window);
void ClearMainThreadWindow(HWND window);
// The window that receives the calls now (null: none).
HWND MainThreadCallWindow();

// The main window's handler of WM_CALC_MAINTHREADCALL.
LRESULT RunMainThreadCall(LPARAM call);
