// Several copies of the program read, merge and write the same files: one
// copy at a time does so for a given file, so that none writes over what
// another wrote between its read and its write.
#pragma once

#include <filesystem>

class SaveLock {
public:
    // Waits (a few seconds at most) until no other process holds the lock of path.
    explicit SaveLock(const std::filesystem::path& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
#if defined(_WIN32)
    void* m_mutex = nullptr;
    bool m_owned = false;
#endif
};
