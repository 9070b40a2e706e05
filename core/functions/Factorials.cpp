// The factorial and the double factorial (the postfix operators "!" and
// "!!"). Integers give exact products while they fit 64 bits and reals
// beyond; other numbers go through the gamma function.
#include "functions/FunctionTables.h"

#include <cmath>
#include <cstdint>

#include "Constants.h"
#include "FloatHelpers.h"
#include "Host.h"
#include "functions/EntryContract.h"
#include "functions/GammaFamilyParts.h"
#include "NumberTraits.h"
#include "specfun/framework/Complex.h"
#include "specfun/gamma/Digamma.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {

namespace {

const FunctionName kFactorial = NamedById(msgNameFactorial);
const FunctionName kDoubleFactorial = NamedById(msgNameFactorial2);

// The largest n whose n! and n!! fit a signed 64-bit integer.
constexpr std::int64_t kMaxInt64Factorial = 20;
constexpr std::int64_t kMaxInt64DoubleFactorial = 33;

// Beyond this many factors the gamma function gives the value at once.
constexpr std::int64_t kLongestProduct = 1000;

// The continuation of n!! for a real x:
// (2/pi)^((1 - cos(pi x))/4) 2^(x/2) Gamma(x/2 + 1), exact at the integers.
Float RealDoubleFactorial(const Float& x) {
    using namespace SpecFunctions;
    const Float halfX = Trimmed(x * g_Half);
    const Float w = Trimmed((Float(1) - CosPi(x)) * g_Quarter);
    const Float lnScale = Trimmed(w * Ln(Div(Float(2), PiW(WorkDigits()))) + halfX * Ln(Float(2)));
    return Trimmed(Exp(lnScale) * SpecFunctions::Gamma(halfX + Float(1)));
}

// The product n (n - step) (n - 2 step) ... over the factors above 1.
std::int64_t IntegerProduct(std::int64_t n, std::int64_t step) {
    std::int64_t product = 1;
    for (std::int64_t factor = n; factor > 1; factor -= step) product *= factor;
    return product;
}

// The same as a real, rounded to the working precision at every step; an
// overflow is refused.
Float RealProduct(std::int64_t n, std::int64_t step) {
    Float product(1);
    int sincePoll = 0;
    for (std::int64_t factor = n; factor > 1; factor -= step) {
        product *= Float(static_cast<long long>(factor));
        product = SpecFunctions::Rnd(std::move(product), kValueDigits + 10);
        fmath::Finite(product);
        if (++sincePoll == 4096) {
            sincePoll = 0;
            CheckCancelled();
        }
    }
    return product;
}

Value IntegerFactorial(std::int64_t n, std::int64_t step, const FunctionName& name) {
    if (n < 0) ThrowDomainError(name);
    const std::int64_t maxExact = step == 1 ? kMaxInt64Factorial : kMaxInt64DoubleFactorial;
    if (n <= maxExact) return Value(static_cast<long long>(IntegerProduct(n, step)));
    return Guarded(name, [&] {
        if (n <= kLongestProduct * step) return Value(RealProduct(n, step));
        const Float x(static_cast<long long>(n));
        return Value(step == 1 ? SpecFunctions::Gamma(x + Float(1)) : RealDoubleFactorial(x));
    });
}

// The complex continuation of x!!.
Value ComplDoubleFactorial(const Value& x) {
    using namespace SpecFunctions;
    const Complex z = Complex::Of(x);
    if (z.IsReal()) return Value(RealDoubleFactorial(z.re));
    const Complex halfZ = z * g_Half;
    const Complex w = (Complex(Float(1)) - CosPi(z)) * g_Quarter;
    const Complex lnScale = w * Ln(Div(Float(2), PiW(WorkDigits()))) + halfZ * Ln(Float(2));
    return ExpOfLnGammas(lnScale + LnGammaComplex(halfZ + Complex(Float(1)))).ToValue();
}

// x!! for the rule of a part below the working digits: the poles of
// Gamma(x/2 + 1), twice as far apart in x.
struct DoubleFactorialFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 1;
    static Value Kernel(const TinyParts::Arguments<1>& x) { return ComplDoubleFactorial(x[0]); }
    // d(x!!)/dx = x!! (pi sin(pi x) ln(2/pi) / 4 + ln 2 / 2 + psi(x/2 + 1) / 2).
    static std::optional<Float> Slope(std::size_t, const TinyParts::Reals<1>& x, const Float& value) {
        using namespace SpecFunctions;
        const Float pi = PiW(WorkDigits());
        const Float scale = Trimmed(Trimmed(pi * SinPi(x[0])) * Ln(Div(Float(2), pi)) * g_Quarter);
        const Float psi = Digamma(Trimmed(x[0] * g_Half + Float(1)));
        return Trimmed(value * Trimmed(scale + Trimmed(Ln(Float(2)) + psi) * g_Half));
    }
    static TinyParts::Reals<1> Distances(const TinyParts::Reals<1>& x) {
        const Float halfPlusOne = SpecFunctions::Trimmed(x[0] * g_Half + Float(1));
        return {SpecFunctions::Trimmed(GammaParts::GammaPoleDistance(halfPlusOne) * Float(2))};
    }
};

}  // namespace

Value Factorial(Value x) {
    x.Round();
    RejectVector(x, kFactorial);
    if (x.GetType() == Value::kInteger) return IntegerFactorial(x.GetInt(), 1, kFactorial);
    // x! = Gamma(x + 1); at the poles the clear error of the factorial.
    return Guarded(kFactorial, [&] { return TinyParts::OrKernel<GammaParts::GammaFamily>({x + Value(1)}); });
}

// For other than integers the continuation above, complex ones too.
Value Factorial2(Value x) {
    x.Round();
    RejectVector(x, kDoubleFactorial);
    if (x.GetType() == Value::kInteger) return IntegerFactorial(x.GetInt(), 2, kDoubleFactorial);
    return Guarded(kDoubleFactorial, [&] { return TinyParts::OrKernel<DoubleFactorialFamily>({x}); });
}

}  // namespace ZEL_CORE_NS
