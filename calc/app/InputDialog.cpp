#include "InputDialog.h"

#include "AnsiText.h"
#include "DblCoreVariant.h"
#include "InputDialogDlg.h"
#include "MainThread.h"
#include "ZELCalcDlgBase.h"
#include "comerror.h"
#include "resource.h"
#include "scripting/ScriptHost.h"

CInputDialog::CInputDialog() : m_pCreatorHost(GetCurrentScriptHost()) {}

InputFields::Field& CInputDialog::AddField(InputFields::Kind kind, BSTR prompt, BSTR destination) {
    InputFields::Field field;
    field.kind = kind;
    field.prompt = BstrToAnsi(prompt);
    field.destination = BstrToAnsi(destination);
    m_fields.push_back(std::move(field));
    return m_fields.back();
}

STDMETHODIMP CInputDialog::AddEditBox(BSTR prompt, BSTR destination, VARIANT initialValue) {
    return Call([&] {
        // The field stays (at 0) when its first value is refused.
        InputFields::Field& field = AddField(InputFields::kEditBox, prompt, destination);
        field.value = DblCore::ValueFromVariant(initialValue);
    });
}

STDMETHODIMP CInputDialog::AddCheckBox(BSTR prompt, BSTR destination, VARIANT_BOOL initialValue) {
    return Call([&] {
        AddField(InputFields::kCheckBox, prompt, destination).value = DblCore::Value(initialValue != VARIANT_FALSE ? 1 : 0);
    });
}

STDMETHODIMP CInputDialog::AddComboBox(BSTR prompt, BSTR destination, long initialIndex, BSTR alternatives) {
    return Call([&] {
        InputFields::Field& field = AddField(InputFields::kComboBox, prompt, destination);
        field.value = DblCore::Value(initialIndex);
        field.alternatives = InputFields::SplitAlternatives(BstrToAnsi(alternatives));
    });
}

STDMETHODIMP CInputDialog::get_Title(BSTR* title) {
    if (title == nullptr) return E_POINTER;
    return Call([&] { *title = AnsiToBstr(m_title.c_str()); });
}

STDMETHODIMP CInputDialog::put_Title(BSTR title) {
    return Call([&] { m_title = BstrToAnsi(title); });
}

STDMETHODIMP CInputDialog::DoModal(VARIANT_BOOL* ok) {
    if (ok == nullptr) return E_POINTER;
    return Call([&] {
        *ok = VARIANT_FALSE;
        // Only the program that made the object can receive its values: an
        // outside client (or a program that has ended) is refused before
        // the user types anything.
        if (m_pCreatorHost == nullptr || GetCurrentScriptHost() != m_pCreatorHost)
            throw Error(IDS_INPUT_DIALOG_NEEDS_PROGRAM, static_cast<const char*>(nullptr));
        // Owned by the calculator's main window when the program runs in its
        // thread, else by the window that started the program.
        CZELCalcDlgBase* mainWindow = nullptr;
        HWND owner = nullptr;
        if (IsMainThread()) {
            mainWindow = dynamic_cast<CZELCalcDlgBase*>(g_pMainWindow);
            if (mainWindow != nullptr && mainWindow->m_hWnd == nullptr) mainWindow = nullptr;
            if (mainWindow != nullptr) owner = mainWindow->m_hWnd;
        } else {
            owner = m_pCreatorHost->DialogOwner();
        }
        CInputDialogDlg dialog(m_fields, m_title, owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
        const INT_PTR result = mainWindow != nullptr ? mainWindow->RunModal(dialog) : dialog.DoModal();
        if (result != IDOK) return;
        *ok = VARIANT_TRUE;
        WriteVariables();
    });
}

void CInputDialog::WriteVariables() const {
    // No program of the creator's runs (an outside client, or its program has
    // ended): there is nobody to receive the values.
    ActiveScriptHost* host = GetCurrentScriptHost();
    if (host == nullptr || host != m_pCreatorHost) return;
    for (const InputFields::Field& field : m_fields) {
        VARIANT value;
        ::VariantInit(&value);
        DblCore::GetAsVARIANT(field.value, &value);
        const std::u16string name = AnsiToWide(field.destination);
        const HRESULT hr = host->SetScriptVariable(reinterpret_cast<const wchar_t*>(name.c_str()), value);
        ::VariantClear(&value);
        if (FAILED(hr)) throw ComError(hr);
    }
}
