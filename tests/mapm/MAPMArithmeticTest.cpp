// MAPM behaviours beyond the reference values: default precision, warnings
// instead of failures, no negative zero, integer operations and conversions.
#include "MAPM.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

using APCore::MAPM;

namespace {

// Runs f and returns what it wrote on standard error.
template <class F>
std::string StderrOf(F f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

std::string Text(const MAPM& x) { return x.toString(-1); }

TEST(MAPMArithmetic, DecimalSumsAreExact) {
    EXPECT_EQ(MAPM("0.1") + MAPM("0.2"), MAPM("0.3"));
    EXPECT_EQ(Text(MAPM("1e20") + MAPM(1) - MAPM("1e20")), "1e+0");
}

TEST(MAPMArithmetic, DivisionUsesTheDefaultPrecision) {
    // max(40, digits of the operands) places: places + 1 significant digits.
    EXPECT_EQ((MAPM(1) / MAPM(3)).significant_digits(), 41);
    const MAPM long101("1.2345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678912");
    ASSERT_EQ(long101.significant_digits(), 101);
    EXPECT_EQ(long101 / MAPM(11), long101.divide(MAPM(11), 101));
    EXPECT_NE(long101 / MAPM(11), long101.divide(MAPM(11), 100));
    EXPECT_EQ((MAPM(1) / MAPM(3)).divide(MAPM(1), 10).significant_digits(), 11);
    EXPECT_EQ(MAPM(2).sqrt().significant_digits(), 41);
}

TEST(MAPMArithmetic, DefaultPrecisionCanBeChanged) {
    const int saved = MAPM::defaultPrecision();
    MAPM::setDefaultPrecision(20);
    EXPECT_EQ((MAPM(1) / MAPM(7)).significant_digits(), 21);
    MAPM::setDefaultPrecision(saved);
    EXPECT_EQ(MAPM::defaultPrecision(), 40);
}

TEST(MAPMArithmetic, DomainErrorsGiveZeroAndOneWarningLine) {
    struct Case { const char* what; MAPM (*f)(); };
    const Case cases[] = {
        {"1/0", [] { return MAPM(1) / MAPM(0); }},
        {"divide", [] { return MAPM(1).divide(MAPM(0), 10); }},
        {"integer_divide", [] { return MAPM(7).integer_divide(MAPM(0)); }},
        {"rem", [] { return MAPM(7).rem(MAPM(0)); }},
        {"log(0)", [] { return MAPM(0).log(); }},
        {"log(-1)", [] { return MAPM(-1).log(); }},
        {"log10(-1)", [] { return MAPM(-1).log10(); }},
        {"sqrt(-4)", [] { return MAPM(-4).sqrt(); }},
        {"asin(2)", [] { return MAPM(2).asin(); }},
        {"acos(-2)", [] { return MAPM(-2).acos(); }},
        {"acosh(0)", [] { return MAPM(0).acosh(); }},
        {"atanh(1)", [] { return MAPM(1).atanh(); }},
        {"(-2)^0.5", [] { return MAPM(-2).pow(MAPM("0.5")); }},
        {"0^-1", [] { return MAPM(0).ipow(-1); }},
        {"exp(1e10)", [] { return MAPM("1e10").exp(); }},
        {"sin(1e1000)", [] { return MAPM("1e1000").sin(); }},   // beyond the argument reduction
        {"cos(-1e5000)", [] { return MAPM("-1e5000").cos(); }},
        {"tan(1e500099900)", [] { return MAPM("1e500099900").tan(); }},
        {"set_string", [] { return MAPM("12abc"); }},
        {"set_double", [] { return MAPM(std::numeric_limits<double>::infinity()); }},
    };
    for (const Case& c : cases) {
        MAPM result(5);
        const std::string err = StderrOf([&] { result = c.f(); });
        EXPECT_EQ(result.sign(), 0) << c.what;
        EXPECT_EQ(err.rfind("MAPM Warning: ", 0), 0u) << c.what << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what;
    }
}

TEST(MAPMArithmetic, PowerEdgesFollowMAPM) {
    EXPECT_EQ(MAPM(0).pow(MAPM(0)), MAPM(1));
    EXPECT_EQ(MAPM(0).pow(MAPM("2.5")), MAPM(0));
    EXPECT_EQ(MAPM(-2).pow(MAPM(3)), MAPM(-8));
    EXPECT_EQ(MAPM(2).ipow(-3), MAPM("0.125"));
    EXPECT_EQ(MAPM(3).ipow_nr(40), MAPM("12157665459056928801"));
    EXPECT_EQ(MAPM("1e-3").exp().sign(), 1);
    EXPECT_EQ(MAPM("-1e10").exp(), MAPM(0));   // underflow: 0 without a warning
    // Bases beyond the double range: 4e10000^0.5 = 2e5000.
    EXPECT_EQ(MAPM("4e10000").pow(MAPM("0.5"), 30), MAPM("2e5000"));
    EXPECT_EQ(MAPM("4e-10000").pow(MAPM("-0.5"), 30), MAPM("5e4999"));
}

TEST(MAPMArithmetic, NoNegativeZero) {
    const MAPM zeros[] = {-MAPM(0), MAPM("-0"), MAPM("-0.000"), MAPM(-0.0), MAPM(1) - MAPM(1),
                          MAPM(-3) * MAPM(0), MAPM("-1e-30").round(5) - MAPM("-1e-30").round(5)};
    for (const MAPM& z : zeros) {
        EXPECT_EQ(z.sign(), 0);
        EXPECT_EQ(Text(z), "0e+0");
        EXPECT_EQ(z.toFixPtString(2), "0.00");
    }
    EXPECT_EQ(MAPM("-0.00004").toFixPtString(4), "0.0000");
}

TEST(MAPMArithmetic, IntegerDivisionTruncatesTowardZero) {
    struct Case { const char *a, *b, *q, *r; };
    const Case cases[] = {
        {"7", "2", "3", "1"}, {"-7", "2", "-3", "-1"}, {"7", "-2", "-3", "1"}, {"-7", "-2", "3", "-1"},
        {"1", "3", "0", "1"}, {"6", "3", "2", "0"}, {"7.5", "2", "3", "1.5"},
        {"123456789012345678901234567890", "97", "1272750402189130710322005854", "52"},
    };
    for (const Case& c : cases) {
        MAPM q, r;
        MAPM(c.a).integer_div_rem(MAPM(c.b), q, r);
        EXPECT_EQ(Text(q), Text(MAPM(c.q))) << c.a << "/" << c.b;
        EXPECT_EQ(Text(r), Text(MAPM(c.r))) << c.a << "%" << c.b;
        EXPECT_LT(r.abs(), MAPM(c.b).abs());
    }
}

TEST(MAPMArithmetic, FloorCeilAndIntegerTests) {
    struct Case { const char* x; const char* floor; const char* ceil; bool integer, even, odd; };
    const Case cases[] = {
        {"2.5", "2", "3", false, false, false},      {"-2.5", "-3", "-2", false, false, false},
        {"4", "4", "4", true, true, false},          {"-7", "-7", "-7", true, false, true},
        {"0", "0", "0", true, true, false},          {"0.001", "0", "1", false, false, false},
        {"1e30", "1e30", "1e30", true, true, false}, {"100000001", "100000001", "100000001", true, false, true},
        {"12345678901234567890123", "12345678901234567890123", "12345678901234567890123", true, false, true},
    };
    for (const Case& c : cases) {
        const MAPM x(c.x);
        EXPECT_EQ(x.floor(), MAPM(c.floor)) << c.x;
        EXPECT_EQ(x.ceil(), MAPM(c.ceil)) << c.x;
        EXPECT_EQ(x.is_integer(), c.integer) << c.x;
        EXPECT_EQ(x.is_even(), c.even) << c.x;
        EXPECT_EQ(x.is_odd(), c.odd) << c.x;
    }
}

TEST(MAPMArithmetic, SignExponentAndDigits) {
    EXPECT_EQ(MAPM(1234).exponent(), 3);
    EXPECT_EQ(MAPM("0.00123").exponent(), -3);
    EXPECT_EQ(MAPM(0).exponent(), 0);
    EXPECT_EQ(MAPM(0).significant_digits(), 1);
    EXPECT_EQ(MAPM(1200).significant_digits(), 2);
    EXPECT_EQ(MAPM("-1.25").significant_digits(), 3);
    EXPECT_EQ(MAPM(-3).sign(), -1);
    EXPECT_LT(MAPM(-3), MAPM(2));
    EXPECT_EQ(MAPM(2).compare(MAPM("2.000")), 0);
}

TEST(MAPMArithmetic, ProductsAndSumsAreExact) {
    const MAPM a(("9." + std::string(100, '9')).c_str());   // 101 digits
    const MAPM square = a * a;   // 202 digits
    EXPECT_EQ(square.significant_digits(), 202);
    EXPECT_EQ(square - a * a, MAPM(0));
    EXPECT_EQ((square * square).significant_digits(), 404);
    EXPECT_EQ((MAPM("1e300") + MAPM("1e-300")).significant_digits(), 601);
}

// n nines: 10^n - 1.
MAPM Nines(int n) { return MAPM(std::string(static_cast<std::size_t>(n), '9').c_str()); }

TEST(MAPMArithmetic, LongProductsCarryAcrossEveryLimb) {
    // (10^n - 1)(10^m - 1) = 10^(n+m) - 10^n - 10^m + 1, for lengths on both
    // sides of the Karatsuba threshold and unequal halves.
    const int lengths[][2] = {{8, 8}, {504, 504}, {512, 512}, {520, 520}, {1024, 1031}, {1000, 1000},
                              {2667, 2667}, {512, 2000}, {5000, 533}, {8000, 8000}};
    for (const auto& l : lengths) {
        const int n = l[0], m = l[1];
        const MAPM product = Nines(n) * Nines(m);
        const MAPM expected = MAPM(("1e" + std::to_string(n + m)).c_str()) - MAPM(("1e" + std::to_string(n)).c_str()) -
                              MAPM(("1e" + std::to_string(m)).c_str()) + MAPM(1);
        EXPECT_EQ(product, expected) << n << " x " << m;
        EXPECT_EQ(product.significant_digits(), n + m) << n << " x " << m;
        EXPECT_EQ(product - expected, MAPM(0)) << n << " x " << m;
    }
}

TEST(MAPMArithmetic, ExactResultsStopAtTheDigitCeiling) {
    const int half = MAPM::kMaxDigits / 2 + 8;
    const MAPM x = Nines(half);
    // A product beyond the ceiling is an error, not a rounded number.
    EXPECT_THROW(x * x, APCore::MAPMLengthError);
    EXPECT_THROW(MAPM(3).ipow_nr(300000), APCore::MAPMLengthError);
    EXPECT_EQ((x * Nines(MAPM::kMaxDigits - half)).significant_digits(), MAPM::kMaxDigits);
    // A sum that long comes from operands far apart: rounded to the ceiling.
    const MAPM far = MAPM("1e200000") + MAPM(1);
    EXPECT_EQ(far, MAPM("1e200000"));
    EXPECT_EQ((MAPM("1e99999") + MAPM(1)).significant_digits(), MAPM::kMaxDigits);
    // An integer quotient beyond the ceiling too, but not the remainder:
    // 10^200000 = 4 (mod 6), = 2 (mod 7); 10^200001 = 6 (mod 7).
    EXPECT_THROW(MAPM("1e200000").integer_divide(MAPM(7)), APCore::MAPMLengthError);
    struct Remainder { const char *a, *d, *r; };
    const Remainder remainders[] = {
        {"1e200000", "4", "0"}, {"1e200000", "7", "2"}, {"-1e200000", "7", "-2"}, {"1e200000", "0.7", "0.6"},
        {"7e1999999999", "6", "4"}, {"1.5e300000", "-7", "5"}, {"1e200000", "1.5e-3", "1e-3"},
    };
    for (const Remainder& c : remainders) EXPECT_EQ(MAPM(c.a).rem(MAPM(c.d)), MAPM(c.r)) << c.a << " % " << c.d;
}

TEST(MAPMArithmetic, LongOperandsSetTheDefaultPrecision) {
    const MAPM x = MAPM(2) + MAPM("1e-1499");   // 1500 digits
    ASSERT_EQ(x.significant_digits(), 1500);
    const MAPM inverse = MAPM(1) / x;
    EXPECT_EQ(inverse, MAPM(1).divide(x, 1500));
    EXPECT_LT((inverse * x - MAPM(1)).abs(), MAPM("1e-1497"));
    const MAPM root = x.sqrt();
    EXPECT_LE(root.significant_digits(), 1501);
    EXPECT_LT((root * root - x).abs(), MAPM("1e-1497"));
    // The other functions stop at their own limit.
    EXPECT_LE(x.exp().significant_digits(), MAPM::kMaxFunctionPlaces + 1);
}

TEST(MAPMArithmetic, IntegersAndDoubles) {
    EXPECT_EQ(Text(MAPM(static_cast<long long>(std::numeric_limits<long long>::min()))), "-9.223372036854775808e+18");
    EXPECT_EQ(Text(MAPM(18446744073709551615ull)), "1.8446744073709551615e+19");
    // A double keeps its 15 significant digits.
    EXPECT_EQ(Text(MAPM(0.1)), "1e-1");
    EXPECT_EQ(Text(MAPM(1.0 / 3)), "3.33333333333333e-1");
    EXPECT_EQ(Text(MAPM(2.0 / 3)), "6.66666666666667e-1");
    EXPECT_EQ(Text(MAPM(123456789012345678.0)), "1.23456789012346e+17");
    // Doubles just below a power of ten, the extremes and a subnormal.
    EXPECT_EQ(Text(MAPM(1e-24)), "1e-24");
    EXPECT_EQ(Text(MAPM(1e23)), "1e+23");
    EXPECT_EQ(Text(MAPM(1e-300)), "1e-300");
    EXPECT_EQ(Text(MAPM(1.7976931348623157e308)), "1.79769313486232e+308");
    EXPECT_EQ(Text(MAPM(5e-324)), "4.94065645841247e-324");
    EXPECT_EQ(Text(MAPM(0x1p-60)), "8.67361737988404e-19");
    EXPECT_EQ(MAPM("0.1").toDouble(), 0.1);
    EXPECT_EQ(MAPM("-2.5e-300").toDouble(), -2.5e-300);
    EXPECT_EQ(MAPM("1e400").toDouble(), std::numeric_limits<double>::infinity());
    // Nearest double of a 30-digit text.
    EXPECT_EQ(MAPM("0.333333333333333333333333333333").toDouble(), 1.0 / 3);
    std::int64_t v = 0;
    EXPECT_TRUE(MAPM("-9223372036854775808").toInt64(v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(MAPM("9223372036854775808").toInt64(v));
    EXPECT_FALSE(MAPM("2.5").toInt64(v));
}

TEST(MAPMArithmetic, LongNumbersGiveTheirNearestDouble) {
    EXPECT_EQ(MAPM(("0." + std::string(5000, '3')).c_str()).toDouble(), 1.0 / 3);
    EXPECT_EQ((MAPM("1.5") + MAPM("1e-3000")).toDouble(), 1.5);
    EXPECT_EQ((MAPM("-2") - MAPM("1e-3000")).toDouble(), -2.0);
}

// Every row's double, bit for bit: midpoints between neighbouring doubles
// (ties to even), texts just beside them and long random texts.
TEST(MAPMArithmetic, NearestDoublesMatchTheReferenceTable) {
    const auto lines = zeltest::DataLines("nearest_double.txt");
    ASSERT_GT(lines.size(), 500u);
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string text, pattern;
        in >> text >> pattern;
        const double value = MAPM(text.c_str()).toDouble();
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        EXPECT_EQ(bits, std::stoull(pattern, nullptr, 16)) << text;
    }
}

TEST(MAPMArithmetic, CopiesShareAndStayIndependent) {
    MAPM a("1.5");
    MAPM b(a);
    b += MAPM(1);
    EXPECT_EQ(a, MAPM("1.5"));
    EXPECT_EQ(b, MAPM("2.5"));
    a = a;
    EXPECT_EQ(a, MAPM("1.5"));
}

TEST(MAPMArithmetic, ConstantsCarryAllTheirDigits) {
    for (const MAPM* c : {&MAPM::pi(), &MAPM::halfPi(), &MAPM::e(), &MAPM::ln2(), &MAPM::ln10()})
        EXPECT_GE(c->significant_digits(), MAPM::kConstantDigits - 1);
}

}  // namespace

namespace {

// The quotient of two integers made without the two numbers is the quotient
// of the numbers, digit for digit, at the default precision and above it.
TEST(MAPMArithmetic, QuotientOfIntegersIsTheQuotientOfTheNumbers) {
    const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t pairs[][2] = {
        {1, 3}, {1, 7}, {-1, 7}, {1, -7}, {-2, -3}, {6, 3}, {1, 100000000}, {300000000, 7},
        {1, 999999999999}, {kMax, 3}, {kMin, 3}, {kMin, -1}, {1, kMin}, {123456789012345678, 987654321},
        {0, 5}, {22, 7}, {1, 1000000000000000000}, {1, 999999999999999989}, {kMax, 999999999999999989},
        {kMax, 7}, {-kMax, kMax}, {1, 4000000000000}, {7, 49000000000000}, {99999999, 100000000},
    };
    for (const int precision : {40, 12, 60, 20, 100, 200, 250}) {
        MAPM::setDefaultPrecision(precision);
        for (const auto& p : pairs) {
            const MAPM expected = MAPM(static_cast<long long>(p[0])) / MAPM(static_cast<long long>(p[1]));
            const MAPM got = MAPM::quotientOfIntegers(p[0], p[1]);
            EXPECT_EQ(Text(got), Text(expected)) << p[0] << " / " << p[1] << " at " << precision;
            EXPECT_EQ(got.significant_digits(), expected.significant_digits()) << p[0] << " / " << p[1];
        }
    }
    MAPM::setDefaultPrecision(40);
    EXPECT_EQ(StderrOf([] { EXPECT_TRUE(MAPM::quotientOfIntegers(1, 0).isZero()); }).rfind("MAPM Warning: ", 0), 0u);
}

// A running sum added into its own number is the rounded sum of the two:
// carries through the kept digits, cancellation to zero, a term far below,
// a shared number (its other holder keeps the old value), both range ends.
TEST(MAPMArithmetic, AddRoundedIsTheRoundedSum) {
    const char* pairs[][2] = {
        {"1", "0"}, {"0", "2.5"}, {"1.5", "-1.5"}, {"9.99999999999999999999", "1e-20"},
        {"0.123456789012345678901234567890123456789", "7.77e-12"}, {"-3", "2.9999999999999999999995"},
        {"1e-30", "-9.99999999999999e-31"}, {"1", "1e-5000"}, {"9e2000000000", "9e2000000000"},
        {"5e1999999999", "5e1999999999"}, {"1e-1999999999", "-9.99e-2000000000"},
        {"12345678.87654321", "87654321.12345678"},
    };
    for (const int places : {20, 100, 0}) {
        for (const auto& p : pairs) {
            const MAPM a(p[0]), b(p[1]);
            MAPM expected;
            const std::string expectedErr = StderrOf([&] { expected = (a + b).round(places); });
            MAPM got(p[0]);
            const std::string gotErr = StderrOf([&] { got.addRounded(b, places); });
            EXPECT_EQ(Text(got), Text(expected)) << p[0] << " + " << p[1] << " to " << places;
            EXPECT_EQ(got.significant_digits(), expected.significant_digits()) << p[0] << " + " << p[1];
            EXPECT_EQ(gotErr, expectedErr) << p[0] << " + " << p[1];
            MAPM shared(p[0]);
            const MAPM holder = shared;
            StderrOf([&] { shared.addRounded(b, places); });
            EXPECT_EQ(Text(shared), Text(expected));
            EXPECT_EQ(Text(holder), Text(a));
        }
    }
}

// A number kept for the process: copies share it without counting, the
// in-place operations on a copy leave it alone, and a number shared with a
// copy takes digits of its own first (the copy keeps counting its own).
TEST(MAPMArithmetic, AKeptNumberIsNeitherCountedNorChanged) {
    static MAPM kept("1.5");   // never freed: reachable to the end
    {
        const MAPM earlier = kept;
        kept.keepForProcess();
        EXPECT_TRUE(kept.keptForProcess());
        EXPECT_FALSE(earlier.keptForProcess());
        EXPECT_EQ(Text(earlier), "1.5e+0");
    }   // the earlier copy freed its own digits
    for (int i = 0; i < 3; ++i) {
        MAPM copy = kept;
        EXPECT_TRUE(copy.keptForProcess());
        copy.addRounded(MAPM(1), 20);
        EXPECT_EQ(Text(copy), "2.5e+0");
        EXPECT_FALSE(copy.keptForProcess());
        MAPM moved = kept;
        moved = std::move(moved).round(0);   // in place on a number of its own only
        EXPECT_EQ(Text(moved), "2e+0");
        EXPECT_EQ(Text(kept + MAPM()), "1.5e+0");   // a sum with 0 hands back the constant
        EXPECT_TRUE((MAPM() + kept).keptForProcess());
        MAPM assigned(7);
        assigned = kept;
        assigned = MAPM(3);
    }
    EXPECT_EQ(Text(kept), "1.5e+0");
    kept.keepForProcess();   // twice: still the same number
    EXPECT_EQ(Text(kept), "1.5e+0");
    static MAPM zero;
    zero.keepForProcess();
    EXPECT_TRUE(zero.isZero());
    EXPECT_TRUE(MAPM::pi().keptForProcess());
    EXPECT_TRUE(MAPM::log10e().keptForProcess());
}

}  // namespace
