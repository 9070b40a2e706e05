// Loader's saddle-point forms of the binomial and Poisson terms,
//   b(x; n, p) = e^(-stirlerr(x) - stirlerr(n-x) + stirlerr(n)
//                  - bd0(x, np) - bd0(n-x, nq)) / sqrt(2 pi x (n-x) / n),
//   pois(x; l) = e^(-stirlerr(x) - bd0(x, l)) / sqrt(2 pi x),
// stirlerr(n) = ln Gamma(n+1) - (n + 1/2) ln n + n - ln(2 pi)/2 (Stirling's
// series from StirlingFrom() on), bd0(x, m) = x ln(x/m) + m - x (a series beside
// x = m): no large logarithms cancel, so the double build keeps its digits
// for large parameters too.
#include "specfun/gamma/SaddlePointTerms.h"

#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/gamma/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

Float StirlingError(const Float& n) {
    // The table's sum reaches the digits in force only from StirlingFrom().
    if (n < Float(StirlingFrom())) {
        return Trimmed(LnGamma(n + Float(1)) - (n + g_Half) * Ln(n) + n - Ln2Pi() * g_Half);
    }
    // sum B_2k / (2k (2k-1) n^(2k-1)), as far as the table.
    const std::vector<Float>& c = StirlingCoefficients();
    const Float inverse = Div(Float(1), n);
    const Float inverseSquare = Trimmed(inverse * inverse);
    Float power = inverse;
    const MeteredSum<Float> s = SumConvergent(Trimmed(c[0] * inverse), [&](int k, const Float&) {
        if (k >= static_cast<int>(c.size())) return Float(0);
        power = Trimmed(power * inverseSquare);
        return Trimmed(c[static_cast<std::size_t>(k)] * power);
    });
    s.Report();
    return s.value;
}

Float Deviance(const Float& x, const Float& m) {
    const Float difference = x - m;
    const Float total = x + m;
    static const Float near = fmath::KeptForProcess(Float(0.1));
    if (fmath::Abs(difference) >= Trimmed(near * total)) return Trimmed(x * Ln(Div(x, m)) + m - x);
    // (x - m) v + 2x (v^3/3 + v^5/5 + ...), v = (x - m) / (x + m).
    const Float v = Div(difference, total);
    const Float vv = Trimmed(v * v);
    Float power = Trimmed((x + x) * v);
    const MeteredSum<Float> s = SumConvergent(Trimmed(difference * v), [&](int j, const Float&) {
        power = Trimmed(power * vv);
        return Div(power, Float(2 * j + 1));
    });
    s.Report();
    return s.value;
}

Float BinomialTerm(const Float& x, const Float& n, const Float& p, const Float& q) {
    if (IsZero(x)) return Exp(Trimmed(n * (p < q ? Ln1pW(-p) : Ln(q))));
    if (x == n) return Exp(Trimmed(n * Ln(p)));
    const Float rest = n - x;
    const Float exponent = StirlingError(n) - StirlingError(x) - StirlingError(rest) -
                           Deviance(x, Trimmed(n * p)) - Deviance(rest, Trimmed(n * q));
    // ln(x (n-x) / n): ln(1 - x/n) would lose a small rest's digits.
    const Float lnRestShare = x <= rest ? Ln1pW(-Div(x, n)) : Ln(Div(rest, n));
    const Float lnSpread = Trimmed(Ln2Pi() + Ln(x) + lnRestShare);
    return Exp(Trimmed(exponent - lnSpread * g_Half));
}

Float PoissonTerm(const Float& x, const Float& lambda) {
    if (IsZero(x)) return Exp(-lambda);
    const Float lnSpread = Trimmed(Ln2Pi() + Ln(x));
    return Exp(Trimmed(-StirlingError(x) - Deviance(x, lambda) - lnSpread * g_Half));
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
