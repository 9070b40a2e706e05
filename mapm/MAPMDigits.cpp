// The limbs of a Dec: storage, normalisation, comparison, digit counting,
// rounding, truncation, and conversion from and to a plain digit string.
#include "MAPMImpl.h"

#include <algorithm>
#include <new>

namespace APCore {
namespace mapm_detail {

// kPow10[k] is 10^k for k from 0 to 8; digit position p of a limb, counted from its left, weighs
// 10^(7-p).
const std::uint32_t kPow10[9] = {1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u};

namespace {

std::uint32_t* allocateLimbs(int n) {
    auto* p = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(n)];
    if (p == nullptr) outOfMemory();
    return p;
}

// Floors toward minus infinity, unlike C++ division: floorDiv8(-1) = -((1 + 7) / 8) = -1 where -1
// / 8 gives 0.
std::int64_t floorDiv8(std::int64_t v) { return v >= 0 ? v / 8 : -((-v + 7) / 8); }

}  // namespace

// Splits v into base 10^8 limbs, most significant first, with limb i weighted 10^(exp_ - 8i):
// 1234567890 gives [12, 34567890] with exp_ 8, and 10^8 gives [1, 0], which normalize cuts to [1].
Dec::Dec(std::uint64_t v) {
    if (v == 0) return;
    std::uint32_t parts[3];
    int count = 0;
    while (v != 0) {
        parts[count++] = static_cast<std::uint32_t>(v % kBase);
        v /= kBase;
    }
    std::uint32_t* u = reset(count);
    for (int i = 0; i < count; ++i) u[i] = parts[count - 1 - i];
    exp_ = 8 * (count - 1);
    normalize();
}

void Dec::assign(const Dec& o) {
    std::uint32_t* u = reset(o.n_);
    if (o.n_ != 0) std::memcpy(u, o.data(), sizeof(std::uint32_t) * static_cast<std::size_t>(o.n_));
    neg_ = o.neg_;
    exp_ = o.exp_;
}

// Steals a heap buffer and leaves the source empty with its inline capacity; inline limbs are
// copied instead.
void Dec::take(Dec& o) noexcept {
    n_ = o.n_;
    neg_ = o.neg_;
    exp_ = o.exp_;
    if (o.heap_) {
        heap_ = o.heap_;
        cap_ = o.cap_;
        o.heap_ = nullptr;
        o.cap_ = kInline;
    } else {
        heap_ = nullptr;
        cap_ = kInline;
        if (n_ != 0) std::memcpy(inline_, o.inline_, sizeof(std::uint32_t) * static_cast<std::size_t>(n_));
    }
    o.n_ = 0;
    o.neg_ = false;
}

// Grows only when n exceeds the capacity and keeps no old limbs, so the caller must write all n of
// them.
std::uint32_t* Dec::reset(int n) {
    if (n > cap_) {
        std::uint32_t* fresh = allocateLimbs(n);
        release();
        heap_ = fresh;
        cap_ = n;
    }
    n_ = n;
    return data();
}

// Keeps the present limbs, grows by at least half the capacity so that repeated growth stays
// cheap, and zeroes the new low-order limbs.
void Dec::resize(int n) {
    if (n > cap_) {
        const int grown = std::max(n, cap_ + cap_ / 2);
        std::uint32_t* fresh = allocateLimbs(grown);
        if (n_ != 0) std::memcpy(fresh, data(), sizeof(std::uint32_t) * static_cast<std::size_t>(n_));
        release();
        heap_ = fresh;
        cap_ = grown;
    }
    std::uint32_t* u = data();
    for (int i = n_; i < n; ++i) u[i] = 0;
    n_ = n;
}

// Strips leading zero limbs, lowering exp_ by 8 for each so the value stays the same, and trailing
// zero limbs; all zeros becomes the canonical zero (no sign, exponent 0).
void Dec::normalize() {
    std::uint32_t* u = data();
    int lead = 0;
    while (lead < n_ && u[lead] == 0) ++lead;
    if (lead == n_) {
        n_ = 0;
        neg_ = false;
        exp_ = 0;
        return;
    }
    int end = n_;
    while (u[end - 1] == 0) --end;
    if (lead != 0) {
        std::memmove(u, u + lead, sizeof(std::uint32_t) * static_cast<std::size_t>(end - lead));
        exp_ -= 8 * static_cast<std::int64_t>(lead);
    }
    n_ = end - lead;
}

// Trims the source as normalize does before copying, so the stored limbs start and end nonzero.
void Dec::setLimbs(const std::uint32_t* src, int n, std::int64_t exp0, bool negative) {
    int lead = 0;
    while (lead < n && src[lead] == 0) ++lead;
    if (lead == n) {
        n_ = 0;
        neg_ = false;
        exp_ = 0;
        return;
    }
    int end = n;
    while (src[end - 1] == 0) --end;
    std::uint32_t* u = reset(end - lead);
    std::memcpy(u, src + lead, sizeof(std::uint32_t) * static_cast<std::size_t>(end - lead));
    exp_ = exp0 - 8 * static_cast<std::int64_t>(lead);
    neg_ = negative;
}

// Keeps at least one limb so that normalize still sees the value, or a canonical zero.
void Dec::truncate(int n) {
    if (n < n_) n_ = std::max(n, 1);
    normalize();
}

// Relies on normalised form: with nonzero leading limbs and exponents in steps of 8, the larger
// exponent is the larger magnitude, and on an equal prefix the longer number is larger because its
// extra limbs are nonzero.
int compareMagnitude(const Dec& a, const Dec& b) {
    if (a.isZero() || b.isZero()) return a.isZero() ? (b.isZero() ? 0 : -1) : 1;
    if (a.exp() != b.exp()) return a.exp() > b.exp() ? 1 : -1;
    const std::uint32_t* u = a.data();
    const std::uint32_t* v = b.data();
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i)
        if (u[i] != v[i]) return u[i] > v[i] ? 1 : -1;
    return a.size() == b.size() ? 0 : (a.size() > b.size() ? 1 : -1);
}

