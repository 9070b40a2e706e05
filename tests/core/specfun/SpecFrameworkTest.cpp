// The special-function framework: its helpers against mpmath
// (gamma_kernels.txt), the loops' stop tests, caps and cancel polls, and the
// root searches.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "TestData.h"
#include "specfun/framework/Complex.h"
#include "specfun/hypergeom/Confluent.h"
#include "specfun/gamma/Digamma.h"
#include "specfun/elliptic/EllipticIntegrals.h"
#include "specfun/errorfn/ErrorFunctions.h"
#include "specfun/errorfn/ExponentialIntegrals.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/hypergeom/Gauss.h"
#include "specfun/hypergeom/HypergeometricSeries.h"
#include "specfun/gamma/IncompleteGamma.h"
#include "specfun/elliptic/JacobiElliptic.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/gamma/Zeta.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;
using zeltest::AbsF;
using zeltest::F;
using zeltest::kAP;
using zeltest::ToDouble;

// The kernels carry 45 digits in the arbitrary-precision build and settle
// their series at 33.
constexpr double kKernelTolerance = kAP ? 1e-33 : 3e-14;
// At 100 working digits they settle at 88.
constexpr int kRaisedDigits = 100;
constexpr double kRaisedTolerance = 1e-85;

class SpecFrameworkTest : public zeltest::CoreTest {};

struct Row {
    std::string name;
    std::vector<std::string> args;
    std::string expected;
    std::string line;
};

std::vector<Row> KernelRows() {
    std::vector<Row> rows;
    for (const std::string& line : zeltest::DataLines("gamma_kernels.txt")) {
        std::istringstream in(line);
        Row row;
        row.line = line;
        in >> row.name;
        std::string token;
        while (in >> token && token != "=") row.args.push_back(token);
        in >> row.expected;
        rows.push_back(row);
    }
    return rows;
}

std::int64_t IntArg(const std::string& token) { return std::stoll(token.substr(2)); }
Float RealArg(const std::string& token) { return F(token.substr(2)); }
Value ValueArg(const std::string& token) {
    const std::string text = token.substr(2);
    if (token[0] == 'i') return Value(static_cast<long long>(std::stoll(text)));
    if (token[0] == 'r') return Value(F(text));
    const std::size_t comma = text.find(',');
    return Value(F(text.substr(0, comma)), F(text.substr(comma + 1)), false);
}

// Decimal exponent of a reference text, to see whether the double holds it.
int TextExponent(const std::string& text) {
    const std::size_t e = text.find('e');
    return e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
}

using Kernel = std::function<Float(const std::vector<std::string>&)>;

