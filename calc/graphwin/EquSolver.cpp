#include "EquSolver.h"

#include <algorithm>
#include <cstdio>

#include "CoreHosts.h"
#include "Errors.h"
#include "GraphInput.h"
#include "GraphResource.h"
#include "Persistent.h"
#include "Representation.h"
#include "ZELCalcApp.h"

extern Persistent g_settings;
extern DblCoreEnvironment g_dblEnvironment;

namespace {

constexpr int kReprButton = 1026;
constexpr int kHelperButton = 1018;

CString LoadText(UINT id) {
    char text[256] = "";
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return CString(text);
}

}  // namespace

// ---- VESGraph --------------------------------------------------------------------------------

COLORREF VESGraph::GetFunctionColor(int) { return g_settings.m_solverColors[0]; }

void VESGraph::OnCursorMoved(double x, double y) { m_owner->ShowCursorPos(x, y); }

void VESGraph::SetEquation(const DblCore::ExpressionItem& dbl, const APCore::ExpressionItem& ap) {
    m_ap = ap;
    m_examined.Clear();
    m_hasEquation = true;
    SetFunction(0, dbl);
    Draw();
}

void VESGraph::OnSamplesReady() {
    if (!m_hasEquation) return;
    std::vector<Plot::Candidate> candidates;
    Plot::ScanForRoots(Samples(0), Model(), candidates);
    std::vector<Plot::Interval> toRefine;
    for (const Plot::Candidate& c : candidates) {
        m_examined.Add(c, toRefine);   // the list is updated before refining
        for (const Plot::Interval& i : toRefine) Refine(i);
    }
}

void VESGraph::Refine(const Plot::Interval& interval) {
    Plot::CoreFunction f(Function(0).Item());
    const Plot::Refined r = Plot::RefineRoot(f, interval.lo, interval.hi);
    if (r.kind == Plot::Refined::kExact) {
        m_owner->AddRootAt(r.x);
    } else if (r.kind == Plot::Refined::kBracket) {
        // reported to whoever started the sampling
        m_owner->AddRoot(r.x, m_ap.FindRoot(r.a, r.b));
    }
}

// ---- RootsReprButton -------------------------------------------------------------------------

int RootsReprButton::OnClicked() {
    g_settings.m_nonDecimalBlocked = true;
    const int command = ValueRepresentMenuBtn::OnClicked();
    g_settings.m_nonDecimalBlocked = false;
    m_owner->FillRootList();
    return command;
}

// ---- VisualEquSolver -------------------------------------------------------------------------

VisualEquSolver::VisualEquSolver(CWnd* parent)
    : CDialog(IDD_VISUAL_SOLVER, parent),
      m_plot(this),
      m_helper(&m_equation),
      m_repr(this, &g_settings.m_reprCodes[kReprWSERoots]) {
    CopyMemoryToDblCore(g_settings, g_dblEnvironment);
    m_icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
}

BOOL VisualEquSolver::OnInitDialog() {
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    m_equation.SubclassDlgItem(IDC_SOLVER_EQUATION, this);
    m_xmin.SubclassDlgItem(IDC_XMIN, this);
    m_xmax.SubclassDlgItem(IDC_XMAX, this);
    m_xmin.SetWindowText("-10");
    m_xmax.SetWindowText("10");
    m_list.SubclassDlgItem(IDC_SOLVER_ROOTS, this);

    RECT window;
    GetWindowRect(&window);
    m_minimum = {window.right - window.left, window.bottom - window.top};
    RECT client, list;
    GetClientRect(&client);
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    m_plot.CreatePlot(RECT{m_margin.cx, list.bottom + 5, client.right - m_margin.cx, client.bottom - m_margin.cy}, this,
                      IDC_SOLVER_PLOT);

    m_repr.Attach(kReprButton, this);
    m_helper.Attach(kHelperButton, this);
    m_copy.SubclassDlgItem(IDC_SOLVER_COPY, kBitmapCentre, IDB_GRAPH_COPY, this);
    m_help.SubclassDlgItem(IDC_GRAPH_HELP, kBitmapCentre, IDB_GRAPH_HELP, this);
    m_zoomIn.SubclassDlgItem(IDC_ZOOM_IN, kBitmapCentre, IDB_ZOOM_IN, this);
    m_zoomOut.SubclassDlgItem(IDC_ZOOM_OUT, kBitmapCentre, IDB_ZOOM_OUT, this);
    m_tooltip.Create(this);
    m_tooltip.AddTool(&m_copy, LoadText(IDS_COPY_ROOTS_TIP).GetString());
    m_tooltip.AddTool(&m_zoomIn, LoadText(IDS_ZOOM_IN_TIP).GetString());
    m_tooltip.AddTool(&m_zoomOut, LoadText(IDS_ZOOM_OUT_TIP).GetString());
    m_tooltip.AddTool(&m_help, LoadText(IDS_GRAPH_HELP_TIP).GetString());
    m_tooltip.Activate(TRUE);
    return TRUE;
}

