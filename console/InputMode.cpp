#include "ConsoleModes.h"

#include "ConsoleOutput.h"
#include "Evaluate.h"
#include "InputLines.h"
#include "Utf8Input.h"

#include <cctype>
#include <cstdio>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

bool EqualsIgnoringCase(const std::string& text, const char* word) {
    size_t i = 0;
    for (; i < text.size() && word[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return i == text.size() && word[i] == '\0';
}

bool IsEndOfInput(const std::string& line) {
    return line.empty() || EqualsIgnoringCase(line, "q") || EqualsIgnoringCase(line, "quit") ||
           EqualsIgnoringCase(line, "exit");
}

// Whether standard error may write to where the results go (then each result
// is flushed at once, so that MAPM's warnings stay in order with them).
bool ErrorsMayShareOutput() {
#if defined(_WIN32)
    return true;
#else
    struct stat out {}, err {};
    if (fstat(fileno(stdout), &out) != 0 || fstat(fileno(stderr), &err) != 0) return true;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
#endif
}

void FlushResults() { std::fflush(stdout); }

}  // namespace

void RunInput() {
    // Otherwise results wait in the output buffer only while more input is at
    // hand: whoever feeds lines one at a time sees each result before the
    // program waits for the next line.
    const bool flushEachLine = ErrorsMayShareOutput();
    InputLines input(FlushResults);
    std::string line, output;
    while (input.Next(line)) {
#if !defined(_WIN32)
        // Windows' text-mode input drops the CR of a CR LF; do the same here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Terminals here send UTF-8 (the degree sign as two bytes).
        const bool converted = FromUtf8Terminal(line);
#endif
        if (IsEndOfInput(line)) break;
        bool silent = line[0] == '\'';
        if (silent) line.erase(0, 1);
        bool ok = Evaluate(line, output);
#if !defined(_WIN32)
        if (converted) ToUtf8Terminal(output);
#endif
        if (!ok || !silent) WriteLine(stdout, output, flushEachLine);
    }
    std::fflush(stdout);
}
