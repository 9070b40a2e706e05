// Sums of numbers further apart than the digit ceiling, and memory running
// out: both bounded, both recoverable.
#include "MAPM.h"
#include "MAPMImpl.h"
#include "MAPMKernels.h"
#include "StarvedProcess.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

using APCore::MAPM;
using APCore::MAPMAccess;
namespace md = APCore::mapm_detail;

namespace {

MAPM Nines(int n) { return MAPM(std::string(static_cast<std::size_t>(n), '9').c_str()); }

// The exact sum inside the kernels (1 - s, 1 + x^2, ...) of operands 10^5
// to 10^9 digits apart: as many limbs as the ceiling, not the distance.
TEST(MAPMFarApart, KernelSumsStayAtTheCeilingsLength) {
    struct Case { const char *a, *b; bool subtract; const char* rounded; };
    const Case cases[] = {
        {"1", "1e-5000000", false, "1.000000000000000000000000000000e+0"},
        {"1", "1e-5000000", true, "1.000000000000000000000000000000e+0"},
        {"1e-999999999", "1", true, "-1.000000000000000000000000000000e+0"},
        {"-2.5", "7e-1999999990", false, "-2.500000000000000000000000000000e+0"},
        {"3e1999999990", "-1", false, "3.000000000000000000000000000000e+1999999990"},
    };
    for (const Case& c : cases) {
        const MAPM x(c.a), y(c.b);
        const md::Dec& a = MAPMAccess::dec(x);
        const md::Dec& b = MAPMAccess::dec(y);
        md::Dec r = c.subtract ? md::minus(a, b) : md::plus(a, b);
        EXPECT_LE(r.size(), md::kMaxLimbs + 8) << c.a << (c.subtract ? " - " : " + ") << c.b;
        EXPECT_EQ(MAPMAccess::make(std::move(r)).toString(30), c.rounded) << c.a << " ± " << c.b;
    }
}

// Sums at the ceiling round as the exact sums do: what lies below the
// ceiling's digits still counts, so a difference just under a half rounds
// down.
TEST(MAPMFarApart, SumsBeyondTheCeilingRoundAsTheExactSum) {
    const MAPM tiny("1e-999999999");
    const MAPM wide = Nines(MAPM::kMaxDigits);
    // 5e-100001 + 1e-190000: its tail lies beyond the ceiling's digits of 1 - b.
    const MAPM tieAndTail = MAPM("5e-100001") + MAPM("1e-190000");
    ASSERT_EQ(tieAndTail.significant_digits(), 90000);
    struct Case { MAPM sum, expected; const char* what; };
    const Case cases[] = {
        {MAPM(1) + tiny, MAPM(1), "1 + tiny"},
        {MAPM(1) - tiny, MAPM(1), "1 - tiny"},
        {tiny - MAPM(1), MAPM(-1), "tiny - 1"},
        {wide + tiny, wide, "nines + tiny"},
        {wide - tiny, wide, "nines - tiny"},
        {MAPM(1) - tieAndTail, MAPM(1) - MAPM("1e-100000"), "1 - (half + tail)"},
        {MAPM(1) + tieAndTail, MAPM(1), "1 + (half + tail)"},
        {-tieAndTail + MAPM(1), MAPM(1) - MAPM("1e-100000"), "-(half + tail) + 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sum, c.expected) << c.what;
    // Within the ceiling a sum stays exact.
    EXPECT_EQ((MAPM("1e99990") + MAPM(1)).significant_digits(), 99991);
}

#if defined(ZEL_TEST_MEMORY_LIMIT)
// Memory running out throws instead of ending the process, and the numbers
// work again once memory is back.
TEST(MAPMFarApart, OutOfMemoryThrowsAndRecovers) {
    const MAPM x = Nines(50000), y = Nines(49999);
    const MAPM one(1);
    const MAPM product = x * y;
    const int outcome = zeltest::RunStarved(
        [&] {
            bool sumFailed = false, productFailed = false;
            try {
                const MAPM s = x + one;
            } catch (const APCore::MAPMMemoryError&) {
                sumFailed = true;
            }
            try {
                const MAPM p = x * y;
            } catch (const std::bad_alloc&) {
                productFailed = true;
            }
            return sumFailed && productFailed;
        },
        [&] {
            return x * y == product && x + one == MAPM("1e50000");
        });
    EXPECT_EQ(outcome, zeltest::kStarvedAsExpected);
}
#endif

}  // namespace
