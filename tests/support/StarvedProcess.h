// Runs a check in a child process whose memory is used up: the child limits
// its address space a little above what it uses, fills the rest with blocks,
// runs `starved` (which must meet the exhaustion and report it), frees the
// blocks and runs `fed` (which must work again). POSIX only, and not under
// AddressSanitizer (its shadow memory needs the address space).
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ZEL_TEST_SANITIZED_MEMORY 1
#endif
#endif
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(ZEL_TEST_SANITIZED_MEMORY)
#define ZEL_TEST_MEMORY_LIMIT 1

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zeltest {

// Exit codes of the child.
enum StarvedOutcome { kStarvedAsExpected = 0, kStarvedWithoutFailure = 10, kNotRecovered = 11, kNoLimit = 12 };

// The address space in use, in bytes (from /proc/self/statm).
inline long long AddressSpaceInUse() {
    long long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

// starved() and fed() return true when they saw what they should.
template <class Starved, class Fed>
int RunStarved(Starved starved, Fed fed) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::vector<void*> blocks;
        blocks.reserve(1 << 16);
        const rlim_t limit = static_cast<rlim_t>(AddressSpaceInUse() + (32ll << 20));
        const rlimit lim{limit, limit};
        if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(kNoLimit);
        for (std::size_t size = std::size_t(1) << 20; size >= 64; size /= 2)
            while (blocks.size() < blocks.capacity()) {
                void* p = std::malloc(size);
                if (p == nullptr) break;
                blocks.push_back(p);
            }
        const bool failed = starved();
        for (void* p : blocks) std::free(p);
        if (!failed) _exit(kStarvedWithoutFailure);
        _exit(fed() ? kStarvedAsExpected : kNotRecovered);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace zeltest
#endif
