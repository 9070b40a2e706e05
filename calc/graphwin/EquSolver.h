// The visual equation solver: finds the real roots of 0 = f(x) on an X range
// from the plotted samples, refines them in doubles and reports each in the
// arbitrary-precision core; zooming and panning add the roots shown.
#pragma once

#include <vector>

#include "APCore.h"
#include "Graph.h"
#include "GraphServices.h"
#include "InputBox.h"
#include "RootSearch.h"
#include "ValueViews.h"

class VisualEquSolver;

class VESGraph : public Graph {
public:
    VESGraph(VisualEquSolver* owner, const Persistent& settings);

    // Both parses of one equation: the plot samples the double one.
    void SetEquation(const DblCore::ExpressionItem& dbl, const APCore::ExpressionItem& ap);
    // No equation until the next SetEquation (a failed Find roots).
    void ForgetEquation() { m_hasEquation = false; }
    // The last scan found the equation 0 at every defined sample.
    bool EveryPointIsRoot() const { return m_everyPointIsRoot; }

    COLORREF GetFunctionColor(int) override;
    COLORREF GetAxisColor() override { return 0x666666; }
    COLORREF GetGridColor() override { return 0xFAE6E6; }
    double GetCustomGridStepX() override { return 0; }
    double GetCustomGridStepY() override { return 0; }
    void OnCursorMoved(double x, double y) override;
    void OnCursorLeft() override;
    void OnSamplesReady() override;
    void OnRangesMoved(const Plot::ShownRanges& shown) override;

private:
    void Refine(const Plot::Interval& interval);

    struct Found {
        double x;
        bool exact;
        double a, b;   // the final bracket when not exact
    };

    VisualEquSolver* m_owner;
    const Persistent& m_settings;
    Plot::ExaminedList m_examined;
    APCore::ExpressionItem m_ap;
    bool m_hasEquation = false;
    bool m_everyPointIsRoot = false;
    std::vector<Found> m_found;   // roots of the running scan
};

class VisualEquSolver : public CDialog, public DialogWithValueRepresentMenuBtn {
public:
    explicit VisualEquSolver(const GraphServices& services, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;   // Find roots: the dialog stays open
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Only decimal forms are offered for the roots; the list follows a new code.
    void BeforeRepresentMenu() override;
    void AfterRepresentMenu() override;

    void ShowCursorPos(double x, double y);
    void ClearCursorPos();
    void ShowXRange(double xmin, double xmax);
    struct Root {
        double x;
        APCore::Value value;
    };
    // Adds the roots of one scan (any order; an x already listed is dropped)
    // and fills the list once.
    void AddRoots(std::vector<Root>& found);
    void FillRootList();
    void CopyRoots();

private:
    void FindRoots();

    GraphServices m_services;
    VESGraph m_plot;
    SIZE m_margin = {5, 5};
    SIZE m_minimum = {0, 0};
    FormulaInputBox m_equation;
    FormulaInputHelperBtn m_helper;
    LineJoiningEdit m_xmin, m_xmax;
    CListBox m_list;
    std::vector<Root> m_roots;   // ascending x, unique x
    ValueRepresentMenuBtnEx m_repr;
    CBmpButton m_copy, m_help, m_zoomIn, m_zoomOut;
    CToolTipCtrl m_tooltip;
    HICON m_icon;
};
