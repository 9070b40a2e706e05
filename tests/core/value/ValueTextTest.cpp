// Value text: Format in every representation mode and FromString.
#include "ValueTestSupport.h"

#include <cstdint>
#include <string>

#include "VisibleFormat.h"

namespace zeltest {
namespace {

using ValueText = CoreTest;

// One formatting row; ap also serves the double core whenever dbl is null.
struct FormatCase {
    const char* name;
    Value value;
    int precision;
    Value::FormatMode mode;
    bool grouping;
    bool polar;
    const char* ap;    // the text of the arbitrary-precision core
    const char* dbl;   // of the double core, when it differs (exponent with three digits)
};

// In the integer rows a negative number in binary, hex or octal is its 64-bit two's complement,
// and grouping splits binary digits into fours, hex into pairs and octal and decimal into threes
// counted from the right, with the sign outside the groups; an integer in scientific mode still
// prints its plain digits.
TEST_F(ValueText, FormatTable) {
    const Value millionFiveThousandSeven(1005007);
    // In the real rows auto mode keeps 10000000 plain but writes 10000001 and 123456789 in
    // exponent form, trailing zeros are dropped (2.5 at precision 3, 2 at precision 5), and the
    // cores round differently: 25 in scientific at precision 0 gives 3e+1 in one and 2e+001 in the
    // other, 0.125 fixed to two places gives 0.13 and 0.12, and the double core does not group the
    // fixed 1234.5.
    const FormatCase cases[] = {
        // integers
        {"binary 0", 0, 0, Value::fmBinary, false, false, "0", nullptr},
        {"binary 255 grouped", 255, 0, Value::fmBinary, true, false, "1111 1111", nullptr},
        {"binary 16 grouped", 16, 0, Value::fmBinary, true, false, "1 0000", nullptr},
        {"binary -1", -1, 0, Value::fmBinary, false, false,
         "1111111111111111111111111111111111111111111111111111111111111111", nullptr},
        {"hex -1", -1, 0, Value::fmHex, false, false, "ffffffffffffffff", nullptr},
        {"hex -2 grouped", -2, 0, Value::fmHex, true, false, "ff ff ff ff ff ff ff fe", nullptr},
        {"hex 4101 grouped", 4101, 0, Value::fmHex, true, false, "10 05", nullptr},
        {"octal 8", 8, 0, Value::fmOctal, false, false, "10", nullptr},
        {"octal -1 grouped", -1, 0, Value::fmOctal, true, false, "1 777 777 777 777 777 777 777", nullptr},
        {"decimal grouped", millionFiveThousandSeven, 0, Value::fmAuto, true, false, "1 005 007", nullptr},
        {"negative grouped", Value(-1005007), 0, Value::fmFixed, true, false, "-1 005 007", nullptr},
        {"-1234 grouped", -1234, 0, Value::fmScientific, true, false, "-1 234", nullptr},
        {"999 grouped", 999, 0, Value::fmAuto, true, false, "999", nullptr},
        {"INT64_MIN grouped", Value(INT64_MIN), 0, Value::fmAuto, true, false, "-9 223 372 036 854 775 808", nullptr},
        {"integer in scientific mode", 12345, 3, Value::fmScientific, false, false, "12345", nullptr},
        // reals
        {"10000000 auto", Real("10000000"), 12, Value::fmAuto, false, false, "10000000", nullptr},
        {"10000001 auto", Real("10000001"), 12, Value::fmAuto, false, false, "1.0000001e+7", "1.0000001e+007"},
        {"1.23456789e8 auto", Real("123456789"), 12, Value::fmAuto, false, false, "1.23456789e+8", "1.23456789e+008"},
        // Below 1e-4 the automatic form is the exponent form, as above 1e7.
        {"tiny auto", Real("1e-30"), 12, Value::fmAuto, false, false, "1e-30", "1e-030"},
        {"-tiny auto", Real("-0.00004"), 4, Value::fmAuto, false, false, "-4e-5", "-4e-005"},
        {"small auto keeps its digits", Real("0.0000123456789"), 10, Value::fmAuto, false, false, "1.23456789e-5",
         "1.23456789e-005"},
        {"1e-4 auto", Real("0.0001"), 10, Value::fmAuto, false, false, "0.0001", nullptr},
        {"1/3 fixed 5", Value(1) / Value(3), 5, Value::fmFixed, false, false, "0.33333", nullptr},
        {"2 fixed", Value(2.0), 5, Value::fmFixed, false, false, "2", nullptr},
        {"2.500", Value(2.5), 3, Value::fmFixed, false, false, "2.5", nullptr},
        {"3 scientific 4", Value(3.0), 4, Value::fmScientific, false, false, "3e+0", "3e+000"},
        {"0 scientific", Value(0.0), 4, Value::fmScientific, false, false, "0e+0", "0e+000"},
        {"1250 scientific", Value(1250.0), 4, Value::fmScientific, false, false, "1.25e+3", "1.25e+003"},
        {"-4e-7 scientific", Real("-4e-7"), 1, Value::fmScientific, false, false, "-4e-7", "-4e-007"},
        {"scientific precision 0", Value(25.0), 0, Value::fmScientific, false, false, "3e+1", "2e+001"},
        {"fixed grouped", Real("1234.5"), 2, Value::fmFixed, true, false, "1 234.5", "1234.5"},
        {"fixed rounds half away", Real("0.125"), 2, Value::fmFixed, false, false, "0.13", "0.12"},
        // complex numbers
        {"i", Complex(0, 1), 6, Value::fmAuto, false, false, "i", nullptr},
        {"-i", Complex(0, -1), 6, Value::fmAuto, false, false, "-i", nullptr},
        {"2i", Complex(0, 2), 6, Value::fmAuto, false, false, "2i", nullptr},
        {"-0.5i", Complex(0, -0.5), 6, Value::fmAuto, false, false, "-0.5i", nullptr},
        {"1 +i", Complex(1, 1), 6, Value::fmAuto, false, false, "1 +i", nullptr},
        {"1-i", Complex(1, -1), 6, Value::fmAuto, false, false, "1-i", nullptr},
        {"3 + 2i", Complex(3, 2), 6, Value::fmAuto, false, false, "3 + 2i", nullptr},
        {"1.5 -2i", Complex(1.5, -2), 6, Value::fmAuto, false, false, "1.5 -2i", nullptr},
        {"polar", Complex(3, 4), 4, Value::fmFixed, false, true, "5 : 0.9273", nullptr},
        // parts judged as they are shown: left out when shown as 0, "+i" or "-i" when shown as 1 or -1
        {"imaginary part shown as 0", Complex(1, -1e-30), 6, Value::fmFixed, false, false, "1", nullptr},
        {"both parts shown as 0", Complex(1e-30, -1e-30), 6, Value::fmFixed, false, false, "0", nullptr},
        {"zero imaginary part", Value(2).Convert(Value::kComplex), 6, Value::fmAuto, false, false, "2", nullptr},
        {"imaginary part shown as 1", Complex(1, 1.0000000001), 6, Value::fmAuto, false, false, "1 +i", nullptr},
        {"imaginary part shown as -1", Complex(2, -0.9999999999), 6, Value::fmFixed, false, false, "2-i", nullptr},
        {"real part shown as 0", Complex(-1e-20, 2.5), 6, Value::fmFixed, false, false, "2.5i", nullptr},
        {"only i shown", Complex(1e-20, -1.0000000001), 6, Value::fmFixed, false, false, "-i", nullptr},
        {"small parts shown in auto", Complex(-1e-20, 2.5), 6, Value::fmAuto, false, false, "-1e-20 + 2.5i",
         "-1e-020 + 2.5i"},
        {"small parts in scientific", Complex(1e-30, 3), 2, Value::fmScientific, false, false, "1e-30 + 3e+0i", "1e-030 + 3e+000i"},
        {"mixed forms in auto", Complex(1e8, 2), 3, Value::fmAuto, false, false, "1e+8 + 2i", "1e+008 + 2i"},
        // vectors
        {"vector", Vector({1, 2.5, Vector({3})}), 2, Value::fmAuto, false, false, "{1, 2.5, {3}}", nullptr},
        {"empty vector", Vector({}), 2, Value::fmAuto, false, false, "{}", nullptr},
        {"vector of complex", Vector({Complex(0, 1), Vector({})}), 2, Value::fmAuto, false, false, "{i, {}}", nullptr},
        // degrees, minutes and seconds
        {"12 degrees", 12, 0, Value::fmDegrees, false, false, "12\xB0" "00'00\"", nullptr},
        {"12.5 degrees", 12.5, 0, Value::fmDegrees, false, false, "12\xB0" "30'00\"", nullptr},
        {"12.50417 degrees", 12.50417, 0, Value::fmDegrees, false, false, "12\xB0" "30'15\"", nullptr},
        {"three-digit seconds", Real("12.0034291666666667"), 0, Value::fmDegrees, false, false, "12\xB0" "00'12.3\"", nullptr},
        {"-1.5 degrees", -1.5, 0, Value::fmDegrees, false, false, "-1\xB0" "30'00\"", nullptr},
        {"minutes carry", Real("12.9999999"), 0, Value::fmDegrees, false, false, "13\xB0" "00'00\"", nullptr},
        {"seconds carry", Real("359.99999"), 0, Value::fmDegrees, false, false, "360\xB0" "00'00\"", nullptr},
        {"seconds carry into minutes", Real("12.016658333333333"), 0, Value::fmDegrees, false, false, "12\xB0" "01'00\"", nullptr},
        {"tiny negative angle", Real("-1e-12"), 0, Value::fmDegrees, false, false, "0\xB0" "00'00\"", nullptr},
        {"complex 2+0i in degrees", Value(2).Convert(Value::kComplex), 0, Value::fmDegrees, false, false, "2\xB0" "00'00\"", nullptr},
    };
    // The complex rows pin the spacing exactly: a positive imaginary part after a real part reads
    // " + 2i", or " +i" for a unit part, while a negative one reads " -2i", or "-i" with no space
    // at all; a part that rounds to 0 at the given precision is left out, and one that rounds to 1
    // or -1 becomes +i or -i.
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Degree trace for 12.50417: 0.50417 times 60 is 30.2502 minutes, and 0.2502 times 60 is
        // 15.012 seconds, shown as 15; for 12.9999999 the seconds come to 59.99964, round to 60
        // and carry through the minutes into 13 degrees, and -1e-12 rounds to zero and loses its
        // sign.
        const char* expected = (!kAP && c.dbl != nullptr) ? c.dbl : c.ap;
        EXPECT_EQ(Text(c.value, c.precision, c.mode, c.grouping, c.polar), expected);
    }
}

TEST_F(ValueText, FormatNeverChangesTheValue) {
    const Value integer(5);
    // The degree form of an integer must keep it the integer kind, unlike GetDouble, and a vector
    // formatted in hex or degree mode must not throw and must stay the same.
    EXPECT_EQ(Text(integer, 0, Value::fmDegrees), "5\xB0" "00'00\"");
    EXPECT_EQ(integer.GetType(), Value::kInteger);
    const Value vector = Vector({1, 2});
    Text(vector, 0, Value::fmHex);
    Text(vector, 0, Value::fmDegrees);
    EXPECT_EQ(vector, Vector({1, 2}));
}

TEST_F(ValueText, IntegerAndDegreeModesRefuseOtherKinds) {
    // Hex and binary accept only integers and refuse a real or a complex with a CastError, the
    // complex carrying the same number as a failed complex-to-integer cast; degree mode refuses a
    // complex, and 1e300 in degrees is refused with an Error.
    EXPECT_THROW(Text(Value(2.5), 0, Value::fmHex), CastError);
    try {
        Text(Complex(1, 1), 0, Value::fmBinary);
        FAIL();
    } catch (const CastError& e) {
        EXPECT_EQ(What(e), What(CastError(188)));
    }
    EXPECT_THROW(Text(Complex(1, 1), 0, Value::fmDegrees), CastError);
    EXPECT_THROW(Text(Value(1e300), 0, Value::fmDegrees), Error);
}

TEST_F(ValueText, BufferFormFailsCleanlyWhenTheTextDoesNotFit) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Seven digits and the terminator fill the eight bytes exactly.
    Value(1234567).Format(buffer, sizeof buffer, 0, Value::fmAuto, false, false);
    EXPECT_STREQ(buffer, "1234567");

