// The plot's arithmetic without a window: the view, pixel rows and columns,
// the Y scale modes, the grid steps, the view history and the view changes of
// zooming and panning. The plot window owns one and draws from it.
#pragma once

#include <vector>

namespace Plot {

// One view of the plot, in plot units.
struct ViewContext {
    double xmin = -10, xmax = 10, ymin = -10, ymax = 10, ycentre = 0;
};

enum YMode { kYProportional = 0, kYAuto = 1, kYCustom = 2 };

// What pushed the last history entry.
enum HistoryKind { kHistoryPan = 0, kHistoryZoom = 1, kHistoryNone = 2 };

// Where the mouse is against the window's edges (pan zones) or inside.
enum Zone { kZoneTop = 0, kZoneBottom = 1, kZoneLeft = 2, kZoneRight = 3, kZoneInside = 4 };

// A value's pixel row; an undefined value (+infinity or NaN) has row -1.
struct RowOf {
    int row;
    bool defined;
    bool visible;
};

// A sample of +infinity or NaN marks a column where the function is undefined.
bool IsUndefined(double sample);
extern const double kUndefined;

// The automatic grid step of a span: the smallest integer step, not below
// 10^(trunc(log10(span)) - 1), that leaves at most ten intervals; 1 for a span
// that is not positive or not finite.
double AutoGridStep(double span);

// Whether [lo, hi] can be plotted: lo below hi with a finite span between.
enum RangeCheck { kRangeOk, kRangeNotBelow, kRangeTooWide };
RangeCheck CheckRange(double lo, double hi);

// Pan zone of a point (x, y) inside a window of width w and height h, measured
// from the window's own corner; zoneWidth pixels count as an edge.
Zone ZoneAt(int x, int y, int w, int h, int zoneWidth = 15);

// The grid values from `from` (rounded toward zero to a multiple of step)
// while below `to`: none for a step that is not positive or not finite, and at
// most kMaxGridLines.
constexpr int kMaxGridLines = 1000;
void GridValues(double from, double to, double step, std::vector<double>& out);

// The grid labels: x values along the top edge, y values at the left edge
// kLabelOffset pixels below their lines. A y label that would reach into
// the top band of the x labels is left out.
constexpr int kLabelOffset = 2;
inline bool YLabelClearsXLabels(int row, int textHeight) { return row + kLabelOffset >= textHeight; }

// The ranges a plot's owner shows in its fields: X always, Y while the mode
// is Custom (the other modes choose Y themselves: PlotModel::PlottedY), and the mode.
struct ShownRanges {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int yMode = kYProportional;
    bool operator==(const ShownRanges& o) const;
    bool operator!=(const ShownRanges& o) const { return !(*this == o); }
};

// A custom grid step is used only where its lines stay apart: at most
// kMaxGridLines over the view and at least kMinGridGap pixels between two.
constexpr int kMinGridGap = 3;

class PlotModel {
public:
    PlotModel();

    ViewContext view;
    int yMode = kYProportional;
    double foundMin, foundMax;          // Auto mode's extremes; +infinity: none yet
    int plotWidth = 0, plotHeight = 0;  // client size in pixels
    int sampleCount = 0;                // 0: measure the client again
    int scaleHeight = 0;
    double unitsX = 0, unitsY = 0;      // plot units per pixel

    void SetView(double xmin, double xmax, int mode, double ymin, double ymax);
    void SetXRange(double xmin, double xmax);
    // The client size: taken when the sample count is 0; the X scale always.
    void Measure(int clientWidth, int clientHeight);
    // A new client size; the next Measure takes it.
    void Resize(int cx, int cy);

    double ColumnToX(int column) const;
    int XToColumn(double x) const;
    double RowToY(int row) const;
    RowOf YToRow(double y) const;

    // A defined sample stored: Auto mode follows its extremes.
    void NoteSample(double v);
    void UpdateYRange();

    ShownRanges Shown() const;
    // The Y range drawn, in any mode: Proportional's about its centre (to
    // within a pixel of the edges' rows, and as even as its scale).
    double PlottedYMin() const { return view.ymin + (yMode == kYProportional ? view.ycentre : 0); }
    double PlottedYMax() const { return view.ymax + (yMode == kYProportional ? view.ycentre : 0); }

    // Custom step when positive, finite and fitting the view, else the automatic one.
    double GridStepX(double custom) const;
    double GridStepY(double custom) const;
    bool GridStepFitsX(double step) const;
    bool GridStepFitsY(double step) const;
    double AutoGridStepX() const { return AutoGridStep(view.xmax - view.xmin); }
    double AutoGridStepY() const { return AutoGridStep(view.ymax - view.ymin); }

    // ---- view changes (the caller resamples and draws) --------------------
    int historyKind = kHistoryNone;
    bool HasHistory() const { return !m_history.empty(); }
    std::size_t HistoryDepth() const { return m_history.size(); }
    // Pushes the view and its Y mode: each zoom is a step of its own, a run
    // of pan presses one step.
    void PushHistory(HistoryKind kind);
    // Restores the last pushed view and its Y mode; false when none.
    bool PopHistory();

    // A zoom or pan step that would leave a usable range (a finite span, or
    // xmin below xmax) changes nothing.
    void ZoomIn();
    void ZoomOut();
    // A pan press on an edge zone: history, Custom mode. PanStep moves the
    // view one step for the zone; true when the X range changed (resample).
    void BeginPan();
    bool PanStep(Zone zone);
    // A rubber band between two client points: false (nothing) unless it is
    // more than 10 pixels wide and high; else the view becomes the band.
    bool BandZoom(int x0, int y0, int x1, int y1);

private:
    void PanX(double d);
    void PanY(double d);
    struct HistoryEntry {
        ViewContext view;
        int yMode;
    };
    std::vector<HistoryEntry> m_history;
};

}  // namespace Plot
