// The automation object "Calculator" (one object for every outside client,
// a new one for every program run): the main window's input box, the full
// window's result view and its representation, the double core's memory
// cells A to H, and input dialogs. Every member that touches the windows or
// the cells runs on the main thread.
#pragma once

#include "AutomationFrame.h"
#include "ZELCalc_h.h"

class CCalculator : public AutomationObject<ICalculator, &IID_ICalculator, &CLSID_Calculator> {
public:
    STDMETHODIMP Activate() override;
    STDMETHODIMP CreateInputDialog(IDispatch** result) override;
    STDMETHODIMP get_A(VARIANT* value) override { return GetCell(0, value); }
    STDMETHODIMP put_A(VARIANT value) override { return PutCell(0, value); }
    STDMETHODIMP get_B(VARIANT* value) override { return GetCell(1, value); }
    STDMETHODIMP put_B(VARIANT value) override { return PutCell(1, value); }
    STDMETHODIMP get_C(VARIANT* value) override { return GetCell(2, value); }
    STDMETHODIMP put_C(VARIANT value) override { return PutCell(2, value); }
    STDMETHODIMP get_D(VARIANT* value) override { return GetCell(3, value); }
    STDMETHODIMP put_D(VARIANT value) override { return PutCell(3, value); }
    STDMETHODIMP get_E(VARIANT* value) override { return GetCell(4, value); }
    STDMETHODIMP put_E(VARIANT value) override { return PutCell(4, value); }
    STDMETHODIMP get_F(VARIANT* value) override { return GetCell(5, value); }
    STDMETHODIMP put_F(VARIANT value) override { return PutCell(5, value); }
    STDMETHODIMP get_G(VARIANT* value) override { return GetCell(6, value); }
    STDMETHODIMP put_G(VARIANT value) override { return PutCell(6, value); }
    STDMETHODIMP get_H(VARIANT* value) override { return GetCell(7, value); }
    STDMETHODIMP put_H(VARIANT value) override { return PutCell(7, value); }
    STDMETHODIMP get_Input(VARIANT* value) override;
    STDMETHODIMP get_InputText(BSTR* text) override;
    STDMETHODIMP put_InputText(BSTR text) override;
    STDMETHODIMP get_Result(VARIANT* value) override;
    STDMETHODIMP put_Result(VARIANT value) override;
    STDMETHODIMP get_ResultRepresentation(NumberReprMode* mode) override;
    STDMETHODIMP put_ResultRepresentation(NumberReprMode mode) override;

private:
    // Cells 0 to 7 of the double core: registers a, b, c, d, f, g, h and p.
    HRESULT GetCell(int index, VARIANT* value);
    HRESULT PutCell(int index, const VARIANT& value);
};
