/*
 * Tests ReadConverterInput, which turns typed or displayed text into a MAPM. The accepted forms
 * include grouping blanks (a no-break space among them), a decimal comma, exponents, a leading
 * point and the degrees-minutes-seconds form. Any text that does not form a number must throw an
 * Error whose message starts with "Invalid number".
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ConverterInput.h"
#include "Errors.h"

using APCore::MAPM;
using Converters::ReadConverterInput;

namespace {

TEST(ConverterInput, ReadsTypedAndShownNumbers) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"1 609.344", "1609.344"},      // grouped as the views show it
        {"2,5", "2.5"},                 // decimal comma
        {"-1 000 000,125", "-1000000.125"},
        {"1\xA0" "000", "1000"},        // no-break space as the grouping blank
        {"  42  ", "42"},
        {"-3.5e2", "-350"},
        {"6.02e+23", "6.02e23"},
        {".5", "0.5"},
        {"12\xB0" "30'0\"", "12.5"},      // degrees-minutes-seconds as the views show it
        {"-1\xB0" "01'30\"", "-1.025"},
        {"0\xB0" "00'36\"", "0.01"},
        {"2 000\xB0" "00'00\"", "2000"},
    };
    for (const auto& c : cases) EXPECT_TRUE(ReadConverterInput(c.text) == MAPM(c.value)) << c.text;
}

TEST(ConverterInput, RefusesTextThatIsNotANumber) {
    for (const char* text : {"", "   ", "abc", "12abc", "1.2.3", "1,2,3", "--1", "0x10", "1 2.3.4", "e5",
                             "1\xB0" "60'0\"", "1\xB0" "2'", "-\xB0" "1'2\"", "1\xB0" "-2'3\"", "1'2\xB0" "3\""}) {
        try {
            ReadConverterInput(text);
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const Error& e) {
            // Compares only the 14 characters of "Invalid number", so any detail after them is
            // allowed.
            EXPECT_EQ(std::strncmp(e, "Invalid number", 14), 0) << static_cast<const char*>(e);
        }
    }
}

}  // namespace