    char guarded[16 + 4];
    std::memset(guarded, 'x', sizeof guarded);
    try {
        // -1 in binary needs 64 digits, far more than 16; the call must throw, leave an empty
        // string at the start and write nothing past the given size.
        Value(-1).Format(guarded, 16, 0, Value::fmBinary, false, false);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(What(e).substr(0, 16), "Unexpected error");
    }
    EXPECT_EQ(guarded[0], 0);
    EXPECT_EQ(std::string(guarded + 16, 4), "xxxx");   // nothing written past the size

    Value many;
    many.SetType(Value::kVector);
    for (int i = 0; i < 100; ++i) many.GetVector().push_back(Value(1.5));
    char small[200];
    // A hundred items, each at least "1.5, ", need about 500 characters, more than the 200 given,
    // so the call throws and leaves an empty string.
    EXPECT_THROW(many.Format(small, sizeof small, 12, Value::fmAuto, false, false), Error);
    EXPECT_EQ(small[0], 0);
}

TEST_F(ValueText, HugeRealsInFixedModeFallBackToExponentForm) {
    // Fixed texts longer than a screen page are written in exponent form.
    const Value big = kAP ? Real("1e5000") : Value(1e300);
    // The double core cannot hold 1e5000, so it takes 1e300 and a precision of 1000 to make the
    // fixed text too long.
    const int precision = kAP ? 30 : 1000;
    const std::string text = Text(big, precision, Value::fmFixed, true);
    if (kAP) {
        EXPECT_EQ(text, "1e+5000");
    } else {
        EXPECT_EQ(text.substr(0, 6), "1.0000");   // the double's binary digits follow
        EXPECT_EQ(text.substr(text.size() - 5), "e+300");
        EXPECT_LT(text.size(), 1010u);
    }
    char buffer[2048];
    // The buffer form, given 2048 bytes, must produce the same text as the string form.
    big.Format(buffer, sizeof buffer, precision, Value::fmFixed, true, false);
    EXPECT_EQ(std::string(buffer), text);
}

