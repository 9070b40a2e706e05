// The running sum's window: limbs_[i] counts units of 10^(topExp_ - 8 i),
// any sign, any size between carry passes. A carry pass leaves every limb
// of one sign and, past the first, below 10^8 in magnitude, so the leading
// nonzero limb is then the sum's own lead.
#include "MAPMRunningSum.h"

#include "MAPMKernels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace APCore {

using namespace mapm_detail;

namespace {

constexpr std::int64_t kLimbBase = kBase;

std::int64_t floorDivBase(std::int64_t v) {
    const std::int64_t q = v / kLimbBase;
    return (v % kLimbBase < 0) ? q - 1 : q;
}

#ifdef __SIZEOF_INT128__
// The words of a / b from its leading nonzero word on (exp0 its exponent):
// at most `want` of them, none below floorExp; 0 words when a is 0.
template <class Word>
int quotientWords(std::uint64_t a, Word b, int want, std::int64_t floorExp, std::uint32_t* w,
                  std::int64_t& exp0) {
    Word rem = a;
    int n = 0;
    if constexpr (sizeof(Word) == sizeof(std::uint64_t)) {
        const std::uint64_t whole = a / b;
        rem = a - whole * b;
        if (whole != 0) {
            n = limbsOf(whole, w);
            exp0 = 8 * static_cast<std::int64_t>(n - 1);
        }
    }
    // (a below 2^64 and a 128-bit b: no integer part.) The short division's
    // estimate is off by one at most for any b; below 2^125 the remainder
    // times 10^8 may wrap in 128 bits, but the difference it is set right
    // by stays below 2^127, where the wrapped arithmetic is exact.
    const double inverse = 1.0 / asDouble(b);
    std::int64_t e = -8;
    if (n == 0 && rem != 0) {
        // Leading zero words by a product each: rem 10^8 below b.
        constexpr Word kNoWrap = static_cast<Word>(~static_cast<Word>(0)) / kBase;
        while (rem <= kNoWrap && rem * kBase < b) {
            rem *= kBase;
            e -= 8;
        }
    }
    while (rem != 0 && n < want && (n == 0 || e >= floorExp)) {
        const std::uint32_t digit = shortQuotientLimb(rem, 0u, b, inverse);
        if (n == 0) exp0 = e;
        w[n++] = digit;
        e -= 8;
    }
    return n;
}
#endif

}  // namespace

void MAPMRunningSum::clear() {
    std::fill_n(limbs_, kSpanLimbs, 0);
    topExp_ = 0;
    addsSinceCarry_ = 0;
    empty_ = true;
}

void MAPMRunningSum::propagateCarries() {
    for (int i = kSpanLimbs - 1; i > 0; --i) {
        const std::int64_t c = floorDivBase(limbs_[i]);
        limbs_[i] -= c * kLimbBase;
        limbs_[i - 1] += c;
    }
    if (limbs_[0] < 0) {
        // A negative sum: its magnitude's digits, negated back.
        for (std::int64_t& limb : limbs_) limb = -limb;
        for (int i = kSpanLimbs - 1; i > 0; --i) {
            const std::int64_t c = floorDivBase(limbs_[i]);
            limbs_[i] -= c * kLimbBase;
            limbs_[i - 1] += c;
        }
        for (std::int64_t& limb : limbs_) limb = -limb;
    }
    // A lead beyond one limb: the window moves up.
    while (limbs_[0] >= kLimbBase || limbs_[0] <= -kLimbBase) {
        shiftDown(1);
        limbs_[0] = limbs_[1] / kLimbBase;   // one sign throughout: truncation is the carry
        limbs_[1] -= limbs_[0] * kLimbBase;
    }
    addsSinceCarry_ = 0;
}

// Carries propagated first: the limbs that leave are digits, truncated.
void MAPMRunningSum::shiftDown(int limbs) {
    const int k = std::min(limbs, kSpanLimbs);
    for (int i = kSpanLimbs - 1; i >= k; --i) limbs_[i] = limbs_[i - k];
    std::fill_n(limbs_, k, 0);
    topExp_ += 8 * static_cast<std::int64_t>(limbs);
}

