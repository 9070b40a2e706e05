/*
 * Hosts the function graph dialog, its plot and its grid-settings dialog. Draw applies the X and Y
 * fields and the Y mode to the view, parses up to three formulas into the plot and draws, and only
 * then stores the ranges and mode in the shared settings. The plot reports back through FGGraph,
 * which passes cursor positions and shown ranges to the dialog, and reads its colours, axes, grid
 * and custom steps from the settings. CGraphSettings edits copies of those options, checks each
 * custom grid step against the current plot model, writes them in Apply and has the owner redraw.
 * While the plot is busy, OK, Cancel and button clicks are ignored.
 */
#include "FuncGraph.h"

#include <commdlg.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "CoreHosts.h"
#include "Errors.h"
#include "GraphInput.h"
#include "GraphResource.h"
#include "HelpFile.h"
#include "HelperCommands.h"
#include "Persistent.h"
#include "SmallControls.h"
#include "InputBox.h"

namespace {

// Index i of m_rangeEdit and m_range is the field kRangeIds[i]: 0 and 1 hold the X range, 2 and 3
// the Y range.
const int kRangeIds[4] = {IDC_XMIN, IDC_XMAX, IDC_YMIN, IDC_YMAX};
const int kFormulaIds[3] = {IDC_GRAPH_F1, IDC_GRAPH_F2, IDC_GRAPH_F3};
const int kSwatchIds[3] = {IDC_GRAPH_SWATCH1, IDC_GRAPH_SWATCH2, IDC_GRAPH_SWATCH3};
const int kHelperIds[3] = {IDC_GRAPH_HELPER1, IDC_GRAPH_HELPER2, IDC_GRAPH_HELPER3};
// The Y mode box lists these names in order, and its selection index is used directly as m_yMode
// and compared with the Plot mode values, so the order has to match them.
const char* const kYModeNames[3] = {"Proportional", "Auto", "Custom"};
// Indexes of the per-axis arrays in CGraphSettings.
constexpr int kAxisX = 0, kAxisY = 1;

// Loads a string resource into a 256-byte buffer: a missing resource leaves the text empty, and a
// longer one is cut to fit.
CString LoadText(UINT id) {
    char text[256] = "";
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return CString(text);
}

// Four significant digits, as in the grid-step read-out; for example 0.123456 gives 0.1235.
CString Format4g(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return CString(text);
}

// The plot's lower right corner follows the dialog's client area.
void FitPlot(CWnd& dialog, CWnd& plot, SIZE margin) {
    RECT client, r;
    dialog.GetClientRect(&client);
    plot.GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    r.right = client.right - margin.cx;
    r.bottom = client.bottom - margin.cy;
    // A dialog narrower or shorter than its margins would give a negative size, so the plot
    // collapses to zero width or height instead.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    plot.MoveWindow(&r, TRUE);
}

}  // namespace

// ---- FGGraph ---------------------------------------------------------------------------------

FGGraph::FGGraph(CFuncGraph* owner, const Persistent& settings)
    : Graph(settings.m_fonts[kFontGraph]), m_owner(owner), m_settings(settings) {}

// The code takes the three function colours as consecutive from kGraphFunc1, so indexes 0 to 2
// pick functions 1 to 3.
COLORREF FGGraph::GetFunctionColor(int index) { return m_settings.m_graphColors[kGraphFunc1 + index]; }
COLORREF FGGraph::GetAxisColor() { return m_settings.m_graphColors[kGraphAxis]; }
COLORREF FGGraph::GetGridColor() { return m_settings.m_graphColors[kGraphScale]; }
// A step of 0 means no custom step, as CGraphSettings also reads it.
double FGGraph::GetCustomGridStepX() { return m_settings.CustomGridStepX(); }
double FGGraph::GetCustomGridStepY() { return m_settings.CustomGridStepY(); }
void FGGraph::OnCursorMoved(double x, double y) { m_owner->ShowCursorPos(x, y); }
void FGGraph::OnCursorLeft() { m_owner->ClearCursorPos(); }
void FGGraph::OnRangesMoved(const Plot::ShownRanges& shown) { m_owner->ShowRanges(shown); }
// The dialog shows this range only when the mode is not Custom.
void FGGraph::OnYRangePlotted(double ymin, double ymax) { m_owner->ShowPlottedYRange(ymin, ymax); }
bool FGGraph::DisplayAxes() { return m_settings.m_displayAxes; }
bool FGGraph::DisplayGrid() { return m_settings.m_displayGrid; }

