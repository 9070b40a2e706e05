// Whole expressions over every family and functional evaluated on two
// threads at once (a program's thread beside the window's): each result as
// it is on one thread alone. Under the thread sanitizer a race anywhere on
// the way (the parser, the kernels, their caches and constants) fails.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "expressions/ExprTestSupport.h"

namespace {

using namespace exprtest;

const char* const kExpressions[] = {
    "sin(1.5)+cos(2.5)*tan(0.3)", "asin(2+i)", "acosh(0.5+1e-40i)", "(1+i)^(2-i)", "(-2+1e-250i)^2.5",
    "ln(1+1e-20i)", "gamma(3.7)", "gamma(-4+1e-30i)", "lngamma(3+4i)", "psi(2+i)", "harmonic(10.5)",
    "poch(2.5,3)", "beta(1.5,2.5)", "zeta(3+2i)", "zeta(2+1e-200i)", "bernoullib(30)", "gammai(2,3+i)",
    "igammar(2.5,0.3)", "betai(2,3,0.4)", "betaicdf(2,5,0.3)", "ticdf(5,0.9)", "fcdf(2,3,4)",
    "binicdf(3,10,0.5)", "chisqicdf(3,0.4)", "normicdf(1,2,0.3)", "erf(9+i)", "erfc(2+3i)", "ierf(0.3)",
    "dawson(3)", "ei(2+i)", "besj0(12.5)", "besy1(3.5)", "besj(1.5,7.25)", "besk(1.5,2+i)", "besi(2,30)",
    "besj(0,62.048469190227169882852500264650952323815383766+1e-35i)", "besjs(3,2.5)", "ai(2+i)",
    "bi(-2+1e-300i)", "aip(1e-40i)", "hg1f1(2,3,4+i)", "hgu(1.5,2.5,3)", "hgu(30,0.5,2+i)",
    "hg2f1(0.5,1.5,2.5,0.3+0.2i)", "hg0f1(1.5,-3)", "ellintk(0.3)", "ellinte(0.9)", "ellintpi(0.3,0.5)",
    "iellintf(1,0.5)", "iellintpi(0.5,1,0.3)", "jacsn(0.5,0.3)", "jaccd(1.5+0.1i,0.99)", "cheb1(5,0.3)",
    "lagu(4,2.5)", "herm(5,1.5)", "lege(6,0.2)", "int(besj0(x),0,5)", "int(1/(1+x^2),0,inf)",
    "int(sin(x)-x,0,1e-20)", "der(gamma(x),2.5)", "der(atan(x),1e100)", "der(besj0(x),1e100)",
    "sum(1/n^2,1,200)", "sum((-1)^n/n,1,1000)", "prod(1+1/n^2,1,50)"};

// Each result's text, or its error's.
std::vector<std::string> EvaluateAll() {
    std::vector<std::string> results;
    for (const char* text : kExpressions) {
        try {
            results.push_back(static_cast<const char*>(Eval(text).Format(30, Value::fmScientific, false, false)));
        } catch (const Error& e) {
            results.push_back("error: " + What(e));
        }
    }
    return results;
}

class ExpressionThreads : public ExprTest {};

TEST_F(ExpressionThreads, TwoThreadsGetWhatOneGetsAlone) {
    const std::vector<std::string> alone = EvaluateAll();
    std::vector<std::string> worker;
    std::thread thread([&worker] { worker = EvaluateAll(); });
    const std::vector<std::string> beside = EvaluateAll();
    thread.join();
    ASSERT_EQ(worker.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(worker[i], alone[i]) << kExpressions[i];
        EXPECT_EQ(beside[i], alone[i]) << kExpressions[i];
        // Each has a value (the double build refuses the derivatives far out).
        if (zeltest::kAP) {
            EXPECT_EQ(alone[i].rfind("error", 0), std::string::npos) << kExpressions[i] << ": " << alone[i];
        }
    }
}

// A second InitCore while another thread evaluates: the host pointers are
// replaced under the evaluation (which reads the angle unit and polls the
// cancel switch through them), each read sees one whole host, and the
// results are those of either host (both in radians here).
TEST_F(ExpressionThreads, InitCoreWhileAnotherThreadEvaluates) {
    const std::string alone = static_cast<const char*>(Eval("sin(1)+sum(1/n^2,1,50)").Format(30, Value::fmScientific, false, false));
    zeltest::TestHost other;
    std::vector<std::string> results;
    std::thread thread([&results] {
        for (int i = 0; i < 20; ++i)
            results.push_back(static_cast<const char*>(Eval("sin(1)+sum(1/n^2,1,50)").Format(30, Value::fmScientific, false, false)));
    });
    for (int i = 0; i < 20; ++i) {
        InitCore(&other, &other, &other);
        InitCore(&host, &host, &host);
    }
    thread.join();
    for (const std::string& r : results) EXPECT_EQ(r, alone);
}

}  // namespace
