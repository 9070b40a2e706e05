// CComBSTR: the owner of an automation string (BSTR), the subset of ATL's
// class the suite uses. On Windows it is built over oleaut32's BSTR API;
// natively the same API is provided over a length-prefixed buffer of 16-bit
// characters, so a BSTR may hold any bytes (SysAllocStringByteLen) there too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(_WIN32)
#  include <windows.h>
#  include <oleauto.h>
#else
// Natively OLECHAR is a 16-bit unit and a BSTR points at the first unit of its data, with the
// 32-bit byte count stored just before it.
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;
typedef long HRESULT;
#  ifndef S_OK
#    define S_OK ((HRESULT)0L)
#    define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#  endif

// Layout as on Windows: a 32-bit byte count, the bytes, then a zero OLECHAR.
inline BSTR SysAllocStringByteLen(const char* bytes, unsigned int length) {
    // The block holds the 4-byte count, the data, a zero OLECHAR and one extra zero byte; for
    // length 5 that is 4+5+2+1 = 12 bytes.
    char* block = static_cast<char*>(std::malloc(sizeof(std::uint32_t) + length + sizeof(OLECHAR) + 1));
    if (block == nullptr) return nullptr;
    std::uint32_t count = length;
    std::memcpy(block, &count, sizeof count);
    char* data = block + sizeof count;
    // With null bytes the string is zero-filled to the given length, which the 8-bit constructor
    // and AppendBytes then overwrite.
    if (bytes != nullptr) std::memcpy(data, bytes, length);
    else std::memset(data, 0, length);
    std::memset(data + length, 0, sizeof(OLECHAR) + 1);   // room for an odd byte count
    // The caller gets a pointer 4 bytes into the block, so SysStringByteLen and SysFreeString step
    // back by the count's size.
    return reinterpret_cast<BSTR>(data);
}
inline BSTR SysAllocStringLen(const OLECHAR* text, unsigned int length) {
    return SysAllocStringByteLen(reinterpret_cast<const char*>(text), length * sizeof(OLECHAR));
}
inline BSTR SysAllocString(const OLECHAR* text) {
    if (text == nullptr) return nullptr;
    unsigned int n = 0;
    while (text[n] != 0) ++n;
    return SysAllocStringLen(text, n);
}
inline unsigned int SysStringByteLen(BSTR text) {
    if (text == nullptr) return 0;
    std::uint32_t count;
    // memcpy reads the count without assuming the address before the data is aligned for a 32-bit
    // load.
    std::memcpy(&count, reinterpret_cast<char*>(text) - sizeof count, sizeof count);
    return count;
}
// Character length rounds down, so 5 bytes give 2 characters.
inline unsigned int SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }
inline void SysFreeString(BSTR text) {
    if (text != nullptr) std::free(reinterpret_cast<char*>(text) - sizeof(std::uint32_t));
}
#endif

class CComBSTR {
public:
    BSTR m_str = nullptr;

    CComBSTR() noexcept = default;
    // Checked throws only when a non-null text failed to allocate; a null text leaves the object
    // empty.
    CComBSTR(const OLECHAR* text) : m_str(Checked(SysAllocString(text), text != nullptr)) {}
    CComBSTR(int length, const OLECHAR* text)
        : m_str(Checked(SysAllocStringLen(text, static_cast<unsigned>(length)), true)) {}
    // An 8-bit text widened character by character (ASCII).
    explicit CComBSTR(const char* text) {
        if (text == nullptr) return;
        const std::size_t n = std::strlen(text);
        m_str = Checked(SysAllocStringLen(nullptr, static_cast<unsigned>(n)), true);
        // Each byte is zero-extended, so byte 0xE9 becomes the code unit 0x00E9.
        for (std::size_t i = 0; i < n; ++i) m_str[i] = static_cast<unsigned char>(text[i]);
    }
    CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : m_str(other.m_str) { other.m_str = nullptr; }
    ~CComBSTR() { SysFreeString(m_str); }

    CComBSTR& operator=(const CComBSTR& other) {
        if (this != &other) {
            // The copy is made before the old string is freed, so a throwing copy leaves this
            // object unchanged.
            BSTR copy = other.Copy();
            SysFreeString(m_str);
            m_str = copy;
        }
        return *this;
    }
    CComBSTR& operator=(CComBSTR&& other) noexcept {
        // Swapping hands the old string to other, which frees it when destroyed.
        std::swap(m_str, other.m_str);
        return *this;
    }

    operator BSTR() const noexcept { return m_str; }
    bool operator!() const noexcept { return m_str == nullptr; }

    unsigned int Length() const noexcept { return SysStringLen(m_str); }
    unsigned int ByteLength() const noexcept { return SysStringByteLen(m_str); }

    void Empty() noexcept {
        SysFreeString(m_str);
        m_str = nullptr;
    }
    void Attach(BSTR text) noexcept {
        // Attaching the string already held is ignored; otherwise it would be freed and then kept.
        if (text != m_str) {
            SysFreeString(m_str);
            m_str = text;
        }
    }
    BSTR Detach() noexcept {
        BSTR text = m_str;
        m_str = nullptr;
        // The caller now owns the returned string and must free it.
        return text;
    }
    BSTR Copy() const {
        if (m_str == nullptr) return nullptr;
        // Copying by byte length keeps odd byte counts and embedded zeros.
        return Checked(SysAllocStringByteLen(reinterpret_cast<const char*>(m_str), ByteLength()), true);
    }

    // Appends raw bytes (the string then may hold an odd number of bytes).
    HRESULT AppendBytes(const char* bytes, int length) {
        // A negative length is reported as E_OUTOFMEMORY and changes nothing.
        if (length < 0) return E_OUTOFMEMORY;
        if (length == 0) return S_OK;
        const unsigned int old = ByteLength();
        // The new string has the old bytes plus the appended ones; 4 bytes plus 3 give 7 bytes,
        // which is Length() 3.
        BSTR grown = SysAllocStringByteLen(nullptr, old + static_cast<unsigned>(length));
        if (grown == nullptr) return E_OUTOFMEMORY;
        char* data = reinterpret_cast<char*>(grown);
        if (m_str != nullptr) std::memcpy(data, m_str, old);
        std::memcpy(data + old, bytes, static_cast<std::size_t>(length));
        // The old string is freed only after the grown one is complete, so a failed allocation
        // leaves the string as it was.
        SysFreeString(m_str);
        m_str = grown;
        return S_OK;
    }

    bool operator==(const CComBSTR& other) const noexcept {
        const unsigned int n = ByteLength();
        if (n != other.ByteLength()) return false;
        // A null and an empty string both have byte length 0 and so compare equal.
        return n == 0 || std::memcmp(m_str, other.m_str, n) == 0;
    }
    bool operator!=(const CComBSTR& other) const noexcept { return !(*this == other); }

private:
    static BSTR Checked(BSTR text, bool wanted) {
        if (text == nullptr && wanted) throw std::bad_alloc();
        return text;
    }
};
