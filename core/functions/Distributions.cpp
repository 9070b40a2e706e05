// The probability distributions' entry points: real-valued arguments only,
// rounded and made real (the binomial counts stay integers), the value
// checks of each function in order, then the kernel. Every refusal and
// every kernel failure is the function's DomainError.
#include "functions/FunctionTables.h"

#include <cstdint>

#include "FloatHelpers.h"
#include "functions/EntryContract.h"
#include "specfun/distributions/Distributions.h"

namespace ZEL_CORE_NS {

namespace {

namespace D = Distributions;

// Each name is built once at compile time and serves both the value checks' DomainError and the
// Guarded wrapper, so every error of a function names it the same way.
constexpr FunctionName kNormalCDF = NamedById(msgNameNormalCDF);
constexpr FunctionName kNormalPDF = NamedById(msgNameNormalPDF);
constexpr FunctionName kNormalInvCDF = NamedById(msgNameNormalInvCDF);
constexpr FunctionName kCauchyCDF = NamedById(msgNameCauchyCDF);
constexpr FunctionName kCauchyPDF = NamedById(msgNameCauchyPDF);
constexpr FunctionName kCauchyInvCDF = NamedById(msgNameCauchyInvCDF);
constexpr FunctionName kChiSquareCDF = NamedById(msgNameChiSquareCDF);
constexpr FunctionName kChiSquarePDF = NamedById(msgNameChiSquarePDF);
constexpr FunctionName kChiSquareInvCDF = NamedById(msgNameChiSquareInvCDF);
constexpr FunctionName kFCDF = NamedById(msgNameFCDF);
constexpr FunctionName kFPDF = NamedById(msgNameFPDF);
constexpr FunctionName kFInvCDF = NamedById(msgNameFInvCDF);
constexpr FunctionName kTCDF = NamedById(msgNameTCDF);
constexpr FunctionName kTPDF = NamedById(msgNameTPDF);
constexpr FunctionName kTInvCDF = NamedById(msgNameTInvCDF);
constexpr FunctionName kExpCDF = NamedById(msgNameExpCDF);
constexpr FunctionName kExpPDF = NamedById(msgNameExpPDF);
constexpr FunctionName kExpInvCDF = NamedById(msgNameExpInvCDF);
constexpr FunctionName kWeibullCDF = NamedById(msgNameWeibullCDF);
constexpr FunctionName kWeibullPDF = NamedById(msgNameWeibullPDF);
constexpr FunctionName kWeibullInvCDF = NamedById(msgNameWeibullInvCDF);
constexpr FunctionName kLogNormalCDF = NamedById(msgNameLogNormalCDF);
constexpr FunctionName kLogNormalPDF = NamedById(msgNameLogNormalPDF);
constexpr FunctionName kLogNormalInvCDF = NamedById(msgNameLogNormalInvCDF);
constexpr FunctionName kGammaCDF = NamedById(msgNameGammaCDF);
constexpr FunctionName kGammaPDF = NamedById(msgNameGammaPDF);
constexpr FunctionName kGammaInvCDF = NamedById(msgNameGammaInvCDF);
constexpr FunctionName kLaplaceCDF = NamedById(msgNameLaplaceCDF);
constexpr FunctionName kLaplacePDF = NamedById(msgNameLaplacePDF);
constexpr FunctionName kLaplaceInvCDF = NamedById(msgNameLaplaceInvCDF);
constexpr FunctionName kBetaCDF = NamedById(msgNameBetaCDF);
constexpr FunctionName kBetaPDF = NamedById(msgNameBetaPDF);
constexpr FunctionName kBetaInvCDF = NamedById(msgNameBetaInvCDF);
constexpr FunctionName kBinomialCDF = NamedById(msgNameBinomialCDF);
// CBinDist and CNBinDist have names of their own, so their errors never carry the CDF's name.
constexpr FunctionName kCBinDist = NamedById(msgNameCBinDist);
constexpr FunctionName kBinomialPDF = NamedById(msgNameBinomialPDF);
constexpr FunctionName kBinomialInvCDF = NamedById(msgNameBinomialInvCDF);
constexpr FunctionName kNegBinomialCDF = NamedById(msgNameNegBinomialCDF);
constexpr FunctionName kCNBinDist = NamedById(msgNameCNBinDist);
constexpr FunctionName kNegBinomialPDF = NamedById(msgNameNegBinomialPDF);
constexpr FunctionName kNegBinomialInvCDF = NamedById(msgNameNegBinomialInvCDF);

// A failed value check: the function's DomainError.
void Refuse(const FunctionName& name, bool refused) {
    // A true condition throws and a false one returns, so each function or-s all its refusals into
    // one call, and the kernel runs only when none holds.
    if (refused) ThrowDomainError(name);
}

// Zero counts as not positive, so a scale, shape or degree of 0 is refused along with negative
// ones.
bool NotPositive(const Float& x) { return !IsPositive(x); }
// p outside (0, 1), resp. [0, 1).
bool OutsideOpenUnit(const Float& p) { return !IsPositive(p) || p >= Float(1); }
// p = 0 passes and p = 1 is refused: 0.999 is in, 1 is out.
bool OutsideHalfOpenUnit(const Float& p) { return IsNegative(p) || p >= Float(1); }
// Both ends pass: 0 and 1 are in, while -0.0001 and 1.0001 are out.
bool OutsideClosedUnit(const Float& p) { return IsNegative(p) || p > Float(1); }

// The real-argument contract around a kernel call that returns a Float.
template <class Body, class... Values>
Value Distribution(const FunctionName& name, Body&& body, Values&... args) {
    // RealOnlyEntry hands the lambda each argument's Float in order. The lambda passes them to the
    // body and wraps its Float result in a Value, so the body can be a bare kernel or a lambda
    // with its own Refuse call.
    return RealOnlyEntry(name, [&](const auto&... x) { return Value(body(x...)); }, args...);
}

// A count of the binomial families: an integer argument as it is (a real
// or complex one cannot be cast), within the 32-bit range the families
// serve.
std::int64_t Count(const Value& v, const FunctionName& name) {
    // A real is refused even when it holds a whole number, such as 3.0, and with a cast error
    // rather than the DomainError.
    if (v.GetType() == Value::kReal) throw CastError(msgRealToInteger);
    if (v.GetType() == Value::kComplex) throw CastError(msgComplexToReal);
    const std::int64_t n = v.GetInt();
    constexpr std::int64_t kLargestCount = 2147483647;
    // The range is -2147483648 to 2147483647; 2147483648 is refused as the function's DomainError.
    // A negative count within range passes on to the body's checks.
    Refuse(name, n < -kLargestCount - 1 || n > kLargestCount);
    return n;
}

// bincdf and its kin: counts k and n, a real p.
template <class Body>
Value BinomialEntry(const FunctionName& name, Value& k, Value& n, Value& p, Body&& body) {
    // The checks run in this order: real-valued arguments, then the count k, then n, so a real k
    // reports before an out-of-range n. p is rounded and made real only after both counts pass.
    if (!AllRealValued(k, n, p)) ThrowDomainError(name);
    const std::int64_t kk = Count(k, name);
    const std::int64_t nn = Count(n, name);
    p.Round();
    p.Cast(Value::kReal);
    // p gets no range check here; that is left to the body, and Guarded turns a kernel failure
    // into the DomainError.
    return Guarded(name, [&] { return Value(body(kk, nn, p.CA())); });
}

// nbincdf and its kin: a count k, a real size r > 0 and a real p.
template <class Body>
Value NegBinomialEntry(const FunctionName& name, Value& k, Value& r, Value& p, Body&& body) {
    if (!AllRealValued(k, r, p)) ThrowDomainError(name);
    // Only k is a count; r and p are rounded and made real as in the other distributions.
    const std::int64_t kk = Count(k, name);
    RoundAll(r, p);
    MakeAllReal(r, p);
    // r must be above zero for every negative-binomial function; the range of p is left to the
    // body.
    Refuse(name, NotPositive(r.CA()));
    return Guarded(name, [&] { return Value(body(kk, r.CA(), p.CA())); });
}

}  // namespace

// ---- normal ----------------------------------------------------------------------

Value NormalCDF(Value x) { return Distribution(kNormalCDF, D::SNormalCDF, x); }
// The one-argument forms call the standard kernels with no value checks, so any real x is taken.
Value NormalPDF(Value x) { return Distribution(kNormalPDF, D::SNormalPDF, x); }
Value NormalInvCDF(Value p) {
    return Distribution(kNormalInvCDF, [](const Float& p) {
        // The interval is open because the inverse is infinite at 0 and at 1.
        Refuse(kNormalInvCDF, OutsideOpenUnit(p));
        return D::SNormalInvCDF(p);
    }, p);
}

Value NormalCDF(Value mu, Value sigma, Value x) {
    return Distribution(kNormalCDF, [](const Float& mu, const Float& sigma, const Float& x) {
        // The three-argument forms take mu and sigma first; only sigma is checked, and mu and x
        // may be any real.
        Refuse(kNormalCDF, NotPositive(sigma));
        return D::NormalCDF(mu, sigma, x);
    }, mu, sigma, x);
}
Value NormalPDF(Value mu, Value sigma, Value x) {
    return Distribution(kNormalPDF, [](const Float& mu, const Float& sigma, const Float& x) {
        Refuse(kNormalPDF, NotPositive(sigma));
        return D::NormalPDF(mu, sigma, x);
    }, mu, sigma, x);
}
Value NormalInvCDF(Value mu, Value sigma, Value p) {
    return Distribution(kNormalInvCDF, [](const Float& mu, const Float& sigma, const Float& p) {
        // A bad sigma and a bad p give the same error, which does not tell which one failed.
        Refuse(kNormalInvCDF, NotPositive(sigma) || OutsideOpenUnit(p));
        return D::NormalInvCDF(mu, sigma, p);
    }, mu, sigma, p);
}

Value LogNormalCDF(Value mu, Value sigma, Value x) {
    return Distribution(kLogNormalCDF, [](const Float& mu, const Float& sigma, const Float& x) {
        // x = 0 passes; only a negative x is refused.
        Refuse(kLogNormalCDF, NotPositive(sigma) || IsNegative(x));
        return D::LogNormalCDF(mu, sigma, x);
    }, mu, sigma, x);
}
Value LogNormalPDF(Value mu, Value sigma, Value x) {
    return Distribution(kLogNormalPDF, [](const Float& mu, const Float& sigma, const Float& x) {
        Refuse(kLogNormalPDF, NotPositive(sigma) || IsNegative(x));
        return D::LogNormalPDF(mu, sigma, x);
    }, mu, sigma, x);
}
Value LogNormalInvCDF(Value mu, Value sigma, Value p) {
    return Distribution(kLogNormalInvCDF, [](const Float& mu, const Float& sigma, const Float& p) {
        // p = 0 reaches the kernel; p = 1 is refused.
        Refuse(kLogNormalInvCDF, NotPositive(sigma) || OutsideHalfOpenUnit(p));
        return D::LogNormalInvCDF(mu, sigma, p);
    }, mu, sigma, p);
}

// ---- Cauchy and Laplace ------------------------------------------------------------

Value CauchyCDF(Value x) { return Distribution(kCauchyCDF, D::SCauchyCDF, x); }
// As for the standard normal, no value checks.
Value CauchyPDF(Value x) { return Distribution(kCauchyPDF, D::SCauchyPDF, x); }
Value CauchyInvCDF(Value p) {
    return Distribution(kCauchyInvCDF, [](const Float& p) {
        Refuse(kCauchyInvCDF, OutsideOpenUnit(p));
        return D::SCauchyInvCDF(p);
    }, p);
}

Value CauchyCDF(Value x0, Value gamma, Value x) {
    return Distribution(kCauchyCDF, [](const Float& x0, const Float& gamma, const Float& x) {
        // gamma must be above zero; x0 and x may be any real.
        Refuse(kCauchyCDF, NotPositive(gamma));
        return D::CauchyCDF(x0, gamma, x);
    }, x0, gamma, x);
}
Value CauchyPDF(Value x0, Value gamma, Value x) {
    return Distribution(kCauchyPDF, [](const Float& x0, const Float& gamma, const Float& x) {
        Refuse(kCauchyPDF, NotPositive(gamma));
        return D::CauchyPDF(x0, gamma, x);
    }, x0, gamma, x);
}
Value CauchyInvCDF(Value x0, Value gamma, Value p) {
    return Distribution(kCauchyInvCDF, [](const Float& x0, const Float& gamma, const Float& p) {
        Refuse(kCauchyInvCDF, NotPositive(gamma) || OutsideOpenUnit(p));
        return D::CauchyInvCDF(x0, gamma, p);
    }, x0, gamma, p);
}

Value LaplaceCDF(Value b, Value mu, Value x) {
    return Distribution(kLaplaceCDF, [](const Float& b, const Float& mu, const Float& x) {
        // Laplace takes its scale b first, then the location mu; only b is checked.
        Refuse(kLaplaceCDF, NotPositive(b));
        return D::LaplaceCDF(b, mu, x);
    }, b, mu, x);
}
Value LaplacePDF(Value b, Value mu, Value x) {
    return Distribution(kLaplacePDF, [](const Float& b, const Float& mu, const Float& x) {
        Refuse(kLaplacePDF, NotPositive(b));
        return D::LaplacePDF(b, mu, x);
    }, b, mu, x);
}
Value LaplaceInvCDF(Value b, Value mu, Value p) {
    return Distribution(kLaplaceInvCDF, [](const Float& b, const Float& mu, const Float& p) {
        // p must lie strictly between 0 and 1.
        Refuse(kLaplaceInvCDF, NotPositive(b) || OutsideOpenUnit(p));
        return D::LaplaceInvCDF(b, mu, p);
    }, b, mu, p);
}

// ---- chi-square, exponential, Weibull, gamma ---------------------------------------------

Value ChiSquareCDF(Value k, Value x) {
    return Distribution(kChiSquareCDF, [](const Float& k, const Float& x) {
        // The CDF refuses a negative x, but the PDF below checks only k, so a negative x reaches
        // its kernel.
        Refuse(kChiSquareCDF, NotPositive(k) || IsNegative(x));
        return D::ChiSquareCDF(k, x);
    }, k, x);
}
Value ChiSquarePDF(Value k, Value x) {
    return Distribution(kChiSquarePDF, [](const Float& k, const Float& x) {
        Refuse(kChiSquarePDF, NotPositive(k));
        return D::ChiSquarePDF(k, x);
    }, k, x);
}
Value ChiSquareInvCDF(Value k, Value p) {
    return Distribution(kChiSquareInvCDF, [](const Float& k, const Float& p) {
        Refuse(kChiSquareInvCDF, NotPositive(k) || OutsideOpenUnit(p));
        // k above zero and p strictly inside (0, 1).
        return D::ChiSquareInvCDF(k, p);
    }, k, p);
}

Value ExpCDF(Value lambda, Value x) {
    return Distribution(kExpCDF, [](const Float& lambda, const Float& x) {
        // x is tested before lambda, but the order makes no difference: either refusal is the same
        // DomainError.
        Refuse(kExpCDF, IsNegative(x) || NotPositive(lambda));
        return D::ExpCDF(lambda, x);
    }, lambda, x);
}
Value ExpPDF(Value lambda, Value x) {
    return Distribution(kExpPDF, [](const Float& lambda, const Float& x) {
        Refuse(kExpPDF, IsNegative(x) || NotPositive(lambda));
        return D::ExpPDF(lambda, x);
    }, lambda, x);
}
Value ExpInvCDF(Value lambda, Value p) {
    return Distribution(kExpInvCDF, [](const Float& lambda, const Float& p) {
        // p = 0 passes and p = 1 is refused; lambda must be above zero.
        Refuse(kExpInvCDF, NotPositive(lambda) || OutsideHalfOpenUnit(p));
        return D::ExpInvCDF(lambda, p);
    }, lambda, p);
}

Value WeibullCDF(Value k, Value lambda, Value x) {
    return Distribution(kWeibullCDF, [](const Float& k, const Float& lambda, const Float& x) {
        // x, lambda and the shape k are all checked; x = 0 passes.
        Refuse(kWeibullCDF, IsNegative(x) || NotPositive(lambda) || NotPositive(k));
        return D::WeibullCDF(k, lambda, x);
    }, k, lambda, x);
}
Value WeibullPDF(Value k, Value lambda, Value x) {
    return Distribution(kWeibullPDF, [](const Float& k, const Float& lambda, const Float& x) {
        Refuse(kWeibullPDF, IsNegative(x) || NotPositive(lambda) || NotPositive(k));
        return D::WeibullPDF(k, lambda, x);
    }, k, lambda, x);
}
Value WeibullInvCDF(Value k, Value lambda, Value p) {
    return Distribution(kWeibullInvCDF, [](const Float& k, const Float& lambda, const Float& p) {
        // p is taken from the half-open range, so p = 0 reaches the kernel.
        Refuse(kWeibullInvCDF, OutsideHalfOpenUnit(p) || NotPositive(lambda) || NotPositive(k));
        return D::WeibullInvCDF(k, lambda, p);
    }, k, lambda, p);
}

Value GammaCDF(Value k, Value theta, Value x) {
    return Distribution(kGammaCDF, [](const Float& k, const Float& theta, const Float& x) {
        // Shape and scale must be above zero and x not negative; x = 0 passes.
        Refuse(kGammaCDF, NotPositive(k) || NotPositive(theta) || IsNegative(x));
        return D::GammaCDF(k, theta, x);
    }, k, theta, x);
}
Value GammaPDF(Value k, Value theta, Value x) {
    return Distribution(kGammaPDF, [](const Float& k, const Float& theta, const Float& x) {
        Refuse(kGammaPDF, NotPositive(k) || NotPositive(theta) || IsNegative(x));
        return D::GammaPDF(k, theta, x);
    }, k, theta, x);
}
Value GammaInvCDF(Value k, Value theta, Value p) {
    return Distribution(kGammaInvCDF, [](const Float& k, const Float& theta, const Float& p) {
        // With the half-open range, GammaInvCDF(k, theta, 0) reaches the kernel.
        Refuse(kGammaInvCDF, NotPositive(k) || NotPositive(theta) || OutsideHalfOpenUnit(p));
        return D::GammaInvCDF(k, theta, p);
    }, k, theta, p);
}

// ---- beta, F, t ------------------------------------------------------------------

Value BetaCDF(Value a, Value b, Value x) {
    return Distribution(kBetaCDF, [](const Float& a, const Float& b, const Float& x) {
        // x must lie in [0, 1], both ends included.
        Refuse(kBetaCDF, NotPositive(a) || NotPositive(b) || OutsideClosedUnit(x));
        return D::BetaCDF(a, b, x);
    }, a, b, x);
}
Value BetaPDF(Value a, Value b, Value x) {
    return Distribution(kBetaPDF, [](const Float& a, const Float& b, const Float& x) {
        Refuse(kBetaPDF, NotPositive(a) || NotPositive(b) || OutsideClosedUnit(x));
        return D::BetaPDF(a, b, x);
    }, a, b, x);
}
Value BetaInvCDF(Value a, Value b, Value p) {
    return Distribution(kBetaInvCDF, [](const Float& a, const Float& b, const Float& p) {
        // Unlike the CDF's x, p excludes both ends.
        Refuse(kBetaInvCDF, NotPositive(a) || NotPositive(b) || OutsideOpenUnit(p));
        return D::BetaInvCDF(a, b, p);
    }, a, b, p);
}

Value FCDF(Value d1, Value d2, Value x) {
    return Distribution(kFCDF, [](const Float& d1, const Float& d2, const Float& x) {
        // Only the degrees of freedom are checked. Any real x, a negative one included, reaches
        // the kernel, while FPDF below refuses a negative x.
        Refuse(kFCDF, NotPositive(d1) || NotPositive(d2));
        return D::FCDF(d1, d2, x);
    }, d1, d2, x);
}
Value FPDF(Value d1, Value d2, Value x) {
    return Distribution(kFPDF, [](const Float& d1, const Float& d2, const Float& x) {
        Refuse(kFPDF, IsNegative(x) || NotPositive(d1) || NotPositive(d2));
        return D::FPDF(d1, d2, x);
    }, d1, d2, x);
}
Value FInvCDF(Value d1, Value d2, Value p) {
    return Distribution(kFInvCDF, [](const Float& d1, const Float& d2, const Float& p) {
        // d1 and d2 above zero, p strictly inside (0, 1).
        Refuse(kFInvCDF, NotPositive(d1) || NotPositive(d2) || OutsideOpenUnit(p));
        return D::FInvCDF(d1, d2, p);
    }, d1, d2, p);
}

Value TCDF(Value nu, Value x) {
    return Distribution(kTCDF, [](const Float& nu, const Float& x) {
        // Only nu is checked; any real x is taken.
        Refuse(kTCDF, NotPositive(nu));
        return D::TCDF(nu, x);
    }, nu, x);
}
Value TPDF(Value nu, Value x) {
    return Distribution(kTPDF, [](const Float& nu, const Float& x) {
        Refuse(kTPDF, NotPositive(nu));
        return D::TPDF(nu, x);
    }, nu, x);
}
Value TInvCDF(Value nu, Value p) {
    return Distribution(kTInvCDF, [](const Float& nu, const Float& p) {
        // p = 0 would be minus infinity.
        Refuse(kTInvCDF, NotPositive(nu) || OutsideOpenUnit(p));
        return D::TInvCDF(nu, p);
    }, nu, p);
}

// ---- binomial and negative binomial ----------------------------------------------------

Value BinomialCDF(Value k, Value n, Value p) { return BinomialEntry(kBinomialCDF, k, n, p, D::BinomialCDF); }
// BinomialCDF and CBinDist add no checks beyond the counts' range, so k > n or a p outside [0, 1]
// reaches the kernel unchecked.
Value CBinDist(Value k, Value n, Value p) { return BinomialEntry(kCBinDist, k, n, p, D::CBinDist); }
Value BinomialPDF(Value k, Value n, Value p) {
    return BinomialEntry(kBinomialPDF, k, n, p, [](std::int64_t k, std::int64_t n, const Float& p) {
        // For example, k = 5 with n = 3 is refused by n < k, while k = 0, n = 0, p = 1 passes.
        Refuse(kBinomialPDF, OutsideClosedUnit(p) || n < k || k < 0);
        return D::BinomialPDF(k, n, p);
    });
}
Value BinomialInvCDF(Value k, Value n, Value y) {
    // y arrives as the p of BinomialEntry: rounded and made real, with no range check here.
    return BinomialEntry(kBinomialInvCDF, k, n, y, D::BinomialInvCDF);
}

Value NegBinomialCDF(Value k, Value r, Value p) {
    return NegBinomialEntry(kNegBinomialCDF, k, r, p, D::NegBinomialCDF);
}
Value CNBinDist(Value k, Value r, Value p) { return NegBinomialEntry(kCNBinDist, k, r, p, D::CNBinDist); }
Value NegBinomialPDF(Value k, Value r, Value p) {
    return NegBinomialEntry(kNegBinomialPDF, k, r, p, [](std::int64_t k, const Float& r, const Float& p) {
        // k = -1 is refused, while p = 0 and p = 1 pass; r has already been checked positive by
        // NegBinomialEntry.
        Refuse(kNegBinomialPDF, OutsideClosedUnit(p) || k < 0);
        return D::NegBinomialPDF(k, r, p);
    });
}
Value NegBinomialInvCDF(Value k, Value r, Value y) {
    // As for BinomialInvCDF, y is passed as p; only r's positivity is checked here.
    return NegBinomialEntry(kNegBinomialInvCDF, k, r, y, D::NegBinomialInvCDF);
}

}  // namespace ZEL_CORE_NS
