// The stored image of a Value: byte-exact images, round trips and damaged images.
#include "ValueTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Blob.h"

namespace zeltest {
namespace {

using Bytes = std::vector<unsigned char>;
using ValuePersistence = CoreTest;

// Reads pairs of hex digits and skips spaces; the inner ++i steps past the second digit of each
// pair, and the loop bound stops before a lone last digit.
Bytes Hex(const std::string& text) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ' ') continue;
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
        ++i;
    }
    return bytes;
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// A number record of the arbitrary-precision core: header words, then 80 data
// bytes of which the first carry the digits and the rest are zero.
Bytes Record(int digitCount, int exponent, int sign, const Bytes& digits) {
    // After this header the digit count, exponent and sign follow as four little-endian bytes
    // each, so in an image led by one kind byte the digit count starts at index 13, the exponent
    // at 17, the sign at 21 and the digits at 25.
    Bytes r = Hex("E5 9A CC 6B 01 00 00 00 50 00 00 00");
    for (int word : {digitCount, exponent, sign})
        for (int i = 0; i < 4; ++i) r.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(word) >> (8 * i)));
    Bytes data(80, 0);
    // Callers pass at most two digit bytes, well inside the 80.
    std::copy(digits.begin(), digits.end(), data.begin());
    Append(r, data);
    return r;
}

// A double of the double core, little-endian.
Bytes DoubleBytes(double x) {
    std::uint64_t bits;
    // memcpy takes the bit pattern, and the shift loop writes it low byte first whatever the
    // host's byte order.
    std::memcpy(&bits, &x, sizeof bits);
    Bytes b;
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    return b;
}

Bytes RealBody(const char* text, int digitCount, int exponent, int sign, const Bytes& digits) {
    // Chooses the record in the arbitrary-precision core and the eight-byte double in the double
    // core, so one case list serves both cores.
    return kAP ? Record(digitCount, exponent, sign, digits) : DoubleBytes(std::strtod(text, nullptr));
}

struct ImageCase {
    const char* name;
    Value value;
    Bytes image;
};

std::vector<ImageCase> ImageCases() {
    std::vector<ImageCase> cases;
    cases.push_back({"integer -1", Value(-1), Hex("00 FF FF FF FF FF FF FF FF")});
    cases.push_back({"integer 258", Value(258), Hex("00 02 01 00 00 00 00 00 00")});
    cases.push_back({"empty vector", Vector({}), Hex("03 00 00 00 00")});
    cases.push_back({"vector {7}", Vector({7}), Hex("03 01 00 00 00 00 07 00 00 00 00 00 00 00")});

    Bytes one = Hex("01");
    Append(one, RealBody("1", 1, 1, 1, Hex("0A")));
    cases.push_back({"real 1", Value(1.0), one});

    Bytes ten = Hex("01");
    Append(ten, RealBody("10", 1, 2, 1, Hex("0A")));
    // 1 and 10 store the same digit byte and differ only in the exponent word, so stored digits
    // are normalised.
    cases.push_back({"real 10 (normalised digits)", Value(10.0), ten});

    Bytes negative = Hex("01");
    Append(negative, RealBody("-0.0125", 3, -1, -1, Hex("0C 32")));
    cases.push_back({"real -0.0125", Real("-0.0125"), negative});

    Bytes zero = Hex("01");
    Append(zero, RealBody("0", 1, 0, 0, Hex("00")));
    // Zero is stored with sign 0, while positive and negative values use 1 and -1.
    cases.push_back({"real 0", Value(0.0), zero});

    Bytes complex = Hex("02");
    Append(complex, RealBody("1.5", 2, 1, 1, Hex("0F")));
    Append(complex, RealBody("-2", 1, 1, -1, Hex("14")));
    cases.push_back({"complex 1.5-2i", Complex(1.5, -2), complex});

    Bytes nested = Hex("03 03 00 00 00 00 01 00 00 00 00 00 00 00 03 01 00 00 00 01");
    Append(nested, RealBody("2.5", 2, 1, 1, Hex("19")));
    Append(nested, Hex("03 00 00 00 00"));
    cases.push_back({"nested {1, {2.5}, {}}", Vector({1, Vector({2.5}), Vector({})}), nested});
    return cases;
}

TEST_F(ValuePersistence, ByteExactImagesAndRoundTrips) {
    for (const ImageCase& c : ImageCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.SaveToImage(), c.image);
        // Loading starts from 9+9i, so a load must replace the kind and every part, and saving the
        // loaded value must give the image back byte for byte.
        Value back(Complex(9, 9));
        back.LoadFromImage(c.image.data(), c.image.size());
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(back.SaveToImage(), c.image);
    }
}

TEST_F(ValuePersistence, AllDigitsComeBack) {
    // sqrt(2) fills every kept digit, so the round trip shows no digit is lost in the record.
    const Value v(FloatSqrt(Float(2)));
#if ZEL_CORE_IS_AP
    ASSERT_EQ(v.CA().significant_digits(), 101);
#endif
    const Bytes image = v.SaveToImage();
    Value back;
    back.LoadFromImage(image.data(), image.size());
    EXPECT_EQ(back, v);
}

