// The full calculator window: tape, input box, result view, keypad, menu
// buttons, registers and memory buttons, and the evaluation road.
#pragma once

#include "EvaluationRoad.h"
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

class CZELCalcDlg : public CZELCalcDlgBase, private DisplayRoadView {
public:
    CZELCalcDlg();

    bool IsMinimal() const override { return false; }
    bool IsStopRequested() override { return m_road.IsStopRequested() || m_endPending; }
    void RefreshValueViews() override;
    UINT GetTemplateId() const override { return IDD_ZELCALC_FULL; }
    void ShowRunSaveState(const char* notSaved) override { SetDlgItemText(IDC_STATUS, notSaved); }

    // "=", Enter, Ctrl+R; while a program runs they stop it.
    void OnEvaluateCommand();
    void SelectRegister(int index);

    // The result view shows value; a value the Result code cannot show
    // switches the code to decimal first.
    void ShowResult(const APCore::Value& value) { m_road.ShowResult(value); }
    // For the automation objects.
    ValueView& ResultView() { return m_result; }
    ValueRepresentMenuBtn& ResultRepresentationButton() { return m_resultRepr; }
    Tape& GetTape() { return m_tape; }

protected:
    void InitControls() override;
    BOOL HandleCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsBusy() const override { return m_road.IsBusy(); }
    // A typed register value is taken before the window ends.
    bool CommitPendingEdits() override { return m_road.CommitRegisterView(); }
    bool HasPendingEdits() const override { return m_road.IsRegisterEdited(); }
    // While a program runs, "=" is its Stop button.
    void ShowProgramState(bool running) override;

private:
    // RoadView: what the road shows in this window.
    void InputDone() override { m_input.CaretToEnd(); }
    void ComputationStarted() override { m_evaluate.StartRunning(); }
    bool ComputationEnded() override;
    void DisplayResult(const APCore::Value& value) override { m_result.SetValue(value); }
    APCore::Value ShownResult() override { return m_result.GetValue(); }
    void ResultCodeChanged() override { m_resultRepr.UpdateCaption(); }
    CStringA RegisterText() override { return m_registerView.GetWindowText(); }
    void SetRegisterText(const CStringA& text) override { m_registerView.SetWindowText(text.GetString()); }
    void SelectRegisterText(int start, int end) override { m_registerView.SetSel(start, end); }
    void ShowRegister(int index) override;
    void AddTapeLine(const CStringA& line) override { m_tape.AddLine(line.GetString(), true); }
    bool AskDiscardRegisterEdit(int index, const Error& failure) override;

    void BuildLayout();
    void ApplyButtonsFont();
    void AfterMemoryCommand();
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
    EvaluationRoad m_road;
};

MainWindow* CreateCalculatorWindow(int windowMode);
