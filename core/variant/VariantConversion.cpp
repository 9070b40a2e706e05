// The double core's Value from and to automation variants and safe arrays
// (Windows build of ZELCalcDblCore only). Strings, dates, objects and empty
// values are refused; arrays become vectors, read in one pass in storage
// order with the vector sized once.
#include "CoreConfig.h"

#if !ZEL_CORE_IS_AP && defined(_WIN32)

#include "Values.h"
#include "variant/SafeArray.h"

#include <cstring>

namespace ZEL_CORE_NS {

namespace {

const unsigned kMsgInvalidValueType = msgInvalidValueKind;   // "Invalid value type"
const HRESULT kDataAlreadyAccessed = 1359;   // the number itself, as the accessor has always raised it

[[noreturn]] void ThrowInvalidType() { throw Error(kMsgInvalidValueType, static_cast<const char*>(nullptr)); }

void Check(HRESULT hr) {
    if (FAILED(hr)) throw ComError(hr);
}

void SetInteger(Value& v, std::int64_t n) {
    v.SetType(Value::kInteger);
    v.m_nValue = n;
}

void SetReal(Value& v, double x) {
    v.SetType(Value::kReal);
    v.m_fValue = x;
}

template <typename T>
T Read(const unsigned char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// One element of a typed array; returns its width, or 0 for a type no array holds.
int ReadElement(Value& item, VARTYPE type, const unsigned char* data) {
    switch (type) {
    case VT_I1: SetInteger(item, Read<signed char>(data)); return 1;
    case VT_UI1: SetInteger(item, Read<unsigned char>(data)); return 1;
    case VT_I2: case VT_BOOL: SetInteger(item, Read<short>(data)); return 2;
    case VT_UI2: SetInteger(item, Read<unsigned short>(data)); return 2;
    case VT_I4: case VT_INT: SetInteger(item, Read<std::int32_t>(data)); return 4;
    case VT_UI4: case VT_UINT: return SetElementUInt32(item, Read<std::uint32_t>(data));
    case VT_R4: SetReal(item, Read<float>(data)); return 4;
    case VT_I8: case VT_UI8: return SetElementInt64(item, Read<std::int64_t>(data));
    case VT_R8: SetReal(item, Read<double>(data)); return 8;
    case VT_CY: SetReal(item, static_cast<double>(Read<std::int64_t>(data)) * 0.0001); return 8;
    default: return 0;
    }
}

}  // namespace

int SetElementInt64(Value& item, std::int64_t value) {
    SetInteger(item, value);
    return 8;
}

int SetElementUInt32(Value& item, std::uint32_t value) {
    SetInteger(item, static_cast<std::int64_t>(value));
    return 4;
}

// ---- SafeArray -------------------------------------------------------------------------

SafeArray::SafeArray(SAFEARRAY* array) : m_pArray(array) {
    if (array == nullptr) return;
    Check(SafeArrayGetLBound(array, 1, &m_lowerBound));
    Check(SafeArrayGetUBound(array, 1, &m_upperBound));
    Check(SafeArrayGetVartype(array, &m_vartype));
}

SafeArray::~SafeArray() {
    if (m_pData != nullptr) {
        SafeArrayUnaccessData(m_pArray);
        m_pData = nullptr;
    }
    if (m_locks != 0) SafeArrayUnlock(m_pArray);
    if (m_owns) SafeArrayDestroy(m_pArray);
}

void* SafeArray::AccessData() {
    if (m_pData != nullptr) throw ComError(kDataAlreadyAccessed);
    void* data = nullptr;
    Check(SafeArrayAccessData(m_pArray, &data));
    m_pData = data;
    return data;
}

// ---- Value from a variant ----------------------------------------------------------------

namespace {
void InitFromArray(Value& value, SAFEARRAY* array, VARTYPE elementType);

void Init(Value& value, const VARIANT& variant) {
    const VARTYPE vt = variant.vt;
    if (vt & VT_ARRAY) {
        if (vt & VT_BYREF) {
            InitFromArray(value, variant.pparray != nullptr ? *variant.pparray : nullptr,
                          static_cast<VARTYPE>(vt & ~(VT_ARRAY | VT_BYREF)));
        } else {
            InitFromArray(value, variant.parray, static_cast<VARTYPE>(vt & ~VT_ARRAY));
        }
        return;
    }
    if (vt == (VT_BYREF | VT_VARIANT)) {
        if (variant.pvarVal == nullptr) ThrowInvalidType();
        Init(value, *variant.pvarVal);
        return;
    }
    switch (vt) {
    case VT_I1: SetInteger(value, variant.cVal); break;
    case VT_UI1: SetInteger(value, variant.bVal); break;
    case VT_I2: SetInteger(value, variant.iVal); break;
    case VT_BOOL: SetInteger(value, variant.boolVal); break;
    case VT_UI2: SetInteger(value, variant.uiVal); break;
    case VT_I4: SetInteger(value, variant.lVal); break;
    case VT_INT: SetInteger(value, variant.intVal); break;
    case VT_UI4: SetInteger(value, variant.ulVal); break;
    case VT_UINT: SetInteger(value, variant.uintVal); break;
    case VT_I8: SetInteger(value, variant.llVal); break;
    case VT_UI8: SetInteger(value, static_cast<std::int64_t>(variant.ullVal)); break;
    case VT_R4: SetReal(value, variant.fltVal); break;
    case VT_R8: SetReal(value, variant.dblVal); break;
    case VT_CY: SetReal(value, static_cast<double>(variant.cyVal.int64) * 0.0001); break;
    default: ThrowInvalidType();
    }
}

void InitFromArray(Value& value, SAFEARRAY* array, VARTYPE elementType) {
    SafeArray accessor(array);
    const unsigned char* data = static_cast<const unsigned char*>(accessor.AccessData());
    const long count = accessor.GetCount() > 0 ? accessor.GetCount() : 0;
    // Built aside, so a failure leaves this value as it was.
    Value result;
    result.SetType(Value::kVector);
    std::vector<Value>& items = *result.m_pVector;
    if (elementType == VT_VARIANT) {
        const VARIANT* entries = reinterpret_cast<const VARIANT*>(data);
        std::size_t filled = 0;
        for (long i = 0; i < count; ++i)
            if (entries[i].vt != VT_EMPTY) ++filled;
        items.resize(filled);
        std::size_t next = 0;
        for (long i = 0; i < count; ++i)
            if (entries[i].vt != VT_EMPTY) Init(items[next++], entries[i]);
    } else {
        items.resize(static_cast<std::size_t>(count));
        for (Value& item : items) {
            const int width = ReadElement(item, elementType, data);
            if (width == 0) ThrowInvalidType();
            data += width;
        }
    }
    value = std::move(result);
}
}  // namespace

Value ValueFromVariant(const VARIANT& variant) {
    Value value;
    Init(value, variant);
    return value;
}

// ---- Value to a variant -------------------------------------------------------------------

void GetAsVARIANT(const Value& value, VARIANT* variant) {
    switch (value.GetType()) {
    case Value::kInteger:
        // Scripts take no 64-bit integers: beyond 32 bits the number goes as a double.
        if (value.m_nValue >= INT32_MIN && value.m_nValue <= INT32_MAX) {
            variant->vt = VT_I4;
            variant->lVal = static_cast<LONG>(value.m_nValue);
        } else {
            variant->vt = VT_R8;
            variant->dblVal = static_cast<double>(value.m_nValue);
        }
        break;
    case Value::kReal:
        variant->vt = VT_R8;
        variant->dblVal = value.m_fValue;
        break;
    default: throw Error(msgNotScriptNumber, static_cast<const char*>(nullptr));
    }
}

}  // namespace ZEL_CORE_NS

#endif
