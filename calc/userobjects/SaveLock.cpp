#include "SaveLock.h"

#if defined(_WIN32)
#include <windows.h>

#include <cwctype>
#include <string>

namespace {

// A named mutex per file: its full path without case, "\" being no name character.
std::wstring MutexName(const std::filesystem::path& path) {
    std::error_code ignored;
    std::wstring name = L"ZELCalc save ";
    for (wchar_t c : std::filesystem::absolute(path, ignored).wstring())
        name += c == L'\\' ? L'/' : static_cast<wchar_t>(std::towlower(c));
    return name;
}

const DWORD kWaitMs = 5000;

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& path) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(path).c_str());
    m_mutex = mutex;
    if (mutex == nullptr) return;   // no lock: the save goes on as before
    const DWORD waited = WaitForSingleObject(mutex, kWaitMs);
    m_owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

SaveLock::~SaveLock() {
    if (m_owned) ReleaseMutex(static_cast<HANDLE>(m_mutex));
    if (m_mutex != nullptr) CloseHandle(static_cast<HANDLE>(m_mutex));
}

#else

// The graphical calculator, the only writer, runs on Windows.
SaveLock::SaveLock(const std::filesystem::path&) {}
SaveLock::~SaveLock() = default;

#endif
