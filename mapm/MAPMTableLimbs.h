// The function tables' values as the number's own limbs and as binary
// fixed-point words (MAPMTableLimbs.cpp, written by
// tests/data/gen_mapm_tables.py), 288 significant digits each, truncated:
// no first call sums or converts a table.
#pragma once

#include "MAPMImpl.h"

#include <cstdint>

namespace APCore {
namespace mapm_detail {

constexpr int kTableLimbCount = 37;

struct TableLimbs {
    std::int32_t exp0;   // limb i is worth 10^(exp0 - 8 i)
    bool negative;
    std::uint32_t limbs[kTableLimbCount];
};

extern const TableLimbs kLnSixtyFourths[51];     // ln(j/64), j = 47..97
extern const TableLimbs kAtanSixtyFourths[65];   // atan(j/64), j = 0..64
extern const TableLimbs kExpSixtyFourths[151];   // e^(j/64), j = -75..75
extern const TableLimbs kExpFinerSplits[130];    // e^(i/64^2), then e^(i/64^3), i = -32..32
extern const TableLimbs kSinSixtyFourths[53];    // sin(j/64), j = 0..52
extern const TableLimbs kCosSixtyFourths[53];    // cos(j/64), j = 0..52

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
inline Dec decFromTable(const TableLimbs& t, int keep = kTableLimbCount) {
    Dec d;
    d.setLimbs(t.limbs, keep < kTableLimbCount ? keep : kTableLimbCount, t.exp0, t.negative);
    return d;
}

}  // namespace mapm_detail
}  // namespace APCore
