// The gamma family's entry points against mpmath (the rows of
// specfun_gamma.txt named by the expression language's names), their errors,
// and behaviours a table does not show.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestData.h"
#include "functions/FunctionTestSupport.h"

namespace {

using namespace functest;

// At least 28 digits in the arbitrary-precision build (the kernels carry 45).
constexpr double kEntryTolerance = kAP ? 1e-28 : 1e-13;

using Entry = std::function<Value(std::vector<Value>&)>;

const std::map<std::string, Entry>& Entries() {
    static const std::map<std::string, Entry> entries = {
        {"gamma", [](auto& a) { return Gamma(a[0]); }},
        {"lngamma", [](auto& a) { return LnGamma(a[0]); }},
        {"psi", [](auto& a) { return Psi(a[0]); }},
        {"beta", [](auto& a) { return Beta(a[0], a[1]); }},
        {"harmonic", [](auto& a) { return Harmonic(a[0]); }},
        {"bernoullib", [](auto& a) { return BernoulliB(a[0]); }},
        {"zeta", [](auto& a) { return Zeta(a[0]); }},
        {"poch", [](auto& a) { return Pochhammer(a[0], a[1]); }},
        {"fact", [](auto& a) { return Factorial(a[0]); }},
        {"fact2", [](auto& a) { return Factorial2(a[0]); }},
        {"gammai", [](auto& a) { return IGamma(a[0], a[1]); }},
        {"gammar", [](auto& a) { return IGammaR(a[0], a[1]); }},
        {"igammar", [](auto& a) { return IIGammaR(a[0], a[1]); }},
        {"betai", [](auto& a) { return BetaI(a[0], a[1], a[2]); }},
        {"betar", [](auto& a) { return BetaR(a[0], a[1], a[2]); }},
        {"ibetar", [](auto& a) { return IBetaR(a[0], a[1], a[2]); }},
    };
    return entries;
}

int TextExponent(const std::string& text) {
    const std::size_t e = text.find('e');
    return e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
}

// The largest decimal exponent among the parts of a reference token.
int TokenExponent(const std::string& token) {
    const std::string text = token.substr(2);
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return TextExponent(text);
    return std::max(TextExponent(text.substr(0, comma)), TextExponent(text.substr(comma + 1)));
}

class GammaFamilyTest : public FunctionTest {};

TEST_F(GammaFamilyTest, EntryPointsMatchTheReference) {
    int rows = 0;
    for (const std::string& line : zeltest::DataLines("specfun_gamma.txt")) {
        std::istringstream in(line);
        std::string name, token;
        in >> name;
        const auto entry = Entries().find(name);
        if (entry == Entries().end()) continue;   // the kernels' rows
        std::vector<Value> args;
        while (in >> token && token != "=") args.push_back(ParseValue(token));
        std::string expected, flag;
        in >> expected;
        in >> flag;   // "~abs": beside a zero of the function; "~aponly": see the generator
        SCOPED_TRACE(line);
        if (flag == "~aponly" && !kAP) continue;
        ++rows;
        if (expected.rfind("e:", 0) == 0) {
            const std::size_t colon = expected.find(':', 2);
            const Thrown thrown = Catch([&] { entry->second(args); });
            EXPECT_EQ(thrown.type, expected.substr(2, colon - 2));
            const std::string text = line.substr(line.find(" = e:") + 5);
            EXPECT_EQ(thrown.text, text.substr(text.find(':') + 1));
            continue;
        }
        if (!kAP && TokenExponent(expected) > 307) {
            EXPECT_EQ(Catch([&] { entry->second(args); }).type, "DomainError");
            continue;
        }
        if (!kAP && TokenExponent(expected) < -300) continue;   // below the double's range
        Value got;
        ASSERT_NO_THROW(got = entry->second(args));
        // The references are reals or complex numbers; an exact integer
        // result of a real entry is compared as a real.
        if (got.GetType() == Value::kInteger && expected[0] == 'r') {
            got.Cast(Value::kReal);
        }
        const std::string kind = expected.substr(0, 2);
        if (kind == "c:" && got.GetType() == Value::kReal) got.Cast(Value::kComplex);
        const std::string text = expected.substr(2);
        Float re, im(0);
        if (kind == "r:") {
            re = F(text);
        } else {
            const std::size_t comma = text.find(',');
            re = F(text.substr(0, comma));
            im = F(text.substr(comma + 1));
        }
        if (flag == "~abs") {
            const Float gotRe = got.GetType() == Value::kComplex ? got.m_fRe : got.GetFloat();
            const Float gotIm = got.GetType() == Value::kComplex ? got.m_fIm : Float(0);
            EXPECT_LE(ToDouble(AbsF(gotRe - re) + AbsF(gotIm - im)), kEntryTolerance) << Describe(got);
        } else {
            EXPECT_TRUE(Near(got, re, im, kEntryTolerance)) << Describe(got);
        }
    }
    EXPECT_GT(rows, 150);
}

TEST_F(GammaFamilyTest, ExactResultsStayExact) {
    EXPECT_EQ(Gamma(Value(5)), Value(Float(24)));
    EXPECT_EQ(Factorial(Value(5)), Value(120));
    EXPECT_EQ(Factorial2(Value(8)), Value(384));
    EXPECT_EQ(Zeta(Value(-2)), Value(Float(0)));
    if (kAP) {
        EXPECT_EQ(Factorial(Value(30)).GetFloat(), F("265252859812191058636308480000000"));
    }
}

TEST_F(GammaFamilyTest, LargeArgumentsAnswerAtOnce) {
    // One Stirling evaluation however large the argument; no per-unit loop.
    // (Their values are rows of specfun_gamma.txt.)
    EXPECT_EQ(Catch([] { Gamma(Value(F("1e12"))); }).type, "DomainError");
    EXPECT_EQ(LnGamma(Value(F("1e15"))).GetType(), Value::kReal);
    EXPECT_EQ(Catch([] { Pochhammer(Value(1), Value(F("1e12"))); }).type, "DomainError");
    EXPECT_EQ(Harmonic(Value(static_cast<long long>(4000000000000000000LL))).GetType(), Value::kReal);
    EXPECT_EQ(Zeta(Value(static_cast<long long>(-2000000000))).GetType(), Value::kReal);
}

}  // namespace
