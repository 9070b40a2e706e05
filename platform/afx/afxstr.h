// 8-bit string with value semantics: copies share one reference-counted
// buffer until one of them changes (the subset of MFC's CStringT the suite uses).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

// Holds a single pointer to a Data header with the characters right behind it. Copies and
// assignments only add a reference. Every write goes through Writable, which first gives the
// string its own buffer.
template <typename CharT>
class CStringT {
public:
    using XCHAR = CharT;

    // Starts on the shared empty text, so no allocation takes place and nothing can throw.
    CStringT() noexcept : m_pData(EmptyData()) {}
    CStringT(const CharT* text) : m_pData(EmptyData()) { Assign(text, Length(text)); }
    CStringT(const CharT* text, int length) : m_pData(EmptyData()) { Assign(text, length); }
    CStringT(const CStringT& other) noexcept : m_pData(other.m_pData) { AddRef(m_pData); }
    // The source is left on the empty text, so its destructor has nothing to release and it stays
    // usable.
    CStringT(CStringT&& other) noexcept : m_pData(other.m_pData) { other.m_pData = EmptyData(); }
    ~CStringT() { Release(m_pData); }

    // Adding the reference before releasing keeps self-assignment working: the count goes up and
    // then back down, never reaching zero in between.
    CStringT& operator=(const CStringT& other) noexcept {
        AddRef(other.m_pData);
        Release(m_pData);
        m_pData = other.m_pData;
        return *this;
    }
    CStringT& operator=(CStringT&& other) noexcept {
        if (this != &other) {
            Release(m_pData);
            m_pData = other.m_pData;
            other.m_pData = EmptyData();
        }
        return *this;
    }
    CStringT& operator=(const CharT* text) { Assign(text, Length(text)); return *this; }

    int GetLength() const noexcept { return m_pData->length; }
    bool IsEmpty() const noexcept { return m_pData->length == 0; }
    const CharT* GetString() const noexcept { return m_pData->Chars(); }
    operator const CharT*() const noexcept { return m_pData->Chars(); }
    CharT GetAt(int i) const noexcept { return m_pData->Chars()[i]; }
    CharT operator[](int i) const noexcept { return GetAt(i); }

    void Empty() noexcept { Release(m_pData); m_pData = EmptyData(); }

    CStringT& operator+=(const CStringT& other) { Append(other.GetString(), other.GetLength()); return *this; }
    CStringT& operator+=(const CharT* text) { Append(text, Length(text)); return *this; }
    CStringT& operator+=(CharT c) { Append(&c, 1); return *this; }
    // Comparing length with kMaxCapacity - old cannot overflow, unlike old + length. A piece of
    // the string itself is copied first, because Writable may free the buffer it points into. For
    // example, s = "abc" appending s.GetString() + 1 with length 2 copies "bc" into a temporary
    // and then appends that.
    void Append(const CharT* text, int length) {
        if (length <= 0) return;
        int old = GetLength();
        if (length > kMaxCapacity - old) throw std::bad_alloc();
        if (text >= GetString() && text < GetString() + old) {   // appending a part of itself
            CStringT copy(text, length);
            Append(copy.GetString(), length);
            return;
        }
        CharT* p = Writable(old + length, true);
        std::memcpy(p + old, text, sizeof(CharT) * length);
        ReleaseBuffer(old + length);
    }

    // Replaces every occurrence of one character; returns the count.
    int Replace(CharT from, CharT to) {
        // Counting before writing means a string without the character is never unshared.
        int count = 0;
        for (int i = 0; i < GetLength(); ++i)
            if (GetString()[i] == from) ++count;
        if (count == 0) return 0;
        CharT* p = GetBuffer(GetLength());
        for (int i = 0; i < m_pData->length; ++i)
            if (p[i] == from) p[i] = to;
        return count;
    }

    // Writable buffer of at least minLength characters (plus terminator); the
    // string is made unshared first. ReleaseBuffer fixes the length.
    CharT* GetBuffer(int minLength) { return Writable(minLength, false); }
    // A negative length is measured up to the first NUL. The empty text (capacity -1) is never
    // written. A length beyond the capacity is cut down to it.
    void ReleaseBuffer(int newLength = -1) {
        CharT* p = m_pData->Chars();
        if (newLength < 0) newLength = Length(p);
        if (m_pData->capacity < 0) return;
        if (newLength > m_pData->capacity) newLength = m_pData->capacity;
        p[newLength] = 0;
        m_pData->length = newLength;
    }

