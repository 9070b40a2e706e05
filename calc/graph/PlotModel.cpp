/*
 * Does the plot's view arithmetic: the view, per-pixel scales, Y modes, grid steps and a stack of
 * past views. Measure derives unitsX and UpdateYRange derives unitsY, and the conversions between
 * columns, rows and plot values depend on both. Resize only records a size and zeroes sampleCount;
 * the next Measure copies that size into the sample count and scale height. Zoom, pan and BandZoom
 * change only the view, after checking new ranges with CheckRange and pushing history, and leave
 * the scales to the next Measure and UpdateYRange.
 */
#include "PlotModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Plot {

const double kUndefined = std::numeric_limits<double>::infinity();

// NaN equals nothing, so it needs its own test; negative infinity counts as defined.
bool IsUndefined(double sample) { return std::isnan(sample) || sample == kUndefined; }

namespace {
constexpr int kStepSettles = 4;   // ceil(span / 10) is off by at most a rounding
}  // namespace

double AutoGridStep(double span) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double a = std::trunc(std::log10(span)) - 1;
    // For span 2000, a is 2 and start is 100, and ceil(200) gives step 200 with exactly ten
    // intervals; 199 would give more than ten, so 200 stays. For span 35, start is 1 and the step
    // is 4.
    const double start = a <= 0 ? 1 : std::trunc(std::pow(10.0, a));
    // The smallest integer step >= start with span / step <= 10, computed
    // directly; the two loops only settle the rounding of span / 10. Beyond
    // 2^53 adding 1 changes nothing, so they move by whole ulps and are bounded.
    double step = std::max(start, std::ceil(span / 10));
    for (int k = 0; k < kStepSettles && span / step > 10; ++k)
        step = std::max(step + 1, std::nextafter(step, kUndefined));
    for (int k = 0; k < kStepSettles; ++k) {
        const double lower = std::min(step - 1, std::nextafter(step, 0.0));
        if (lower < start || span / lower > 10) break;
        step = lower;
    }
    return step;
}

RangeCheck CheckRange(double lo, double hi) {
    // The negated test also rejects a NaN bound.
    if (!(lo < hi)) return kRangeNotBelow;
    // For lo -1e308 and hi 1e308 the difference overflows to infinity, giving kRangeTooWide.
    return std::isfinite(hi - lo) ? kRangeOk : kRangeTooWide;
}

Zone ZoneAt(int x, int y, int w, int h, int zoneWidth) {
    // Left and right are tested first, so a corner point such as (3, 3) counts as kZoneLeft.
    if (x < zoneWidth) return kZoneLeft;
    if (w - x < zoneWidth) return kZoneRight;
    if (y < zoneWidth) return kZoneTop;
    if (h - y < zoneWidth) return kZoneBottom;
    return kZoneInside;
}

void GridValues(double from, double to, double step, std::vector<double>& out) {
    out.clear();
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) return;
    // Truncating toward zero puts start below a positive from but above a negative one: from 7.3
    // with step 2 gives 6, while from -7.3 gives -6.
    const double start = step * std::trunc(from / step);
    for (int k = 0; k < kMaxGridLines; ++k) {
        const double v = start + k * step;   // no drift from repeated adding
        if (!(to > v)) break;
        out.push_back(v);
    }
}

namespace {

// Truncates a pixel offset after clamping it to a few plot sizes, so huge,
// infinite or NaN quotients never reach the int conversion.
int ClampedPixels(double pixels, int size) {
    // The max with 1 keeps a nonzero limit for a size of 0.
    const double limit = 4.0 * std::max(size, 1);
    if (std::isnan(pixels)) return 0;
    return static_cast<int>(std::trunc(std::clamp(pixels, -limit, limit)));
}

}  // namespace

PlotModel::PlotModel() : foundMin(kUndefined), foundMax(kUndefined) {}

void PlotModel::SetView(double xmin, double xmax, int mode, double ymin, double ymax) {
    view.xmin = xmin;
    view.xmax = xmax;
    view.ymin = ymin;
    view.ymax = ymax;
    yMode = mode;
    // Only SetView clears the extremes; SetXRange keeps them and forces Proportional mode.
    foundMin = foundMax = kUndefined;
    Measure(plotWidth, plotHeight);
}

void PlotModel::SetXRange(double xmin, double xmax) {
    view.xmin = xmin;
    view.xmax = xmax;
    yMode = kYProportional;
    Measure(plotWidth, plotHeight);
}