void VisualEquSolver::ShowCursorPos(double x, double y) {
    char text[40];
    std::snprintf(text, sizeof text, "X=%g", x);
    SetDlgItemText(IDC_CURSOR_X, text);
    std::snprintf(text, sizeof text, "Y=%g", y);
    SetDlgItemText(IDC_CURSOR_Y, text);
}

void VisualEquSolver::AddRootAt(double x) { AddRoot(x, APCore::Value(x)); }

void VisualEquSolver::AddRoot(double x, const APCore::Value& value) {
    if (std::any_of(m_roots.begin(), m_roots.end(), [x](const Root& r) { return r.x == x; })) return;
    m_roots.push_back({x, value});
    std::sort(m_roots.begin(), m_roots.end(), [](const Root& a, const Root& b) { return a.x < b.x; });
    FillRootList();
}

void VisualEquSolver::FillRootList() {
    m_list.ResetContent();
    const int code = g_settings.m_reprCodes[kReprWSERoots];
    for (const Root& r : m_roots)
        m_list.AddString(Representation::FormatForView(code, r.value, g_settings.m_digitGrouping).GetString());
}

void VisualEquSolver::CopyRoots() {
    const int count = m_list.GetCount();
    const int selected = static_cast<int>(m_list.SendMessage(LB_GETSELCOUNT));
    CString text;
    for (int i = 0; i < count; ++i) {
        if (selected > 0 && m_list.SendMessage(LB_GETSEL, i) <= 0) continue;
        if (!text.IsEmpty()) text += ", ";
        text += m_list.GetText(i);
    }
    CopyToClipboard(text);
}

void VisualEquSolver::FindRoots() {
    const double xmin = EvaluateDouble(GetBalancedInputText(m_xmin).GetString());
    const double xmax = EvaluateDouble(GetBalancedInputText(m_xmax).GetString());
    m_roots.clear();
    m_list.ResetContent();
    m_plot.ForgetEquation();   // a later zoom must not list roots of the old equation
    if (!(xmin < xmax)) throw Error(IDS_MIN_X_NOT_BELOW_MAX, static_cast<const char*>(nullptr));
    const CString text = GetBalancedInputText(m_equation);
    DblCore::ExpressionItem dbl(DblCore::etList);
    DblCore::Parse(dbl, text.GetString());
    APCore::ExpressionItem ap(APCore::etList);
    APCore::Parse(ap, text.GetString());
    m_plot.SetXRange(xmin, xmax);
    m_plot.SetEquation(dbl, ap);
    m_plot.Draw();
}

void VisualEquSolver::OnOK() {
    if (m_plot.IsBusy()) return;
    ReportErrors([&] { FindRoots(); });
}

void VisualEquSolver::OnCancel() {
    if (m_plot.IsBusy()) return;
    CDialog::OnCancel();
}

BOOL VisualEquSolver::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED || m_plot.IsBusy()) return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_SOLVER_COPY: CopyRoots(); return TRUE;
    case IDC_ZOOM_IN: ReportErrors([&] { m_plot.ZoomIn(); }); return TRUE;
    case IDC_ZOOM_OUT: ReportErrors([&] { m_plot.ZoomOut(); }); return TRUE;
    case IDC_GRAPH_HELP: CZELCalcApp::ShowHelp("Using\\EqSolver.htm", this); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT VisualEquSolver::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (m_plot.m_hWnd) {
            RECT client, r;
            GetClientRect(&client);
            m_plot.GetWindowRect(&r);
            ScreenToClient(&r);
            r.right = std::max(r.left, client.right - m_margin.cx);
            r.bottom = std::max(r.top, client.bottom - m_margin.cy);
            m_plot.MoveWindow(&r, TRUE);
        }
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minimum.cx, m_minimum.cy};
        return 0;
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}
