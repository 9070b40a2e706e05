/*
 * Draws up to three functions of x into an off-screen bitmap and turns mouse input into view
 * changes on the Plot::PlotModel. Each function is sampled once per pixel column into m_samples.
 * Draw then paints the grid, axes and curves, and reports new ranges, the automatic Y range and
 * the pointer position through the virtual hooks. A press in an edge zone pans, repeated by the
 * timer; a press inside drags a rubber band that zooms on release; a right click steps back
 * through the view history. The m_busy counter (BusyScope) makes redraw, zoom and mouse requests
 * return at once while sampling runs, and a resize that arrives meanwhile is posted again
 * afterwards. Errors on mouse and timer paths go through Guarded, which calls ReportErrors.
 */
#include "Graph.h"

#include <windowsx.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "Errors.h"
#include "GraphInput.h"
#include "GraphResource.h"
#include "GridLabels.h"
#include "PlotImage.h"
#include "ximage.h"

namespace {

const char kGraphClass[] = "ZELGraphPlot";
constexpr UINT_PTR kPanTimer = 0;
constexpr UINT kPanPeriod = 500;        // ms between repeated pans
// The timer runs from WM_CREATE to WM_DESTROY, not from the press. The first repeated pan
// therefore comes at the first tick more than 1000 ms after the press, between 1000 and 1500 ms
// later, and then every 500 ms.
constexpr DWORD kPanRepeatDelay = 1000;  // ms held before pans repeat

// GetClassInfoA succeeds once the class exists, so creating several plots registers it only once.
void RegisterPlotClass() {
    WNDCLASSA wc = {};
    if (::GetClassInfoA(AfxGetInstanceHandle(), kGraphClass, &wc)) return;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kGraphClass;
    ::RegisterClassA(&wc);
}

// The program's cursor, else the system's of the same meaning.
HCURSOR LoadPlotCursor(UINT id, LPCWSTR fallback) {
    HCURSOR c = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    return c ? c : ::LoadCursorW(nullptr, fallback);
}

// Selects a pen or font for a scope and puts the previous object back.
class GdiObjectSelector {
public:
    // If SelectObject fails, m_old is null and the destructor restores nothing.
    GdiObjectSelector(CDC& dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc.m_hDC, object)) {}
    ~GdiObjectSelector() {
        if (m_old) ::SelectObject(m_dc.m_hDC, m_old);
    }
private:
    CDC& m_dc;
    HGDIOBJ m_old;
};

// The system's text for an error code, without its line break.
CString SystemMessage(DWORD code) {
    char text[512] = "";
    // If FormatMessageA fails it returns 0, so the text falls back to "system error N". Otherwise
    // trailing CR, LF, spaces and dots are cut, so "Access is denied.\r\n" becomes "Access is
    // denied".
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                               sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ' || text[n - 1] == '.')) --n;
    text[n] = '\0';
    if (n == 0) std::snprintf(text, sizeof text, "system error %lu", static_cast<unsigned long>(code));
    return CString(text);
}

// Why an image could not be written: the encoder tells no reason, so a
// trial open gives the system's for the file itself (a missing folder, a
// read-only file, no access).
CString SaveFailure(const char* path, bool existed) {
    // OPEN_ALWAYS creates a missing file, so a successful probe of a new path leaves an empty file
    // behind. Share mode 0 also fails when another process holds the file open.
    HANDLE probe = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return SystemMessage(::GetLastError());
    ::CloseHandle(probe);
    if (!existed) ::DeleteFileA(path);   // no empty file left behind
    // The file could be opened for writing, so the failure is put on the encoder.
    return CString("the image could not be encoded");
}

CString Label(double v, double step) { return CString(Plot::GridLabel(v, step).c_str()); }

// The palette index of each pixel of the w x h picture in dc, top row first
// (copied once into a 32-bit section: far quicker than a GetPixel each).
bool ReadIndexes(HDC dc, int w, int h, const Plot::PlotPalette& palette, std::vector<std::uint8_t>& out) {
    // The caller sizes out to w*h. With a negative height, index row*w + column matches out's
    // layout.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;   // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) return false;
    HDC copy = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(copy, section);
    const bool ok = ::BitBlt(copy, 0, 0, w, h, dc, 0, 0, SRCCOPY) != 0;
    ::GdiFlush();
    const std::uint32_t* px = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; ok && i < out.size(); ++i) {
        const std::uint32_t p = px[i];   // 0x00RRGGBB
        // A COLORREF keeps red in its low byte, so the channels are reordered through RGB before
        // the palette lookup.
        out[i] = palette.IndexOf(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    ::SelectObject(copy, old);
    ::DeleteDC(copy);
    ::DeleteObject(section);
    // If the BitBlt fails the loop does nothing and false is returned, while the section and DC
    // are still freed.
    return ok;
}

}  // namespace

