// Owning pointer to a tree node; assignment transfers ownership.
#pragma once

namespace CoreStashery {

template <class T>
class AutoPtr {
public:
    AutoPtr() noexcept : m_p(nullptr) {}
    explicit AutoPtr(T* p) noexcept : m_p(p) {}
    AutoPtr(AutoPtr& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ~AutoPtr() { delete m_p; }

    // Deletes what this owned, takes the source's pointer and empties the source.
    AutoPtr& operator=(AutoPtr& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    AutoPtr& operator=(T* p) noexcept {
        Reset(p);
        return *this;
    }

    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    T* Get() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    T* Release() noexcept {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    void Reset(T* p) noexcept {
        if (p == m_p) return;
        T* old = m_p;
        m_p = p;
        delete old;
    }

private:
    T* m_p;
};

}  // namespace CoreStashery
