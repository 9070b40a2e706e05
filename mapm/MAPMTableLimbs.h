// The function tables' values as the number's own limbs and as binary
// fixed-point words (MAPMTableLimbs.cpp and MAPMLongTableLimbs.cpp, written
// by tests/data/gen_mapm_tables.py), 288 significant digits each (the long
// tables 1256), truncated: no first call sums or converts a table.
#pragma once

#include "MAPMImpl.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace APCore {
namespace mapm_detail {

constexpr int kTableLimbCount = 37;
constexpr int kLongTableLimbCount = 158;   // 1256 digits

template <int Count>
struct TableLimbsOf {
    std::int32_t exp0;   // limb i is worth 10^(exp0 - 8 i)
    bool negative;
    std::uint32_t limbs[Count];
};
using TableLimbs = TableLimbsOf<kTableLimbCount>;
using LongTableLimbs = TableLimbsOf<kLongTableLimbCount>;

extern const TableLimbs kLnSixtyFourths[51];     // ln(j/64), j = 47..97
extern const TableLimbs kAtanSixtyFourths[65];   // atan(j/64), j = 0..64
extern const TableLimbs kExpSixtyFourths[151];   // e^(j/64), j = -75..75
extern const TableLimbs kExpFinerSplits[130];    // e^(i/64^2), then e^(i/64^3), i = -32..32
extern const TableLimbs kSinSixtyFourths[53];    // sin(j/64), j = 0..52
extern const TableLimbs kCosSixtyFourths[53];    // cos(j/64), j = 0..52

// ln(j/64) and atan(j/64) for the precisions beyond the short tables
// (MAPMLongTableLimbs.cpp): summing them at the first such call costs a
// tenth of a second, and many seconds under the sanitizers.
extern const LongTableLimbs kLongLnSixtyFourths[51];
extern const LongTableLimbs kLongAtanSixtyFourths[65];

#ifdef __SIZEOF_INT128__
// The same values in the binary fixed points (Fx: 256 fraction bits, Wx: 448),
// truncated; index as above.
extern const Fx kFixedLnSixtyFourths[51];
extern const Fx kFixedAtanSixtyFourths[65];
extern const Fx kFixedExpSixtyFourths[151];
extern const Fx kFixedSinSixtyFourths[53];
extern const Fx kFixedCosSixtyFourths[53];
extern const Wx kWideExpSixtyFourths[151];
extern const Wx kWideExpFinerSplits[130];
extern const Wx kWideSinSixtyFourths[53];
extern const Wx kWideCosSixtyFourths[53];
#endif

// The value, kept to at most `keep` limbs (truncated).
template <int Count>
inline Dec decFromTable(const TableLimbsOf<Count>& t, int keep = Count) {
    Dec d;
    d.setLimbs(t.limbs, keep < Count ? keep : Count, t.exp0, t.negative);
    return d;
}

// A whole table's values, each kept to at most `keep` limbs.
template <int Count, std::size_t N>
std::array<Dec, N> decsFromTable(const TableLimbsOf<Count> (&t)[N], int keep) {
    std::array<Dec, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = decFromTable(t[i], keep);
    return out;
}

}  // namespace mapm_detail
}  // namespace APCore
