// The solver's root search: false position and its stops, the examined list,
// and whole searches over sampled equations against mpmath's roots
// (tests/data/graph_roots.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "APCore.h"
#include "Errors.h"
#include "CoreFunction.h"
#include "RootSearch.h"

using namespace Plot;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Wraps a lambda as an equation and counts every evaluation, so the tests can bound how many
// values a refinement asks for.
struct Lambda : EquationOfX {
    std::function<double(double)> f;
    int calls = 0;
    explicit Lambda(std::function<double(double)> g) : f(std::move(g)) {}
    double ValueAt(double x) override {
        ++calls;
        return f(x);
    }
};

// The first two arguments are the values at the ends, the last two the ends: values -1 and 1 at 0
// and 2 put the chord's zero at 0 + 1 * 2 / 2 = 1, and -2 and 6 at 1 and 3 give 1 + 2 * 2 / 8 =
// 1.5.
TEST(RootSearch, FalsePositionIsTheChordsZero) {
    EXPECT_EQ(FalsePosition(-1, 1, 0, 2), 1);
    EXPECT_DOUBLE_EQ(FalsePosition(-2, 6, 1, 3), 1.5);
}

TEST(RootSearch, RefineEndsOnEveryKindOfValue) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double a, b;
        Refined::Kind kind;
        double x;
    };
    // kExact when a value reached is exactly zero, kNone when no root is kept (same signs, a pole,
    // an infinite end, a NaN), kBracket when the steps stop on a narrowed sign change; x is
    // checked only for the last two.
    const Case cases[] = {
        {"zero at a", [](double x) { return x - 1; }, 1, 2, Refined::kExact, 1},
        {"zero at b", [](double x) { return x - 2; }, 1, 2, Refined::kExact, 2},
        {"same signs", [](double x) { return x * x + 1; }, -1, 2, Refined::kNone, 0},
        {"x^3 across 0", [](double x) { return x * x * x; }, -0.0357, 0.0143, Refined::kExact, 0},
        {"pole: |f| grows", [](double x) { return 1 / x; }, -0.03, 0.02, Refined::kNone, 0},
        {"infinite end", [](double x) { return x == 0 ? kInf : -200.0; }, -0.005, 0, Refined::kNone, 0},
        {"NaN inside", [](double x) { return x < -0.5 ? -1 : (x > 0.5 ? 1 : kNaN); }, -1, 1, Refined::kNone, 0},
        {"sqrt(2)", [](double x) { return x * x - 2; }, 1.4, 1.45, Refined::kBracket, std::sqrt(2.0)},
        // false position creeps from one side: the cap ends it, the bracket still holds the root
        {"slow", [](double x) { return std::pow(x - 0.3, 21.0); }, 0, 1, Refined::kBracket, 0.3},
    };
    for (const Case& c : cases) {
        Lambda f(c.f);
        const Refined r = RefineRoot(f, c.a, c.b);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        // Even the slow and pole cases must stop within the step cap plus three evaluations.
        EXPECT_LE(f.calls, kMaxFalsePositionSteps + 3) << c.name;
        // A bracket must still enclose the reference root, with end values of opposite sign or a
        // zero.
        if (r.kind == Refined::kBracket) {
            EXPECT_LE(r.a, c.x) << c.name;
            EXPECT_GE(r.b, c.x) << c.name;
            EXPECT_LE(c.f(r.a) * c.f(r.b), 0) << c.name;
        }
        if (r.kind == Refined::kExact) {
            EXPECT_EQ(r.x, c.x) << c.name;
        }
    }
}

// f(0) = -0.7 while f(1) throws: the exception is taken as no root rather than passed on.
TEST(RootSearch, AnErrorDropsTheCandidate) {
    Lambda f([](double x) -> double {
        if (x > 0.5) throw std::runtime_error("domain");
        return x - 0.7;
    });
    EXPECT_EQ(RefineRoot(f, 0, 1).kind, Refined::kNone);
}

