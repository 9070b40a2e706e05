// The cancel poll pumps the evaluation window on a clock, not on every poll.
#include <gtest/gtest.h>

#include "CoreHosts.h"

namespace {

class CountingWindow : public EvaluationWindow {
public:
    void PumpPending() override { ++pumps; }
    bool IsStopRequested() override { return stop; }
    int pumps = 0;
    bool stop = false;
};

// Installs a window for the test's polls.
class CancelPollTest : public ::testing::Test {
protected:
    void SetUp() override { g_pEvaluationWindow = &window; }
    void TearDown() override { g_pEvaluationWindow = nullptr; }
    CountingWindow window;
};

TEST(PumpScheduleTest, PumpsOncePerInterval) {
    PumpSchedule schedule;
    const std::uint64_t start = 1000000;
    EXPECT_TRUE(schedule.Due(start));
    EXPECT_FALSE(schedule.Due(start));
    EXPECT_FALSE(schedule.Due(start + PumpSchedule::kIntervalMs - 1));
    EXPECT_TRUE(schedule.Due(start + PumpSchedule::kIntervalMs));
    EXPECT_FALSE(schedule.Due(start + PumpSchedule::kIntervalMs + 1));
    // A clock that went back (another thread's older read) pumps rather than waits.
    EXPECT_TRUE(schedule.Due(start));
}

TEST(PumpScheduleTest, IntervalKeepsStopWithinATenthOfASecond) {
    EXPECT_GE(PumpSchedule::kIntervalMs, 20u);
    EXPECT_LE(PumpSchedule::kIntervalMs, 50u);
}

TEST_F(CancelPollTest, ManyPollsPumpOnlyOnTheClock) {
    AppEnvironmentAP apHost;
    AppEnvironmentDbl dblHost;
    APCore::AppEnvironment* ap = &apHost;
    DblCore::AppEnvironment* dbl = &dblHost;
    const std::uint64_t start = PollTickMs();
    for (int i = 0; i < 200000; ++i) {
        EXPECT_FALSE(ap->IsCancelled(0));
        EXPECT_FALSE(dbl->IsCancelled(0));
    }
    const std::uint64_t elapsed = PollTickMs() - start;
    // Each environment pumps at its first poll and once an interval after.
    EXPECT_GE(window.pumps, 2);
    EXPECT_LE(window.pumps, 2 * (2 + static_cast<int>(elapsed / PumpSchedule::kIntervalMs)));
}

TEST_F(CancelPollTest, StopIsAnsweredAtTheNextPoll) {
    AppEnvironmentAP ap;
    EXPECT_FALSE(ap.IsCancelled(0));
    window.stop = true;   // set by a pump earlier, or by the window itself
    EXPECT_TRUE(ap.IsCancelled(0));
    g_pEvaluationWindow = nullptr;
    EXPECT_FALSE(ap.IsCancelled(0));
}

}  // namespace
