/*
 * Evaluates each command-line argument as one expression and writes its result or error text to
 * standard output.
 */
#include "ConsoleModes.h"

#include "ConsoleOutput.h"
#include "Evaluate.h"
#include "Utf8Input.h"

#include <cstdio>
#include <string>

void RunArguments(int count, char* const* arguments) {
    std::string output;
    for (int i = 0; i < count; ++i) {
#if defined(_WIN32)
        const std::string text = arguments[i];
        bool ok = Evaluate(text, output);
#else
        // Shells here pass UTF-8 (the degree sign as two bytes).
        std::string text = arguments[i];
        const bool converted = FromUtf8Terminal(text);
        bool ok = Evaluate(text, output);
        // The output goes back to UTF-8 only when the argument was converted from it.
        if (converted) ToUtf8Terminal(output);
#endif
        WriteLine(stdout, output);
        if (ok) WriteLineBreak(stdout);
    }
}
