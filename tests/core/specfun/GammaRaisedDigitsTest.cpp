// The gamma kernels at the raised working digits of a rerun or a sampled
// derivative, with arguments between the default series start (25) and the
// start those digits need (gamma_raised_digits.txt, from mpmath): each
// result to the digits it claims (the settled ones less the loss it
// reports to the meter). The double build cannot raise its digits; the
// same rows check its own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "TestData.h"
#include "specfun/framework/Precision.h"
#include "specfun/framework/WorkingNumber.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/SaddlePointTerms.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;

class GammaRaisedDigits : public zeltest::CoreTest {};

Float Evaluate(const std::string& name, const std::vector<Float>& x) {
    if (name == "GammaRatio") return GammaRatio(x[0], x[1]);
    if (name == "StirlingError") return StirlingError(x[0]);
    if (name == "Beta") return Beta(x[0], x[1]);
    if (name == "LnBeta") return LnBeta(x[0], x[1]);
    ADD_FAILURE() << "unknown kernel " << name;
    return Float(0);
}

TEST_F(GammaRaisedDigits, ArgumentsBelowTheRaisedSeriesStartKeepTheDigits) {
    const std::vector<std::string> lines = zeltest::DataLines("gamma_raised_digits.txt");
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string name, word;
        int digits = 0;
        in >> name >> digits;
        std::vector<Float> args;
        while (in >> word && word != "=") args.push_back(zeltest::F(word));
        in >> word;
        const Float want = zeltest::F(word);
        const WorkPrecision at(digits);
        const LossScope meter;
        const Float got = Evaluate(name, args);
        // What the kernel claims: the settled digits less the loss it
        // reported, which stays within what an entry accepts unrerun.
        if (zeltest::kAP) EXPECT_LE(LostDigits(), kLossBeforeRerun);
        const int kept = zeltest::kAP ? WorkDigits() - kSettleGuardDigits - LostDigits() : 14;
        const Float tolerance = zeltest::F("1e-" + std::to_string(kept));
        const Float error = zeltest::AbsF(Sub(got, want, 2 * digits));
        EXPECT_LE(error, Mul(zeltest::AbsF(want), tolerance, 10))
            << "relative error " << zeltest::ToDouble(Div(error, zeltest::AbsF(want), 10));
    }
}

}  // namespace
