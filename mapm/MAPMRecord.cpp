// The stored record of a number: six little-endian 32-bit words (identifier,
// reference count, data size L, digit count, exponent, sign) and L bytes of
// base-100 digits. Reading checks every field against the data.
#include "MAPMImpl.h"
#include "MAPMScratch.h"

#include <algorithm>
#include <cstring>

namespace APCore {

using namespace mapm_detail;

namespace {

// The data area never shrinks below 80 bytes, however few digits a number has; dataSize takes the
// larger of the two.
constexpr std::int64_t kMinDataSize = 80;

// Least significant byte first, so a record reads the same on any host byte order.
void putWord(unsigned char* out, std::uint32_t v) {
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v >> 16);
    out[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t getWord(const unsigned char* in) {
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

// Converts the two's-complement word without an out-of-range cast: for 0xFFFFFFFF, ~v is 0 and the
// result is -0 - 1 = -1.
std::int32_t getSigned(const unsigned char* in) {
    const std::uint32_t v = getWord(in);
    return v <= 0x7FFFFFFFu ? static_cast<std::int32_t>(v) : -static_cast<std::int32_t>(~v) - 1;
}

// Two digits per byte, rounded up, floored at 80: 7 digits need 4 bytes and get 80, while 301
// digits get 151.
std::int64_t dataSize(std::int64_t digitCount) {
    return std::max<std::int64_t>(kMinDataSize, (digitCount + 1) / 2);
}

}  // namespace

std::size_t MAPM::recordSize() const {
    return kRecordHeaderSize + static_cast<std::size_t>(dataSize(significant_digits()));
}

// Returns 0 and writes nothing when out is null or shorter than recordSize(); otherwise returns
// the bytes written.
std::size_t MAPM::writeRecord(unsigned char* out, std::size_t size) const {
    const std::size_t total = recordSize();
    if (out == nullptr || size < total) return 0;
    const Dec& value = MAPMAccess::dec(*this);
    Scratch<char, 256> buffer(8 * static_cast<std::size_t>(value.size()) + 8);
    char* digits = buffer.get();
    std::int64_t E = 0;
    std::int64_t n = toDigits(value, digits, E);
    // Zero yields no digits, so it is stored as the single digit 0, keeping the digit count at
    // least 1, as readRecord requires.
    if (n == 0) {
        digits[0] = '0';
        n = 1;
    }
    putWord(out, kRecordId);
    putWord(out + 4, 1u);
    putWord(out + 8, static_cast<std::uint32_t>(total - kRecordHeaderSize));
    putWord(out + 12, static_cast<std::uint32_t>(n));
    putWord(out + 16, static_cast<std::uint32_t>(static_cast<std::int32_t>(E)));
    putWord(out + 20, static_cast<std::uint32_t>(static_cast<std::int32_t>(sign())));
    unsigned char* data = out + kRecordHeaderSize;
    // Clears the whole data area, so padding bytes are zero and an odd count's last byte has a
    // zero units digit.
    std::memset(data, 0, total - kRecordHeaderSize);
    for (std::int64_t i = 0; i < n; ++i) {
        const int digit = digits[i] - '0';
        // Even positions fill a byte's tens and odd ones its units: digits 472 become bytes 47 and
        // 20.
        data[i / 2] = static_cast<unsigned char>(data[i / 2] + (i % 2 == 0 ? 10 * digit : digit));
    }
    return total;
}

bool MAPM::readRecord(const unsigned char* in, std::size_t size, std::size_t* used) {
    if (in == nullptr || size < kRecordHeaderSize) return false;
    if (getWord(in) != kRecordId) return false;
    // Read as signed, so words above 0x7FFFFFFF come out negative and fail the range checks below.
    const std::int64_t L = getSigned(in + 8);
    const std::int64_t n = getSigned(in + 12);
    const std::int64_t E = getSigned(in + 16);
    const std::int32_t s = getSigned(in + 20);
    if (L < 0 || L > static_cast<std::int64_t>(size - kRecordHeaderSize)) return false;
    if (n < 1 || (n + 1) / 2 > L) return false;
    if (s < -1 || s > 1) return false;
    const unsigned char* data = in + kRecordHeaderSize;
    // Each byte holds a pair of decimal digits, so any value above 99 is malformed.
    for (std::int64_t i = 0; i < (n + 1) / 2; ++i)
        if (data[i] > 99) return false;

    MAPM value;
    if (s != 0) {
        // Leading zero digits are skipped; the rest is read up to what a
        // number keeps (fromDigits rounds the excess).
        Scratch<char, 256> buffer(static_cast<std::size_t>(n));
        char* digits = buffer.get();
        std::int64_t count = 0;
        std::int64_t exponent = E;
        for (std::int64_t i = 0; i < n; ++i) {
            const int byte = data[i / 2];
            const char digit = static_cast<char>('0' + (i % 2 == 0 ? byte / 10 : byte % 10));
            // Each skipped leading zero lowers the exponent by one: digits 0012 with E = 5 keep 12
            // with exponent 3.
            if (count == 0 && digit == '0') {
                --exponent;
                continue;
            }
            digits[count++] = digit;
        }
        while (count > 0 && digits[count - 1] == '0') --count;
        if (count == 0) return false;   // a signed number without digits
        if (exponent - 1 > kMaxExponent || exponent - 1 < -kMaxExponent) return false;
        value = MAPMAccess::make(fromDigits(digits, count, exponent, s < 0));
    }
    *this = value;
    // Reports the header plus the declared L bytes, padding included, as the extent of this
    // record.
    if (used != nullptr) *used = kRecordHeaderSize + static_cast<std::size_t>(L);
    return true;
}

}  // namespace APCore
