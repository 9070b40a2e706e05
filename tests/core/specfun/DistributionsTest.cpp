// Behaviours of the distributions' entry points that the reference rows
// (tests/data/specfun_distributions.txt) do not show: the cancel polls of
// the inverse CDFs' searches, identities between the binomial functions,
// error classes, and answers for extreme arguments.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "functions/FunctionTestSupport.h"

namespace {

using namespace functest;

// Every test here runs under FunctionTest, whose host the poll test uses through host.cancelled.
class DistributionsTest : public FunctionTest {};

// Shorthand for a real Value parsed from decimal text, so each row of the tables below fits on one
// line.
Value R(const char* text) { return Real(text); }

TEST_F(DistributionsTest, InverseSearchesPollTheHost) {
    const std::vector<std::pair<const char*, std::function<Value()>>> searches = {
        {"snormicdf", [] { return NormalInvCDF(R("0.3")); }},
        {"normicdf", [] { return NormalInvCDF(R("1"), R("2"), R("0.3")); }},
        {"lognormicdf", [] { return LogNormalInvCDF(R("1"), R("2"), R("0.3")); }},
        {"chisqicdf", [] { return ChiSquareInvCDF(R("3"), R("0.3")); }},
        {"gammaicdf", [] { return GammaInvCDF(R("3"), R("2"), R("0.7")); }},
        {"ficdf", [] { return FInvCDF(R("3"), R("5"), R("0.3")); }},
        {"ticdf", [] { return TInvCDF(R("3"), R("0.3")); }},
        {"betaicdf", [] { return BetaInvCDF(R("2"), R("3"), R("0.3")); }},
        {"binicdf", [] { return BinomialInvCDF(Integer(3), Integer(10), R("0.3")); }},
        {"nbinicdf", [] { return NegBinomialInvCDF(Integer(3), R("2.5"), R("0.3")); }},
    };
    // The flag is set before any call, so each search must stop at a poll and throw; a search that
    // never polls returns a value and fails EXPECT_THROW.
    host.cancelled = true;
    for (const auto& search : searches) {
        SCOPED_TRACE(search.first);
        EXPECT_THROW(search.second(), EvaluatingCancelled);
    }
}

TEST_F(DistributionsTest, BinomialTailsAndInversesAgree) {
    const Float p = F("0.37");
    // k runs from 0 to 11 with n = 12 and p = 0.37 fixed.
    for (long long k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const Value lower = BinomialCDF(Integer(k), Integer(12), Value(p));
        const Value upper = CBinDist(Integer(k), Integer(12), Value(p));
        // The lower tail plus CBinDist at the same k summing to 1 shows CBinDist is the complement
        // of BinomialCDF, not the tail from k on.
        EXPECT_TRUE(Near(lower + upper, Float(1), Float(0), kAP ? 1e-32 : 1e-15));
        // Inverting in p: with the same k and n, the CDF value lower must lead back to p = 0.37
        // for every k.
        const Value back = BinomialInvCDF(Integer(k), Integer(12), lower);
        EXPECT_TRUE(Near(back, p, Float(0), kAP ? 1e-30 : 1e-12));
    }
    // The same round trip for the negative binomial, whose second argument 2.5 need not be an
    // integer.
    const Value y = NegBinomialCDF(Integer(4), R("2.5"), Value(p));
    EXPECT_TRUE(Near(NegBinomialInvCDF(Integer(4), R("2.5"), y), p, Float(0), kAP ? 1e-30 : 1e-12));
}

TEST_F(DistributionsTest, CountsMustBeIntegersOfThirtyTwoBits) {
    const std::string cannot = ": the function cannot be evaluated.";
    // A real count is refused by type even though its value 2 is integral.
    Thrown real = Catch([] { BinomialCDF(R("2"), Integer(5), R("0.5")); });
    EXPECT_EQ(real.type, "CastError");
    EXPECT_EQ(real.text, "Real number cannot be converted to integer number" + cannot);
    Thrown complex = Catch([] { NegBinomialPDF(Value(R("2")).Convert(Value::kComplex), R("3"), R("0.5")); });
    EXPECT_EQ(complex.type, "CastError");
    EXPECT_EQ(complex.text, "Comlex number cannot be converted to real number" + cannot);
    // 4294967300 is just above 2^32 = 4294967296, so it passes the integer type but fails the
    // 32-bit range and is reported under the function's own name.
    Thrown wide = Catch([] { CBinDist(Integer(1), Integer(4294967300LL), R("0.5")); });
    EXPECT_EQ(wide.type, "DomainError");
    EXPECT_EQ(wide.text, "CBinDist" + cannot);
}

TEST_F(DistributionsTest, HugeCountsAnswerAtOnce) {
    // No Pascal triangle of 10^8 rows: one saddle-point evaluation.
    EXPECT_EQ(BinomialPDF(Integer(1), Integer(100000000), R("0.5")).GetType(), Value::kReal);
    // 49990000 is 10000 below the mean 5e7, a tail point that still needs one evaluation.
    EXPECT_EQ(BinomialCDF(Integer(49990000), Integer(100000000), R("0.5")).GetType(), Value::kReal);
}

TEST_F(DistributionsTest, KernelFailuresNameTheFunction) {
    // A quantile the search cannot reach in its cap is an error of the
    // function, never an empty text.
    Thrown t = Catch([] { TInvCDF(R("3"), Integer(0)); });
    EXPECT_EQ(t.type, "DomainError");
    EXPECT_EQ(t.text, "t distribution inverse CDF: the function cannot be evaluated.");
}

}  // namespace
