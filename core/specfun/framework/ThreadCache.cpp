// The per-thread registry of the kernels' caches and its thread-end hook.
// Windows: a fiber-local slot whose callback is handed the registry itself
// as the thread ends (by then mingw-w64's emulated thread-local storage may
// already be gone, so the hook reads none). Elsewhere the mapm way: a
// thread_local closer that owns nothing itself and frees the registry,
// reached through a plain thread_local pointer.
#include "specfun/framework/ThreadCache.h"

#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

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

#if defined(_WIN32)
void WINAPI FreeRegistry(void* registry) { delete static_cast<Registry*>(registry); }

DWORD RegistrySlot() {
    static const DWORD slot = ::FlsAlloc(&FreeRegistry);
    return slot;
}

Registry* ThisThreadRegistry() {
    const DWORD slot = RegistrySlot();
    return slot == FLS_OUT_OF_INDEXES ? nullptr : static_cast<Registry*>(::FlsGetValue(slot));
}

// Registers the thread's new registry with the hook (without a slot it is
// never freed: a leak, not a fault).
void AdoptRegistry(Registry* registry) {
    const DWORD slot = RegistrySlot();
    if (slot != FLS_OUT_OF_INDEXES) ::FlsSetValue(slot, registry);
}
#else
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

Registry* ThisThreadRegistry() { return t_registry; }

void AdoptRegistry(Registry* registry) {
    t_registry = registry;
    t_closer.armed = true;   // the first use registers the closer's destructor
}
#endif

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
    const Registry* registry = ThisThreadRegistry();
    if (registry == nullptr || index >= static_cast<int>(registry->entries.size())) return nullptr;
    return registry->entries[static_cast<std::size_t>(index)];
}

void KeepThreadCacheEntry(int index, ThreadCacheEntry* entry) {
    Registry* registry = ThisThreadRegistry();
    if (registry == nullptr) {
        registry = new Registry;
        AdoptRegistry(registry);
    }
    std::vector<ThreadCacheEntry*>& entries = registry->entries;
    if (index >= static_cast<int>(entries.size())) entries.resize(static_cast<std::size_t>(index) + 1, nullptr);
    entries[static_cast<std::size_t>(index)] = entry;
    g_liveEntries.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

int LiveThreadCacheEntries() { return g_liveEntries.load(std::memory_order_relaxed); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
