// sn, cn and dn of a real u and m in the 113-bit binary float (GCC's
// __float128 through Boost.Multiprecision), by Boost.Math's jacobi_elliptic:
// the descending Landen transformation to the amplitude am(u | m), then its
// sine and cosine, with no reduction by the period (the amplitude's error,
// some 1e-33 of it, is what the results keep absolutely). m > 1 by the
// reciprocal modulus (in Boost), m < 0 here by the negative parameter
// mu = -m/(1 - m), v = u sqrt(1 - m): sn = sd(v|mu) / sqrt(1 - m),
// cn = cd(v|mu), dn = nd(v|mu). Only the double build's results beside a
// zero come here, and the derivatives in m of a parameter just off the real
// axis (central differences), so the heavy headers stay in this file.
#include "specfun/elliptic/JacobiQuad.h"
#include "specfun/framework/QuadFloat.h"

#include <cmath>
#include <exception>

#include <boost/math/special_functions/jacobi_elliptic.hpp>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// sn, cn and dn of (u | m) in the 113-bit float.
void QuadValues(const QuadFloat& u, const QuadFloat& m, QuadFloat& sn, QuadFloat& cn, QuadFloat& dn) {
    if (m < 0) {
        const QuadFloat m1 = 1 - m, root = sqrt(m1);
        QuadFloat cv, dv;
        const QuadFloat sv = boost::math::jacobi_elliptic(sqrt(-m / m1), u * root, &cv, &dv);
        sn = sv / (dv * root);
        cn = cv / dv;
        dn = 1 / dv;
    } else {
        sn = boost::math::jacobi_elliptic(sqrt(m), u, &cn, &dn);
    }
}

}  // namespace

bool QuadJacobiInParameter(double ud, double md, JacobiParameterJet& jet) {
    // The differences' rounding (1e-34 of the values over h, over h^2) and
    // their truncation (h^2) below a double's digits.
    constexpr double kStep = 1e-9;
    try {
        const QuadFloat u(ud), m(md), h(kStep);
        QuadFloat at[3], below[3], above[3];
        QuadValues(u, m, at[0], at[1], at[2]);
        QuadValues(u, m - h, below[0], below[1], below[2]);
        QuadValues(u, m + h, above[0], above[1], above[2]);
        for (int k = 0; k < 3; ++k) {
            if (!ToFiniteDouble(at[k], jet.value[k]) || !ToFiniteDouble((above[k] - below[k]) / (2 * h), jet.slope[k]) ||
                !ToFiniteDouble((above[k] - 2 * at[k] + below[k]) / (h * h), jet.curvature[k]))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool QuadJacobi(double ud, double md, double& snOut, double& cnOut, double& dnOut) {
    try {
        const QuadFloat u(ud), m(md);
        QuadFloat sn, cn, dn;
        QuadValues(u, m, sn, cn, dn);
        double s, c, d;
        if (!ToFiniteDouble(sn, s) || !ToFiniteDouble(cn, c) || !ToFiniteDouble(dn, d)) return false;
        snOut = s;
        cnOut = c;
        dnOut = d;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
