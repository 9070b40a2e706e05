// The per-thread registry of the kernels' caches and its thread-end hook.
// The hook is the mapm way: a thread_local closer that owns nothing itself
// and frees the registry, reached through a plain thread_local pointer.
#include "specfun/framework/ThreadCache.h"

#include <vector>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

std::atomic<int> g_nextIndex{0};
std::atomic<int> g_liveEntries{0};

struct Registry {
    std::vector<detail::ThreadCacheEntry*> entries;   // by cache index; owned
    ~Registry() {
        // Later caches may hold numbers made from earlier ones: last first.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (*it == nullptr) continue;
            delete *it;
            g_liveEntries.fetch_sub(1, std::memory_order_relaxed);
        }
    }
};

thread_local Registry* t_registry = nullptr;   // plain: no destructor of its own

struct RegistryCloser {
    bool armed = false;
    ~RegistryCloser() {
        Registry* registry = t_registry;
        t_registry = nullptr;
        delete registry;
    }
};
thread_local RegistryCloser t_closer;

}  // namespace

namespace detail {

int NewThreadCacheIndex(std::atomic<int>& index) {
    int expected = -1;
    const int fresh = g_nextIndex.fetch_add(1, std::memory_order_relaxed);
    // Two threads may race on a cache's first use: the first index stands.
    if (index.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) return fresh;
    return expected;
}

ThreadCacheEntry* FindThreadCacheEntry(int index) {
    const Registry* registry = t_registry;
    if (registry == nullptr || index >= static_cast<int>(registry->entries.size())) return nullptr;
    return registry->entries[static_cast<std::size_t>(index)];
}

void KeepThreadCacheEntry(int index, ThreadCacheEntry* entry) {
    if (t_registry == nullptr) {
        t_registry = new Registry;
        t_closer.armed = true;   // the first use registers the closer's destructor
    }
    std::vector<ThreadCacheEntry*>& entries = t_registry->entries;
    if (index >= static_cast<int>(entries.size())) entries.resize(static_cast<std::size_t>(index) + 1, nullptr);
    entries[static_cast<std::size_t>(index)] = entry;
    g_liveEntries.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

int LiveThreadCacheEntries() { return g_liveEntries.load(std::memory_order_relaxed); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