struct FromStringCase {
    const char* text;
    Value expected;
};

TEST_F(ValueText, FromStringTable) {
    // A comma is taken as the decimal point, a trailing point gives a real, and both int64 limits
    // read as integers.
    const FromStringCase cases[] = {
        {"12", 12},
        {"-12", -12},
        {"-1,5", -1.5},
        {"2.25", 2.25},
        {"5.", 5.0},
        {"9223372036854775807", Value(INT64_MAX)},
        {"-9223372036854775808", Value(INT64_MIN)},
    };
    for (const FromStringCase& c : cases) {
        SCOPED_TRACE(c.text);
        Value v;
        v.FromString(c.text);
        // The kind is checked apart from the value, so 5. must be a real and 12 an integer.
        EXPECT_EQ(v.GetType(), c.expected.GetType());
        EXPECT_EQ(v, c.expected);
    }
}

TEST_F(ValueText, FromStringReadsLongIntegersAsReals) {
    // Twenty digits exceed INT64_MAX, so the text is read as a real; the arbitrary-precision core
    // keeps every digit.
    Value v(CStringA("12345678901234567890"));
    EXPECT_EQ(v.GetType(), Value::kReal);
    if (kAP) {
        EXPECT_EQ(Text(v, 0, Value::fmFixed), "12345678901234567890");
    } else {
        EXPECT_EQ(v.GetDouble(), 12345678901234567890.0);
    }
}

