// The seven converters: their captions, settings codes, units in display
// order, and the exact size of every unit in one base unit per converter.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Converters {

enum class ConverterKind { Length, Volume, Weight, Area, Velocity, Temperature, Data };
constexpr ConverterKind kAllConverters[] = {ConverterKind::Length,   ConverterKind::Volume,
                                            ConverterKind::Weight,   ConverterKind::Area,
                                            ConverterKind::Velocity, ConverterKind::Temperature,
                                            ConverterKind::Data};

struct UnitDef {
    const char* name;   // the label shown in the dialog
    const char* size;   // exact size in the converter's base unit (Rational::FromText);
                        // nullptr for the temperature scales
    int piPower;        // the size is also multiplied by pi to this power (parsecs: -1)
};

// One stored factor of a factor table: unit `row` per one unit `column`.
using FactorPair = std::pair<int, int>;

struct ConverterDef {
    ConverterKind kind;
    const char* caption;
    const char* reprCodeName;            // the representation code's key in the settings
    std::vector<UnitDef> units;
    std::vector<FactorPair> storedPairs; // the factors a factor table ships; empty: no table
};

const ConverterDef& Converter(ConverterKind kind);
inline std::size_t UnitCount(ConverterKind kind) { return Converter(kind).units.size(); }

// Length units fall into three groups: metric and international (0..8),
// US survey (9..14) and astronomical (15..17).
namespace LengthUnit {
constexpr int kMeters = 6;
constexpr int kSurveyFirst = 9;
constexpr int kChains = 12;
constexpr int kAstronomicalFirst = 15;
}  // namespace LengthUnit

// Temperature scales in display order.
namespace TempScale {
constexpr int kFahrenheit = 0, kCelsius = 1, kKelvin = 2, kRankine = 3, kReaumur = 4;
}  // namespace TempScale

}  // namespace Converters
