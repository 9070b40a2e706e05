// Internal: the elementary functions on working-precision complex numbers
// that the elliptic, Jacobi, error and exponential-integral kernels need
// beyond the arithmetic, exponential and logarithm of Complex.h. Principal
// branches; angles in radians.
#pragma once

#include "CoreConfig.h"

#include "specfun/Complex.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// sin x and cos x at the working digits, each by its own series: the
// number's combined sincos takes the cosine as sqrt(1 - sin^2), which loses
// the cosine's digits next to pi/2.
void SinAndCos(const Float& x, Float& s, Float& c);

// max(|re|, |im|): a size for stop tests.
Float Norm1(const Complex& z);

Complex Sqrt(const Complex& z);
Complex Sin(const Complex& z);
Complex Cos(const Complex& z);
Complex CosH(const Complex& z);
Complex TanH(const Complex& z);
Complex ATan(const Complex& z);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
