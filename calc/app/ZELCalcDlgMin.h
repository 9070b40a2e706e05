// The one-line calculator window: Enter evaluates the input box and puts
// the result in its place.
#pragma once

#include "ZELCalcDlgBase.h"

class CZELCalcDlgMin : public CZELCalcDlgBase {
public:
    CZELCalcDlgMin() : m_helper(&m_input) {}

    bool IsMinimal() const override { return true; }
    UINT GetTemplateId() const override { return IDD_ZELCALC_MINIMAL; }

    void Evaluate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsBusy() const override { return m_evaluating; }

private:
    CBmpButton m_toFull;
    FormulaInputHelperBtn m_helper;
    bool m_evaluating = false;
};
