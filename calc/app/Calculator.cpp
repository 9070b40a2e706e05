/*
 * Implements the Calculator automation members. Each member's work runs inside Call, which turns a
 * thrown Error into error information and an HRESULT. Work on windows or the double core's
 * registers goes through RunOnMainThread, and an Error with a resource id is thrown when the
 * needed window is not there. Values pass between VARIANTs and the two cores through the
 * conversion functions.
 */
#include "Calculator.h"

#include "CoreHosts.h"
#include "DblCoreVariant.h"
#include "InputDialog.h"
#include "MainThread.h"
#include "NumberReprModes.h"
#include "ZELCalcDlg.h"
#include "resource.h"

#include "comerror.h"
#include "AppObjects.h"

#include <string>

namespace {

// Marked noreturn, so callers such as FullWindow can use it in place of a return on the failing
// path.
[[noreturn]] void Fail(unsigned int id) { throw Error(id, static_cast<const char*>(nullptr)); }

// The main window that exists now, full or minimal (main thread only).
CZELCalcDlgBase* CurrentWindow() {
    auto* window = dynamic_cast<CZELCalcDlgBase*>(g_pMainWindow);
    // A window object whose HWND is null, because it is not yet created or already destroyed,
    // counts as no window.
    return window != nullptr && window->m_hWnd != nullptr ? window : nullptr;
}

// The full window, or Error failure when the minimal one or none is shown.
CZELCalcDlg& FullWindow(unsigned int failure) {
    auto* window = dynamic_cast<CZELCalcDlg*>(CurrentWindow());
    if (window == nullptr) Fail(failure);
    return *window;
}

// work on the main thread; from another thread without a main window, Error failure.
void OnMainThread(unsigned int failure, const std::function<void()>& work) {
    if (!RunOnMainThread(work)) Fail(failure);
}

}  // namespace

STDMETHODIMP CCalculator::Activate() {
    return Call([] {
        // RunOnMainThread's result is ignored here, so with no main window Activate still reports
        // S_OK and does nothing.
        RunOnMainThread([] {
            if (g_pMainWindow != nullptr) g_pMainWindow->Activate();
        });
    });
}

STDMETHODIMP CCalculator::CreateInputDialog(IDispatch** result) {
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    // The dialog belongs to the caller, in the caller's thread.
    return Call([result] {
        CComObject<CInputDialog>* dialog = nullptr;
        try {
            // bad_alloc becomes an Error with text, so the client gets IDS_NO_INPUT_DIALOG rather
            // than "Unknown Error".
            dialog = new CComObject<CInputDialog>();
        } catch (const std::bad_alloc&) {
            Fail(IDS_NO_INPUT_DIALOG);
        }
        // The new object starts with no references. The AddRef keeps it alive through
        // QueryInterface, and the Release then leaves only the reference QueryInterface handed to
        // the caller, or destroys the object when that call failed.
        dialog->AddRef();
        const HRESULT hr = dialog->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(result));
        dialog->Release();
        if (FAILED(hr)) Fail(IDS_NO_INPUT_DIALOG);
    });
}

HRESULT CCalculator::GetCell(int index, VARIANT* value) {
    if (value == nullptr) return E_POINTER;
    return Call([index, value] {
        OnMainThread(IDS_NO_MAIN_WINDOW, [index, value] { DblCore::GetAsVARIANT(*g_dblEnvironment.GetRegister(index), value); });
    });
}

HRESULT CCalculator::PutCell(int index, const VARIANT& value) {
    return Call([index, &value] {
        // The VARIANT is converted on the caller's thread, so only the register assignment runs on
        // the main thread.
        const DblCore::Value converted = DblCore::ValueFromVariant(value);
        OnMainThread(IDS_NO_MAIN_WINDOW, [index, &converted] { g_dblEnvironment.Assign(index, converted); });
    });
}