// ---- CFuncGraph ------------------------------------------------------------------------------

CFuncGraph::CFuncGraph(const GraphServices& services, CWnd* parent)
    : CDialog(IDD_FUNCTION_GRAPH, parent), m_services(services), m_plot(this, services.settings) {
    CopyMemoryToDblCore(m_services.settings, m_services.dblEnvironment);
    // The range fields start from the stored texts rather than from numbers, so they show what was
    // typed, expressions included.
    m_range[0] = m_services.settings.m_minX.GetString();
    m_range[1] = m_services.settings.m_maxX.GetString();
    m_range[2] = m_services.settings.m_minY.GetString();
    m_range[3] = m_services.settings.m_maxY.GetString();
    m_yMode = m_services.settings.m_yMode;
    m_icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
}

BOOL CFuncGraph::OnInitDialog() {
    // Filled from m_range, which the constructor set from the settings.
    for (int i = 0; i < 4; ++i) {
        m_rangeEdit[i].SubclassDlgItem(kRangeIds[i], this);
        m_rangeEdit[i].SetWindowText(m_range[i].GetString());
    }
    // The helper buttons are separate members, gathered here so that helper i pairs with formula
    // i.
    FormulaInputHelperBtn* helpers[3] = {&m_helper1, &m_helper2, &m_helper3};
    for (int i = 0; i < 3; ++i) {
        m_formula[i].SubclassDlgItem(kFormulaIds[i], this);
        m_swatch[i].SubclassDlgItem(kSwatchIds[i], this);
        helpers[i]->Attach(kHelperIds[i], this);
    }
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);

    RECT window;
    GetWindowRect(&window);
    // The dialog's size at creation becomes the smallest size that WM_GETMINMAXINFO allows.
    m_minimum = {window.right - window.left, window.bottom - window.top};

    // The plot fills the client area below the third formula, inset by the margin.
    RECT client, f3;
    GetClientRect(&client);
    GetDlgItem(IDC_GRAPH_F3)->GetWindowRect(&f3);
    ScreenToClient(&f3);
    const RECT plot{m_margin.cx, f3.bottom + 5, client.right - m_margin.cx, client.bottom - m_margin.cy};
    m_plot.CreatePlot(plot, this, IDC_GRAPH_PLOT);

    m_zoomIn.SubclassDlgItem(IDC_ZOOM_IN, kBitmapCentre, IDB_ZOOM_IN, this);
    m_zoomOut.SubclassDlgItem(IDC_ZOOM_OUT, kBitmapCentre, IDB_ZOOM_OUT, this);
    m_help.SubclassDlgItem(IDC_GRAPH_HELP, kBitmapCentre, IDB_GRAPH_HELP, this);

    m_yModeBox.SubclassDlgItem(IDC_GRAPH_YMODE, this);
    for (const char* name : kYModeNames) m_yModeBox.AddString(name);
    // The stored mode selects the entry; EnableYRange then enables the Y fields only for Custom.
    m_yModeBox.SetCurSel(m_yMode);
    EnableYRange();

    m_tooltip.Create(this);
    m_tooltip.AddTool(&m_zoomIn, LoadText(IDS_ZOOM_IN_TIP).GetString());
    m_tooltip.AddTool(&m_zoomOut, LoadText(IDS_ZOOM_OUT_TIP).GetString());
    m_tooltip.AddTool(&m_help, LoadText(IDS_GRAPH_HELP_TIP).GetString());
    m_tooltip.Activate(TRUE);
    UpdateColorSwatches();
    return TRUE;
}

