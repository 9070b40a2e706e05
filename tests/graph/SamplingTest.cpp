// Sampling per column: undefined points, the bisected domain edges, and an
// error that stops the sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "Sampling.h"

using namespace Plot;

namespace {

struct Lambda : FunctionOfX {
    std::function<bool(double, double&)> f;
    int calls = 0;
    explicit Lambda(std::function<bool(double, double&)> g) : f(std::move(g)) {}
    bool Evaluate(double x, double& y) override {
        ++calls;
        return f(x, y);
    }
};

PlotModel Columns(int n, double xmin, double xmax, int mode = kYProportional) {
    PlotModel m;
    m.Resize(n, 100);
    m.SetView(xmin, xmax, mode, 0, 0);
    m.Measure(n, 100);
    return m;
}

TEST(Sampling, SqrtReachesTheEdgeOfItsDomain) {
    PlotModel m = Columns(400, -10, 10);
    Lambda sqrtOf([](double x, double& y) {
        if (x < 0) return false;
        y = std::sqrt(x);
        return true;
    });
    std::vector<double> s;
    SampleFunction(m, sqrtOf, s);
    ASSERT_EQ(s.size(), 400u);
    EXPECT_TRUE(IsUndefined(s[199]));   // x = -0.05
    // column 200 is x = 0 exactly; the column before stays undefined since
    // undefined -> defined stores the value nearest the edge at the later one
    EXPECT_EQ(s[200], 0);
    EXPECT_DOUBLE_EQ(s[300], std::sqrt(5.0));
}

TEST(Sampling, EdgesBisectedFromEachSide) {
    // defined on (-inf, 0.512) only: the first undefined column takes the
    // value near the edge
    PlotModel m = Columns(20, 0, 1);
    Lambda below([](double x, double& y) {
        if (x >= 0.512) return false;
        y = x;
        return true;
    });
    std::vector<double> s;
    SampleFunction(m, below, s);
    EXPECT_EQ(s[10], 0.5);
    EXPECT_NEAR(s[11], 0.512, 0.05 / 65536 * 2);   // column 11 is x = 0.55
    EXPECT_LT(s[11], 0.512);
    EXPECT_TRUE(IsUndefined(s[12]));

    // defined from 0.512 on: the first defined column takes the value nearest the edge
    Lambda above([](double x, double& y) {
        if (x < 0.512) return false;
        y = x;
        return true;
    });
    SampleFunction(m, above, s);
    EXPECT_TRUE(IsUndefined(s[10]));
    EXPECT_NEAR(s[11], 0.512, 0.05 / 65536 * 2);
    EXPECT_GE(s[11], 0.512);
}

TEST(Sampling, NaNAndInfinityAreUndefinedAndNoEdgeValueIsInvented) {
    PlotModel m = Columns(10, 0, 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // defined only at whole x below 5: between 4 and 5 no midpoint is defined
    Lambda spiky([nan](double x, double& y) {
        y = (x < 5 && x == std::floor(x)) ? x : (x < 7 ? nan : std::numeric_limits<double>::infinity());
        return true;
    });
    std::vector<double> s;
    SampleFunction(m, spiky, s);
    EXPECT_EQ(s[4], 4);
    for (int j = 5; j < 10; ++j) EXPECT_TRUE(IsUndefined(s[j])) << j;   // never the failure 0.0
}

TEST(Sampling, AutoModeNotesOnlyDefinedSamples) {
    PlotModel m = Columns(10, 0, 10, kYAuto);
    Lambda f([](double x, double& y) {
        y = x * x;
        return x < 8;
    });
    std::vector<double> s;
    SampleFunction(m, f, s);
    EXPECT_EQ(m.foundMin, 0);
    EXPECT_GT(m.foundMax, 63);   // 7^2 and the edge towards 8
    EXPECT_LT(m.foundMax, 64);
}

TEST(Sampling, AnErrorLeavesTheRestUndefinedAndPassesOn) {
    PlotModel m = Columns(10, 0, 10);
    Lambda f([](double x, double& y) {
        if (x >= 3) throw std::runtime_error("cancelled");
        y = 1;
        return true;
    });
    std::vector<double> s(3, 7.0);
    EXPECT_THROW(SampleFunction(m, f, s), std::runtime_error);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[2], 1);
    EXPECT_TRUE(IsUndefined(s[3]));
    EXPECT_TRUE(IsUndefined(s[9]));
}

}  // namespace
