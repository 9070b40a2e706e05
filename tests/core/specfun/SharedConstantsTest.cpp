// The constants every thread reads: copied, handed back by a sum with 0 or a
// rounding to no fewer digits, and destroyed on two threads at once. A
// number's copies share it through a count that is not atomic, so a constant
// must not be counted at all (the thread sanitizer fails a race here).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "functions/FunctionTestSupport.h"
#include "numerics/QuadratureConstants.h"
#include "specfun/framework/WorkingNumber.h"

namespace {

using namespace functest;

std::vector<const Float*> SharedNumbers() {
    std::vector<const Float*> numbers = {
        &g_Pi, &g_HalfPi, &g_E, &g_Ln10, &g_Ln2, &g_EulerGamma, &g_Sqrt2, &g_SqrtPi, &g_Sqrt2Pi,
        &g_SqrtHalfPi, &g_Ln4, &g_Ln2Pi, &g_InvSqrtPi, &g_InvPi, &g_InvSqrt3, &g_Half, &g_Quarter,
        &g_MinusOne, &g_Tiny, &g_MachineEpsilon, &g_MaxDouble, &g_DegreesPerHalfTurn, &g_GradsPerHalfTurn,
        &NumMethods::Quad().eps, &NumMethods::Quad().half,
        &SpecFunctions::SmallestRootWidth()};
#if ZEL_CORE_IS_AP
    for (const MAPM* m : {&MAPM::pi(), &MAPM::halfPi(), &MAPM::twoPi(), &MAPM::e(), &MAPM::ln2(), &MAPM::ln10(),
                          &MAPM::log10e()})
        numbers.push_back(m);
#endif
    return numbers;
}

// The failures as text.
std::string CopyEach(const std::vector<const Float*>& numbers, int rounds) {
    std::string failures;
    for (int round = 0; round < rounds; ++round) {
        for (const Float* number : numbers) {
            std::vector<Float> copies(4, *number);
            copies.push_back(Float(0) + *number);
            copies.push_back(*number - Float(0));
#if ZEL_CORE_IS_AP
            copies.push_back(number->round(MAPM::kMaxDigits));
            copies.back().addRounded(Float(1), 10);   // in place on a copy
#endif
            if (copies.front() != *number) failures += "a copy differs\n";
        }
        for (const Value* v : {&g_ValueI, &g_ValueOne, &g_RealOne, &g_RealZero}) {
            const Value copy = *v;
            if (!(copy == *v)) failures += "a Value's copy differs\n";
        }
    }
    return failures;
}

class SharedConstants : public FunctionTest {};

TEST_F(SharedConstants, TwoThreadsCopyThemAtOnce) {
    const std::vector<const Float*> numbers = SharedNumbers();
    std::vector<Float> before;
    for (const Float* number : numbers) before.push_back(*number);
#if ZEL_CORE_IS_AP
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_TRUE(IsZero(*numbers[i]) || numbers[i]->keptForProcess()) << "constant " << i;
    for (const Value* v : {&g_ValueI, &g_ValueOne, &g_RealOne})
        ASSERT_TRUE(RealPart(*v).keptForProcess() || v->CB().keptForProcess());
#endif
    constexpr int kRounds = 300;
    std::string workerFailures;
    std::thread worker([&] { workerFailures = CopyEach(numbers, kRounds); });
    const std::string mainFailures = CopyEach(numbers, kRounds);
    worker.join();
    EXPECT_EQ(workerFailures, "");
    EXPECT_EQ(mainFailures, "");
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(*numbers[i], before[i]) << "constant " << i;
}

}  // namespace