void CFuncGraph::ClearCursorPos() {
    SetDlgItemText(IDC_CURSOR_X, "");
    SetDlgItemText(IDC_CURSOR_Y, "");
}

void CFuncGraph::ShowCursorPos(double x, double y) {
    char text[40];
    std::snprintf(text, sizeof text, "X=%g", x);
    SetDlgItemText(IDC_CURSOR_X, text);
    std::snprintf(text, sizeof text, "Y=%g", y);
    SetDlgItemText(IDC_CURSOR_Y, text);
}

void CFuncGraph::ShowRanges(const Plot::ShownRanges& shown) {
    // The X fields always follow the shown view, the Y fields only in Custom mode; the other modes
    // send their plotted Y range through ShowPlottedYRange.
    ShowRange(m_rangeEdit[0], m_rangeEdit[1], shown.xmin, shown.xmax);
    if (shown.yMode == Plot::kYCustom) ShowRange(m_rangeEdit[2], m_rangeEdit[3], shown.ymin, shown.ymax);
    // A step back may restore another mode. Auto turns to Proportional by
    // itself for a steep curve: the choice stays Auto.
    if (shown.yMode == m_yMode || (m_yMode == Plot::kYAuto && shown.yMode == Plot::kYProportional)) return;
    // A restored mode changes the box and which Y fields are enabled, but m_range and the settings
    // stay as they are until the next Draw.
    m_yMode = shown.yMode;
    m_yModeBox.SetCurSel(m_yMode);
    EnableYRange();
}

void CFuncGraph::ShowPlottedYRange(double ymin, double ymax) {
    if (m_yMode != Plot::kYCustom) ShowRange(m_rangeEdit[2], m_rangeEdit[3], ymin, ymax);
}

void CFuncGraph::EnableYRange() {
    m_rangeEdit[2].EnableWindow(m_yMode == Plot::kYCustom);
    m_rangeEdit[3].EnableWindow(m_yMode == Plot::kYCustom);
}

void CFuncGraph::UpdateColorSwatches() {
    for (int i = 0; i < 3; ++i) m_swatch[i].SetBkColor(m_services.settings.m_graphColors[kGraphFunc1 + i]);
}

void CFuncGraph::Redraw() {
    // Called after the settings dialog applies: the swatches take the new function colours and the
    // plot draws its current view without reading the fields again.
    UpdateColorSwatches();
    m_plot.Draw();
}

void CFuncGraph::ApplyRanges() {
    // The texts are read first, so m_range keeps what was typed even if the evaluation below
    // throws; a box with no selection counts as Proportional.
    for (int i = 0; i < 4; ++i) m_range[i] = m_rangeEdit[i].GetWindowText();
    m_yMode = m_yModeBox.GetCurSel() < 0 ? Plot::kYProportional : m_yModeBox.GetCurSel();
    // EvaluateBox and RequireRange throw on bad input, leaving the view and m_rangesApplied as
    // they were.
    const double xmin = EvaluateBox(m_rangeEdit[0]);
    const double xmax = EvaluateBox(m_rangeEdit[1]);
    RequireRange(xmin, xmax, IDS_MIN_X_NOT_BELOW_MAX, IDS_X_RANGE_TOO_WIDE);
    double ymin = 0, ymax = 0;
    // The Y limits are evaluated and checked only in Custom mode; otherwise both go to SetView as
    // 0.
    if (m_yMode == Plot::kYCustom) {
        ymin = EvaluateBox(m_rangeEdit[2]);
        ymax = EvaluateBox(m_rangeEdit[3]);
        RequireRange(ymin, ymax, IDS_MIN_Y_NOT_BELOW_MAX, IDS_Y_RANGE_TOO_WIDE);
    }
    for (int i = 0; i < 4; ++i) m_range[i] = m_rangeEdit[i].GetWindowText();   // with the brackets closed
    m_plot.SetView(xmin, xmax, m_yMode, ymin, ymax);
    // From now on the grid-step queries use the applied view instead of applying the fields again.
    m_rangesApplied = true;
}

