#include "FileBytes.h"

#include <cerrno>
#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

std::FILE* Open(const std::filesystem::path& path, bool write) {
#if defined(_WIN32)
    return _wfopen(path.c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

// The file's bytes on the disk, not only in the system's cache: a file that
// is then moved over another one must be whole after a crash too.
bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

}  // namespace

ReadResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    std::FILE* file = Open(path, false);
    if (file == nullptr) {
        std::error_code ignored;
        return errno == ENOENT && !std::filesystem::exists(path, ignored) ? ReadResult::Missing : ReadResult::Failed;
    }
    char chunk[16384];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, count);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? ReadResult::Failed : ReadResult::Read;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = Open(path, true);
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && FlushToDisk(file);
    return std::fclose(file) == 0 && written;
}
