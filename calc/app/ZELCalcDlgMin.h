// The one-line calculator window: Enter evaluates the input box and puts
// the result in its place.
#pragma once

#include "ZELCalcDlgBase.h"

class CZELCalcDlgMin : public CZELCalcDlgBase, private DisplayRoadView {
public:
    CZELCalcDlgMin();

    bool IsMinimal() const override { return true; }
    UINT GetTemplateId() const override { return IDD_ZELCALC_MINIMAL; }
    // No status line here: the caption label warns and its tip says the rest.
    void ShowRunSaveState(const char* notSaved) override;

    void Evaluate() { m_road.EvaluateInPlace(); }

protected:
    void InitControls() override;
    BOOL HandleCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsBusy() const override { return m_road.IsBusy(); }

private:
    // An exit or a mode switch asked for during the computation ends the window now.
    bool ComputationEnded() override { return FinishPendingEnd(); }

    // The caption's tip, a tool of the window: the label lets the pointer through.
    void SetCaptionTip(const char* text);

    CString m_captionTip;
    CBmpButton m_toFull;
    FormulaInputHelperBtn m_helper;
    EvaluationRoad m_road;
};