    // Comparison stops at the first NUL and ignores the stored lengths, so text after an embedded
    // NUL plays no part.
    friend bool operator==(const CStringT& a, const CharT* b) { return Compare(a.GetString(), b) == 0; }
    friend bool operator==(const CStringT& a, const CStringT& b) { return Compare(a.GetString(), b.GetString()) == 0; }
    friend bool operator!=(const CStringT& a, const CharT* b) { return !(a == b); }
    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, const CharT* b) { CStringT r(a); r += b; return r; }

private:
    static constexpr int kMaxCapacity = 0x7FFFFFF0;

    // A header allocated together with capacity + 1 characters, one of them for the terminator.
    // refs counts the strings sharing it.
    struct Data {
        std::atomic<long> refs;
        int length;
        int capacity;
        CharT* Chars() noexcept { return reinterpret_cast<CharT*>(this + 1); }
    };

    static Data* EmptyData() noexcept {
        // Shared empty text, marked by capacity -1: never counted, written or
        // freed. Each module may hold its own copy, so it is told by the mark.
        static struct { Data data; CharT nul[1]; } empty{{{1}, 0, -1}, {0}};
        return &empty.data;
    }
    static Data* Allocate(int capacity) {
        void* raw = std::malloc(sizeof(Data) + sizeof(CharT) * (static_cast<size_t>(capacity) + 1));
        if (!raw) throw std::bad_alloc();
        Data* d = new (raw) Data;
        d->refs.store(1, std::memory_order_relaxed);
        d->length = 0;
        d->capacity = capacity;
        d->Chars()[0] = 0;
        return d;
    }
    static void AddRef(Data* d) noexcept {
        if (d->capacity >= 0) d->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void Release(Data* d) noexcept {
        // Only the holder whose decrement returns 1 frees the block. acq_rel makes the other
        // holders' earlier accesses happen before the free.
        if (d->capacity >= 0 && d->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            d->~Data();
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"   // the shared empty text never gets here
#endif
            std::free(d);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
    }
    static int Length(const CharT* text) noexcept {
        int n = 0;
        if (text) while (text[n]) ++n;
        return n;
    }
    static int Compare(const CharT* a, const CharT* b) noexcept {
        if (!a) a = EmptyData()->Chars();
        if (!b) b = EmptyData()->Chars();
        while (*a && *a == *b) { ++a; ++b; }
        return (*a > *b) - (*a < *b);
    }
    // The unshared buffer of at least minLength characters. Appends grow it
    // by half again, so that a text built piece by piece is copied a bounded
    // number of times in all.
    CharT* Writable(int minLength, bool growing) {
        // Raising minLength to the current length keeps a new buffer from cutting off the content.
        if (minLength < m_pData->length) minLength = m_pData->length;
        const bool shared = m_pData->refs.load(std::memory_order_acquire) != 1;
        if (shared || minLength > m_pData->capacity) {
            int capacity = minLength;
            if (growing && minLength > m_pData->capacity) {
                // From the empty text: -1 * 3 / 2 + 16 = 15, so appending "abc" allocates room for
                // 15. A full 100 grows to 166.
                const long long wider = static_cast<long long>(m_pData->capacity) * 3 / 2 + 16;
                if (wider > capacity) capacity = wider < kMaxCapacity ? static_cast<int>(wider) : kMaxCapacity;
            }
            Data* fresh = Allocate(capacity);
            int keep = m_pData->length;
            // Copies keep + 1 characters so the terminator comes along.
            std::memcpy(fresh->Chars(), m_pData->Chars(), sizeof(CharT) * (keep + 1));
            fresh->length = keep;
            // The old buffer is released only after it has been copied.
            Release(m_pData);
            m_pData = fresh;
        }
        return m_pData->Chars();
    }
    // Allocates exactly length with no spare room. The new buffer is filled before the old one is
    // released, so text taken from the string itself stays readable, and a failed allocation
    // leaves the string unchanged.
    void Assign(const CharT* text, int length) {
        if (!text || length <= 0) { Empty(); return; }
        Data* fresh = Allocate(length);
        std::memcpy(fresh->Chars(), text, sizeof(CharT) * length);
        fresh->Chars()[length] = 0;
        fresh->length = length;
        Release(m_pData);
        m_pData = fresh;
    }

    // Never null: it points either to the empty text or to a heap block this string holds a
    // reference to.
    Data* m_pData;
};

using CStringA = CStringT<char>;
