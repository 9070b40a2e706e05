#include "ConsoleModes.h"

#include "ConsoleOutput.h"
#include "Evaluate.h"
#include "Utf8Input.h"

#include <cctype>
#include <cstdio>
#include <string>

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

}  // namespace

void RunInput(std::istream& input) {
    std::string line, output;
    while (std::getline(input, line)) {
#if !defined(_WIN32)
        // Windows' text-mode input drops the CR of a CR LF; do the same here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Terminals here send UTF-8 (the degree sign as two bytes).
        line = FromUtf8Terminal(line);
#endif
        if (IsEndOfInput(line)) return;
        bool silent = line[0] == '\'';
        bool ok = Evaluate(silent ? line.substr(1) : line, output);
        if (!ok || !silent) WriteLine(stdout, output);
    }
}
