// Digit-level operations on the limbs of a Dec: counting, rounding,
// truncation, and conversion from and to a plain digit string.
#include "MAPMImpl.h"

#include <algorithm>
#include <limits>

namespace APCore {
namespace mapm_detail {

const std::uint32_t kPow10[9] = {1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u};

namespace {

// An archive that only records where Dec's fields live.
struct LayoutRecorder {
    const char* base;
    Layout found{std::numeric_limits<std::size_t>::max(), 0, 0};

    template <class T>
    LayoutRecorder& operator&(const boost::serialization::nvp<T>& item) {
        const char* at = reinterpret_cast<const char*>(&item.value());
        const std::size_t offset = static_cast<std::size_t>(at - base);
        if constexpr (std::is_same<T, std::uint32_t>::value) {
            found.data = std::min(found.data, offset);
        } else if constexpr (std::is_same<T, std::int64_t>::value) {
            found.exp = offset;
        } else if constexpr (std::is_same<T, bool>::value) {
            found.neg = offset;
        }
        return *this;
    }
};

std::int64_t floorDiv8(std::int64_t v) { return v >= 0 ? v / 8 : -((-v + 7) / 8); }

}  // namespace

Layout findLayout() {
    Dec probe;
    LayoutRecorder recorder{reinterpret_cast<const char*>(&probe)};
    probe.serialize(recorder, 0);
    return recorder.found;
}

int significantDigits(const Dec& d) {
    const std::uint32_t* u = limbs(d);
    const int n = usedLimbs(d);
    if (n == 0) return 0;
    std::uint32_t last = u[n - 1];
    int trailing = 0;
    while (last % 10 == 0) { last /= 10; ++trailing; }
    return 8 * n - (8 - limbDigits(u[0])) - trailing;
}

void roundDigits(Dec& d, int n) {
    std::uint32_t* u = limbs(d);
    if (u[0] == 0 || n < 1) return;
    const int cut = (8 - limbDigits(u[0])) + n;   // field digits kept from limb 0 on
    if (cut >= kLimbs * 8) return;
    const int k = cut / 8;
    const int r = cut % 8;
    const bool up = (u[k] / kPow10[7 - r]) % 10 >= 5;
    if (r == 0) u[k] = 0; else u[k] -= u[k] % kPow10[8 - r];
    for (int i = k + 1; i < kLimbs; ++i) u[i] = 0;
    if (!up) return;
    int i = r == 0 ? k - 1 : k;
    std::uint32_t add = r == 0 ? 1u : kPow10[8 - r];
    for (; i >= 0; --i) {
        u[i] += add;
        if (u[i] < kBase) return;
        u[i] -= kBase;
        add = 1;
    }
    // Every kept digit was 9: the value is now a power of 10^8 above.
    for (int j = kLimbs - 1; j > 0; --j) u[j] = u[j - 1];
    u[0] = 1;
    limbExp(d) += 8;
}

void truncateFraction(Dec& d) {
    std::uint32_t* u = limbs(d);
    if (u[0] == 0) return;
    const std::int64_t e = limbExp(d);
    if (e < 0) {
        d = Dec();
        return;
    }
    for (std::int64_t i = e / 8 + 1; i < kLimbs; ++i) u[i] = 0;
}

bool isInteger(const Dec& d) {
    const std::uint32_t* u = limbs(d);
    if (u[0] == 0) return true;
    const std::int64_t e = limbExp(d);
    if (e < 0) return false;
    for (std::int64_t i = e / 8 + 1; i < kLimbs; ++i)
        if (u[i] != 0) return false;
    return true;
}

Dec fromDigits(const char* digits, int n, std::int64_t E, bool negative, int keep) {
    Dec d;
    if (n <= 0) return d;
    const std::int64_t ord = E - 1;
    const std::int64_t e = floorDiv8(ord) * 8;
    const int lead = static_cast<int>(ord - e) + 1;
    std::uint32_t* u = limbs(d);
    const int first = 8 - lead;
    const int count = std::min(n, kLimbs * 8 - first);
    for (int i = 0; i < count; ++i) {
        const int pos = first + i;
        u[pos / 8] += static_cast<std::uint32_t>(digits[i] - '0') * kPow10[7 - pos % 8];
    }
    limbExp(d) = e;
    negFlag(d) = negative;
    if (n > keep) roundDigits(d, keep);
    return d;
}

int toDigits(const Dec& d, char* out, std::int64_t& E) {
    const std::uint32_t* u = limbs(d);
    const int n = usedLimbs(d);
    E = 0;
    if (n == 0) return 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const int from = i == 0 ? 8 - limbDigits(u[0]) : 0;
        for (int j = from; j < 8; ++j) out[count++] = static_cast<char>('0' + (u[i] / kPow10[7 - j]) % 10);
    }
    while (count > 1 && out[count - 1] == '0') --count;
    E = order(d) + 1;
    return count;
}

}  // namespace mapm_detail
}  // namespace APCore
