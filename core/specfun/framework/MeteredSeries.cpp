// The reach of an expansion, looked at in doubles before it is summed.
#include "specfun/framework/MeteredSeries.h"

#include <cmath>
#include <limits>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

double SmallestTermLog10(double absW, double a, double b, int maxTerms) {
    if (!(absW > 0)) return -std::numeric_limits<double>::infinity();
    const double lgW = std::log10(absW);
    double lg = 0, smallest = 0;
    for (int n = 1; n <= maxTerms; ++n) {
        const double factor = std::fabs(a * n + b);
        if (factor == 0) return -std::numeric_limits<double>::infinity();   // the expansion ends
        const double step = std::log10(factor) + lgW;
        if (step >= 0) break;   // the terms grow from here
        lg += step;
        smallest = lg;
    }
    return smallest < 0 ? smallest : std::numeric_limits<double>::infinity();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