const std::map<std::string, Kernel>& Kernels() {
    static const std::map<std::string, Kernel> kernels = {
        {"BernoulliB", [](const auto& a) { return BernoulliB(IntArg(a[0])); }},
        {"Binomial", [](const auto& a) { return BinomialCoefficient(IntArg(a[0]), IntArg(a[1])); }},
        {"Harmonic", [](const auto& a) { return Harmonic(IntArg(a[0])); }},
        {"LnModulus", [](const auto& a) { return LnModulus(ValueArg(a[0])); }},
        {"SinPi", [](const auto& a) { return SinPi(RealArg(a[0])); }},
        // At the raised digits of a rerun (RaisedDigits).
        {"RaisedErf", [](const auto& a) { return Erf(RealArg(a[0])); }},
        {"RaisedErfc", [](const auto& a) { return Erfc(RealArg(a[0])); }},
        {"RaisedInvErfc", [](const auto& a) { return InvErfc(RealArg(a[0])); }},
        {"RaisedDawson", [](const auto& a) { return Dawson(RealArg(a[0])); }},
        {"RaisedEi", [](const auto& a) { return Ei(RealArg(a[0])); }},
        {"RaisedLnGamma", [](const auto& a) { return LnGamma(RealArg(a[0])); }},
        {"RaisedGamma", [](const auto& a) { return Gamma(RealArg(a[0])); }},
        {"RaisedDigamma", [](const auto& a) { return Digamma(RealArg(a[0])); }},
        {"RaisedZeta", [](const auto& a) { return Zeta(RealArg(a[0])); }},
        {"RaisedIGamma", [](const auto& a) { return IGamma(RealArg(a[0]), RealArg(a[1])); }},
        {"RaisedHarmonicNumber", [](const auto& a) { return HarmonicNumber(RealArg(a[0])); }},
        {"RaisedHG2F1",
         [](const auto& a) { return HG2F1(RealArg(a[0]), RealArg(a[1]), RealArg(a[2]), RealArg(a[3])); }},
        {"RaisedHG1F1", [](const auto& a) { return HG1F1(RealArg(a[0]), RealArg(a[1]), RealArg(a[2])); }},
        {"RaisedHGU", [](const auto& a) { return HGU(RealArg(a[0]), RealArg(a[1]), RealArg(a[2])); }},
        {"RaisedHG0F1", [](const auto& a) { return HG0F1(RealArg(a[0]), RealArg(a[1])); }},
        {"RaisedBernoulliB", [](const auto& a) { return BernoulliB(std::stoll(a[0].substr(2))); }},
        {"RaisedEllipticK", [](const auto& a) { return EllipticK(RealArg(a[0])); }},
        {"RaisedEllipticE", [](const auto& a) { return EllipticE(RealArg(a[0])); }},
        {"RaisedJacobiSN", [](const auto& a) { return JacobiElliptic(RealArg(a[0]), RealArg(a[1])).sn; }},
        {"RaisedJacobiCN", [](const auto& a) { return JacobiElliptic(RealArg(a[0]), RealArg(a[1])).cn; }},
    };
    return kernels;
}

TEST_F(SpecFrameworkTest, HelpersMatchTheReference) {
    const std::vector<Row> rows = KernelRows();
    ASSERT_GT(rows.size(), 30u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const auto kernel = Kernels().find(row.name);
        ASSERT_NE(kernel, Kernels().end());
        const std::string text = row.expected.substr(2);
        if (!kAP && TextExponent(text) > 307) {
            EXPECT_THROW(kernel->second(row.args), CannotBeEvaluatedError);
            continue;
        }
        // "Raised" rows run at a rerun's digits, and reach them.
        const bool raised = row.name.rfind("Raised", 0) == 0;
        const WorkPrecision precision(raised ? kRaisedDigits : WorkDigits());
        const Float got = kernel->second(row.args);
        const Float expected = F(text);
        const Float error = AbsF(got - expected);
        const double relative = expected == Float(0) ? ToDouble(error) : ToDouble(error / AbsF(expected));
        EXPECT_LE(relative, raised && kAP ? kRaisedTolerance : kKernelTolerance) << "got " << ToDouble(got);
    }
}

TEST_F(SpecFrameworkTest, HelpersRefuseArgumentsOutsideTheirDomain) {
    EXPECT_THROW(BernoulliB(-1), CannotBeEvaluatedError);
    EXPECT_THROW(BinomialCoefficient(5, 6), CannotBeEvaluatedError);
    EXPECT_THROW(BinomialCoefficient(5, -1), CannotBeEvaluatedError);
    EXPECT_THROW(Harmonic(0), CannotBeEvaluatedError);
    EXPECT_THROW(LnModulus(Value(0)), CannotBeEvaluatedError);
    Value vector;
    vector.SetType(Value::kVector);
    vector.GetVector().push_back(Value(1));
    EXPECT_THROW(LnModulus(vector), CannotBeEvaluatedError);
    // Beyond the number's range.
    EXPECT_THROW(BernoulliB(kAP ? 1000000000 : 400), CannotBeEvaluatedError);
}

