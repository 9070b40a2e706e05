/*
 * Provides a small IDispatch object that gives each NumberReprMode name as a read-only constant.
 * GetIDsOfNames maps a name in kNames to its index plus kFirstConstant, comparing with or without
 * case. Invoke turns such an id back into the mode and returns it as a VT_I4. The object has no
 * type information, counts its own references and deletes itself when the count reaches zero.
 */
#include "ReprModeConstants.h"

#include "NumberReprModes.h"

#include <cwctype>

namespace {

// The enumeration's names; a name's index is its value.
const char* const kNames[] = {
    "rScn1", "rScn2", "rScn3", "rScn4", "rScn5", "rScn6", "rScn7", "rScn8", "rScn12", "rScn16", "rScn20",
    "rScn30", "rFix0", "rFix1", "rFix2", "rFix3", "rFix4", "rFix5", "rFix6", "rFix7", "rFix8", "rFix12",
    "rFix16", "rFix20", "rFix30", "rHex", "rOct", "rBin", "rDec", "rDMS", "rUnknown",
};
// Ties the table to the enumeration, so an index into kNames can be used as the mode value from 0
// to kUnknown.
static_assert(sizeof kNames / sizeof kNames[0] == NumberReprModes::kUnknown + 1, "one name a value");

// The dispatch id of a mode's name is the mode plus this.
const DISPID kFirstConstant = 1;

// Lowers both sides with towlower unless caseSensitive is set, reading the narrow name as unsigned
// char. The names match only if both strings end together: "rhex" matches "rHex" without case, but
// "rHe" does not, because the loop stops with 'x' still left in the name.
bool SameName(const wchar_t* wide, const char* name, bool caseSensitive) {
    for (; *wide != 0 && *name != 0; ++wide, ++name) {
        const wchar_t a = caseSensitive ? *wide : static_cast<wchar_t>(std::towlower(*wide));
        const wchar_t b = caseSensitive ? static_cast<wchar_t>(*name)
                                        : static_cast<wchar_t>(std::towlower(static_cast<unsigned char>(*name)));
        if (a != b) return false;
    }
    return *wide == 0 && *name == 0;
}

class ReprModeConstants : public IDispatch {
public:
    // The reference count starts at 1, so the creator owns the first reference and must release
    // it.
    explicit ReprModeConstants(bool caseSensitive) : m_caseSensitive(caseSensitive) {}
    virtual ~ReprModeConstants() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // Only IUnknown and IDispatch are answered, and both give the same pointer.
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0) delete this;
        return static_cast<ULONG>(refs);
    }

    // A count of 0 says there is no type information; GetTypeInfo below always fails.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return DISP_E_BADINDEX;
    }
    // Only the first name (i == 0) can match a mode. Any further names, such as argument names,
    // get DISPID_UNKNOWN and make the call return DISP_E_UNKNOWNNAME, while ids[0] keeps its
    // match. For example, "rDec" is index 28, so its id is 29.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (names == nullptr || ids == nullptr) return E_POINTER;
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            for (int mode = 0; mode <= NumberReprModes::kUnknown; ++mode)
                if (i == 0 && SameName(names[i], kNames[mode], m_caseSensitive))
                    ids[i] = kFirstConstant + mode;
            if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        // This undoes the offset from GetIDsOfNames: id 29 becomes mode 28.
        const int mode = static_cast<int>(id - kFirstConstant);
        if (mode < 0 || mode > NumberReprModes::kUnknown) return DISP_E_MEMBERNOTFOUND;
        // A property get or a method call is accepted; a property put is refused, so the names act
        // as constants.
        if ((flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) == 0) return DISP_E_MEMBERNOTFOUND;
        // Any argument is refused.
        if (params != nullptr && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
        if (result != nullptr) {
            VariantInit(result);
            result->vt = VT_I4;
            result->lVal = mode;
        }
        return S_OK;
    }

private:
    volatile LONG m_refs = 1;
    bool m_caseSensitive;
};

}  // namespace

IDispatch* CreateReprModeConstants(bool caseSensitive) { return new ReprModeConstants(caseSensitive); }
