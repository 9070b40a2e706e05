// Internal to the double build's recomputations beside a zero
// (BesselQuad.cpp, JacobiQuad.cpp, PolynomialQuad.cpp) and the beta
// integrand's powers of lopsided shapes (BetaPowerQuad.cpp): GCC's 113-bit binary
// float and its rounding back to a double. Only those files include it.
#pragma once

#include "CoreConfig.h"

#include <cmath>

#include <boost/multiprecision/float128.hpp>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

using QuadFloat = boost::multiprecision::float128;

// The double nearest q where that is finite; false leaves out as it was (the
// caller keeps its double result).
inline bool ToFiniteDouble(const QuadFloat& q, double& out) {
    const double value = static_cast<double>(q);
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