Graph::BusyScope::~BusyScope() {
    // Only when the outermost scope ends is a deferred size posted. It runs later from the message
    // loop, after the sampling call stack has unwound. The window may already be gone, so m_hWnd
    // is checked.
    if (--m_g.m_busy == 0 && m_g.m_sizePending && m_g.m_hWnd) {
        m_g.m_sizePending = false;
        m_g.PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(m_g.m_pendingCx, m_g.m_pendingCy));
    }
}

Graph::Graph(const LOGFONTA& labelFont) {
    // m_cursors is indexed by Plot::Zone, one cursor per zone.
    m_cursors[Plot::kZoneInside] = LoadPlotCursor(IDC_PLOT_INSIDE, IDC_CROSS);
    m_cursors[Plot::kZoneTop] = LoadPlotCursor(IDC_PLOT_TOP, IDC_SIZENS);
    m_cursors[Plot::kZoneBottom] = LoadPlotCursor(IDC_PLOT_BOTTOM, IDC_SIZENS);
    m_cursors[Plot::kZoneLeft] = LoadPlotCursor(IDC_PLOT_LEFT, IDC_SIZEWE);
    m_cursors[Plot::kZoneRight] = LoadPlotCursor(IDC_PLOT_RIGHT, IDC_SIZEWE);
    m_labelFont.CreateFontIndirect(&labelFont);
}

Graph::~Graph() {
    if (m_hWnd) DestroyWindow();
}

