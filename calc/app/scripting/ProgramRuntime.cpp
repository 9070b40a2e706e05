#include "ProgramRuntime.h"

#include "DblCoreVariant.h"
#include "NumberReprModes.h"
#include "Persistent.h"
#include "Representation.h"
#include "RuntimeTable.h"

extern Persistent g_settings;

namespace {

// Every failure leaves the method here: an Error with its text, anything else
// as "Unknown Error".
template <typename Body>
HRESULT Guarded(Body body) {
    try {
        body();
        return S_OK;
    } catch (const Error& e) {
        return AtlReportError(CLSID_ProgramRuntime, static_cast<const char*>(e));
    } catch (...) {
        return AtlReportError(CLSID_ProgramRuntime, L"Unknown Error");
    }
}

const unsigned kFormatBufferSize = 2048;

}  // namespace

void* CProgramRuntime::GetInterface(REFIID iid) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IProgramRuntime))
        return static_cast<IProgramRuntime*>(this);
    if (IsEqualIID(iid, IID_ISupportErrorInfo)) return static_cast<ISupportErrorInfo*>(this);
    if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2))
        return static_cast<IProvideClassInfo2*>(this);
    return nullptr;
}

HRESULT CProgramRuntime::CallMath(int dispId, const VARIANT* const* args, VARIANT* result) {
    return Guarded([&] {
        const ScriptRuntime::MathMethod* method = ScriptRuntime::FindMathMethod(dispId);
        if (method == nullptr) throw Error(msgUnexpected, static_cast<const char*>(nullptr));
        DblCore::Value values[ScriptRuntime::kMaxArguments];
        for (int i = method->arity - 1; i >= 0; --i) values[i] = DblCore::ValueFromVariant(*args[i]);
        VARIANT out;
        VariantInit(&out);
        DblCore::GetAsVARIANT(method->Call(values), &out);
        if (result != nullptr) *result = out;
    });
}

STDMETHODIMP CProgramRuntime::Format(VARIANT* value, NumberReprMode mode, VARIANT* text) {
    return Guarded([&] {
        if (value == nullptr) throw Error(msgInvalidValueKind, static_cast<const char*>(nullptr));
        const DblCore::Value number = DblCore::ValueFromVariant(*value);
        // rUnknown and modes outside the table format as rDec.
        const int code = NumberReprModes::ToCode(mode);
        const Representation::Format* format = Representation::Find(code != 0 ? code : Representation::kDecimal);
        char buffer[kFormatBufferSize];
        number.Format(buffer, kFormatBufferSize, format->digits, static_cast<DblCore::Value::FormatMode>(format->mode),
                      g_settings.m_digitGrouping, Representation::IsPolar(code));
        const int length = MultiByteToWideChar(CP_ACP, 0, buffer, -1, nullptr, 0);
        BSTR wide = SysAllocStringLen(nullptr, length > 0 ? static_cast<UINT>(length - 1) : 0u);
        if (wide == nullptr) throw std::bad_alloc();
        if (length > 0) MultiByteToWideChar(CP_ACP, 0, buffer, -1, wide, length);
        if (text == nullptr) {
            SysFreeString(wide);
            return;
        }
        text->vt = VT_BSTR;
        text->bstrVal = wide;
    });
}
