// ATL-style Base64 as the settings file uses it: no pads, no line breaks.
#include "atlenc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The settings file's form; the padded vectors below pass only ATL_BASE64_FLAG_NOCRLF, so pads
// then appear.
const unsigned kFlags = ATL_BASE64_FLAG_NOPAD | ATL_BASE64_FLAG_NOCRLF;

// Asks the required length first, encodes into a buffer that size, then trims it to the length
// Base64Encode writes back.
std::string Encode(const std::string& bytes, unsigned long flags) {
    int length = Base64EncodeGetRequiredLength(static_cast<int>(bytes.size()), flags);
    std::string text(static_cast<size_t>(length), '\0');
    EXPECT_TRUE(Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                             &text[0], &length, flags));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The room is the output buffer's size: length goes in as that room and comes back as the bytes
// decoded, and the text is trimmed to it.
std::string Decode(const std::string& text, int room) {
    std::string bytes(static_cast<size_t>(room), '\0');
    int length = room;
    EXPECT_TRUE(Base64Decode(text.data(), static_cast<int>(text.size()),
                             reinterpret_cast<unsigned char*>(&bytes[0]), &length));
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

struct Vector {
    const char* bytes;
    const char* unpadded;
    const char* padded;
};

// RFC 4648's test vectors.
const Vector kVectors[] = {
    {"", "", ""},          {"f", "Zg", "Zg=="},        {"fo", "Zm8", "Zm8="},        {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg", "Zm9vYg=="}, {"fooba", "Zm9vYmE", "Zm9vYmE="}, {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
};

}  // namespace

// Each vector is decoded from both forms, so decoding takes text with or without pads, e.g. "Zg"
// and "Zg==" both give "f".
TEST(Base64, EncodesTheStandardVectorsWithAndWithoutPads) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(Encode(v.bytes, kFlags), v.unpadded) << v.bytes;
        EXPECT_EQ(Encode(v.bytes, ATL_BASE64_FLAG_NOCRLF), v.padded) << v.bytes;
        EXPECT_EQ(Decode(v.unpadded, 16), v.bytes);
        EXPECT_EQ(Decode(v.padded, 16), v.bytes);
    }
}

TEST(Base64, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    const std::string text = Encode(bytes, kFlags);
    // 256 bytes are 85 groups of three plus one, so a padded encoding would end in "=="; under
    // kFlags none appears.
    EXPECT_EQ(text.find_first_of("=\r\n"), std::string::npos);
    EXPECT_EQ(Decode(text, 300), bytes);
}

TEST(Base64, LineBreaksEvery76CharactersUnlessTurnedOff) {
    // 60 bytes encode to 80 characters, so the one break falls at index 76 and the text is longer
    // than 78.
    const std::string text = Encode(std::string(60, 'x'), ATL_BASE64_FLAG_NONE);
    ASSERT_GT(text.size(), 78u);
    EXPECT_EQ(text.substr(76, 2), "\r\n");
    EXPECT_EQ(Decode(text, 100), std::string(60, 'x'));
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtTheBuffer) {
    EXPECT_EQ(Decode("Zm9v\r\n YmFy!", 16), "foobar");
    EXPECT_EQ(Decode("Zm9vYmFy", 4), "foob");   // never past the room given
    int length = 0;
    // With a null output only the length is reported: 7 characters carry 42 bits, which hold 5
    // whole bytes.
    ASSERT_TRUE(Base64Decode("Zm9vYmE", 7, nullptr, &length));
    EXPECT_EQ(length, 5);                        // the size alone
}

TEST(Base64, RefusesTooLittleRoomForTheText) {
    // Three bytes need four characters, one more than the room of 3.
    char text[3];
    int length = 3;
    const unsigned char bytes[] = {1, 2, 3};
    EXPECT_FALSE(Base64Encode(bytes, 3, text, &length, kFlags));
}
