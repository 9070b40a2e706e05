// The automation object "Calculator" (one object for every client). Here it
// only brings the running window to the front; the rest of its interface
// answers E_NOTIMPL until the automation objects are built.
#pragma once

#include "ZELCalc_h.h"
#include "atlbase.h"

class CCalculator : public IDispatchImpl<ICalculator, &IID_ICalculator> {
public:
    virtual ~CCalculator() = default;
    void* GetInterface(REFIID iid);

    STDMETHODIMP Activate() override;
    STDMETHODIMP CreateInputDialog(IDispatch** result) override { return E_NOTIMPL; }
    STDMETHODIMP get_A(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_A(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_B(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_B(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_C(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_C(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_D(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_D(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_E(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_E(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_F(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_F(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_G(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_G(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_H(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_H(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_Input(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP get_InputText(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP put_InputText(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_Result(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP put_Result(VARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP get_ResultRepresentation(NumberReprMode*) override { return E_NOTIMPL; }
    STDMETHODIMP put_ResultRepresentation(NumberReprMode) override { return E_NOTIMPL; }
};
