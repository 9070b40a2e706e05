// Internal to the Jacobi elliptic functions of the double build: sn, cn
// and dn of a real u and m again in the 113-bit binary float, for results
// beside a zero. There the double kernel keeps an absolute accuracy of about
// 1e-16 of u (its reduction by the period, its angle); 113 bits keep some
// 1e-33 of it, which leaves the double's digits even at the double nearest
// a zero. Compiled into the double build only (JacobiQuad.cpp).
#pragma once

#include "CoreConfig.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// A double sn, cn or dn below this share of its envelope has lost more than
// two of its digits: the three are computed again.
constexpr double kJacobiBesideZeroShare = 1e-2;

// sn, cn and dn of (u | m), m real, in the 113-bit float rounded to doubles;
// false where that fails (the caller keeps its own values).
bool QuadJacobi(double u, double m, double& sn, double& cn, double& dn);

// sn, cn and dn (in that order) of (u | m), m real, and their first and
// second derivatives in m, from the 113-bit float; false where that fails.
struct JacobiParameterJet {
    double value[3];
    double slope[3];
    double curvature[3];
};
bool QuadJacobiInParameter(double u, double m, JacobiParameterJet& jet);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
