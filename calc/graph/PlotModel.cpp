#include "PlotModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Plot {

const double kUndefined = std::numeric_limits<double>::infinity();

bool IsUndefined(double sample) { return std::isnan(sample) || sample == kUndefined; }

double AutoGridStep(double span) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double a = std::trunc(std::log10(span)) - 1;
    const double start = a <= 0 ? 1 : std::trunc(std::pow(10.0, a));
    // The smallest integer step >= start with span / step <= 10, computed
    // directly; the two loops only settle the rounding of span / 10.
    double step = std::max(start, std::ceil(span / 10));
    while (span / step > 10) step += 1;
    while (step - 1 >= start && span / (step - 1) <= 10) step -= 1;
    return step;
}

Zone ZoneAt(int x, int y, int w, int h, int zoneWidth) {
    if (x < zoneWidth) return kZoneLeft;
    if (w - x < zoneWidth) return kZoneRight;
    if (y < zoneWidth) return kZoneTop;
    if (h - y < zoneWidth) return kZoneBottom;
    return kZoneInside;
}

void GridValues(double from, double to, double step, std::vector<double>& out) {
    out.clear();
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) return;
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
    unitsX = sampleCount > 0 ? (view.xmax - view.xmin) / sampleCount : 0;
}

void PlotModel::Resize(int cx, int cy) {
    plotWidth = std::max(cx, 0);
    plotHeight = std::max(cy, 0);
    sampleCount = 0;
}

double PlotModel::ColumnToX(int column) const { return column * unitsX + view.xmin; }

int PlotModel::XToColumn(double x) const {
    return ClampedPixels((x - view.xmin) / unitsX, plotWidth);
}

double PlotModel::RowToY(int row) const {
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
        view.ymax = width * plotHeight / plotWidth / 2;
        view.ymin = -view.ymax;
    }
    unitsY = scaleHeight > 0 ? (view.ymax - view.ymin) / scaleHeight : 0;
}

namespace {
double StepOr(double custom, double automatic) {
    return custom > 0 && std::isfinite(custom) ? custom : automatic;
}
}  // namespace

double PlotModel::GridStepX(double custom) const { return StepOr(custom, AutoGridStepX()); }
double PlotModel::GridStepY(double custom) const { return StepOr(custom, AutoGridStepY()); }

void PlotModel::PushHistory(HistoryKind kind) {
    if (historyKind == kind) return;
    m_history.push_back(view);
    historyKind = kind;
}

bool PlotModel::PopHistory() {
    if (m_history.empty()) return false;
    view = m_history.back();
    m_history.pop_back();
    if (m_history.empty()) historyKind = kHistoryNone;
    return true;
}

void PlotModel::ZoomIn() {
    PushHistory(kHistoryZoom);
    const double oldXmax = view.xmax;
    view.xmax = (6 * view.xmax + view.xmin) / 7;
    view.xmin = 6 * view.xmax - 5 * oldXmax;
    if (yMode != kYProportional) {
        const double oldYmax = view.ymax;
        view.ymax = (6 * view.ymax + view.ymin) / 7;
        view.ymin = 6 * view.ymax - 5 * oldYmax;
        yMode = kYCustom;
    }
}

void PlotModel::ZoomOut() {
    PushHistory(kHistoryZoom);
    const double c = (view.xmax - view.xmin) / 5;
    view.xmax += c;
    view.xmin -= c;
    if (yMode != kYProportional) {
        const double d = (view.ymax - view.ymin) / 5;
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
    case kZoneLeft: PanX(-dx); return true;
    case kZoneRight: PanX(dx); return true;
    default: return false;
    }
}

void PlotModel::PanX(double d) {
    view.xmin += d;
    view.xmax += d;
}

void PlotModel::PanY(double d) {
    if (plotHeight <= 0) return;
    const double moved = d * plotWidth / plotHeight;
    if (yMode == kYProportional) {
        view.ycentre += moved;
    } else {
        view.ymin += moved;
        view.ymax += moved;
    }
}

bool PlotModel::BandZoom(int x0, int y0, int x1, int y1) {
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    if (right - left <= 10 || bottom - top <= 10) return false;
    PushHistory(kHistoryZoom);
    const double xmin = ColumnToX(left), xmax = ColumnToX(right);
    const double ymax = RowToY(top), ymin = RowToY(bottom);
    view.xmin = xmin;
    view.xmax = xmax;
    view.ymax = ymax;
    view.ymin = ymin;
    yMode = kYCustom;
    return true;
}

}  // namespace Plot