BOOL Graph::CreatePlot(const RECT& rect, CWnd* parent, UINT id) {
    RegisterPlotClass();
    return CreateEx(0, kGraphClass, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void Graph::SetView(double xmin, double xmax, int yMode, double ymin, double ymax) {
    // m_shown is set here so the next Draw does not echo the owner's own change back through
    // OnRangesMoved.
    m_model.SetView(xmin, xmax, yMode, ymin, ymax);
    m_shown = m_model.Shown();   // as the owner's fields give it
    Measure();
}

void Graph::SetXRange(double xmin, double xmax) {
    m_model.SetXRange(xmin, xmax);
    m_shown = m_model.Shown();
    Measure();
}

void Graph::Measure() {
    RECT client{};
    // Before the window exists the model is measured as 0 x 0.
    if (m_hWnd) GetClientRect(&client);
    m_model.Measure(client.right, client.bottom);
}

void Graph::SetFunction(int index, const DblCore::ExpressionItem& item) {
    m_functions[index] = Plot::CoreFunction(item);
    // Until a function has been set, Sample and the curve drawing in Draw do nothing.
    m_ready = true;
    Sample(index);
}

void Graph::Sample(int index) {
    if (!m_ready) return;
    BusyScope busy(*this);
    std::vector<double>& samples = m_samples[index];
    // An empty function gets sampleCount undefined samples and leaves the Y range alone.
    if (m_functions[index].IsEmpty()) {
        samples.assign(static_cast<std::size_t>(m_model.sampleCount), Plot::kUndefined);
        return;
    }
    Plot::SampleFunction(m_model, m_functions[index], samples);
    m_model.UpdateYRange();
    // OnSamplesReady follows only function 0.
    if (index == 0) OnSamplesReady();
}

void Graph::ResampleAll() {
    // Going from the last index down samples function 0 last, so OnSamplesReady comes after all
    // three are done.
    for (int i = kFunctionCount - 1; i >= 0; --i) Sample(i);
}

void Graph::Refresh() {
    if (IsBusy()) return;
    Measure();
    ResampleAll();
    // This runs even when every function is empty and Sample never updated the range.
    m_model.UpdateYRange();
    Draw();
}

template <typename F>
void Graph::Guarded(F&& f) {
    // While busy the call is dropped, not queued.
    if (!IsBusy()) ReportErrors(std::forward<F>(f));
}

void Graph::ZoomIn() {
    if (IsBusy()) return;
    m_model.ZoomIn();
    Refresh();
}

void Graph::ZoomOut() {
    if (IsBusy()) return;
    m_model.ZoomOut();
    Refresh();
}

// ---- drawing ---------------------------------------------------------------------------------

void Graph::Draw() {
    // No memory DC exists before the first size, so nothing is drawn.
    if (!m_memDC.m_hDC) return;
    m_memDC.FillSolidRect(0, 0, m_model.plotWidth, m_model.plotHeight, 0xFFFFFF);
    // A failing custom step is held here so axes and curves are still drawn.
    std::exception_ptr stepError;
    if (m_ready) {
        if (DisplayGrid()) DrawGrid(m_memDC, stepError);
        if (DisplayAxes()) DrawAxes(m_memDC);
        // Drawing downward from index 2 puts function 0 on top.
        for (int i = kFunctionCount - 1; i >= 0; --i)
            if (!m_functions[i].IsEmpty()) DrawCurve(m_memDC, i);
    }
    Invalidate(FALSE);
    // Only changes made by the plot itself differ from m_shown, because SetView and SetXRange
    // update it.
    if (m_model.Shown() != m_shown) {
        m_shown = m_model.Shown();
        OnRangesMoved(m_shown);
    }
    // In Custom mode, or with nothing to draw, the told flag is cleared so a later automatic draw
    // reports its range again. Otherwise the owner hears only of changes.
    if (m_model.yMode == Plot::kYCustom || !m_ready) {
        m_plottedYTold = false;
    } else if (!m_plottedYTold || m_model.PlottedYMin() != m_plottedYMin || m_model.PlottedYMax() != m_plottedYMax) {
        m_plottedYMin = m_model.PlottedYMin();
        m_plottedYMax = m_model.PlottedYMax();
        m_plottedYTold = true;
        OnYRangePlotted(m_plottedYMin, m_plottedYMax);
    }
    // The read-out follows the new view under a pointer that has not moved;
    // a pointer elsewhere (on Draw, say) points at nothing here.
    if (m_pointerSeen && IsPointerOver()) {
        OnCursorMoved(m_model.ColumnToX(m_pointerX), m_model.RowToY(m_pointerY));
    } else if (m_pointerSeen) {
        m_pointerSeen = false;
        OnCursorLeft();
    }
    if (stepError) std::rethrow_exception(stepError);   // reported once the rest is drawn
}

void Graph::DrawGrid(CDC& dc, std::exception_ptr& stepError) {
    // A custom step that fails to evaluate: the automatic one meanwhile.
    double customX = 0, customY = 0;
    // If the X step throws, the Y step is not asked and both stay 0.
    try {
        customX = GetCustomGridStepX();
        customY = GetCustomGridStepY();
    } catch (...) {
        stepError = std::current_exception();
    }
    const double stepX = m_model.GridStepX(customX);
    const double stepY = m_model.GridStepY(customY);
    CPen pen(PS_SOLID, 1, GetGridColor());
    GdiObjectSelector penScope(dc, pen.m_hObject);
    GdiObjectSelector fontScope(dc, m_labelFont.m_hObject);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(0);
    const bool axes = DisplayAxes();
    const int w = m_model.plotWidth, h = m_model.plotHeight;
    // The height of "0" serves as the label height, and its width is the gap for the X labels.
    const CSize digit = dc.GetTextExtent(CString("0"));
    const int textHeight = digit.cy;
    std::vector<double> values;
    // Labels with the digits their step needs; one that would run into the
    // label before it is left out.
    Plot::GridValues(m_model.RowToY(h), m_model.RowToY(0), stepY, values);
    Plot::LabelSpacer yLabels(0);
    for (double y : values) {
        const int row = m_model.YToRow(y).row;
        // A value within 1e-10 of zero lies under the axis when axes are shown. It gets no grid
        // line and is labelled "0", so a value such as 1e-17 is not printed.
        const bool onAxis = std::fabs(y) <= 1e-10 && axes;
        if (!onAxis) {
            dc.MoveTo(0, row);
            dc.LineTo(w, row);
        }
        const int top = row + Plot::kLabelOffset;
        // Y labels that would reach the X labels along the top, or overlap the previous Y label,
        // are skipped.
        if (Plot::YLabelClearsXLabels(row, textHeight) && yLabels.Take(top, top + textHeight))
            dc.TextOut(Plot::kLabelOffset, top, onAxis ? CString("0") : Label(y, stepY));
    }
    Plot::GridValues(m_model.view.xmin, m_model.view.xmax, stepX, values);
    Plot::LabelSpacer xLabels(digit.cx);
    for (double x : values) {
        const int column = m_model.XToColumn(x);
        const bool onAxis = std::fabs(x) <= 1e-10 && axes;
        if (!onAxis) {
            dc.MoveTo(column, 0);
            dc.LineTo(column, h);
        }
        const CString label = onAxis ? CString("0") : Label(x, stepX);
        const int left = column + Plot::kLabelOffset;
        // X labels sit on the top row.
        if (xLabels.Take(left, left + dc.GetTextExtent(label).cx)) dc.TextOut(left, 0, label);
    }
}

void Graph::DrawAxes(CDC& dc) {
    CPen pen(PS_SOLID, 1, GetAxisColor());
    GdiObjectSelector penScope(dc, pen.m_hObject);
    const Plot::RowOf zeroRow = m_model.YToRow(0);
    // The horizontal axis is drawn only if y = 0 lies in the view; the vertical one only if column
    // x = 0 is in 0..plotWidth.
    if (zeroRow.visible) {
        dc.MoveTo(0, zeroRow.row);
        dc.LineTo(m_model.plotWidth, zeroRow.row);
    }
    const int zeroColumn = m_model.XToColumn(0);
    if (zeroColumn >= 0 && zeroColumn <= m_model.plotWidth) {
        dc.MoveTo(zeroColumn, 0);
        dc.LineTo(zeroColumn, m_model.plotHeight);
    }
}

void Graph::DrawCurve(CDC& dc, int index) {
    // Curves use a 2-pixel pen, grid and axes 1 pixel.
    CPen pen(PS_SOLID, 2, GetFunctionColor(index));
    GdiObjectSelector penScope(dc, pen.m_hObject);
    const std::vector<double>& s = m_samples[index];
    Plot::RowOf previous{-1, false, false};
    for (int c = 0; c < static_cast<int>(s.size()); ++c) {
        const Plot::RowOf here = m_model.YToRow(s[c]);
        if (c == 0) {
            if (here.defined) dc.MoveTo(0, here.row);
        } else if (here.defined && !previous.defined) {
            dc.MoveTo(c, here.row);
        } else if (here.defined) {
            // A segment is drawn when either end is visible, and GDI clips the part outside.
            // Between two points both off the view the pen only moves.
            if (here.visible || previous.visible)
                dc.LineTo(c, here.row);
            else
                dc.MoveTo(c, here.row);
        }
        previous = here;
    }
}

void Graph::DrawOverlay(CDC* paintDC) {
    // The band is drawn on the paint DC over the copied bitmap, so the memory picture stays
    // untouched.
    if (!m_band) return;
    CPen pen(PS_DOT, 1, 0);
    GdiObjectSelector penScope(*paintDC, pen.m_hObject);
    paintDC->MoveTo(m_bandX0, m_bandY0);
    paintDC->LineTo(m_bandX1, m_bandY0);
    paintDC->LineTo(m_bandX1, m_bandY1);
    paintDC->LineTo(m_bandX0, m_bandY1);
    paintDC->LineTo(m_bandX0, m_bandY0);
}

// ---- image -----------------------------------------------------------------------------------

bool Graph::SaveImage(const char* path, CString* reason) {
    const int w = m_model.plotWidth, h = m_model.plotHeight;
    if (!m_memDC.m_hDC || w <= 0 || h <= 0) {
        if (reason) *reason = "nothing is plotted";
        return false;
    }
    // This is recorded before writing so SaveFailure deletes only a file that the save itself
    // created.
    const bool existed = ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
    HCURSOR old = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const Plot::PlotPalette palette(GetAxisColor(), GetGridColor(), GetFunctionColor(0), GetFunctionColor(1),
                                    GetFunctionColor(2));
    // The count is taken in size_t so w*h cannot overflow int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
    bool ok = ReadIndexes(m_memDC.m_hDC, w, h, palette, pixels);
    CxImage image;
    // The image has 8 bits per pixel with a row stride of w bytes, matching the index layout from
    // ReadIndexes.
    ok = ok && image.CreateFromArray(pixels.data(), w, h, 8, w, false);
    for (int k = 0; k < Plot::kPaletteSize; ++k) {
        const COLORREF c = palette.colors[k];
        image.SetPaletteColor(static_cast<std::uint8_t>(k), GetRValue(c), GetGValue(c), GetBValue(c));
    }
    // ImageFormatOfPath's result indexes this list in the order GIF, PNG, BMP.
    static const std::uint32_t kFormats[] = {CXIMAGE_FORMAT_GIF, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP};
    ok = ok && image.Save(path, kFormats[Plot::ImageFormatOfPath(path)]);
    ::SetCursor(old);
    if (!ok && reason) *reason = SaveFailure(path, existed);
    return ok;
}

// ---- messages --------------------------------------------------------------------------------

void Graph::OnSize(int cx, int cy) {
    // Sampling writes m_samples and the model while busy, so they cannot be resized now. Only the
    // last pending size is kept.
    if (IsBusy()) {   // the samples are being written: resize afterwards
        m_sizePending = true;
        m_pendingCx = cx;
        m_pendingCy = cy;
        return;
    }
    CMemDCWnd::OnSize(cx, cy);
    // Each sample vector gets one undefined sample per column; a negative width counts as 0.
    for (std::vector<double>& s : m_samples) s.assign(static_cast<std::size_t>(cx > 0 ? cx : 0), Plot::kUndefined);
    m_model.Resize(cx, cy);
    Guarded([&] { Refresh(); });
}

void Graph::PanStep() {
    // Samples are taken again only when the model reports that the view moved.
    if (m_model.PanStep(m_zone)) ResampleAll();
    Draw();
}

Plot::Zone Graph::ZoneAtScreenPoint(POINT p) {
    RECT r;
    GetWindowRect(&r);
    // Zones are measured against the whole window rectangle, border included.
    return Plot::ZoneAt(p.x - r.left, p.y - r.top, r.right - r.left, r.bottom - r.top);
}

void Graph::OnLButtonDown(int x, int y) {
    if (IsBusy()) return;
    // The press's own place decides: the pointer may have moved since the
    // last WM_SETCURSOR.
    POINT p = {x, y};
    ::ClientToScreen(m_hWnd, &p);
    m_zone = ZoneAtScreenPoint(p);
    // An edge zone pans once at once; the timer repeats the pan while the button stays down.
    if (m_zone != Plot::kZoneInside) {
        m_model.BeginPan();
        SetCapture();
        m_panHeld = true;
        m_pressTime = ::GetTickCount();
        Guarded([&] { PanStep(); });
        return;
    }
    m_band = true;
    m_bandX0 = m_bandX1 = x;
    m_bandY0 = m_bandY1 = y;
    SetCapture();
}

void Graph::OnLButtonUp() {
    if (m_band) {
        ::ReleaseCapture();
        m_band = false;
        Invalidate(FALSE);
        // The Invalidate erases the band. While busy the zoom is dropped.
        if (!IsBusy() && m_model.BandZoom(m_bandX0, m_bandY0, m_bandX1, m_bandY1)) Guarded([&] { Refresh(); });
    }
    if (m_panHeld) {
        m_panHeld = false;
        ::ReleaseCapture();
    }
}

bool Graph::IsPointerOver() const {
    POINT p;
    // The pointer counts as over the plot only when no other window covers it at that point.
    return ::GetCursorPos(&p) && ::WindowFromPoint(p) == m_hWnd;
}

void Graph::OnMouseMove(int x, int y) {
    m_pointerSeen = m_ready;
    m_pointerX = x;
    m_pointerY = y;
    if (m_ready) OnCursorMoved(m_model.ColumnToX(x), m_model.RowToY(y));
    if (m_band) {
        // The band end is clamped into the plot. With plotWidth 400, x = -20 gives 0 and x = 405
        // gives 399.
        m_bandX1 = x < 0 ? 0 : (x >= m_model.plotWidth ? m_model.plotWidth - 1 : x);
        m_bandY1 = y < 0 ? 0 : (y >= m_model.plotHeight ? m_model.plotHeight - 1 : y);
        Invalidate(TRUE);
    }
}

void Graph::OnTimer() {
    if (m_panHeld && !IsBusy() && ::GetTickCount() - m_pressTime > kPanRepeatDelay) Guarded([&] { PanStep(); });
}

LRESULT Graph::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        SetTimer(kPanTimer, kPanPeriod);
        return Default();
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETCURSOR: {
        // While panning, the zone stays frozen, so the pan cursor and direction hold even if the
        // pointer drifts.
        if (!m_panHeld) {
            POINT p;
            ::GetCursorPos(&p);
            m_zone = ZoneAtScreenPoint(p);
        }
        ::SetCursor(m_cursors[m_zone]);
        // Returning TRUE keeps the default handling from resetting the cursor.
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        OnLButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_RBUTTONUP:
        // A right click returns to the previous view when the history has one.
        if (!IsBusy() && m_model.PopHistory()) Guarded([&] { Refresh(); });
        return 0;
    case WM_TIMER:
        OnTimer();
        return 0;
    case WM_DESTROY:
        KillTimer(kPanTimer);
        return Default();
    default:
        return CMemDCWnd::WindowProc(message, wParam, lParam);
    }
}
