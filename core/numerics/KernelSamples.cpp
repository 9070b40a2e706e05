// Each kernel runs through the rerun driver at the digits asked plus the
// digits its sums settle short of the working ones and the loss it may
// report before it reruns, so a value within its reported loss keeps the
// digits asked; the bound is 10^-(kept digits) with a margin of a few more.
// A domain the real kernel does not take (a negative argument of Y, K or
// ln gamma, a pole, m >= 1 of the elliptic integrals) is left to the Values,
// as is J of an integer order. tests/data/gen_kernel_samples.py checks the
// bounds against mpmath at arguments as long as the samples' points.
#include "numerics/KernelSamples.h"

#include <cmath>

#include "expressions/ExpressionType.h"
#include "NumberTraits.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/elliptic/EllipticIntegrals.h"
#include "specfun/errorfn/ErrorFunctions.h"
#include "specfun/errorfn/ExponentialIntegrals.h"
#include "specfun/framework/Precision.h"
#include "specfun/gamma/Digamma.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/Zeta.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

SampledKernel SampledKernelOf(int code, int arity) {
    using K = SampledKernel;
    if (arity == 1) {
        switch (code) {
        case etBesselJ0: return K::kBesselJ0;
        case etBesselY0: return K::kBesselY0;
        case etBesselY1: return K::kBesselY1;
        case etBesselI0: return K::kBesselI0;
        case etBesselI1: return K::kBesselI1;
        case etBesselK0: return K::kBesselK0;
        case etBesselK1: return K::kBesselK1;
        case etErf: return K::kErf;
        case etErfc: return K::kErfc;
        case etDawson: return K::kDawson;
        case etExpIntEi: return K::kEi;
        case etGamma: return K::kGamma;
        case etLnGamma: return K::kLnGamma;
        case etPsi: return K::kPsi;
        case etZeta: return K::kZeta;
        case etEllIntK: return K::kEllipticK;
        case etEllIntE: return K::kEllipticE;
        default: return K::kNone;
        }
    }
    if (arity == 2) {
        switch (code) {
        case etBesselJn: return K::kBesselJ;
        case etBesselYn: return K::kBesselY;
        case etBesselIn: return K::kBesselI;
        case etBesselKn: return K::kBesselK;
        default: return K::kNone;
        }
    }
    return K::kNone;
}

namespace {

namespace sf = SpecFunctions;
using K = SampledKernel;

// Beyond the digits asked: those a settled sum keeps short of the working
// digits, the loss a kernel may report before it reruns, and a margin.
constexpr int kKernelMarginDigits = 3;
constexpr int kKernelExtraDigits = sf::kSettleGuardDigits + sf::kLossBeforeRerun + kKernelMarginDigits;
// A kernel that declines at some working digits may take the argument at a
// few more (J0 beside 0 declines at some digit counts, e.g. 1e-40 at 344).
constexpr int kKernelAttempts = 2;
constexpr int kRetryDigits = 40;

// Whether the real kernel takes x (and the order).
bool InRealDomain(K kernel, const Float& order, const Float& x) {
    const int sign = fmath::Sign(x);
    switch (kernel) {
    case K::kBesselY0:
    case K::kBesselY1:
    case K::kBesselK0:
    case K::kBesselK1:
    case K::kLnGamma:
    case K::kBesselY:
    case K::kBesselK: return sign > 0;
    case K::kEi: return sign != 0;
    case K::kGamma:
    case K::kPsi: return sign > 0 || !fmath::IsIntegral(x);
    case K::kZeta: return x != Float(1);
    case K::kEllipticK:
    case K::kEllipticE: return x < Float(1);
    case K::kBesselJ: return sign >= 0 && !fmath::IsIntegral(order);
    case K::kBesselI: return sign >= 0 || fmath::IsIntegral(order);
    default: return true;
    }
}

Float RunKernel(K kernel, const Float& order, const Float& x) {
    switch (kernel) {
    case K::kBesselJ0: return sf::BesselJ0(x);
    case K::kBesselY0: return sf::BesselY0(x);
    case K::kBesselY1: return sf::BesselY1(x);
    case K::kBesselI0: return sf::BesselI0(x);
    case K::kBesselI1: return sf::BesselI1(x);
    case K::kBesselK0: return sf::BesselK0(x);
    case K::kBesselK1: return sf::BesselK1(x);
    case K::kErf: return sf::Erf(x);
    case K::kErfc: return sf::Erfc(x);
    case K::kDawson: return sf::Dawson(x);
    case K::kEi: return sf::Ei(x);
    case K::kGamma: return sf::Gamma(x);
    case K::kLnGamma: return sf::LnGamma(x);
    case K::kPsi: return sf::Digamma(x);
    case K::kZeta: return sf::Zeta(x);
    case K::kEllipticK: return sf::EllipticK(x);
    case K::kEllipticE: return sf::EllipticE(x);
    case K::kBesselJ: return sf::BesselJ(order, x);
    case K::kBesselY: return sf::BesselY(order, x);
    case K::kBesselI: return sf::BesselI(order, x);
    case K::kBesselK: return sf::BesselK(order, x);
    case K::kNone: break;
    }
    throw CannotBeEvaluatedError();
}

}  // namespace

