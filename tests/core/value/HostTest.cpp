// Core initialisation: host pointers, register names and constants.
#include "ValueTestSupport.h"

#include <string>
#include <type_traits>
#include <utility>

namespace zeltest {
namespace {

using Host = CoreTest;

TEST_F(Host, InitCoreStoresTheThreeInterfaces) {
    // InitCore stores one pointer per interface; this fixture passes the same host for all three.
    EXPECT_EQ(Value::m_pEnvironment, &host);
    EXPECT_EQ(g_pRegisterEnvironment, &host);
    EXPECT_EQ(g_pAppEnvironment, &host);
    g_pRegisterEnvironment->GetRegister(4)->Set(std::int64_t{42});
    g_pRegisterEnvironment->RegisterChanged(4);
    EXPECT_EQ(host.registers[4], Value(42));
    EXPECT_EQ(host.lastChanged, 4);

    // A second InitCore replaces every pointer. The fixture host is restored before other goes out
    // of scope, so the globals never point at a destroyed object.
    TestHost other;
    InitCore(&other, &other, &other);
    EXPECT_EQ(Value::m_pEnvironment, &other);
    EXPECT_EQ(g_pAppEnvironment, &other);
    InitCore(&host, &host, &host);
}

TEST_F(Host, RegisterNames) {
    const char* expected[] = {"a", "b", "c", "d", "f", "g", "h", "p", "q", "r", "s"};
    // Names are checked in register index order for all kRegisterCount registers.
    for (int i = 0; i < kRegisterCount; ++i) EXPECT_STREQ(RegistersNames[i], expected[i]);
}

TEST_F(Host, CancelPoll) {
    // CheckCancelled throws only once the host reports cancellation.
    EXPECT_NO_THROW(CheckCancelled());
    host.cancelled = true;
    EXPECT_THROW(CheckCancelled(), EvaluatingCancelled);
}

TEST_F(Host, ConstantsAfterInitCore) {
    // The argument of −1 is exactly g_Pi in both builds.
    EXPECT_EQ(Value(-1.0).CArg(), g_Pi);
#if ZEL_CORE_IS_AP
    {
        EXPECT_EQ(g_Pi, MAPM::pi());
        EXPECT_EQ(g_HalfPi, MAPM::halfPi());
        EXPECT_EQ(g_EulerGamma, MAPM("0.5772156649015328606065120900824024310421593360"));
        EXPECT_EQ(g_Tiny, MAPM("1e-30"));
        EXPECT_EQ(g_MachineEpsilon, MAPM("2.22044604925031e-16"));
        EXPECT_EQ(g_MaxDouble, MAPM("1.79769313486232e+308"));
    }
#else
    {
        EXPECT_EQ(g_Pi, 3.14159265358979323846);
        EXPECT_EQ(g_MachineEpsilon, 2.220446049250313e-16);
    }
#endif
    EXPECT_EQ(g_ValueI, Complex(0, 1));
    EXPECT_EQ(g_ValueOne, Value(1.0));
    EXPECT_EQ(g_RealZero, Value(0.0));
    EXPECT_EQ(g_DegreesPerHalfTurn, Float(180));
    EXPECT_EQ(g_MinusOne, Float(-1));
}

// A kept constant is read-only by its type: no assignment compiles, and a
// move copies (an emptied or un-kept constant would be so for every thread).
static_assert(!std::is_assignable_v<decltype((g_Pi)), const Float&>);
static_assert(!std::is_assignable_v<decltype((g_Half)), Float&&>);
// Moving g_E yields a const rvalue, which can bind only to a copying constructor, so the constant
// cannot be emptied.
static_assert(std::is_same_v<decltype(std::move(g_E)), const Float&&>);

TEST_F(Host, AMoveFromAConstantLeavesIt) {
    const Float before = g_Pi;
    // Taking g_Pi by std::move must copy it and leave it equal to its old value.
    const Float taken = std::move(g_Pi);
    EXPECT_EQ(taken, before);
    EXPECT_EQ(g_Pi, before);
#if ZEL_CORE_IS_AP
    EXPECT_TRUE(g_Pi.keptForProcess());
#endif
}

// Counts hook runs across tests; only differences from it are checked.
int hookRuns = 0;

TEST_F(Host, InitCoreRunsTheHooksAndKeepsTheConstants) {
    const Float pi = g_Pi;
    AddInitHook([] { ++hookRuns; });
    // before is read after AddInitHook, so a run made by the registration itself does not count
    // toward the one run expected from InitCore.
    const int before = hookRuns;
    InitCore(&host, &host, &host);
    EXPECT_EQ(hookRuns, before + 1);
    // A repeated InitCore keeps g_Pi's value.
    EXPECT_EQ(g_Pi, pi);
}

}  // namespace
}  // namespace zeltest
