// The double core's Value from and to automation variants and safe arrays
// (Windows build of ZELCalcDblCore only). Strings, dates, objects and empty
// values are refused; one-dimensional arrays become vectors, read in one pass
// in storage order with the vector sized once. An array is read only as the
// element type and width it records itself, and nesting (references and
// arrays in arrays) is bounded, so a caller's variant cannot make the reader
// leave the array's data or recurse without end.
#include "CoreConfig.h"

#include "Values.h"
#include "variant/SafeArray.h"

#include <cstring>

namespace ZEL_CORE_NS {

namespace {

const unsigned kMsgInvalidValueType = msgInvalidValueKind;   // "Invalid value type"
const HRESULT kDataAlreadyAccessed = 1359;   // the number itself, as the accessor has always raised it
const int kMaxNesting = 64;                  // references and arrays within one another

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
    case VT_I8: return SetElementInt64(item, Read<std::int64_t>(data));
    case VT_UI8: return SetElementUInt64(item, Read<std::uint64_t>(data));
    case VT_R8: SetReal(item, Read<double>(data)); return 8;
    case VT_CY: SetReal(item, static_cast<double>(Read<std::int64_t>(data)) * 0.0001); return 8;
    default: return 0;
    }
}

// The width of one element of a typed array; 0 for a type no array holds.
unsigned ElementWidth(VARTYPE type) {
    switch (type) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_BOOL: case VT_UI2: return 2;
    case VT_I4: case VT_INT: case VT_UI4: case VT_UINT: case VT_R4: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: return 8;
    case VT_VARIANT: return sizeof(VARIANT);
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

int SetElementUInt64(Value& item, std::uint64_t value) {
    // From 2^63 up no integer holds it: the nearest real, never a negative integer.
    if (value > static_cast<std::uint64_t>(INT64_MAX)) SetReal(item, static_cast<double>(value));
    else SetInteger(item, static_cast<std::int64_t>(value));
    return 8;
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
void InitFromArray(Value& value, SAFEARRAY* array, VARTYPE elementType, int depth);

// depth counts the references and arrays passed on the way here.
void Init(Value& value, const VARIANT& variant, int depth) {
    const VARTYPE vt = variant.vt;
    if ((vt & (VT_ARRAY | VT_BYREF)) != 0 && ++depth > kMaxNesting) ThrowInvalidType();
    if (vt & VT_ARRAY) {
        if (vt & VT_BYREF) {
            InitFromArray(value, variant.pparray != nullptr ? *variant.pparray : nullptr,
                          static_cast<VARTYPE>(vt & ~(VT_ARRAY | VT_BYREF)), depth);
        } else {
            InitFromArray(value, variant.parray, static_cast<VARTYPE>(vt & ~VT_ARRAY), depth);
        }
        return;
    }
    if (vt == (VT_BYREF | VT_VARIANT)) {
        if (variant.pvarVal == nullptr) ThrowInvalidType();
        Init(value, *variant.pvarVal, depth);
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
    case VT_UI8: SetElementUInt64(value, variant.ullVal); break;
    case VT_R4: SetReal(value, variant.fltVal); break;
    case VT_R8: SetReal(value, variant.dblVal); break;
    case VT_CY: SetReal(value, static_cast<double>(variant.cyVal.int64) * 0.0001); break;
    default: ThrowInvalidType();
    }
}

void InitFromArray(Value& value, SAFEARRAY* array, VARTYPE elementType, int depth) {
    SafeArray accessor(array);
    // The array must hold what the variant says, one element of the expected
    // width after another, in one dimension.
    const unsigned width = ElementWidth(elementType);
    if (array != nullptr &&
        (width == 0 || accessor.GetVartype() != elementType || SafeArrayGetElemsize(array) != width ||
         SafeArrayGetDim(array) != 1))
        ThrowInvalidType();
    const unsigned char* data = static_cast<const unsigned char*>(accessor.AccessData());
    const long count = accessor.GetCount() > 0 ? accessor.GetCount() : 0;
    if (static_cast<ULONG>(count) != array->rgsabound[0].cElements) ThrowInvalidType();   // bounds that wrapped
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
            if (entries[i].vt != VT_EMPTY) Init(items[next++], entries[i], depth);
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
    Init(value, variant, 0);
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
