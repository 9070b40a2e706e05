/*
 * Builds the definitions of the seven converters once and hands each out by kind. Unit sizes are
 * text expressions, built by pasting the macros below into adjacent string literals. They become
 * exact fractions only when Rational::FromText reads them. Each definition pairs its units, in
 * display order, with the pairs whose factor a factor table stores; Length and Temperature store
 * none. Converter indexes the built vector by the enum's value, so MakeConverters must push the
 * converters in ConverterKind's order.
 */
#include "ConverterUnits.h"

namespace Converters {
namespace {

// Base sizes: 1 in = 0.0254 m; 1 US gal = 231 in^3; 1 lb = 0.45359237 kg;
// 1 gr = 64.79891 mg; c = 299 792 458 m/s; 1 ly = 9 460 730 472 580 800 m;
// 1 au = 149 597 870 700 m; 1 pc = 648000/pi au; 1 survey ft = 1200/3937 m.
#define CUBIC_INCH "0.000016387064"
// Adjacent literals join at compile time, so US_GALLON is the text "231*0.000016387064". Teaspoons
// becomes "231*0.000016387064/768", which FromText reads left to right as 231 cubic inches divided
// by 768.
#define US_GALLON "231*" CUBIC_INCH
#define POUND "0.45359237"
#define GRAIN "0.00006479891"
#define SURVEY_FOOT "1200/3937"
// FromText has no precedence and works strictly left to right. This text (16.5, times 1200, over
// 3937, times 16.5, times 1200, over 3937) is therefore the square of a 16.5-survey-foot rod, in
// square meters.
#define SQUARE_ROD "16.5*" SURVEY_FOOT "*16.5*" SURVEY_FOOT

// The first loop stores all 21 pairs i < j among units 0..6. The fixed pairs then tie the other
// volume units to that group: cubic inches, feet and yards through cups, and the remaining units
// through liters and bushels. This lets the table complete for all 17 units.
std::vector<FactorPair> VolumeStoredPairs() {
    std::vector<FactorPair> pairs;
    for (int i = 0; i <= 6; ++i)   // the US kitchen and liquid units among themselves
        for (int j = i + 1; j <= 6; ++j) pairs.emplace_back(i, j);
    // Some pairs come in both directions, such as {7, 8} and {8, 7}; both cells are then filled
    // straight from the sizes, though one would give the other by reciprocal.
    for (FactorPair p : {FactorPair{3, 7}, {5, 11}, {7, 8}, {8, 7}, {8, 9}, {10, 7}, {10, 11},
                         {11, 12}, {11, 13}, {11, 15}, {13, 11}, {14, 15}, {15, 11}, {15, 16}})
        pairs.push_back(p);
    return pairs;
}

// Each unit is {label, size text, power of pi}. Sizes are in the converter's base unit, the one
// whose size is "1": meters, cubic meters, kilograms, square meters, meters per second or bits.
std::vector<ConverterDef> MakeConverters() {
    std::vector<ConverterDef> all;
    // Length has no stored pairs; UnitConversion derives its factors from the sizes. Parsecs,
    // 648000 au with pi to the power -1, give the 648000/pi au noted above.
    all.push_back({ConverterKind::Length, "Length units converter", "LenConv",
                   {{"Inches", "0.0254", 0},
                    {"Feet", "0.3048", 0},
                    {"Yards", "0.9144", 0},
                    {"Miles", "1609.344", 0},
                    {"Millimeters", "0.001", 0},
                    {"Centimeters", "0.01", 0},
                    {"Meters", "1", 0},
                    {"Kilometers", "1000", 0},
                    {"Nautical Miles", "1852", 0},
                    {"Survey Feet", SURVEY_FOOT, 0},
                    {"Fathoms", "6*" SURVEY_FOOT, 0},
                    {"Rods", "16.5*" SURVEY_FOOT, 0},
                    {"Chains", "66*" SURVEY_FOOT, 0},
                    {"Furlongs", "660*" SURVEY_FOOT, 0},
                    {"Statute Miles", "5280*" SURVEY_FOOT, 0},
                    {"Astronomical Units", "149597870700", 0},
                    {"Light Years", "9460730472580800", 0},
                    {"Parsecs", "648000*149597870700", -1}},
                   {}});
    all.push_back({ConverterKind::Volume, "Volume units converter", "VolConv",
                   {{"Teaspoons", US_GALLON "/768", 0},
                    {"Tablespoons", US_GALLON "/256", 0},
                    {"Fluid Ounces", US_GALLON "/128", 0},
                    {"Cups", US_GALLON "/16", 0},
                    {"US Pints", US_GALLON "/8", 0},
                    {"US Quarts", US_GALLON "/4", 0},
                    {"US Gallons", US_GALLON, 0},
                    {"Cubic Inches", CUBIC_INCH, 0},
                    {"Cubic Feet", "1728*" CUBIC_INCH, 0},
                    {"Cubic Yards", "46656*" CUBIC_INCH, 0},
                    {"Milliliters", "0.000001", 0},
                    {"Liters", "0.001", 0},
                    {"Cubic Meters", "1", 0},
                    {"Imperial Gallons", "0.00454609", 0},
                    {"Pecks", "537.605*" CUBIC_INCH, 0},
                    {"Bushels", "2150.42*" CUBIC_INCH, 0},
                    {"Barrel", "7056*" CUBIC_INCH, 0}},
                   VolumeStoredPairs()});
    // The 19 weight pairs link all 14 units. A cell (row, column) holds rows per column, so {1, 6}
    // is pounds per kilogram: 1 / 0.45359237 = 100000000/45359237.
    all.push_back({ConverterKind::Weight, "Weight units converter", "WeigConv",
                   {{"Ounces", POUND "/16", 0},
                    {"Pounds", POUND, 0},
                    {"Hundredweight", "100*" POUND, 0},
                    {"Tons", "2000*" POUND, 0},
                    {"Milligrams", "0.000001", 0},
                    {"Grams", "0.001", 0},
                    {"Kilograms", "1", 0},
                    {"Metric Tons", "1000", 0},
                    {"Grains", GRAIN, 0},
                    {"Stones", "14*" POUND, 0},
                    {"Long Tons", "2240*" POUND, 0},
                    {"Troy Ounces", "480*" GRAIN, 0},
                    {"Troy Pounds", "5760*" GRAIN, 0},
                    {"Carats", "0.0002", 0}},
                   {{0, 1}, {0, 8}, {1, 2}, {1, 3}, {1, 6}, {2, 3}, {3, 2}, {3, 7}, {4, 8}, {4, 13},
                    {6, 1}, {6, 7}, {8, 4}, {8, 9}, {9, 10}, {11, 8}, {11, 12}, {13, 4}, {13, 5}}});
    // Pairs {2, 10} and {6, 10} tie square rods, and the units built from them, to square yards
    // and square meters, linking the survey-based units with the international ones.
    all.push_back({ConverterKind::Area, "Area units converter", "AreaConv",
                   {{"Square Inches", "0.0254*0.0254", 0},
                    {"Square Feet", "0.3048*0.3048", 0},
                    {"Square Yards", "0.9144*0.9144", 0},
                    {"Square Miles", "1609.344*1609.344", 0},
                    {"Square Millimeters", "0.000001", 0},
                    {"Square Centimeters", "0.0001", 0},
                    {"Square Meters", "1", 0},
                    {"Hectares", "10000", 0},
                    {"Square Kilometers", "1000000", 0},
                    {"Square Chains", "16*" SQUARE_ROD, 0},
                    {"Square Rods", SQUARE_ROD, 0},
                    {"Acres", "160*" SQUARE_ROD, 0},
                    {"Roods", "40*" SQUARE_ROD, 0},
                    {"Sections", "102400*" SQUARE_ROD, 0},
                    {"Sulung", "32000*" SQUARE_ROD, 0},
                    {"Townships", "3686400*" SQUARE_ROD, 0}},
                   {{0, 1}, {1, 2}, {2, 3}, {2, 10}, {4, 5}, {5, 0}, {5, 6}, {6, 7}, {6, 10},
                    {7, 8}, {10, 2}, {10, 9}, {10, 11}, {11, 12}, {12, 13}, {12, 14}, {13, 15}}});
    // Every size here is in meters per second, so Centimeters/hour is 0.01/3600, which reduces to
    // 1/360000. The stored pairs link all 18 units.
    all.push_back({ConverterKind::Velocity, "Velocity units converter", "VelConv",
                   {{"Centimeters/hour", "0.01/3600", 0},
                    {"Centimeters/min", "0.01/60", 0},
                    {"Centimeters/sec", "0.01", 0},
                    {"Feet/hour", "0.3048/3600", 0},
                    {"Feet/min", "0.3048/60", 0},
                    {"Feet/sec", "0.3048", 0},
                    {"Kilometers/hour", "1000/3600", 0},
                    {"Kilometers/min", "1000/60", 0},
                    {"Kilometers/sec", "1000", 0},
                    {"Meters/hour", "1/3600", 0},
                    {"Meters/min", "1/60", 0},
                    {"Meters/sec", "1", 0},
                    {"Miles/hour", "1609.344/3600", 0},
                    {"Miles/min", "1609.344/60", 0},
                    {"Miles/sec", "1609.344", 0},
                    {"Knots", "1852/3600", 0},
                    {"Mach", "331.46", 0},
                    {"C", "299792458", 0}},
                   {{0, 2}, {0, 6}, {0, 9}, {0, 15}, {1, 2}, {2, 5}, {2, 16}, {3, 5}, {3, 12},
                    {4, 5}, {6, 8}, {6, 17}, {7, 8}, {9, 6}, {9, 11}, {10, 11}, {12, 14}, {13, 14}}});
    // Temperature scales get no size, because sizes alone cannot convert between them when some
    // scales also differ by an offset. SizeRatio reads each nullptr as a zero fraction.
    all.push_back({ConverterKind::Temperature, "Temperature units converter", "TempConv",
                   {{"Fahrenheit", nullptr, 0},
                    {"Celsius", nullptr, 0},
                    {"Kelvin", nullptr, 0},
                    {"Rankine", nullptr, 0},
                    {"Reaumur", nullptr, 0}},
                   {}});
    // Sizes are in bits with binary prefixes, e.g. Kilobytes = 8 × 1024 = 8192. The nine pairs
    // form a tree over all ten units.
    all.push_back({ConverterKind::Data, "Data units converter", "DataConv",
                   {{"Bits", "1", 0},
                    {"Nibbles", "4", 0},
                    {"Bytes", "8", 0},
                    {"Kilobits", "1024", 0},
                    {"Kilobytes", "8192", 0},
                    {"Megabits", "1048576", 0},
                    {"Megabytes", "8388608", 0},
                    {"Gigabytes", "8589934592", 0},
                    {"Terabytes", "8796093022208", 0},
                    {"Petabytes", "9007199254740992", 0}},
                   {{0, 1}, {0, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 6}, {6, 7}, {7, 8}, {8, 9}}});
    return all;
}

}  // namespace

const ConverterDef& Converter(ConverterKind kind) {
    static const std::vector<ConverterDef> all = MakeConverters();
    return all[static_cast<std::size_t>(kind)];
}

}  // namespace Converters
