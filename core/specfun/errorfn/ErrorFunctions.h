// Internal: the error function, its complement and inverses, and Dawson's
// integral.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

Float Erf(const Float& x);
Float Erfc(const Float& x);
// x with erf(x) = y, for |y| < 1.
Float InvErf(const Float& y);
// x with erfc(x) = y, for 0 < y < 2.
Float InvErfc(const Float& y);
Value ComplErf(const Value& z);
Value ComplErfc(const Value& z);
// F(x) = e^(-x^2) times the integral of e^(t^2) from 0 to x.
Float Dawson(const Float& x);

// Drops erfc's Taylor cells (run by InitCore); a call that holds a cell
// keeps it until it is done.
void ClearErfcCells();

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
