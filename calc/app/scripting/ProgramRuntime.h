// The script math runtime ("ZELCalc.ProgramRuntime"): the double core's
// special functions and distributions, and number formatting, as methods
// that programs call as global functions. Keeps no state.
#pragma once

#include "AutomationFrame.h"
#include "ZELCalc_h.h"

class CProgramRuntime : public AutomationObject<IProgramRuntime, &IID_IProgramRuntime, &CLSID_ProgramRuntime> {
public:

    STDMETHODIMP Format(VARIANT* value, NumberReprMode mode, VARIANT* text) override;

// One method a row of the table; each converts its arguments and calls the row's function.
#define ZEL_RUNTIME_METHOD1(id, name, a1, fn) \
    STDMETHODIMP name(VARIANT x1, VARIANT* result) override { \
        const VARIANT* args[] = {&x1}; \
        return CallMath(id, args, result); \
    }
#define ZEL_RUNTIME_METHOD2(id, name, a1, a2, fn) \
    STDMETHODIMP name(VARIANT x1, VARIANT x2, VARIANT* result) override { \
        const VARIANT* args[] = {&x1, &x2}; \
        return CallMath(id, args, result); \
    }
#define ZEL_RUNTIME_METHOD3(id, name, a1, a2, a3, fn) \
    STDMETHODIMP name(VARIANT x1, VARIANT x2, VARIANT x3, VARIANT* result) override { \
        const VARIANT* args[] = {&x1, &x2, &x3}; \
        return CallMath(id, args, result); \
    }
#define ZEL_RUNTIME_METHOD4(id, name, a1, a2, a3, a4, fn) \
    STDMETHODIMP name(VARIANT x1, VARIANT x2, VARIANT x3, VARIANT x4, VARIANT* result) override { \
        const VARIANT* args[] = {&x1, &x2, &x3, &x4}; \
        return CallMath(id, args, result); \
    }
#include "RuntimeMethods.def"
#undef ZEL_RUNTIME_METHOD1
#undef ZEL_RUNTIME_METHOD2
#undef ZEL_RUNTIME_METHOD3
#undef ZEL_RUNTIME_METHOD4

private:
    // args in the method's order; converted last first. On failure the
    // result is untouched and the error information set.
    static HRESULT CallMath(int dispId, const VARIANT* const* args, VARIANT* result);
};
