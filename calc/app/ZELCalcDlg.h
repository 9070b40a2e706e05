// The full calculator window: tape, input box, result view, keypad, menu
// buttons, registers and memory buttons, and the evaluation road.
#pragma once

#include "Memory.h"
#include "Tape.h"
#include "UserObjectMenuButtons.h"
#include "ValueViews.h"
#include "ZELCalcDlgBase.h"

// "Run": the stored programs, rebuilt every time it opens.
class CProgRunButton : public CMenuButton {
public:
    CProgRunButton();
    int OnClicked() override;

private:
    CMenu m_popup;
};

class CZELCalcDlg : public CZELCalcDlgBase {
public:
    CZELCalcDlg();

    bool IsMinimal() const override { return false; }
    bool IsStopRequested() override { return m_stopRequested || m_endPending; }
    void RefreshValueViews() override;
    UINT GetTemplateId() const override { return IDD_ZELCALC_FULL; }

    enum class Outcome { kNothing, kEvaluated, kFailed };
    // The evaluation road.
    Outcome Evaluate();
    void OnEvaluateCommand();
    void CommitRegisterView();
    void RegisterLine(int index);
    void SelectRegister(int index);

    // The result view shows value; a non-integer in hexadecimal, octal or
    // binary switches the view to decimal first.
    void ShowResult(const APCore::Value& value);
    // For the automation objects.
    ValueView& ResultView() { return m_result; }
    ValueRepresentMenuBtn& ResultRepresentationButton() { return m_resultRepr; }
    Tape& GetTape() { return m_tape; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsBusy() const override { return m_evaluating || m_committing; }

private:
    void BuildLayout();
    void ApplyButtonsFont();
    void StoreResult();
    void MemoryArithmetic(UINT command);
    void ClearRegister();
    void ShowRegister(int index);
    bool OnFullCtrlKey(UINT key);

    Tape m_tape;
    ValueView m_result;
    ValueRepresentMenuBtn m_resultRepr;
    FunctionsMenuButton m_functions;
    CBmpButton m_toMinimal, m_copy, m_paste, m_help;
    CProgRunButton m_run;
    ConstantsMenuButton m_constants;
    EvaluateBtn m_evaluate;
    RegisterView m_registerView;
    ValueRepresentMenuBtn m_registerRepr;
    CFont m_buttonsFont;
    bool m_evaluating = false;
    bool m_stopRequested = false;
    bool m_committing = false;
    bool m_registerUpdating = false;
    bool m_registerChanged = false;
    bool m_registersRead[Memory::kCellCount] = {};
};

MainWindow* CreateCalculatorWindow(int windowMode);