namespace {

// A first look at erfc's size.
constexpr int kRoughDigits = 10;
constexpr int kFewestDigits = 20;

// erf(x) = +-(1 - erfc(|x|)) beyond 1: exact, erfc needed only to the
// digits erf keeps beyond its 1 (far cheaper far out, where erfc's fraction
// at many digits is long).
bool ErfByComplement(const Float& x, int digits, Float& value, long double& error) {
    Float rough, c;
    long double roughError = 0, cError = 0;
    const Float a = fmath::Abs(x);
    if (!SampleKernel(K::kErfc, Float(), a, kRoughDigits, rough, roughError)) return false;
    const int below = -sf::DecimalExponent(rough);   // digits of 0 after the point
    if (!SampleKernel(K::kErfc, Float(), a, std::max(digits - below + 2, kFewestDigits), c, cError)) return false;
    value = Float(1) - c;
    if (fmath::Sign(x) < 0) value = -value;
    // erf's error: erfc's, times erfc over erf (erf above 0.84 here)
    error = cError * std::pow(10.0L, static_cast<long double>(sf::DecimalExponent(c) + 1)) / 0.84L;
    return true;
}

}  // namespace

bool SampleKernel(SampledKernel kernel, const Float& order, const Float& x, int digits, Float& value,
                  long double& error) {
    if (!fmath::kArbitraryPrecision) return false;   // a double's kernels are what a Value holds
    if (kernel == K::kNone || !InRealDomain(kernel, order, x)) return false;
    if (kernel == K::kErf && fmath::Abs(x) >= Float(1)) return ErfByComplement(x, digits, value, error);
    for (int attempt = 0; attempt < kKernelAttempts; ++attempt) {
        const int workDigits = digits + kKernelExtraDigits + attempt * kRetryDigits;
        if (workDigits > sf::kMaxWorkDigits) return false;
        int lost = 0;
        try {
            [[maybe_unused]] const fmath::ExceptionalResultsThrow exceptionalResultsThrow;
            const fmath::DefaultDigitsAtLeast places(workDigits);
            const sf::WorkPrecision working(workDigits);
            const sf::LossScope meter;
            value = sf::WithEnoughDigits([&] { return RunKernel(kernel, order, x); });
            lost = sf::LostDigits();
        } catch (const Error&) {
            continue;
        } catch (const fmath::DigitCeilingError&) {
            continue;
        } catch (const fmath::ExceptionalResult&) {
            return false;
        }
        if (fmath::IsZero(value)) return false;
        const int kept = workDigits - sf::kSettleGuardDigits - lost - kKernelMarginDigits;
        error = std::pow(10.0L, static_cast<long double>(-kept));
        return true;
    }
    return false;
}


}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
