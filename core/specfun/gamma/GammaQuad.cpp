// psi, H and ln|Gamma| of a double argument in the 113-bit binary float
// (GCC's __float128 through Boost.Multiprecision), by Boost.Math's digamma
// and lgamma, whose reflections run in that float: the pieces' rounding,
// some 1e-33 of them, is what a result beside a zero keeps. Only the
// double build's results beside a zero come here, so the heavy headers
// stay in this file.
#include "specfun/gamma/GammaQuad.h"
#include "specfun/framework/QuadFloat.h"

#include <exception>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/gamma.hpp>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

bool QuadDigamma(double x, double& out) {
    try {
        return ToFiniteDouble(boost::math::digamma(QuadFloat(x)), out);
    } catch (const std::exception&) {
        return false;
    }
}

bool QuadHarmonic(double x, double& out) {
    try {
        const QuadFloat psi = boost::math::digamma(QuadFloat(x) + 1);
        return ToFiniteDouble(psi + boost::math::constants::euler<QuadFloat>(), out);
    } catch (const std::exception&) {
        return false;
    }
}

bool QuadLnAbsGamma(double x, double& out) {
    try {
        return ToFiniteDouble(boost::math::lgamma(QuadFloat(x)), out);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
