// Exact values at exact points of the Jacobi functions, the polynomials, the
// quantiles, the gamma family and 2F1: the value itself, never a rounding
// remainder of the terms that form it (a tiny number in place of 0 would
// print in exponent form).
#include <functional>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"

namespace functest {
namespace {

using ExactPointsTest = FunctionTest;

// One exact point, compared with F(expected) by equality with no tolerance.
struct ExactPoint {
    std::string call;
    std::function<Value()> value;
    const char* expected;   // an exact decimal
};

TEST_F(ExactPointsTest, ValuesAreExact) {
    // The lambdas below capture zero by reference; it lives to the end of the test body, so it
    // outlives every call made in the loop.
    const Value zero(0LL);
    // Several rows follow from known identities. T_n(cos t) = cos(n t) with cos t = 0.5 (t = pi/3)
    // gives cheb1(3, 0.5) = cos(pi) = -1 and cheb1(100, 0.5) = cos(100 pi/3) = cos(4 pi/3) = -0.5.
    // The Cauchy quantile, location + scale * tan(pi (p - 0.5)), gives cauchyicdf(1, 3, 0.25) = 1
    // + 3 * tan(-pi/4) = -2.
    const std::vector<ExactPoint> points = {
        {"jacsn(0, 0.5)", [&] { return JacSN(zero, Real("0.5")); }, "0"},
        {"jacsn(0, -2)", [&] { return JacSN(zero, Real("-2")); }, "0"},
        {"jacsn(0, 3)", [&] { return JacSN(zero, Real("3")); }, "0"},
        {"jacsc(0, 0.9)", [&] { return JacSC(zero, Real("0.9")); }, "0"},
        {"jacsd(0, 1)", [&] { return JacSD(zero, Value(1LL)); }, "0"},
        {"jacphi(0, 0.5)", [&] { return JacPhi(zero, Real("0.5")); }, "0"},
        {"lege(7, 0)", [&] { return Legendre(Value(7LL), zero); }, "0"},
        {"lege(151, 0)", [&] { return Legendre(Value(151LL), zero); }, "0"},
        {"herm(9, 0)", [&] { return Hermite(Value(9LL), zero); }, "0"},
        {"lagu(1, 1)", [&] { return Laguerre(Value(1LL), Value(1LL)); }, "0"},
        {"cheb1(5, 0)", [&] { return Cheb1(Value(5LL), zero); }, "0"},
        {"cheb1(3, 0.5)", [&] { return Cheb1(Value(3LL), Real("0.5")); }, "-1"},
        {"cheb1(100, 0.5)", [&] { return Cheb1(Value(100LL), Real("0.5")); }, "-0.5"},
        {"cheb1(7, -0.5)", [&] { return Cheb1(Value(7LL), Real("-0.5")); }, "-0.5"},
        {"cheb2(3, 0.5)", [&] { return Cheb2(Value(3LL), Real("0.5")); }, "0"},
        {"cheb2(66, -0.5)", [&] { return Cheb2(Value(66LL), Real("-0.5")); }, "0"},
        {"cheb2(9, 1)", [&] { return Cheb2(Value(9LL), Value(1LL)); }, "0"},
        {"snormicdf(0.5)", [] { return NormalInvCDF(Real("0.5")); }, "0"},
        {"normicdf(3, 2, 0.5)", [] { return NormalInvCDF(Real("3"), Real("2"), Real("0.5")); }, "3"},
        {"ticdf(5, 0.5)", [] { return TInvCDF(Real("5"), Real("0.5")); }, "0"},
        {"laplaceicdf(2, -1, 0.5)", [] { return LaplaceInvCDF(Real("2"), Real("-1"), Real("0.5")); }, "-1"},
        {"scauchyicdf(0.5)", [] { return CauchyInvCDF(Real("0.5")); }, "0"},
        {"cauchyicdf(4, 2, 0.5)", [] { return CauchyInvCDF(Real("4"), Real("2"), Real("0.5")); }, "4"},
        {"cauchyicdf(-2, 2, 0.75)", [] { return CauchyInvCDF(Real("-2"), Real("2"), Real("0.75")); }, "0"},
        {"cauchyicdf(1, 3, 0.25)", [] { return CauchyInvCDF(Real("1"), Real("3"), Real("0.25")); }, "-2"},
        {"gammai(2, -1)", [] { return IGamma(Value(2LL), Value(-1LL)); }, "0"},
        {"gammar(2, -1)", [] { return IGammaR(Value(2LL), Value(-1LL)); }, "0"},
        {"betai(1, 2, 2)", [] { return BetaI(Value(1LL), Value(2LL), Value(2LL)); }, "0"},
        {"betai(2, 2, 1.5)", [] { return BetaI(Value(2LL), Value(2LL), Real("1.5")); }, "0"},
        {"betar(2, 2, 1.5)", [] { return BetaR(Value(2LL), Value(2LL), Real("1.5")); }, "0"},
        {"betar(3, 2, -1.3)", [] { return BetaR(Value(3LL), Value(2LL), Real("-1.3")); }, "-17.3563"},
        {"poch(-3, 2.5)", [] { return Pochhammer(Value(-3LL), Real("2.5")); }, "0"},
        {"beta(-2.5, 0.5)", [] { return Beta(Real("-2.5"), Real("0.5")); }, "0"},
        {"hg2f1(-1, 1, 1, 1)", [] { return HG2F1(Value(-1LL), Value(1LL), Value(1LL), Value(1LL)); }, "0"},
        {"hg2f1(-2, 1, 1, 1)", [] { return HG2F1(Value(-2LL), Value(1LL), Value(1LL), Value(1LL)); }, "0"},
    };
    // Each point is computed fresh here, so any exception fails the test at this point.
    for (const ExactPoint& point : points) {
        SCOPED_TRACE(point.call);
        const Value v = point.value();
        // The point must come back real or integer; a complex or vector result stops the test and
        // prints the value.
        ASSERT_TRUE(v.GetType() == Value::kReal || v.GetType() == Value::kInteger) << Describe(v);
        // An integer result is converted through double, which holds every expected integer here
        // exactly.
        const Float got = v.GetType() == Value::kReal ? v.GetFloat() : Float(static_cast<double>(v.GetInt()));
        // Equality is strict, so any rounding residue left from the terms, however small, fails
        // the row.
        EXPECT_TRUE(got == F(point.expected)) << Describe(v);
    }
}

}  // namespace
}  // namespace functest