int Dec::compare(const Dec& o) const {
    const int sa = isZero() ? 0 : (neg_ ? -1 : 1);
    const int sb = o.isZero() ? 0 : (o.neg_ ? -1 : 1);
    if (sa != sb) return sa < sb ? -1 : 1;
    return sa * compareMagnitude(*this, o);
}

// Counts from the first nonzero digit of limb 0 to the last nonzero digit of the last limb: [12,
// 34567800] gives 16 - 6 - 2 = 8.
int significantDigits(const Dec& d) {
    const int n = d.size();
    if (n == 0) return 0;
    const std::uint32_t* u = d.data();
    std::uint32_t last = u[n - 1];
    int trailing = 0;
    if (last % 10 == 0) {
        // Halves the remaining count: at most four steps for a limb.
        if (last % 10000 == 0) { last /= 10000; trailing += 4; }
        if (last % 100 == 0) { last /= 100; trailing += 2; }
        if (last % 10 == 0) ++trailing;
    }
    return 8 * n - (8 - limbDigits(u[0])) - trailing;
}

// Rounds the magnitude half up to n significant digits, looking at the first dropped digit only.
// For [12, 34567890] and n = 3: cut = 6 + 3 = 9, k = 1, r = 1, the dropped digit is 4, and u[1]
// becomes 30000000.
void roundDigits(Dec& d, std::int64_t n) {
    if (d.isZero() || n < 1) return;
    std::uint32_t* u = d.data();
    const std::int64_t cut = (8 - limbDigits(u[0])) + n;   // field digits kept from limb 0 on
    if (cut >= 8 * static_cast<std::int64_t>(d.size())) return;
    const int k = static_cast<int>(cut / 8);
    const int r = static_cast<int>(cut % 8);
    const bool up = (u[k] / kPow10[7 - r]) % 10 >= 5;
    // With r zero the whole limb k is dropped, so the carry below starts at the previous limb with
    // 1.
    if (r == 0) u[k] = 0; else u[k] -= u[k] % kPow10[8 - r];
    int size = k + 1;
    if (up) {
        int i = r == 0 ? k - 1 : k;
        std::uint32_t add = r == 0 ? 1u : kPow10[8 - r];
        for (; i >= 0; --i) {
            u[i] += add;
            if (u[i] < kBase) break;
            u[i] -= kBase;
            add = 1;
        }
        if (i < 0) {
            // Every kept digit was 9: the value is now a power of 10^8 above.
            u[0] = 1;
            size = 1;
            d.setExp(d.exp() + 8);
        }
    }
    d.truncate(size);
}

// Truncates toward zero: a negative exponent puts even the leading limb below the units, so the
// magnitude is below 1; otherwise limb e / 8 holds the units.
void truncateFraction(Dec& d) {
    if (d.isZero()) return;
    const std::int64_t e = d.exp();
    if (e < 0) {
        d = Dec();
        return;
    }
    if (e / 8 + 1 < d.size()) d.truncate(static_cast<int>(e / 8 + 1));
}

bool isInteger(const Dec& d) {
    if (d.isZero()) return true;
    const std::int64_t e = d.exp();
    return e >= 0 && e / 8 + 1 >= d.size();
}

// Reads the digits as d1.d2... times 10^(E - 1), only keep + 1 of them, and rounds on that extra
// digit. For E = 3 the order is 2, e is 0 and the first digit sits at position 5 of limb 0,
// weighing 10^2.
Dec fromDigits(const char* digits, std::int64_t n, std::int64_t E, bool negative, std::int64_t keep) {
    Dec d;
    if (n <= 0) return d;
    const std::int64_t count = std::min(n, keep + 1);   // one more for the rounding
    const std::int64_t ord = E - 1;
    const std::int64_t e = floorDiv8(ord) * 8;
    const int first = 8 - (static_cast<int>(ord - e) + 1);
    const int limbs = static_cast<int>((first + count + 7) / 8);
    std::uint32_t* u = d.reset(limbs);
    std::fill(u, u + limbs, 0u);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t pos = first + i;
        u[pos / 8] += static_cast<std::uint32_t>(digits[i] - '0') * kPow10[7 - pos % 8];
    }
    d.setExp(e);
    d.normalize();
    d.setNeg(negative);
    if (count > keep) roundDigits(d, keep);
    return d;
}

// The inverse of fromDigits: writes the digits from the first nonzero one without trailing zeros
// and sets E to the order plus one; out needs room for 8 digits per limb, and zero gives 0 digits
// with E 0.
std::int64_t toDigits(const Dec& d, char* out, std::int64_t& E) {
    const int n = d.size();
    E = 0;
    if (n == 0) return 0;
    const std::uint32_t* u = d.data();
    std::int64_t count = 0;
    for (int i = 0; i < n; ++i) {
        const int from = i == 0 ? 8 - limbDigits(u[0]) : 0;
        std::uint32_t v = u[i];
        char buf[8];
        for (int j = 7; j >= 0; --j) {
            buf[j] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        for (int j = from; j < 8; ++j) out[count++] = buf[j];
    }
    while (count > 1 && out[count - 1] == '0') --count;
    E = order(d) + 1;
    return count;
}

}  // namespace mapm_detail
}  // namespace APCore
