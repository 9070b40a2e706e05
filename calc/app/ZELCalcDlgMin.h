// The one-line calculator window: Enter evaluates the input box and puts
// the result in its place.
#pragma once

#include "ZELCalcDlgBase.h"

class CZELCalcDlgMin : public CZELCalcDlgBase, private DisplayRoadView {
public:
    CZELCalcDlgMin();

    bool IsMinimal() const override { return true; }
    UINT GetTemplateId() const override { return IDD_ZELCALC_MINIMAL; }

    void Evaluate() { m_road.EvaluateInPlace(); }

protected:
    void InitControls() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsBusy() const override { return m_road.IsBusy(); }

private:
    // An exit or a mode switch asked for during the computation ends the window now.
    bool ComputationEnded() override { return FinishPendingEnd(); }

    CBmpButton m_toFull;
    FormulaInputHelperBtn m_helper;
    EvaluationRoad m_road;
};
