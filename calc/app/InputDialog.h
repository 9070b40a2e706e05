// The automation object "InputDialog": a script adds labelled fields, sets
// a title and shows the dialog; after OK every field's value goes into the
// script's global variable of the field's name.
#pragma once

#include "AutomationFrame.h"
#include "InputFields.h"
#include "ZELCalc_h.h"

#include <string>
#include <vector>

class ActiveScriptHost;

class CInputDialog : public AutomationObject<IInputDialog, &IID_IInputDialog, &CLSID_InputDialog> {
public:
    // Remembers the program that runs now: only its variables receive the values.
    CInputDialog();

    STDMETHODIMP DoModal(VARIANT_BOOL* ok) override;
    STDMETHODIMP AddEditBox(BSTR prompt, BSTR destination, VARIANT initialValue) override;
    STDMETHODIMP get_Title(BSTR* title) override;
    STDMETHODIMP put_Title(BSTR title) override;
    STDMETHODIMP AddCheckBox(BSTR prompt, BSTR destination, VARIANT_BOOL initialValue) override;
    STDMETHODIMP AddComboBox(BSTR prompt, BSTR destination, long initialIndex, BSTR alternatives) override;

private:
    InputFields::Field& AddField(InputFields::Kind kind, BSTR prompt, BSTR destination);
    // Each field's value into the creating program's variable of its name.
    void WriteVariables() const;

    std::string m_title;
    std::vector<InputFields::Field> m_fields;
    ActiveScriptHost* m_pCreatorHost;
};
