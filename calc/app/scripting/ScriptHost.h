// The host of the program that runs now, and its global variables.
#pragma once

#include <windows.h>
#include <oaidl.h>

class ActiveScriptHost {
public:
    // The running program's global variable, read or replaced.
    HRESULT GetScriptVariable(const wchar_t* name, VARIANT* out);
    HRESULT SetScriptVariable(const wchar_t* name, const VARIANT& value);
};

// The host of the running program, or null when none runs.
ActiveScriptHost* GetCurrentScriptHost();
