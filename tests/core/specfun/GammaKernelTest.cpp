// The gamma family's kernels that the entry points do not show: ln |Gamma|
// and Gamma in doubles, which estimates and closed forms use on any thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "TestData.h"
#include "specfun/gamma/GammaFunctions.h"

namespace {

using namespace ZEL_CORE_NS::SpecFunctions;

// Doubles between a and b (same sign, finite): the ulps apart.
double UlpsApart(double a, double b) {
    if (a == b) return 0;
    if (std::isnan(a) || std::isnan(b) || std::isinf(a) || std::isinf(b)) return INFINITY;
    if ((a < 0) != (b < 0)) return std::fabs(a - b) / std::nextafter(0.0, 1.0);
    std::int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return static_cast<double>(ia > ib ? ia - ib : ib - ia);
}

double Parse(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

struct Row {
    double x;
    std::string lnGamma, gamma;
    int sign;
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const std::string& line : zeltest::DataLines("gamma_of_double.txt")) {
        if (line.rfind("polygamma", 0) == 0) continue;
        std::istringstream in(line);
        std::string x;
        Row row;
        in >> x >> row.lnGamma >> row.sign >> row.gamma;
        row.x = Parse(x);
        rows.push_back(row);
    }
    return rows;
}

// Beside the zeros at 1 and 2, beside the poles, tiny and huge x: within two
// ulps of the correctly rounded value, with Gamma's sign.
TEST(GammaKernels, GammaInDoublesWithinTwoUlps) {
    const std::vector<Row> rows = Rows();
    ASSERT_GT(rows.size(), 100u);
    for (const Row& row : rows) {
        int sign = 0;
        const double lnGamma = LnGammaOfDouble(row.x, sign);
        EXPECT_LE(UlpsApart(lnGamma, Parse(row.lnGamma)), 2) << "ln Gamma(" << row.x << ") = " << lnGamma;
        EXPECT_EQ(sign, row.sign) << "sign of Gamma(" << row.x << ")";
        EXPECT_EQ(LnGammaOfDouble(row.x), lnGamma);
        const double gamma = GammaOfDouble(row.x);
        if (row.gamma == "nan") {
            EXPECT_TRUE(std::isnan(gamma)) << "Gamma(" << row.x << ") = " << gamma;
        } else {
            EXPECT_LE(UlpsApart(gamma, Parse(row.gamma)), 2) << "Gamma(" << row.x << ") = " << gamma;
        }
    }
}

// psi' and psi'' (the double build's slopes for parts far below the
// others), beside poles and far out: within a few ulps.
TEST(GammaKernels, PolygammaInDoublesWithinFourUlps) {
    int count = 0;
    for (const std::string& line : zeltest::DataLines("gamma_of_double.txt")) {
        if (line.rfind("polygamma", 0) != 0) continue;
        std::istringstream in(line.substr(9));
        int order = 0;
        std::string x, expected;
        in >> order >> x >> expected;
        const double got = PolygammaOfDouble(order, Parse(x));
        EXPECT_LE(UlpsApart(got, Parse(expected)), 4) << "psi^(" << order << ")(" << x << ") = " << got;
        ++count;
    }
    EXPECT_GT(count, 20);
    EXPECT_TRUE(std::isnan(PolygammaOfDouble(1, -3.0)));
}

// No process-wide state: two threads at once get each its own signs.
TEST(GammaKernels, GammaInDoublesOnTwoThreads) {
    const auto run = [](double x, int expectedSign, bool& ok) {
        ok = true;
        for (int i = 0; i < 20000; ++i) {
            int sign = 0;
            LnGammaOfDouble(x, sign);
            ok = ok && sign == expectedSign;
        }
    };
    bool negativeOk = false, positiveOk = false;
    std::thread negative(run, -0.5, -1, std::ref(negativeOk));
    std::thread positive(run, -1.5, 1, std::ref(positiveOk));
    negative.join();
    positive.join();
    EXPECT_TRUE(negativeOk);
    EXPECT_TRUE(positiveOk);
}

}  // namespace
