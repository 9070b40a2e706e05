// Every unit of every converter to every other, and the temperature scales,
// against the exact references of tests/data/gen_converters.py.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "Errors.h"
#include "TestData.h"
#include "UnitConversion.h"

using APCore::MAPM;
using namespace Converters;

namespace {

// Maps the converter names in the data file to kinds. at() throws on a name that is not in the
// map, so an unknown row fails the test.
const std::map<std::string, ConverterKind> kKinds = {
    {"Length", ConverterKind::Length},     {"Volume", ConverterKind::Volume},
    {"Weight", ConverterKind::Weight},     {"Area", ConverterKind::Area},
    {"Velocity", ConverterKind::Velocity}, {"Temperature", ConverterKind::Temperature},
    {"Data", ConverterKind::Data}};

// Relative tolerance for the rows not flagged exact: |got - want| may be at most |want| * 1e-45.
const MAPM kRelativeTolerance("1e-45");

TEST(Conversion, EveryUnitToEveryOtherMatchesTheReference) {
    const auto lines = zeltest::DataLines("converters.txt");
    // A lower bound on the row count, so that an empty or cut-off data file cannot pass.
    ASSERT_GT(lines.size(), 3000u);
    // Results are cached by (converter, source unit, input text). ConvertAll then runs once per
    // source and value, and every target row reads from the same vector.
    std::map<std::tuple<std::string, int, std::string>, std::vector<MAPM>> converted;
    std::map<std::string, int> rowsPerConverter;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string name, x, expected;
        int source = 0, target = 0, exact = 0;
        // Row fields in order: converter name, source unit, target unit, input text, expected text
        // and the exact flag.
        ASSERT_TRUE(in >> name >> source >> target >> x >> expected >> exact) << line;
        const ConverterKind kind = kKinds.at(name);
        auto& results = converted[{name, source, x}];
        // ConvertAll returns the input converted to every unit of the converter, indexed by unit.
        if (results.empty()) results = ConvertAll(kind, source, MAPM(x.c_str()));
        ASSERT_EQ(results.size(), UnitCount(kind)) << line;
        const MAPM& got = results[target];
        const MAPM want(expected.c_str());
        // Exact rows must match with ==, with no rounding allowed. The others are checked against
        // kRelativeTolerance.
        if (exact)
            EXPECT_TRUE(got == want) << line << "\n got " << got.toString(-1);
        else
            EXPECT_TRUE((got - want).abs() <= want.abs() * kRelativeTolerance)
                << line << "\n got " << got.toString(-1);
        ++rowsPerConverter[name];
    }
    // Both inputs from every unit to every unit.
    for (const auto& [name, kind] : kKinds) {
        const int n = static_cast<int>(UnitCount(kind));
        if (kind != ConverterKind::Temperature) {
            // Two input values for every ordered pair of units, a unit to itself included: for
            // Length's 18 units that is 2 * 18 * 18 = 648 rows. Temperature is left out of this
            // count.
            EXPECT_EQ(rowsPerConverter[name], 2 * n * n) << name;
        }
    }
}

TEST(Conversion, UnitCountsAndOrder) {
    const std::pair<ConverterKind, std::size_t> counts[] = {
        {ConverterKind::Length, 18}, {ConverterKind::Volume, 17},  {ConverterKind::Weight, 14},
        {ConverterKind::Area, 16},   {ConverterKind::Velocity, 18}, {ConverterKind::Temperature, 5},
        {ConverterKind::Data, 10}};
    // The unit counts fix the size of each converter's table and of each ConvertAll result.
    for (const auto& [kind, n] : counts) EXPECT_EQ(UnitCount(kind), n);
    EXPECT_STREQ(Converter(ConverterKind::Length).units[LengthUnit::kChains].name, "Chains");
    EXPECT_STREQ(Converter(ConverterKind::Temperature).units[TempScale::kReaumur].name, "Reaumur");
    EXPECT_STREQ(Converter(ConverterKind::Weight).reprCodeName, "WeigConv");
}

TEST(Conversion, OnlyTheAstronomicalLengthsKeepTheTypedText) {
    // All 18 length units are checked: only indices from kAstronomicalFirst on keep the typed
    // text.
    for (int s = 0; s < 18; ++s)
        EXPECT_EQ(KeepsSourceText(ConverterKind::Length, s), s >= LengthUnit::kAstronomicalFirst) << s;
    EXPECT_FALSE(KeepsSourceText(ConverterKind::Volume, 0));
}

// Absolute zero itself converts to every scale's zero; the least step below
// it, in the scale typed, is refused with that scale's lowest value.
TEST(Conversion, TemperaturesBelowAbsoluteZeroAreRefused) {
    // For each scale, its absolute zero as text, and a value just below it written in that same
    // scale.
    const struct {
        int scale;
        const char* zero;
        const char* below;
    } cases[] = {
        {TempScale::kFahrenheit, "-459.67", "-459.6700000000000000000001"},
        {TempScale::kCelsius, "-273.15", "-273.1500000000000000000001"},
        {TempScale::kKelvin, "0", "-5"},
        {TempScale::kRankine, "0", "-1e-30"},
        {TempScale::kReaumur, "-218.52", "-218.53"},
    };
    // Absolute zero in each unit, in the unit order of the ConvertAll results.
    const char* const zeros[] = {"-459.67", "-273.15", "0", "0", "-218.52"};
    for (const auto& c : cases) {
        const std::vector<MAPM> atZero = ConvertAll(ConverterKind::Temperature, c.scale, MAPM(c.zero));
        ASSERT_EQ(atZero.size(), 5u);
        // Absolute zero typed in any scale must give every scale's zero exactly.
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(atZero[i] == MAPM(zeros[i])) << c.scale << " to " << i;
        try {
            ConvertAll(ConverterKind::Temperature, c.scale, MAPM(c.below));
            ADD_FAILURE() << "accepted " << c.below << " in scale " << c.scale;
        } catch (const Error& e) {
            const std::string text = static_cast<const char*>(e);
            // rfind with position 0 finds the text only at the start, so this checks that the
            // message begins with kBelowAbsoluteZero.
            EXPECT_EQ(text.rfind(kBelowAbsoluteZero, 0), 0u) << text;
            // The message must also name the lowest value, for example "Reaumur temperature is
            // -218.52.".
            const std::string lowest = std::string(Converter(ConverterKind::Temperature).units[c.scale].name) +
                                       " temperature is " + c.zero + ".";
            EXPECT_NE(text.find(lowest), std::string::npos) << text;
        }
    }
}

TEST(Conversion, NoSourceConvertsNothing) {
    for (ConverterKind kind : kAllConverters) {
        // A source index one past the last unit, or -1, gives an empty result rather than an
        // error.
        EXPECT_TRUE(ConvertAll(kind, static_cast<int>(UnitCount(kind)), MAPM(1)).empty());
        EXPECT_TRUE(ConvertAll(kind, -1, MAPM(1)).empty());
    }
}

}  // namespace
