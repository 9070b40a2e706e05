// The text a range field shows for a bound the plot moved to (zoom, pan,
// rubber band, history): short, yet read back to the same view.
#pragma once

#include <string>

namespace Plot {

// The fewest significant digits (at most 17) of bound that read back within
// kRangeTextTolerance of the span: a hundredth of a pixel on the widest plot,
// so Draw redraws the view shown. "0" for a bound that is zero at the span's scale.
constexpr double kRangeTextTolerance = 1e-5;
std::string RangeText(double bound, double span);

// Both bounds of [lo, hi], plain ones with as many places after the point as
// the one that needs more, so the two fields read alike.
struct RangeTextPair {
    std::string lo, hi;
};
RangeTextPair RangeTexts(double lo, double hi);

}  // namespace Plot
