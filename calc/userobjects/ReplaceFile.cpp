#include "ReplaceFile.h"

#include "FileBytes.h"
#include "SaveLock.h"

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

unsigned long ThisProcessId() {
#if defined(_WIN32)
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

// One temporary name a process, so that two copies saving at once never
// write into, or move away, each other's file.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(ThisProcessId()) + ".tmp";
    return temporary;
}

// Whether the process of that id has ended (an id in use, or one that
// cannot be told, is taken as running).
bool ProcessEnded(unsigned long id) {
#if defined(_WIN32)
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
#else
    return kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
#endif
}

// Removes the temporary files of path that processes killed between their
// write and their move left behind (each as large as the file itself).
void RemoveLeftTemporaries(const std::filesystem::path& path) {
    using Name = std::filesystem::path::string_type;
    const Name prefix = path.filename().native() + std::filesystem::path(".").native();
    const Name suffix = std::filesystem::path(".tmp").native();
    std::error_code failure;
    for (std::filesystem::directory_iterator entry(path.parent_path().empty() ? "." : path.parent_path(), failure), end;
         !failure && entry != end; entry.increment(failure)) {
        const Name name = entry->path().filename().native();
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const Name id = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        unsigned long number = 0;
        bool digits = id.size() <= 9;
        for (auto c : id) {
            digits = digits && c >= '0' && c <= '9';
            number = number * 10 + static_cast<unsigned long>(c - '0');
        }
        std::error_code ignored;
        if (digits && ProcessEnded(number)) std::filesystem::remove(entry->path(), ignored);
    }
}

bool MoveReplacing(const std::filesystem::path& source, const std::filesystem::path& target) {
#if defined(_WIN32)
    // A read-only target stays so: no wait can change that.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
    // A reader of the target (another copy of the program, a virus scanner)
    // holds it only briefly: wait for it rather than lose the save.
    const int kAttempts = 40;
    const DWORD kPauseMs = 25;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if (attempt == kAttempts || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) return false;
        Sleep(kPauseMs);
    }
#else
    std::error_code failure;
    std::filesystem::rename(source, target, failure);
    return !failure;
#endif
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temporary = TemporaryBeside(path);
    if (WriteFileBytes(temporary, bytes) && MoveReplacing(temporary, path)) {
        RemoveLeftTemporaries(path);
        return true;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

bool ReplaceFileWith(const std::filesystem::path& target, const std::filesystem::path& source) {
    std::error_code failure;
    if (!std::filesystem::exists(source, failure)) return !failure;
    return MoveReplacing(source, target);
}

std::filesystem::path BackupPath(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += ".bak";
    return backup;
}

std::filesystem::path DamagedCopyPath(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy += ".damaged";
    return copy;
}

bool KeepBackup(const std::filesystem::path& path, const std::string& goodBytes) {
    return WriteFileAtomically(BackupPath(path), goodBytes);
}

std::filesystem::path KeepDamagedBytes(const std::filesystem::path& path, const std::string& bytes) {
    const SaveLock lock(DamagedCopyPath(path));   // two copies never choose one name for different bytes
    // A thousand kept copies of one file mean something else is wrong: stop there.
    const int kMostCopies = 1000;
    for (int number = 1; number <= kMostCopies; ++number) {
        std::filesystem::path copy = path;
        copy += number == 1 ? std::string(".damaged") : "." + std::to_string(number) + ".damaged";
        std::string held;
        switch (ReadFileBytes(copy, held)) {
        case ReadResult::Missing:
            if (WriteFileAtomically(copy, bytes)) return copy;
            return {};
        case ReadResult::Read:
            if (held == bytes) return copy;
            break;
        case ReadResult::Failed: break;   // a name in use all the same
        }
    }
    return {};
}

std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path) {
    std::string bytes;
    if (ReadFileBytes(path, bytes) != ReadResult::Read) return {};
    return KeepDamagedBytes(path, bytes);
}
