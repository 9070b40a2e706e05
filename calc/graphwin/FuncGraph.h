// The function graph dialog (up to three functions of x) and its settings
// dialog; colours, display switches and grid steps live in the settings.
#pragma once

#include "ColorPicker.h"
#include "Graph.h"
#include "GraphServices.h"
#include "OwnerDrawButton.h"
#include "InputBox.h"
#include "SmallControls.h"

class CFuncGraph;

// The plot of the function graph: its looks come from the settings.
class FGGraph : public Graph {
public:
    FGGraph(CFuncGraph* owner, const Persistent& settings);
    COLORREF GetFunctionColor(int index) override;
    COLORREF GetAxisColor() override;
    COLORREF GetGridColor() override;
    double GetCustomGridStepX() override;
    double GetCustomGridStepY() override;
    void OnCursorMoved(double x, double y) override;
    void OnCursorLeft() override;
    void OnRangesMoved(const Plot::ShownRanges& shown) override;
    void OnYRangePlotted(double ymin, double ymax) override;
    bool DisplayAxes() override;
    bool DisplayGrid() override;

private:
    CFuncGraph* m_owner;
    const Persistent& m_settings;
};

class CFuncGraph : public CDialog {
public:
    explicit CFuncGraph(const GraphServices& services, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;   // Draw: the dialog stays open
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void ShowCursorPos(double x, double y);
    void ClearCursorPos();
    // The fields and the Y mode as the plot now shows them.
    void ShowRanges(const Plot::ShownRanges& shown);
    // Outside Custom the greyed Y fields show the range plotted.
    void ShowPlottedYRange(double ymin, double ymax);
    void Redraw();
    double GetAutoGridStepX();
    double GetAutoGridStepY();
    Graph& Plot() { return m_plot; }
    Persistent& Settings() { return m_services.settings; }

private:
    void ApplyRanges();
    void Draw();
    void Save();
    void RunSettings();
    void EnableYRange();
    void UpdateColorSwatches();
    void OnSize();

    GraphServices m_services;
    CBmpButton m_zoomIn, m_zoomOut, m_help;
    FGGraph m_plot;
    SIZE m_margin = {5, 5};
    SIZE m_minimum = {0, 0};
    CToolTipCtrl m_tooltip;
    bool m_rangesApplied = false;
    CString m_range[4];   // X min, X max, Y min, Y max
    int m_yMode;
    FormulaInputBox m_formula[3];
    FormulaInputHelperBtn m_helper1{&m_formula[0]}, m_helper2{&m_formula[1]}, m_helper3{&m_formula[2]};
    LineJoiningEdit m_rangeEdit[4];
    CAdvStatic m_swatch[3];
    CComboBox m_yModeBox;
    HICON m_icon;
};

class CGraphSettings : public CDialog {
public:
    explicit CGraphSettings(CFuncGraph* owner);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The step an axis has in the dialog: true when it is automatic or its
    // text gives a number above 0 whose lines stay apart over the view
    // shown; else false with the reason.
    bool CheckStep(int axis, CString& reason);
    // Shows why the step is refused and selects its field.
    void RefuseStep(int axis, const CString& reason);
    void ShowStep(int axis);
    void EnableControls();
    void ReadControls();
    // Writes the dialog into the settings; an axis whose step is refused
    // keeps its stored step.
    void Apply(const bool stepUsable[2]);

    CFuncGraph* m_owner;
    Persistent& m_settings;
    CColorPicker m_pickers[5];
    bool m_displayAxes, m_displayGrid;
    CString m_stepText[2];
    int m_stepMode[2];
    double m_autoStep[2] = {1, 1};
    double m_customStep[2] = {0, 0};
};

