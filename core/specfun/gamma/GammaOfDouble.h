// ln |Gamma(x)| and Gamma(x) of a double, for the kernels' estimates and the
// double build's closed forms: thread-safe (no process-wide sign, unlike the
// C library's lgamma) and to about an ulp.
#pragma once

#include "CoreConfig.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// ln |Gamma(x)| in the x87 extended format; sign is +1 or -1, the sign of
// Gamma(x) (+1 at a pole, where the value is +infinity).
long double LnAbsGammaLong(long double x, int& sign);
long double LnAbsGammaLong(long double x);

// ln |Gamma(x)|, +infinity at the poles.
double LnGammaOfDouble(double x);
double LnGammaOfDouble(double x, int& sign);

// Gamma(x): +-infinity beyond the doubles' range, NaN at the poles.
double GammaOfDouble(double x);

// psi'(x) and psi''(x) (order 1 or 2), NaN at the poles.
double PolygammaOfDouble(int order, double x);

// psi(y) - psi(x), x and y no poles: for large x and y without the
// difference of two values of size ln x.
double DigammaDifferenceOfDouble(double x, double y);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