TEST_F(SpecFrameworkTest, SineOfPiTimesIsExactlyZeroAtTheIntegers) {
    for (const char* x : {"0", "1", "-3", "1000000000001", "123456789012345678901234567890"})
        EXPECT_TRUE(IsZero(SinPi(F(x)))) << x;
    EXPECT_TRUE(IsZero(CosPi(F("-2.5"))));
}

// ---- series and continued fractions --------------------------------------------

// Terms given by a function of n, from index `start`.
class TableSeries : public ISpecFunction {
public:
    TableSeries(int start, std::function<Float(int)> term) : m_start(start), m_term(std::move(term)) {}
    Float Evaluate() override { return SumSeries(*this); }
    int SeriesStart() override { return m_start; }
    Float SeriesTerm(int n) override {
        ++calls;
        return m_term(n);
    }
    int calls = 0;
private:
    int m_start;
    std::function<Float(int)> m_term;
};

TEST_F(SpecFrameworkTest, SeriesSumsToTheLimitAndStopsOnAZeroTerm) {
    // sum 2^-n from n = 0 is 2.
    TableSeries halves(0, [](int n) { return FloatIntPower(Float(0.5), n); });
    EXPECT_LE(ToDouble(AbsF(halves.Evaluate() - Float(2))), kAP ? 1e-32 : 1e-15);
    TableSeries zero(3, [](int) { return Float(0); });
    EXPECT_TRUE(IsZero(zero.Evaluate()));
    EXPECT_EQ(zero.calls, 1);
}

TEST_F(SpecFrameworkTest, SeriesThatNeverSettlesEndsAtItsCapOrOnCancel) {
    TableSeries harmonic(1, [](int n) { return Float(1) / Float(n); });
    EXPECT_THROW(SumSeries(harmonic, 500), CannotBeEvaluatedError);
    EXPECT_EQ(harmonic.calls, 500);
    host.cancelled = true;
    TableSeries again(1, [](int n) { return Float(1) / Float(n); });
    EXPECT_THROW(SumSeries(again), EvaluatingCancelled);
}

class ComplexSeries : public IComplSpecFunction {
public:
    explicit ComplexSeries(Complex ratio) : m_ratio(std::move(ratio)) {}
    Complex Evaluate() override { return SumSeries(*this); }
    int SeriesStart() override {
        m_power = Complex(Float(1));
        return 0;
    }
    Complex SeriesTerm(int) override {
        Complex term = m_power;
        m_power = m_power * m_ratio;
        return term;
    }
private:
    Complex m_ratio, m_power;
};

TEST_F(SpecFrameworkTest, ComplexSeriesSettlesPartByPart) {
    // sum (i/2)^n = 1 / (1 - i/2) = 0.8 + 0.4i.
    ComplexSeries geometric(Complex(Float(0), Float(0.5)));
    const Complex sum = geometric.Evaluate();
    EXPECT_LE(ToDouble(AbsF(sum.re - F("0.8")) + AbsF(sum.im - F("0.4"))), kAP ? 1e-32 : 1e-15);
    // Terms with a zero imaginary part stop on the real part alone.
    ComplexSeries real(Complex(Float(0.5)));
    EXPECT_LE(ToDouble(AbsF(real.Evaluate().re - Float(2))), kAP ? 1e-32 : 1e-15);
}

// sqrt(2) = 1 + 1 / (2 + 1 / (2 + ...)).
class RootTwoFraction : public ISpecFunction {
public:
    Float Evaluate() override { return ContinuedFraction(*this); }
    Float FractionNumerator(int) override { return Float(1); }
    Float FractionDenominator(int n) override { return Float(n == 0 ? 1 : 2); }
};

TEST_F(SpecFrameworkTest, ContinuedFractionConvergesAndUnusedSlotsRefuse) {
    RootTwoFraction root;
    EXPECT_LE(ToDouble(AbsF(root.Evaluate() - F("1.41421356237309504880168872420969807856967187537694"))),
              kAP ? 1e-32 : 1e-15);
    EXPECT_THROW(root.SeriesStart(), CannotBeEvaluatedError);
}

