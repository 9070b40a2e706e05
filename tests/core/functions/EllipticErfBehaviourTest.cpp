// Behaviour of the error-function, exponential-integral, elliptic, Jacobi
// and polynomial kernels beyond the reference rows: every loop polls for
// cancel, an amplitude next to the pole of F(phi | 1) neither spins nor
// fails, and the symmetries hold to the last digit.
#include <functional>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"

namespace functest {
namespace {

using EllipticErfBehaviourTest = FunctionTest;

// One call per loop kind: a host that has asked to stop ends each at once.
TEST_F(EllipticErfBehaviourTest, EveryLoopPollsForCancel) {
    const std::vector<std::pair<std::string, std::function<Value()>>> calls = {
        {"polynomial recurrence", [] { return Legendre(Value(100000LL), Real("0.5")); }},
        {"erf series", [] { return Erf(Real("1.5")); }},
        {"erfc fraction", [] { return Erfc(Real("5")); }},
        {"complex erf series", [] { return Erf(Complex("0.5", "2")); }},
        {"inverse erf search", [] { return InvErf(Real("0.3")); }},
        {"Dawson series", [] { return Dawson(Real("2")); }},
        {"Ei series", [] { return ExpInt_Ei(Real("5")); }},
        {"complex Ei fraction", [] { return ExpInt_Ei(Complex("0", "15")); }},
        {"arithmetic-geometric mean", [] { return EllIntK(Real("0.7")); }},
        {"Carlson duplication", [] { return IElli1(Real("1"), Real("0.5")); }},
        {"Landen scale", [] { return JacSN(Real("0.7"), Real("0.5")); }},
        {"complex Landen scale", [] { return JacSN(Real("0.5"), Complex("0.5", "0.5")); }},
        {"lattice sums", [] { return JacPhi(Real("0.5"), Complex("0.5", "0.5")); }},
    };
    host.cancelled = true;
    for (const auto& call : calls) {
        SCOPED_TRACE(call.first);
        EXPECT_THROW(call.second(), EvaluatingCancelled);
    }
}

// A decimal amplitude just short of pi/2, the pole of F(phi | 1): the
// integral is finite (artanh of sin phi, about 39 here), reached in a
// bounded number of duplication steps in both builds.
TEST_F(EllipticErfBehaviourTest, AmplitudeNextToThePoleOfFAtMOne) {
    const Value f = IElli1(Real("1.5707963267948966"), Value(1));
    ASSERT_EQ(f.GetType(), Value::kReal);
    EXPECT_GT(ToDouble(f.GetFloat()), 30.0);
}

// erf is odd to the last digit, and erfc(-x) = 2 - erfc(x).
TEST_F(EllipticErfBehaviourTest, Symmetries) {
    for (const char* x : {"0.3", "2.5", "3.5", "12"}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Erf(Real(x)) == Negate(Erf(Negate(Real(x)))));
        EXPECT_TRUE(Near(Erfc(Negate(Real(x))), Float(2) - Erfc(Real(x)).GetFloat(), Float(0)));
    }
    EXPECT_TRUE(Erf(Complex("-5", "1")) == Negate(Erf(Complex("5", "-1"))));
}

}  // namespace
}  // namespace functest
