// The beta integrand's powers of double arguments in the 113-bit binary
// float (GCC's __float128 through Boost.Multiprecision): the exponent
// a ln x + b ln(1-x) - ln B(a, b) summed there, ln B from Boost.Math's
// ln Gamma of the exact sum a + b. Its terms reach a few times 1e16 for
// shapes up to 1e15, some 1e-18 of absolute error in the exponent: the
// double result keeps its digits. Only lopsided shapes come here, so the
// heavy headers stay in this file.
#include "specfun/gamma/BetaPowerQuad.h"
#include "specfun/framework/QuadFloat.h"

#include <algorithm>
#include <exception>
#include <limits>

#include <boost/math/special_functions/gamma.hpp>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// Terms of S at most (y <= 2/3 there: 1e-22 within about 130).
constexpr int kSmallShapeMaxTerms = 400;

QuadFloat LnBetaQuad(const QuadFloat& a, const QuadFloat& b) {
    using boost::math::lgamma;
    return lgamma(a) + lgamma(b) - lgamma(a + b);
}

// e^exponent as a double; NaN where Boost reports a failure.
template <class F>
double ExpOf(F exponent) {
    try {
        const QuadFloat e = exponent();
        return static_cast<double>(exp(e));
    } catch (const std::exception&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

double QuadBetaPower(double a, double b, double x, BetaPower form) {
    return ExpOf([&] {
        const QuadFloat qa(a), qb(b), qx(x);
        // ln(1 - x) from x itself: exact for any double x.
        const QuadFloat lnX = log(qx), lnRest = log1p(-qx);
        QuadFloat e = qa * lnX + qb * lnRest;
        if (form != BetaPower::kPlain) e -= LnBetaQuad(qa, qb);
        if (form == BetaPower::kDensity) e -= lnX + lnRest;
        return e;
    });
}

double QuadBeta(double a, double b) {
    return ExpOf([&] { return LnBetaQuad(QuadFloat(a), QuadFloat(b)); });
}

double QuadSmallShapeLower(double a, double b, double y, bool regularized) {
    try {
        using boost::math::lgamma;
        const QuadFloat qa(a), qb(b), qy(y);
        const QuadFloat g = lgamma(qa) + lgamma(1 + qb) - lgamma(qa + qb);
        // S to 1e-22 of its largest term: beyond a double's digits.
        const QuadFloat settle("1e-22");
        QuadFloat coefficient = 1, sum = 0, largest = 0;
        for (int n = 1; n <= kSmallShapeMaxTerms; ++n) {
            coefficient *= (n - qa) * qy / n;
            const QuadFloat term = coefficient / (n + qb);
            sum += term;
            largest = std::max(largest, fabs(term));
            if (fabs(term) <= settle * largest) break;
        }
        const QuadFloat lnY = log(qy);
        const QuadFloat bracket = expm1(g - qb * lnY) - qb * sum;
        const QuadFloat value = exp(qb * lnY) * bracket;
        return static_cast<double>(regularized ? value / exp(g) : value / qb);
    } catch (const std::exception&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

double QuadFDensity(double d1, double d2, double x) {
    return ExpOf([&] {
        const QuadFloat a = QuadFloat(d1) / 2, b = QuadFloat(d2) / 2, qx(x);
        const QuadFloat d1x = QuadFloat(d1) * qx, total = QuadFloat(d2) + d1x;
        return a * log(d1x / total) + b * log(QuadFloat(d2) / total) - log(qx) - LnBetaQuad(a, b);
    });
}

double QuadNegBinomialTerm(double k, double r, double p) {
    return ExpOf([&] {
        using boost::math::lgamma;
        const QuadFloat qk(k), qr(r), qp(p);
        return lgamma(qr + qk) - lgamma(qr) - lgamma(qk + 1) + qr * log(qp) + qk * log1p(-qp);
    });
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
