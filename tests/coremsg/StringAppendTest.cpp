// The 8-bit string class: appends, sharing and the buffer's growth.
#include "afxstr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringAppend, PiecesAndSelfAppend) {
    CStringA text("ab");
    text += 'c';
    text += "de";
    text += CStringA("fg");
    EXPECT_EQ(std::string(text.GetString()), "abcdefg");
    text.Append(text.GetString() + 2, 3);   // a part of itself
    EXPECT_EQ(std::string(text.GetString()), "abcdefgcde");
    EXPECT_EQ(text.GetLength(), 10);
}

TEST(StringAppend, CopiesStayApartAfterAppend) {
    CStringA first("12");
    CStringA second(first);
    second += "34";
    first += 'x';
    EXPECT_EQ(std::string(first.GetString()), "12x");
    EXPECT_EQ(std::string(second.GetString()), "1234");
}

// A long text built piece by piece moves its buffer a logarithmic number of
// times, not once an append (which made building it quadratic).
TEST(StringAppend, BufferGrowsGeometrically) {
    CStringA text;
    int moves = 0;
    const char* last = text.GetString();
    constexpr int kPieces = 100000;
    for (int i = 0; i < kPieces; ++i) {
        text += ", 1";
        if (text.GetString() != last) ++moves;
        last = text.GetString();
    }
    EXPECT_EQ(text.GetLength(), 3 * kPieces);
    EXPECT_LT(moves, 40);
    EXPECT_EQ(std::string(text.GetString() + text.GetLength() - 6), ", 1, 1");
}

TEST(StringAppend, BufferForWritingKeepsText) {
    CStringA text("abc");
    char* p = text.GetBuffer(10);
    p[3] = 'd';
    text.ReleaseBuffer(4);
    EXPECT_EQ(std::string(text.GetString()), "abcd");
}

}  // namespace