STDMETHODIMP CCalculator::get_Input(VARIANT* value) {
    if (value == nullptr) return E_POINTER;
    return Call([value] {
        RunOnMainThread([value] {
            CZELCalcDlgBase* window = CurrentWindow();
            if (window == nullptr) return;   // the variant stays as it was
            DblCore::Value result;
            const CString text = window->m_input.GetWindowText();
            // An empty input box gives a default Value. Otherwise the text is parsed as a list
            // expression and calculated, and its Value part is taken.
            if (!text.IsEmpty()) {
                DblCore::ExpressionItem item(DblCore::etList);
                DblCore::Parse(item, text);
                item.Calculate();
                result = static_cast<const DblCore::Value&>(item);
            }
            DblCore::GetAsVARIANT(result, value);
        });
    });
}

STDMETHODIMP CCalculator::get_InputText(BSTR* text) {
    if (text == nullptr) return E_POINTER;
    return Call([text] {
        RunOnMainThread([text] {
            CZELCalcDlgBase* window = CurrentWindow();
            // With no window, the BSTR out parameter stays as passed and the call still succeeds.
            if (window == nullptr) return;
            *text = AnsiToBstr(window->m_input.GetWindowText().GetString());
        });
    });
}

STDMETHODIMP CCalculator::put_InputText(BSTR text) {
    return Call([text] {
        const std::string ansi = BstrToAnsi(text);
        RunOnMainThread([&ansi] {
            if (CZELCalcDlgBase* window = CurrentWindow()) window->m_input.SetWindowText(ansi.c_str());
        });
    });
}

STDMETHODIMP CCalculator::get_Result(VARIANT* value) {
    if (value == nullptr) return E_POINTER;
    return Call([value] {
        OnMainThread(IDS_FULL_WINDOW_ONLY, [value] {
            DblCore::Value copy;
            // The result view's Value is copied into a double-core Value before it becomes a
            // VARIANT.
            CopyValueToDblCore(FullWindow(IDS_FULL_WINDOW_ONLY).ResultView().GetValue(), copy);
            DblCore::GetAsVARIANT(copy, value);
        });
    });
}

STDMETHODIMP CCalculator::put_Result(VARIANT value) {
    return Call([&value] {
        const DblCore::Value converted = DblCore::ValueFromVariant(value);
        OnMainThread(IDS_FULL_WINDOW_ONLY, [&converted] {
            CZELCalcDlg& window = FullWindow(IDS_FULL_WINDOW_ONLY);
            APCore::Value shown;
            // The reverse path: the VARIANT goes to the double core on the caller's thread, then
            // into the arbitrary-precision core for the result view.
            CopyValueToAPCore(converted, shown);
            window.ShowResult(shown);
        });
    });
}

STDMETHODIMP CCalculator::get_ResultRepresentation(NumberReprMode* mode) {
    if (mode == nullptr) return E_POINTER;
    return Call([mode] {
        OnMainThread(IDS_FULL_WINDOW_ONLY, [mode] {
            const int code = *FullWindow(IDS_FULL_WINDOW_ONLY).ResultView().CodePtr();
            *mode = static_cast<NumberReprMode>(NumberReprModes::FromCode(code));
        });
    });
}

STDMETHODIMP CCalculator::put_ResultRepresentation(NumberReprMode mode) {
    return Call([mode] {
        // ToCode gives 0 for a mode it does not know. That is refused with E_INVALIDARG before any
        // window is touched.
        const int code = NumberReprModes::ToCode(static_cast<int>(mode));
        if (code == 0) throw InvalidArgumentError(IDS_BAD_REPR_MODE);
        OnMainThread(IDS_FULL_WINDOW_ONLY, [code] {
            CZELCalcDlg& window = FullWindow(IDS_FULL_WINDOW_ONLY);
            // As the representation menu does: a value the code cannot show
            // (a real in hexadecimal) is shown in decimal until an integer comes.
            window.ResultView().SetRepresentation(code);
            window.ResultRepresentationButton().UpdateCaption();
        });
    });
}
