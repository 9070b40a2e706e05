// A scoped accessor of one safe array (dimension 1) for the double core's
// variant conversion; Windows build only.
#include "CoreNamespace.h"

#if defined(_WIN32)
#include <windows.h>
#include <oleauto.h>

#include "comerror.h"
#include "Values.h"

#if !ZEL_CORE_IS_AP && !defined(ZEL_DBL_SAFEARRAY_H)
#define ZEL_DBL_SAFEARRAY_H

namespace ZEL_CORE_NS {

class ZEL_CORE_API SafeArray {
public:
    // Reads the bounds of dimension 1 and the element type; a failing call
    // throws ComError. A null array has bounds 0 and -1 and asks nothing.
    explicit SafeArray(SAFEARRAY* array);
    SafeArray(const SafeArray&) = delete;
    SafeArray& operator=(const SafeArray&) = delete;
    // Releases the data access, the lock and (when owned) the array.
    virtual ~SafeArray();

    long GetCount() const noexcept { return m_upperBound - m_lowerBound + 1; }
    VARTYPE GetVartype() const noexcept { return m_vartype; }
    // The data; a failing call throws ComError, a second access ComError(1359).
    void* AccessData();

private:
    LONG m_lowerBound = 0;
    LONG m_upperBound = -1;
    VARTYPE m_vartype = VT_EMPTY;
    SAFEARRAY* m_pArray;
    void* m_pData = nullptr;
    bool m_owns = false;
    LONG m_locks = 0;
};

// A value from an automation variant: numbers and one-dimensional arrays of
// numbers whose recorded element type is the variant's; other types, arrays
// and nesting deeper than 64 references or arrays throw Error 197, a failing
// safe-array call ComError.
ZEL_CORE_API Value ValueFromVariant(const VARIANT& variant);
// Integers as VT_I4 (as VT_R8 beyond 32 bits), reals as VT_R8; complex
// numbers and vectors throw Error 390, the variant untouched.
ZEL_CORE_API void GetAsVARIANT(const Value& value, VARIANT* variant);

// Element setters of the array reader: the item becomes the integer; the
// result is the width read.
ZEL_CORE_API int SetElementInt64(Value& item, std::int64_t value);
ZEL_CORE_API int SetElementUInt32(Value& item, std::uint32_t value);
// From 2^63 up the item becomes the nearest real.
ZEL_CORE_API int SetElementUInt64(Value& item, std::uint64_t value);

}  // namespace ZEL_CORE_NS

#endif
#endif