TEST_F(ValuePersistence, ASharedNumberIsStoredWithReferenceCountOne) {
    if (!kAP) GTEST_SKIP() << "no number records in the double core";
    const Value v(2.5);
    const Value shared(v);   // both share the number
    const Bytes image = shared.SaveToImage();
    // Byte 5 is the low byte of the record header's second word; it must be 1 although two Values
    // share the number, so the image does not depend on sharing.
    EXPECT_EQ(image[5], 1);
    EXPECT_EQ(image, v.SaveToImage());
}

TEST_F(ValuePersistence, SaveAndLoadThroughTheHostString) {
    const Value v = Vector({Complex(1, -1), Real("0.1"), Value(-5)});
    CComBSTR text;
    v.Save(text);
    // The host string's byte length equals the image size, so Save stores the image bytes as they
    // are.
    EXPECT_EQ(text.ByteLength(), v.SaveToImage().size());
    Value back;
    back.Load(text);
    EXPECT_EQ(back, v);

    CComBSTR empty;   // a host without persistence gives no bytes
    Value kept(3);
    // An empty host string yields no bytes; loading it must throw and keep the 3.
    EXPECT_THROW(kept.Load(empty), Error);
    EXPECT_EQ(kept, Value(3));
}

// Damaged images are refused with an Error and leave the Value unchanged.
TEST_F(ValuePersistence, DamagedImagesAreRefused) {
    std::vector<std::pair<std::string, Bytes>> damaged;
    for (const ImageCase& c : ImageCases()) {
        // Every prefix, from zero bytes up to one byte short, and the full image with one extra
        // byte must each be refused.
        for (std::size_t n = 0; n < c.image.size(); ++n)   // every truncation
            damaged.push_back({std::string(c.name) + " cut at " + std::to_string(n),
                               Bytes(c.image.begin(), c.image.begin() + static_cast<long>(n))});
        Bytes longer = c.image;
        longer.push_back(0);
        damaged.push_back({std::string(c.name) + " with a trailing byte", longer});
    }
    damaged.push_back({"kind 4", Hex("04 00 00 00 00 00 00 00 00")});
    damaged.push_back({"kind 255", Hex("FF")});
    damaged.push_back({"negative count", Hex("03 FF FF FF FF")});
    // This count is far larger than the bytes that follow it.
    damaged.push_back({"count beyond the data", Hex("03 FF FF FF 7F 00 01 00 00 00 00 00 00 00")});
    damaged.push_back({"count of two, one item", Hex("03 02 00 00 00 00 07 00 00 00 00 00 00 00")});
    Bytes deep;
    for (int i = 0; i < 1000; ++i) Append(deep, Hex("03 01 00 00 00"));
    Append(deep, Hex("03 00 00 00 00"));
    // A chain of 1000 single-item vectors that is otherwise well formed must be refused, so the
    // loader limits nesting depth below 1000.
    damaged.push_back({"nesting 1000 deep", deep});
    if (kAP) {
        Bytes r = Hex("01");
        Append(r, Record(1, 1, 1, Hex("0A")));
        Bytes badId = r;
        // Flipping every bit of the first record byte damages the identifier.
        badId[1] ^= 0xFF;
        damaged.push_back({"record identifier", badId});
        Bytes bigL = r;
        // Bytes 9 to 12 form the length word; here it is set to 2^24, and the next case sets its
        // top byte to make it negative.
        bigL[9] = 0x00; bigL[10] = 0x00; bigL[11] = 0x01;   // L = 2^24
        damaged.push_back({"record length beyond the data", bigL});
        Bytes negL = r;
        negL[12] = 0xFF;
        damaged.push_back({"negative record length", negL});
        Bytes manyDigits = r;
        // Byte 13 is the low byte of the digit count.
        manyDigits[13] = 0xFF;   // digit count 255 in 80 bytes
        damaged.push_back({"digit count beyond the length", manyDigits});
        Bytes badDigit = r;
        // Byte 25 is the first data byte, holding the leading digits.
        badDigit[25] = 100;
        damaged.push_back({"digit byte above 99", badDigit});
        Bytes badSign = r;
        // Byte 21 is the low byte of the sign word.
        badSign[21] = 2;
        damaged.push_back({"sign 2", badSign});
    }
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.first);
        Value v = Vector({1, 2.5});
        EXPECT_THROW(v.LoadFromImage(d.second.data(), d.second.size()), Error);
        EXPECT_EQ(v, Vector({1, 2.5}));
    }
}

TEST_F(ValuePersistence, BlobWriterGrowsInSteps) {
    BlobWriter w;
    // A new writer holds no buffer; the capacities 32, 64 and 96 seen below fit growth to the next
    // multiple of 32 at or above the needed size: a need of 1 gives 32, 33 gives 64 and 65 gives
    // 96.
    EXPECT_EQ(w.GetCapacity(), 0);
    const unsigned char byte = 7;
    w.Write(&byte, 1);
    EXPECT_EQ(w.GetCapacity(), 32);
    for (int i = 1; i < 32; ++i) w.Write(&byte, 1);
    EXPECT_EQ(w.GetCapacity(), 32);
    w.Write(&byte, 1);   // the 33rd byte
    EXPECT_EQ(w.GetCapacity(), 64);
    const unsigned char block[32] = {};
    w.Write(block, 32);   // from 64 and a need of 65... 33 + 32 = 65
    EXPECT_EQ(w.GetCapacity(), 96);
    EXPECT_EQ(w.GetSize(), 65);
    // The first byte written survives both regrowths.
    EXPECT_EQ(w.GetData()[0], 7);
}

}  // namespace
}  // namespace zeltest
