#include "UnitConversion.h"

#include <string>

#include "Errors.h"
#include "FactorTable.h"
#include "Rational.h"

using APCore::MAPM;

namespace Converters {
namespace {

enum class LengthGroup { International, Survey, Astronomical };

LengthGroup GroupOf(int unit) {
    if (unit < LengthUnit::kSurveyFirst) return LengthGroup::International;
    if (unit < LengthUnit::kAstronomicalFirst) return LengthGroup::Survey;
    return LengthGroup::Astronomical;
}

// A length factor: a fraction times pi to a power (only parsecs bring pi).
struct LengthFactor {
    Rational ratio;
    int piPower;
};

// Chains per meter, the bridge between the international and survey groups.
const Rational& ChainsPerMeter() {
    static const Rational bridge = SizeRatio(ConverterKind::Length, LengthUnit::kChains, LengthUnit::kMeters);
    return bridge;
}

// Meters in one unit u, and units u in one meter: within the first group its
// own table, the survey group through chains and the bridge, the
// astronomical units by their sizes in meters.
LengthFactor MetersPerUnit(int u) {
    const ConverterKind len = ConverterKind::Length;
    switch (GroupOf(u)) {
    case LengthGroup::International: return {SizeRatio(len, LengthUnit::kMeters, u), 0};
    case LengthGroup::Survey:
        return {SizeRatio(len, LengthUnit::kChains, u) / ChainsPerMeter(), 0};
    case LengthGroup::Astronomical: break;
    }
    return {Rational::FromText(Converter(len).units[u].size), Converter(len).units[u].piPower};
}

LengthFactor LengthFactorOf(int i, int s) {
    if (GroupOf(i) == GroupOf(s) && GroupOf(i) != LengthGroup::Astronomical)
        return {SizeRatio(ConverterKind::Length, i, s), 0};   // the group's own table
    LengthFactor toMeters = MetersPerUnit(s), perUnit = MetersPerUnit(i);
    return {toMeters.ratio / perUnit.ratio, toMeters.piPower - perUnit.piPower};
}

MAPM ApplyPi(const MAPM& v, int piPower) {
    if (piPower > 0) return (v * MAPM::pi()).round(kResultPlaces);
    if (piPower < 0) return v.divide(MAPM::pi(), kResultPlaces);
    return v;
}

std::vector<MAPM> ConvertLength(int s, const MAPM& x) {
    std::vector<MAPM> out;
    for (int i = 0; i < static_cast<int>(UnitCount(ConverterKind::Length)); ++i) {
        LengthFactor f = LengthFactorOf(i, s);
        out.push_back(ApplyPi(f.ratio.Scale(x), f.piPower));
    }
    return out;
}

MAPM Div(const MAPM& a, const MAPM& b) { return a.divide(b, kResultPlaces); }

// Absolute zero in each scale, in display order (exact).
const char* const kAbsoluteZero[] = {"-459.67", "-273.15", "0", "0", "-218.52"};

// A temperature below absolute zero exists in no scale: refused, compared
// exactly in the scale it was typed in.
void RequireAboveAbsoluteZero(int s, const MAPM& x) {
    if (x >= MAPM(kAbsoluteZero[s])) return;
    const std::string details = std::string("The lowest ") + Converter(ConverterKind::Temperature).units[s].name +
                                " temperature is " + kAbsoluteZero[s] + ".";
    throw Error(kBelowAbsoluteZero, details.c_str());
}

// Each scale in the order of the formulas below; divisions by 9 are the only
// inexact steps.
std::vector<MAPM> ConvertTemperature(int s, const MAPM& x) {
    RequireAboveAbsoluteZero(s, x);
    const MAPM kZeroCelsius("273.15"), kZeroFahrenheitRankine("459.67");
    MAPM f, c, k, r, re;
    switch (s) {
    case TempScale::kFahrenheit:
        f = x; c = Div((x - 32) * 5, 9); r = x + kZeroFahrenheitRankine; k = c + kZeroCelsius;
        re = Div((x - 32) * 4, 9);
        break;
    case TempScale::kCelsius:
        c = x; f = Div(x * 9, 5) + 32; r = f + kZeroFahrenheitRankine; k = x + kZeroCelsius;
        re = Div(x * 4, 5);
        break;
    case TempScale::kKelvin:
        k = x; c = x - kZeroCelsius; f = Div(c * 9, 5) + 32; r = f + kZeroFahrenheitRankine;
        re = Div(c * 4, 5);
        break;
    case TempScale::kRankine:
        r = x; k = Div(x, MAPM("1.8")); c = k - kZeroCelsius; f = Div(c * 9, 5) + 32; re = Div(c * 4, 5);
        break;
    default:   // Reaumur
        re = x; k = x * MAPM("1.25") + kZeroCelsius; c = k - kZeroCelsius; f = Div(c * 9, 5) + 32;
        r = f + kZeroFahrenheitRankine;
        break;
    }
    return {f, c, k, r, re};
}

}  // namespace

std::vector<MAPM> ConvertAll(ConverterKind kind, int source, const MAPM& x) {
    if (source < 0 || source >= static_cast<int>(UnitCount(kind))) return {};
    if (kind == ConverterKind::Length) return ConvertLength(source, x);
    if (kind == ConverterKind::Temperature) return ConvertTemperature(source, x);
    const FactorTable& table = ConverterFactors(kind);
    std::vector<MAPM> out;
    for (std::size_t i = 0; i < table.Size(); ++i) out.push_back(table.At(i, source).Scale(x));
    return out;
}

bool KeepsSourceText(ConverterKind kind, int source) {
    return kind == ConverterKind::Length && source >= LengthUnit::kAstronomicalFirst;
}

}  // namespace Converters
