// The special functions' kernels as the derivative's wide samples take them:
// each value within the bound it reports, and that bound within the digits
// asked (mpmath's values, num_kernel_samples.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "NumTestSupport.h"
#include "TestData.h"
#include "expressions/ExpressionType.h"
#include "numerics/KernelSamples.h"

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::NumMethods;
using zeltest::F;

namespace {

#if ZEL_CORE_IS_AP
// Makes InitMathConstants run once before any test of the program, ahead of the kernels sampled
// below.
struct Environment : testing::Environment {
    void SetUp() override { InitMathConstants(); }
};
// The pointer is kept only so that the registration runs during static initialization.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new Environment);

// Maps a table's kernel name to its expression code and its argument count: 1 for a plain
// argument, 2 for the forms that also take an order, such as besj. An unknown name gives kNone,
// which the test reports.
SampledKernel KernelNamed(const std::string& name) {
    static const std::map<std::string, std::pair<int, int>> codes = {
        {"besj0", {etBesselJ0, 1}}, {"besy0", {etBesselY0, 1}},
        {"besy1", {etBesselY1, 1}}, {"besi0", {etBesselI0, 1}}, {"besi1", {etBesselI1, 1}},
        {"besk0", {etBesselK0, 1}}, {"besk1", {etBesselK1, 1}}, {"erf", {etErf, 1}}, {"erfc", {etErfc, 1}},
        {"dawson", {etDawson, 1}}, {"ei", {etExpIntEi, 1}}, {"gamma", {etGamma, 1}}, {"lngamma", {etLnGamma, 1}},
        {"psi", {etPsi, 1}}, {"zeta", {etZeta, 1}}, {"ellintk", {etEllIntK, 1}}, {"ellinte", {etEllIntE, 1}},
        {"besj", {etBesselJn, 2}}, {"besy", {etBesselYn, 2}}, {"besi", {etBesselIn, 2}}, {"besk", {etBesselKn, 2}},
    };
    const auto it = codes.find(name);
    return it == codes.end() ? SampledKernel::kNone : SampledKernelOf(it->second.first, it->second.second);
}

// Each row reads name|order|x|digits|reference, with "-" as the order of a one-argument kernel.
TEST(KernelSamples, EachValueLiesWithinItsBoundOfTheDigitsAsked) {
    for (const std::string& line : zeltest::DataLines("num_kernel_samples.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 5u);
        const SampledKernel kernel = KernelNamed(f[0]);
        ASSERT_NE(kernel, SampledKernel::kNone) << f[0];
        const int digits = std::stoi(f[3]);
        const Float order = f[1] == "-" ? Float() : F(f[1]);
        Float value;
        long double bound = 0;
        // A false return means no sample was taken. The row is reported as failed and the loop
        // goes on to the next one.
        if (!SampleKernel(kernel, order, F(f[2]), digits, value, bound)) {
            ADD_FAILURE() << "no sample: " << line.substr(0, 60);
            continue;
        }
        // The reported bound must meet the digits asked; for example, digits 30 needs a bound of
        // at most 1e-30.
        EXPECT_LE(bound, std::pow(10.0L, static_cast<long double>(-digits))) << line.substr(0, 60);
        const Float ref = F(f[4]);
        // The relative error is formed in Float and read into a long double through its 5-digit
        // text, so a gap far smaller than the digits asked is still compared.
        const Float error = (value - ref).divide(ref, 10);
        const long double relative = std::fabs(std::stold(error.toString(5)));
        // (the reference keeps digits + 60: a sample may be closer than that)
        const long double referenceRounding = std::pow(10.0L, static_cast<long double>(-(digits + 59)));
        // The allowance adds the reference's own rounding; with digits 30 that is 1e-89 on top of
        // the bound.
        EXPECT_LE(relative, bound + referenceRounding)
            << line.substr(0, 60) << " off by " << static_cast<double>(std::log10(relative));
    }
}

// Where the real kernel does not take the argument the Values decide.
TEST(KernelSamples, ArgumentsOutsideTheRealDomainAreLeftToTheValues) {
    struct Case { int code; int arity; const char* order; const char* x; };
    const Case cases[] = {
        {etBesselY0, 1, "0", "-2"}, {etBesselK1, 1, "0", "0"}, {etLnGamma, 1, "0", "-0.5"}, {etGamma, 1, "0", "-3"},
        {etPsi, 1, "0", "0"}, {etZeta, 1, "0", "1"}, {etEllIntK, 1, "0", "1.5"}, {etExpIntEi, 1, "0", "0"},
        {etBesselJn, 2, "2.5", "-1"}, {etBesselKn, 2, "1.5", "-1"}, {etErf, 1, "0", "0"},
        {etBesselJn, 2, "3", "0.7"},   // (J of an integer order keeps a Value's digits of x)
    };
    // Every case must give false at 120 digits, leaving the value to the Values.
    for (const Case& c : cases) {
        Float value;
        long double bound = 0;
        EXPECT_FALSE(SampleKernel(SampledKernelOf(c.code, c.arity), F(c.order), F(c.x), 120, value, bound))
            << c.code << " at " << c.x;
    }
    // These codes have no sampled kernel at all.
    for (const int code : {etStdNormalCDF, etBesselJ1, etAi, etBip})
        EXPECT_EQ(SampledKernelOf(code, 1), SampledKernel::kNone) << code;
}
#endif

}  // namespace
