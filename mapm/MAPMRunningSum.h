// APCore::MAPMRunningSum: a sum of many terms kept in a window of signed
// limbs of 10^8 (carries propagated now and then, not per term) and rounded
// once when it is read. The window spans kSpanLimbs limbs below its leading
// limb: a term's digits below that are dropped (truncated), each term then
// off by less than 10^-136 of the sum's leading digit. A cancellation that
// empties the leading limbs moves the window down before anything is
// dropped, so the digits kept always reach 136 below the sum's own lead.
#pragma once

#include "MAPM.h"

#include <cstdint>

namespace APCore {

class MAPM_API MAPMRunningSum {
public:
    // A term of exponent() beyond this magnitude is refused (the caller adds
    // it as a number), so the sum's exponent stays far inside MAPM's range.
    static constexpr std::int64_t kMaxTermExponent = 1000000000;

    MAPMRunningSum() { clear(); }

    void clear();
    bool empty() const { return empty_; }

    // Adds x; false (nothing added) where x lies beyond kMaxTermExponent.
    bool add(const MAPM& x);

    // Adds (negative ? -1 : 1) * a / b, b = bHigh 2^64 + bLow with
    // 0 < b < 2^125, to at least MAPM::defaultPrecision() + 9 significant
    // digits (truncated; those below the window are not computed).
    void addQuotient(std::uint64_t a, std::uint64_t bHigh, std::uint64_t bLow, bool negative);

    // The sum rounded to places + 1 significant digits, halves away from
    // zero (the sum itself is kept).
    MAPM value(int places);

private:
    static constexpr int kSpanLimbs = 18;
    // Additions between carry passes: a limb stays far inside 64 bits.
    static constexpr std::int64_t kAddsBetweenCarries = std::int64_t{1} << 26;

    void addWords(const std::uint32_t* words, int count, std::int64_t exp0, bool negative);
    void propagateCarries();
    void shiftDown(int limbs);   // the window's lead up by `limbs` limbs
    // Drops the zero limbs that lead after a carry pass, the window's lead
    // staying at or above notBelow.
    void dropLeadingZeros(std::int64_t notBelow);
    // The sum's lead is in limb 0 (whatever carries are pending).
    bool leadHolds() const;

    std::int64_t limbs_[kSpanLimbs];
    std::int64_t topExp_;        // exponent of limbs_[0], a multiple of 8
    std::int64_t addsSinceCarry_;
    bool empty_;
};

}  // namespace APCore