// tan z = 0 + z / (1 - z^2 / (3 - z^2 / (5 - ...))): the zero b0 starts the
// fraction from its floor; the same fraction on reals and on complex numbers.
class RealTanFraction : public ISpecFunction {
public:
    explicit RealTanFraction(Float x) : m_x(x), m_minusSquare(-(x * x)) {}
    Float Evaluate() override { return ContinuedFraction(*this); }
    Float FractionNumerator(int n) override { return n == 1 ? m_x : m_minusSquare; }
    Float FractionDenominator(int n) override { return Float(n == 0 ? 0 : 2 * n - 1); }
private:
    Float m_x, m_minusSquare;
};

class ComplexTanFraction : public IComplSpecFunction {
public:
    explicit ComplexTanFraction(Complex z) : m_z(z), m_minusSquare(-(z * z)) {}
    Complex Evaluate() override { return ContinuedFraction(*this); }
    Complex FractionNumerator(int n) override { return n == 1 ? m_z : m_minusSquare; }
    Complex FractionDenominator(int n) override { return Complex(Float(n == 0 ? 0 : 2 * n - 1)); }
private:
    Complex m_z, m_minusSquare;
};

TEST_F(SpecFrameworkTest, FractionsStartingFromZeroReachTheValueOnRealsAndComplexNumbers) {
    const double tolerance = kAP ? 1e-32 : 1e-15;
    const char* const tanHalf = "0.54630248984379051325517946578028538329755172017979";   // mpmath
    RealTanFraction real(F("0.5"));
    EXPECT_LE(ToDouble(AbsF(real.Evaluate() - F(tanHalf))), tolerance);

    struct Case {
        const char *re, *im, *expectedRe, *expectedIm;
    };
    const Case cases[] = {
        {"0.5", "0", tanHalf, "0"},
        {"0", "0.5", "0", "0.46211715726000975850231848364367254873028928033011"},   // i tanh(1/2)
        {"0.5", "0.25", "0.5045007026985639844170787040662338150058795738578",
         "0.31242069250258880862029993012788186790006783335294"},
    };
    for (const Case& c : cases) {
        ComplexTanFraction fraction(Complex(F(c.re), F(c.im)));
        const Complex v = fraction.Evaluate();
        EXPECT_LE(ToDouble(AbsF(v.re - F(c.expectedRe)) + AbsF(v.im - F(c.expectedIm))), tolerance)
            << c.re << " " << c.im;
    }
}

// Gamma(a, 1) e = 0 + 1 / (2 - a + 1 (1 - a) / (4 - a + 2 (2 - a) / (6 - a + ...))):
// at a = 2 + 1e-27 i the first denominator nearly vanishes (a convergent far
// above the value) and the imaginary part, 27 orders below the real one,
// settles more slowly than the whole value.
class UpperGammaFraction : public IComplSpecFunction {
public:
    explicit UpperGammaFraction(Complex a) : m_a(std::move(a)) {}
    Complex Evaluate() override { return ContinuedFraction(*this); }
    Complex FractionNumerator(int n) override {
        if (n == 1) return Complex(Float(1));
        const Complex k(Float(n - 1));
        return k * (m_a - k);
    }
    Complex FractionDenominator(int n) override { return n == 0 ? Complex() : Complex(Float(2 * n)) - m_a; }
private:
    Complex m_a;
};

