/*
 * Implements the shared call path of the script math runtime and its Format method. Each method
 * that the table generates passes pointers to its VARIANT arguments to CallMath. CallMath finds
 * the math method by dispatch id, converts the arguments to core values, calls the method and
 * converts the value back to a VARIANT. Format converts one value and writes it as text in the
 * chosen representation. Both bodies run as lambdas inside AutomationCall or Call, so any thrown
 * Error leaves through those wrappers.
 */
#include "ProgramRuntime.h"

#include "DblCoreVariant.h"
#include "NumberReprModes.h"
#include "Persistent.h"
#include "Representation.h"
#include "RuntimeTable.h"
#include "AppObjects.h"

namespace {

// The size of the local buffer in Format, also passed to Value::Format as the limit of its output.
const unsigned kFormatBufferSize = 2048;

}  // namespace

HRESULT CProgramRuntime::CallMath(int dispId, const VARIANT* const* args, VARIANT* result) {
    return AutomationCall(CLSID_ProgramRuntime, [&] {
        const ScriptRuntime::MathMethod* method = ScriptRuntime::FindMathMethod(dispId);
        // A dispatch id with no row in the math table ends the call before any argument is read.
        if (method == nullptr) throw Error(msgUnexpected, static_cast<const char*>(nullptr));
        DblCore::Value values[ScriptRuntime::kMaxArguments];
        // Only the first arity entries of args are read, so args must hold at least that many
        // pointers; kMaxArguments bounds the local array.
        for (int i = method->arity - 1; i >= 0; --i) values[i] = DblCore::ValueFromVariant(*args[i]);
        VARIANT out;
        VariantInit(&out);
        DblCore::GetAsVARIANT(method->Call(values), &out);
        // The result is written only after every conversion has succeeded, so a throw leaves
        // *result as it was; a null result discards the value.
        if (result != nullptr) *result = out;
    });
}

STDMETHODIMP CProgramRuntime::Format(VARIANT* value, NumberReprMode mode, VARIANT* text) {
    return Call([&] {
        if (value == nullptr) throw Error(msgInvalidValueKind, static_cast<const char*>(nullptr));
        const DblCore::Value number = DblCore::ValueFromVariant(*value);
        // rUnknown and modes outside the table format as rDec.
        const int code = NumberReprModes::ToCode(mode);
        // A code of 0 falls back to the decimal format. IsPolar below still gets the original
        // code, not the fallback.
        const Representation::Format* format = Representation::Find(code != 0 ? code : Representation::kDecimal);
        char buffer[kFormatBufferSize];
        number.Format(buffer, kFormatBufferSize, format->digits, static_cast<DblCore::Value::FormatMode>(format->mode),
                      g_settings.m_digitGrouping, Representation::IsPolar(code));
        // With a null text the number is still formatted, but nothing is returned.
        if (text == nullptr) return;
        text->bstrVal = AnsiToBstr(buffer);
        text->vt = VT_BSTR;
    });
}
