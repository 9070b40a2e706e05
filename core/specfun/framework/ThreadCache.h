// Per-thread caches of the kernels: a value made for some working digits (a
// constant, a coefficient table, a tolerance) and kept for the thread's next
// call. Per thread, as a number's copies share its digits through a count
// that is not atomic. The values live in one registry a thread, on the heap,
// which the thread-end hook frees (ThreadCache.cpp): no thread_local object
// owns a number, since mingw-w64 emulates thread-local storage and may free
// such an object's storage before its destructor runs on a thread that ends
// before the process.
//
// A cache is a constant-initialised static of its function:
//     static const ThreadCache<Float> cache;
//     return cache.At(WorkDigits(), [](int digits) { return ...; });
#pragma once

#include <atomic>
#include <utility>

#include "CoreConfig.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace detail {
struct ThreadCacheEntry {
    virtual ~ThreadCacheEntry() = default;
};
// The calling thread's entry at `index`, or nullptr.
ThreadCacheEntry* FindThreadCacheEntry(int index);
// Keeps `entry` (made by new) at `index` until the thread ends.
void KeepThreadCacheEntry(int index, ThreadCacheEntry* entry);
// A cache's index among all caches, given on its first use.
int NewThreadCacheIndex(std::atomic<int>& index);
inline int ThreadCacheIndex(std::atomic<int>& index) {
    const int known = index.load(std::memory_order_acquire);
    return known >= 0 ? known : NewThreadCacheIndex(index);
}
}  // namespace detail

// Entries kept on all threads together (the thread-end hook's test).
int LiveThreadCacheEntries();

template <class T>
class ThreadCache {
public:
    constexpr ThreadCache() = default;
    ThreadCache(const ThreadCache&) = delete;
    ThreadCache& operator=(const ThreadCache&) = delete;

    // make(digits), made anew when the digits differ from the last asked.
    template <class Make>
    const T& At(int digits, Make&& make) const {
        if (Entry* entry = Find()) {
            if (entry->digits != digits) {
                entry->value = make(digits);
                entry->digits = digits;
            }
            return entry->value;
        }
        return Keep(digits, make(digits));
    }
    // A value made for `digits` or more: kept at the most digits asked
    // (the caller rounds it to those it needs).
    template <class Make>
    const T& AtLeast(int digits, Make&& make) const {
        if (Entry* entry = Find()) {
            if (entry->digits < digits) {
                entry->value = make(digits);
                entry->digits = digits;
            }
            return entry->value;
        }
        return Keep(digits, make(digits));
    }
    // make(), once a thread.
    template <class Make>
    const T& Once(Make&& make) const {
        if (Entry* entry = Find()) return entry->value;
        return Keep(0, make());
    }

private:
    struct Entry final : detail::ThreadCacheEntry {
        Entry(int d, T&& v) : digits(d), value(std::move(v)) {}
        int digits;
        T value;
    };
    Entry* Find() const {
        return static_cast<Entry*>(detail::FindThreadCacheEntry(detail::ThreadCacheIndex(m_index)));
    }
    const T& Keep(int digits, T&& value) const {
        auto* entry = new Entry(digits, std::move(value));
        detail::KeepThreadCacheEntry(detail::ThreadCacheIndex(m_index), entry);
        return entry->value;
    }
    mutable std::atomic<int> m_index{-1};
};

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
