// The texts of a program's errors and where they are shown.
#pragma once

#include <windows.h>

#include <string>

class Error;

namespace ScriptErrors {

// "Error in program!\nLine %d, column %d\n%s" for a position counted from 0;
// an error without a description is named by its code.
std::wstring ErrorText(ULONG line, LONG column, const wchar_t* description, HRESULT code);

// Shows a program's error: a message box without owner by default.
using Sink = void (*)(const wchar_t* text, const wchar_t* caption);
void Show(const wchar_t* text, const wchar_t* caption);
// Replaces the message box (null restores it); returns the previous sink.
Sink SetSink(Sink sink);

// "The program does not contain the variable '<name>'."
Error NoSuchVariable(const wchar_t* name);

}  // namespace ScriptErrors
