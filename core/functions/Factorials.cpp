// The factorial and the double factorial (the postfix operators "!" and
// "!!"). Integers give exact products while they fit 64 bits and reals
// beyond; other numbers go through the gamma function.
#include "functions/FunctionTables.h"

#include <cmath>
#include <cstdint>

#include "Constants.h"
#include "FloatHelpers.h"
#include "Host.h"
#include "functions/ElementaryKernels.h"
#include "functions/EntryContract.h"
#include "functions/RealMath.h"

namespace ZEL_CORE_NS {

namespace {

const FunctionName kFactorial = NamedById(msgNameFactorial);
const FunctionName kDoubleFactorial = NamedById(msgNameFactorial2);

// The largest n whose n! and n!! fit a signed 64-bit integer.
constexpr std::int64_t kMaxInt64Factorial = 20;
constexpr std::int64_t kMaxInt64DoubleFactorial = 33;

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
#if ZEL_CORE_IS_AP
        product = product.round(kValuePlaces + 10);
#else
        if (std::isinf(product)) throw CannotBeEvaluatedError();
#endif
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
    // Beyond this the result leaves every range the type holds in reasonable time.
    if (n > static_cast<std::int64_t>(kMaxFactorialArgument) * step) ThrowDomainError(name);
    return Guarded(name, [&] { return Value(RealProduct(n, step)); });
}

}  // namespace

Value Factorial(Value x) {
    x.Round();
    RejectVector(x, kFactorial);
    if (x.GetType() == Value::kInteger) return IntegerFactorial(x.GetInt(), 1, kFactorial);
    return Gamma(x + Value(1));
}

// For other than integers: (2/pi)^((1 - cos(pi x))/4) 2^(x/2) gamma(x/2 + 1),
// which meets n!! at the integers. The cosine is taken in radians whatever
// the host's angle unit.
Value Factorial2(Value x) {
    x.Round();
    RejectVector(x, kDoubleFactorial);
    if (x.GetType() == Value::kInteger) return IntegerFactorial(x.GetInt(), 2, kDoubleFactorial);
    const Value two(2);
    const Value half = x / two;
    const Value gamma = Gamma(half + Value(1));
    const Value power = Power(Value(Float(2)), half);
    const Value cosine = elementary::CosInRadians(Value(g_Pi) * x);
    const Value w = (g_RealOne - cosine) / Value(Float(4));
    const Value q = Power(Value(Float(2) / g_Pi), w);
    return (q * power) * gamma;
}

}  // namespace ZEL_CORE_NS