double CFuncGraph::GetAutoGridStepX() {
    // The settings dialog asks for this step, possibly before any Draw; applying the fields first
    // gives it a view, and an error from them propagates into the CGraphSettings constructor.
    if (!m_rangesApplied) ApplyRanges();
    return m_plot.AutoGridStepX();
}

double CFuncGraph::GetAutoGridStepY() {
    if (!m_rangesApplied) ApplyRanges();
    return m_plot.AutoGridStepY();
}

void CFuncGraph::Draw() {
    ApplyRanges();
    // The formulas are set from the third to the first; an empty box sets an empty item so that
    // its old curve goes, and a parse error throws before anything is drawn.
    for (int i = 2; i >= 0; --i) {
        const CString text = GetBalancedInputText(m_formula[i]);
        if (text.IsEmpty()) {
            m_plot.SetFunction(i, DblCore::ExpressionItem(DblCore::etEmpty));
        } else {
            DblCore::ExpressionItem item(DblCore::etList);
            DblCore::Parse(item, text.GetString());
            m_plot.SetFunction(i, item);
        }
    }
    m_plot.Draw();
    // The settings are written only after a successful draw, so a refused range or formula is
    // never stored; the Y limits are stored only in Custom mode, so the last custom limits are
    // kept otherwise.
    m_services.settings.m_maxX = m_range[1].GetString();
    m_services.settings.m_minX = m_range[0].GetString();
    m_services.settings.m_yMode = m_yMode;
    if (m_yMode == Plot::kYCustom) {
        m_services.settings.m_maxY = m_range[3].GetString();
        m_services.settings.m_minY = m_range[2].GetString();
    }
    m_services.settings.NoteOptionChanges();   // kept by the background save
}

void CFuncGraph::OnOK() {
    // A click is ignored while sampling runs; any error thrown by Draw is reported here.
    if (m_plot.IsBusy()) return;
    ReportErrors([&] { Draw(); });
}

void CFuncGraph::OnCancel() {
    if (m_plot.IsBusy()) return;   // the sampling below this handler still runs
    CDialog::OnCancel();
}

void CFuncGraph::Save() {
    CString filter = LoadText(IDS_IMAGE_FILTER);
    std::string filters(filter.GetString());
    // The filter resource separates its entries with '|', and the common dialog wants NUL
    // separators; the std::string holds the embedded NULs.
    for (char& c : filters)
        if (c == '|') c = '\0';
    // The file name starts as "Graph", and gif is added when the user types no extension; a
    // cancelled dialog returns without saving.
    char path[MAX_PATH] = "Graph";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filters.c_str();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "gif";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!::GetSaveFileNameA(&ofn)) return;
    CString reason;
    // A failed save is reported with the path and the reason given by SaveImage.
    if (!m_plot.SaveImage(path, &reason)) {
        const CString details = CString(path) + ": " + reason;
        ReportWithLongRuns(Error(IDS_GRAPH_SAVE_FAILED, details.GetString()));
    }
}

void CFuncGraph::RunSettings() {
    CGraphSettings* settings = nullptr;
    // The constructor asks the owner for the automatic steps and may throw; ReportErrors shows the
    // error, settings stays null and no dialog opens.
    ReportErrors([&] { settings = new CGraphSettings(this); });
    if (!settings) return;
    const INT_PTR result = settings->DoModal();
    delete settings;
    // Only OK redraws here; the dialog's own Apply button has redrawn already.
    if (result == IDOK) ReportErrors([&] { Redraw(); });
}

