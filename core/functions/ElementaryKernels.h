// Internal: the exponential, logarithm, square root and powers on Values,
// shared by the elementary entry points. They take real or complex Values
// (never vectors), do no rounding of their arguments, and throw
// CannotBeEvaluatedError where no value exists (an overflow, the logarithm
// of zero), which the calling entry point reports under its own name.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "Values.h"

namespace ZEL_CORE_NS {
namespace elementary {

// e^x of a real; overflow throws.
Float RealExp(const Float& x);
// x^y of reals for x >= 0, or x < 0 with an integral y. A zero base gives 0
// for y > 0, 1 for y = 0 and DivByZeroError for y < 0; overflow throws.
Float RealPower(const Float& x, const Float& y);

// A Value set from two parts: a real when im is zero, else complex.
inline Value FromParts(const Float& re, const Float& im) { return Value(re, im, false); }
// The real and imaginary parts of an integer, real or complex Value.
Float RePart(const Value& v);
Float ImPart(const Value& v);

// e^z, z real or complex (the sine and cosine in radians).
Value ExpOf(const Value& z);
// The principal square root: 0 gives the integer 0, a negative real i sqrt(-x).
Value SqrtOf(const Value& z);
// The principal logarithm ln|z| + i arg z; zero throws.
Value LnOf(const Value& z);

// cos z in radians, whatever the host's angle unit.
Value CosInRadians(const Value& z);

// z^w, both made complex, principal value exp(w ln z).
Value ComplexPower(const Value& z, const Value& w);
// z^p for a complex z and a real p; exact for i to a positive integral p.
Value ComplexPowerReal(const Value& z, const Float& p);
// x^n for an integer, real or complex x, by squaring. Integers stay integers
// while they fit 64 bits; a zero base with n < 0 throws DivByZeroError.
Value IntegerPowerOf(const Value& x, std::int64_t n);

}  // namespace elementary
}  // namespace ZEL_CORE_NS
