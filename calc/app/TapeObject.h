// The automation object "Tape": lines and commands of the full window's
// tape, run on the main thread.
#pragma once

#include "AutomationFrame.h"
#include "ZELCalc_h.h"

#include <functional>

class Tape;

class CTape : public AutomationObject<ITape, &IID_ITape, &CLSID_Tape> {
public:
    STDMETHODIMP Separator() override;
    STDMETHODIMP Write(BSTR text) override;
    STDMETHODIMP CopyToClipboard() override;
    STDMETHODIMP Clear() override;
    STDMETHODIMP OpenInNotepad() override;

private:
    // work on the full window's tape; "Tape is unavailable" without one.
    HRESULT OnTape(const std::function<void(Tape&)>& work);
};
