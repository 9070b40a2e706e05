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
#if ZEL_CORE_IS_AP
inline void RoundParts(Float& x) { x = x.round(kValuePlaces); }
#else
inline void RoundParts(Float&) {}
#endif

// b^n (n > 0) by squaring in 64 bits; false where a step would not fit.
bool PowerIn64Bits(std::int64_t b, std::uint64_t n, std::int64_t& result);

#ifdef __SIZEOF_INT128__
// |b|^n (n > 0) by squaring in 128 bits; false where a step would pass 2^127.
bool PowerIn128Bits(std::int64_t b, std::uint64_t n, unsigned __int128& result);
#endif

// r = r + t, the same value and errors; two reals are added into r's own
// number (a running sum without a Value made per term).
void AddInto(Value& r, const Value& t);

// Error(msgUnexpected) naming a place in the Value sources, as the core reports
// operations that cannot happen.
[[noreturn]] void ThrowUnexpected(int line);

}  // namespace detail
}  // namespace ZEL_CORE_NS
