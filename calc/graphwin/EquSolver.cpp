/*
 * Hosts the visual solver dialog and its plot. Find roots parses the equation twice, once for the
 * double core that draws and once for the arbitrary-precision core, and hands both to VESGraph.
 * Whenever the plot has new samples, VESGraph scans them for candidates, refines in doubles the
 * sign changes it has not examined before, turns each root into an arbitrary-precision value and
 * passes the batch to AddRoots. AddRoots merges the batch into the sorted root list and refills
 * the list box. The examined list lives in the graph and is cleared only by SetEquation, so later
 * views of the same equation do not refine a part twice. While the plot is busy, OK, Cancel and
 * button clicks are ignored.
 */
#include "EquSolver.h"

#include <algorithm>
#include <cstdio>

#include "CoreHosts.h"
#include "Errors.h"
#include "GraphInput.h"
#include "GraphResource.h"
#include "HelpFile.h"
#include "HelperCommands.h"
#include "MainMenu.h"
#include "Persistent.h"
#include "Representation.h"

namespace {

constexpr int kReprButton = 1026;
constexpr int kHelperButton = 1018;

// True for the empty text and for text of only spaces, tabs and line breaks; Find roots then asks
// for an equation instead of parsing.
bool IsBlank(const CString& text) {
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return *p == '\0';
}

// Loads a string resource into a 256-byte buffer: a missing resource leaves the text empty, and a
// longer one is cut to fit.
CString LoadText(UINT id) {
    char text[256] = "";
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return CString(text);
}

}  // namespace

// ---- VESGraph --------------------------------------------------------------------------------

VESGraph::VESGraph(VisualEquSolver* owner, const Persistent& settings)
    : Graph(settings.m_fonts[kFontGraph]), m_owner(owner), m_settings(settings) {}

// Only function 0 is drawn, so every index gets the first solver colour.
COLORREF VESGraph::GetFunctionColor(int) { return m_settings.m_solverColors[0]; }

void VESGraph::OnCursorMoved(double x, double y) { m_owner->ShowCursorPos(x, y); }
void VESGraph::OnCursorLeft() { m_owner->ClearCursorPos(); }
void VESGraph::OnRangesMoved(const Plot::ShownRanges& shown) { m_owner->ShowXRange(shown.xmin, shown.xmax); }

// m_hasEquation is set before the draw so that OnSamplesReady acts on the samples it produces, and
// the examined list is cleared so the new equation is searched over the whole axis.
void VESGraph::SetEquation(const DblCore::ExpressionItem& dbl, const APCore::ExpressionItem& ap) {
    m_ap = ap;
    m_examined.Clear();
    m_hasEquation = true;
    SetFunction(0, dbl);
    Draw();
}

void VESGraph::OnSamplesReady() {
    // After ForgetEquation (a failed Find roots), samples of the old function are not scanned.
    if (!m_hasEquation) return;
    // Stored for EveryPointIsRoot, which FindRoots reads after the draw.
    m_everyPointIsRoot = Plot::EverySampleIsZero(Samples(0));
    if (m_everyPointIsRoot) return;   // no isolated roots to list
    std::vector<Plot::Candidate> candidates;
    Plot::ScanForRoots(Samples(0), Model(), candidates);
    std::vector<Plot::Interval> toRefine;
    // m_found holds the roots of this scan only.
    m_found.clear();
    for (const Plot::Candidate& c : candidates) {
        // Add passes the parts of c still to refine in toRefine, and they are refined at once,
        // before the next candidate.
        m_examined.Add(c, toRefine);   // the list is updated before refining
        for (const Plot::Interval& i : toRefine) Refine(i);
    }
    // The arbitrary-precision values; errors reach whoever started the sampling.
    std::vector<VisualEquSolver::Root> roots;
    roots.reserve(m_found.size());
    // An exact zero is converted as it stands; for a bracket, FindRoot in the arbitrary-precision
    // core solves again over the final [a, b].
    for (const Found& f : m_found)
        roots.push_back({f.x, f.exact ? APCore::Value(f.x) : m_ap.FindRoot(f.a, f.b)});
    m_found.clear();
    // AddRoots does not depend on the batch's order and drops any x it lists already.
    m_owner->AddRoots(roots);
}

