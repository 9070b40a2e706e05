// Per-thread caches of the kernels: a value made for some working digits (a
// constant, a coefficient table, a tolerance) and kept for the thread's next
// call. Per thread, as a number's copies share its digits through a count
// that is not atomic. The values live in one registry a thread, on the heap,
// which the thread-end hook frees (ThreadCache.cpp): no thread_local object
// owns a number, since mingw-w64 emulates thread-local storage and may free
// such an object's storage before its destructor runs on a thread that ends
// before the process.
//
// A value once made is never changed or freed before its thread ends: a
// caller may hold the reference across calls that ask the same cache at
// other digits (a rerun nested in a root search). A thread keeps one value
// for each digit count it asked, at most a few hundred (the working digits
// end at kMaxWorkDigits).
//
// A cache is a constant-initialised static of its function:
//     static const ThreadCache<Float> cache;
//     return cache.At(WorkDigits(), [](int digits) { return ...; });
#pragma once

#include <atomic>
#include <list>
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

    // make(digits), made once a thread for each digit count asked.
    template <class Make>
    const T& At(int digits, Make&& make) const {
        Entry* entry = Find();
        if (entry != nullptr && entry->last->digits == digits) return entry->last->value;
        return Lookup(entry, digits, false, make);
    }
    // A value made for `digits` or more (the caller rounds it to those it
    // needs): the one last used, or the first kept that carries enough.
    template <class Make>
    const T& AtLeast(int digits, Make&& make) const {
        Entry* entry = Find();
        if (entry != nullptr && entry->last->digits >= digits) return entry->last->value;
        return Lookup(entry, digits, true, make);
    }
    // make(), once a thread.
    template <class Make>
    const T& Once(Make&& make) const {
        if (Entry* entry = Find()) return entry->last->value;
        return Keep(0, make());
    }

private:
    struct Made {
        Made(int d, T&& v) : digits(d), value(std::move(v)) {}
        int digits;
        T value;
    };
    // The values of one thread, by digits; a list, whose nodes never move.
    struct Entry final : detail::ThreadCacheEntry {
        std::list<Made> made;
        Made* last = nullptr;   // the one asked last
    };
    Entry* Find() const {
        return static_cast<Entry*>(detail::FindThreadCacheEntry(detail::ThreadCacheIndex(m_index)));
    }
    template <class Make>
    const T& Lookup(Entry* entry, int digits, bool atLeast, Make& make) const {
        if (entry == nullptr) return Keep(digits, make(digits));
        for (Made& kept : entry->made) {
            if (kept.digits == digits || (atLeast && kept.digits > digits)) {
                entry->last = &kept;
                return kept.value;
            }
        }
        // Made before it is kept: make() may itself ask this cache.
        T value = make(digits);
        entry = Find();
        entry->made.emplace_back(digits, std::move(value));
        entry->last = &entry->made.back();
        return entry->last->value;
    }
    const T& Keep(int digits, T&& value) const {
        if (Entry* entry = Find()) {   // make() asked this cache already
            entry->made.emplace_back(digits, std::move(value));
            entry->last = &entry->made.back();
            return entry->last->value;
        }
        auto* entry = new Entry;
        entry->made.emplace_back(digits, std::move(value));
        entry->last = &entry->made.back();
        detail::KeepThreadCacheEntry(detail::ThreadCacheIndex(m_index), entry);
        return entry->last->value;
    }
    mutable std::atomic<int> m_index{-1};
};

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