BOOL CFuncGraph::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Handled before the busy test: choosing a mode changes only m_yMode and the Y fields'
    // enabling, and the view follows at the next Draw.
    if (id == IDC_GRAPH_YMODE && code == CBN_SELCHANGE) {
        m_yMode = m_yModeBox.GetCurSel();
        EnableYRange();
        return TRUE;
    }
    // Only button clicks made while the plot is idle are handled here; other notifications go to
    // CDialog.
    if (code != BN_CLICKED || m_plot.IsBusy()) return CDialog::OnCommand(wParam, lParam);
    if (RunHelperCommand(LOWORD(wParam), this)) return TRUE;
    switch (id) {
    case IDC_ZOOM_IN: ReportErrors([&] { m_plot.ZoomIn(); }); return TRUE;
    case IDC_ZOOM_OUT: ReportErrors([&] { m_plot.ZoomOut(); }); return TRUE;
    case IDC_GRAPH_SETTINGS: RunSettings(); return TRUE;
    case IDC_GRAPH_SAVE: Save(); return TRUE;
    case IDC_GRAPH_HELP: m_services.help.Show("Using\\Graph.htm", m_hWnd); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CFuncGraph::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // m_hWnd is tested because WM_SIZE can arrive before OnInitDialog creates the plot.
        if (m_plot.m_hWnd) FitPlot(*this, m_plot, m_margin);
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minimum.cx, m_minimum.cy};
        return 0;
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}

// ---- CGraphSettings --------------------------------------------------------------------------

CGraphSettings::CGraphSettings(CFuncGraph* owner)
    : CDialog(IDD_GRAPH_SETTINGS, owner),
      m_owner(owner),
      m_settings(owner->Settings()),
      m_displayAxes(m_settings.m_displayAxes),
      m_displayGrid(m_settings.m_displayGrid) {
    // The dialog works on copies of the step texts, modes and display flags until Apply writes
    // them back.
    m_stepText[kAxisX] = m_settings.m_customGridStepX.GetString();
    m_stepText[kAxisY] = m_settings.m_customGridStepY.GetString();
    m_stepMode[kAxisX] = m_settings.m_gridStepModeX;
    m_stepMode[kAxisY] = m_settings.m_gridStepModeY;
    // These calls apply the owner's fields, and may throw, when no view has been applied yet.
    m_autoStep[kAxisX] = owner->GetAutoGridStepX();
    m_autoStep[kAxisY] = owner->GetAutoGridStepY();
    // A stored step that gives no step is read as automatic, as the plot reads it.
    m_customStep[kAxisX] = m_settings.CustomGridStepX();
    m_customStep[kAxisY] = m_settings.CustomGridStepY();
    for (int axis : {kAxisX, kAxisY})
        if (m_customStep[axis] == 0) m_stepMode[axis] = 0;
}

BOOL CGraphSettings::OnInitDialog() {
    SetDlgItemText(IDC_STEPX_EDIT, m_stepText[kAxisX].GetString());
    SetDlgItemText(IDC_STEPY_EDIT, m_stepText[kAxisY].GetString());
    ::CheckDlgButton(m_hWnd, IDC_DISPLAY_AXES, m_displayAxes ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_DISPLAY_GRID, m_displayGrid ? BST_CHECKED : BST_UNCHECKED);
    ::CheckRadioButton(m_hWnd, IDC_STEPX_AUTO, IDC_STEPX_CUSTOM, m_stepMode[kAxisX] == 1 ? IDC_STEPX_CUSTOM : IDC_STEPX_AUTO);
    ::CheckRadioButton(m_hWnd, IDC_STEPY_AUTO, IDC_STEPY_CUSTOM, m_stepMode[kAxisY] == 1 ? IDC_STEPY_CUSTOM : IDC_STEPY_AUTO);
    static const int pickerIds[5] = {IDC_PICK_F1, IDC_PICK_F2, IDC_PICK_F3, IDC_PICK_AXIS, IDC_PICK_GRID};
    // Picker i edits colour colorIndex[i]; Apply uses the same table in the same order.
    static const int colorIndex[5] = {kGraphFunc1, kGraphFunc2, kGraphFunc3, kGraphAxis, kGraphScale};
    for (int i = 0; i < 5; ++i) {
        m_pickers[i].SubclassDlgItem(pickerIds[i], this);
        m_pickers[i].SetColor(m_settings.m_graphColors[colorIndex[i]]);
        m_pickers[i].SetOtherButton(true);
        m_pickers[i].SetPaletteMode(false);
        m_pickers[i].SetCellStyle(2);
    }
    EnableControls();
    return TRUE;
}