TEST_F(SpecFrameworkTest, AComplexFractionSettlesEachPartAgainstItsOwnSize) {
    // e Gamma(2 + 1e-27 i, 1), mpmath at 200 digits.
    const Float re = F("1.9999999999999999999999999999999999999999999999999999991376"
                       "87252644396745034081445841400705619959396269476482982");
    const Float im = F("1.5963473623231940743410784993692793760741778601525487812107"
                       "39200311056108450245500828649170984251158463784550866e-27");
    const auto error = [](const Float& got, const Float& want) { return Magnitude(got - want); };
    for (int digits : {WorkDigits(), kAP ? 100 : WorkDigits()}) {
        const WorkPrecision at(digits);
        UpperGammaFraction fraction(Complex(Float(2), F("1e-27")));
        const MeteredSum<Complex> v = MeteredFraction(fraction);
        // The errors it reports bound each part's own.
        EXPECT_LE(error(v.value.re, re), v.errors.re) << digits;
        EXPECT_LE(error(v.value.im, im), v.errors.im) << digits;
        if (digits == 100) {
            // Digits enough for the convergent of 1e27: each part to its own 30.
            EXPECT_LE(v.errors.re, -30);
            EXPECT_LE(v.errors.im, Magnitude(im) - 30);
        }
    }
}

// ---- root searches --------------------------------------------------------------------

class Linear : public ISpecFunctionArg {
public:
    explicit Linear(Float slope) : m_slope(slope) {}
    Float Evaluate(const Float& x) override {
        ++calls;
        return m_slope * x;
    }
    int calls = 0;
private:
    Float m_slope;
};

class ExpDecay : public ISpecFunctionArg {
public:
    Float Evaluate(const Float& x) override { return Exp(-x); }
};

TEST_F(SpecFrameworkTest, RootSearchesFindRootsOfEveryScale) {
    Linear identity(Float(1));
    EXPECT_EQ(Bisection(identity, Float(0.5), Float(0), Float(1)), Float(0.5));
    EXPECT_EQ(identity.calls, 1);   // the first midpoint hits exactly

    // A tiny root keeps its relative accuracy (not the bracket's absolute width).
    const Float tiny = F("1e-50");
    const Float root = SolveIncreasing(identity, tiny);
    EXPECT_LE(ToDouble(AbsF(root - tiny) / tiny), kAP ? 1e-32 : 1e-15);

    // Far roots are bracketed by doubling.
    const Float distant = F("12345678.9");
    EXPECT_LE(ToDouble(AbsF(SolveIncreasing(identity, distant) - distant) / distant), kAP ? 1e-32 : 1e-15);
    EXPECT_LE(ToDouble(AbsF(SolveIncreasingOnLine(identity, -distant) + distant) / distant), kAP ? 1e-32 : 1e-15);
    EXPECT_TRUE(IsZero(SolveIncreasingOnLine(identity, Float(0))));

    ExpDecay decay;
    const Float lnThousand = F("6.90775527898213705205397436405309262280330446588631");
    EXPECT_LE(ToDouble(AbsF(SolveDecreasing(decay, F("0.001")) - lnThousand)), kAP ? 1e-32 : 1e-14);
    EXPECT_LE(ToDouble(AbsF(SolveOnUnitInterval(identity, F("0.3")) - F("0.3"))), kAP ? 1e-33 : 1e-16);
}

TEST_F(SpecFrameworkTest, RootSearchesEndOnAnUnreachableTargetOrOnCancel) {
    ExpDecay decay;
    EXPECT_THROW(SolveDecreasing(decay, Float(-1)), CannotBeEvaluatedError);
    Linear identity(Float(1));
    host.cancelled = true;
    EXPECT_THROW(SolveIncreasing(identity, F("1e6")), EvaluatingCancelled);
}


// ---- the working digits and the loss meter --------------------------------------

// A body that loses `lost` digits at every run and notes the digits it ran at.
struct LosingBody {
    int lost;
    std::vector<int> runs;
    Value operator()() {
        runs.push_back(WorkDigits());
        RecordLoss(lost);
        return Value(Float(1));
    }
};

