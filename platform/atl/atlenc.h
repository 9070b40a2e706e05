// Base64 as ATL's encoder has it: the standard alphabet, optional "=" pads
// and line breaks every 76 characters unless the flags turn them off. The
// decoder skips every character outside the alphabet and never writes past
// the buffer it is given.
#pragma once

#include <cstddef>

#define ATL_BASE64_FLAG_NONE 0
#define ATL_BASE64_FLAG_NOPAD 1
#define ATL_BASE64_FLAG_NOCRLF 2

namespace ZelAtlDetail {
inline const char* Base64Alphabet() noexcept {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}
// 0..63 for a character of the alphabet, -1 for any other.
inline int Base64Digit(unsigned char c) noexcept {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
const int kBase64LineLength = 76;
}  // namespace ZelAtlDetail

// Characters the encoding of srcLen bytes needs (no terminator).
inline int Base64EncodeGetRequiredLength(int srcLen, unsigned long flags = ATL_BASE64_FLAG_NONE) noexcept {
    if (srcLen < 0) return 0;
    long long chars = (flags & ATL_BASE64_FLAG_NOPAD) ? (4LL * srcLen + 2) / 3 : 4LL * ((srcLen + 2) / 3);
    if (!(flags & ATL_BASE64_FLAG_NOCRLF)) chars += 2 * (chars / ZelAtlDetail::kBase64LineLength + 1);
    return static_cast<int>(chars);
}

// Bytes that decoding srcLen characters can give at most.
inline int Base64DecodeGetRequiredLength(int srcLen) noexcept { return srcLen < 0 ? 0 : srcLen; }

// Encodes src into dest (room for *destLen characters); *destLen becomes the
// length written. False when the room is too small (nothing usable written).
inline bool Base64Encode(const unsigned char* src, int srcLen, char* dest, int* destLen,
                         unsigned long flags = ATL_BASE64_FLAG_NONE) noexcept {
    if (src == nullptr && srcLen > 0) return false;
    if (destLen == nullptr || srcLen < 0) return false;
    if (*destLen < Base64EncodeGetRequiredLength(srcLen, flags)) return false;
    const char* alphabet = ZelAtlDetail::Base64Alphabet();
    const bool pad = !(flags & ATL_BASE64_FLAG_NOPAD);
    const bool breaks = !(flags & ATL_BASE64_FLAG_NOCRLF);
    int out = 0;
    int onLine = 0;
    auto put = [&](char c) {
        if (breaks && onLine == ZelAtlDetail::kBase64LineLength) {
            dest[out++] = '\r';
            dest[out++] = '\n';
            onLine = 0;
        }
        dest[out++] = c;
        ++onLine;
    };
    for (int i = 0; i < srcLen; i += 3) {
        const int n = srcLen - i < 3 ? srcLen - i : 3;
        unsigned bits = static_cast<unsigned>(src[i]) << 16;
        if (n > 1) bits |= static_cast<unsigned>(src[i + 1]) << 8;
        if (n > 2) bits |= src[i + 2];
        put(alphabet[(bits >> 18) & 63]);
        put(alphabet[(bits >> 12) & 63]);
        if (n > 1) put(alphabet[(bits >> 6) & 63]);
        else if (pad) put('=');
        if (n > 2) put(alphabet[bits & 63]);
        else if (pad) put('=');
    }
    if (breaks && out > 0) {
        dest[out++] = '\r';
        dest[out++] = '\n';
    }
    *destLen = out;
    return true;
}

// Decodes src into dest, at most *destLen bytes; *destLen becomes the number
// written. Characters outside the alphabet (pads, line breaks, anything else)
// are skipped. With dest null only the length is computed.
inline bool Base64Decode(const char* src, int srcLen, unsigned char* dest, int* destLen) noexcept {
    if (destLen == nullptr || srcLen < 0 || (src == nullptr && srcLen > 0)) return false;
    const int room = *destLen;
    int written = 0;
    unsigned bits = 0;
    int held = 0;
    for (int i = 0; i < srcLen; ++i) {
        const int digit = ZelAtlDetail::Base64Digit(static_cast<unsigned char>(src[i]));
        if (digit < 0) continue;
        bits = (bits << 6) | static_cast<unsigned>(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            if (dest != nullptr) {
                if (written >= room) break;
                dest[written] = static_cast<unsigned char>((bits >> held) & 0xFF);
            }
            ++written;
        }
    }
    *destLen = written;
    return true;
}
