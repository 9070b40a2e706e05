// The weighted sum of an alternating series of half-period integrals: its
// value within the bound it claims, and its refusal of terms that do not
// alternate with falling size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NumTestSupport.h"
#include "NumberTraits.h"
#include "numerics/AlternatingSeries.h"
#include "specfun/framework/WorkingNumber.h"

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::NumMethods;

namespace {

#if ZEL_CORE_IS_AP
const Float kEpsRel(1e-30);
#else
const Float kEpsRel(1e-12);
#endif
constexpr int kDigits = 60;

Float Reciprocal(int n) { return SpecFunctions::Div(Float(1), Float(n), kDigits); }
Float Half(int k) {
    Float h = 1;
    for (int i = 0; i < k; ++i) h = h * Float(0.5);
    return h;
}

// Term k (the piece [k, k + 1]) from a table of the a_k, signs alternating.
class TableRule final : public PieceRule {
public:
    explicit TableRule(Float (*a)(int)) : m_a(a) {}
    IntegrationResult Integrate(const Float& lo, const Float&) override {
        const int k = static_cast<int>(std::lround(fmath::ToDouble(lo)));
        IntegrationResult r;
        r.result = k % 2 == 0 ? m_a(k) : -m_a(k);
        r.abserr = 0;
        r.scale = fmath::Abs(r.result);
        return r;
    }

private:
    Float (*m_a)(int);
};

TEST(AlternatingSeries, MomentSequencesSumWithinTheirBound) {
    // moments of positive measures on [0, 1]: 1/(k+1) (ln 2), 0.5^k
    // (2/3), 1/(k+1)^2 (pi^2/12); slow ones and a fast one alike
    const struct {
        Float (*a)(int);
        const char* sum;
    } cases[] = {
        {[](int k) { return Reciprocal(k + 1); }, "0.693147180559945309417232121458176568075500134360255"},
        {[](int k) { return Half(k); }, "0.666666666666666666666666666666666666666666666666667"},
        {[](int k) { return Reciprocal((k + 1) * (k + 1)); }, "0.822467033424113218236207583323012594609474950603399"},
    };
    for (const auto& c : cases) {
        TableRule rule(c.a);
        IntegrationResult r;
        ASSERT_TRUE(SumHalfPeriods(rule, Float(0), Float(1), kEpsRel, kDigits, r)) << c.sum;
        const Float error = fmath::Abs(r.result - zeltest::F(c.sum));
        EXPECT_LE(error, r.abserr) << c.sum;
        EXPECT_LE(r.abserr, kEpsRel * fmath::Abs(r.result)) << c.sum;
    }
}

TEST(AlternatingSeries, TermsThatDoNotAlternateOrFallAreRefused) {
    Float (*const rising)(int) = [](int k) { return Float(1 + k); };
    Float (*const oneSign)(int) = [](int k) { return k % 2 == 0 ? Reciprocal(k + 1) : -Reciprocal(k + 1); };
    for (Float (*a)(int) : {rising, oneSign}) {
        TableRule rule(a);
        IntegrationResult r;
        EXPECT_FALSE(SumHalfPeriods(rule, Float(0), Float(1), kEpsRel, kDigits, r));
    }
}

}  // namespace
