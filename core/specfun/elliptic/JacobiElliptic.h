// Internal: the Jacobi elliptic functions sn, cn, dn and the amplitude of an
// argument u and the parameter m.
#pragma once

#include "CoreConfig.h"

#include "Values.h"
#include "specfun/framework/Complex.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

struct JacobiValues {
    Float sn, cn, dn, phi;
};

// Real u and any real m.
JacobiValues JacobiElliptic(const Float& u, const Float& m);

struct ComplJacobiValues {
    Complex sn, cn, dn, phi;
};

// Real or complex u and m; a pole of the functions has no value. Without
// `amplitude` the phi of a complex u and real m is left 0 (its logarithm is
// a good part of the cost there).
ComplJacobiValues ComplJacobiElliptic(const Value& u, const Value& m, bool amplitude = true);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