// The read-out shows the step that is drawn: the custom step when Custom is chosen and the model
// says it fits, otherwise the automatic step found when the dialog opened, and nothing when the
// grid is off.
void CGraphSettings::ShowStep(int axis) {
    const int readOut = axis == kAxisX ? IDC_STEPX_VALUE : IDC_STEPY_VALUE;
    if (!m_displayGrid) {
        SetDlgItemText(readOut, "");
        return;
    }
    const Plot::PlotModel& model = m_owner->Plot().Model();
    const double custom = m_stepMode[axis] == 1 ? m_customStep[axis] : 0;
    const bool fits = axis == kAxisX ? model.GridStepFitsX(custom) : model.GridStepFitsY(custom);
    SetDlgItemText(readOut, Format4g(fits ? custom : m_autoStep[axis]).GetString());   // the step drawn
}

// The radio buttons need the grid on; each edit field and Set button need the grid on and Custom
// chosen. The read-outs are refreshed with every change of these states.
void CGraphSettings::EnableControls() {
    const bool grid = m_displayGrid;
    const bool customX = grid && m_stepMode[kAxisX] == 1, customY = grid && m_stepMode[kAxisY] == 1;
    GetDlgItem(IDC_STEPX_EDIT)->EnableWindow(customX);
    GetDlgItem(IDC_STEPX_SET)->EnableWindow(customX);
    GetDlgItem(IDC_STEPY_EDIT)->EnableWindow(customY);
    GetDlgItem(IDC_STEPY_SET)->EnableWindow(customY);
    for (int id : {IDC_STEPX_AUTO, IDC_STEPX_CUSTOM, IDC_STEPY_AUTO, IDC_STEPY_CUSTOM}) GetDlgItem(id)->EnableWindow(grid);
    ShowStep(kAxisX);
    ShowStep(kAxisY);
}

// Takes the state of every control into the members without checking it; any state of the Auto
// button but checked counts as Custom.
void CGraphSettings::ReadControls() {
    m_displayAxes = ::IsDlgButtonChecked(m_hWnd, IDC_DISPLAY_AXES) == BST_CHECKED;
    m_displayGrid = ::IsDlgButtonChecked(m_hWnd, IDC_DISPLAY_GRID) == BST_CHECKED;
    m_stepMode[kAxisX] = ::IsDlgButtonChecked(m_hWnd, IDC_STEPX_AUTO) == BST_CHECKED ? 0 : 1;
    m_stepMode[kAxisY] = ::IsDlgButtonChecked(m_hWnd, IDC_STEPY_AUTO) == BST_CHECKED ? 0 : 1;
    m_stepText[kAxisX] = GetDlgItemText(IDC_STEPX_EDIT);
    m_stepText[kAxisY] = GetDlgItemText(IDC_STEPY_EDIT);
}

// An empty text in Custom mode is accepted as the automatic step and stores 0. Otherwise the text
// is evaluated, and a step that is not positive and finite, or that the model finds too small for
// the current view, is refused; an evaluation error gives its own message as the reason. On
// success m_customStep holds the step for ShowStep.
bool CGraphSettings::CheckStep(int axis, CString& reason) {
    // A field the user cannot reach (no grid, or automatic) is not held against the rest.
    if (!m_displayGrid || m_stepMode[axis] != 1) return true;
    if (m_stepText[axis].IsEmpty()) {   // no custom step: the automatic one
        m_customStep[axis] = 0;
        return true;
    }
    try {
        const double step = EvaluateDouble(m_stepText[axis].GetString());
        // !(step > 0) also refuses NaN, for which every comparison is false.
        if (!(step > 0) || !std::isfinite(step)) {
            reason = LoadText(IDS_GRID_STEP_NOT_POSITIVE);
            return false;
        }
        const Plot::PlotModel& model = m_owner->Plot().Model();
        if (!(axis == kAxisX ? model.GridStepFitsX(step) : model.GridStepFitsY(step))) {
            reason = LoadText(IDS_GRID_STEP_TOO_SMALL);
            return false;
        }
        m_customStep[axis] = step;
        return true;
    } catch (const Error& e) {
        reason = static_cast<const char*>(e);
    }
    return false;
}

