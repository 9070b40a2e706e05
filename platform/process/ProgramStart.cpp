/*
 * Finds a loaded module's path, builds the calculator's path in the same folder and starts a
 * program, reporting failure with texts from a given module's string resources.
 * StartProgramOrReport ties StartProgram to ShowResourceError, which reads its texts through
 * LoadResourceText.
 */
#include "ProgramStart.h"

#include "ProgramStartTexts.h"

#include <vector>

std::wstring ModulePath(HMODULE module)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A result equal to the buffer size means the path was cut short. The size then doubles,
        // 260, 520, 1040, until the path fits.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);  // cut short: try a larger buffer
    }
}

std::wstring CalculatorPathBeside(const std::wstring& programPath)
{
    // A backslash, slash or drive colon ends the folder: "C:\Tools\agent.exe" gives
    // "C:\Tools\ZELCalc.exe", and a bare name gives "ZELCalc.exe".
    const auto slash = programPath.find_last_of(L"\\/:");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : programPath.substr(0, slash + 1);
    return folder + L"ZELCalc.exe";
}

std::wstring QuotedCommandLine(const std::wstring& programPath)
{
    return L"\"" + programPath + L"\"";
}

bool StartProgram(const std::wstring& programPath)
{
    std::wstring commandLine = QuotedCommandLine(programPath);  // CreateProcessW may write into it
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // Both handles are closed at once because the started program is not waited for.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::wstring LoadResourceText(HINSTANCE instance, UINT id)
{
    const wchar_t* text = nullptr;
    // A length of 0 asks for a pointer into the resource itself (not terminated).
    const int length = LoadStringW(instance, id, reinterpret_cast<wchar_t*>(&text), 0);
    // The pointer is not terminated, so the copy uses the returned length.
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

void ShowResourceError(HINSTANCE instance, UINT textId)
{
    MessageBoxW(GetFocus(), LoadResourceText(instance, textId).c_str(),
                LoadResourceText(instance, IDS_ERROR_CAPTION).c_str(), MB_ICONERROR);
}

void StartProgramOrReport(const std::wstring& programPath, HINSTANCE textsInstance)
{
    if (!StartProgram(programPath))
        ShowResourceError(textsInstance, IDS_CANNOT_START);
}