void PlotModel::Measure(int clientWidth, int clientHeight) {
    if (sampleCount == 0) {
        sampleCount = std::max(clientWidth, 0);
        scaleHeight = std::max(clientHeight, 0);
        plotWidth = sampleCount;
        plotHeight = scaleHeight;
    }
    // For view -10..10 and 800 samples, unitsX is 0.025.
    unitsX = sampleCount > 0 ? (view.xmax - view.xmin) / sampleCount : 0;
}

void PlotModel::Resize(int cx, int cy) {
    plotWidth = std::max(cx, 0);
    plotHeight = std::max(cy, 0);
    sampleCount = 0;
}

double PlotModel::ColumnToX(int column) const { return column * unitsX + view.xmin; }

int PlotModel::XToColumn(double x) const {
    // When unitsX is 0 the quotient is infinite or NaN, which ClampedPixels turns into a bounded
    // column.
    return ClampedPixels((x - view.xmin) / unitsX, plotWidth);
}

double PlotModel::RowToY(int row) const {
    // Row plotHeight / 2 shows ycentre; in a 600-row plot, row 0 is ycentre + 300 * unitsY.
    if (yMode == kYProportional) return view.ycentre - (row - plotHeight / 2) * unitsY;
    return view.ymax - row * unitsY;
}

RowOf PlotModel::YToRow(double y) const {
    if (IsUndefined(y)) return {-1, false, false};
    int row;
    if (yMode == kYProportional)
        row = ClampedPixels((view.ycentre - y) / unitsY, plotHeight) + plotHeight / 2;
    else
        row = plotHeight - ClampedPixels((y - view.ymin) / unitsY, plotHeight);
    return {row, true, row >= 0 && row < plotHeight};
}

void PlotModel::NoteSample(double v) {
    if (yMode != kYAuto || IsUndefined(v)) return;
    if (foundMin == kUndefined || v < foundMin) foundMin = v;
    if (foundMax == kUndefined || v > foundMax) foundMax = v;
}

void PlotModel::UpdateYRange() {
    const double width = view.xmax - view.xmin;
    if (yMode == kYAuto && foundMin != kUndefined) {
        const double r = foundMax - foundMin;
        // A sampled range more than 20 times the X width switches to Proportional; for width 20 a
        // range of 500 gives 25.
        if (r / width > 20) {
            yMode = kYProportional;
        } else {
            // All samples equal: a small band around the value keeps a scale.
            const double margin = r > 0 ? r / 15 : std::max(1.0, std::fabs(foundMin)) / 15;
            view.ymin = foundMin - margin;
            view.ymax = foundMax + margin;
        }
    }
    if (yMode == kYProportional && plotWidth > 0) {
        // Gives Y the same units per pixel as X: width 20 at 800 by 600 yields ymax 7.5 and unitsY
        // 15 / 600 = 0.025.
        view.ymax = width * plotHeight / plotWidth / 2;
        // width * plotHeight can overflow before the divisions; dividing first keeps the result
        // finite.
        if (!std::isfinite(view.ymax)) view.ymax = width / plotWidth * plotHeight / 2;   // a huge width
        view.ymin = -view.ymax;
    }
    unitsY = scaleHeight > 0 ? (view.ymax - view.ymin) / scaleHeight : 0;
}

bool ShownRanges::operator==(const ShownRanges& o) const {
    return xmin == o.xmin && xmax == o.xmax && ymin == o.ymin && ymax == o.ymax && yMode == o.yMode;
}

ShownRanges PlotModel::Shown() const {
    ShownRanges shown;
    shown.xmin = view.xmin;
    shown.xmax = view.xmax;
    shown.yMode = yMode;
    if (yMode == kYCustom) {
        shown.ymin = view.ymin;
        shown.ymax = view.ymax;
    }
    return shown;
}

namespace {

// Lines of that step over span, on an axis of that many pixels (0: not measured yet).
bool StepFits(double step, double span, int pixels) {
    if (!(step > 0) || !std::isfinite(step)) return false;
    const double lines = span / step;   // infinite for a step far below the span
    // A 600-pixel axis allows 200 lines; an unmeasured axis allows kMaxGridLines.
    const int most = pixels > 0 ? std::min(kMaxGridLines, pixels / kMinGridGap) : kMaxGridLines;
    return lines <= most;
}

}  // namespace

bool PlotModel::GridStepFitsX(double step) const { return StepFits(step, view.xmax - view.xmin, plotWidth); }
bool PlotModel::GridStepFitsY(double step) const { return StepFits(step, view.ymax - view.ymin, plotHeight); }

