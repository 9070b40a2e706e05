// Internal: Carlson's symmetric elliptic integrals and, built on them, the
// incomplete elliptic integrals of the amplitude phi (radians) and the
// parameter m, and the complete integral of the third kind.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// x >= 0, y > 0.
Float CarlsonRC(const Float& x, const Float& y);
// x, y, z >= 0, at most one of them zero.
Float CarlsonRF(const Float& x, const Float& y, const Float& z);
// x, y >= 0 (not both zero), z > 0.
Float CarlsonRD(const Float& x, const Float& y, const Float& z);
// x, y, z >= 0 (at most one zero), p > 0.
Float CarlsonRJ(const Float& x, const Float& y, const Float& z, const Float& p);

// F(phi | m), E(phi | m), Pi(n; phi | m) and Pi(n | m); amplitudes beyond
// pi/2 by the periods 2K(m), 2E(m), 2Pi(n | m).
Float IElli1(const Float& phi, const Float& m);
Float IElli2(const Float& phi, const Float& m);
Float IElli3(const Float& n, const Float& phi, const Float& m);
Float EllIntPi(const Float& n, const Float& m);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
