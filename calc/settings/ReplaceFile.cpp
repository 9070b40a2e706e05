/*
 * Replaces files with a single move: WriteFileAtomically writes a sibling ".tmp" file first and
 * moves it over the target only when that write succeeded, and ReplaceFileWith moves an existing
 * file into place.
 */
#include "ReplaceFile.h"

#include "FileBytes.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

bool MoveReplacing(const std::filesystem::path& source, const std::filesystem::path& target) {
#if defined(_WIN32)
    // WRITE_THROUGH makes the call return only once the move has reached the disk.
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    std::error_code failure;
    std::filesystem::rename(source, target, failure);
    return !failure;
#endif
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (WriteFileBytes(temporary, bytes) && MoveReplacing(temporary, path)) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

bool ReplaceFileWith(const std::filesystem::path& target, const std::filesystem::path& source) {
    std::error_code failure;
    // A missing source returns true; a failed existence check returns false.
    if (!std::filesystem::exists(source, failure)) return !failure;
    return MoveReplacing(source, target);
}