TEST_F(ValueText, PartsBeyondTheDoublesRangeAreKept) {
    // A part is judged by its digits, never by reading its text back as a double.
    if (!kAP) return;
    const Value tiny(F("1"), F("1e-3000"), false);
    EXPECT_EQ(Text(tiny, 20, Value::fmScientific), "1e+0 + 1e-3000i");
    const Value tinyReal(F("-1e-3000"), F("2"), false);
    EXPECT_EQ(Text(tinyReal, 20, Value::fmScientific), "-1e-3000 + 2e+0i");
    // The imaginary part differs from 1 only in its 21st digit, so it is printed in full instead
    // of as +i.
    const Value nearOne(F("1"), F("1.00000000000000000001"), false);
    EXPECT_EQ(Text(nearOne, 20, Value::fmAuto), "1 + 1.00000000000000000001i");
}

// The automatic text of the programs: each real part in its own form, the
// exponent form only for a part the fixed form would show as 0.
TEST_F(ValueText, VisibleFormatLetsEachPartChooseItsForm) {
    // 2^-70 to 21 digits: the double nearest to it is 2^-70 itself.
    const Float tiny = F("8.47032947254300339068e-22");
    // The lambda hides the helper Complex, which takes doubles, so parts can be given as Floats.
    auto Complex = [](const Float& re, const Float& im) { return Value(re, im, false); };
    const Float one = F("1"), two = F("2"), three = F("3"), four = F("4");
    // Each row checks that parts choose forms independently: a tiny part goes to exponent form
    // while its neighbour stays plain, vector items decide one by one, and with polar set the
    // modulus and argument each choose a form, the double core's argument differing in its last
    // digits.
    const struct {
        const char* name;
        Value value;
        bool polar;
        const char* ap;
        const char* dbl;
    } cases[] = {
        {"plain real part, tiny imaginary part", Complex(-one, tiny), false, "-1 + 8.47032947254300339068e-22i",
         "-1 + 8.47032947254300339068e-022i"},
        {"a fraction beside it", Complex(F("2.5"), -tiny), false, "2.5 -8.47032947254300339068e-22i",
         "2.5 -8.47032947254300339068e-022i"},
        {"tiny real part, unit imaginary part", Complex(tiny, one), false, "8.47032947254300339068e-22 +i",
         "8.47032947254300339068e-022 +i"},
        {"large real part", Complex(F("1e8"), F("0.5")), false, "1e+8 + 0.5i", "1e+008 + 0.5i"},
        {"both plain", Complex(three, four), false, "3 + 4i", nullptr},
        {"polar", Complex(Float(0), tiny), true, "8.47032947254300339068e-22 : 1.57079632679489661923",
         "8.47032947254300339068e-022 : 1.570796326794896558"},
        {"vector items", Vector({Value(tiny), Complex(two, tiny), 0.25}), false,
         "{8.47032947254300339068e-22, 2 + 8.47032947254300339068e-22i, 0.25}",
         "{8.47032947254300339068e-022, 2 + 8.47032947254300339068e-022i, 0.25}"},
        {"a real", Value(-tiny), false, "-8.47032947254300339068e-22", "-8.47032947254300339068e-022"},
        {"an integer", Value(7), false, "7", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* expected = kAP || c.dbl == nullptr ? c.ap : c.dbl;
        EXPECT_EQ(std::string(valuetext::FormatVisible(c.value, 20, false, c.polar).GetString()), expected);
    }
}

TEST_F(ValueText, FromStringRefusesOtherTexts) {
    // Exponents, spaces at either end, a plus sign, a trailing minus, a hex prefix, doubled signs
    // or points, a comma mixed with a point, and letters are all refused.
    for (const char* text : {"1.2.3", "1e5", "1,2.3", " 1", "1 ", "+1", "1-", "0x10", "--1", "abc"}) {
        SCOPED_TRACE(text);
        Value v(2.5);
        try {
            v.FromString(text);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(What(e), "Invalid number");
        }
        // Each refusal carries the text "Invalid number" and leaves the 2.5 in place.
        EXPECT_EQ(v, Value(2.5));
    }
}

TEST_F(ValueText, FromStringOfNoDigitsKeepsTheIntegerField) {
    // Text with no digits leaves the integer field as it was: the empty string gives the default
    // 0, and "-" on 7 keeps 7 without throwing.
    EXPECT_EQ(Value(CStringA("")), Value(0));
    Value v(7);
    v.FromString("-");
    EXPECT_EQ(v, Value(7));
}

}  // namespace
}  // namespace zeltest
