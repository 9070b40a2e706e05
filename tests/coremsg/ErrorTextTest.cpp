// How error texts are composed from ids, reasons, texts and details.
#include "Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A null table stands for a module without texts of its own, so every id is looked up in the
// library table alone.
const void* const kNoOwnTable = nullptr;   // a module such as a core, without texts of its own
// Packs a numeric id into a pointer value, so that the text-pointer constructor is given an id:
// the case built with AsId(139) gives the same text as 139u.
const char* AsId(unsigned id) { return reinterpret_cast<const char*>(static_cast<std::size_t>(id)); }

struct TextCase {
    const char* name;
    Error error;
    std::string expected;
};

// Details follow the text after "\r\n", even when empty; an id pair gives "name: reason", an
// unknown id adding an empty part. Stored texts come back unchanged, so "%s:%d" is not formatted.
TEST(ErrorText, ComposedAsTheMessageRulesSay) {
    const TextCase cases[] = {
        {"id alone", Error(kNoOwnTable, 139u, static_cast<const char*>(nullptr)), "Invalid expression"},
        {"id and details", Error(kNoOwnTable, 139u, "x"), "Invalid expression\r\nx"},
        {"id and empty details", Error(kNoOwnTable, 139u, ""), "Invalid expression\r\n"},
        {"name and reason", Error(kNoOwnTable, 169u, 166u), "Power: the function cannot be evaluated."},
        {"unknown name id", Error(kNoOwnTable, 212u, 166u), ": the function cannot be evaluated."},
        {"unknown reason id", Error(kNoOwnTable, 169u, 212u), "Power: "},
        {"given text", Error(kNoOwnTable, "Some text", static_cast<const char*>(nullptr)), "Some text"},
        {"given text and details", Error(kNoOwnTable, "Some text", "more"), "Some text\r\nmore"},
        {"id in a text pointer", Error(kNoOwnTable, AsId(139), "sin3"), "Invalid expression\r\nsin3"},
        {"null text and details", Error(kNoOwnTable, static_cast<const char*>(nullptr), nullptr), ""},
        {"default", Error(), ""},
        {"degree mark kept", Error(kNoOwnTable, 131u, "12@60'"), "The minutes should be less than 60.\r\n12@60'"},
        {"format text is not formatted", Error(kNoOwnTable, 129u, ".\\Values"), "%s:%d\r\n.\\Values"},
        {"Comlex spelled so", Error(kNoOwnTable, 188u, 166u),
         "Comlex number cannot be converted to real number: the function cannot be evaluated."},
        {"scsh spelled so", Error(kNoOwnTable, 165u, 166u), "scsh: the function cannot be evaluated."},
        {"Besy for 256", Error(kNoOwnTable, 256u, 166u), "Besy: the function cannot be evaluated."},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.expected, static_cast<const char*>(c.error)) << c.name;
}

// Each subclass gives its name text followed by ": the function cannot be evaluated.", while
// CannotBeEvaluatedError gives an empty text.
TEST(ErrorText, SubclassesEndWithTheReason) {
    EXPECT_STREQ("Divide by zero: the function cannot be evaluated.", DivByZeroError());
    EXPECT_STREQ("Comlex number cannot be converted to real number: the function cannot be evaluated.",
                 CastError(188));
    EXPECT_STREQ("Real number cannot be converted to integer number: the function cannot be evaluated.",
                 CastError(206));
    EXPECT_STREQ("ln: the function cannot be evaluated.", DomainError(210));
    EXPECT_STREQ("Gamma-function: the function cannot be evaluated.", SyntaxError(227));
    EXPECT_STREQ("", CannotBeEvaluatedError());
}

// Ids in the table's gaps (211, 225, 253) and outside it (0, 128, 355, 60000) give empty texts
// instead of failing.
TEST(ErrorText, EveryTableTextIsThere) {
    // Spot checks across the table, its gaps and its ends.
    const struct { unsigned id; const char* text; } cases[] = {
        {129, "%s:%d"}, {130, "Arguments of : must be real numbers"}, {154, "Sums - the third argument is less than the second"},
        {210, "ln"}, {211, ""}, {225, ""}, {226, "Invalid arguments list"}, {253, ""}, {293, "Jakobian function SN"},
        {354, "the function has two arguments"}, {355, ""}, {128, ""}, {0, ""}, {60000, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, CAdvString(kNoOwnTable, c.id)) << c.id;
}

// Without a table argument the program's own table is searched first, so 166 gives "Unexpected
// ')'" here but the library's text with kNoOwnTable, while 189, missing from the program's table,
// still resolves from the library.
TEST(ErrorText, RaisingModuleTableComesFirst) {
    // This test program has texts of its own under 166 and 174; ids it lacks
    // come from the library.
    EXPECT_STREQ("Unexpected ')'", Error(166u, static_cast<const char*>(nullptr)));
    EXPECT_STREQ("Min X value must be smaller than Max X value", Error(174u, static_cast<const char*>(nullptr)));
    EXPECT_STREQ("Unexpected error", Error(189u, static_cast<const char*>(nullptr)));
    EXPECT_STREQ("the function cannot be evaluated.", Error(kNoOwnTable, 166u, static_cast<const char*>(nullptr)));
}

// The copy and the assigned error keep their text after the source is deleted, and self-assignment
// keeps it as well.
TEST(ErrorText, CopiesKeepTheirText) {
    Error* original = new Error(kNoOwnTable, 139u, "x");
    Error copy(*original);
    Error assigned;
    assigned = *original;
    delete original;
    EXPECT_STREQ("Invalid expression\r\nx", copy);
    EXPECT_STREQ("Invalid expression\r\nx", assigned);
    assigned = assigned;
    EXPECT_STREQ("Invalid expression\r\nx", assigned);
}

}  // namespace