void VESGraph::Refine(const Plot::Interval& interval) {
    // RefineRoot reports an evaluation error of this function as kNone instead of throwing.
    Plot::CoreFunction f(Function(0).Item());
    const Plot::Refined r = Plot::RefineRoot(f, interval.lo, interval.hi);
    // kNone adds nothing; an exact zero is stored with a bracket of zero width at its own x.
    if (r.kind == Plot::Refined::kExact)
        m_found.push_back({r.x, true, r.x, r.x});
    else if (r.kind == Plot::Refined::kBracket)
        m_found.push_back({r.x, false, r.a, r.b});
}

// ---- VisualEquSolver -------------------------------------------------------------------------

VisualEquSolver::VisualEquSolver(const GraphServices& services, CWnd* parent)
    : CDialog(IDD_VISUAL_SOLVER, parent),
      m_services(services),
      m_plot(this, services.settings),
      m_helper(&m_equation),
      m_repr(services.settings, this, nullptr, 0, &services.settings.m_reprCodes[kReprWSERoots]) {
    CopyMemoryToDblCore(m_services.settings, m_services.dblEnvironment);
    m_icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
}

BOOL VisualEquSolver::OnInitDialog() {
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    m_equation.SubclassDlgItem(IDC_SOLVER_EQUATION, this);
    m_xmin.SubclassDlgItem(IDC_XMIN, this);
    m_xmax.SubclassDlgItem(IDC_XMAX, this);
    // The X range starts as -10 to 10; Find roots reads it from these fields.
    m_xmin.SetWindowText("-10");
    m_xmax.SetWindowText("10");
    m_list.SubclassDlgItem(IDC_SOLVER_ROOTS, this);

    RECT window;
    GetWindowRect(&window);
    // The dialog's size at creation becomes the smallest size that WM_GETMINMAXINFO allows.
    m_minimum = {window.right - window.left, window.bottom - window.top};
    RECT client, list;
    GetClientRect(&client);
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    // The plot fills the client area below the root list, inset by m_margin at the sides and
    // bottom; WM_SIZE later moves only its right and bottom edges.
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

// The flag is held in the shared settings, so AfterRepresentMenu has to clear it again.
void VisualEquSolver::BeforeRepresentMenu() { m_services.settings.m_nonDecimalBlocked = true; }

void VisualEquSolver::AfterRepresentMenu() {
    m_services.settings.m_nonDecimalBlocked = false;
    FillRootList();
}

// Writes the range that the plot shows back into the X fields, so the next Find roots starts from
// the zoomed or panned view.
void VisualEquSolver::ShowXRange(double xmin, double xmax) { ShowRange(m_xmin, m_xmax, xmin, xmax); }

void VisualEquSolver::ClearCursorPos() {
    SetDlgItemText(IDC_CURSOR_X, "");
    SetDlgItemText(IDC_CURSOR_Y, "");
}

void VisualEquSolver::ShowCursorPos(double x, double y) {
    char text[40];
    std::snprintf(text, sizeof text, "X=%g", x);
    SetDlgItemText(IDC_CURSOR_X, text);
    std::snprintf(text, sizeof text, "Y=%g", y);
    SetDlgItemText(IDC_CURSOR_Y, text);
}

void VisualEquSolver::AddRoots(std::vector<Root>& found) {
    // An empty batch leaves the list as it is and spares a refill.
    if (found.empty()) return;
    // MergeRoots keeps m_roots ascending and unique by x, and empties found.
    Plot::MergeRoots(m_roots, found);
    FillRootList();
}

// Rebuilds the whole list from m_roots in ascending x, each value formatted with the current
// representation code and digit grouping, so list index i is m_roots[i] until the next refill.
void VisualEquSolver::FillRootList() {
    m_list.ResetContent();
    const int code = m_services.settings.m_reprCodes[kReprWSERoots];
    for (const Root& r : m_roots)
        m_list.AddString(Representation::FormatForView(code, r.value, m_services.settings.m_digitGrouping).GetString());
}

// With nothing selected every root is copied, otherwise only the selected ones; they are joined by
// a comma and a space in list order, and an empty list passes on empty text.
void VisualEquSolver::CopyRoots() {
    const int count = m_list.GetCount();
    const int selected = static_cast<int>(m_list.SendMessage(LB_GETSELCOUNT));
    CString text;
    for (int i = 0; i < count; ++i) {
        // LB_GETSEL gives a positive value for a selected item, so both zero and LB_ERR skip the
        // item.
        if (selected > 0 && m_list.SendMessage(LB_GETSEL, i) <= 0) continue;
        if (!text.IsEmpty()) text += ", ";
        text += m_list.GetText(i);
    }
    CopyToClipboardOrReport(text);
}

void VisualEquSolver::FindRoots() {
    // An evaluation error here throws before anything is cleared; after that, a refused range or
    // equation leaves an empty list and no equation.
    const double xmin = EvaluateDouble(GetBalancedInputText(m_xmin).GetString());
    const double xmax = EvaluateDouble(GetBalancedInputText(m_xmax).GetString());
    m_roots.clear();
    m_list.ResetContent();
    m_plot.ForgetEquation();   // a later zoom must not list roots of the old equation
    // Throws when xmin is not below xmax or when the span is too wide; ReportErrors in OnOK shows
    // the message.
    RequireRange(xmin, xmax, IDS_MIN_X_NOT_BELOW_MAX, IDS_X_RANGE_TOO_WIDE);
    const CString text = GetBalancedInputText(m_equation);
    if (IsBlank(text)) {
        // Focus moves to the equation box before the throw, so the user can type there after the
        // message.
        m_equation.SetFocus();
        throw Error(IDS_NO_EQUATION, static_cast<const char*>(nullptr));
    }
    // Both cores parse the same text, and a parse error in either throws before the plot's range
    // or equation changes.
    DblCore::ExpressionItem dbl(DblCore::etList);
    DblCore::Parse(dbl, text.GetString());
    APCore::ExpressionItem ap(APCore::etList);
    APCore::Parse(ap, text.GetString());
    // SetEquation draws at once, so the range has to be in place first.
    m_plot.SetXRange(xmin, xmax);
    m_plot.SetEquation(dbl, ap);
    m_plot.Draw();
    // The flag comes from the scan of the samples drawn above; the plot stays on screen and only
    // the message is added.
    if (m_plot.EveryPointIsRoot()) throw Error(IDS_EVERY_POINT_ROOT, static_cast<const char*>(nullptr));
}

void VisualEquSolver::OnOK() {
    // A click is ignored while sampling runs; any error thrown by FindRoots is reported here
    // instead of leaving the handler.
    if (m_plot.IsBusy()) return;
    ReportErrors([&] { FindRoots(); });
}

void VisualEquSolver::OnCancel() {
    // Closing is refused while the plot is sampling.
    if (m_plot.IsBusy()) return;
    CDialog::OnCancel();
}

BOOL VisualEquSolver::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only button clicks made while the plot is idle are handled here; other notifications, and
    // clicks made during sampling, go to CDialog.
    if (HIWORD(wParam) != BN_CLICKED || m_plot.IsBusy()) return CDialog::OnCommand(wParam, lParam);
    // Helper commands are offered the id first, and a command they handle never reaches the
    // switch.
    if (RunHelperCommand(LOWORD(wParam), this)) return TRUE;
    switch (LOWORD(wParam)) {
    case IDC_SOLVER_COPY: CopyRoots(); return TRUE;
    // Errors from the zoom are reported rather than leaving the message handler.
    case IDC_ZOOM_IN: ReportErrors([&] { m_plot.ZoomIn(); }); return TRUE;
    case IDC_ZOOM_OUT: ReportErrors([&] { m_plot.ZoomOut(); }); return TRUE;
    case IDC_GRAPH_HELP: m_services.help.Show("Using\\EqSolver.htm", m_hWnd); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT VisualEquSolver::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // m_hWnd is tested because WM_SIZE can arrive before OnInitDialog creates the plot;
        // std::max keeps the width and height from going negative when the dialog is small.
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
    case WM_INITMENUPOPUP: {
        // The base handler runs first, then the main-menu states are updated on the popup being
        // opened.
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        UpdateMainMenuStates(m_services.settings, reinterpret_cast<HMENU>(wParam), false);
        return result;
    }
    case WM_GETMINMAXINFO:
        // The minimum track size is the dialog's size at creation, recorded in OnInitDialog.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minimum.cx, m_minimum.cy};
        return 0;
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}
