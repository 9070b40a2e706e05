// Formula boxes: FormulaInputBox inserts digits, operators and calls at the
// caret or around the selection; Display is the main windows' input box
// (Enter evaluates, Esc leaves, "@" types the degree sign, its own font);
// EvaluateBtn is "=", reading Stop while an evaluation runs;
// FormulaInputHelperBtn offers functions and constants for a formula box.
#pragma once

#include "DragEdit.h"
#include "EvaluationRoad.h"
#include "FormulaEditing.h"
#include "OwnerDrawButton.h"

#include <windows.h>

class Persistent;

class FormulaInputBox : public CDragEdit {
public:
    void InsertChar(char c);
    void InsertText(const char* text, int length = -1);
    void InsertFunction(const char* name);
    void WrapInParentheses();
    void Backspace();
    void SelectAll() { SetSel(0, -1); }
    void CaretToEnd();

    bool m_changed = false;   // the text differs from what was last evaluated

protected:
    FormulaEdit Read() const;
    void Write(const FormulaEdit& edit);
};

class Display : public FormulaInputBox {
public:
    explicit Display(const Persistent& settings) : m_settings(settings) {}
    void SetMinimal(bool minimal);
    const LOGFONTA& GetLogFont() const;
    void ApplyFont();
    void ReapplyFont() { ApplyFont(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const Persistent& m_settings;
    CFont m_font;
    bool m_minimal = false;
    int m_savedStart = 0, m_savedEnd = 0;
};

class EvaluateBtn : public CButton {
public:
    void StartRunning();
    void StopRunning();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_running = false;
    bool m_phase = false;
};

// The input box's side of the evaluation road, shared by the main windows;
// failures are shown in a message box.
class DisplayRoadView : public RoadView {
public:
    explicit DisplayRoadView(Display& box) : m_box(box) {}
    CStringA InputText() override { return m_box.GetWindowText(); }
    void SetInputText(const CStringA& text) override { m_box.SetWindowText(text.GetString()); }
    void SelectInput(int start, int end) override { m_box.SetSel(start, end); }
    bool IsInputChanged() override { return m_box.m_changed; }
    void SetInputChanged(bool changed) override { m_box.m_changed = changed; }
    void Report(const Error& error) override;

protected:
    Display& m_box;
};

// The text of a box with its brackets closed (written back when completed).
// A ")" without "(" is selected and Error "Unexpected ')'" raised.
CString GetBalancedInputText(CEdit& box);

class FormulaInputHelperBtn : public CMenuButton {
public:
    explicit FormulaInputHelperBtn(FormulaInputBox* target) : m_pTarget(target) {}
    BOOL Attach(UINT id, CWnd* parent);
    int OnClicked() override;

private:
    FormulaInputBox* m_pTarget;
};
