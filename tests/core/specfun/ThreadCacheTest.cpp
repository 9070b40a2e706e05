// The kernels' per-thread caches: made per digits and kept, and freed with a
// thread that ends while the program goes on evaluating (the Windows build's
// emulated thread-local storage is where that used to be unsafe).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "TestData.h"
#include "functions/FunctionTestSupport.h"
#include "specfun/errorfn/ErrorFunctions.h"
#include "specfun/framework/ThreadCache.h"
#include "specfun/framework/WorkingNumber.h"

namespace {

using namespace functest;
using namespace ZEL_CORE_NS::SpecFunctions;

TEST(ThreadCache, KeepsAValueForItsDigits) {
    static const ThreadCache<int> at, atLeast, once;
    int made = 0;
    const auto make = [&made](int digits) { ++made; return digits; };
    EXPECT_EQ(at.At(50, make), 50);
    EXPECT_EQ(at.At(50, make), 50);
    EXPECT_EQ(at.At(60, make), 60);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(atLeast.AtLeast(60, make), 60);
    EXPECT_EQ(atLeast.AtLeast(50, make), 60);   // fewer digits: the kept one
    EXPECT_EQ(atLeast.AtLeast(70, make), 70);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(once.Once([&made] { return ++made; }), 5);
    EXPECT_EQ(once.Once([&made] { return ++made; }), 5);
    // Another thread makes its own.
    int other = 0;
    std::thread([&] { other = at.At(50, [](int digits) { return digits + 1; }); }).join();
    EXPECT_EQ(other, 51);
    EXPECT_EQ(at.At(60, make), 60);
}

// A caller holds a value across a nested call that asks the same cache at
// other digits (a root search's width across a rerun of its function).
TEST(ThreadCache, AHeldValueOutlivesAskingAtOtherDigits) {
    static const ThreadCache<std::vector<int>> at, atLeast;
    const auto make = [](int digits) { return std::vector<int>(static_cast<std::size_t>(digits), digits); };
    const std::vector<int>& held = at.At(50, make);
    EXPECT_EQ(at.At(60, make).front(), 60);
    EXPECT_EQ(held.size(), 50u);
    EXPECT_EQ(held.front(), 50);
    EXPECT_EQ(&at.At(50, make), &held);   // kept, not made again
    const std::vector<int>& fewer = atLeast.AtLeast(50, make);
    EXPECT_EQ(atLeast.AtLeast(70, make).front(), 70);
    EXPECT_EQ(fewer.front(), 50);
    // A value made while its own cache is asked inside make().
    static const ThreadCache<int> nested;
    const int& outer = nested.At(10, [](int digits) { return nested.At(digits + 1, [](int d) { return d; }) * 100; });
    EXPECT_EQ(outer, 1100);
    EXPECT_EQ(nested.At(11, [](int) { return -1; }), 11);
}

// A reference row of thread_caches.txt: "name arg ... = expected".
struct Row {
    std::string name;
    std::vector<Value> args;
    std::string expected;
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const std::string& line : zeltest::DataLines("thread_caches.txt")) {
        std::istringstream tokens(line);
        Row row;
        tokens >> row.name;
        std::string token;
        while (tokens >> token && token != "=") row.args.push_back(ParseValue(token));
        tokens >> row.expected;
        rows.push_back(row);
    }
    return rows;
}

Value Call(const Row& row) {
    using One = Value (*)(Value);
    using Two = Value (*)(Value, Value);
    static const std::map<std::string, One> one = {
        {"ai", Ai},         {"bi", Bi},           {"bip", Bip},   {"erf", Erf},
        {"erfc", Erfc},     {"psi", Psi},         {"ellintk", EllIntK},
        {"gamma", Gamma},   {"lngamma", LnGamma}, {"zeta", Zeta}, {"normalinvcdf", NormalInvCDF}};
    static const std::map<std::string, Two> two = {
        {"besj", BesselJn}, {"besy", BesselYn},     {"besk", BesselKn},      {"igammar", IGammaR},
        {"igamma", IGamma}, {"iigammar", IIGammaR}, {"tinvcdf", TInvCDF}};
    if (row.args.size() == 1) return one.at(row.name)(row.args[0]);
    return two.at(row.name)(row.args[0], row.args[1]);
}

// The row's value to the digits the kernels promise (the display's and its
// guards; the double's near its rounding).
::testing::AssertionResult Agrees(const Value& got, const std::string& expected) {
    constexpr double kPromised = kAP ? 1e-30 : 1e-13;
    const std::string text = expected.substr(2);
    if (expected[0] == 'r') return Near(got, F(text), Float(0), kPromised);
    const std::size_t comma = text.find(',');
    return Near(got, F(text.substr(0, comma)), F(text.substr(comma + 1)), kPromised);
}

// Every row, at the default working digits and at raised ones (which make
// the digit-keyed caches anew); the failures as text.
std::string EvaluateAll(const std::vector<Row>& rows) {
    std::string failures;
    for (int digits : {kDefaultWorkDigits, kDefaultWorkDigits + 40}) {
        const WorkPrecision precision(digits);
        for (const Row& row : rows) {
            const ::testing::AssertionResult match = Agrees(Call(row), row.expected);
            if (!match) failures += row.name + " at " + std::to_string(digits) + ": " + match.message() + "\n";
        }
    }
    return failures;
}

class ThreadCacheEvaluation : public FunctionTest {};

TEST_F(ThreadCacheEvaluation, ThreadsThatEndFreeTheirCachesWhileTheProgramGoesOn) {
    const std::vector<Row> rows = Rows();
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(EvaluateAll(rows), "");   // this thread's caches made
    const int kept = LiveThreadCacheEntries();
    for (int round = 0; round < 3; ++round) {
        std::string workerFailures;
        // Its own rows: a number's copies share it through a count that is not atomic.
        std::thread worker([&] { workerFailures = EvaluateAll(Rows()); });
        const std::string mainFailures = EvaluateAll(rows);   // side by side
        worker.join();
        EXPECT_EQ(workerFailures, "") << "round " << round;
        EXPECT_EQ(mainFailures, "") << "round " << round;
        EXPECT_EQ(LiveThreadCacheEntries(), kept) << "the ended thread's caches are freed";
    }
    EXPECT_EQ(EvaluateAll(rows), "");
#if defined(_WIN32)
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
#endif
}

// erfc's Taylor cells are shared by the threads: a call holds the cell it
// reads while another thread drops them all (a new InitCore), and gets the
// value it gets alone.
TEST_F(ThreadCacheEvaluation, ErfcCellsHeldByAReaderOutliveTheirClearing) {
    std::vector<Float> points, alone;
    for (int k = 0; k < 80; k += 10) {
        points.push_back(Div(Float(8 * k + 1), Float(64), 20));   // beside cell k
        alone.push_back(SpecFunctions::Erfc(points.back()));
    }
    std::atomic<bool> clearing{true};
    std::atomic<int> mismatches{0}, reads{0};
    const auto reader = [&] {
        // Its own copies of the points: a number's copies share it through
        // a count that is not atomic.
        std::vector<Float> mine;
        for (const Float& x : points) mine.push_back(-(-x));
        do {
            for (std::size_t i = 0; i < mine.size(); ++i) {
                if (SpecFunctions::Erfc(mine[i]) != alone[i]) ++mismatches;
                ++reads;
            }
        } while (clearing);
    };
    std::thread first(reader), second(reader);
    for (int round = 0; round < 30; ++round) {
        ClearErfcCells();
        std::this_thread::yield();
    }
    clearing = false;
    first.join();
    second.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(reads, 16);
}

}  // namespace
