// Internal: a function of arguments x + ie whose imaginary parts lie so far
// below their distance d from the function's nearest singularity that
// (e/d)^2 is below the working digits. There f(x + ie) = f(x) + ie f'(x),
// each part relative to within (e/d)^2, where the kernels would carry e's
// digits beside x's (and refuse, or print the smaller part as noise).
//
// The framework's first-order rule (TinyPart.h) with a family's distance
// from its singularities, several arguments, and f' from the family where it
// knows it (Gamma' = Gamma psi, ...), else by a complex step, Im f(x + ih) / h with h = d 10^-(digits/2 + 3): no
// cancellation, a relative error of about (h/d)^2 where f' is of the size
// f / d (a flatter f' is metered, and the entry runs again with more
// digits). Where f(x) is exactly zero (ln Gamma(2)), the real part is the
// next term, -e^2 f''(x) / 2, f'' from the family or (e/h)^2 Re f(x + ih).
// Several tiny arguments add their terms (their sum metered).
#pragma once

#include "CoreConfig.h"

#include <array>
#include <cstddef>
#include <optional>

#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Values.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/Precision.h"
#include "specfun/framework/TinyPart.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace TinyParts {

template <std::size_t N>
using Reals = std::array<Float, N>;
template <std::size_t N>
using Arguments = std::array<Value, N>;

// Digits the complex step lies below half the working digits.
constexpr int kStepGuardDigits = 3;

// What a family gives the rule: N, its kernel on complex Values
// (Value Kernel(const Arguments<N>&)), the distances of real arguments from
// its singularities (Reals<N> Distances(const Reals<N>&)), and what it knows
// of its derivatives at real arguments; these defaults know nothing.
struct Unknown {
    template <std::size_t N>
    static std::optional<Float> Slope(std::size_t, const Reals<N>&, const Float&) { return std::nullopt; }
    template <std::size_t N>
    static std::optional<Float> Curvature(std::size_t, const Reals<N>&) { return std::nullopt; }
};

inline const Float& Smaller(const Float& a, const Float& b) { return a < b ? a : b; }
inline Float AtMostOne(const Float& d) { return Smaller(Float(1), fmath::Abs(d)); }

// The orders e lies below its distance d where the rule takes over. The
// decimal build's kernels run again with the digits a small part needs, so
// the rule serves only parts beyond the working digits there. The double's
// kernels cannot: where the family knows f', the rule takes over as soon as
// its own error, (e/d)^2, lies below the double's digits (a complex step's
// f' keeps only the kernel's digits, so without f' the strict bound stays).
inline int RuleOrders(bool slopeKnown) {
    const int strict = SpecFunctions::WorkDigits() + kStepGuardDigits;
    return fmath::kFunctionsTakeMorePlaces || !slopeKnown ? strict : (strict + 1) / 2;
}

inline bool IsTiny(const Float& im, const Float& distance, int orders) {
    using SpecFunctions::Magnitude;
    return !IsZero(im) && !IsZero(distance) && Magnitude(im) < Magnitude(distance) - orders;
}

// f(args) by the rule where every non-real argument's imaginary part is tiny
// and f is real at the real parts; else nothing (the kernel then takes the
// arguments as they are).
template <class Family, std::size_t N = Family::kArity>
std::optional<Value> Evaluate(const Arguments<N>& args) {
    using namespace SpecFunctions;
    std::array<Complex, N> parts;
    Reals<N> x;
    for (std::size_t j = 0; j < N; ++j) {
        parts[j] = Complex::Of(args[j]);
        x[j] = parts[j].re;
    }
    const Reals<N> distances = Family::Distances(x);
    int count = 0;
    for (std::size_t j = 0; j < N; ++j) {
        if (IsZero(parts[j].im)) continue;
        if (!IsTiny(parts[j].im, distances[j], RuleOrders(true))) return std::nullopt;
        ++count;
    }
    if (count == 0) return std::nullopt;
    // Each kernel evaluation with the digits its own parts need (a nested
    // driver: the step stays as it is when that runs again).
    const auto kernel = [](const Arguments<N>& at) {
        return Complex::Of(WithEnoughDigits([&] { return Family::Kernel(at); }));
    };
    Arguments<N> real;
    for (std::size_t j = 0; j < N; ++j) real[j] = Value(x[j]);
    const Complex value = kernel(real);
    if (!value.IsReal()) return std::nullopt;
    const bool zero = IsZero(value.re);
    if (zero && count > 1) return std::nullopt;
    const Float stepScale = Div(Float(1), FloatIntPower(Float(10), WorkDigits() / 2 + kStepGuardDigits));
    // Each tiny argument shifts the value in turn (first-order terms add).
    Complex result(value.re);
    Float largest(0);
    // Non-zero terms, whose products may still underflow the number.
    bool slopes = false, curvatures = false;
    for (std::size_t j = 0; j < N; ++j) {
        const Float& e = parts[j].im;
        if (IsZero(e)) continue;
        std::optional<Float> slope = Family::Slope(j, x, value.re);
        std::optional<Float> curvature = zero ? Family::Curvature(j, x) : std::nullopt;
        // The double's step keeps f' (to about 12 digits) but not f''.
        if (zero && !curvature && !fmath::kFunctionsTakeMorePlaces) return std::nullopt;
        if (!slope && !IsTiny(e, distances[j], RuleOrders(false))) return std::nullopt;
        if (!slope || (zero && !curvature)) {
            const Float step = Trimmed(distances[j] * stepScale);
            Arguments<N> stepped = real;
            stepped[j] = Complex(x[j], step).ToValue();
            const Complex g = kernel(stepped);
            if (!slope) slope = Div(g.im, step);
            if (zero && !curvature) curvature = Div(Trimmed(g.re * Float(-2)), Trimmed(step * step));
            if (!zero) {
                // The step's error against f' grows as f' falls below f / d.
                RecordLoss(Magnitude(value.re) - Magnitude(distances[j]) - Magnitude(*slope) - 2 * kStepGuardDigits);
            }
        }
        slopes = slopes || !IsZero(*slope);
        curvatures = curvatures || (zero && curvature && !IsZero(*curvature));
        largest = fmath::Max(largest, fmath::Abs(Trimmed(e * *slope)));
        const Jet<Complex> jet{result, Complex(*slope), Complex(curvature.value_or(Float(0))), zero};
        result = ShiftByJet(jet, Complex(Float(0), e));
    }
    if (count > 1) RecordLoss(largest, result.im);
    // A part that vanished at first order: the kernel's; one below the
    // number's range is zero.
    if ((IsZero(result.im) && !slopes) || (IsZero(result.re) && !curvatures)) return std::nullopt;
    return result.ToValue();
}

// The family's kernel with the rule.
template <class Family>
Value OrKernel(const Arguments<Family::kArity>& args) {
    if (auto result = Evaluate<Family>(args)) return *result;
    return Family::Kernel(args);
}

}  // namespace TinyParts
}  // namespace ZEL_CORE_NS
