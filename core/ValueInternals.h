// Internal: what the Value sources share beyond the number type's own
// operations (NumberTraits.h).
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "NumberTraits.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace detail {

// A real part rounded as a Value keeps it; nothing in the double build.
inline void RoundParts(Float& x) { fmath::RoundToValueDigits(x); }

// b^n (n > 0) by squaring in 64 bits; false where a step would not fit.
bool PowerIn64Bits(std::int64_t b, std::uint64_t n, std::int64_t& result);

#ifdef __SIZEOF_INT128__
// |b|^n (n > 0) by squaring in 128 bits; false where a step would pass 2^127.
bool PowerIn128Bits(std::int64_t b, std::uint64_t n, unsigned __int128& result);
#endif

// r = r + t, the same value and errors; two reals are added into r's own
// number (a running sum without a Value made per term).
void AddInto(Value& r, const Value& t);

// ---- the operations of two reals: ValueDecimal.cpp or ValueBinary.cpp, by build ----
// A result past the top of the range is refused (ThrowBeyondRange), never
// the decimal's 0 nor the double's infinity or NaN.
Float Product(const Float& a, const Float& b);
Float Quotient(const Float& a, const Float& b);
Float Sum(const Float& a, const Float& b);
Float Difference(const Float& a, const Float& b);
// a / b of two integers as a real.
Float IntegerQuotient(std::int64_t a, std::int64_t b);
// r = Sum(r, t) rounded as a Value keeps it, in r's own digits where it can.
void AddToReal(Float& r, const Float& t);
// "<op>: the result is beyond the range of numbers".
[[noreturn]] void ThrowBeyondRange(const char* op);

// Error(msgUnexpected) naming a place in the Value sources, as the core reports
// operations that cannot happen.
[[noreturn]] void ThrowUnexpected(int line);

}  // namespace detail
}  // namespace ZEL_CORE_NS