// Infinite and NaN samples are skipped; at least one defined sample must exist and each defined
// one must be exactly 0, so 1e-300, an all-infinite list and an empty list all give false.
TEST(RootSearch, EverySampleIsZero) {
    struct Case { std::vector<double> s; bool zero; };
    const Case cases[] = {
        {{0, 0, 0, 0}, true},
        {{kInf, kInf, 0, 0, kNaN}, true},   // zero wherever defined
        {{0, 0, 1e-300, 0}, false},
        {{kInf, kInf}, false},
        {{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(EverySampleIsZero(c.s), c.zero) << c.s.size();
}

// New roots join in order; an x already listed keeps its first record.
TEST(RootSearch, MergeRootsKeepsOrderAndFirstRecords) {
    struct R { double x; int tag; };
    std::vector<R> roots{{-1, 0}, {2, 0}};
    std::vector<R> found{{3, 1}, {2, 1}, {-5, 1}, {3, 2}, {0, 1}};
    MergeRoots(roots, found);
    // The result is sorted by x; the listed 2 keeps tag 0, and of the two 3s in found only the
    // first, tag 1, enters, after which found is emptied.
    const std::vector<std::pair<double, int>> want{{-5, 1}, {-1, 0}, {0, 1}, {2, 0}, {3, 1}};
    ASSERT_EQ(roots.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(roots[i].x, want[i].first) << i;
        EXPECT_EQ(roots[i].tag, want[i].second) << i;
    }
    EXPECT_TRUE(found.empty());
}

TEST(RootSearch, ExaminedListRefinesEachPartOnce) {
    struct Step { Interval add; std::vector<Interval> refine; };
    const Step steps[] = {
        {{0, 1}, {{0, 1}}},
        {{0.2, 0.8}, {}},                      // inside an entry
        {{0.5, 1.5}, {{1, 1.5}}},              // overlaps on the right
        {{-0.5, 0.25}, {{-0.5, 0}}},           // overlaps on the left
        {{-1, 2}, {{-1, -0.5}, {1.5, 2}}},     // holds the entry
        {{5, 6}, {{5, 6}}},                    // apart
    };
    ExaminedList list;
    std::vector<Interval> refine;
    for (const Step& s : steps) {
        list.Add({s.add, kSignChange}, refine);
        ASSERT_EQ(refine.size(), s.refine.size()) << s.add.lo << " " << s.add.hi;
        for (std::size_t i = 0; i < refine.size(); ++i) {
            EXPECT_EQ(refine[i].lo, s.refine[i].lo);
            EXPECT_EQ(refine[i].hi, s.refine[i].hi);
        }
    }
    // The first five adds fuse into one entry [-1, 2]; [5, 6] stays separate.
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[0].lo, -1);
    EXPECT_EQ(list.Entries()[0].hi, 2);
    // local minima are not refined and do not enter
    list.Add({{10, 11}, kLocalMinimum}, refine);
    EXPECT_TRUE(refine.empty());
    EXPECT_EQ(list.Entries().size(), 2u);
}

// ---- whole searches in the cores -------------------------------------------

template <typename Names>
struct RadiansHost : Names::Value::Environment {
    // The angle unit is 0 and the blob hooks do nothing, so no host state reaches either core.
    int GetAngleUnit() override { return 0; }
    void EncodeBlob(CComBSTR&, const unsigned char*, int) override {}
    void DecodeBlob(CComBSTR&, unsigned char*, int) override {}
    int GetBlobSize(CComBSTR&) override { return 0; }
};
// Names each core's Value so one template serves as host for both cores.
struct APNames { using Value = APCore::Value; };
struct DblNames { using Value = DblCore::Value; };

class Solver : public ::testing::Test {
protected:
    // Each core gets its static host once for the whole suite; teardown replaces it with null.
    static void SetUpTestSuite() {
        APCore::InitCore(nullptr, nullptr, &s_ap);
        DblCore::InitCore(nullptr, nullptr, &s_dbl);
    }
    static void TearDownTestSuite() {
        APCore::InitCore(nullptr, nullptr, nullptr);
        DblCore::InitCore(nullptr, nullptr, nullptr);
    }

    // x is the double where refinement ended; value is that exact zero in the arbitrary-precision
    // core, or the root FindRoot finds inside the double bracket.
    struct Root {
        double x;
        APCore::Value value;
    };

    // Samples the equation over the view and refines every candidate as the
    // solver window does, adding to roots (unique x).
    void Search(const std::string& eq, double lo, double hi, int columns) {
        // The equation is parsed by both cores: the double one drives sampling and refinement
        // through CoreFunction, the arbitrary-precision one refines each bracket further.
        DblCore::ExpressionItem dbl(DblCore::etList);
        DblCore::Parse(dbl, eq.c_str());
        APCore::ExpressionItem ap(APCore::etList);
        APCore::Parse(ap, eq.c_str());
        CoreFunction f(dbl);
        PlotModel model;
        model.Resize(columns, 300);
        model.SetXRange(lo, hi);
        model.Measure(columns, 300);
        model.UpdateYRange();
        std::vector<double> samples;
        SampleFunction(model, f, samples);
        std::vector<Candidate> candidates;
        ScanForRoots(samples, model, candidates);
        std::vector<Interval> refine;
        for (const Candidate& c : candidates) {
            // examined is a fixture member, so a later Search on the same fixture refines only the
            // pieces of a candidate that no earlier view covered.
            examined.Add(c, refine);
            for (const Interval& i : refine) {
                const Refined r = RefineRoot(f, i.lo, i.hi);
                if (r.kind == Refined::kNone) continue;
                // Roots are unique by exact double x; a duplicate from another piece is dropped
                // before any arbitrary-precision work.
                if (std::any_of(roots.begin(), roots.end(), [&](const Root& k) { return k.x == r.x; })) continue;
                roots.push_back({r.x, r.kind == Refined::kExact ? APCore::Value(r.x) : ap.FindRoot(r.a, r.b)});
            }
        }
    }

    // Reads a view bound written as an expression in the data file, evaluated by the double core.
    static double Text(const std::string& t) {
        DblCore::ExpressionItem v(t.c_str());
        return v.GetDouble();
    }

    ExaminedList examined;
    std::vector<Root> roots;
    static RadiansHost<APNames> s_ap;
    static RadiansHost<DblNames> s_dbl;
};
RadiansHost<APNames> Solver::s_ap;
RadiansHost<DblNames> Solver::s_dbl;

// Splits on sep and trims spaces from each piece; an all-space piece becomes empty, and a trailing
// separator adds no empty piece because getline stops at the end.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string piece;
    while (std::getline(in, piece, sep)) {
        const auto b = piece.find_first_not_of(' '), e = piece.find_last_not_of(' ');
        out.push_back(b == std::string::npos ? "" : piece.substr(b, e - b + 1));
    }
    return out;
}

// Close to the reference: 20 digits, or 1e-20 near 0 (the double brackets
// end far below that, the arbitrary-precision halving refines further).
bool Matches(const APCore::Value& found, const std::string& ref) {
    const APCore::ExpressionItem r(ref.c_str());   // read at full precision
    const double diff = std::fabs((found - r).GetDouble());
    // Relative for |r| above 1, absolute below: for r = 1e5 a difference up to 1e-15 passes.
    return diff <= 1e-20 * std::max(1.0, std::fabs(r.GetDouble()));
}

TEST_F(Solver, FindsTheReferenceRoots) {
    std::ifstream file(ZEL_TEST_DATA_DIR "/graph_roots.txt");
    ASSERT_TRUE(file) << "graph_roots.txt";
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        // Rows read: equation | lo | hi | columns | space-separated reference roots; empty lines
        // and lines starting with '#' are skipped.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Split(line, '|');
        ASSERT_GE(f.size(), 4u) << line;
        // Each row starts from an empty examined list and no roots.
        examined.Clear();
        roots.clear();
        try {
            Search(f[0], Text(f[1]), Text(f[2]), std::stoi(f[3]));
        } catch (const Error& e) {
            ADD_FAILURE() << f[0] << ": " << static_cast<const char*>(e);
            continue;
        }
        const std::vector<std::string> refs = f.size() > 4 ? Split(f[4], ' ') : std::vector<std::string>{};
        // Every root found must match some reference, including those marked with '?'.
        for (const Root& r : roots) {
            const bool listed = std::any_of(refs.begin(), refs.end(), [&](std::string ref) {
                if (!ref.empty() && ref.back() == '?') ref.pop_back();
                return Matches(r.value, ref);
            });
            EXPECT_TRUE(listed) << f[0] << ": " << r.value.Format(30, APCore::Value::fmAuto, false, false);
        }
        for (const std::string& ref : refs) {
            // A reference ending in '?' may be missed; every other one must be found.
            if (ref.back() == '?') continue;
            const bool found =
                std::any_of(roots.begin(), roots.end(), [&](const Root& r) { return Matches(r.value, ref); });
            EXPECT_TRUE(found) << f[0] << ": missing " << ref;
        }
        ++rows;
    }
    // The file must yield at least 15 rows, so an emptied or unreadable data file fails the test.
    EXPECT_GE(rows, 15);
}

// Roots shown by a later view are added; parts already examined are not refined again.
TEST_F(Solver, LaterViewsAddRoots) {
    // [-1, 1] holds neither root of x^2-2 (about ±1.414); [-10, 10] shows both, and [-14, 14] adds
    // only unexamined pieces without roots, so the count stays 2.
    Search("x^2-2", -1, 1, 400);
    EXPECT_TRUE(roots.empty());
    Search("x^2-2", -10, 10, 400);
    ASSERT_EQ(roots.size(), 2u);
    Search("x^2-2", -14, 14, 400);
    EXPECT_EQ(roots.size(), 2u);

    // a touching minimum on the wide view does not hide the crossings a zoom shows
    examined.Clear();
    roots.clear();
    // The roots 0.019 and 0.021 lie 0.002 apart, inside one 0.05-wide column of the wide view; the
    // [0, 0.05] view has columns of 0.000125, and the wide view's minimum never entered the
    // examined list.
    Search("(x-0.02)^2-0.000001", -10, 10, 400);
    Search("(x-0.02)^2-0.000001", 0, 0.05, 400);
    EXPECT_EQ(roots.size(), 2u);
}

}  // namespace
