// Shared pieces of the numerics tests: relative errors, Float as text, the
// rows of the reference tables, and C++ integrands that count their
// evaluations.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Constants.h"
#include "CoreTestSupport.h"
#include "Host.h"
#include "Values.h"
#include "numerics/GslFunction.h"

namespace numtest {

using ZEL_CORE_NS::Float;
using zeltest::AbsF;
using zeltest::ToDouble;

inline std::string ToText(const Float& x) {
#if ZEL_CORE_IS_AP
    return x.toString(40);
#else
    std::ostringstream out;
    out.precision(17);
    out << x;
    return out.str();
#endif
}

// |got - ref| / max(1, |ref|), as a double.
inline double RelativeError(const Float& got, const Float& ref) {
    const Float scale = AbsF(ref) > 1 ? AbsF(ref) : Float(1);
    return ToDouble(AbsF(got - ref) / scale);
}

// Rounds like a Value does (101 digits in the arbitrary-precision build).
inline Float AsValue(const Float& x) {
#if ZEL_CORE_IS_AP
    return x.round(100);
#else
    return x;
#endif
}

// The significant digits a value holds: the arbitrary-precision result
// keeps only those its estimate says are right; a double's shortest text.
inline int HeldDigits(const Float& x) {
#if ZEL_CORE_IS_AP
    return x.significant_digits();
#else
    char text[40];
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
        if (std::strtod(text, nullptr) == x) return digits;
    }
    return 17;
#endif
}

// Right to every digit held (within 1.5 units of the last: the estimate's
// own error plus the rounding to the digits kept), and to at least
// minDigits (by default the 28 the console may show, a double's 3).
inline ::testing::AssertionResult RightToHeldDigits(const Float& got, const Float& ref,
                                                    int minDigits = zeltest::kAP ? 28 : 3) {
    const int digits = HeldDigits(got);
    const double relative = ToDouble(AbsF(got - ref) / AbsF(ref));
    const double unit = 1.5 * std::pow(10.0, 1 - digits);
    const double required = std::pow(10.0, -minDigits);
    if (relative <= std::max(unit, required) && (digits >= minDigits || relative <= required))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ToText(got) << " (" << digits
                                         << " digits), relative error " << relative;
}

inline std::vector<std::string> Split(const std::string& line, char sep = '|') {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

// A C++ integrand that counts its calls.
struct CountingFunction : ZEL_CORE_NS::NumMethods::gsl_function {
    explicit CountingFunction(std::function<Float(const Float&)> f) : f(std::move(f)) {}
    Float Evaluate(const Float& x) override {
        ++calls;
        return AsValue(f(x));
    }
    std::function<Float(const Float&)> f;
    long calls = 0;
};

// The C++ form of the named integrands of num_integrals.txt and
// num_derivatives.txt; an empty function for an unknown name.
inline std::function<Float(const Float&)> NamedFunction(const std::string& name) {
    using std::cos;
    using std::exp;
    using std::log;
    using std::pow;
    using std::sin;
    using std::sqrt;
    using std::atan;
    if (name == "x1") return [](const Float& x) { return x; };
    if (name == "x2") return [](const Float& x) { return x * x; };
    if (name == "x3") return [](const Float& x) { return x * x * x; };
    if (name == "exp" || name == "exppos") return [](const Float& x) { return exp(x); };
    if (name == "sin" || name == "sinodd" || name == "sinturn") return [](const Float& x) { return sin(x); };
    if (name == "cospi") return [](const Float& x) { return cos(x); };
    if (name == "rpow09") return [](const Float& x) { return pow(x, Float(-0.9)); };
    if (name == "gauss" || name == "gauss5") return [](const Float& x) { return exp(-(x * x)); };
    if (name == "expneg") return [](const Float& x) { return exp(-x); };
    if (name == "lorentz" || name == "lorentz100") return [](const Float& x) { return Float(1) / (Float(1) + x * x); };
    if (name == "rsqrt") return [](const Float& x) { return Float(1) / sqrt(x); };
    if (name == "ln") return [](const Float& x) { return log(x); };
    if (name == "lnrsqrt") return [](const Float& x) { return log(x) / sqrt(x); };
    if (name == "osc") return [](const Float& x) { return cos(Float(30) * x) + Float(0.5); };
    if (name == "oscexp") return [](const Float& x) { return exp(-x) * sin(Float(10) * x); };
    if (name == "damped") return [](const Float& x) { return sin(x) * exp(-x / Float(10)); };
    if (name == "bell") return [](const Float& x) { return Float(1) / (Float(1) + Float(25) * x * x); };
    if (name == "poly") return [](const Float& x) { return Float(3) * x * x * x * x * x - x + Float(2); };
    if (name == "atan") return [](const Float& x) { return atan(x); };
    if (name == "recip") return [](const Float& x) { return Float(1) / x; };
    return {};
}

// A host whose cancel poll answers true from the given call on.
struct CancellingHost : ZEL_CORE_NS::AppEnvironment {
    explicit CancellingHost(long cancelAt) : cancelAt(cancelAt) {}
    bool IsCancelled(int) override { return ++polls >= cancelAt; }
    long cancelAt;
    long polls = 0;
};

// Installs a cancel host for the lifetime of the object.
struct ScopedHost {
    explicit ScopedHost(ZEL_CORE_NS::AppEnvironment* host) : saved(ZEL_CORE_NS::g_pAppEnvironment) {
        ZEL_CORE_NS::g_pAppEnvironment = host;
    }
    ~ScopedHost() { ZEL_CORE_NS::g_pAppEnvironment = saved; }
    ZEL_CORE_NS::AppEnvironment* saved;
};

}  // namespace numtest
