// J, Y and the Airy functions of a double argument in the 113-bit binary
// float (GCC's __float128 through Boost.Multiprecision), by Boost.Math's
// Bessel and Airy functions: Steed's and Temme's method, the series and
// Hankel's expansions as for the double, now with some 1e-33 of the
// envelope as their absolute error. Only the double build's results
// beside a zero come here, so the heavy headers stay in this file.
#include "specfun/bessel/BesselQuad.h"
#include "specfun/framework/QuadFloat.h"

#include <exception>

#include <boost/math/special_functions/airy.hpp>
#include <boost/math/special_functions/bessel.hpp>

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

namespace {

// Boost reports a failure by an exception: the caller keeps its double.
template <class F>
bool Evaluated(F evaluate, double& out) {
    try {
        return ToFiniteDouble(evaluate(), out);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool QuadBesselJ(double nu, double x, double& out) {
    return Evaluated([&] { return boost::math::cyl_bessel_j(QuadFloat(nu), QuadFloat(x)); }, out);
}

bool QuadBesselY(double nu, double x, double& out) {
    return Evaluated([&] { return boost::math::cyl_neumann(QuadFloat(nu), QuadFloat(x)); }, out);
}

bool QuadAiry(AiryFunction which, double x, double& out) {
    return Evaluated(
        [&] {
            const QuadFloat q(x);
            switch (which) {
            case AiryFunction::kAi: return boost::math::airy_ai(q);
            case AiryFunction::kBi: return boost::math::airy_bi(q);
            case AiryFunction::kAip: return boost::math::airy_ai_prime(q);
            default: return boost::math::airy_bi_prime(q);
            }
        },
        out);
}

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
