// One entered number converted to every unit of a converter.
#pragma once

#include <vector>

#include "ConverterUnits.h"
#include "MAPM.h"

namespace Converters {

constexpr char kBelowAbsoluteZero[] = "No temperature is below absolute zero.";

// The value of x (in unit `source`) in every unit of the converter, in unit
// order, the source included. Factors are exact; a result is exact whenever
// its decimal terminates, else correct to kResultPlaces places. A temperature
// below absolute zero throws Error kBelowAbsoluteZero, with the scale's lowest
// value as details.
std::vector<APCore::MAPM> ConvertAll(ConverterKind kind, int source, const APCore::MAPM& x);

// True when the source's own box keeps the typed text instead of showing
// its converted value (the astronomical lengths).
bool KeepsSourceText(ConverterKind kind, int source);

}  // namespace Converters
