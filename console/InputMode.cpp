#include "ConsoleModes.h"

#include "ConsoleOutput.h"
#include "Evaluate.h"
#include "InputLines.h"
#include "Utf8Input.h"

#include <cctype>
#include <cstddef>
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

// UTF-8's byte-order mark: what editors write at the start of a file (and
// files joined end to end in the middle).
const char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkLength = sizeof kByteOrderMark - 1;

// Evaluates one line; false at the end of the input.
bool EvaluateLine(std::string& line, std::string& output, bool flushEachLine) {
    if (line.compare(0, kByteOrderMarkLength, kByteOrderMark) == 0) line.erase(0, kByteOrderMarkLength);
#if !defined(_WIN32)
    // Terminals here send UTF-8 (the degree sign as two bytes).
    const bool converted = FromUtf8Terminal(line);
#endif
    if (IsEndOfInput(line)) return false;
    bool silent = line[0] == '\'';
    if (silent) line.erase(0, 1);
    bool ok = Evaluate(line, output);
#if !defined(_WIN32)
    if (converted) ToUtf8Terminal(output);
#endif
    if (!ok || !silent) WriteLine(stdout, output, flushEachLine);
    return true;
}

}  // namespace

void RunInput() {
    // Otherwise results wait in the output buffer only while more input is at
    // hand: whoever feeds lines one at a time sees each result before the
    // program waits for the next line.
    const bool flushEachLine = ErrorsMayShareOutput();
    InputLines input(FlushResults);
    std::string text, line, output;
    bool more = true;
    while (more && input.Next(text)) {
        // CRs before the line feed belong to the line break (CR LF, and the
        // CR CR LF of text converted twice); a CR alone ends a line too, as
        // in old Mac text, rather than gluing two lines into one number.
        while (!text.empty() && text.back() == '\r') text.pop_back();
        for (std::size_t start = 0; more;) {
            const std::size_t end = text.find('\r', start);
            line.assign(text, start, end == std::string::npos ? std::string::npos : end - start);
            more = EvaluateLine(line, output, flushEachLine);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    std::fflush(stdout);
}