// After the message, focus and a full selection go to the refused field so it can be typed again.
void CGraphSettings::RefuseStep(int axis, const CString& reason) {
    Error::Report(reason.GetString(), ZEL_MB_ICONERROR);
    CWnd* edit = GetDlgItem(axis == kAxisX ? IDC_STEPX_EDIT : IDC_STEPY_EDIT);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
}

// Colours and display flags are always stored; a step text and its mode only for an axis whose
// check passed, so a refused step keeps the stored one.
void CGraphSettings::Apply(const bool stepUsable[2]) {
    static const int colorIndex[5] = {kGraphFunc1, kGraphFunc2, kGraphFunc3, kGraphAxis, kGraphScale};
    for (int i = 0; i < 5; ++i) m_settings.m_graphColors[colorIndex[i]] = m_pickers[i].GetColor();
    m_settings.m_displayAxes = m_displayAxes;
    m_settings.m_displayGrid = m_displayGrid;
    if (stepUsable[kAxisX]) {
        m_settings.m_customGridStepX = m_stepText[kAxisX].GetString();
        m_settings.m_gridStepModeX = m_stepMode[kAxisX];
    }
    if (stepUsable[kAxisY]) {
        m_settings.m_customGridStepY = m_stepText[kAxisY].GetString();
        m_settings.m_gridStepModeY = m_stepMode[kAxisY];
    }
    m_settings.NoteOptionChanges();   // kept by the background save
}

void CGraphSettings::OnOK() {
    // Checks X, then Y, and stops at the first refusal, leaving the dialog open with nothing
    // applied.
    ReadControls();
    CString reason;
    for (int axis : {kAxisX, kAxisY})
        if (!CheckStep(axis, reason)) {
            RefuseStep(axis, reason);
            return;
        }
    const bool usable[2] = {true, true};
    Apply(usable);
    EndDialog(IDOK);
}

BOOL CGraphSettings::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_SETTINGS_APPLY: {
        // The other changes are drawn; a refused step is shown afterwards.
        ReadControls();
        CString reason[2];
        // Both axes are checked without stopping at the first refusal, so each usable step is
        // applied on its own.
        const bool usable[2] = {CheckStep(kAxisX, reason[kAxisX]), CheckStep(kAxisY, reason[kAxisY])};
        Apply(usable);
        ReportErrors([&] { m_owner->Redraw(); });
        for (int axis : {kAxisX, kAxisY})
            if (!usable[axis]) {
                RefuseStep(axis, reason[axis]);
                break;
            }
        return TRUE;
    }
    case IDC_STEPX_AUTO: case IDC_STEPX_CUSTOM:
        // The comparison stores 1 for Custom and 0 for Auto, the values m_stepMode holds
        // elsewhere.
        m_stepMode[kAxisX] = LOWORD(wParam) == IDC_STEPX_CUSTOM;
        EnableControls();
        return TRUE;
    case IDC_STEPY_AUTO: case IDC_STEPY_CUSTOM:
        m_stepMode[kAxisY] = LOWORD(wParam) == IDC_STEPY_CUSTOM;
        EnableControls();
        return TRUE;
    case IDC_DISPLAY_GRID:
        // Turning the grid on or off changes which controls are enabled and blanks or refills the
        // read-outs.
        m_displayGrid = ::IsDlgButtonChecked(m_hWnd, IDC_DISPLAY_GRID) == BST_CHECKED;
        EnableControls();
        return TRUE;
    case IDC_STEPX_SET: case IDC_STEPY_SET: {
        // Set checks one axis's text without applying it, using the mode from the last click: a
        // good step shows in the read-out, and a bad one is refused.
        const int axis = LOWORD(wParam) == IDC_STEPX_SET ? kAxisX : kAxisY;
        m_stepText[axis] = GetDlgItemText(axis == kAxisX ? IDC_STEPX_EDIT : IDC_STEPY_EDIT);
        CString reason;
        if (CheckStep(axis, reason))
            ShowStep(axis);
        else
            RefuseStep(axis, reason);
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
