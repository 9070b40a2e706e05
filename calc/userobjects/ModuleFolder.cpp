/*
 * Finds files beside the running executable: GetModulePath asks the system for its path, doubling
 * the buffer until the answer fits, and FileBesideModule joins the name to that path's folder.
 */
#include "ModuleFolder.h"

#include "AnsiText.h"
#include "Errors.h"
#include "LoaderMessages.h"

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

std::filesystem::path FileBesideModule(const std::filesystem::path& modulePath, const char* fileName) {
    std::filesystem::path folder = modulePath.parent_path();
    // A path with no folder or no file name part throws Error 132 with the path.
    if (folder.empty() || !modulePath.has_filename()) throw Error(kMsgCannotCreatePath, PathToAnsi(modulePath).c_str());
    return folder / fileName;
}

#if defined(_WIN32)

std::filesystem::path GetModulePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, &buffer[0], static_cast<DWORD>(buffer.size()));
        if (length == 0) throw Error(kMsgCannotCreatePath, static_cast<const char*>(nullptr));
        // A length equal to the buffer size means the name may have been cut.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);   // cut to fit: try a larger buffer
    }
}

#else

std::filesystem::path GetModulePath() {
    std::string buffer(256, '\0');
    for (;;) {
        // readlink adds no terminating zero, and a full buffer may be cut, so the loop doubles it.
        ssize_t length = readlink("/proc/self/exe", &buffer[0], buffer.size());
        if (length < 0) throw Error(kMsgCannotCreatePath, "/proc/self/exe");
        if (static_cast<size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

#endif

std::filesystem::path GetModuleFolderPath(const char* fileName) { return FileBesideModule(GetModulePath(), fileName); }