void MAPMRunningSum::dropLeadingZeros(std::int64_t notBelow) {
    int k = 0;
    while (k < kSpanLimbs && limbs_[k] == 0) ++k;
    if (k == kSpanLimbs) {
        topExp_ = notBelow;
        return;
    }
    k = static_cast<int>(std::min<std::int64_t>(k, (topExp_ - notBelow) / 8));
    if (k == 0) return;
    std::copy(limbs_ + k, limbs_ + kSpanLimbs, limbs_);
    std::fill(limbs_ + kSpanLimbs - k, limbs_ + kSpanLimbs, 0);
    topExp_ -= 8 * static_cast<std::int64_t>(k);
}

bool MAPMRunningSum::leadHolds() const {
    // Below the first two limbs the window holds less than 0.7 of the first's
    // unit between carry passes: at 2 units or more the lead is limb 0.
    return std::fabs(static_cast<double>(limbs_[0]) + static_cast<double>(limbs_[1]) * 1e-8) >= 2.0;
}

void MAPMRunningSum::addWords(const std::uint32_t* words, int count, std::int64_t exp0, bool negative) {
    if (empty_) {
        topExp_ = exp0;
        empty_ = false;
    } else {
        if (exp0 > topExp_) {
            propagateCarries();
            if (exp0 > topExp_) shiftDown(static_cast<int>(std::min<std::int64_t>((exp0 - topExp_) / 8, kSpanLimbs)));
            topExp_ = std::max(topExp_, exp0);
        }
        if ((topExp_ - exp0) / 8 + count > kSpanLimbs && !leadHolds()) {
            // Digits would be dropped: first let a cancelled lead go.
            propagateCarries();
            dropLeadingZeros(exp0);
        }
    }
    const std::int64_t first = (topExp_ - exp0) / 8;
    if (first >= kSpanLimbs) return;
    const int end = static_cast<int>(std::min<std::int64_t>(count, kSpanLimbs - first));
    std::int64_t* limb = limbs_ + first;
    if (negative) {
        for (int j = 0; j < end; ++j) limb[j] -= words[j];
    } else {
        for (int j = 0; j < end; ++j) limb[j] += words[j];
    }
    if (++addsSinceCarry_ >= kAddsBetweenCarries) propagateCarries();
}

bool MAPMRunningSum::add(const MAPM& x) {
    std::uint32_t words[kSpanLimbs];
    std::int64_t exp0 = 0;
    const int count = x.digitWords(words, kSpanLimbs, exp0);
    if (count == 0) return true;
    if (exp0 > kMaxTermExponent || exp0 < -kMaxTermExponent) return false;
    // Words past kSpanLimbs lie below any window that holds the term's lead.
    addWords(words, std::min(count, kSpanLimbs), exp0, x.sign() < 0);
    return true;
}

void MAPMRunningSum::addQuotient(std::uint64_t a, std::uint64_t bHigh, std::uint64_t bLow, bool negative) {
#ifdef __SIZEOF_INT128__
    if (a == 0) return;
    const int want = std::min(kSpanLimbs, 1 + (MAPM::defaultPrecision() + 8 + 7) / 8);
    const std::int64_t floorExp =
        empty_ ? std::numeric_limits<std::int64_t>::min() : topExp_ - 8 * static_cast<std::int64_t>(kSpanLimbs - 1);
    std::uint32_t words[kSpanLimbs + 3];
    std::int64_t exp0 = 0;
    const int count = bHigh == 0 ? quotientWords<std::uint64_t>(a, bLow, want, floorExp, words, exp0)
                                 : quotientWords<unsigned __int128>(
                                       a, (static_cast<unsigned __int128>(bHigh) << 64) | bLow, want, floorExp, words,
                                       exp0);
    if (count > 0) addWords(words, count, exp0, negative);
#else
    const MAPM b = MAPM(static_cast<unsigned long long>(bHigh)) * MAPM("18446744073709551616") +
                   MAPM(static_cast<unsigned long long>(bLow));
    const MAPM q = MAPM(static_cast<unsigned long long>(a)).divide(b, MAPM::defaultPrecision() + 8);
    add(negative ? -q : q);
#endif
}

MAPM MAPMRunningSum::value(int places) {
    if (empty_) return MAPM();
    propagateCarries();
    std::uint32_t words[kSpanLimbs];
    bool negative = false;
    for (int i = 0; i < kSpanLimbs; ++i) {
        if (limbs_[i] < 0) negative = true;
        words[i] = static_cast<std::uint32_t>(limbs_[i] < 0 ? -limbs_[i] : limbs_[i]);
    }
    return MAPM::fromDigitWords(words, kSpanLimbs, topExp_, negative, places);
}

}  // namespace APCore
