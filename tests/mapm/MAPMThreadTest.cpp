// Numbers made and freed on threads that end: each thread keeps its own list
// of freed representations, emptied when the thread ends. Numbers still alive
// in the thread's own objects at that point (thread-local caches ending in any
// order) must be freed cleanly, and numbers made on one thread may be freed
// on another.
#include "MAPM.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

using APCore::MAPM;

namespace {

#if !defined(_WIN32)
// A thread-local object whose destructor frees numbers while the thread ends.
// (Not on Windows: mingw-w64's emulated thread-local storage may free such an
// object's storage before its destructor runs, so no code there keeps one.)
struct ThreadCache {
    std::vector<MAPM> values;
};
thread_local ThreadCache t_cache;
#endif

MAPM Work(int seed) {
    MAPM sum;
    for (int i = 1; i <= 120; ++i) {
        MAPM x = MAPM(seed + i) / MAPM(7);
        sum = (sum + x.sin() * x.exp().round(30)).round(45);
#if !defined(_WIN32)
        if (i % 20 == 0) t_cache.values.push_back(sum);
#endif
    }
    return sum;
}

TEST(MAPMThreads, NumbersOutliveAndCrossEndingThreads) {
    const MAPM expected = Work(0);
    std::vector<MAPM> fromThreads;
    for (int round = 0; round < 16; ++round) {
        MAPM result;
        std::thread worker([&result] {
            result = Work(0);   // made here, freed on the main thread
        });
        worker.join();
        EXPECT_EQ(result, expected);
        fromThreads.push_back(result);
    }
    // Numbers made on the main thread, freed on threads that then end.
    for (int round = 0; round < 6; ++round) {
        std::vector<MAPM> batch(fromThreads.begin(), fromThreads.end());
        std::thread worker([moved = std::move(batch), round]() mutable { moved.clear(); Work(round); });
        worker.join();
    }
#if defined(_WIN32)
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
#endif
}

}  // namespace
