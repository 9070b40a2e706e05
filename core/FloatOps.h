// Internal: the few Float operations whose form differs between the two
// builds, so that the Value sources read the same in both.
#pragma once

#include "CoreConfig.h"

#include <cmath>
#include <cstdint>

#include "Values.h"

namespace ZEL_CORE_NS {
namespace detail {

#if ZEL_CORE_IS_AP
// Exact in the arbitrary-precision build.
inline Float FloatFromInt(std::int64_t n) { return MAPM(static_cast<long long>(n)); }
inline double FloatToDouble(const Float& x) { return x.toDouble(); }
inline Float Abs(const Float& x) { return x.abs(); }
inline Float Floor(const Float& x) { return x.floor(); }
// At MAPM's default precision (the larger of 40 and the operands' digits).
inline Float Sqrt(const Float& x) { return x.sqrt(); }
inline Float Atan(const Float& x) { return x.atan(); }
inline void SinCos(const Float& x, Float& s, Float& c) { x.sincos(s, c); }
inline int Sign(const Float& x) { return x.sign(); }
inline void RoundParts(Float& x) { x = x.round(kValuePlaces); }
#else
inline Float FloatFromInt(std::int64_t n) { return static_cast<double>(n); }
inline double FloatToDouble(const Float& x) { return x; }
inline Float Abs(const Float& x) { return std::fabs(x); }
inline Float Floor(const Float& x) { return std::floor(x); }
inline Float Sqrt(const Float& x) { return std::sqrt(x); }
inline Float Atan(const Float& x) { return std::atan(x); }
inline void SinCos(const Float& x, Float& s, Float& c) { s = std::sin(x); c = std::cos(x); }
inline int Sign(const Float& x) { return (x > 0) - (x < 0); }
inline void RoundParts(Float&) {}
#endif

inline bool IsZeroFloat(const Float& x) { return Sign(x) == 0; }

// Error(189) naming a place in the Value sources, as the core reports
// operations that cannot happen.
[[noreturn]] void ThrowUnexpected(int line);

}  // namespace detail
}  // namespace ZEL_CORE_NS
