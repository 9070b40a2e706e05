// A host interface pointer that InitCore may replace while other threads
// evaluate: each read takes the pointer whole (an atomic load), so a reader
// sees the old host or the new one, never a torn value, and the sanitizer's
// race check holds. A reader that tests the pointer and then calls through
// it takes it once (`if (T* host = pointer)`): a replacement by null between
// two reads would be a null call.
#pragma once

#include <atomic>

template <class T>
class HostPointer {
public:
    constexpr HostPointer(T* p = nullptr) noexcept : m_p(p) {}
    HostPointer(const HostPointer&) = delete;
    HostPointer& operator=(const HostPointer&) = delete;
    HostPointer& operator=(T* p) noexcept {
        m_p.store(p, std::memory_order_release);
        return *this;
    }
    operator T*() const noexcept { return m_p.load(std::memory_order_acquire); }
    T* operator->() const noexcept { return *this; }

private:
    std::atomic<T*> m_p;
};
