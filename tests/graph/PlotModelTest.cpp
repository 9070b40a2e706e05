// The plot's arithmetic: grid steps, grid lines, rows and columns in each Y
// mode, the Y range, zooming, panning, the rubber band and the view history.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlotModel.h"

using namespace Plot;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 400 x 300 plot of [-10, 10] in the given mode.
PlotModel Plot400(int mode = kYProportional, double ymin = 0, double ymax = 0) {
    PlotModel m;
    m.Resize(400, 300);
    m.SetView(-10, 10, mode, ymin, ymax);
    m.Measure(400, 300);
    m.UpdateYRange();
    return m;
}

TEST(PlotModel, AutoGridStep) {
    struct Case { double span, step; };
    const Case cases[] = {
        {9.5, 1}, {20, 2}, {1000, 100}, {5000, 500}, {150, 15}, {10, 1}, {10.5, 2}, {0.001, 1},
        {99, 10}, {100, 10}, {101, 11}, {9.9e9, 990000000}, {1e12, 1e11},
        // spans with no sensible step
        {0, 1}, {-5, 1}, {kInf, 1}, {kNaN, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(AutoGridStep(c.span), c.step) << c.span;
}

// Beyond 2^53 a step of 1 no longer changes a double: the step still comes
// at once, the smallest double leaving at most ten intervals.
TEST(PlotModel, AutoGridStepOfHugeSpans) {
    for (double span : {1e17, 9.007199254740993e16, 1.2345678901234567e18, 2e300, 1.7976931348623157e308}) {
        const double step = AutoGridStep(span);
        EXPECT_LE(span / step, 10) << span;
        EXPECT_GT(span / std::nextafter(step, 0.0), 10) << span;
    }
    std::vector<double> v;
    GridValues(-1e300, 1e300, AutoGridStep(2e300), v);
    EXPECT_EQ(v.size(), 10u);
}

TEST(PlotModel, RangesThatCannotBePlotted) {
    struct Case { double lo, hi; RangeCheck check; };
    const Case cases[] = {
        {-1e300, 1e300, kRangeOk}, {-5e16, 5e16, kRangeOk}, {1, 1 + 1e-15, kRangeOk},
        {-1.7e308, 1.7e308, kRangeTooWide}, {-kInf, 0, kRangeTooWide},
        {1, 1, kRangeNotBelow}, {2, 1, kRangeNotBelow}, {kNaN, 1, kRangeNotBelow},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckRange(c.lo, c.hi), c.check) << c.lo << " " << c.hi;
}

// A zoom or pan that would overflow the range or collapse it leaves the view.
TEST(PlotModel, ZoomAndPanStopAtTheEndsOfTheDoubles) {
    PlotModel m;
    m.Resize(400, 300);
    m.SetView(-1e308, 1e308, kYCustom, -1e308, 1e308);
    m.Measure(400, 300);
    m.UpdateYRange();
    m.ZoomOut();
    EXPECT_EQ(m.view.xmax, 1e308);
    EXPECT_FALSE(m.HasHistory());
    m.BeginPan();
    m.PanStep(kZoneRight);
    m.PanStep(kZoneTop);
    EXPECT_EQ(m.view.xmax, 1e308);
    EXPECT_EQ(m.view.ymax, 1e308);

    PlotModel p = Plot400();   // proportional, width 2e300: a finite Y range
    p.SetView(-1e300, 1e300, kYProportional, 0, 0);
    p.UpdateYRange();
    EXPECT_DOUBLE_EQ(p.view.ymax, 7.5e299);

    PlotModel t = Plot400();
    t.SetView(1, std::nextafter(1.0, 2.0), kYProportional, 0, 0);
    t.ZoomIn();
    EXPECT_EQ(t.view.xmin, 1);
    EXPECT_EQ(t.view.xmax, std::nextafter(1.0, 2.0));
}

TEST(PlotModel, GridValuesStopBeforeTheEndAndAreBounded) {
    std::vector<double> v;
    GridValues(-10, 10, 2, v);   // the default view: -10 .. 8, no line at 10
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v.front(), -10);
    EXPECT_EQ(v.back(), 8);
    EXPECT_EQ(v[5], 0);

    GridValues(-7.3, 7.3, 2, v);   // starts at a multiple of the step toward zero
    EXPECT_EQ(v.front(), -6);
    EXPECT_EQ(v.back(), 6);

    for (double bad : {0.0, -1.0, kNaN, kInf}) {
        GridValues(-10, 10, bad, v);
        EXPECT_TRUE(v.empty()) << bad;
    }
    GridValues(-10, 10, 1e-9, v);   // a tiny custom step
    EXPECT_EQ(v.size(), static_cast<std::size_t>(kMaxGridLines));
}

// A custom step is drawn only where its lines stay apart over the whole view;
// else the automatic step is drawn.
TEST(PlotModel, CustomGridStepMustFitTheView) {
    PlotModel m = Plot400();   // 400 pixels wide: at most 133 lines
    struct Case { double step; bool fits; };
    const Case cases[] = {{1, true}, {0.2, true}, {0.16, true}, {0.15, false}, {1e-9, false},
                          {1e-300, false}, {0, false}, {-1, false}, {kNaN, false}, {kInf, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.GridStepFitsX(c.step), c.fits) << c.step;
        EXPECT_EQ(m.GridStepX(c.step), c.fits ? c.step : m.AutoGridStepX()) << c.step;
    }
    PlotModel huge;
    huge.Resize(400, 300);
    huge.SetView(-5e300, 5e300, kYCustom, -5e300, 5e300);
    huge.Measure(400, 300);
    EXPECT_FALSE(huge.GridStepFitsX(1e-300));
    EXPECT_FALSE(huge.GridStepFitsY(1e-300));
    EXPECT_TRUE(huge.GridStepFitsX(1e299));
    EXPECT_EQ(huge.GridStepY(1e-300), huge.AutoGridStepY());

    // Proportional Y: 300 pixels at X's scale span 15, at most 100 lines.
    EXPECT_TRUE(m.GridStepFitsY(0.15));
    EXPECT_FALSE(m.GridStepFitsY(0.14));

    PlotModel unmeasured;   // no pixels yet: the line bound alone
    EXPECT_TRUE(unmeasured.GridStepFitsX(20.0 / kMaxGridLines));
    EXPECT_FALSE(unmeasured.GridStepFitsX(10.0 / kMaxGridLines));
}

// What the owner's fields show: X always, Y and its mode once Custom.
TEST(PlotModel, ShownRangesFollowZoomPanAndBandButNotTheAutoY) {
    PlotModel a = Plot400(kYAuto);
    const ShownRanges before = a.Shown();
    a.NoteSample(3);
    a.UpdateYRange();
    EXPECT_EQ(a.Shown(), before) << "Auto's own Y range is not shown";
    a.ZoomIn();
    const ShownRanges zoomed = a.Shown();
    EXPECT_NE(zoomed, before);
    EXPECT_EQ(zoomed.xmin, a.view.xmin);
    EXPECT_NEAR(zoomed.xmin, -50.0 / 7, 1e-14);
    EXPECT_EQ(zoomed.yMode, kYCustom);
    EXPECT_EQ(zoomed.ymax, a.view.ymax);

    PlotModel p = Plot400();
    const ShownRanges proportional = p.Shown();
    p.PanStep(kZoneTop);   // moves Y's centre only: no field shows it
    EXPECT_EQ(p.Shown(), proportional);
    p.PanStep(kZoneRight);
    EXPECT_DOUBLE_EQ(p.Shown().xmin, -9);
    EXPECT_TRUE(p.BandZoom(0, 0, 200, 150));
    EXPECT_EQ(p.Shown().yMode, kYCustom);
    EXPECT_DOUBLE_EQ(p.Shown().xmax, 1);
}

// The Y range drawn, in every mode: Proportional's comes from its scale
// about a centre that pans move, not from the fields.
TEST(PlotModel, PlottedYBoundsAreTheEdgesValues) {
    PlotModel p = Plot400();
    EXPECT_DOUBLE_EQ(p.PlottedYMin(), -7.5);
    EXPECT_DOUBLE_EQ(p.PlottedYMax(), 7.5);
    p.PanStep(kZoneTop);
    EXPECT_DOUBLE_EQ(p.PlottedYMax(), 7.5 + 0.75 * 400 / 300);
    EXPECT_DOUBLE_EQ(p.PlottedYMin(), -7.5 + 0.75 * 400 / 300);
    EXPECT_NEAR(p.RowToY(0), p.PlottedYMax(), p.unitsY);
    EXPECT_NEAR(p.RowToY(p.plotHeight - 1), p.PlottedYMin(), p.unitsY);

    PlotModel a = Plot400(kYAuto);
    a.NoteSample(3);
    a.NoteSample(6);
    a.UpdateYRange();
    EXPECT_DOUBLE_EQ(a.PlottedYMin(), 3 - 0.2);
    EXPECT_DOUBLE_EQ(a.PlottedYMax(), 6 + 0.2);
    const PlotModel c = Plot400(kYCustom, -2, 5);
    EXPECT_DOUBLE_EQ(c.PlottedYMin(), -2);
    EXPECT_DOUBLE_EQ(c.PlottedYMax(), 5);
}

// The x labels fill the top band of a text height; a y label there is left out.
TEST(PlotModel, YLabelsKeepOutOfTheXLabels) {
    struct Case { int row, textHeight; bool fits; };
    const Case cases[] = {{0, 13, false}, {10, 13, false}, {11, 13, true}, {150, 13, true}, {-5, 13, false}};
    for (const Case& c : cases) EXPECT_EQ(YLabelClearsXLabels(c.row, c.textHeight), c.fits) << c.row;
}

TEST(PlotModel, ColumnsAndRowsInEachMode) {
    PlotModel p = Plot400();
    EXPECT_EQ(p.unitsX, 0.05);
    EXPECT_EQ(p.view.ymax, 7.5);   // proportional: 20 * 300 / 400 / 2
    EXPECT_EQ(p.ColumnToX(200), 0);
    EXPECT_EQ(p.XToColumn(0), 200);
    EXPECT_EQ(p.XToColumn(-10), 0);
    EXPECT_EQ(p.RowToY(150), 0);
    EXPECT_EQ(p.YToRow(0).row, 150);
    EXPECT_EQ(p.YToRow(7.5).row, 0);

    PlotModel c = Plot400(kYCustom, 0, 600);   // 2 per row
    EXPECT_EQ(c.RowToY(0), 600);
    EXPECT_EQ(c.RowToY(300), 0);
    EXPECT_EQ(c.YToRow(0).row, 300);
    EXPECT_FALSE(c.YToRow(0).visible);   // the bottom edge is one past the last row
    EXPECT_EQ(c.YToRow(301).row, 150);
    EXPECT_TRUE(c.YToRow(301).visible);
}

// Huge and infinite values stay on their own side of the plot; NaN is undefined.
TEST(PlotModel, RowsOfHugeValuesAreClampedAndNaNIsUndefined) {
    struct Case { int mode; double y; int row; bool defined; };
    const Case cases[] = {
        {kYProportional, 1e20, 150 - 1200, true}, {kYProportional, -1e20, 150 + 1200, true},
        {kYProportional, -kInf, 150 + 1200, true}, {kYCustom, 1e300, 300 - 1200, true},
        {kYCustom, -kInf, 300 + 1200, true},
        {kYProportional, kInf, -1, false}, {kYProportional, kNaN, -1, false}, {kYCustom, kNaN, -1, false},
    };
    for (const Case& c : cases) {
        PlotModel m = Plot400(c.mode, 0, 30);
        const RowOf r = m.YToRow(c.y);
        EXPECT_EQ(r.row, c.row) << c.mode << " " << c.y;
        EXPECT_EQ(r.defined, c.defined) << c.y;
        EXPECT_FALSE(r.visible);
    }
    PlotModel m = Plot400();
    EXPECT_EQ(m.XToColumn(1e300), 1600);
    EXPECT_EQ(m.XToColumn(-kInf), -1600);
}

TEST(PlotModel, AutoModeFollowsTheSamples) {
    PlotModel m;
    m.Resize(400, 300);
    m.SetView(-1, 1, kYAuto, 0, 0);
    m.Measure(400, 300);
    m.NoteSample(-3);
    m.NoteSample(12);
    m.NoteSample(kInf);   // undefined: ignored
    m.UpdateYRange();
    EXPECT_EQ(m.yMode, kYAuto);
    EXPECT_DOUBLE_EQ(m.view.ymin, -4);   // margin 15 / 15
    EXPECT_DOUBLE_EQ(m.view.ymax, 13);
    EXPECT_DOUBLE_EQ(m.unitsY, 17.0 / 300);

    // sin(x) * 100 on [-1, 1]: about 168 over a width of 2 turns proportional
    m.SetView(-1, 1, kYAuto, 0, 0);
    m.NoteSample(-84.1);
    m.NoteSample(84.1);
    m.UpdateYRange();
    EXPECT_EQ(m.yMode, kYProportional);
    EXPECT_DOUBLE_EQ(m.view.ymax, 0.75);

    // a constant function still gets a scale
    m.SetView(-1, 1, kYAuto, 0, 0);
    m.NoteSample(5);
    m.NoteSample(5);
    m.UpdateYRange();
    EXPECT_LT(m.view.ymin, 5);
    EXPECT_GT(m.view.ymax, 5);
    EXPECT_GT(m.unitsY, 0);

    // no sample yet: the range stays
    m.SetView(-1, 1, kYAuto, 2, 4);
    m.UpdateYRange();
    EXPECT_EQ(m.view.ymin, 2);
    EXPECT_EQ(m.view.ymax, 4);
}

TEST(PlotModel, ZoomInAndOut) {
    PlotModel m = Plot400();
    m.ZoomIn();
    EXPECT_NEAR(m.view.xmax, 50.0 / 7, 1e-14);
    EXPECT_NEAR(m.view.xmin, -50.0 / 7, 1e-14);
    EXPECT_EQ(m.yMode, kYProportional);   // Y follows X
    EXPECT_EQ(m.historyKind, kHistoryZoom);

    PlotModel o = Plot400(kYCustom, -5, 5);
    o.ZoomOut();
    EXPECT_DOUBLE_EQ(o.view.xmin, -14);
    EXPECT_DOUBLE_EQ(o.view.xmax, 14);
    EXPECT_DOUBLE_EQ(o.view.ymin, -7);
    EXPECT_DOUBLE_EQ(o.view.ymax, 7);
    EXPECT_EQ(o.yMode, kYCustom);
}

TEST(PlotModel, PanStepsAreOneTwentieth) {
    PlotModel m = Plot400();
    m.BeginPan();
    EXPECT_EQ(m.yMode, kYCustom);
    EXPECT_TRUE(m.PanStep(kZoneRight));
    EXPECT_DOUBLE_EQ(m.view.xmin, -9);
    EXPECT_DOUBLE_EQ(m.view.xmax, 11);
    EXPECT_TRUE(m.PanStep(kZoneLeft));
    EXPECT_DOUBLE_EQ(m.view.xmin, -10);
    // vertical: (ymax - ymin) / 20 * width / height, i.e. 20 pixels
    EXPECT_FALSE(m.PanStep(kZoneTop));
    EXPECT_DOUBLE_EQ(m.view.ymax, 7.5 + 0.75 * 400 / 300);
    EXPECT_FALSE(m.PanStep(kZoneBottom));
    EXPECT_DOUBLE_EQ(m.view.ymax, 7.5);
}

TEST(PlotModel, RubberBandNeedsMoreThanTenPixels) {
    PlotModel m = Plot400();
    EXPECT_FALSE(m.BandZoom(100, 100, 110, 150));   // 10 x 50
    EXPECT_FALSE(m.HasHistory());
    EXPECT_TRUE(m.BandZoom(111, 161, 100, 150));   // 11 x 11, corners in any order
    EXPECT_EQ(m.yMode, kYCustom);
    EXPECT_DOUBLE_EQ(m.view.xmin, -5);
    EXPECT_DOUBLE_EQ(m.view.xmax, -4.45);
    EXPECT_DOUBLE_EQ(m.view.ymax, 0);
    EXPECT_DOUBLE_EQ(m.view.ymin, -0.55);
    EXPECT_EQ(m.historyKind, kHistoryZoom);
}

// Each zoom (in, out, rubber band) is a step back of its own, a run of pan
// presses one; a step back restores the Y mode with the view.
TEST(PlotModel, HistoryStepsBackZoomByZoom) {
    PlotModel m = Plot400();
    const ViewContext start = m.view;
    m.ZoomIn();
    const ViewContext zoomedIn = m.view;
    m.ZoomOut();
    const ViewContext zoomedOut = m.view;
    ASSERT_TRUE(m.BandZoom(100, 100, 200, 200));
    const ViewContext banded = m.view;
    m.BeginPan();
    m.PanStep(kZoneRight);
    m.BeginPan();
    m.PanStep(kZoneRight);
    EXPECT_EQ(m.HistoryDepth(), 4u);

    const struct {
        const ViewContext* view;
        int mode;
    } back[] = {{&banded, kYCustom}, {&zoomedOut, kYProportional}, {&zoomedIn, kYProportional},
                {&start, kYProportional}};
    for (const auto& step : back) {
        ASSERT_TRUE(m.PopHistory());
        EXPECT_EQ(m.view.xmin, step.view->xmin);
        EXPECT_EQ(m.view.xmax, step.view->xmax);
        EXPECT_EQ(m.view.ymax, step.view->ymax);
        EXPECT_EQ(m.yMode, step.mode);
    }
    EXPECT_EQ(m.historyKind, kHistoryNone);
    EXPECT_FALSE(m.PopHistory());
}

TEST(PlotModel, ZonesOfTheWindow) {
    struct Case { int x, y; Zone zone; };
    const Case cases[] = {{0, 100, kZoneLeft}, {14, 5, kZoneLeft}, {390, 5, kZoneRight}, {200, 14, kZoneTop},
                          {200, 290, kZoneBottom}, {15, 15, kZoneInside}, {200, 150, kZoneInside}};
    for (const Case& c : cases) EXPECT_EQ(ZoneAt(c.x, c.y, 400, 300), c.zone) << c.x << "," << c.y;
}

TEST(PlotModel, AnEmptyWindowGivesNoScaleButNoFault) {
    PlotModel m;
    m.Resize(0, 0);
    m.SetView(-10, 10, kYProportional, 0, 0);
    m.Measure(0, 0);
    m.UpdateYRange();
    EXPECT_EQ(m.unitsX, 0);
    EXPECT_EQ(m.unitsY, 0);
    EXPECT_FALSE(m.YToRow(3).visible);
}

}  // namespace