double PlotModel::GridStepX(double custom) const { return GridStepFitsX(custom) ? custom : AutoGridStepX(); }
double PlotModel::GridStepY(double custom) const { return GridStepFitsY(custom) ? custom : AutoGridStepY(); }

void PlotModel::PushHistory(HistoryKind kind) {
    // A pan that follows a pan pushes nothing, so a run of pan presses restores as one step; any
    // zoom in between starts a new run.
    if (kind == kHistoryPan && historyKind == kind) return;
    m_history.push_back({view, yMode});
    historyKind = kind;
}

bool PlotModel::PopHistory() {
    if (m_history.empty()) return false;
    view = m_history.back().view;
    yMode = m_history.back().yMode;
    m_history.pop_back();
    // Resetting the kind lets the next pan push again after the history empties.
    if (m_history.empty()) historyKind = kHistoryNone;
    return true;
}

void PlotModel::ZoomIn() {
    const double xmax = (6 * view.xmax + view.xmin) / 7;
    // Shrinks the span to 5/7 of its width about the same centre: -10..10 becomes about
    // -7.143..7.143.
    const double xmin = 6 * xmax - 5 * view.xmax;
    const double ymax = (6 * view.ymax + view.ymin) / 7;
    const double ymin = 6 * ymax - 5 * view.ymax;
    if (CheckRange(xmin, xmax) != kRangeOk) return;
    // Proportional mode skips the Y check because UpdateYRange derives Y from X.
    if (yMode != kYProportional && CheckRange(ymin, ymax) != kRangeOk) return;
    PushHistory(kHistoryZoom);
    view.xmin = xmin;
    view.xmax = xmax;
    if (yMode != kYProportional) {
        view.ymin = ymin;
        view.ymax = ymax;
        yMode = kYCustom;
    }
}

void PlotModel::ZoomOut() {
    // Widens each side by a fifth, so -10..10 becomes -14..14, a factor of 7/5 that undoes
    // ZoomIn's 5/7.
    const double c = (view.xmax - view.xmin) / 5, d = (view.ymax - view.ymin) / 5;
    if (CheckRange(view.xmin - c, view.xmax + c) != kRangeOk) return;
    if (yMode != kYProportional && CheckRange(view.ymin - d, view.ymax + d) != kRangeOk) return;
    PushHistory(kHistoryZoom);
    view.xmax += c;
    view.xmin -= c;
    if (yMode != kYProportional) {
        view.ymax += d;
        view.ymin -= d;
        yMode = kYCustom;
    }
}

void PlotModel::BeginPan() {
    PushHistory(kHistoryPan);
    yMode = kYCustom;
}

bool PlotModel::PanStep(Zone zone) {
    const double dy = (view.ymax - view.ymin) / 20, dx = (view.xmax - view.xmin) / 20;
    switch (zone) {
    case kZoneTop: PanY(dy); return false;
    case kZoneBottom: PanY(-dy); return false;
    // Only X pans change the sampled columns, so only they return true.
    case kZoneLeft: PanX(-dx); return true;
    case kZoneRight: PanX(dx); return true;
    default: return false;
    }
}

void PlotModel::PanX(double d) {
    if (CheckRange(view.xmin + d, view.xmax + d) != kRangeOk) return;
    view.xmin += d;
    view.xmax += d;
}

void PlotModel::PanY(double d) {
    if (plotHeight <= 0) return;
    // The step is scaled by width over height; d = 1 in an 800 by 600 plot moves 1.333.
    const double moved = d * plotWidth / plotHeight;
    if (yMode == kYProportional) {
        if (std::isfinite(view.ycentre + moved)) view.ycentre += moved;
    } else if (CheckRange(view.ymin + moved, view.ymax + moved) == kRangeOk) {
        view.ymin += moved;
        view.ymax += moved;
    }
}

bool PlotModel::BandZoom(int x0, int y0, int x1, int y1) {
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    // A drag of 10 pixels or less in either direction counts as a click.
    if (right - left <= 10 || bottom - top <= 10) return false;
    PushHistory(kHistoryZoom);
    const double xmin = ColumnToX(left), xmax = ColumnToX(right);
    // The top row gives ymax because rows grow downward.
    const double ymax = RowToY(top), ymin = RowToY(bottom);
    view.xmin = xmin;
    view.xmax = xmax;
    view.ymax = ymax;
    view.ymin = ymin;
    yMode = kYCustom;
    return true;
}

}  // namespace Plot