TEST_F(SpecFrameworkTest, ARunThatLostTooMuchRunsAgainAtTheDigitsItNeeds) {
    LosingBody small{kLossBeforeRerun, {}};
    WithEnoughDigits(small);
    EXPECT_EQ(small.runs, std::vector<int>{kDefaultWorkDigits});
    LosingBody large{40, {}};
    WithEnoughDigits(large);
    if (kAP) {
        ASSERT_EQ(large.runs.size(), 2u);
        // The second run keeps the 24 digits the first one promised.
        EXPECT_GE(large.runs[1] - kSettleGuardDigits - large.lost, kDisplayDigits + kDisplayGuardDigits);
    } else {
        EXPECT_EQ(large.runs, std::vector<int>{kDefaultWorkDigits});
    }
    EXPECT_EQ(WorkDigits(), kDefaultWorkDigits);
}

TEST_F(SpecFrameworkTest, ALossBeyondTheCeilingIsARefusal) {
    const LossScope outer;
    LosingBody total{kTotalLoss, {}};
    if (kAP) {
        EXPECT_THROW(WithEnoughDigits(total), CannotBeEvaluatedError);
    } else {
        WithEnoughDigits(total);
    }
    // The scope's meter is the caller's again, untouched.
    EXPECT_EQ(WorkDigits(), kDefaultWorkDigits);
    EXPECT_EQ(LostDigits(), 0);
}

TEST_F(SpecFrameworkTest, ANestedEntryKeepsItsLossToItself) {
    // The inner entry reruns on its own; the outer one hears nothing of it.
    LosingBody inner{30, {}};
    std::vector<int> outerRuns;
    WithEnoughDigits([&] {
        outerRuns.push_back(WorkDigits());
        WithEnoughDigits(inner);
        return Value(Float(1));
    });
    EXPECT_EQ(outerRuns.size(), 1u);
    EXPECT_EQ(inner.runs.size(), kAP ? 2u : 1u);
    // An inner entry under raised digits starts from them.
    LosingBody nested{0, {}};
    {
        const WorkPrecision raised(100);
        WithEnoughDigits(nested);
    }
    EXPECT_EQ(nested.runs, std::vector<int>{kAP ? 100 : kDefaultWorkDigits});
}

// A method's pass that loses `lost` digits at any digits, or declines
// from `declineFrom` digits on; notes the working digits it ran at.
struct MethodPass {
    int lost;
    int declineFrom = INT_MAX;
    std::vector<int> runs = {};
    int operator()() {
        const int digits = WorkDigits();
        runs.push_back(digits);
        return digits >= declineFrom ? kPassDeclined : lost;
    }
};

