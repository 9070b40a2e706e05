#include "numerics/AlternatingSeries.h"

#include <cmath>
#include <vector>

#include "NumberTraits.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {
// log10(3 + sqrt 8): the decades each term gains.
constexpr double kDecadesPerTerm = 0.76555;
// Terms beyond the bound's count: the factor 2 and the rounding of the weights.
constexpr int kSpareTerms = 2;
}  // namespace

int AlternatingTerms(const Float& epsrel) {
    const double decades = -std::log10(fmath::ToDouble(epsrel));
    return static_cast<int>(std::ceil(decades / kDecadesPerTerm)) + kSpareTerms;
}

bool SumHalfPeriods(PieceRule& rule, const Float& zero, const Float& h, const Float& epsrel, int digits,
                    IntegrationResult& out) {
    using SpecFunctions::Rnd;
    const int n = AlternatingTerms(epsrel);
    std::vector<IntegrationResult> terms;
    terms.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const Float lo = Rnd(zero + fmath::FromInt(k) * h, digits);
        const Float hi = Rnd(zero + fmath::FromInt(k + 1) * h, digits);
        terms.push_back(rule.Integrate(lo, hi));
    }
    // a_k = (-1)^k I_k: one sign, falling size, within the pieces' errors
    const int sign = fmath::Sign(terms[0].result);
    if (sign == 0) return false;
    for (int k = 1; k < n; ++k) {
        const Float a = (k % 2 == 0 ? Float(1) : Float(-1)) * terms[static_cast<std::size_t>(k)].result;
        const Float& previous = terms[static_cast<std::size_t>(k - 1)].result;
        const Float slack = terms[static_cast<std::size_t>(k)].abserr + terms[static_cast<std::size_t>(k - 1)].abserr;
        if (Float(sign) * a < -slack || fmath::Abs(a) > fmath::Abs(previous) + slack) return false;
    }
    // d = T_n(3), an integer, and the weights' integer recurrence
    Float d = 3, previousT = 1;
    for (int k = 1; k < n; ++k) {
        const Float next = Float(6) * d - previousT;
        previousT = d;
        d = next;
    }
    Float b = -1, c = -d, sum = 0, errors = 0;
    for (int k = 0; k < n; ++k) {
        const IntegrationResult& t = terms[static_cast<std::size_t>(k)];
        c = b - c;
        const Float a = (k % 2 == 0 ? t.result : -t.result);
        sum = Rnd(sum + c * a, digits);
        errors = Rnd(errors + fmath::Abs(c) * t.abserr, digits);
        // b_(k+1) = 2 (k + n)(k - n) b_k / ((2k + 1)(k + 1)), an integer
        const Float numerator = Float(2) * fmath::FromInt(k + n) * fmath::FromInt(k - n) * b;
        b = fmath::Floor(SpecFunctions::Div(numerator, fmath::FromInt((2 * k + 1) * (k + 1)), digits) + Float(0.5));
    }
    out.result = SpecFunctions::Div(sum, d, digits);
    out.abserr = SpecFunctions::Div(errors + fmath::Abs(terms[0].result), d, digits);
    out.scale = fmath::Abs(out.result);
    for (const IntegrationResult& t : terms) out.scale = Rnd(out.scale + t.scale, digits);
    return true;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