TEST_F(SpecFrameworkTest, TheRerunDriverRaisesTheDigitsByTheLossAndBoundsTheRounds) {
    struct Case {
        const char* what;
        MethodPass pass;
        int most;
        bool kept;
        std::vector<int> apRuns;   // the double build: one pass
    };
    const int kept = 40;
    const std::vector<Case> cases = {
        {"kept at once", {5}, 200, true, {45}},
        {"again at kept + lost + margin", {20}, 200, true, {45, 40 + 20 + kRerunMarginDigits}},
        {"the ceiling ends it", {20}, 60, false, {45}},
        {"a declining pass ends it", {20, 60}, 200, false, {45, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LossScope meter;
        MethodPass pass = c.pass;
        const bool result = RerunForDigits(45, kept, c.most, std::ref(pass));
        if (kAP) {
            EXPECT_EQ(result, c.kept);
            EXPECT_EQ(pass.runs, c.apRuns);
        } else {
            EXPECT_EQ(pass.runs.size(), 1u);
        }
    }
    // A loss that grows with the digits (rounding noise of a zero) runs out
    // of rounds: at most kMaxReruns after the first.
    struct Growing {
        int passes = 0;
        int operator()() { ++passes; return WorkDigits(); }
    } growing;
    EXPECT_FALSE(RerunForDigits(45, kept, 100000, std::ref(growing)));
    EXPECT_EQ(growing.passes, 1 + kMaxReruns);
}

TEST_F(SpecFrameworkTest, AnAcceptedPassTellsTheMeterWhatItKeepsShortOfTheWorkingDigits) {
    if (!kAP) GTEST_SKIP() << "the double build's meter records nothing";
    const LossScope meter;
    MethodPass pass{30};
    // At 70 digits 30 lost keep 40: five short of the 45 working digits.
    ASSERT_TRUE(RerunForDigits(70, 40, 200, std::ref(pass)));
    EXPECT_EQ(LostDigits(), WorkDigits() - 40);
}

TEST_F(SpecFrameworkTest, APassOfNoArgumentsRunsAtItsDigitsAndReportsToTheCallersOnes) {
    if (!kAP) GTEST_SKIP() << "the double build cannot raise its digits";
    const LossScope meter;
    std::vector<int> runs;
    // Loses 30 at any digits: 45 keep 15, 75 keep 45.
    ASSERT_TRUE(RerunForDigits(45, 40, 200, [&] {
        runs.push_back(WorkDigits());
        return 30;
    }));
    EXPECT_EQ(runs, (std::vector<int>{45, 40 + 30 + kRerunMarginDigits}));
    EXPECT_EQ(WorkDigits(), kDefaultWorkDigits);
    // Nothing short of the caller's 45 (against the pass's own 75, 30).
    EXPECT_EQ(LostDigits(), 0);
}

// A hypergeometric evaluation sums from its start digits; a rerun carries
// more digits to the same target, and the gamma and psi kernels it calls
// run at the entry's digits (not the start digits, which are fewer).
TEST_F(SpecFrameworkTest, AnEvaluationKeepsItsTargetThroughItsPasses) {
    if (!kAP) GTEST_SKIP() << "the double build cannot raise its digits";
    using namespace hypergeom;
    const hypergeom::Evaluation evaluation;
    const int target = TargetDigits(), start = StartDigits();
    EXPECT_EQ(target, kDefaultWorkDigits - kSettleGuardDigits + 1);
    EXPECT_EQ(WorkDigits(), start);
    std::vector<int> passes, targets, family;
    SumCovered<Float>(0, [&](int& loss) {
        passes.push_back(WorkDigits());
        targets.push_back(TargetDigits());
        family.push_back(InOwnDigits([] { return WorkDigits(); }));
        loss = passes.size() == 1 ? kSumGuardDigits + 10 : 0;
        return Float(1);
    });
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0], start);
    EXPECT_GT(passes[1], start);
    EXPECT_EQ(targets, (std::vector<int>{target, target}));
    EXPECT_EQ(family, (std::vector<int>{kDefaultWorkDigits, kDefaultWorkDigits}));
}

TEST_F(SpecFrameworkTest, SeriesRecordTheirLargestTermAgainstTheirSum) {
    // sum (-20)^n / n! = e^-20: terms of 4e7 against 2e-9, 16 digits lost.
    struct ExpSeries : ISpecFunction {
        Float x;
        Float term;
        Float Evaluate() override { return SumSeries(*this); }
        int SeriesStart() override {
            term = Float(1);
            return 0;
        }
        Float SeriesTerm(int n) override {
            if (n > 0) term = Div(term * x, Float(n));
            return term;
        }
    } series;
    series.x = Float(-20);
    const LossScope meter;
    series.Evaluate();
    // The same count as RecordLoss(largest term, sum) gives.
    EXPECT_EQ(LostDigits(), kAP ? 16 : 0);
}

TEST_F(SpecFrameworkTest, TheWorkingDigitsArePerThread) {
    const WorkPrecision raised(200);
    int seen = 0;
    std::thread other([&] { seen = WorkDigits(); });
    other.join();
    EXPECT_EQ(seen, kDefaultWorkDigits);
    EXPECT_EQ(WorkDigits(), kAP ? 200 : kDefaultWorkDigits);
    // The tolerance follows the digits.
    EXPECT_EQ(Magnitude(FractionTolerance()), kAP ? -(200 - kSettleGuardDigits) : Magnitude(Float(4.5e-16)));
}

}  // namespace
